#pragma once
// A small image canvas with the fixed-metric text engine, and pixel helpers for the tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/graphics/canvas.h"
#include "platform/graphics/image_canvas.h"
#include "platform/graphics/text_engine.h"

class ImageCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSystemColors();
        engine = std::make_shared<TFixedTextEngine>(7, 13, 10);
        canvas = std::make_unique<TImageCanvas>(40, 30);
        canvas->SetTextEngine(engine);
    }
    void TearDown() override { ResetSystemColors(); }

    COLORREF At(int x, int y) const {
        COLORREF c = 0xDEADBEEF;
        EXPECT_TRUE(canvas->ReadPixel(x, y, c)) << x << "," << y;
        return c;
    }
    // The pixels of one row as characters: '.' white, '#' the given colour, '?' anything else.
    std::string Row(int y, int x0, int x1, COLORREF ink) const {
        std::string s;
        for (int x = x0; x < x1; ++x) {
            const COLORREF c = At(x, y);
            s += c == 0xFFFFFF ? '.' : (c == ink ? '#' : '?');
        }
        return s;
    }
    std::string Column(int x, int y0, int y1, COLORREF ink) const {
        std::string s;
        for (int y = y0; y < y1; ++y) {
            const COLORREF c = At(x, y);
            s += c == 0xFFFFFF ? '.' : (c == ink ? '#' : '?');
        }
        return s;
    }

    std::shared_ptr<TFixedTextEngine> engine;
    std::unique_ptr<TImageCanvas> canvas;
};
