#pragma once
// VO_number_edit: the library's numeric edit. A line edit with a display mask (Format), a Value,
// limits Min and Max tested when the user leaves it (a message, and back to the contents of entry),
// and the locale's decimal separator in typing and in reading. Min = Max = 0: no limits.
#include <functional>

#include "components/cmpt/controls/vo_line_edit.h"

// May change the text of a formatted value.
using TNumberFormatEvent = std::function<void(TObject* Sender, double Value, UnicodeString& String)>;
// CheckIt false skips the range check and CheckResult alone decides the exit.
using TPerformCheckEvent = std::function<void(TObject* Sender, bool& CheckIt, bool& CheckResult)>;

class VO_number_edit : public VO_line_edit {
public:
    explicit VO_number_edit(TComponent* AOwner);

    double Min = 0;
    double Max = 0;
    // After an accepted exit: the value differs from the value of entry.
    bool ModifiedValue = false;
    TNumberFormatEvent OnFormat;
    TPerformCheckEvent OnPerformCheck;

    // Parses the text (cleaning the edit's text too).
    double get_value();
    // The value written by Format (and OnFormat) becomes the text.
    void set_value(double value);
    // Reading Value cleans the text as get_value does.
    double value_of_property() const { return const_cast<VO_number_edit*>(this)->get_value(); }
    TProperty<VO_number_edit, double, &VO_number_edit::value_of_property, &VO_number_edit::set_value> Value{this};
    UnicodeString get_format() const { return format_; }
    void set_format(UnicodeString format);
    TProperty<VO_number_edit, UnicodeString, &VO_number_edit::get_format, &VO_number_edit::set_format> Format{this};
    // The value read from s, written by Format.
    void set_text(const UnicodeString& s);
    UnicodeString get_text() const { return GetText(); }
    // The allowed characters; a ',' in them stands for the locale's decimal separator.
    void set_char_range(UnicodeString range);
    void set_alignment(TAlignment alignment) { SetAlignment(alignment); }
    bool is_format_stored() const { return format_ != kDefaultFormat; }
    static TRect fit_rect(const TRect& r, bool shrink);

    // The range check of an exit: true lets the edit go (a value a hair outside a limit becomes the
    // limit); false after the message.
    bool check_value();
    // Reads text: the cleaned text becomes the edit's text, and the value and decimals are kept.
    double update_value(const UnicodeString& text);
    // Cuts and filters text as the edit allows and makes it the edit's text (Modified kept).
    void remove_empty_places(UnicodeString& text);

    void check_char_range(char16_t& key) override;
    grid_editor_kind editor_kind() const override { return grid_editor_kind::number_edit; }

    static constexpr const char16_t* kDefaultFormat = u"0.########";

protected:
    void DoEnter() override;
    void DoExit() override;
    // Esc also remembers the text it gave back: only that text leaves without the range check.
    void KeyDown(WORD& Key, TShiftState Shift) override;
    bool returns_on_refused_exit() const override { return true; }

private:
    UnicodeString format_ = kDefaultFormat;
    double entryValue_ = 0;
    double value_ = 0;
    int entryDecimals_ = 0;
    int decimals_ = 0;
    UnicodeString abortedText_;  // the text Esc gave back
};
