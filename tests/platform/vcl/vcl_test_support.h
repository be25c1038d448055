/*
 * Tests derive from VclTest, make forms with NewForm and put TLogControl or TTestButton controls
 * on them; controls created with a form as owner are freed with it when TearDown resets the forms.
 * Several TLogControls can share one Log the test owns, so a single vector records the order of
 * events across controls as "name:event" strings. TTestButton reaches its form through
 * GetParentForm and answers the form's dialog-key broadcast, which lets tests drive ModalResult
 * from the keyboard.
 */
#pragma once
// Small forms and controls for the control-tree tests: a control that logs what reaches it, a
// push button with Default/Cancel/ModalResult, and a fixture with the headless driver.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/rtl/exceptions.h"
#include "platform/automation/driver.h"
#include "platform/vcl/top_level_window.h"
#include "platform/vcl/application.h"
#include "platform/vcl/custom_control.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"

using Log = std::vector<std::string>;

inline std::string NameOf(const TControl* c) { return Utf16ToUtf8(c->GetName()); }

// A focusable control that writes every event it sees into a shared log as "name:event".
class TLogControl : public TCustomControl {
public:
    // Parent is set last, so the control joins its parent with its name, bounds and TabStop
    // already in place; log may be null.
    TLogControl(TComponent* owner, TWinControl* parent, const char* name, Log* log, TRect bounds = TRect(0, 0, 50, 20))
        : TCustomControl(owner), log_(log) {
        SetName(Utf8ToUtf16(name));
        SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        TabStop = true;
        Parent = parent;
    }
    // Painting is logged unless a test turns it off, while mouse moves are left out of the log
    // unless a test turns them on.
    bool logPaint = true;
    bool logMouseMove = false;
    // With clNone Paint fills nothing and the background stays as it is; any other colour fills
    // the whole client area.
    TColor fill = clNone;

protected:
    // A null log makes every Add a no-op, so the control works without recording anything.
    void Add(const std::string& s) {
        if (log_) log_->push_back(NameOf(this) + ":" + s);
    }
    void Paint() override {
        if (logPaint) Add("paint");
        if (fill != clNone) {
            Canvas->Brush->Color = fill;
            Canvas->FillRect(ClientRect());
        }
    }
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
        // A right button adds "R" and a double-click's down adds "+dbl"; a right double-click on
        // "a" logs "a:downR+dbl".
        Add(std::string("down") + (b == mbRight ? "R" : "") + (s.Contains(ssDouble) ? "+dbl" : ""));
        TCustomControl::MouseDown(b, s, x, y);
        (void)x, (void)y;
    }
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override {
        Add(std::string("up") + (b == mbRight ? "R" : ""));
        TCustomControl::MouseUp(b, s, x, y);
    }
    void MouseMove(TShiftState s, int x, int y) override {
        if (logMouseMove) Add("move");
        TCustomControl::MouseMove(s, x, y);
    }
    // Each override logs before calling the base, so its entry comes ahead of anything the base
    // handler sets off in turn.
    void Click() override {
        Add("click");
        TCustomControl::Click();
    }
    void DblClick() override {
        Add("dblclick");
        TCustomControl::DblClick();
    }
    void DoEnter() override {
        Add("enter");
        TCustomControl::DoEnter();
    }
    void DoExit() override {
        Add("exit");
        TCustomControl::DoExit();
    }
    // The virtual-key code is logged as a number: Enter logs "keydown 13".
    void KeyDown(WORD& key, TShiftState s) override {
        Add("keydown " + std::to_string(key));
        TCustomControl::KeyDown(key, s);
    }
    // The character is logged by its code: 'a' logs "keypress 97".
    void KeyPress(char16_t& key) override {
        Add("keypress " + std::to_string(static_cast<int>(key)));
        TCustomControl::KeyPress(key);
    }
    void CMMouseEnter(TMessage& m) override {
        Add("mouseenter");
        TCustomControl::CMMouseEnter(m);
    }
    void CMMouseLeave(TMessage& m) override {
        Add("mouseleave");
        TCustomControl::CMMouseLeave(m);
    }

private:
    Log* log_;
};

// A push button as dialogs use it: a click sets the form's ModalResult; Enter presses the Default
// button and Esc the Cancel button (the form's dialog-key broadcast).
class TTestButton : public TCustomControl {
public:
    // The parent is passed to TCustomControl as owner as well, so the button is freed with its
    // form.
    TTestButton(TWinControl* parent, const char* name, TModalResult result = mrNone) : TCustomControl(parent) {
        SetName(Utf8ToUtf16(name));
        SetBounds(10, 10, 75, 25);
        TabStop = true;
        ModalResult = result;
        Parent = parent;
    }
    TModalResult ModalResult = mrNone;
    bool Default = false;
    bool Cancel = false;

    void Click() override {
        // ModalResult is set before the base Click, so click handlers already see it; without a
        // parent form only the base Click runs.
        if (TCustomForm* f = GetParentForm(this)) f->ModalResult = ModalResult;
        TCustomControl::Click();
    }

protected:
    void CMDialogKey(TMessage& m) override {
        // Enter answers only a Default button and Esc only a Cancel button, and only while it is
        // enabled and showing.
        if (((m.WParam == VK_RETURN && Default) || (m.WParam == VK_ESCAPE && Cancel)) && IsEnabledInChain() &&
            Showing()) {
            Click();
            // Result 1 marks the key as handled, and returning skips the base so the broadcast
            // goes no further; any other key goes on to the base.
            m.Result = 1;
            return;
        }
        TCustomControl::CMDialogKey(m);
    }
};

// Each test gets a fresh driver; forms it makes are freed at the end.
class VclTest : public ::testing::Test {
protected:
    TDriver driver;
    std::vector<std::unique_ptr<TForm>> forms;

    // Forms are named form1, form2 and so on by their count, which keeps names unique within a
    // test; the client size defaults to 300 by 200.
    TForm* NewForm(int clientWidth = 300, int clientHeight = 200) {
        forms.push_back(std::make_unique<TForm>(nullptr, 0));
        TForm* f = forms.back().get();
        f->SetName(u"form" + Utf8ToUtf16(std::to_string(forms.size())));
        f->SetClientSize(clientWidth, clientHeight);
        return f;
    }

    void TearDown() override {
        // Forms are freed newest first, then ProcessMessages delivers what their destruction left
        // queued, and the screen cursor goes back to crDefault for the next test.
        for (auto it = forms.rbegin(); it != forms.rend(); ++it) it->reset();
        driver.ProcessMessages();
        Screen->Cursor = crDefault;
    }
};
