/*
 * Puts the state colours onto an edit and paints its flat frame and the bands around the text, all
 * through one solid fill that skips empty rectangles.
 */
#include "components/cmpt/controls/vo_edit_look.h"

#include "platform/graphics/canvas.h"
#include "platform/vcl/stdctrls/edit.h"

void show_edit_colors(TCustomEdit& edit, TColor text, TColor back) {
    show_edit_text_color(edit, text);
    // Each property is set only when it differs, so an unchanged state leaves the edit untouched.
    if (edit.GetColor() != back) edit.SetColor(back);
}

void show_edit_text_color(TCustomEdit& edit, TColor text) {
    if (edit.Font->Color.Get() != text) edit.Font->Color = text;
}

namespace {
void fill(TCanvas* canvas, const TRect& r, TColor color) {
    // An empty rectangle, such as a band where inner meets outer, draws nothing.
    if (r.IsEmpty()) return;
    canvas->Brush->Style = bsSolid;
    canvas->Brush->Color = color;
    canvas->FillRect(r);
}
}  // namespace

void draw_edit_frame(TCanvas* canvas, TRect& rect, TColor color) {
    // The edges come from a copy of the rectangle as given; e.g. 0,0,20,10 fills rows 0 and 9 and
    // columns 0 and 19 and leaves rect 1,1,19,9.
    const TRect r = rect;
    fill(canvas, TRect(r.Left, r.Top, r.Right, r.Top + 1), color);
    fill(canvas, TRect(r.Left, r.Bottom - 1, r.Right, r.Bottom), color);
    fill(canvas, TRect(r.Left, r.Top, r.Left + 1, r.Bottom), color);
    fill(canvas, TRect(r.Right - 1, r.Top, r.Right, r.Bottom), color);
    rect.Inflate(-1, -1);
}

void fill_edit_bands(TCanvas* canvas, const TRect& outer, const TRect& inner, TColor color) {
    // Top and bottom bands span the full width and the side bands only inner's height, so no pixel
    // is filled twice.
    fill(canvas, TRect(outer.Left, inner.Bottom, outer.Right, outer.Bottom), color);
    fill(canvas, TRect(outer.Left, outer.Top, outer.Right, inner.Top), color);
    fill(canvas, TRect(inner.Right, inner.Top, outer.Right, inner.Bottom), color);
    fill(canvas, TRect(outer.Left, inner.Top, inner.Left, inner.Bottom), color);
}
