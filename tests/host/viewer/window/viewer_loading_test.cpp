// The viewer window loading a model, headless: a worker reads while the status line shows the
// progress and the window goes on working; the window's thread hands the model over (plug-ins hear
// of it there, never inside a modal window); a failed load keeps the model; closing the window
// during a load waits for the worker. Also: the window follows the host's model without asking,
// and a ribbon a plug-in changes from its own button is rebuilt after the click.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "host/core/host.h"
#include "host/viewer/script.h"
#include "host/viewer/window/object_list.h"
#include "host/viewer/window/progress_bar.h"
#include "host/viewer/window/ui_session.h"
#include "host/viewer/window/viewer_form.h"
#include "host/viewer/window/window_session.h"
#include "platform/automation/driver.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs/message_box.h"
#include "tests/host/viewer/window/headless_viewer.h"
#include "tests/support/wait_until.h"

namespace {

using viewer_app::ReadModel;

int g_loads = 0;
std::thread::id g_load_thread;
void ARDV_CALL OnLoad() {
    ++g_loads;
    g_load_thread = std::this_thread::get_id();
}

std::unique_ptr<host::Model> ModelOf(std::vector<std::pair<const char*, const char*>> objects) {
    auto m = std::make_unique<host::Model>();
    object_id id = 1;
    for (const auto& [entity, name] : objects) {
        host::Object& o = m->add_object(id++);
        o.entity = m->entity(entity);
        o.name = m->text_utf8(name);
    }
    return m;
}

// A reader that reports 40% and waits until the test lets it finish with one wall, or fail.
struct HeldReader {
    std::promise<void> go;
    std::shared_future<void> gate = go.get_future().share();
    std::atomic<bool> reached{false};
    std::string error;  // set before the gate opens: the load fails so
    viewer_app::ModelLoadJob::Reader reader() {
        return [this, gate = gate](const std::string&, const host::LoadProgress& progress) {
            progress(40);
            reached = true;
            gate.wait();
            ReadModel read;
            if (error.empty()) read.model = ModelOf({{"IFCWALL", "New wall"}});
            read.error = error;
            return read;
        };
    }
};

using test_wait::wait_until;

class ViewerLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = gui_test::OpenHeadlessViewer(
            ModelOf({{"IFCWALL", "Wall north"}, {"IFCWALL", "Wall south"}, {"IFCDOOR", "Door"}}));
        host::Host& h = host::Host::instance();
        handle = h.new_plugin_slot();
        h.register_event(handle, host::Event::model_load, OnLoad);
        g_loads = 0;
        g_load_thread = {};
    }
    void TearDown() override { gui_test::CloseViewer(); }
    // Runs the message loop (its idle time included) until the window has no load under way.
    bool LoopUntilLoaded() {
        return wait_until([&] {
            Application->HandleMessageOrWait();
            return !form->loading();
        });
    }
    UnicodeString Text(const char16_t* name) { return TDriver::Get<TControl>(form, name)->GetText(); }
    bool Enabled(const char16_t* name) { return TDriver::Get<TControl>(form, name)->GetEnabled(); }

    ardv_handle handle = 0;
    viewer_app::TViewerForm* form = nullptr;
};

TEST_F(ViewerLoadingTest, TheStatusLineShowsTheProgressWhileTheWindowGoesOn) {
    TDriver& d = viewer_app::ui_driver();
    auto* bar = TDriver::Get<viewer_app::TProgressBar>(form, u"bar_progress");
    EXPECT_FALSE(bar->Showing());
    const host::Model* before = &host::Host::instance().model();
    HeldReader held;
    ASSERT_TRUE(form->load_model("/models/big.ifc", held.reader()));
    ASSERT_TRUE(wait_until([&] { return held.reached.load(); })) << "hung: the reader never started";
    d.ProcessMessages();
    Application->HandleMessageOrWait();  // nothing waits: the loop idles and the window reads the progress
    d.ProcessMessages();
    EXPECT_TRUE(bar->Showing());
    EXPECT_EQ(bar->GetPosition(), 40);
    EXPECT_EQ(Text(u"pnl_status"), u"  Loading big.ifc\u2026");
    EXPECT_FALSE(Enabled(u"btn_open"));
    EXPECT_FALSE(Enabled(u"btn_reload"));

    // The picture: the bar is 40% filled.
    const std::string gallery = std::string(ARDV_BINARY_DIR) + "/gallery";
    std::filesystem::create_directories(gallery);
    d.SaveSnapshotPng(form, gallery + "/viewer_loading.png");
    const auto shot = d.Snapshot(form);
    const TPoint origin = bar->ClientToParent(TPoint(0, 0), form);
    const int middle = origin.Y + bar->GetHeight() / 2;
    EXPECT_EQ(shot->GetPixel(origin.X + bar->GetWidth() * 30 / 100, middle), bar->fill);
    EXPECT_EQ(shot->GetPixel(origin.X + bar->GetWidth() * 50 / 100, middle), bar->track);

    // The window works on the model it has (a person types; a script would wait for the load);
    // another load is refused until this one is over.
    d.Click(TDriver::Get<TControl>(form, u"edt_filter"));
    d.TypeText(u"south");
    EXPECT_EQ(form->objects().row_count(), 1);
    EXPECT_FALSE(form->load_model("/models/other.ifc", held.reader()));
    EXPECT_EQ(&host::Host::instance().model(), before);

    // Read, but a modal window is up: the model waits for the main loop. The worker wakes the
    // loop once for the progress and once at its end.
    Application->ModalStarted();
    const int wakes = HeadlessBackend()->Wakes();
    held.go.set_value();
    ASSERT_TRUE(wait_until([&] { return HeadlessBackend()->Wakes() > wakes; })) << "hung: the worker never ended";
    for (int i = 0; i < 3; ++i) Application->HandleMessageOrWait();
    EXPECT_TRUE(form->loading());
    EXPECT_EQ(g_loads, 0);
    Application->ModalFinished();
    ASSERT_TRUE(LoopUntilLoaded()) << "hung";

    EXPECT_EQ(host::Host::instance().model().objects().size(), 1u);
    EXPECT_EQ(g_loads, 1);
    EXPECT_EQ(g_load_thread, std::this_thread::get_id());
    EXPECT_FALSE(bar->Showing());
    EXPECT_TRUE(Enabled(u"btn_open"));
    EXPECT_EQ(form->ModelPath, "/models/big.ifc");
    EXPECT_EQ(form->GetText(), u"big.ifc \u2013 Ardenview");
    EXPECT_EQ(Text(u"pnl_status"), u"  Loaded big.ifc: 1 objects in 0 ms");
    EXPECT_EQ(form->objects().row_count(), 0);  // the filter stays: the new model has no "south"
    d.TypeText(u"\b\b\b\b\b");
    EXPECT_EQ(form->objects().row_count(), 1);
}

