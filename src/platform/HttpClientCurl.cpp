#include "platform/HttpClientCurl.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <mutex>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {

namespace {

void EnsureCurlGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        auto a = static_cast<unsigned char>(text[i]);
        auto b = static_cast<unsigned char>(prefix[i]);
        if (std::tolower(a) != std::tolower(b)) return false;
    }
    return true;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Local addresses are built as "file:///" followed by a plain path, which libcurl refuses when the path
// holds a space (and cuts at '#' or '?'), so the path part is escaped here; existing %XX escapes stay.
std::string EscapeFileUrl(const std::string& url) {
    constexpr std::string_view kScheme = "file://";
    if (!StartsWithNoCase(url, kScheme)) return url;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = url.substr(0, kScheme.size());
    for (std::size_t i = kScheme.size(); i < url.size(); ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        bool keep = c > 0x20 && c < 0x7F && c != '#' && c != '?' && c != '%';
        if (c == '%' && i + 2 < url.size() && IsHexDigit(url[i + 1]) && IsHexDigit(url[i + 2])) keep = true;
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

bool IsSafeHeader(const std::string& header) {
    return !header.empty() && header.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

}  // namespace

class HttpClientCurl::Core {
public:
    class Transfer;

    Core(const IClock& clock, HttpClientSettings settings);
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    HttpRequest Send(HttpRequestOptions options, HttpCompletion onComplete);
    void Pump();
    [[nodiscard]] std::size_t PendingCount() const;

private:
    // Called by a transfer that leaves the multi handle outside Pump (abort, release).
    void Forget(const Transfer& transfer);

    const IClock& clock_;
    HttpClientSettings settings_;
    CURLM* multi_ = nullptr;
    // In the order they were sent, so completions that fall due together keep that order.
    std::vector<std::shared_ptr<Transfer>> running_;
    // Outcomes reached outside Pump (build failures, aborts): delivered on the next Pump.
    std::vector<std::shared_ptr<Transfer>> due_;
};

class HttpClientCurl::Core::Transfer final : public IHttpTransfer, public std::enable_shared_from_this<Transfer> {
public:
    Transfer(Core& core, HttpRequestOptions options, HttpCompletion completion, double startTime)
        : core_(&core), options_(std::move(options)), completion_(std::move(completion)), startTime_(startTime) {}

    ~Transfer() override {
        FreeEasy();
        if (fd_ >= 0) ::close(fd_);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Opens the target and joins the multi handle; false when the request failed already (its outcome is
    // then set and waits for the next Pump).
    bool Build(const HttpClientSettings& settings, CURLM* multi) {
        if (options_.url.empty()) return FailBuild(HttpOutcome::InvalidRequest, "Empty request address");
        if (!options_.connectTo.empty() && !IsSafeHeader(options_.connectTo))
            return FailBuild(HttpOutcome::InvalidRequest, "Invalid connection target");
        for (const auto& header : options_.headers)
            if (!IsSafeHeader(header)) return FailBuild(HttpOutcome::InvalidRequest, "Invalid request header");
        if (!options_.targetFile.empty() && !OpenTarget()) return false;

        easy_ = curl_easy_init();
        if (easy_ == nullptr) return FailBuild(HttpOutcome::InvalidRequest, "Cannot create a transfer");
        const std::string url = EscapeFileUrl(options_.url);
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::OnWrite);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        // The client is pumped once a frame, and each pump reads about a hundred buffers: a large buffer keeps
        // a fast download from being held to a few megabytes a frame.
        curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, 512L * 1024L);
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // A server must not be able to send us to a local file.
        curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, settings.maxRedirects);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        const auto& caFile = options_.caFile.empty() ? settings.caFile : options_.caFile;
        if (!caFile.empty()) curl_easy_setopt(easy_, CURLOPT_CAINFO, caFile.c_str());
        if (!options_.connectTo.empty()) {
            // Every host and port of the request (redirects included) connects to the one place.
            connectTo_ = curl_slist_append(nullptr, ("::" + options_.connectTo).c_str());
            curl_easy_setopt(easy_, CURLOPT_CONNECT_TO, connectTo_);
        }
        if (const auto limit = SizeLimit(); limit != 0)
            curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
        for (const auto& header : options_.headers) headers_ = curl_slist_append(headers_, header.c_str());
        if (headers_ != nullptr) curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);

        if (curl_multi_add_handle(multi, easy_) != CURLM_OK) {
            FreeEasy();
            return FailBuild(HttpOutcome::InvalidRequest, "Cannot start the transfer");
        }
        multi_ = multi;
        return true;
    }

    void Abort() override {
        if (state_ != State::Running) return;
        auto self = shared_from_this();
        Core* core = std::exchange(core_, nullptr);
        RefreshResponseCode();
        FreeEasy();
        if (core != nullptr) core->Forget(*this);
        Finish(HttpOutcome::Aborted, std::string(kHttpAbortedErrorText));
        if (core != nullptr) core->due_.push_back(std::move(self));
    }

    void Release() override {
        if (state_ == State::Running) {
            auto self = shared_from_this();
            Core* core = std::exchange(core_, nullptr);
            Shutdown();
            if (core != nullptr) core->Forget(*this);
        } else if (state_ == State::Finished) {
            state_ = State::Released;
            completion_ = nullptr;
        }
    }

    [[nodiscard]] bool IsDone() const override { return state_ != State::Running; }
    [[nodiscard]] bool BuildFailed() const override { return buildFailed_; }

    [[nodiscard]] double Progress() const override {
        if (state_ != State::Running && response_.outcome == HttpOutcome::Succeeded) return 1.0;
        const double total = contentLength_ > 0 ? static_cast<double>(contentLength_)
                                                : static_cast<double>(options_.expectedSize);
        if (total <= 0) return 0.0;
        return std::min(1.0, static_cast<double>(received_) / total);
    }

    [[nodiscard]] std::uint64_t BytesReceived() const override { return received_; }

    [[nodiscard]] long ResponseCode() const override {
        if (easy_ != nullptr) {
            long code = 0;
            if (curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK) return code;
        }
        return responseCode_;
    }

    [[nodiscard]] const HttpResponse* Response() const override { return IsDone() ? &response_ : nullptr; }

    // --- used by the core ---

    [[nodiscard]] bool TimeoutExpired(double now) const {
        return options_.timeoutSeconds > 0 && now - startTime_ >= static_cast<double>(options_.timeoutSeconds);
    }

    void FinishFromCurl(CURLcode result) {
        core_ = nullptr;
        RefreshResponseCode();
        FreeEasy();
        if (result == CURLE_OK) {
            if (responseCode_ >= 400) {
                Finish(HttpOutcome::HttpError, "HTTP error " + std::to_string(responseCode_));
            } else {
                Finish(HttpOutcome::Succeeded, {});
            }
        } else if (sizeExceeded_ || result == CURLE_FILESIZE_EXCEEDED) {
            Finish(HttpOutcome::SizeLimitExceeded,
                   "Response body is larger than " + std::to_string(SizeLimit()) + " bytes");
        } else if (writeError_ != 0) {
            Finish(HttpOutcome::TargetError,
                   "Cannot write to " + options_.targetFile.string() + ": " + ErrnoText(writeError_));
        } else {
            Finish(HttpOutcome::NetworkError, errorBuffer_[0] != '\0' ? std::string(errorBuffer_)
                                                                      : std::string(curl_easy_strerror(result)));
        }
    }

    void FinishTimedOut() {
        core_ = nullptr;
        RefreshResponseCode();
        FreeEasy();
        Finish(HttpOutcome::TimedOut, std::string(kHttpTimeoutErrorText));
    }

    // The client is going away: stop without a completion.
    void Shutdown() {
        core_ = nullptr;
        if (state_ == State::Running) {
            RefreshResponseCode();
            FreeEasy();
            Finish(HttpOutcome::Aborted, std::string(kHttpAbortedErrorText));
        }
        state_ = State::Released;
        completion_ = nullptr;
    }

    void Deliver() {
        if (state_ != State::Finished) return;
        state_ = State::Delivered;
        auto completion = std::exchange(completion_, nullptr);
        if (completion) completion(response_);
    }

    [[nodiscard]] bool AwaitsDelivery() const { return state_ == State::Finished; }

private:
    enum class State { Running, Finished, Delivered, Released };

    static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* user) {
        return static_cast<Transfer*>(user)->Write(data, size * count);
    }

    std::size_t Write(const char* data, std::size_t size) {
        RefreshResponseCode();
        curl_off_t length = -1;
        if (curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK) contentLength_ = length;

        // libcurl enforces the limit only when the server announces a length; a chunked body is cut here.
        if (const auto limit = SizeLimit(); limit != 0 && received_ + size > limit) {
            sizeExceeded_ = true;
            return 0;
        }
        if (options_.targetFile.empty()) {
            response_.body.append(data, size);
        } else if (responseCode_ < 400) {
            // Written straight through (no user-space buffer), so the file's size on disk follows the
            // bytes received while the request runs.
            std::size_t written = 0;
            while (written < size) {
                const ssize_t n = ::write(fd_, data + written, size - written);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) {
                    writeError_ = n < 0 ? errno : ENOSPC;
                    return 0;
                }
                written += static_cast<std::size_t>(n);
            }
        }
        // The body of an error status is counted but never lands in the target file.
        received_ += size;
        return size;
    }

    bool OpenTarget() {
        fd_ = ::open(options_.targetFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            const int error = errno;
            return FailBuild(HttpOutcome::TargetError,
                             "Cannot open " + options_.targetFile.string() + " for writing: " + ErrnoText(error));
        }
        struct stat info {};
        // Only a regular file of ours may be removed again; a device or a pipe given as the target stays.
        targetIsRegularFile_ = ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
        return true;
    }

    bool FailBuild(HttpOutcome outcome, std::string error) {
        buildFailed_ = true;
        core_ = nullptr;
        Finish(outcome, std::move(error));
        return false;
    }

    void Finish(HttpOutcome outcome, std::string error) {
        if (fd_ >= 0) {
            const bool closed = ::close(fd_) == 0;
            const int closeError = errno;
            fd_ = -1;
            if (!closed && outcome == HttpOutcome::Succeeded) {
                outcome = HttpOutcome::TargetError;
                error = "Cannot write to " + options_.targetFile.string() + ": " + ErrnoText(closeError);
            }
        }
        if (outcome != HttpOutcome::Succeeded && targetIsRegularFile_) {
            std::error_code ignored;
            std::filesystem::remove(options_.targetFile, ignored);
            targetIsRegularFile_ = false;
        }
        response_.outcome = outcome;
        response_.responseCode = responseCode_;
        response_.error = std::move(error);
        response_.bytesReceived = received_;
        state_ = State::Finished;
    }

    void RefreshResponseCode() {
        if (easy_ == nullptr) return;
        long code = 0;
        if (curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK) responseCode_ = code;
    }

    void FreeEasy() {
        if (easy_ != nullptr) {
            if (multi_ != nullptr) curl_multi_remove_handle(multi_, easy_);
            curl_easy_cleanup(easy_);
            easy_ = nullptr;
        }
        multi_ = nullptr;
        if (headers_ != nullptr) {
            curl_slist_free_all(headers_);
            headers_ = nullptr;
        }
        if (connectTo_ != nullptr) {
            curl_slist_free_all(connectTo_);
            connectTo_ = nullptr;
        }
    }

    [[nodiscard]] std::uint64_t SizeLimit() const {
        const auto expected = options_.expectedSize;
        const auto maximum = options_.maxSize;
        if (expected == 0) return maximum;
        if (maximum == 0) return expected;
        return std::min(expected, maximum);
    }

    Core* core_;
    HttpRequestOptions options_;
    HttpCompletion completion_;
    double startTime_;
    State state_ = State::Running;
    bool buildFailed_ = false;
    CURLM* multi_ = nullptr;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    curl_slist* connectTo_ = nullptr;
    int fd_ = -1;
    bool targetIsRegularFile_ = false;
    bool sizeExceeded_ = false;
    int writeError_ = 0;
    std::uint64_t received_ = 0;
    curl_off_t contentLength_ = -1;
    long responseCode_ = 0;
    HttpResponse response_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};

    friend class Core;
};

