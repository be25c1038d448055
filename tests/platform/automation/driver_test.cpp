// The test driver: finding controls by name, acting inside modal loops and popups, the clock,
// and snapshots of forms as images and PNG files.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/graphics/bitmap.h"
#include "platform/automation/driver.h"
#include "platform/vcl/application.h"
#include "platform/vcl/custom_control.h"
#include "platform/vcl/form.h"
#include "platform/vcl/menus/popup_menu.h"
#include "platform/vcl/timer.h"

namespace {

class Swatch : public TCustomControl {
public:
    Swatch(TComponent* owner, TWinControl* parent, const char16_t* name, TRect bounds, TColor color)
        : TCustomControl(owner), color_(color) {
        Name = name;
        BoundsRect = bounds;
        Parent = parent;
    }
    int clicks = 0;
    void Click() override { ++clicks; }

protected:
    void Paint() override {
        Canvas->Brush->Color = color_;
        Canvas->FillRect(ClientRect());
    }

private:
    TColor color_;
};

struct DriverTest : ::testing::Test {
    TDriver driver;
    std::unique_ptr<TForm> form{new TForm(nullptr, 0)};
    void SetUp() override {
        form->Name = u"frm_find";
        form->BorderStyle = bsToolWindow;
        form->SetClientSize(120, 80);
        form->Color = clWhite;
    }
};

TEST_F(DriverTest, FindsControlsByNameThroughOwnersAndParents) {
    auto* panel = new TCustomControl(form.get());
    panel->Name = u"pnl_top";
    panel->Parent = form.get();
    auto* combo = new Swatch(panel, panel, u"cmb_text", TRect(0, 0, 10, 10), clRed);  // owned by the panel
    auto* loose = new Swatch(nullptr, panel, u"lbl_found", TRect(0, 20, 10, 30), clRed);  // no owner at all
    EXPECT_EQ(TDriver::Find(form.get(), u"cmb_text"), combo);
    EXPECT_EQ(TDriver::Find<Swatch>(form.get(), u"lbl_found"), loose);
    EXPECT_EQ(TDriver::Find(form.get(), u"missing"), nullptr);
    EXPECT_THROW(TDriver::Get(form.get(), u"missing"), std::logic_error);
    // Acting on a control that is not showing is an error of the test, not a silent no-op.
    EXPECT_THROW(driver.Click(combo), std::logic_error);
}

// A window that embeds a form of its own: a plain name finds the first of that name in creation
// order, whoever owns it; a path of names finds each part from the one before (through owners or,
// for a panel, its controls).
TEST_F(DriverTest, FindsTheFirstInCreationOrderAndFollowsPaths) {
    auto* pnl = new Swatch(form.get(), form.get(), u"pnl_results", TRect(0, 0, 60, 60), clRed);
    auto* results = new TForm(form.get(), 0);
    results->Name = u"frm_results";
    results->BorderStyle = bsNone;
    results->Parent = pnl;
    auto* embedded = new Swatch(results, results, u"grid", TRect(0, 0, 10, 10), clRed);
    new Swatch(form.get(), form.get(), u"grid", TRect(0, 60, 10, 70), clRed);  // the window's own, made later
    const struct { const char16_t* path; TComponent* found; } cases[] = {
        {u"grid", embedded},            {u"frm_results/grid", embedded}, {u"pnl_results", pnl},
        {u"frm_results", results},      {u"pnl_results/grid", embedded},  {u"frm_results/", nullptr},
        {u"/grid", nullptr},            {u"frm_results/missing", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(TDriver::FindComponent(form.get(), c.path), c.found) << Utf16ToUtf8(c.path);
}

TEST_F(DriverTest, PointsBeyondAMouseMessagesRangeAreRefused) {
    auto* swatch = new Swatch(form.get(), form.get(), u"swatch", TRect(10, 10, 50, 30), clRed);
    form->Show();
    const int far = TDriver::kMaxPointOffset;
    for (TPoint p : {TPoint(INT_MAX, INT_MAX), TPoint(INT_MIN, 0), TPoint(0, far + 1), TPoint(-far - 1, 0)})
        EXPECT_THROW(driver.Click(swatch, p), std::out_of_range) << p.X << "," << p.Y;
    driver.Click(swatch, TPoint(-far, far));  // the furthest point: off the control, so no click
    driver.Click(swatch, TPoint(1, 1));
    EXPECT_EQ(swatch->clicks, 1);
}

TEST_F(DriverTest, AnswersActInsideModalLoopsAndPopups) {
    auto* ok = new Swatch(form.get(), form.get(), u"btn_ok", TRect(10, 10, 50, 30), clGreen);
    ok->OnClick = [&](TObject*) { form->ModalResult = mrOk; };
    // TCustomControl::Click fires OnClick; the Swatch only counts, so forward it here.
    struct Forward : Swatch {
        using Swatch::Swatch;
        void Click() override { TCustomControl::Click(); }
    };
    auto* fwd = new Forward(form.get(), form.get(), u"btn_fwd", TRect(60, 10, 100, 30), clGreen);
    fwd->OnClick = [&](TObject*) { form->ModalResult = mrYes; };
    driver.AnswerNextModal([&](TCustomForm* f) { driver.Click(TDriver::Get(f, u"btn_fwd")); });
    EXPECT_EQ(form->ShowModal(), mrYes);

    TPopupMenu menu(nullptr);
    int chosen = 0;
    driver.AnswerNextPopup([&](TPopupMenu* m) { chosen = m == &menu ? 1 : -1; });
    menu.Popup(5, 5);
    EXPECT_EQ(chosen, 1);
    menu.Popup(5, 5);  // no answer waiting: returns at once
    EXPECT_EQ(chosen, 1);
    (void)ok;
}

TEST_F(DriverTest, AdvanceClockFiresEveryDueTimeOnTheWay) {
    TTimer timer(nullptr);
    int n = 0;
    timer.Interval = 100;
    timer.OnTimer = [&](TObject*) { ++n; };
    driver.AdvanceClock(1050);
    EXPECT_EQ(n, 10);
}

TEST_F(DriverTest, SnapshotsShowWhatWasPaintedAndSaveAsPng) {
    new Swatch(form.get(), form.get(), u"red", TRect(0, 0, 60, 40), clRed);
    new Swatch(form.get(), form.get(), u"blue", TRect(60, 40, 120, 80), clBlue);
    form->Show();
    auto bmp = driver.Snapshot(form.get());
    ASSERT_EQ(bmp->Width, 120);
    ASSERT_EQ(bmp->Height, 80);
    EXPECT_EQ(bmp->GetPixel(0, 0), clRed);
    EXPECT_EQ(bmp->GetPixel(119, 79), clBlue);
    EXPECT_EQ(bmp->GetPixel(100, 10), clWhite);

    const char* tmp = std::getenv("ARDV_TEST_TMP");
    std::filesystem::path dir = tmp ? tmp : ARDV_BINARY_DIR "/test-tmp";
    std::filesystem::create_directories(dir);
    std::filesystem::path png = dir / "driver_snapshot.png";
    driver.SaveSnapshotPng(form.get(), png.string());
    std::ifstream in(png, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    TBitmap back;
    back.LoadFromPngFile(png.string());
    EXPECT_EQ(back.GetPixel(119, 79), clBlue);
}

}  // namespace
