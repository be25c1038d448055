#pragma once
// The selected range of a field in a picture of it: the box of the pixels in the highlight colour
// (the selection's ground), and how the text in that box reads. Also the two colour schemes the
// fields are checked in (the classic light one and a dark one like the viewer's), and a field
// placed on a form, selected as a user selects and checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/driver.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/colors.h"
#include "platform/vcl/form.h"
#include "platform/vcl/win_control.h"
#include "tests/support/text_contrast.h"

namespace selection_look {

// The smallest box that holds every pixel of the colour (none when no pixel has it).
inline std::optional<TRect> box_of(const TBitmap& shot, TColor color) {
    const TColor rgb = ColorToRGB(color);
    std::optional<TRect> box;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x) {
            if (shot.GetPixel(x, y) != rgb) continue;
            if (!box) box = TRect(x, y, x + 1, y + 1);
            box->Left = std::min(box->Left, x);
            box->Top = std::min(box->Top, y);
            box->Right = std::max(box->Right, x + 1);
            box->Bottom = std::max(box->Bottom, y + 1);
        }
    return box;
}

// A picture of a field whose selected range lies on one line: the range is drawn in highlight text
// on the highlight colour and reads (4.5 : 1 at least); the text left of it keeps the field's own
// colours (its darkest or lightest pixel, drawn smoothed, within a shade of the text colour).
inline void expect_readable_selection(const TBitmap& shot, TColor ground, TColor text) {
    const std::optional<TRect> box = box_of(shot, clHighlight);
    ASSERT_TRUE(box) << "no selected range";
    const text_contrast::text_look selected = text_contrast::look_of(shot, *box);
    EXPECT_EQ(selected.back, ColorToRGB(clHighlight));
    EXPECT_GE(selected.ratio(), 4.5);
    if (box->Left <= 6) return;
    const text_contrast::text_look rest = text_contrast::look_of(shot, TRect(2, box->Top, box->Left - 1, box->Bottom));
    EXPECT_EQ(rest.back, ColorToRGB(ground));
    EXPECT_LT(contrast_ratio(rest.text, text), 1.2);
}

// A field of the type on the form, within bounds.
template <class T>
T* place_field(TForm& form, TRect bounds) {
    auto* field = new T(&form);
    field->BoundsRect = bounds;
    field->Parent = &form;
    return field;
}

enum class scheme { light, dark };

inline const char* name_of(scheme s) { return s == scheme::light ? "light" : "dark"; }

// The system colours of the scheme; the light one is the classic default.
inline void use_scheme(scheme s) {
    ResetSystemColors();
    if (s == scheme::light) return;
    const struct {
        int index;
        COLORREF rgb;
    } dark[] = {
        {sciWindow, RGB(30, 30, 30)},      {sciWindowText, RGB(240, 240, 240)}, {sciBtnFace, RGB(56, 56, 56)},
        {sciBtnText, RGB(230, 230, 230)},  {sciHighlight, RGB(44, 74, 106)},    {sciHighlightText, RGB(255, 255, 255)},
        {sciGrayText, RGB(122, 122, 122)},
    };
    for (const auto& entry : dark) SetSystemColorRGB(entry.index, entry.rgb);
}

// An editable combo box of the type showing the second of two items.
template <class T>
T* filled_combo(TForm& form) {
    auto* combo = place_field<T>(form, TRect(10, 10, 230, 31));
    for (const char16_t* item : {u"Ściana", u"Strop zewnętrzny"}) combo->Items->Add(item);
    combo->ItemIndex = 1;
    return combo;
}

// The picture of a focused field with a selected range goes to gallery/NAME.png in the build
// folder and is checked; the rest of the text is to show in the field's own colours.
inline void check_picture(TDriver& driver, TWinControl* field, const std::string& name) {
    const std::filesystem::path gallery = std::filesystem::path(ARDV_BINARY_DIR) / "gallery";
    std::filesystem::create_directories(gallery);
    const auto shot = driver.Snapshot(field);
    shot->SavePngFile((gallery / (name + ".png")).string());
    expect_readable_selection(*shot, field->GetColor(), field->Font->Color);
}

// Shows the field's form, clicks the field and, when asked, selects its last word with the keys
// (Ctrl+End, Ctrl+Shift+Left); a field that selects on its own (a date field's current part) is
// left as it is. Then the picture is checked.
inline void select_and_check(TDriver& driver, TWinControl* field, bool last_word, const std::string& name) {
    GetParentForm(field)->Show();
    driver.ProcessMessages();
    driver.Click(field, TPoint(4, 4));
    if (last_word) {
        driver.PressKey(VK_END, {ssCtrl});
        driver.PressKey(VK_LEFT, {ssShift, ssCtrl});
    }
    driver.ProcessMessages();
    check_picture(driver, field, name);
}

// A field to check: how it is made on a form, and whether the check selects its last word (else
// the field shows a selection of its own when focused, as a date field its current part).
struct field_case {
    const char* name;
    std::function<TWinControl*(TForm&)> make;
    bool last_word;
};

// Each field on a form of its own, in both schemes: selected and checked, its picture named
// PREFIX_NAME_SCHEME. The classic scheme is back afterwards.
inline void check_fields(TDriver& driver, const std::vector<field_case>& fields, const std::string& prefix) {
    for (const scheme s : {scheme::light, scheme::dark}) {
        use_scheme(s);
        for (const field_case& c : fields) {
            const std::string name = prefix + "_" + c.name + "_" + name_of(s);
            SCOPED_TRACE(name);
            TForm form(nullptr, 0);
            form.SetBounds(40, 40, 260, 130);
            select_and_check(driver, c.make(form), c.last_word, name);
        }
    }
    ResetSystemColors();
}

}  // namespace selection_look
