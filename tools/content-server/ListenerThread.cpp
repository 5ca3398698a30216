/*
 * Runs the accept loop of a bound server on one thread: Start waits until the loop runs or has
 * ended, and Stop releases waiting answers before it ends the loop and joins.
 */
#include "ListenerThread.h"

namespace content_server {

std::unique_ptr<httplib::Server> MakeServer(bool https, const std::filesystem::path& certFile, const std::filesystem::path& keyFile) {
    if (!https) return std::make_unique<httplib::Server>();
    auto server = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
    if (!server->is_valid()) return nullptr;
    return server;
}

bool ListenerThread::Start(httplib::Server& server) {
    if (thread_.joinable()) return true;
    server_ = &server;
    ended_ = false;
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        ended_ = true;
    });
    while (!server_->is_running() && !ended_) std::this_thread::yield();
    if (!ended_) return true;
    // Joined here so that Running() is false after a failed start.
    thread_.join();
    return false;
}

void ListenerThread::Stop() {
    if (!thread_.joinable()) return;
    {
        // Setting the flag under the mutex keeps a waiter from missing the wake-up between its
        // check and its sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    server_->stop();
    thread_.join();
}

}  // namespace content_server
