// A model read on a worker: its progress and its end are seen from the calling thread, which alone
// takes the result; a reader that throws is a failed load; a job dropped half-way waits for its
// worker.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "host/viewer/model_load_job.h"

namespace {

using viewer_app::ModelLoadJob;
using viewer_app::ReadModel;

bool eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

// A reader that reports 40% and then waits until the test lets it finish.
struct HeldReader {
    std::promise<void> go;
    std::shared_future<void> gate = go.get_future().share();
    std::atomic<int> wakes{0};
    ModelLoadJob::Reader reader() {
        return [gate = gate](const std::string&, const host::LoadProgress& progress) {
            progress(40);
            gate.wait();
            ReadModel read;
            read.model = std::make_unique<host::Model>();
            read.model->add_object(7);
            return read;
        };
    }
};

TEST(ModelLoadJob, ProgressAndTheEndReachTheCallingThread) {
    HeldReader held;
    ModelLoadJob job("m.ifc", [&] { ++held.wakes; }, held.reader());
    EXPECT_EQ(job.path(), "m.ifc");
    ASSERT_TRUE(eventually([&] { return job.percent() == 40; }));
    EXPECT_GE(held.wakes.load(), 1);
    EXPECT_FALSE(job.done());
    held.go.set_value();
    ASSERT_TRUE(eventually([&] { return job.done(); }));
    EXPECT_GE(held.wakes.load(), 2);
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
    ASSERT_TRUE(eventually([&] { return job->percent() == 40; }));
    auto release = std::async(std::launch::async, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        held.go.set_value();
    });
    job.reset();  // returns once the worker is over
    release.get();
}

}  // namespace
