/*
 * Implements a text box that lays out, paints and edits its own text instead of wrapping a native
 * edit. The text lives in the framed control; the selection is an anchor and a caret, and
 * ReplaceSelection is the single editing path, recording a one-level undo before EditText splices
 * the text. Lines() caches the split into lines, with a per-line TLineMeasure for x positions, and
 * LayoutEdited patches that cache after each edit instead of rebuilding it; InvalidateEdit then
 * repaints only the affected area. Keys, characters and the EM_ and clipboard messages are handled
 * in DefaultHandler; mouse handlers set the caret and select words, and a standard menu appears
 * when no popup menu is set.
 */
#include "platform/vcl/stdctrls/edit.h"

#include <algorithm>

#include "platform/graphics/draw_text.h"
#include "platform/vcl/clipbrd.h"
#include "platform/vcl/menus/popup_menu.h"
#include "platform/vcl/menus/menu_item.h"
#include "platform/vcl/stdctrls/std_draw.h"
#include "platform/vcl/window_functions.h"
#include "platform/win/char_upper.h"
#include "platform/win/window_api.h"

namespace {
// ASCII letters, digits and underscore count, and so does every code unit from 0xC0 up; WordLeft,
// WordRight and DblClick rely on this test.
bool IsWordChar(char16_t c) {
    return c == u'_' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c >= 0xC0;
}
bool IsWhiteSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// The table is built once, on first use, by inverting the uppercase table: each unit whose
// uppercase differs maps that uppercase back to itself. The loop runs downward, so when several
// units share one uppercase, the lowest of them wins. Units that nothing maps to stay as they are.
char16_t LowerUnit(char16_t c) {
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> t(65536);
        for (int i = 0; i < 65536; ++i) t[static_cast<size_t>(i)] = static_cast<char16_t>(i);
        const char16_t* up = char_upper_table();
        for (int i = 65535; i >= 0; --i)
            if (up[i] != i) t[up[i]] = static_cast<char16_t>(i);
        return t;
    }();
    return table[c];
}

// s is taken by value and changed in place; any other case setting returns it unchanged.
UnicodeString ApplyCase(UnicodeString s, TEditCharCase cc) {
    if (cc == ecUpperCase) CharUpperBuffW(s.data(), static_cast<std::uint32_t>(s.size()));
    else if (cc == ecLowerCase)
        for (char16_t& c : s) c = LowerUnit(c);
    return s;
}
}  // namespace

TCustomEdit::TCustomEdit(TComponent* AOwner) : TFramedControl(AOwner) {
    // The default size is 121 by 21 pixels at the current position.
    SetBounds(GetLeft(), GetTop(), 121, 21);
    SetCursor(crIBeam);
    ControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
}

TCustomEdit::~TCustomEdit() { Destroying(); }

TEdit::TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

// ---------------------------------------------------------------- text

void TCustomEdit::StoreText(UnicodeString v) {
    // The whole-text path used by SetText and SetCharCase: the layout is dropped entirely, and
    // OnChange fires unless suppressChange_ is set.
    TFramedControl::SetText(std::move(v));
    InvalidateLayout();
    if (!suppressChange_) Change();
}

void TCustomEdit::EditText(int start, int removed, std::u16string_view s) {
    // Whether lines begin or end differently: a line break taken out, put in, or a CR LF pair
    // joined or parted at the edges.
    const std::u16string_view before = TextRef();
    // lineBreaks decides in LayoutEdited whether the cheap one-line patch may be used, so every
    // way an edit can alter line boundaries must set it.
    auto isBreak = [](char16_t c) { return c == u'\r' || c == u'\n'; };
    const std::u16string_view gone = before.substr(static_cast<size_t>(start), static_cast<size_t>(removed));
    bool lineBreaks = std::any_of(gone.begin(), gone.end(), isBreak) || std::any_of(s.begin(), s.end(), isBreak);
    const bool crBefore = start > 0 && before[static_cast<size_t>(start - 1)] == u'\r';
    const size_t after = static_cast<size_t>(start + removed);
    // A removal between a CR and an LF makes them one CR LF break, as does "a\rX\nb" with X taken
    // out.
    if (crBefore && after < before.size() && before[after] == u'\n') lineBreaks = true;
    // editing_ is set only around the splice, so that CMTextChanged skips the base class's full
    // repaint for this edit.
    editing_ = true;
    ReplaceText(static_cast<size_t>(start), static_cast<size_t>(removed), s);
    editing_ = false;
    const std::u16string_view now = TextRef();
    const size_t next = static_cast<size_t>(start) + s.size();
    if (crBefore && next < now.size() && now[next] == u'\n') lineBreaks = true;
    // Layout is patched before OnChange runs, so a handler that asks for lines or positions sees
    // the new text.
    LayoutEdited(start, removed, static_cast<int>(s.size()), lineBreaks);
    if (!suppressChange_) Change();
}

void TCustomEdit::CMTextChanged(TMessage& m) {
    // Typing repaints only what it changed (InvalidateEdit).
    if (!editing_) TFramedControl::CMTextChanged(m);
}

void TCustomEdit::SetText(UnicodeString v) {
    // The new text is cut to its first line and put in the current case before it is compared, so
    // setting the text that is already shown changes nothing: caret, undo and the modified flag
    // are kept, and no OnChange fires.
    v = ApplyCase(FilterInput(v), charCase_);
    if (v == TextRef()) return;
    StoreText(std::move(v));
    // As the window system does on a new text: caret at the start, nothing to undo.
    anchor_ = caret_ = 0;
    scrollX_ = 0;
    topLine_ = 0;
    undo_.has = false;
    modified_ = false;
    Invalidate();
}

void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}

UnicodeString TCustomEdit::FilterInput(const UnicodeString& s) const {
    // Everything from the first CR or LF on is dropped: "ab\r\ncd" becomes "ab".
    size_t cut = s.find_first_of(u"\r\n");
    return cut == UnicodeString::npos ? s : s.substr(0, cut);
}

