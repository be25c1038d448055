#pragma once
// The standard controls' form fixture with the fixed-metric text engine (7 pixels a character,
// lines 13 high), so that the pictures of the library's controls are exact.
#include "platform/graphics/text_engine.h"
#include "tests/platform/vcl/stdctrls/stdctrls_fixture.h"

class ControlFormTest : public StdCtrlsTest {
protected:
    ControlFormTest() { SetDefaultTextEngine(std::make_shared<TFixedTextEngine>(7, 13, 10)); }
    ~ControlFormTest() override { SetDefaultTextEngine(nullptr); }
};