TEST_F(ViewerLoadingTest, AFailedLoadKeepsTheModelAndShowsWhy) {
    const host::Model* before = &host::Host::instance().model();
    UnicodeString said;
    viewer_app::ui_driver().AnswerNextModal([&](TCustomForm* f) {
        said = f->GetText();
        f->ModalResult = mrOk;
    });
    HeldReader held;
    held.error = "x.ifc: line 1, column 1: not a STEP file\nmore";
    held.go.set_value();
    ASSERT_TRUE(form->load_model("x.ifc", held.reader()));
    ASSERT_TRUE(LoopUntilLoaded()) << "hung";
    EXPECT_EQ(&host::Host::instance().model(), before);
    EXPECT_EQ(g_loads, 0);
    EXPECT_FALSE(said.empty()) << "the error came in a message box";
    EXPECT_EQ(Text(u"pnl_status"), u"  x.ifc: line 1, column 1: not a STEP file");
    EXPECT_EQ(form->ModelPath, "");
    EXPECT_TRUE(Enabled(u"btn_reload"));
}

TEST_F(ViewerLoadingTest, ClosingTheWindowDuringALoadWaitsForTheWorker) {
    const host::Model* before = &host::Host::instance().model();
    HeldReader held;
    ASSERT_TRUE(form->load_model("big.ifc", held.reader()));
    ASSERT_TRUE(wait_until([&] { return held.reached.load(); })) << "hung: the reader never started";
    // Let go a little later, most likely while the window closes; it closes after the reader
    // whenever that is.
    auto release = std::async(std::launch::async, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        held.go.set_value();
    });
    viewer_app::close_ui();
    release.get();
    EXPECT_EQ(&host::Host::instance().model(), before);
    EXPECT_EQ(g_loads, 0);
}

TEST_F(ViewerLoadingTest, AReloadAScriptClicksIsOverBeforeItsNextLine) {
    form->ModelPath = std::string(ARDV_SOURCE_DIR) + "/host/viewer/sample/sample_house.ifc";
    const viewer_app::ScriptResult r = viewer_app::run_script_text("ui frm_viewer btn_reload click\ninfo\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const size_t objects = host::Host::instance().model().objects().size();
    EXPECT_GT(objects, 3u);
    EXPECT_NE(r.out.find("objects " + std::to_string(objects) + "\n"), std::string::npos) << r.out;
    EXPECT_EQ(form->objects().row_count(), static_cast<int>(objects));
    EXPECT_EQ(g_loads, 1);
}

TEST_F(ViewerLoadingTest, TheWindowFollowsTheHostsModelWithoutAsking) {
    host::Host& h = host::Host::instance();
    h.set_model(ModelOf({{"IFCSLAB", "Floor"}, {"IFCROOF", "Roof"}, {"IFCWALL", "A"}, {"IFCWALL", "B"}}));
    EXPECT_EQ(form->objects().row_count(), 4);
    h.clear_model();
    EXPECT_EQ(form->objects().row_count(), 0);
}

ardv_handle g_owner = 0;
int32_t g_group = 0;
void ARDV_CALL AddAButton() { host::Host::instance().create_button(g_owner, g_group, AddAButton); }

TEST_F(ViewerLoadingTest, ARibbonAPlugInChangesFromItsButtonIsRebuiltAfterTheClick) {
    host::Host& h = host::Host::instance();
    g_owner = handle;
    g_group = h.create_group(handle, u"Tools");
    const int32_t first = h.create_button(handle, g_group, AddAButton);
    form->refresh_ribbon();
    const viewer_app::ScriptResult r =
        viewer_app::run_script_text("ui frm_viewer btn_ribbon_" + std::to_string(first) + " click\n");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(h.buttons().size(), 2u);
    EXPECT_TRUE(TDriver::Find(form, u"btn_ribbon_" + Utf8ToUtf16(std::to_string(h.buttons()[1].id))));
}

}  // namespace