void TCustomEdit::SetCharCase(TEditCharCase v) {
    // The case is stored even when the text already matches it, so later input follows it.
    charCase_ = v;
    UnicodeString t = ApplyCase(GetText(), v);
    if (t == TextRef()) return;
    if (undo_.has) {
        // Undo then brings back the whole text as it was before the last change.
        const UnicodeString& now = TextRef();
        // now is still the text before the case change. Example: "abc" with "c" the last insertion
        // at 2 becomes "ABC"; removed becomes "ab", start 0 and inserted 3, so Undo replaces all
        // of "ABC" with "ab".
        undo_.removed = now.substr(0, static_cast<size_t>(undo_.start)) + undo_.removed +
                        now.substr(static_cast<size_t>(undo_.start + undo_.inserted));
        undo_.start = 0;
        undo_.inserted = static_cast<int>(t.size());
    }
    StoreText(std::move(t));
}

void TCustomEdit::SetPasswordChar(char16_t v) {
    // Zero turns masking off, since ShownText tests for it.
    passwordChar_ = v;
    InvalidateLayout();
    Invalidate();
}

std::u16string_view TCustomEdit::ShownText() const {
    const UnicodeString& t = TextRef();
    if (!passwordChar_) return t;
    // passwordText_ is a cache of mask characters of the text's length; it is emptied when the
    // mask character changes, then grown or cut to length. The returned view points into it, and
    // since the lengths match, text positions stay the same.
    if (!passwordText_.empty() && passwordText_[0] != passwordChar_) passwordText_.clear();
    passwordText_.resize(t.size(), passwordChar_);
    return passwordText_;
}

// ---------------------------------------------------------------- selection

int TCustomEdit::GetSelStart() const { return std::min(anchor_, caret_); }
// The caret may lie before the anchor, so the start is the smaller of the two and the length their
// distance.
int TCustomEdit::GetSelLength() const { return std::abs(caret_ - anchor_); }

void TCustomEdit::SetSelStart(int v) {
    int n = static_cast<int>(TextRef().size());
    // Setting the start collapses the selection to the clamped point.
    anchor_ = caret_ = std::clamp(v, 0, n);
    ScrollToCaret();
    Invalidate();
}

void TCustomEdit::SetSelLength(int v) {
    int n = static_cast<int>(TextRef().size());
    int start = GetSelStart();
    anchor_ = start;
    // A negative length counts as zero. Example: anchor 5 and caret 2 on an 8-unit text with
    // length 10 give anchor 2 and caret 8.
    caret_ = std::clamp(start + std::max(0, v), 0, n);
    ScrollToCaret();
    Invalidate();
}

UnicodeString TCustomEdit::GetSelText() const {
    return TextRef().substr(static_cast<size_t>(GetSelStart()), static_cast<size_t>(GetSelLength()));
}

// Not done by the user, so a read-only box still accepts it.
void TCustomEdit::SetSelText(UnicodeString v) { ReplaceSelection(v, false); }

void TCustomEdit::SelectAll() {
    anchor_ = 0;
    caret_ = static_cast<int>(TextRef().size());
    ScrollToCaret();
    Invalidate();
}

void TCustomEdit::ClearSelection() {
    if (GetSelLength() > 0) ReplaceSelection(UnicodeString(), false);
}

// With extend the anchor stays where it was, so the selection grows or shrinks from it, as with
// Shift.
void TCustomEdit::SetCaret(int pos, bool extend) {
    int n = static_cast<int>(TextRef().size());
    caret_ = std::clamp(pos, 0, n);
    if (!extend) anchor_ = caret_;
    ScrollToCaret();
    Invalidate();
}

bool TCustomEdit::ReplaceSelection(const UnicodeString& input, bool byUser) {
    // Only user edits are refused on a read-only box; programmatic ones go through.
    if (readOnly_ && byUser) {
        MessageBeep(0);
        return false;
    }
    UnicodeString s = ApplyCase(FilterInput(input), charCase_);
    const UnicodeString& text = TextRef();
    int start = GetSelStart(), len = GetSelLength();
    if (maxLength_ > 0) {
        // room is the free space once the selection is removed. Example: MaxLength 10, text 8
        // units, selection 2 gives room 4, so "abcdef" is cut to "abcd". A cut to nothing still
        // deletes a selection; it beeps only when nothing is selected.
        int room = maxLength_ - (static_cast<int>(text.size()) - len);
        if (room < static_cast<int>(s.size())) {
            s = s.substr(0, static_cast<size_t>(std::max(0, room)));
            if (s.empty() && len == 0) {
                MessageBeep(0);
                return false;
            }
        }
    }
    if (s.empty() && len == 0) return false;
    // The undo record holds the replaced text, how long the new text is, and the selection before
    // the edit, which is all Undo needs to swap them back.
    undo_.has = true;
    undo_.start = start;
    undo_.removed = text.substr(static_cast<size_t>(start), static_cast<size_t>(len));
    undo_.inserted = static_cast<int>(s.size());
    undo_.anchor = anchor_;
    undo_.caret = caret_;
    // The old scroll state lets InvalidateEdit tell whether scrolling moved everything.
    const int oldScrollX = scrollX_, oldTopLine = topLine_;
    // The caret goes after the inserted text before EditText, so an OnChange handler already sees
    // it there.
    anchor_ = caret_ = start + static_cast<int>(s.size());
    modified_ = true;
    EditText(start, len, s);
    TextChangedByEditing();
    ScrollToCaret();
    InvalidateEdit(start, oldScrollX, oldTopLine);
    return true;
}

