#pragma once
#include <pthread.h>
#include <signal.h>

#include <csignal>

namespace content_server {

// SIGINT and SIGTERM blocked for every thread, so that only Wait takes them: make it before any thread
// starts. A peer that hangs up mid-answer (SIGPIPE) does not end the process.
class StopSignals {
public:
    StopSignals() {
        sigemptyset(&signals_);
        sigaddset(&signals_, SIGINT);
        sigaddset(&signals_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
        std::signal(SIGPIPE, SIG_IGN);
    }
    void Wait() {
        int received = 0;
        sigwait(&signals_, &received);
    }

private:
    sigset_t signals_{};
};

}  // namespace content_server
