// The hand-over of work between threads: the main-thread dispatcher drained once per frame, and the
// worker thread that runs jobs in order.

#include "platform/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/World.h"
#include "platform/WorkerThread.h"

namespace {

using platform::MainThreadDispatcher;
using platform::WorkerThread;

TEST(MainThreadDispatcher, WorkPostedDuringADrainWaitsForTheNextFrame) {
    platform::World world;
    MainThreadDispatcher dispatcher(world);
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        dispatcher.Post(again);
    };
    dispatcher.Post(again);
    EXPECT_EQ(runs, 0) << "nothing runs before the frame";
    for (int frame = 1; frame <= 3; ++frame) {
        world.Frame(1.0 / 60);
        EXPECT_EQ(runs, frame);
    }
    EXPECT_EQ(dispatcher.PendingCount(), 1u);
    world.Shutdown();
}

TEST(MainThreadDispatcher, EveryThreadsWorkRunsOnceOnTheMainThreadInThatThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kPosts = 500;
    MainThreadDispatcher dispatcher;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i)
                dispatcher.Post([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    seen[t].push_back(i);
                });
        });
    // Drains while the threads still post.
    for (int i = 0; i < 50; ++i) dispatcher.Drain();
    for (auto& thread : threads) thread.join();
    dispatcher.Drain();
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPosts));
        for (int i = 0; i < kPosts; ++i) EXPECT_EQ(seen[t][i], i);
    }
}

TEST(WorkerThread, JobsRunInOrderOnAThreadOfTheirOwnAndTheLastOnesBeforeItStops) {
    std::vector<int> order;
    std::thread::id ranOn;
    {
        WorkerThread worker;
        for (int i = 0; i < 100; ++i)
            worker.Post([&order, &ranOn, i] {
                ranOn = std::this_thread::get_id();
                order.push_back(i);
            });
        worker.WaitIdle();
        EXPECT_EQ(order.size(), 100u);
        EXPECT_NE(ranOn, std::this_thread::get_id());
        worker.Post([&order] { order.push_back(100); });
    }
    ASSERT_EQ(order.size(), 101u);
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(order[i], i);
}

}  // namespace