void TCustomEdit::Undo() {
    if (!undo_.has) return;
    const int start = undo_.start;
    const int inserted = undo_.inserted;
    // Undo swaps the record with the current text, so a second Undo redoes. Example: "x" typed at
    // 3 (removed empty, inserted 1) becomes removed "x", inserted 0; undoing again puts "x" back.
    const UnicodeString restore = std::move(undo_.removed);
    const int a = anchor_, c = caret_;
    anchor_ = undo_.anchor;
    caret_ = undo_.caret;
    // Undo again restores what was undone, as the one-level undo of a text box does.
    undo_.removed = TextRef().substr(static_cast<size_t>(start), static_cast<size_t>(inserted));
    undo_.inserted = static_cast<int>(restore.size());
    undo_.anchor = a;
    undo_.caret = c;
    modified_ = true;
    EditText(start, inserted, restore);
    // The saved anchor and caret may lie past the end of the restored text, so both are clamped to
    // its length.
    int n = static_cast<int>(TextRef().size());
    anchor_ = std::min(anchor_, n);
    caret_ = std::min(caret_, n);
    ScrollToCaret();
    Invalidate();
}

void TCustomEdit::CopyToClipboard() {
    // Nothing is copied from a masked box or when the selection is empty.
    if (passwordChar_ || GetSelLength() == 0) return;
    Clipboard()->SetAsText(GetSelText());
}

void TCustomEdit::CutToClipboard() {
    // Cut is silent when there is nothing to take, and beeps only when there is a selection but
    // the box is read-only.
    if (passwordChar_ || GetSelLength() == 0) return;
    if (readOnly_) {
        MessageBeep(0);
        return;
    }
    Clipboard()->SetAsText(GetSelText());
    ReplaceSelection(UnicodeString(), true);
}

void TCustomEdit::PasteFromClipboard() {
    if (!Clipboard()->HasText()) return;
    // Pasted text goes through FilterInput and the length limit like typing, but not the
    // NumbersOnly check.
    ReplaceSelection(Clipboard()->GetAsText(), true);
}

// Skips whitespace back, then a run of word characters, or a single other character. Example: "foo
// bar" from 7 stops at 4, and from 4 at 0; "a." from 2 stops at 1.
int TCustomEdit::WordLeft(int pos) const {
    const UnicodeString& t = TextRef();
    while (pos > 0 && IsWhiteSpace(t[static_cast<size_t>(pos - 1)])) --pos;
    if (pos > 0 && IsWordChar(t[static_cast<size_t>(pos - 1)])) {
        while (pos > 0 && IsWordChar(t[static_cast<size_t>(pos - 1)])) --pos;
    } else if (pos > 0) {
        --pos;
    }
    return pos;
}

// Moves over a run of word characters or one other non-space character, then over following
// whitespace. Example: "foo bar" from 0 stops at 4.
int TCustomEdit::WordRight(int pos) const {
    const UnicodeString& t = TextRef();
    int n = static_cast<int>(t.size());
    if (pos < n && IsWordChar(t[static_cast<size_t>(pos)])) {
        while (pos < n && IsWordChar(t[static_cast<size_t>(pos)])) ++pos;
    } else if (pos < n && !IsWhiteSpace(t[static_cast<size_t>(pos)])) {
        ++pos;
    }
    while (pos < n && IsWhiteSpace(t[static_cast<size_t>(pos)])) ++pos;
    return pos;
}

// ---------------------------------------------------------------- layout

TRect TCustomEdit::FormattingRect() const {
    // A rectangle set by EM_SETRECT wins; otherwise the client area, less the margins at the sides
    // and one pixel at top and bottom.
    if (customRect_) return rect_;
    TRect c = GetClientRect();
    return TRect(c.Left + leftMargin_, c.Top + 1, c.Right - rightMargin_, c.Bottom - 1);
}

// Only the control font's face, size and style are taken; the canvas keeps its colour, so
// measuring in the middle of painting does not undo the colour DrawLineText has just set.
void TCustomEdit::TakeFontFace() const {
    TFontData face = Font->Data();
    face.Color = Canvas->Font->Color;
    Canvas->Font->SetData(face);
}

int TCustomEdit::LineHeight() {
    TakeFontFace();
    // At least 1, as PositionAt and ScrollToCaret divide by it.
    return std::max(1, Canvas->TextHeight(u"Mg"));
}

const std::vector<TCustomEdit::TLine>& TCustomEdit::Lines() const {
    TRect fr = FormattingRect();
    // The cache survives until a change makes it invalid; for wrapped text a width change also
    // forces a full layout.
    if (layoutValid_ && (!WrapLines() || layoutWidth_ == fr.Width())) return lines_;
    lines_.clear();
    measures_.clear();
    layoutWidth_ = fr.Width();
    LayOutFrom(0, nullptr);
    layoutValid_ = true;
    return lines_;
}

