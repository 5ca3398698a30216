#pragma once
// HTTP client interface: requests are started by Send and finished by Pump, which the main loop calls once
// a frame, so completions always arrive on the main thread and never inside the call that started or
// aborted a request.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/EnumNames.h"

namespace platform {

// How a request ended.
enum class HttpOutcome {
    Succeeded,          // final status below 400, or a local file read
    HttpError,          // final status 400 or more
    NetworkError,       // no connection, TLS failure, connection lost, unreadable local file...
    TimedOut,           // the request's time-out expired on the app clock
    Aborted,            // Abort() was called
    TargetError,        // the target file could not be opened or written (a full disk, a bad path)
    SizeLimitExceeded,  // the body grew past the expected or maximum size
    InvalidRequest,     // the request could not be built (an empty address, a header with a line break)
};

template <>
struct EnumTraits<HttpOutcome> {
    static constexpr EnumMember<HttpOutcome> members[] = {
        {HttpOutcome::Succeeded, "Succeeded"},
        {HttpOutcome::HttpError, "HttpError"},
        {HttpOutcome::NetworkError, "NetworkError"},
        {HttpOutcome::TimedOut, "TimedOut"},
        {HttpOutcome::Aborted, "Aborted"},
        {HttpOutcome::TargetError, "TargetError"},
        {HttpOutcome::SizeLimitExceeded, "SizeLimitExceeded"},
        {HttpOutcome::InvalidRequest, "InvalidRequest"},
    };
};

// Callers compare the time-out text exactly, so it is fixed here.
inline constexpr std::string_view kHttpTimeoutErrorText = "Request timeout";
inline constexpr std::string_view kHttpAbortedErrorText = "Request aborted";

struct HttpRequestOptions {
    // http://, https:// or file:// ("file:///" followed by an absolute path also works with spaces in it).
    std::string url;
    // Empty: the body is kept in memory. Otherwise the body is written straight into this file, which is
    // created or truncated when the request is made and removed again if the request does not succeed.
    std::filesystem::path targetFile;
    // For the whole request, in whole seconds of app time; 0 = none.
    int timeoutSeconds = 0;
    // The body size the caller expects, 0 = unknown. A body that grows past it is cut off and fails; the
    // progress uses it when the server sends no length.
    std::uint64_t expectedSize = 0;
    // A hard cap on the body, 0 = none.
    std::uint64_t maxSize = 0;
    // Extra request headers, each "Name: value".
    std::vector<std::string> headers;
    // A CA bundle for this request in place of the client's (a service with a certificate of its own).
    std::filesystem::path caFile;
    // Where the connection goes instead of the address's host, as "HOST:PORT" ("127.0.0.1:8443"): the
    // request still names and verifies the address's host. Empty: the host itself.
    std::string connectTo;
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Succeeded;
    // The final HTTP status; 0 when there is none (no answer, or a file:// address).
    long responseCode = 0;
    // Empty on success; kHttpTimeoutErrorText after a time-out.
    std::string error;
    // Memory requests only (error statuses keep theirs).
    std::string body;
    std::uint64_t bytesReceived = 0;

    [[nodiscard]] bool IsError() const { return outcome != HttpOutcome::Succeeded; }
    [[nodiscard]] bool IsHttpError() const { return outcome == HttpOutcome::HttpError; }
    [[nodiscard]] bool IsNetworkError() const { return IsError() && !IsHttpError(); }
};

using HttpCompletion = std::function<void(const HttpResponse&)>;

// One request as a client runs it; callers reach it through HttpRequest. Implemented by each client (fakes
// included).
class IHttpTransfer {
public:
    virtual ~IHttpTransfer() = default;
    // Stops the transfer and removes the partial file now; the completion follows on a later Pump with
    // HttpOutcome::Aborted. Does nothing once the outcome is known.
    virtual void Abort() = 0;
    // The caller lost interest: a running transfer is aborted silently and the completion is never called.
    virtual void Release() = 0;
    // The outcome is known (the completion may still be waiting for the next Pump).
    [[nodiscard]] virtual bool IsDone() const = 0;
    // The request could not be built (the target file could not be opened, a bad header); known as soon as
    // Send returns. Its completion still follows on the next Pump.
    [[nodiscard]] virtual bool BuildFailed() const = 0;
    // 0..1 of the announced (or expected) length; 0 while the length is unknown; 1 after success.
    [[nodiscard]] virtual double Progress() const = 0;
    [[nodiscard]] virtual std::uint64_t BytesReceived() const = 0;
    // The status of the current response, 0 while none.
    [[nodiscard]] virtual long ResponseCode() const = 0;
    // The result once IsDone, else null.
    [[nodiscard]] virtual const HttpResponse* Response() const = 0;
};

// Move-only handle of one request. Dropping it (or Release) means the caller lost interest: a running
// request is aborted silently. An empty handle answers as a request that never ran.
class HttpRequest {
public:
    HttpRequest() = default;
    explicit HttpRequest(std::shared_ptr<IHttpTransfer> transfer) : transfer_(std::move(transfer)) {}
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    HttpRequest(HttpRequest&& other) noexcept = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept {
        if (this != &other) {
            Release();
            transfer_ = std::move(other.transfer_);
        }
        return *this;
    }
    ~HttpRequest() { Release(); }

    void Release() {
        if (auto transfer = std::exchange(transfer_, nullptr)) transfer->Release();
    }
    void Abort() {
        if (transfer_) transfer_->Abort();
    }

    [[nodiscard]] bool IsValid() const { return transfer_ != nullptr; }
    explicit operator bool() const { return IsValid(); }
    [[nodiscard]] bool IsDone() const { return !transfer_ || transfer_->IsDone(); }
    [[nodiscard]] bool BuildFailed() const { return transfer_ && transfer_->BuildFailed(); }
    [[nodiscard]] double Progress() const { return transfer_ ? transfer_->Progress() : 0.0; }
    [[nodiscard]] std::uint64_t BytesReceived() const { return transfer_ ? transfer_->BytesReceived() : 0; }
    [[nodiscard]] long ResponseCode() const { return transfer_ ? transfer_->ResponseCode() : 0; }
    [[nodiscard]] const HttpResponse* Response() const { return transfer_ ? transfer_->Response() : nullptr; }

private:
    std::shared_ptr<IHttpTransfer> transfer_;
};

class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    // Starts a request. The completion runs on a later Pump, exactly once, unless the request is released
    // first or the client is destroyed (which aborts everything silently). A completion may send, abort or
    // release requests, its own handle included, but must not destroy the client.
    [[nodiscard]] virtual HttpRequest Send(HttpRequestOptions options, HttpCompletion onComplete) = 0;
    // Moves the transfers on and delivers the completions that are due. Called once a frame.
    virtual void Pump() = 0;
    // Requests that are still running or whose completion has not been delivered yet.
    [[nodiscard]] virtual std::size_t PendingCount() const = 0;
};

}  // namespace platform
