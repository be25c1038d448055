// DrawText's line layout: prefixes, tabs, line breaks, word breaks, ellipsis, alignment.
#include "platform/graphics/draw_text.h"

#include <algorithm>

#include "platform/graphics/text_engine.h"

namespace {

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t'; }

// Removes prefix marks: "&x" draws x (underlined), "&&" draws '&', a trailing '&' is dropped.
// Returns the offset of the underlined character in the result (-1 when none).
int StripPrefix(std::u16string_view s, UnicodeString& out) {
    out.reserve(s.size());
    int prefix = -1;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != u'&') {
            out.push_back(s[i]);
            continue;
        }
        if (i + 1 >= s.size()) break;
        ++i;
        if (s[i] != u'&') prefix = static_cast<int>(out.size());
        out.push_back(s[i]);
    }
    return prefix;
}

// A paragraph's text: a view of the caller's text, or its own copy once prefix marks or tabs
// changed it (a long text is not copied for nothing).
struct Paragraph {
    explicit Paragraph(std::u16string_view source) : Source(source) {}
    std::u16string_view Source;
    UnicodeString Own;
    bool Owned = false;
    int Prefix = -1;
    std::u16string_view Text() const { return Owned ? std::u16string_view(Own) : Source; }
    void Replace(UnicodeString s) {
        Own = std::move(s);
        Owned = true;
    }
};

// Expands tabs to spaces up to the next stop of eight average characters. Past the first
// kWholeLine units the width of what came before a tab is added up stretch by stretch between tabs
// (not measured anew from the start each time); once it passes limit, the rest of a long line is
// left as it is (it cannot show).
UnicodeString ExpandTabs(TTextEngine& engine, const TFontData& font, std::u16string_view s, long long limit) {
    if (s.size() <= TTextEngine::kWholeLine) limit = 0x7FFFFFFFFFFFLL;
    const int stop = std::max(1, 8 * engine.GetTextMetrics(font).tmAveCharWidth);
    const int space = std::max(1, engine.TextExtent(font, u" ").cx);
    UnicodeString out;
    size_t stretch = 0;   // where the text after the last tab starts in out
    long long before = 0; // the width of out up to there
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c != u'\t') {
            out.push_back(c);
            continue;
        }
        const std::u16string_view o(out);
        const long long w = out.size() <= TTextEngine::kWholeLine
                                ? engine.TextExtent(font, o).cx
                                : before + engine.TextExtent(font, o.substr(stretch)).cx;
        if (w > limit) {
            out.append(s.substr(i));
            break;
        }
        const long long next = (w / stop + 1) * stop;
        const long long n = std::max<long long>(1, (next - w + space - 1) / space);
        stretch = out.size();
        before = w;
        out.append(static_cast<size_t>(n), u' ');
    }
    return out;
}

// Cuts the text so that it and "..." fit into width; the whole text when it fits. Only what can
// show in width is measured.
UnicodeString WithEllipsis(TTextEngine& engine, const TFontData& font, std::u16string_view s, int width) {
    const std::u16string_view shown = engine.VisiblePrefix(font, s, width);
    if (shown.size() == s.size() && engine.TextExtent(font, s).cx <= width) return UnicodeString(s);
    const int dots = engine.TextExtent(font, u"...").cx;
    const int n = engine.FitCount(font, shown, std::max(0, width - dots));
    return UnicodeString(s.substr(0, static_cast<size_t>(n))) + u"...";
}

} // namespace

