#pragma once
// Drawing of the standard controls' parts in the classic desktop look: sunken and raised edges,
// push-button faces, check marks and radio dots, arrow glyphs, the dotted focus frame, and text
// that looks disabled (etched). Every control draws through these so they look alike.
#include "platform/graphics/canvas.h"
#include "platform/vcl/stdctrls/std_types.h"

enum class TEdgeKind { Sunken, Raised, Etched, Bump, SunkenOuter, RaisedInner };
enum class TArrowDirection { Up, Down, Left, Right };

// Draws a 3D edge inside r (two pixels, or one for SunkenOuter/RaisedInner) and shrinks r by it.
void DrawEdge3D(TCanvas* canvas, TRect& r, TEdgeKind kind);
// The single border of panels, framed controls and grids (BorderStyle bsSingle): a sunken 3D edge
// with Ctl3D, else a one-pixel dark frame. DrawSingleBorder shrinks r by SingleBorderWidth.
int SingleBorderWidth(bool ctl3D);
void DrawSingleBorder(TCanvas* canvas, TRect& r, bool ctl3D);
// A push-button face: fill, raised edge (sunken when pressed), optional dark frame for the default
// button. r shrinks to the content area.
void DrawButtonFace(TCanvas* canvas, TRect& r, bool pressed, bool isDefault, bool flat = false, TColor face = clBtnFace);
// A 13 x 13 check box at (x, y).
void DrawCheckBoxGlyph(TCanvas* canvas, int x, int y, TCheckBoxState state, bool enabled, bool pressed = false);
// A 12 x 12 radio circle at (x, y).
void DrawRadioGlyph(TCanvas* canvas, int x, int y, bool checked, bool enabled, bool pressed = false);
// A small filled triangle centred in r.
void DrawArrowGlyph(TCanvas* canvas, const TRect& r, TArrowDirection dir, bool enabled, int size = 4);
// The dotted focus frame (drawn, not inverted).
void DrawFocusFrame(TCanvas* canvas, const TRect& r);
// Draws text with the canvas font; disabled text is drawn etched (highlight offset, then gray).
int DrawControlText(TCanvas* canvas, const UnicodeString& text, TRect& r, unsigned format, bool enabled);
// A check mark (the menu's and list view's) in r.
void DrawCheckMark(TCanvas* canvas, const TRect& r, TColor color);
