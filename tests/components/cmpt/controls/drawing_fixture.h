#pragma once
// A recording canvas with the fixed-metric text engine (7 pixels a character, 9 in bold, lines 13
// high), for tests of the library's drawing as logged primitives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/gdi.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/graphics/text_engine.h"

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSystemColors();
        canvas.SetTextEngine(engine);
    }
    void TearDown() override { ResetSystemColors(); }

    // The log lines of one kind of primitive ("Polyline", "TextOut"...).
    std::vector<std::string> log_of(const std::string& op) const {
        std::vector<std::string> out;
        for (const std::string& line : canvas.Log())
            if (line.compare(0, op.size() + 1, op + " ") == 0) out.push_back(line);
        return out;
    }

    std::shared_ptr<TFixedTextEngine> engine = std::make_shared<TFixedTextEngine>(7, 13, 10, 9);
    TRecordingCanvas canvas{400, 300};
    HDC dc = canvas.Handle;
};
