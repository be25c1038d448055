// Two number edits that both hold a value out of their range, on a real window (GTK on a private
// Xvfb): a real click from one into the other brings one message, and once its OK is clicked the
// focus is back in the edit the user left. Should the messages keep coming, the answer lets the
// edits go after a few, so that the loop ends and shows as a count.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/cmpt/controls/messagedialog.h"
#include "components/cmpt/controls/vo_number_edit.h"
#include "platform/backend/gtk/gtk_backend.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/top_level_window.h"
#include "tests/platform/backend/gtk/xvfb_session.h"

namespace {

// The screen point of a point in a control of a mapped window.
TPoint on_screen(TControl* c, TPoint at) {
    TCustomForm* form = GetParentForm(c);
    const TRect b = GtkBackend()->ScreenBounds(form->TopLevelWindow()->Id());
    const TPoint s = c->ClientToScreen(at), o = form->ClientOrigin();
    return TPoint(b.Left + s.X - o.X, b.Top + s.Y - o.Y);
}

bool mapped(TCustomForm* form) {
    const BackendWindow w = form->TopLevelWindow()->Id();
    return GtkBackend()->NativeId(w) != 0 && !GtkBackend()->ScreenBounds(w).IsEmpty();
}

void real_click(TControl* c) {
    const TPoint p = on_screen(c, TPoint(c->GetWidth() / 2, c->GetHeight() / 2));
    EXPECT_EQ(gui_test::RunTool({"xdotool", "mousemove", std::to_string(p.X), std::to_string(p.Y), "click", "1"}).status,
              0);
}

TEST(RefusedExitOnARealWindow, TwoNumberEditsOutOfRangeGiveOneMessageAndTheFocusStays) {
    std::string reason;
    if (!gui_test::StartDisplay(reason)) GTEST_SKIP() << "no display: " << reason;
    if (!gui_test::HaveTool("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    TForm form(nullptr, 0);
    form.SetBounds(100, 100, 300, 120);
    VO_number_edit* edits[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto* e = new VO_number_edit(&form);
        e->SetName(i == 0 ? u"edt_first" : u"edt_second");
        e->SetParent(&form);
        e->SetBounds(10, 10 + 40 * i, 150, 21);
        e->TabStop = true;
        e->Min = 0;
        e->Max = 100;
        e->Text = u"500";
        edits[i] = e;
    }
    form.Show();
    ASSERT_TRUE(gui_test::PumpUntil([&] { return mapped(&form); }));
    real_click(edits[0]);
    ASSERT_TRUE(gui_test::PumpUntil([&] { return edits[0]->Focused(); }));

    int messages = 0;
    std::function<void(TCustomForm*)> answer = [&](TCustomForm* f) {
        if (++messages == 5)
            for (VO_number_edit* e : edits) e->Max = 1000;
        QueueModalAnswer(answer);
        ASSERT_TRUE(gui_test::PumpUntil([&] { return mapped(f); }));
        real_click(static_cast<Tdlg_message*>(f)->default_button);
        if (!gui_test::PumpUntil([&] { return f->ModalResult != mrNone; })) {
            ADD_FAILURE() << "the click on OK did not reach the message";
            f->ModalResult = mrOk;
        }
    };
    QueueModalAnswer(answer);
    real_click(edits[1]);
    EXPECT_TRUE(gui_test::PumpUntil(
        [&] { return messages >= 1 && Application->ModalLevel() == 0 && edits[0]->Focused(); }));
    ClearModalAnswers();
    EXPECT_EQ(messages, 1);
    EXPECT_TRUE(edits[0]->Focused());
    EXPECT_EQ(form.ActiveControl, edits[0]);
    EXPECT_EQ(edits[0]->Text.Get(), u"500");
    gui_test::Pump(20);
}

}  // namespace
