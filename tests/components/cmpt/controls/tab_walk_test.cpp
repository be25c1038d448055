// Enter moving on: the tab-order walk as a table of forms and starting controls.
#include "components/cmpt/controls/tab_walk.h"
#include "platform/vcl/stdctrls/edit.h"
#include "tests/components/cmpt/controls/form_fixture.h"

namespace {

using TabWalkTest = ControlFormTest;

TEST_F(TabWalkTest, TheNextControlThatCanTakeTheFocusGetsIt) {
    // Five edits a..e in tab order, some of which cannot take the focus.
    struct walk_case {
        const char* name;
        const char* off;    // edits that are disabled (lower case) or hidden (upper case), or without tab stop (*x)
        char start, expected;
    };
    const walk_case cases[] = {
        {"next", "", 'a', 'b'},
        {"wraps from the last to the first", "", 'e', 'a'},
        {"skips disabled, hidden and no tab stop", "bC*d", 'a', 'e'},
        {"wraps past a last control without tab stop", "*e", 'd', 'a'},
        {"only itself: the focus stays", "bCd*e", 'a', 'a'},
        {"the walk starts at a control without tab stop", "*c", 'c', 'd'},
    };
    TEdit* edits[5];
    for (int i = 0; i < 5; ++i) {
        const char16_t name[] = {static_cast<char16_t>(u'a' + i), 0};
        edits[i] = Place<TEdit>(name, TRect(10, 10 + 30 * i, 110, 31 + 30 * i));
        edits[i]->TabStop = true;
    }
    ShowForm();
    for (const walk_case& c : cases) {
        SCOPED_TRACE(c.name);
        for (TEdit* e : edits) {
            e->Enabled = true;
            e->Visible = true;
            e->TabStop = true;
        }
        TEdit* start = edits[c.start - 'a'];
        start->SetFocus();
        for (const char* p = c.off; *p; ++p) {
            if (*p == '*') {
                edits[*++p - 'a']->TabStop = false;
            } else if (*p >= 'a') {
                edits[*p - 'a']->Enabled = false;
            } else {
                edits[*p - 'A']->Visible = false;
            }
        }
        select_next_control(start);
        EXPECT_TRUE(edits[c.expected - 'a']->Focused());
    }
}

TEST_F(TabWalkTest, AControlOnNoFormMovesNothing) {
    auto* a = Place<TEdit>(u"a", TRect(10, 10, 110, 31));
    a->TabStop = true;
    ShowForm();
    a->SetFocus();
    TEdit loose(nullptr);
    select_next_control(&loose);
    select_next_control(nullptr);
    EXPECT_TRUE(a->Focused());
}

}  // namespace
