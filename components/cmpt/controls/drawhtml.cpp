#include "components/cmpt/controls/drawhtml.h"

#include <algorithm>
#include <string>

#include "components/cmpt/controls/html_style.h"
#include "components/cmpt/controls/html_token.h"

namespace {

// The fonts of one call: the font selected at the call and the style variants made on demand.
class Font_cache {
public:
    explicit Font_cache(HDC hdc) : hdc_(hdc) { fonts_[0] = GetCurrentObject(hdc, OBJ_FONT); }
    // Deletes the variants (the device context must no longer hold them).
    ~Font_cache() {
        for (int i = 1; i < HTML_STYLE_COUNT; ++i)
            if (fonts_[i]) DeleteObject(fonts_[i]);
    }
    // Selects the font of the style; a variant that cannot be made leaves the font as it is.
    void select(int style) {
        if (!fonts_[style]) fonts_[style] = createFontVariant(hdc_, fonts_[0], style);
        if (fonts_[style]) SelectObject(hdc_, fonts_[style]);
    }

private:
    HDC hdc_;
    HGDIOBJ fonts_[HTML_STYLE_COUNT] = {};
};

int text_width(HDC hdc, const char16_t* text, int length) {
    SIZE size;
    return GetTextExtentPoint32W(hdc, text, length, &size) ? size.cx : 0;
}

int style_bit(int code) {
    switch (code & 0xFF) {
    case HTML_BOLD: return HTML_STYLE_BOLD;
    case HTML_ITALIC: return HTML_STYLE_ITALIC;
    case HTML_UNDERLINE: return HTML_STYLE_UNDERLINE;
    case HTML_SUP: return HTML_STYLE_SUPERSCRIPT;
    case HTML_SUB: return HTML_STYLE_SUBSCRIPT;
    default: return 0;
    }
}

// One call's walk over the text: the pen position (x, y from the origin), the width lines may
// take, and the style of the next word.
class Html_painter {
public:
    Html_painter(HDC hdc, int left, int top, int width, unsigned format)
        : hdc_(hdc), fonts_(hdc), left_(left), top_(top), width_(std::max(0, width)), format_(format) {
        SIZE size;
        GetTextExtentPoint32W(hdc, u"\u0139y", 2, &size);
        lineHeight_ = size.cy;
    }

    void run(const char16_t* text, int count) {
        const char16_t* p = text;
        int remaining = count;
        const char16_t* token;
        int length;
        int row;
        for (;;) {
            const int code = getHtmlToken(p, remaining, token, length, pending_, row);
            if (code == HTML_END_OF_TEXT) break;
            const bool endTag = code & HTML_END_TAG;
            if (const int bit = style_bit(code)) {
                style_ = endTag ? style_ & ~bit : style_ | bit;
                continue;
            }
            switch (code & 0xFF) {
            case HTML_TEXT:
                if (!endTag) word(token, length);
                break;
            case HTML_BREAK:
                if (!endTag && !(format_ & DT_SINGLELINE)) new_line(lineHeight_);
                break;
            case HTML_PARAGRAPH:
                if (!endTag && !(format_ & DT_SINGLELINE)) new_line(token == text ? 0 : 3 * lineHeight_ / 2);
                break;
            case HTML_FONT: font(token, length, endTag); break;
            case HTML_HIGHLIGHT:
            case HTML_SELECT:
            case HTML_MARK: highlight(html_tags[row].background, endTag); break;
            default: break;
            }
        }
    }

    int lines_height() const { return y_ + lineHeight_; }
    int last_line_offset() const { return y_; }
    int widest() const { return widest_; }

private:
    void new_line(int advance) {
        y_ += advance;
        x_ = 0;
    }

    void font(const char16_t* token, int length, bool endTag) {
        if (endTag) {
            popTextColor(hdc_);
            return;
        }
        // "<font color=": the attribute must follow the name after exactly one character.
        static constexpr std::u16string_view attribute = u"color=";
        const std::u16string_view t(token, static_cast<size_t>(length));
        if (t.size() >= 12 && t.substr(6, attribute.size()) == attribute)
            pushTextColor(hdc_, parseHtmlColor(token + 12, token + length));
    }

