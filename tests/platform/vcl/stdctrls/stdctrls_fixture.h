#pragma once
// A headless driver and a form for the standard-control tests; forms made here are freed at the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/automation/driver.h"
#include "platform/vcl/application.h"
#include "platform/vcl/clipbrd.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"
#include "tests/support/two_monitors.h"

class StdCtrlsTest : public ::testing::Test {
protected:
    TDriver driver;
    std::unique_ptr<TForm> form{new TForm(nullptr, 0)};

    void SetUp() override {
        form->Name = u"frm_test";
        form->SetBounds(100, 100, 420, 320);
    }
    void TearDown() override {
        form.reset();
        driver.ProcessMessages();
        Clipboard()->Clear();
        driver.Backend().SetMonitors({});
    }
    void UseTwoMonitors() { driver.Backend().SetMonitors(two_monitors()); }
    // Places a control on the form and names it.
    template <class T>
    T* Place(const char16_t* name, TRect bounds) {
        auto* c = new T(form.get());
        c->Name = name;
        c->BoundsRect = bounds;
        c->Parent = form.get();
        return c;
    }
    void ShowForm() {
        form->Show();
        driver.ProcessMessages();
    }
};
