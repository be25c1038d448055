#include "components/cmpt/grids/cell_text_measure.h"

#include <climits>
#include <functional>
#include <memory>
#include <unordered_map>

#include "components/cmpt/controls/utf_text.h"
#include "platform/graphics/draw_text.h"

namespace {

constexpr size_t kMostEntries = 8192;
// The width of a width measurement's key (no text rectangle bounds it).
constexpr int kUnbounded = INT_MIN;

struct measure_key {
    TFontData font;  // its colour is left at the default: colours do not change sizes
    UnicodeString text;
    int width = 0;
    unsigned format = 0;
    bool markup = false;
    bool operator==(const measure_key&) const = default;
};

struct measure_key_hash {
    size_t operator()(const measure_key& k) const {
        size_t h = std::hash<UnicodeString>()(k.text);
        auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<UnicodeString>()(k.font.Name));
        mix(static_cast<size_t>(k.font.Height));
        mix(k.font.Style.Bits() | (static_cast<size_t>(k.font.Charset) << 8) | (static_cast<size_t>(k.font.Pitch) << 16));
        mix(static_cast<size_t>(k.font.Orientation));
        mix(static_cast<size_t>(static_cast<unsigned>(k.width)));
        mix(k.format | (k.markup ? 0x80000000u : 0u));
        return h;
    }
};

struct measure_cache {
    std::unordered_map<measure_key, int, measure_key_hash> entries;
    std::weak_ptr<TTextEngine> engine;
    const TTextEngine* enginePtr = nullptr;

    // The cache belongs to one text engine: another engine (or a new one at the same address)
    // starts it afresh.
    void follow(TCanvas* canvas) {
        std::shared_ptr<TTextEngine> current = canvas->GetTextEngine();
        if (current.get() != enginePtr || engine.expired()) {
            entries.clear();
            engine = current;
            enginePtr = current.get();
        }
        if (entries.size() >= kMostEntries) entries.clear();
    }
};

measure_cache& cache() {
    static measure_cache c;
    return c;
}

measure_key key_of(TCanvas* canvas, const UnicodeString& text, int width, unsigned format) {
    measure_key k{canvas->Font->Data(), text, width, format, !text.empty() && text[0] == HTML_TEXT_MARKER};
    k.font.Color = TFontData().Color;
    return k;
}

template <class Measure>
int remembered(TCanvas* canvas, measure_key key, Measure measure) {
    measure_cache& c = cache();
    c.follow(canvas);
    auto it = c.entries.find(key);
    if (it != c.entries.end()) return it->second;
    const int value = measure();
    c.entries.emplace(std::move(key), value);
    return value;
}

}  // namespace

int measure_cell_text_height(TCanvas* canvas, int hMargin, int width, unsigned format, const UnicodeString& text) {
    const unsigned fmt = format | DT_CALCRECT | DT_EDITCONTROL;
    // drawUtfText takes hMargin / 2 off each side: what is left is the width the text wraps in.
    const int textWidth = width - 2 * (hMargin / 2);
    return remembered(canvas, key_of(canvas, text, textWidth, fmt), [&] {
        const TRect r(0, 0, width, 20);
        return drawUtfText(canvas, hMargin, clBlack, &r, text, fmt);
    });
}

int measure_cell_text_width(TCanvas* canvas, unsigned format, const UnicodeString& text) {
    // Alignment moves lines, it does not widen them.
    const unsigned fmt = (format & ~(DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT | DT_EDITCONTROL;
    return remembered(canvas, key_of(canvas, text, kUnbounded, fmt), [&] {
        TRect r(0, 0, INT_MAX, INT_MAX);
        UTF_Text(text).draw(canvas, &r, fmt);
        return r.Right;
    });
}

int cell_text_measure_count() { return static_cast<int>(cache().entries.size()); }

void clear_cell_text_measures() { cache().entries.clear(); }