TTextLayout LayoutText(TTextEngine& engine, const TFontData& font, std::u16string_view text, const TRect& rect,
                       unsigned format, int shownWidth) {
    TTextLayout layout;
    const TTextMetric tm = engine.GetTextMetrics(font);
    const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    const long long width = static_cast<long long>(rect.Right) - rect.Left;
    const int maxWidth = static_cast<int>(std::clamp<long long>(width, 0, 0x7FFFFFFF));
    const bool single = (format & DT_SINGLELINE) != 0;
    const bool wordBreak = (format & DT_WORDBREAK) != 0 && !single;
    const bool ellipsis = (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) != 0;
    // Drawn left-aligned lines stop where nothing shows; ellipsised ones at the rectangle's edge.
    const bool cutToShown = !(format & (DT_CALCRECT | DT_CENTER | DT_RIGHT)) && !ellipsis;
    long long tabLimit = 0x7FFFFFFFFFFFLL;
    if (!wordBreak && (cutToShown || ellipsis)) {
        const TTextMetric m = engine.GetTextMetrics(font);
        tabLimit = static_cast<long long>(ellipsis ? maxWidth : std::max(0, shownWidth)) + 2LL * m.tmMaxCharWidth + 8;
    }

    // Paragraphs: the text split at CR LF, LF or CR (not with DT_SINGLELINE).
    std::vector<Paragraph> paragraphs;
    for (size_t start = 0;;) {
        const size_t i = single ? std::u16string_view::npos : text.find_first_of(u"\r\n", start);
        if (i == std::u16string_view::npos) {
            paragraphs.emplace_back(text.substr(start));
            break;
        }
        paragraphs.emplace_back(text.substr(start, i - start));
        start = i + (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1);
    }
    for (Paragraph& p : paragraphs) {
        if (!(format & DT_NOPREFIX) && p.Source.find(u'&') != std::u16string_view::npos) {
            UnicodeString stripped;
            p.Prefix = StripPrefix(p.Source, stripped);
            p.Replace(std::move(stripped));
        }
        if (format & DT_HIDEPREFIX) p.Prefix = -1;
        if ((format & DT_EXPANDTABS) && p.Text().find(u'\t') != std::u16string_view::npos)
            p.Replace(ExpandTabs(engine, font, p.Text(), tabLimit));
    }

    // Lines: paragraphs broken between words to the rectangle's width.
    for (const Paragraph& p : paragraphs) {
        const std::u16string_view s = p.Text();
        size_t pos = 0;
        bool first = true;
        while (first || pos < s.size()) {
            first = false;
            size_t end = s.size();
            size_t next = s.size();
            if (wordBreak) {
                const std::u16string_view rest = s.substr(pos);
                const size_t fit = static_cast<size_t>(engine.FitCount(font, rest, maxWidth));
                if (fit < rest.size()) {
                    // Break at the last space within the fitting part (a space right after it counts).
                    size_t brk = UnicodeString::npos;
                    for (size_t k = fit + 1; k-- > 0;) {
                        if (k < rest.size() && IsSpace(rest[k])) {
                            brk = k;
                            break;
                        }
                    }
                    if (brk != UnicodeString::npos && brk > 0) {
                        end = pos + brk;
                    } else if (brk == 0) {
                        end = pos;  // leading spaces only: skip them
                    } else if (format & DT_EDITCONTROL) {
                        end = pos + std::max<size_t>(fit, 1);  // a word wider than the line is split
                    } else {
                        size_t k = 0;  // a word wider than the line stays whole
                        while (k < rest.size() && !IsSpace(rest[k])) ++k;
                        end = pos + k;
                    }
                    next = end;
                    while (next < s.size() && IsSpace(s[next])) ++next;
                    while (end > pos && IsSpace(s[end - 1])) --end;
                    if (end == pos && next == pos) next = pos + 1;  // always progress
                }
            }
            TTextLine line;
            const std::u16string_view lineText = s.substr(pos, end - pos);
            if (p.Prefix >= static_cast<int>(pos) && p.Prefix < static_cast<int>(end)) line.PrefixPos = p.Prefix - static_cast<int>(pos);
            if (ellipsis) {
                line.Text = WithEllipsis(engine, font, lineText, maxWidth);
                if (line.Text.size() != lineText.size() && line.PrefixPos >= static_cast<int>(line.Text.size()) - 3) line.PrefixPos = -1;
            } else {
                line.Text = cutToShown ? engine.VisiblePrefix(font, lineText, shownWidth) : lineText;
                if (line.PrefixPos >= static_cast<int>(line.Text.size())) line.PrefixPos = -1;
            }
            line.Width = engine.TextExtent(font, line.Text).cx;
            line.Y = static_cast<int>(layout.Lines.size()) * lineHeight;
            layout.Lines.push_back(std::move(line));
            pos = next;
        }
    }

    int widest = 0;
    for (const TTextLine& l : layout.Lines) widest = std::max(widest, l.Width);
    const int textHeight = static_cast<int>(layout.Lines.size()) * lineHeight;
    const long long height = static_cast<long long>(rect.Bottom) - rect.Top;

    int dy = 0;
    if (single && (format & DT_VCENTER)) dy = static_cast<int>((height - textHeight) / 2);
    else if (single && (format & DT_BOTTOM)) dy = static_cast<int>(height - textHeight);
    for (TTextLine& l : layout.Lines) {
        long long x = 0;
        if (format & DT_CENTER) x = (width - l.Width) / 2;
        else if (format & DT_RIGHT) x = width - l.Width;
        l.X = static_cast<int>(std::clamp<long long>(x, -0x3FFFFFFF, 0x3FFFFFFF));
        l.Y += dy;
    }
    // The height DrawText returns: from the rectangle's top to the text's bottom when placed
    // vertically, else the text's height.
    layout.Height = dy != 0 ? dy + textHeight : textHeight;
    layout.TextHeight = textHeight;
    layout.Bounds = rect;
    layout.Bounds.Right = static_cast<int>(std::min<long long>(static_cast<long long>(rect.Left) + widest, 0x7FFFFFFF));
    layout.Bounds.Bottom = static_cast<int>(std::min<long long>(static_cast<long long>(rect.Top) + textHeight, 0x7FFFFFFF));
    return layout;
}
