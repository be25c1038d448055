/*
 * Turns message box flags and '|'-separated caption lists into button specs with values, marker
 * results and places, with no window involved; the dialog supplies caption widths through
 * text_width. A first pass assigns rows and columns, a second pushes overlapping buttons right and
 * finds the width the panel needs. split_message_lines and clamp_message_width feed the sizing of
 * the message panel.
 */
#include "components/cmpt/controls/message_layout.h"

#include <algorithm>

#include "components/cmpt/controls/vo_localization.h"

namespace {

constexpr int kColumn = 108;  // a button's place in a row
constexpr int kRow = 33;
constexpr int kMargin = 8;
constexpr int kShieldRoom = 16;

// Indexed by the low four bits of the flags; each row gives the count, the values reported for its
// buttons and the localization entry of their captions.
const message_button_set kSets[6] = {
    {1, {6, 0, 0}, LT_WARNING_OK},
    {2, {6, 7, 0}, LT_WARNING_OK_CANCEL},
    {3, {3, 4, 5}, LT_WARNING_ABORT_RETRY_IGNORE},
    {3, {6, 7, 2}, LT_WARNING_YES_NO_CANCEL},
    {2, {6, 7, 0}, LT_WARNING_YES_NO},
    {2, {4, 2, 0}, LT_WARNING_RETRY_CANCEL},
};

// Null or empty text gives no entries; otherwise n bars give n + 1 entries with empty ones kept,
// so "a||b" yields "a", "", "b".
std::vector<UnicodeString> split(const char16_t* text) {
    std::vector<UnicodeString> out;
    if (!text || !*text) return out;
    UnicodeString all(text);
    size_t start = 0;
    for (;;) {
        const size_t bar = all.find(u'|', start);
        out.push_back(all.substr(start, bar == UnicodeString::npos ? UnicodeString::npos : bar - start));
        if (bar == UnicodeString::npos) break;
        start = bar + 1;
    }
    return out;
}

// Removes one leading marker; the markers are taken in a fixed order, so "#$OK" sets Cancel and
// Default while "$#OK" sets only Default and keeps the caption "#OK".
bool take_marker(UnicodeString& caption, char16_t marker) {
    if (caption.empty() || caption[0] != marker) return false;
    caption.erase(0, 1);
    return true;
}

}  // namespace

const message_button_set& standard_buttons(unsigned flags) {
    const unsigned set = flags & 0xF;
    return kSets[set < 6 ? set : 0];
}

message_buttons layout_message_buttons(unsigned flags, const char16_t* customButtons,
                                       const char16_t* replacementCaptions,
                                       const std::function<int(const UnicodeString&)>& text_width) {
    const message_button_set& set = standard_buttons(flags);
    const std::vector<UnicodeString> custom = split(customButtons);
    std::vector<UnicodeString> replacements = split(replacementCaptions);
    // Three empty entries are appended so replacements[i] is in range for every standard button,
    // however few replacements were given.
    replacements.resize(replacements.size() + 3);
    const std::vector<UnicodeString> captions = split(localizedText(set.captions));

    message_buttons out;
    out.standard_count = set.count;
    const int n = static_cast<int>(custom.size()) + set.count;
    // Example: n = 5 gives 3 a row, last row 1, and the two buttons of that row moved right by ((3
    // - 2) * 108) / 2 = 54.
    const int perRow = n == 4 ? 2 : 3;
    const int lastRow = (n - 1) / perRow;
    const int shift = n > 4 && n % 3 != 0 ? ((3 - n % 3) * kColumn) / 2 : 0;
    bool cancelNamed = false;
    for (int i = 0; i < n; ++i) {
        message_button b;
        if (i < set.count) {
            b.value = set.values[i];
            b.caption = !replacements[i].empty() ? replacements[i]
                        : i < static_cast<int>(captions.size()) ? captions[i]
                                                                 : UnicodeString();
            out.last_standard = i;
        } else {
            b.value = 10 + (i - set.count);
            b.caption = custom[i - set.count];
        }
        if (take_marker(b.caption, u'#')) {
            out.cancel_index = i;
            cancelNamed = true;
        }
        if (take_marker(b.caption, u'$')) out.default_index = i;
        if (take_marker(b.caption, u'~')) b.shield = true;
        const int row = i / perRow;
        const int left = (i % perRow) * kColumn + (row == lastRow ? shift : 0) + kMargin;
        const int top = row * kRow + kMargin;
        // A shield stands beside the caption: its room comes on top.
        const int width = std::max(100, text_width(b.caption) + 8 + (b.shield ? kShieldRoom : 0));
        b.bounds = TRect(left, top, left + width, top + 25);
        out.buttons.push_back(std::move(b));
    }
    // Without a '#' marker the last standard button is the cancel button.
    if (!cancelNamed) out.cancel_index = out.last_standard;

    int maxTop = 0, width = 0;
    for (int i = 0; i < n; ++i) {
        TRect& r = out.buttons[i].bounds;
        if (i > 0) {
            const TRect& prev = out.buttons[i - 1].bounds;
            // Only neighbours in one row are compared; a moved button carries the later ones of
            // its row along, since they are checked against its new right edge.
            if (r.Top == prev.Top && r.Left < prev.Right + kMargin) r.Offset(prev.Right + kMargin - r.Left, 0);
        }
        maxTop = std::max(maxTop, r.Top);
        // A caption wider than its place keeps its whole button inside the dialog.
        width = std::max({width, r.Left + kColumn, r.Right + kMargin});
    }
    out.panel_height = maxTop + kRow;
    out.width = width;
    return out;
}

// 10 gives -1 and 11 gives -2; standard values pass through unchanged.
int message_result(int value) { return value > 9 ? 9 - value : value; }

std::vector<UnicodeString> split_message_lines(const UnicodeString& text) {
    std::vector<UnicodeString> lines;
    size_t start = 0;
    for (;;) {
        const size_t lf = text.find(u'\n', start);
        lines.push_back(text.substr(start, lf == UnicodeString::npos ? UnicodeString::npos : lf - start));
        if (lf == UnicodeString::npos) break;
        start = lf + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// The clamps apply in this order, so later ones win: 520 caps even a wider button row, and the
// check box's 400 beats all. Example: w 700 on a 1000 desktop with buttons 330 gives 500.
int clamp_message_width(int w, int buttonsWidth, int desktopWidth, bool checkBox) {
    w = std::min(w, desktopWidth / 2);
    w = std::max(w, buttonsWidth);
    w = std::min(w, 520);
    if (checkBox) w = std::max(w, 400);
    return w;
}