// Appends lines from start to the end of the text. resync is asked at each new line start; when it
// returns true it has appended the remaining lines itself and layout stops there.
void TCustomEdit::LayOutFrom(int start, const std::function<bool(int)>& resync) const {
    const std::u16string_view t = TextRef();
    const int n = static_cast<int>(t.size());
    auto add = [&](int s, int e) {
        lines_.push_back(TLine{s, e});
        measures_.emplace_back();
    };
    // A single-line box has one line holding the whole text, line breaks included.
    if (!MultiLine()) {
        add(0, n);
        return;
    }
    auto isEnd = [&](int p) { return p >= n || t[static_cast<size_t>(p)] == u'\r' || t[static_cast<size_t>(p)] == u'\n'; };
    const int width = layoutWidth_;
    // A width of zero or less turns wrapping off, so every paragraph is one line.
    const bool wrap = WrapLines() && width > 0;
    if (wrap) TakeFontFace();
    for (;;) {
        // One paragraph, in wrapped pieces when wrapping: each as many characters as fit, cut
        // after the last space among them.
        int s = start;
        int end = start;
        for (;;) {
            if (!wrap) {
                while (!isEnd(end)) ++end;
                break;
            }
            if (isEnd(s)) {
                end = s;
                break;
            }
            int fit = s;
            int lastBreak = -1;
            // fit moves on while the piece from s to fit inclusive still fits; lastBreak marks the
            // position just after the last whitespace seen.
            while (!isEnd(fit) &&
                   Canvas->GetTextExtentPoint(t.substr(static_cast<size_t>(s), static_cast<size_t>(fit - s + 1))).cx <= width) {
                if (IsWhiteSpace(t[static_cast<size_t>(fit)])) lastBreak = fit + 1;
                ++fit;
            }
            if (isEnd(fit)) {
                end = fit;
                break;
            }
            // Cut after the last whitespace, otherwise at fit, but always at least one character
            // so that a character wider than the box still makes progress. Example: "hello world"
            // with room for "hello wo" gives "hello " and then "world".
            int cut = lastBreak > s ? lastBreak : std::max(fit, s + 1);
            add(s, cut);
            s = cut;
            if (resync && resync(s)) return;
        }
        // The paragraph's last piece, ending at the line break or the end of the text.
        add(s, end);
        if (end >= n) break;
        // Skip one line break (CR LF, or a lone CR or LF).
        int next = end + 1;
        if (t[static_cast<size_t>(end)] == u'\r' && next < n && t[static_cast<size_t>(next)] == u'\n') ++next;
        start = next;
        if (resync && resync(start)) return;
        // A text that ends in a line break gets an empty last line at its end, so a caret after
        // the break has a line to stand on.
        if (start >= n) {
            add(n, n);
            break;
        }
    }
}

int TCustomEdit::LineIndex(const std::vector<TLine>& lines, int pos) {
    const auto it = std::upper_bound(lines.begin(), lines.end(), pos, [](int p, const TLine& l) { return p < l.Start; });
    return std::max(0, static_cast<int>(it - lines.begin()) - 1);
}

void TCustomEdit::LayoutEdited(int start, int removed, int inserted, bool lineBreaks) {
    editedLine_ = 0;
    editedOneLine_ = false;
    if (!layoutValid_ || (WrapLines() && layoutWidth_ != FormattingRect().Width())) {
        layoutValid_ = false;  // all of it on the next use
        return;
    }
    const int delta = inserted - removed;
    const int k = LineIndex(lines_, start);
    editedLine_ = k;
    if (!MultiLine() || (!WrapLines() && !lineBreaks)) {
        // The changed line alone: it grows or shrinks, the ones below move.
        measures_[static_cast<size_t>(k)].Edited(start - lines_[static_cast<size_t>(k)].Start, removed, inserted);
        lines_[static_cast<size_t>(k)].End += delta;
        for (size_t i = static_cast<size_t>(k) + 1; i < lines_.size(); ++i) {
            lines_[i].Start += delta;
            lines_[i].End += delta;
        }
        editedOneLine_ = true;
        return;
    }
    // Laid out again from a line before the change (where the change is, a line may no longer
    // start: a CR LF pair joined), a few when wrapping (a wrapped line's break depends on the start
    // of the line after next), until a line starts where an old one did after the change.
    const int from = std::max(0, k - (WrapLines() ? 3 : 1));
    editedLine_ = from;
    std::vector<TLine> old = std::move(lines_);
    std::vector<TLineMeasure> oldMeasures = std::move(measures_);
    // Lines before from keep both their bounds and their measures.
    lines_.assign(old.begin(), old.begin() + from);
    measures_.clear();
    for (int i = 0; i < from; ++i) measures_.push_back(std::move(oldMeasures[static_cast<size_t>(i)]));
    size_t j = static_cast<size_t>(from);
    LayOutFrom(old[static_cast<size_t>(from)].Start, [&](int p) {
        // Only a line start after the inserted text can match. p - delta is that position in the
        // old text. Example: deleting 2 units at 10 gives delta -2, so a new start at 20 matches
        // an old start at 22; from there the old lines are reused, moved by delta, with their
        // measures.
        if (p < start + inserted) return false;
        while (j < old.size() && old[j].Start < p - delta) ++j;
        if (j >= old.size() || old[j].Start != p - delta) return false;
        for (; j < old.size(); ++j) {
            lines_.push_back(TLine{old[j].Start + delta, old[j].End + delta});
            measures_.push_back(std::move(oldMeasures[j]));
        }
        return true;
    });
}

// Lines() may rebuild the layout first, so the index always refers to the current text.
int TCustomEdit::LineOf(int pos) const { return LineIndex(Lines(), pos); }

TLineMeasure::TMeasure TCustomEdit::Measure() {
    TakeFontFace();
    TCanvas* c = Canvas;
    // The closure keeps only the canvas pointer; the font is set when Measure is called, so a
    // measure must be got again after the canvas font changes.
    return [c](std::u16string_view s) { return c->GetTextExtentPoint(s).cx; };
}

int TCustomEdit::LineWidth(int line) {
    const TLine& l = Lines()[static_cast<size_t>(line)];
    const std::u16string_view part = ShownText().substr(static_cast<size_t>(l.Start), static_cast<size_t>(l.End - l.Start));
    // Measured on the shown text, so a masked box measures mask characters.
    return measures_[static_cast<size_t>(line)].Width(part, Measure());
}

int TCustomEdit::CharX(int pos) {
    const auto& lines = Lines();
    const int line = LineOf(pos);
    const TLine& l = lines[static_cast<size_t>(line)];
    const std::u16string_view part = ShownText().substr(static_cast<size_t>(l.Start), static_cast<size_t>(l.End - l.Start));
    int x = measures_[static_cast<size_t>(line)].X(part, pos - l.Start, Measure());
    // Alignment only moves single-line text, and only when it is narrower than the box. Example:
    // box 100, text 60: right adds 39, centre adds 20.
    if (!MultiLine() && alignment_ != taLeftJustify) {
        int room = FormattingRect().Width() - LineWidth(line);
        if (room > 0) x += alignment_ == taRightJustify ? room - 1 : room / 2;
    }
    return x;
}

