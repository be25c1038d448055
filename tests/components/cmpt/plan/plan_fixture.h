#pragma once
// A shown form with one schedule chart on the headless backend, a tree to show in it, and a small
// image list (link, pin, checked, unchecked and deadline images, 12 x 12) for the parts drawn
// only with images.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "components/cmpt/plan/vo_plan.h"
#include "platform/automation/driver.h"
#include "platform/graphics/bitmap.h"
#include "platform/vcl/form.h"

namespace plan_test {

using namespace VO;

// 12 x 12 images: a chain link (0), a pin (1), a checked (2) and an unchecked box (3), a deadline
// flag (4); each a plain shape in one colour on transparent pixels.
inline std::unique_ptr<TImageList> make_images() {
    auto list = std::make_unique<TImageList>(12, 12);
    const TColor colors[5] = {0x2060C0, 0x2020D0, 0x208020, 0x808080, 0x0000C0};
    for (int i = 0; i < 5; ++i) {
        TBitmap b(12, 12);
        for (int yy = 0; yy < 12; ++yy)
            for (int xx = 0; xx < 12; ++xx) {
                const bool ink = i == 1 ? (xx >= 4 && xx <= 7) || yy <= 3
                                 : i == 4 ? xx <= 1 || (yy <= 5 && xx <= 9)
                                          : xx == 0 || yy == 0 || xx == 11 || yy == 11 || (i == 2 && xx == yy) ||
                                                (i == 0 && (xx + yy) % 4 == 0);
                b.SetPixel(xx, yy, ink ? colors[i] : clFuchsia);
            }
        list->AddMasked(&b, clFuchsia);
    }
    return list;
}

class PlanTest : public ::testing::Test {
public:
    TDriver driver;
    std::unique_ptr<TForm> form;
    TPlan* plan = nullptr;
    std::unique_ptr<Smp_Node_Ex> tree;
    std::unique_ptr<TImageList> images;

    // A shown chart whose client area is w x h (before any scroll bar shows).
    TPlan* NewPlan(int w = 600, int h = 300) {
        form = std::make_unique<TForm>(nullptr, 0);
        form->SetClientSize(w + 40, h + 40);
        plan = new TPlan(form.get());
        plan->SetName(u"plan");
        plan->SetBounds(10, 10, w + 2, h + 2);
        plan->Parent = form.get();
        form->Show();
        driver.ProcessMessages();
        return plan;
    }

    TColumn* AddColumn(const UnicodeString& caption, int width, bool drawTree = false) {
        TColumn* c = plan->Columns->Add();
        c->fixedWidth = width;
        c->Caption = caption;
        c->DrawTree = drawTree;
        return c;
    }

    // A root (id 1000) with `count` children (ids 1 .. count), expanded.
    Smp_Node_Ex* BuildTree(int count) {
        tree = std::make_unique<Smp_Node_Ex>(1000);
        for (int i = 1; i <= count; ++i) tree->add_child(new Smp_Node_Ex(i));
        tree->set_expanded(true);
        return tree.get();
    }

    // The works of each row by its node's identifier.
    void WorksById(std::function<std::vector<TWork>(int id)> works) {
        plan->OnGetWorks = [works](TObject*, TRow* row) { row->works = works(row->node->id); };
    }

    void UseImages() {
        images = make_images();
        plan->Images = images.get();
        plan->LinkImage = 0;
        plan->PinImage = 1;
        plan->CheckedImage = 2;
        plan->UnCheckedImage = 3;
        plan->DeadlineImage = 4;
    }

    TColor PixelAt(int px, int py) {
        auto shot = driver.Snapshot(plan);
        return shot->GetPixel(px, py);
    }

    void TearDown() override {
        form.reset();
        driver.ProcessMessages();
    }
};

}  // namespace plan_test
