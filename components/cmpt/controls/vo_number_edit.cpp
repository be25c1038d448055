/*
 * Numeric line edit: every read of the value cleans the text, parses it into value_ and decimals_,
 * and writes the cleaned text back. Every write formats the value through Format and then
 * OnFormat. Entry records the value and the decimal count, exit compares against them after the
 * range check, and a refused exit puts the entry value back. Text given back by Esc leaves without
 * the check.
 */
#include "components/cmpt/controls/vo_number_edit.h"

#include "components/cmpt/controls/messagedialog.h"
#include "components/cmpt/controls/number_edit_text.h"
#include "components/cmpt/controls/vo_format.h"
#include "components/cmpt/controls/vo_localization.h"
#include "platform/rtl/format_float.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/sysutils.h"
#include "platform/win/virtual_keys.h"

VO_number_edit::VO_number_edit(TComponent* AOwner) : VO_line_edit(AOwner) {
    CharRange = u"0123456789-";
    // With Min at 0 and the default mask, the edit starts by showing 0.
    set_text(FloatToStr(Min));
    SetAlignment(taRightJustify);
}

TRect VO_number_edit::fit_rect(const TRect& r, bool shrink) {
    TRect out = r;
    if (shrink) out.Inflate(-1, -1);
    return out;
}

void VO_number_edit::remove_empty_places(UnicodeString& text) {
    text = clean_number_text(text, CharRange);
    // Modified is saved around SetText so that cleaning does not count as a user edit.
    const bool modified = GetModified();
    SetText(text);
    SetModified(modified);
}

double VO_number_edit::update_value(const UnicodeString& text) {
    UnicodeString s = text;
    remove_empty_places(s);
    // Empty text reads as 0, with the decimal count of entry.
    if (s.empty()) {
        value_ = 0;
        decimals_ = entryDecimals_;
        return 0;
    }
    value_ = read_number_text(s, decimals_);
    return value_;
}

double VO_number_edit::get_value() { return update_value(GetText()); }

void VO_number_edit::set_text(const UnicodeString& s) { set_value(update_value(s)); }

void VO_number_edit::set_value(double value) {
    UnicodeString s = FormatFloat(format_, value);
    if (OnFormat) OnFormat(this, value, s);
    SetText(s);
}

void VO_number_edit::set_format(UnicodeString format) {
    format_ = std::move(format);
    set_value(get_value());
}

void VO_number_edit::set_char_range(UnicodeString range) {
    if (!ComponentState.Contains(csDesigning)) {
        // Only the first ',' is swapped, or failing that the first '.': "0123456789," with a '.'
        // separator becomes "0123456789.".
        size_t p = range.find(u',');
        if (p == UnicodeString::npos) p = range.find(u'.');
        if (p != UnicodeString::npos) range[p] = FormatSettings().DecimalSeparator;
    }
    CharRange = std::move(range);
}

void VO_number_edit::check_char_range(char16_t& key) {
    const char16_t sep = FormatSettings().DecimalSeparator;
    if (key == u'.' || key == u',') key = sep;
    VO_line_edit::check_char_range(key);
    // A second separator is dropped: with a '.' separator and "1.5" shown, typing ',' becomes '.'
    // and then 0.
    if (key == sep && TextRef().find(sep) != UnicodeString::npos) key = 0;
}

bool VO_number_edit::check_value() {
    bool checkIt = true, checkResult = true;
    if (OnPerformCheck) OnPerformCheck(this, checkIt, checkResult);
    if (!checkIt) return checkResult;
    double v = get_value();
    range_verdict verdict = check_number_range(v, Min, Max);
    if (verdict == range_verdict::clamp_to_max) {
        set_value(Max);
        // After clamping to Max the text is read again, so the verdict then comes from the clamped
        // value.
        verdict = check_number_range(get_value(), Min, Max);
    }
    if (verdict == range_verdict::clamp_to_min) set_value(Min);
    if (verdict == range_verdict::too_high || verdict == range_verdict::too_low) {
        const bool high = verdict == range_verdict::too_high;
        const UnicodeString message =
            range_message(localizedText(high ? LT_EDITOR_TOO_HIGH_VALUE : LT_EDITOR_TOO_LOW_VALUE), high ? Max : Min);
        showMessageDialog(message.c_str(), localizedText(LT_WARNING_ERROR), 0, u"", u"", nullptr);
        return false;
    }
    return checkResult;
}

void VO_number_edit::DoEnter() {
    const bool modified = GetModified();
    UnicodeString text = GetText();
    remove_empty_places(text);
    // The entry figures are taken only on the first entry after an allowed exit, so they survive a
    // refused one.
    if (saveOnEnter_) {
        entryDecimals_ = count_decimals(text.c_str());
        entryValue_ = get_value();
    }
    VO_line_edit::DoEnter();
    SetModified(modified);
}

void VO_number_edit::KeyDown(WORD& Key, TShiftState Shift) {
    const bool escape = Key == VK_ESCAPE;
    VO_line_edit::KeyDown(Key, Shift);
    // Key is tested before the line edit's KeyDown, which takes it by reference and may change it.
    if (escape && aborted_) abortedText_ = GetText();
}

void VO_number_edit::DoExit() {
    // After Esc the text given back leaves unchecked; anything typed since is checked.
    if ((aborted_ && TextRef() == abortedText_) || check_value()) {
        set_value(get_value());
        // Modified follows the value and the decimal count, not the text, so a change only in the
        // decimals read counts while ModifiedValue stays false.
        SetModified(!(entryValue_ == value_ && entryDecimals_ == decimals_));
        ModifiedValue = entryValue_ != value_;
        // The line edit's own Modified (a text comparison) is not wanted here: the standard exit.
        VO_standard_edit::DoExit();
        return;
    }
    // When the range check refuses, the focus stays and both the text and value_ go back to the
    // entry value.
    keep_focus();
    return_contents();
    value_ = entryValue_;
    set_value(entryValue_);
}
