#pragma once
// Serves a content root folder laid out as the URL paths (wendle/cgi-bin/..., wendle/CrossPromo/...,
// Games/...), with Range and HEAD, and misbehaves on demand so that the app's network paths can be tried.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace content_server {

// Switches that can be flipped while the server runs; each request reads them when it arrives.
struct ContentServerFaults {
    // Wait this long before answering.
    int delayMs = 0;
    // Send this many body bytes, then hang until the server stops; -1 = off.
    std::int64_t stallAfterBytes = -1;
    // Send this many body bytes, then close the connection; -1 = off.
    std::int64_t dropAfterBytes = -1;
    // Announce the real length plus this; the body then ends early (connection closed) or is cut short.
    std::int64_t contentLengthDelta = 0;
    // Body bytes per second, 0 = full speed.
    std::int64_t throttleBytesPerSecond = 0;
    // Send no Content-Length (chunked transfer encoding).
    bool chunked = false;
    // Path prefix -> status answered instead of the file; the longest matching prefix wins.
    std::map<std::string, int> forcedStatus;
};

struct ContentServerConfig {
    std::filesystem::path root;
    std::string host = "127.0.0.1";
    // 0 = any free port.
    int port = 0;
    bool https = false;
    std::filesystem::path certFile;
    std::filesystem::path keyFile;
    // Exact path -> address answered with 302.
    std::map<std::string, std::string> redirects;
    // How long an idle kept-alive connection may hold a worker; Stop waits for them.
    int keepAliveSeconds = 5;
    ContentServerFaults faults;
};

struct ContentServerStartResult {
    bool ok = false;
    int port = 0;
    std::string error;
};

class ContentServer {
public:
    explicit ContentServer(ContentServerConfig config);
    // Stops first.
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Binds and serves on a background thread; returns once the server accepts connections.
    [[nodiscard]] ContentServerStartResult Start();
    // Wakes stalled, delayed and throttled answers, closes the listener and joins the workers.
    void Stop();

    [[nodiscard]] int Port() const;
    // "http://HOST:PORT" (or https), without a trailing slash.
    [[nodiscard]] std::string BaseUrl() const;

    void SetFaults(ContentServerFaults faults);
    [[nodiscard]] ContentServerFaults Faults() const;
    void SetRedirect(const std::string& path, const std::string& location);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace content_server
