#pragma once
// The button in a grid's top-left header cell and its small table glyph.
#include "platform/graphics/canvas.h"

class VO_Colors;

// The table glyph centred in rect (one pixel right and down when pressed), in the canvas's pen.
void drawGridGlyph(TCanvas* canvas, const TRect* rect, bool pressed);
// Gradient face (GradientHi to GradientLo, reversed when pressed), black glyph, raised border.
// The canvas's pen colour is left silver (0xC0C0C0).
void drawGridButton(TCanvas* canvas, const TRect* rect, bool pressed, const VO_Colors* colors);