    void highlight(COLORREF background, bool endTag) {
        if (endTag) {
            SetBkMode(hdc_, TRANSPARENT);
            popTextColor(hdc_);
            return;
        }
        SetBkColor(hdc_, background);
        SetBkMode(hdc_, OPAQUE);
        pushTextColor(hdc_, RGB(255, 255, 255));
    }

    void word(const char16_t* token, int length) {
        if (style_ != current_) {
            fonts_.select(style_);
            current_ = style_;
            spaceWidth_ = text_width(hdc_, u" ", 1);
        }
        const int w = text_width(hdc_, token, length);
        if (w > width_) width_ = w;
        if (pending_) x_ += spaceWidth_;
        if (x_ + w > width_ && pending_) {
            if (format_ & DT_WORDBREAK) new_line(lineHeight_);
            else width_ = x_ + w;
        }
        if (!(format_ & DT_CALCRECT)) draw_word(token, length);
        lastStyle_ = style_;
        x_ += w;
        widest_ = std::max(widest_, x_);
        pending_ = false;
    }

    void draw_word(const char16_t* token, int length) {
        RECT r(left_ + x_, top_ + y_, left_ + width_, top_ + y_ + lineHeight_);
        unsigned format = format_;
        if (style_ & HTML_STYLE_SUPERSCRIPT) r.top -= lineHeight_ / 4;
        if (style_ & HTML_STYLE_SUBSCRIPT) {
            r.bottom += lineHeight_ / 4;
            format |= DT_BOTTOM | DT_SINGLELINE;
        }
        // The underline runs on across the gap between two underlined words (not into the gap
        // before the first one).
        if (pending_ && (style_ & lastStyle_ & HTML_STYLE_UNDERLINE) && x_ >= spaceWidth_) {
            RECT gap(left_ + x_ - spaceWidth_, r.top, left_ + x_, r.bottom);
            DrawTextW(hdc_, u" ", 1, &gap, format);
        }
        DrawTextW(hdc_, token, length, &r, format);
    }

    HDC hdc_;
    Font_cache fonts_;
    int left_;
    int top_;
    int width_;
    unsigned format_;
    int lineHeight_ = 0;
    int x_ = 0;
    int y_ = 0;
    int widest_ = 0;
    int style_ = 0;
    int current_ = -1;  // the style whose font is selected; none yet
    int lastStyle_ = 0;  // the style of the word drawn last
    int spaceWidth_ = 0;
    bool pending_ = false;
};

} // namespace

int DrawHTML(HDC hdc, const char16_t* text, int count, RECT* rect, unsigned format) {
    if (!hdc || !text) return 0;
    if (count < 0) count = static_cast<int>(std::char_traits<char16_t>::length(text));
    format = (format & ~(DT_CENTER | DT_RIGHT | DT_VCENTER | DT_EXPANDTABS | DT_TABSTOP)) | DT_NOPREFIX;
    int left, top, width;
    if (rect) {
        left = rect->left;
        top = rect->top;
        width = rect->right - rect->left;
    } else {
        POINT position;
        GetCurrentPositionEx(hdc, &position);
        left = position.x;
        top = position.y;
        width = GetDeviceCaps(hdc, HORZRES) - left;
    }
    resetTextColorStack();
    const int saved = SaveDC(hdc);
    int result;
    {
        Html_painter painter(hdc, left, top, width, format);
        painter.run(text, count);
        if ((format & DT_CALCRECT) && rect) {
            rect->right = left + painter.widest();
            rect->bottom = top + painter.lines_height();
            result = rect->bottom - rect->top + 2;
        } else {
            result = painter.last_line_offset();
        }
        RestoreDC(hdc, saved);
    }  // the font variants are deleted once the device context no longer holds them
    return result;
}