TPoint TCustomEdit::CaretPoint(int pos) {
    TRect fr = FormattingRect();
    int lh = LineHeight();
    int line = LineOf(pos);
    int y = fr.Top + (line - topLine_) * lh;
    if (!MultiLine()) y = fr.Top + std::max(0, (fr.Height() - lh) / 2);
    return TPoint(fr.Left + CharX(pos) - scrollX_, y);
}

int TCustomEdit::PositionAt(TPoint p) {
    TRect fr = FormattingRect();
    int lh = LineHeight();
    const auto& lines = Lines();
    // A multi-line point is counted in whole lines from topLine_; a point above the box takes the
    // line above the top so dragging upward can reach it.
    int line = MultiLine() ? topLine_ + (p.Y - fr.Top) / lh : 0;
    if (p.Y < fr.Top && MultiLine()) line = topLine_ - 1;
    line = std::clamp(line, 0, static_cast<int>(lines.size()) - 1);
    const TLine& l = lines[static_cast<size_t>(line)];
    // x is measured from the line's unscrolled start, as CharX gives it.
    int x = p.X - fr.Left + scrollX_;
    // Positions grow to the right: within the piece of the line under the point, find the first
    // whose x passes the point, then the nearer of it and the one before.
    const std::u16string_view part = ShownText().substr(static_cast<size_t>(l.Start), static_cast<size_t>(l.End - l.Start));
    const TLineMeasure::TPiece piece = measures_[static_cast<size_t>(line)].PieceAt(part, x - CharX(l.Start), Measure());
    int lo = l.Start + piece.Start, hi = l.Start + piece.End;
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (CharX(mid) < x) lo = mid + 1;
        else hi = mid;
    }
    // Of the first position at or past x and the one before, the nearer wins; a tie goes to the
    // earlier one.
    if (lo > l.Start && std::abs(CharX(lo - 1) - x) <= std::abs(CharX(lo) - x)) --lo;
    return lo;
}

void TCustomEdit::ScrollToCaret() {
    TRect fr = FormattingRect();
    // Nothing scrolls while the box has no width.
    if (fr.Width() <= 0) return;
    int cx = CharX(caret_);
    // The caret is kept within the width less one pixel; when it leaves on the left, the view
    // jumps so it sits a quarter width in. Example: width 100, caret 30, scrollX_ 50 give scrollX_
    // 5.
    if (cx - scrollX_ > fr.Width() - 1) scrollX_ = cx - fr.Width() + 1;
    if (cx < scrollX_) scrollX_ = std::max(0, cx - fr.Width() / 4);
    if (MultiLine()) {
        // At least one line is counted as visible, so the caret line is always brought in even in
        // a box lower than a line.
        int visible = std::max(1, fr.Height() / LineHeight());
        int line = LineOf(caret_);
        if (line < topLine_) topLine_ = line;
        if (line >= topLine_ + visible) topLine_ = line - visible + 1;
    }
}

// ---------------------------------------------------------------- painting

void TCustomEdit::DrawPieces(TCanvas* c, int line, int x, int y, int from, int to) {
    // Draws the part of the line from from to to, piece by piece as the measure splits it, each at
    // its measured x from x.
    const TLine& l = Lines()[static_cast<size_t>(line)];
    const std::u16string_view part = ShownText().substr(static_cast<size_t>(l.Start), static_cast<size_t>(l.End - l.Start));
    TLineMeasure& m = measures_[static_cast<size_t>(line)];
    const TLineMeasure::TMeasure measure = Measure();
    // The pieces that reach the painted area, and one glyph's room on either side for overhangs.
    const TRect clip = c->ClipRect();
    const int room = LineHeight();
    TLineMeasure::TPiece piece = m.PieceAt(part, clip.Left - x - room, measure);
    const int lastEnd = m.PieceAt(part, clip.Right - x + room, measure).End;
    for (;;) {
        // Each piece is cut to the range asked for, so the selected part can be drawn over the
        // plain text with other colours.
        const int a = std::max(from, piece.Start), b = std::min(to, piece.End);
        if (a < b) c->TextOut(x + m.X(part, a, measure), y, UnicodeString(part.substr(static_cast<size_t>(a), static_cast<size_t>(b - a))));
        // Stops at the last piece that reaches the clip area or at the end of the range.
        if (piece.End >= lastEnd || piece.End >= to) break;
        piece = m.PieceOf(part, piece.End, measure);
    }
}

void TCustomEdit::DrawLineText(TCanvas* c, int line, int x, int y) {
    const TLine& l = Lines()[static_cast<size_t>(line)];
    // The whole line is drawn first in normal colours; the selected part is then filled and drawn
    // again over it.
    bool enabled = IsEnabledInChain();
    c->Brush->Style = bsClear;
    c->Font->Color = enabled ? Font->Color.Get() : clGrayText;
    DrawPieces(c, line, x, y, 0, l.End - l.Start);
    bool showSel = GetSelLength() > 0 && (Focused() || !HideSelection);
    if (!showSel) return;
    int s = std::max(GetSelStart(), l.Start), e = std::min(GetSelStart() + GetSelLength(), l.End);
    // A selection that runs on into the next line shows the break as 4 extra selected pixels at
    // the line's end.
    bool selectsBreak = MultiLine() && GetSelStart() + GetSelLength() > l.End && line + 1 < static_cast<int>(Lines().size());
    if (s > e || (s == e && !selectsBreak)) return;
    const std::u16string_view part = ShownText().substr(static_cast<size_t>(l.Start), static_cast<size_t>(l.End - l.Start));
    TLineMeasure& m = measures_[static_cast<size_t>(line)];
    int x1 = x + m.X(part, s - l.Start, Measure());
    int x2 = x + m.X(part, e - l.Start, Measure());
    if (selectsBreak && e == l.End) x2 += 4;
    int lh = LineHeight();
    c->Brush->Style = bsSolid;
    // Without focus a selection shown because HideSelection is off uses the face colour and normal
    // text colour.
    c->Brush->Color = Focused() ? clHighlight : clBtnFace;
    c->FillRect(TRect(x1, y, x2, y + lh));
    c->Brush->Style = bsClear;
    c->Font->Color = Focused() ? clHighlightText : clWindowText;
    DrawPieces(c, line, x, y, s - l.Start, e - l.Start);
}

