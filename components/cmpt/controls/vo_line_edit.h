#pragma once
// VO_line_edit: the single-line edit that keeps the text it had on entry: Esc gives it back, and
// Modified tells on exit whether the text differs from it.
#include "components/cmpt/controls/vo_standard_edit.h"

class VO_line_edit : public VO_standard_edit {
public:
    using VO_standard_edit::VO_standard_edit;

    void save_contents() override { savedText_ = GetText(); }
    void return_contents() override { SetText(savedText_); }
    // The text kept on entry.
    const UnicodeString& get_old_text() const { return savedText_; }

protected:
    void DoExit() override;

private:
    UnicodeString savedText_;
};
