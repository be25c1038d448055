#pragma once
// TFont: the text font of a canvas or a control.
// Height < 0 is the character (em) height in pixels, Height > 0 the cell height (ascent plus
// descent); Size is in points at PixelsPerInch (96): Height = -round(Size * 96 / 72).
#include <cstdint>

#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_object.h"
#include "platform/rtl/property.h"
#include "platform/rtl/unicode_string.h"

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// A set of TFontStyle values: `Font->Style = Font->Style << fsBold;`.
class TFontStyles {
public:
    constexpr TFontStyles() = default;
    constexpr TFontStyles(TFontStyle s) : bits_(1u << s) {}
    constexpr bool Contains(TFontStyle s) const { return (bits_ & (1u << s)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr unsigned Bits() const { return bits_; }
    static constexpr TFontStyles FromBits(unsigned b) { TFontStyles r; r.bits_ = b & 0xF; return r; }
    friend constexpr TFontStyles operator<<(TFontStyles a, TFontStyle s) { a.bits_ |= 1u << s; return a; }
    friend constexpr TFontStyles operator>>(TFontStyles a, TFontStyle s) { a.bits_ &= ~(1u << s); return a; }
    friend constexpr TFontStyles operator+(TFontStyles a, TFontStyles b) { a.bits_ |= b.bits_; return a; }
    friend constexpr TFontStyles operator*(TFontStyles a, TFontStyles b) { a.bits_ &= b.bits_; return a; }
    friend constexpr bool operator==(TFontStyles a, TFontStyles b) { return a.bits_ == b.bits_; }

private:
    unsigned bits_ = 0;
};

enum TFontPitch { fpDefault, fpVariable, fpFixed };
using TFontCharset = std::uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;
constexpr TFontCharset EASTEUROPE_CHARSET = 238;

// The value of a font: what text engines measure and draw with (and what caches are keyed on).
struct TFontData {
    UnicodeString Name = u"Tahoma";
    int Height = -11;
    TFontStyles Style;
    TColor Color = clWindowText;
    TFontCharset Charset = DEFAULT_CHARSET;
    TFontPitch Pitch = fpDefault;
    int Orientation = 0;  // tenths of a degree; text engines draw horizontal text only
    friend bool operator==(const TFontData&, const TFontData&) = default;
};

class TFont : public TGraphicsObject {
public:
    static constexpr int PixelsPerInch = 96;

    TFont() = default;
    void Assign(const TPersistent* Source) override;

    UnicodeString GetName() const { return data_.Name; }
    void SetName(UnicodeString v);
    int GetHeight() const { return data_.Height; }
    void SetHeight(int v);
    int GetSize() const;  // points; from a positive Height as if it were a character height
    void SetSize(int v);
    TFontStyles GetStyle() const { return data_.Style; }
    void SetStyle(TFontStyles v);
    TColor GetColor() const { return data_.Color; }
    void SetColor(TColor v);
    TFontCharset GetCharset() const { return data_.Charset; }
    void SetCharset(TFontCharset v);
    TFontPitch GetPitch() const { return data_.Pitch; }
    void SetPitch(TFontPitch v);
    int GetOrientation() const { return data_.Orientation; }
    void SetOrientation(int v);

    const TFontData& Data() const { return data_; }
    void SetData(const TFontData& d);

    TProperty<TFont, UnicodeString, &TFont::GetName, &TFont::SetName> Name{this};
    TProperty<TFont, int, &TFont::GetHeight, &TFont::SetHeight> Height{this};
    TProperty<TFont, int, &TFont::GetSize, &TFont::SetSize> Size{this};
    TProperty<TFont, TFontStyles, &TFont::GetStyle, &TFont::SetStyle> Style{this};
    TProperty<TFont, TColor, &TFont::GetColor, &TFont::SetColor> Color{this};
    TProperty<TFont, TFontCharset, &TFont::GetCharset, &TFont::SetCharset> Charset{this};
    TProperty<TFont, TFontPitch, &TFont::GetPitch, &TFont::SetPitch> Pitch{this};
    TProperty<TFont, int, &TFont::GetOrientation, &TFont::SetOrientation> Orientation{this};

private:
    TFontData data_;
};