void TCustomEdit::InvalidateEdit(int start, int oldScrollX, int oldTopLine) {
    // Scrolling, aligned single-line text (which shifts as its width changes) and a window without
    // a handle all repaint everything.
    if (scrollX_ != oldScrollX || topLine_ != oldTopLine || (!MultiLine() && alignment_ != taLeftJustify) ||
        !HandleAllocated()) {
        Invalidate();
        return;
    }
    const TRect fr = FormattingRect();
    TRect r;
    if (editedOneLine_) {
        // From a character before the change (what was typed may join it) to the right end.
        const TLine& l = Lines()[static_cast<size_t>(LineOf(start))];
        // Repainting starts one unit before the change, and at the start of a surrogate pair when
        // that unit is a low surrogate, so a pair is never split.
        int from = std::max(l.Start, start - 1);
        const char16_t c = from < static_cast<int>(TextRef().size()) ? TextRef()[static_cast<size_t>(from)] : 0;
        if (from > l.Start && c >= 0xDC00 && c <= 0xDFFF) --from;
        const TPoint p = CaretPoint(from);
        // A single line repaints to the right end over the full height of the box; a multi-line
        // edit only over the edited line.
        r = MultiLine() ? TRect(p.X - 1, p.Y, fr.Right, p.Y + LineHeight()) : TRect(p.X - 1, fr.Top, fr.Right, fr.Bottom);
    } else {
        // After an edit that changed line bounds, everything from the first relaid line to the
        // bottom is repainted.
        const int y = fr.Top + (editedLine_ - topLine_) * LineHeight();
        r = TRect(fr.Left, std::max(fr.Top, y), fr.Right, fr.Bottom);
    }
    r = r.Intersect(fr);
    // No background erase is asked for, since Paint fills the background itself.
    if (!r.IsEmpty()) InvalidateRect(GetHandle(), &r, FALSE);
}

void TCustomEdit::Paint() {
    TRect cr = ClientRect();
    TCanvas* c = Canvas;
    c->Brush->Style = bsSolid;
    c->Brush->Color = IsEnabledInChain() ? GetColor() : clBtnFace;
    c->FillRect(cr);
    c->Font->Assign(Font);
    TRect fr = FormattingRect();
    int lh = LineHeight();
    int saved = c->SaveDC();
    // The text is clipped to the formatting rectangle; RestoreDC below removes that clip again.
    c->IntersectClipRect(fr.Intersect(cr));
    const auto& lines = Lines();
    int first = MultiLine() ? topLine_ : 0;
    // Drawing starts at topLine_ and stops at the first line whose top lies below the box.
    for (int i = first; i < static_cast<int>(lines.size()); ++i) {
        TPoint p = CaretPoint(lines[static_cast<size_t>(i)].Start);
        if (p.Y >= fr.Bottom) break;
        int x = fr.Left - scrollX_;
        if (!MultiLine()) x = p.X;
        DrawLineText(c, i, x, p.Y);
    }
    if (Focused()) {
        TPoint p = CaretPoint(caret_);
        c->Brush->Style = bsSolid;
        c->Brush->Color = Font->Color.Get();
        // The caret is a bar two pixels wide in overwrite mode and one pixel otherwise.
        int w = overwrite_ ? 2 : 1;
        c->FillRect(TRect(p.X, p.Y, p.X + w, p.Y + lh));
    }
    c->RestoreDC(saved);
}

// ---------------------------------------------------------------- keys and messages

bool TCustomEdit::EditKey(WORD key, TShiftState shift) {
    // Returns true for the keys it handles; DefaultHandler then sets the message result to 0.
    bool ctrl = shift.Contains(ssCtrl), sh = shift.Contains(ssShift);
    const auto& lines = Lines();
    switch (key) {
    case VK_LEFT:
        // Left without Shift or Ctrl collapses a selection to its start, and Right to its end,
        // instead of moving.
        if (!sh && GetSelLength() > 0 && !ctrl) MoveCaret(GetSelStart(), shift);
        else MoveCaret(ctrl ? WordLeft(caret_) : caret_ - 1, shift);
        return true;
    case VK_RIGHT:
        if (!sh && GetSelLength() > 0 && !ctrl) MoveCaret(GetSelStart() + GetSelLength(), shift);
        else MoveCaret(ctrl ? WordRight(caret_) : caret_ + 1, shift);
        return true;
    case VK_HOME:
        // Home and End go to the ends of the caret's line, or of the whole text with Ctrl or in a
        // single-line box.
        MoveCaret(ctrl || !MultiLine() ? 0 : lines[static_cast<size_t>(LineOf(caret_))].Start, shift);
        return true;
    case VK_END:
        MoveCaret(ctrl || !MultiLine() ? static_cast<int>(TextRef().size()) : lines[static_cast<size_t>(LineOf(caret_))].End, shift);
        return true;
    case VK_DELETE:
        // Shift+Delete cuts.
        if (sh && !ctrl) {
            CutToClipboard();
            return true;
        }
        if (readOnly_) {
            MessageBeep(0);
            return true;
        }
        // Without a selection the anchor is set past the character or word after the caret, so
        // ReplaceSelection deletes it; a CR LF pair goes as one.
        if (GetSelLength() == 0) {
            int n = static_cast<int>(TextRef().size());
            if (caret_ >= n) return true;
            int end = ctrl ? WordRight(caret_) : caret_ + 1;
            const UnicodeString& t = TextRef();
            if (!ctrl && t[static_cast<size_t>(caret_)] == u'\r' && end < n && t[static_cast<size_t>(end)] == u'\n') ++end;
            anchor_ = end;
        }
        ReplaceSelection(UnicodeString(), true);
        return true;
    // Ctrl+Insert copies, Shift+Insert pastes, and Insert alone toggles overwrite; the repaint
    // shows the new caret width.
    case VK_INSERT:
        if (ctrl && !sh) CopyToClipboard();
        else if (sh && !ctrl) PasteFromClipboard();
        else if (!ctrl && !sh) overwrite_ = !overwrite_;
        Invalidate();
        return true;
    default: return false;
    }
}

