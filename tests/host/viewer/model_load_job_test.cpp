// A model read on a worker: its progress and its end are seen from the calling thread, which alone
// takes the result; a reader that throws is a failed load; a job dropped half-way waits for its
// worker.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

#include "host/viewer/model_load_job.h"
#include "tests/support/wait_until.h"

namespace {

using test_wait::wait_until;
using viewer_app::ModelLoadJob;
using viewer_app::ReadModel;

// A reader that reports 40% and then waits until the test lets it finish.
struct HeldReader {
    std::promise<void> go;
    std::shared_future<void> gate = go.get_future().share();
    std::atomic<int> wakes{0};
    std::atomic<bool> finished{false};  // the reader has returned
    ModelLoadJob::Reader reader() {
        return [this, gate = gate](const std::string&, const host::LoadProgress& progress) {
            progress(40);
            gate.wait();
            ReadModel read;
            read.model = std::make_unique<host::Model>();
            read.model->add_object(7);
            finished = true;
            return read;
        };
    }
};

TEST(ModelLoadJob, ProgressAndTheEndReachTheCallingThread) {
    HeldReader held;
    ModelLoadJob job("m.ifc", [&] { ++held.wakes; }, held.reader());
    EXPECT_EQ(job.path(), "m.ifc");
    // Each wake follows what it announces: the progress, then the end.
    ASSERT_TRUE(wait_until([&] { return held.wakes >= 1; })) << "hung: no wake for the progress";
    EXPECT_EQ(job.percent(), 40);
    EXPECT_FALSE(job.done());
    held.go.set_value();
    ASSERT_TRUE(wait_until([&] { return held.wakes >= 2; })) << "hung: no wake for the end";
    EXPECT_TRUE(job.done());
    ReadModel read = job.take();
    ASSERT_TRUE(read.model);
    EXPECT_TRUE(read.model->find(7));
}

TEST(ModelLoadJob, AReaderThatThrowsIsAFailedLoad) {
    ModelLoadJob job("m.ifc", {}, [](const std::string&, const host::LoadProgress&) -> ReadModel {
        throw std::runtime_error("disk gone");
    });
    ReadModel read = job.take();
    EXPECT_FALSE(read.model);
    EXPECT_EQ(read.error, "the model could not be loaded: disk gone");
}

TEST(ModelLoadJob, AJobDroppedHalfWayWaitsForItsWorker) {
    HeldReader held;
    auto job = std::make_unique<ModelLoadJob>("m.ifc", nullptr, held.reader());
    ASSERT_TRUE(wait_until([&] { return job->percent() == 40; })) << "hung: the reader never started";
    // The reader is let go a little later, most likely while the job is being dropped; whenever
    // it is, the drop returns only after the reader has.
    auto release = std::async(std::launch::async, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        held.go.set_value();
    });
    job.reset();
    EXPECT_TRUE(held.finished);
    release.get();
}

}  // namespace
