#pragma once
// One background thread that runs posted jobs in order. The ad networks' stand-ins use it to answer from
// another thread than the main loop, as real network libraries do.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class WorkerThread {
public:
    using Job = std::function<void()>;

    WorkerThread();
    // Runs the jobs already posted, then joins the thread.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Any thread.
    void Post(Job job);
    // Blocks until every job posted before the call has run.
    void WaitIdle();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    std::size_t running_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
