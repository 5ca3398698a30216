#pragma once
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace content_server {

// A plain server, or an HTTPS one with the certificate and key (PEM); null when they cannot be loaded.
[[nodiscard]] std::unique_ptr<httplib::Server> MakeServer(bool https, const std::filesystem::path& certFile,
                                                          const std::filesystem::path& keyFile);

// Runs the accept loop of a bound server on a thread of its own, and wakes the answers that wait when it
// stops.
class ListenerThread {
public:
    ListenerThread() = default;
    ~ListenerThread() { Stop(); }
    ListenerThread(const ListenerThread&) = delete;
    ListenerThread& operator=(const ListenerThread&) = delete;

    // Returns once the loop runs (a stop before that would be lost); false when it ended at once.
    [[nodiscard]] bool Start(httplib::Server& server);
    // Wakes every waiting answer, stops the loop and waits for the workers; nothing when it does not run.
    void Stop();
    [[nodiscard]] bool Running() const { return thread_.joinable(); }

    // For answers that take their time: false when the server is stopping.
    template <class Duration>
    bool WaitFor(Duration duration) {
        std::unique_lock lock(mutex_);
        return !wake_.wait_for(lock, duration, [this] { return stopping_; });
    }
    void WaitUntilStopping() {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_; });
    }

private:
    httplib::Server* server_ = nullptr;
    std::thread thread_;
    std::atomic<bool> ended_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

}  // namespace content_server
