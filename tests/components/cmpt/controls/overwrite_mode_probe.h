#pragma once
// For the dialog tests: the application answers the library's insert-mode query with overwrite,
// and the show hook places one of each of the library's edits on every dialog as it is shown.
// edits_in_insert_mode tells how many edits of a dialog are still inserting (none should be).
#include <cstdint>

#include "components/cmpt/controls/sizeform.h"
#include "components/cmpt/controls/vo_combo.h"
#include "components/cmpt/controls/vo_line_edit.h"
#include "components/cmpt/controls/vo_multi_edit.h"
#include "components/cmpt/controls/winlibvo.h"
#include "platform/vcl/application.h"

class overwrite_mode_probe {
public:
    overwrite_mode_probe() {
        Application->OnMessage = [](MSG& m, bool&) {
            if (m.message == VO_MSG_INSERT_MODE_QUERY) m.lParam = 0;
        };
        TSizeForm::showHook = &place_edits;
    }
    ~overwrite_mode_probe() {
        Application->OnMessage = nullptr;
        TSizeForm::showHook = nullptr;
    }
    overwrite_mode_probe(const overwrite_mode_probe&) = delete;
    overwrite_mode_probe& operator=(const overwrite_mode_probe&) = delete;

    // Counts the library's edits in the control (all levels) into `edits`; answers how many insert.
    static int edits_in_insert_mode(TWinControl* control, int& edits) {
        int inserting = 0;
        for (int i = 0; i < control->ControlCount(); ++i) {
            TControl* c = control->Controls(i);
            if (auto* w = dynamic_cast<TWinControl*>(c)) inserting += edits_in_insert_mode(w, edits);
            int mode = -1;
            if (auto* e = dynamic_cast<VO_standard_edit*>(c)) mode = e->get_insert_mode();
            else if (auto* m = dynamic_cast<VO_multi_edit*>(c)) mode = m->get_insert_mode();
            else if (auto* b = dynamic_cast<VO_combo*>(c)) mode = b->get_insert_mode();
            if (mode < 0) continue;
            ++edits;
            inserting += mode;
        }
        return inserting;
    }

private:
    static void place_edits(TForm* form, bool, size_form_font*, size_form_settings*, std::uint32_t, std::uint32_t) {
        if (form->FindComponent(u"edt_probe")) return;
        TWinControl* edits[] = {new VO_line_edit(form), new VO_multi_edit(form), new VO_combo(form)};
        const char16_t* names[] = {u"edt_probe", u"mem_probe", u"cmb_probe"};
        for (int i = 0; i < 3; ++i) {
            edits[i]->SetName(names[i]);
            edits[i]->SetParent(form);
            edits[i]->SetBounds(4, 4 + 26 * i, 80, 22);
        }
    }
};