HttpClientCurl::Core::Core(const IClock& clock, HttpClientSettings settings)
    : clock_(clock), settings_(std::move(settings)) {
    EnsureCurlGlobalInit();
    multi_ = curl_multi_init();
}

HttpClientCurl::Core::~Core() {
    // Silently: no completion runs from here.
    for (auto& transfer : running_) transfer->Shutdown();
    for (auto& transfer : due_) transfer->Shutdown();
    running_.clear();
    due_.clear();
    if (multi_ != nullptr) curl_multi_cleanup(multi_);
}

HttpRequest HttpClientCurl::Core::Send(HttpRequestOptions options, HttpCompletion onComplete) {
    auto transfer = std::make_shared<Transfer>(*this, std::move(options), std::move(onComplete), clock_.Now());
    if (multi_ != nullptr && transfer->Build(settings_, multi_)) {
        running_.push_back(transfer);
    } else {
        if (!transfer->IsDone()) transfer->FailBuild(HttpOutcome::InvalidRequest, "The HTTP client is unavailable");
        due_.push_back(transfer);
    }
    return HttpRequest(transfer);
}

void HttpClientCurl::Core::Pump() {
    auto due = std::exchange(due_, {});
    if (!running_.empty()) {
        int activity = 0;
        curl_multi_poll(multi_, nullptr, 0, 1, &activity);
        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);

        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            const CURLcode result = message->data.result;
            CURL* easy = message->easy_handle;
            auto it = std::find_if(running_.begin(), running_.end(),
                                   [easy](const auto& transfer) { return transfer->easy_ == easy; });
            if (it == running_.end()) continue;
            auto transfer = *it;
            running_.erase(it);
            transfer->FinishFromCurl(result);
            due.push_back(std::move(transfer));
        }

        const double now = clock_.Now();
        for (auto it = running_.begin(); it != running_.end();) {
            if ((*it)->TimeoutExpired(now)) {
                auto transfer = *it;
                it = running_.erase(it);
                transfer->FinishTimedOut();
                due.push_back(std::move(transfer));
            } else {
                ++it;
            }
        }
    }
    // Completions may send, abort or release; whatever they start falls due on a later Pump.
    for (auto& transfer : due) transfer->Deliver();
}

std::size_t HttpClientCurl::Core::PendingCount() const {
    return running_.size() + static_cast<std::size_t>(std::count_if(due_.begin(), due_.end(), [](const auto& t) {
               return t->AwaitsDelivery();
           }));
}

void HttpClientCurl::Core::Forget(const Transfer& transfer) {
    std::erase_if(running_, [&transfer](const auto& t) { return t.get() == &transfer; });
}

HttpClientCurl::HttpClientCurl(const IClock& clock, HttpClientSettings settings)
    : core_(std::make_unique<Core>(clock, std::move(settings))) {}

HttpClientCurl::~HttpClientCurl() = default;

HttpRequest HttpClientCurl::Send(HttpRequestOptions options, HttpCompletion onComplete) {
    return core_->Send(std::move(options), std::move(onComplete));
}

void HttpClientCurl::Pump() { core_->Pump(); }

std::size_t HttpClientCurl::PendingCount() const { return core_->PendingCount(); }

}  // namespace platform
