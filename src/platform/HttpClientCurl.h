#pragma once
#include <filesystem>
#include <memory>

#include "platform/Clock.h"
#include "platform/HttpClient.h"

namespace platform {

struct HttpClientSettings {
    // A CA bundle used in place of the default one (tests with a self-signed server). Verification of the
    // peer and of its host name is always on.
    std::filesystem::path caFile;
    long maxRedirects = 10;
};

// IHttpClient over libcurl's multi interface, driven only by Pump on the calling thread. Time-outs are
// measured on the given clock, so a virtual clock makes them cost no real time.
class HttpClientCurl final : public IHttpClient {
public:
    explicit HttpClientCurl(const IClock& clock, HttpClientSettings settings = {});
    ~HttpClientCurl() override;
    HttpClientCurl(const HttpClientCurl&) = delete;
    HttpClientCurl& operator=(const HttpClientCurl&) = delete;

    [[nodiscard]] HttpRequest Send(HttpRequestOptions options, HttpCompletion onComplete) override;
    // Waits at most about 1 ms for socket activity, and only while transfers are running.
    void Pump() override;
    [[nodiscard]] std::size_t PendingCount() const override;

private:
    class Core;
    std::unique_ptr<Core> core_;
};

}  // namespace platform