bool TCustomEdit::EditChar(char16_t ch) {
    // Control characters arrive from Ctrl key combinations through WM_CHAR.
    switch (ch) {
    case 1: SelectAll(); return true;                // Ctrl+A
    case 3: CopyToClipboard(); return true;          // Ctrl+C
    case 22: PasteFromClipboard(); return true;      // Ctrl+V
    case 24: CutToClipboard(); return true;          // Ctrl+X
    case 26: Undo(); return true;                    // Ctrl+Z
    case 8:                                           // Backspace
        if (readOnly_) {
            MessageBeep(0);
            return true;
        }
        if (GetSelLength() == 0) {
            if (caret_ == 0) return true;
            int from = caret_ - 1;
            const UnicodeString& t = TextRef();
            // Backspace right after a CR LF pair removes both units.
            if (from > 0 && t[static_cast<size_t>(from)] == u'\n' && t[static_cast<size_t>(from - 1)] == u'\r') --from;
            anchor_ = from;
        }
        ReplaceSelection(UnicodeString(), true);
        return true;
    case 127:                                         // Ctrl+Backspace: the word before the caret
        if (readOnly_) return true;
        if (GetSelLength() == 0) anchor_ = WordLeft(caret_);
        ReplaceSelection(UnicodeString(), true);
        return true;
    default: break;
    }
    // Other control characters are left unhandled.
    if (ch < 32) return false;
    if (NumbersOnly && (ch < u'0' || ch > u'9')) {
        // As ES_NUMBER: only digits are typed (pasted text is not checked).
        MessageBeep(0);
        return true;
    }
    if (overwrite_ && GetSelLength() == 0) {
        const auto& lines = Lines();
        // Overwrite replaces the character at the caret, but at a line end it inserts so the break
        // stays.
        if (caret_ < lines[static_cast<size_t>(LineOf(caret_))].End) anchor_ = caret_ + 1;
    }
    ReplaceSelection(UnicodeString(1, ch), true);
    return true;
}

void TCustomEdit::DefaultHandler(TMessage& m) {
    switch (m.Msg) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN:
        // Keys that EditKey does not handle leave the result as it was.
        if (EditKey(static_cast<WORD>(m.WParam), KeyboardStateToShiftState())) m.Result = 0;
        return;
    case WM_CHAR:
        EditChar(static_cast<char16_t>(m.WParam));
        return;
    case WM_GETDLGCODE: m.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL; return;
    case EM_GETSEL: {
        int s = GetSelStart(), e = s + GetSelLength();
        if (m.WParam) *reinterpret_cast<DWORD*>(m.WParam) = static_cast<DWORD>(s);
        if (m.LParam) *reinterpret_cast<DWORD*>(m.LParam) = static_cast<DWORD>(e);
        // The packed result keeps only the low 16 bits of each position; the DWORD pointers get
        // them in full.
        m.Result = MAKELONG(static_cast<WORD>(s), static_cast<WORD>(e));
        return;
    }
    case EM_SETSEL: {
        int n = static_cast<int>(TextRef().size());
        int s = static_cast<int>(static_cast<long long>(m.WParam));
        int e = static_cast<int>(static_cast<long long>(m.LParam));
        // A negative start removes the selection and keeps the caret; a negative end selects to
        // the end. The caret goes to the end value, so an end before the start selects backwards.
        if (s < 0) {
            anchor_ = caret_;  // -1: no selection
        } else {
            if (e < 0) e = n;
            anchor_ = std::clamp(s, 0, n);
            caret_ = std::clamp(e, 0, n);
        }
        ScrollToCaret();
        Invalidate();
        return;
    }
    case EM_GETRECT:
        if (m.LParam) *reinterpret_cast<TRect*>(m.LParam) = FormattingRect();
        return;
    case EM_SETRECT: case EM_SETRECTNP:
        if (m.LParam) {
            rect_ = *reinterpret_cast<const TRect*>(m.LParam);
            customRect_ = true;
        } else {
            customRect_ = false;
        }
        InvalidateLayout();
        // EM_SETRECTNP changes the layout without repainting.
        if (m.Msg == EM_SETRECT) Invalidate();
        return;
    case EM_SETMARGINS:
        // The low word sets the left margin, the high word the right one; a rectangle set before
        // is dropped.
        if (m.WParam & EC_LEFTMARGIN) leftMargin_ = LOWORD(static_cast<std::uintptr_t>(m.LParam));
        if (m.WParam & EC_RIGHTMARGIN) rightMargin_ = HIWORD(static_cast<std::uintptr_t>(m.LParam));
        customRect_ = false;
        InvalidateLayout();
        Invalidate();
        return;
    case EM_GETMARGINS: m.Result = MAKELONG(static_cast<WORD>(leftMargin_), static_cast<WORD>(rightMargin_)); return;
    case EM_REPLACESEL:
        // Not a user edit, so it works on a read-only box too.
        if (m.LParam) ReplaceSelection(UnicodeString(reinterpret_cast<const char16_t*>(m.LParam)), false);
        return;
    case EM_GETMODIFY: m.Result = modified_ ? 1 : 0; return;
    case EM_SETMODIFY: modified_ = m.WParam != 0; return;
    case EM_LIMITTEXT: SetMaxLength(static_cast<int>(m.WParam)); return;
    case EM_SETREADONLY: SetReadOnly(m.WParam != 0); m.Result = 1; return;
    case EM_SETPASSWORDCHAR: SetPasswordChar(static_cast<char16_t>(m.WParam)); return;
    case EM_CANUNDO: m.Result = undo_.has ? 1 : 0; return;
    case EM_UNDO: case WM_UNDO: Undo(); m.Result = 1; return;
    case EM_GETLINECOUNT: m.Result = static_cast<LRESULT>(Lines().size()); return;
    case EM_LINEINDEX: {
        int line = static_cast<int>(static_cast<long long>(m.WParam));
        if (line < 0) line = LineOf(caret_);
        // -1 asks for the caret's line; a line past the last gives -1.
        m.Result = line < static_cast<int>(Lines().size()) ? Lines()[static_cast<size_t>(line)].Start : -1;
        return;
    }
    case EM_LINEFROMCHAR: {
        int pos = static_cast<int>(static_cast<long long>(m.WParam));
        m.Result = LineOf(pos < 0 ? caret_ : pos);
        return;
    }
    case WM_COPY: CopyToClipboard(); return;
    case WM_CUT: CutToClipboard(); return;
    case WM_PASTE: PasteFromClipboard(); return;
    case WM_CLEAR: if (!readOnly_) ClearSelection(); return;
    default: TFramedControl::DefaultHandler(m); return;
    }
}

