#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/HttpClient.h"
#include "pymo/ServerId.h"

namespace framework {
class IDebugService;
class ILocalizationController;
}  // namespace framework

namespace pymo {

struct PymoServerSettings;

// The one client of the configuration servers. A file is asked for by its path below "/quellor/"; when a
// server fails (no answer, the time-out, an error status) the next one is asked at once: cdn, then pymo,
// then the regional server of the language that is current at that moment, when it has one. The body is
// not looked at: an empty answer with a good status is a success here.
class PymoWebLoader : public platform::Component {
public:
    // Seconds per request unless the settings say otherwise.
    static constexpr int RequestTimeout = 15;
    static constexpr std::string_view kLogTag = "PYMO";

    // Gets the finished request; what it needs of the body it must take before it returns.
    using SuccessCallback = std::function<void(const platform::HttpResponse&)>;
    using FailureCallback = std::function<void()>;
    // Gets the answer of the last server asked (its status, or the network error).
    using FailureResponseCallback = std::function<void(const platform::HttpResponse& last)>;

    void Inject(platform::Container& container) override;

    // Returns at once. Exactly one of the callbacks runs, on a later frame (a missing one is skipped), unless
    // the loader is destroyed first, which drops every call silently.
    void Load(std::string relativePath, SuccessCallback onSuccess, FailureCallback onFailure);
    // The same, telling the failure callback how the last server answered (a caller that retries must not
    // retry what the servers refused).
    void LoadReportingFailure(std::string relativePath, SuccessCallback onSuccess, FailureResponseCallback onFailure);

    // "https://{label}.{configHost}/quellor/{relativePath}"
    [[nodiscard]] static std::string GetServerUrl(std::string_view relativePath, ServerId server, std::string_view configHost);

    // Requests on their way (one per call at most).
    [[nodiscard]] std::size_t RunningCount() const { return _attempts.size(); }

protected:
    void OnDestroy() override;

private:
    struct Call {
        std::string relativePath;
        SuccessCallback onSuccess;
        FailureCallback onFailure;
        FailureResponseCallback onFailureResponse;
    };

    void Attempt(const std::shared_ptr<Call>& call, ServerId server);
    void OnAttemptEnded(std::uint64_t attempt, const std::shared_ptr<Call>& call, ServerId server,
                        const platform::HttpResponse& response);
    [[nodiscard]] std::optional<ServerId> NextServer(ServerId failed) const;
    void Log(const std::string& line) const;

    platform::IHttpClient* _http = nullptr;
    framework::ILocalizationController* _localizationController = nullptr;
    const PymoServerSettings* _settings = nullptr;
    framework::IDebugService* _debug = nullptr;
    std::map<std::uint64_t, platform::HttpRequest> _attempts;
    std::uint64_t _nextAttempt = 0;
};

}  // namespace pymo
