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
    // How long Pump waits for a transfer to end while some run and none has; a caller that pumps in a tight
    // loop (a test, a virtual clock) so gives the transfers real time. 0: Pump never waits.
    int pumpWaitMilliseconds = 1;
};

// IHttpClient over libcurl's multi interface. The transfers move on a worker thread of the client's own, so
// a large download takes nothing from the frames; Pump, on the calling thread, delivers the completions (in
// the order the outcomes were reached) and applies the time-outs, measured on the given clock, so a virtual
// clock makes them cost no real time.
class HttpClientCurl final : public IHttpClient {
public:
    explicit HttpClientCurl(const IClock& clock, HttpClientSettings settings = {});
    ~HttpClientCurl() override;
    HttpClientCurl(const HttpClientCurl&) = delete;
    HttpClientCurl& operator=(const HttpClientCurl&) = delete;

    [[nodiscard]] HttpRequest Send(HttpRequestOptions options, HttpCompletion onComplete) override;
    // Waits at most pumpWaitMilliseconds for a transfer to end, and only while transfers are running.
    void Pump() override;
    [[nodiscard]] std::size_t PendingCount() const override;

private:
    class Core;
    std::unique_ptr<Core> core_;
};

}  // namespace platform