void TCustomEdit::DoEnter() {
    // AutoSelect only works for a single-line box and not while the left button is down, so a
    // click into the box places the caret instead of selecting all.
    if (AutoSelect && !MultiLine() && !(GetKeyState(VK_LBUTTON) < 0)) SelectAll();
    Invalidate();
    TFramedControl::DoEnter();
}

void TCustomEdit::DoExit() {
    Invalidate();
    TFramedControl::DoExit();
}

void TCustomEdit::CMFontChanged(TMessage& m) {
    TFramedControl::CMFontChanged(m);
    InvalidateLayout();
}

void TCustomEdit::CMEnabledChanged(TMessage& m) {
    TFramedControl::CMEnabledChanged(m);
    Invalidate();
}

void TCustomEdit::WMSize(TMessage& m) {
    TFramedControl::WMSize(m);
    // Only wrapped lines depend on the width (Lines() sees it change).
    if (!WrapLines()) return;
    InvalidateLayout();
}

// ---------------------------------------------------------------- mouse

void TCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        // The box takes focus before the caret moves. The second press of a double click leaves
        // the caret alone, so DblClick finds the word at the first press.
        if (CanFocus() && !Focused()) SetFocus();
        if (!Shift.Contains(ssDouble)) {
            SetCaret(PositionAt(TPoint(X, Y)), Shift.Contains(ssShift));
            selecting_ = true;
        }
    }
    TFramedControl::MouseDown(Button, Shift, X, Y);
}

void TCustomEdit::MouseMove(TShiftState Shift, int X, int Y) {
    // Dragging extends the selection only while the press that began it in this box is held.
    if (selecting_ && Shift.Contains(ssLeft)) SetCaret(PositionAt(TPoint(X, Y)), true);
    TFramedControl::MouseMove(Shift, X, Y);
}

void TCustomEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) selecting_ = false;
    TFramedControl::MouseUp(Button, Shift, X, Y);
}

void TCustomEdit::DblClick() {
    // A double click selects the word under the caret.
    const UnicodeString& t = TextRef();
    int n = static_cast<int>(t.size());
    // When the caret is not in or next to a word, s equals e and the selection is empty.
    int s = caret_, e = caret_;
    while (s > 0 && IsWordChar(t[static_cast<size_t>(s - 1)])) --s;
    while (e < n && IsWordChar(t[static_cast<size_t>(e)])) ++e;
    anchor_ = s;
    caret_ = e;
    selecting_ = false;
    Invalidate();
    TFramedControl::DblClick();
}

void TCustomEdit::WMContextMenu(TMessage& m) {
    // A nonzero result means the menu has already been handled.
    if (m.Result != 0) return;
    if (GetPopupMenu()) {
        TFramedControl::WMContextMenu(m);
        return;
    }
    TPoint screen(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
    bool handled = false;
    // OnContextPopup can take over; the standard menu shows only if it did not.
    DoContextPopup(ScreenToClient(screen), handled);
    m.Result = 1;
    if (!handled) ShowStandardMenu(screen);
}

void TCustomEdit::ShowStandardMenu(TPoint screen) {
    if (CanFocus() && !Focused()) SetFocus();
    // The menu is kept in standardMenu_ so it outlives this call, and is replaced the next time;
    // the items are created with the menu as their owner.
    standardMenu_ = std::make_unique<TPopupMenu>(nullptr);
    TPopupMenu* menu = standardMenu_.get();
    // Cut and Copy stay disabled in a masked box, as the copy and cut functions do nothing there.
    bool hasSel = GetSelLength() > 0 && !passwordChar_;
    auto add = [&](const char16_t* caption, bool enabled, std::function<void()> action) {
        auto* item = new TMenuItem(menu);
        item->Caption = caption;
        item->Enabled = enabled;
        if (action) item->OnClick = [action](TObject*) { action(); };
        menu->Items->Add(item);
        return item;
    };
    add(u"&Undo", undo_.has && !readOnly_, [this] { Undo(); });
    add(u"-", true, nullptr);
    add(u"Cu&t", hasSel && !readOnly_, [this] { CutToClipboard(); });
    add(u"&Copy", hasSel, [this] { CopyToClipboard(); });
    add(u"&Paste", !readOnly_ && Clipboard()->HasText(), [this] { PasteFromClipboard(); });
    add(u"&Delete", GetSelLength() > 0 && !readOnly_, [this] { ClearSelection(); });
    add(u"-", true, nullptr);
    add(u"Select &All", !TextRef().empty(), [this] { SelectAll(); });
    menu->PopupComponent = this;
    menu->Popup(screen.X, screen.Y);
}
