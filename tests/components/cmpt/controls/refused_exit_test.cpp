// An exit that shows a message and refuses, left by Tab and by a click: one message, the focus
// stays in the edit, and the control the user moved to hears nothing. The driver answers every
// message; should the messages keep coming, the answer lets the edits go after a few.
#include <string>
#include <vector>

#include "components/cmpt/controls/messagedialog.h"
#include "components/cmpt/controls/vo_number_edit.h"
#include "platform/vcl/form.h"
#include "platform/win/virtual_keys.h"
#include "tests/components/cmpt/controls/form_fixture.h"

namespace {

enum class edit_kind { line, number_out_of_range, line_refusing_with_message, line_moving_on_after_message };

class RefusedExitTest : public ControlFormTest {
protected:
    std::vector<std::string> events;
    int messages = 0;

    // An edit of the kind at the given height; its entry and exit are logged under the tag.
    VO_line_edit* place(edit_kind kind, const char* tag, int top) {
        const std::u16string name = u"edt_" + Utf8ToUtf16(tag);
        const TRect r(10, top, 160, top + 21);
        VO_line_edit* e = nullptr;
        if (kind == edit_kind::number_out_of_range) {
            auto* n = Place<VO_number_edit>(name.c_str(), r);
            n->Min = 0;
            n->Max = 100;
            n->Text = u"500";
            e = n;
        } else {
            e = Place<VO_line_edit>(name.c_str(), r);
        }
        e->TabStop = true;
        const std::string t = tag;
        e->OnEnter = [this, t](TObject*) { events.push_back("enter " + t); };
        e->OnExit = [this, t, kind](TObject*, bool& allow) {
            events.push_back("exit " + t);
            if (kind != edit_kind::line_refusing_with_message && kind != edit_kind::line_moving_on_after_message) return;
            showMessageDialog(u"Nie", u"Błąd", 0, u"", u"", nullptr);
            if (kind == edit_kind::line_moving_on_after_message) {
                driver.Get<VO_line_edit>(form.get(), u"edt_third")->SetFocus();
                return;
            }
            allow = false;
        };
        return e;
    }
    // Every message is answered with Enter. Past five, the limits go, so that a loop of
    // messages ends and shows as a count.
    void answer_messages() {
        driver.AnswerNextModal([this](TCustomForm*) {
            if (++messages == 5)
                for (int i = 0; i < form->ControlCount(); ++i)
                    if (auto* n = dynamic_cast<VO_number_edit*>(form->Controls(i))) n->Max = 1000;
            answer_messages();
            driver.PressKey(VK_RETURN);
        });
    }
};

TEST_F(RefusedExitTest, OneMessageAndTheEditKeepsTheFocusWhateverTheUserMovedTo) {
    struct refusal {
        const char* name;
        edit_kind source, target;
        bool byTab;
        const char* focused;  // where the focus ends
    };
    const refusal cases[] = {
        {"number edit, then a line edit, by Tab", edit_kind::number_out_of_range, edit_kind::line, true, "source"},
        {"number edit, then a line edit, by click", edit_kind::number_out_of_range, edit_kind::line, false, "source"},
        {"two number edits, by Tab", edit_kind::number_out_of_range, edit_kind::number_out_of_range, true, "source"},
        {"two number edits, by click", edit_kind::number_out_of_range, edit_kind::number_out_of_range, false, "source"},
        {"OnExit with a message, by Tab", edit_kind::line_refusing_with_message, edit_kind::line, true, "source"},
        {"OnExit with a message, by click", edit_kind::line_refusing_with_message, edit_kind::line, false, "source"},
        // An exit that moves the focus to a third control itself keeps that move.
        {"OnExit moving on, by Tab", edit_kind::line_moving_on_after_message, edit_kind::line, true, "third"},
        {"OnExit moving on, by click", edit_kind::line_moving_on_after_message, edit_kind::line, false, "third"},
    };
    for (const refusal& c : cases) {
        SCOPED_TRACE(c.name);
        form = std::make_unique<TForm>(nullptr, 0);
        form->SetBounds(100, 100, 420, 320);
        VO_line_edit* source = place(c.source, "source", 10);
        VO_line_edit* target = place(c.target, "target", 40);
        place(edit_kind::line, "third", 70);
        ShowForm();
        source->SetFocus();
        const UnicodeString entryText = source->Text.Get();
        events.clear();
        messages = 0;
        answer_messages();
        if (c.byTab)
            driver.PressKey(VK_TAB);
        else
            driver.Click(target);
        ClearModalAnswers();
        EXPECT_EQ(messages, 1);
        const std::string focused = c.focused;
        EXPECT_TRUE(driver.Get<VO_line_edit>(form.get(), u"edt_" + Utf8ToUtf16(focused))->Focused());
        EXPECT_EQ(form->ActiveControl, driver.Get<VO_line_edit>(form.get(), u"edt_" + Utf8ToUtf16(focused)));
        for (const std::string& e : events) EXPECT_EQ(e.find("target"), std::string::npos) << e;
        EXPECT_EQ(source->Text.Get(), entryText);
        // Once the value is fine the edit lets the user go as usual.
        if (c.focused == std::string("source") && c.source == edit_kind::number_out_of_range) {
            source->Text = u"50";
            events.clear();
            driver.Click(target);
            EXPECT_TRUE(target->Focused());
            EXPECT_EQ(events, (std::vector<std::string>{"exit source", "enter target"}));
        }
    }
}

}  // namespace
