/*
 * Builds the pane's text lines from the host's model counts and zoom state, and draws them centred
 * over a light grid. lines() is the one source: CellText hands it to scripts row by row and Paint
 * lays out the same lines, so both agree. A zoom line appears as the third row only when a zoom
 * was asked, and Paint keys its zoom frame and the bold line on that row. Resize passes on to
 * on_resize after the base class has run.
 */
#include "host/viewer/window/view_pane.h"

#include "host/viewer/host_state.h"
#include "host/viewer/window/object_text.h"
#include "host/viewer/window/theme_colors.h"
#include "host/viewer/window/viewer_texts.h"

namespace viewer_app {

namespace {

// The text depends on the count: zero gives the nothing-zoomed text, one names the object found by
// its id (an empty label if the model lacks it), and more fill the many-text with the count, e.g.
// 5 gives "5".
UnicodeString zoom_line() {
    const host::Host& h = host_state();
    const Texts& t = texts();
    if (h.zoom.count == 0) return t.zoomed_to_nothing;
    if (h.zoom.count == 1) {
        const host::Object* o = h.model().find(h.zoom.first);
        return format_text(t.zoomed_to, o ? object_label(h.model(), *o) : std::u16string());
    }
    return format_text(t.zoomed_to_many, number_text(h.zoom.count));
}
}  // namespace

std::vector<UnicodeString> TViewPane::lines() const {
    const host::Host& h = host_state();
    const Texts& t = texts();
    const size_t count = h.model().objects().size();
    // With no objects only the no-model line comes back, so neither counts nor zoom line appear
    // and Paint draws no frame.
    if (!count) return {t.no_model};
    // Visibility 0 counts as hidden, 2 as see-through and any other value as shown; selection is
    // counted on its own, so one object can count twice.
    size_t shown = 0, hidden = 0, see = 0, selected = 0;
    for (const host::Object& o : h.model().objects()) {
        (o.visibility == 0 ? hidden : o.visibility == 2 ? see : shown) += 1;
        if (o.selected) ++selected;
    }
    const UnicodeString dot = u"  \u00b7  ";
    std::vector<UnicodeString> out{t.view, number_text(count) + u" " + t.objects + dot + number_text(shown) + u" " +
                                               t.shown + dot + number_text(hidden) + u" " + t.hidden + dot +
                                               number_text(see) + u" " + t.see_through + dot + number_text(selected) +
                                               u" " + t.selected};
    // Appended after title and counts, so the zoom line is always row 2 when present.
    if (h.zoom.asked) out.push_back(zoom_line());
    return out;
}

// Each call rebuilds every line; a row outside 0..size-1 gives an empty string.
UnicodeString TViewPane::CellText(int, int row) {
    const std::vector<UnicodeString> all = lines();
    return row >= 0 && row < static_cast<int>(all.size()) ? all[static_cast<size_t>(row)] : UnicodeString();
}

void TViewPane::Paint() {
    const TRect r = ClientRect();
    const bool dark = host_state().dark_theme;
    Canvas->Brush->Color = dark ? static_cast<TColor>(0x262626) : static_cast<TColor>(0xF7F2EC);
    Canvas->FillRect(r);
    // A light ground grid, as a model view has.
    Canvas->Pen->Color = dark ? static_cast<TColor>(0x333333) : static_cast<TColor>(0xE8DFD4);
    // Lines every 40 pixels, starting 40 in from the left and top so none sits on the border.
    for (int x = r.Left + 40; x < r.Right; x += 40) {
        Canvas->MoveTo(x, r.Top);
        Canvas->LineTo(x, r.Bottom);
    }
    for (int y = r.Top + 40; y < r.Bottom; y += 40) {
        Canvas->MoveTo(r.Left, y);
        Canvas->LineTo(r.Right, y);
    }
    const std::vector<UnicodeString> all = lines();
    // A clear brush keeps the text from painting boxes over the grid; it is set back to solid at
    // the end.
    Canvas->Brush->Style = bsClear;
    const int middle = r.Height() / 2;
    if (all.size() > 2) {
        // The zoom frame: what the camera closed in on sits inside it.
        Canvas->Pen->Color = palette_color(3);
        Canvas->Pen->Width = 2;
        // At most 460 by 150, shrinking to keep 10 pixels each side; e.g. a 300-wide pane gives a
        // 280-wide frame from x 10 to 290.
        const int w = std::min(r.Width() - 20, 460), h = std::min(r.Height() - 20, 150);
        Canvas->Rectangle(TRect((r.Width() - w) / 2, middle - h / 2, (r.Width() + w) / 2, middle + h / 2));
        Canvas->Pen->Width = 1;
    }
    Canvas->Font->Size = 14;
    Canvas->Font->Color = palette_color(2);
    Canvas->TextOut((r.Width() - Canvas->TextWidth(all[0])) / 2, middle - 40, all[0]);
    Canvas->Font->Size = 9;
    for (size_t i = 1; i < all.size(); ++i) {
        Canvas->Font->Color = i == 2 ? palette_color(3) : palette_color(13);
        if (i == 2) Canvas->Font->Style = TFontStyles(fsBold);
        // Lines go 22 pixels apart from 12 above the middle; the style is reset after each so only
        // row 2 is bold.
        Canvas->TextOut((r.Width() - Canvas->TextWidth(all[i])) / 2, middle - 12 + static_cast<int>(i - 1) * 22, all[i]);
        Canvas->Font->Style = TFontStyles();
    }
    Canvas->Brush->Style = bsSolid;
}

void TViewPane::Resize() {
    TCustomControl::Resize();
    if (on_resize) on_resize();
}

}  // namespace viewer_app
