// The recording canvas logs primitives with their resolved state.
#include <gtest/gtest.h>

#include <memory>

#include "platform/graphics/recording_canvas.h"

namespace {

// Colours are logged resolved to RGB, so clBtnFace appears as #D4D0C8 and the pen style as /dot.
// SetViewportOrg leaves the logged coordinates as given and instead adds an offset field to each
// later entry.
TEST(RecordingCanvas, LogsPrimitivesWithResolvedColoursAndOffsets) {
    TRecordingCanvas canvas;
    canvas.SetTextEngine(std::make_shared<TFixedTextEngine>());
    canvas.Brush->Color = clBtnFace;
    canvas.FillRect(TRect(0, 0, 10, 5));
    canvas.Pen->Color = clRed;
    canvas.Pen->Style = psDot;
    canvas.MoveTo(1, 2);
    canvas.LineTo(8, 2);
    canvas.SetViewportOrg(TPoint(3, 4));
    canvas.Font->Color = clBlue;
    canvas.Brush->Style = bsClear;
    canvas.TextOut(2, 1, u"Ab");
    const TRect r(0, 0, 20, 20);
    canvas.SetBkColor(0x00FF00);
    // An opaque ExtTextOut with empty text is still logged, with its opaque rectangle and the font
    // colour still in force.
    canvas.ExtTextOut(0, 0, ETO_OPAQUE, &r, u"");
    EXPECT_EQ(canvas.Log(), (std::vector<std::string>{
                                "FillRect 0,0,10,5 brush=#D4D0C8",
                                "Polyline 1,2 8,2 pen=#FF0000/dot",
                                "TextOut 2,1 \"Ab\" color=#0000FF offset=3,4",
                                "TextOut 0,0 \"\" color=#0000FF opaque=0,0,20,20 offset=3,4",
                            }));
    // Records keep the full drawing state: the third record's font is the blue one set before
    // TextOut.
    EXPECT_EQ(canvas.Records()[2].Font.Color, clBlue);
    // The pen position moved past the text.
    EXPECT_EQ(canvas.GetPenPos(), TPoint(2 + 14, 1));
}

} // namespace
