#pragma once
// Colour arithmetic of the library's drawing. Every routine takes colours as stored (system
// colours included), converts them with ColorToRGB and returns a plain RGB value (0x00BBGGRR).
// A channel that leaves 0..255 is clamped: to 0 when the change is negative, else to 255.
#include "platform/graphics/colors.h"

class VO_Colors;

// Each channel + delta.
TColor shadeColor(TColor color, int delta);
// Each channel + percent x (255 - channel) / 100 (integer division): towards white for a positive
// percent, towards black for a negative one.
TColor lightenColor(TColor color, int percent);
// Each channel the integer mean of the two colours' channels + delta.
TColor blendColors(TColor color1, TColor color2, int delta);
// The two colours of a header or button gradient. When GradientHi and GradientLo are both stored
// as clBtnFace (compared as stored, not by RGB) they are derived from the face colour F: a very
// dark face (every channel <= 24) gives (F + 70, F), a very light one (every channel >= 226)
// gives (F, F - 40), any other (F + 18, F - 18). Otherwise the two colours themselves, as RGB.
void getGradientColors(const VO_Colors* colors, TColor& hi, TColor& lo);
