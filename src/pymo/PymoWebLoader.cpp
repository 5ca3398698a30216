/*
 * Fetches files from the configuration servers over HTTPS, moving on to another server when one
 * fails. Load and LoadReportingFailure pack the request into a shared Call; Attempt sends it, and
 * OnAttemptEnded reports success or lets NextServer choose where to try again. Inject has to run
 * first, since the requests use the pointers it sets.
 */
#include "pymo/PymoWebLoader.h"

#include <fmt/format.h>

#include "framework/IDebugService.h"
#include "framework/ILocalizationController.h"
#include "platform/Container.h"
#include "pymo/PymoServerSettings.h"

namespace pymo {

void PymoWebLoader::Inject(platform::Container& container) {
    _http = &container.Resolve<platform::IHttpClient>();
    _localizationController = &container.Resolve<framework::ILocalizationController>();
    _settings = &container.Resolve<PymoServerSettings>();
    // May be null, in which case Log drops its lines.
    _debug = container.TryResolve<framework::IDebugService>();
}

std::string PymoWebLoader::GetServerUrl(std::string_view relativePath, ServerId server, std::string_view configHost) {
    return fmt::format("https://{}.{}/quellor/{}", HostLabel(server), configHost, relativePath);
}

void PymoWebLoader::Load(std::string relativePath, SuccessCallback onSuccess, FailureCallback onFailure) {
    auto call = std::make_shared<Call>(Call{std::move(relativePath), std::move(onSuccess), std::move(onFailure), {}});
    Attempt(call, ServerId::Cdn);
}

void PymoWebLoader::LoadReportingFailure(std::string relativePath, SuccessCallback onSuccess, FailureResponseCallback onFailure) {
    // Fills the fourth slot and leaves the third empty, the reverse of Load; OnAttemptEnded picks
    // the failure callback by which one is set.
    auto call = std::make_shared<Call>(Call{std::move(relativePath), std::move(onSuccess), {}, std::move(onFailure)});
    Attempt(call, ServerId::Cdn);
}

void PymoWebLoader::Attempt(const std::shared_ptr<Call>& call, ServerId server) {
    // A fresh number per attempt, not per call, so each completion erases its own entry.
    const std::uint64_t attempt = ++_nextAttempt;
    platform::HttpRequestOptions options;
    options.url = GetServerUrl(call->relativePath, server, _settings->configHost);
    // ReadJson already replaces such values, but settings filled in another way do not pass
    // through it.
    options.timeoutSeconds = _settings->requestTimeoutSeconds > 0 ? _settings->requestTimeoutSeconds : RequestTimeout;
    options.caFile = _settings->caFile;
    options.connectTo = _settings->connectTo;
    // The requests belong to this component: once it is gone, no completion runs.
    _attempts.emplace(attempt, _http->Send(std::move(options), [this, attempt, call, server](const platform::HttpResponse& response) {
        OnAttemptEnded(attempt, call, server, response);
    }));
}

void PymoWebLoader::OnAttemptEnded(std::uint64_t attempt, const std::shared_ptr<Call>& call, ServerId server,
                                   const platform::HttpResponse& response) {
    if (!response.IsError()) {
        if (call->onSuccess) call->onSuccess(response);
        _attempts.erase(attempt);
        return;
    }
    const auto next = NextServer(server);
    Log(fmt::format("{} from {} failed ({}){}", call->relativePath, HostLabel(server), response.error,
                    next ? ", asking " + HostLabel(*next) : std::string()));
    if (next) {
        Attempt(call, *next);
    } else if (call->onFailureResponse) {
        // Receives the last server's response; earlier failures are only logged.
        call->onFailureResponse(response);
    } else if (call->onFailure) {
        call->onFailure();
    }
    // A follow-up attempt has its own number, so this leaves it running.
    _attempts.erase(attempt);
}

std::optional<ServerId> PymoWebLoader::NextServer(ServerId failed) const {
    if (failed == ServerId::Cdn) return ServerId::Pymo;
    // A failed regional server ends the chain.
    if (failed != ServerId::Pymo) return std::nullopt;
    const auto& regions = RegionsServer();
    if (auto it = regions.find(_localizationController->CurrentRawLanguageCode()); it != regions.end()) return it->second;
    return std::nullopt;
}

// Dropped requests report neither success nor failure.
void PymoWebLoader::OnDestroy() { _attempts.clear(); }

void PymoWebLoader::Log(const std::string& line) const {
    if (_debug) _debug->Log(kLogTag, line);
}

}  // namespace pymo
