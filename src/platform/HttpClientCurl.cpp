#include "platform/HttpClientCurl.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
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

// libcurl hands the body over in pieces of at most 16 KB; a file target gathers them into blocks of this size,
// which the file system takes at a fraction of the cost per byte of one write per piece.
constexpr std::size_t kFileBlockBytes = 256 * 1024;

// Writes all of [data, data + size) to `fd`; 0, or the errno of the failure (ENOSPC when nothing was taken).
int WriteAll(int fd, const char* data, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

bool IsSafeHeader(const std::string& header) {
    return !header.empty() && header.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

}  // namespace

// The transfers run on a worker thread of their own, which alone touches the multi handle and the easy
// handles once they joined it (and writes the bodies); the main thread sends, aborts, releases and times out
// through a queue of commands, and takes the finished transfers at each Pump, where every completion is
// delivered, in the order the outcomes were reached.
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
    // Called by a transfer whose outcome the main thread reached (abort, release, time-out): the worker takes
    // its easy handle out of the multi handle and closes its file.
    void Retire(std::shared_ptr<Transfer> transfer);
    void Forget(const Transfer& transfer);
    void Run();

    const IClock& clock_;
    HttpClientSettings settings_;
    CURLM* multi_ = nullptr;
    // Main thread: sent and not yet collected, in the order they were sent; outcomes reached outside Pump
    // (build failures, aborts), delivered on the next Pump.
    std::vector<std::shared_ptr<Transfer>> sent_;
    std::vector<std::shared_ptr<Transfer>> due_;

    // Shared with the worker, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable finishedSignal_;
    std::vector<std::shared_ptr<Transfer>> toAdd_;
    std::vector<std::shared_ptr<Transfer>> toRetire_;
    std::vector<std::shared_ptr<Transfer>> finished_;
    bool stop_ = false;

    // Worker thread only.
    std::vector<std::shared_ptr<Transfer>> active_;
    std::thread worker_;
};

class HttpClientCurl::Core::Transfer final : public IHttpTransfer, public std::enable_shared_from_this<Transfer> {
public:
    Transfer(Core& core, HttpRequestOptions options, HttpCompletion completion, double startTime)
        : core_(&core), options_(std::move(options)), completion_(std::move(completion)), startTime_(startTime) {}

    ~Transfer() override {
        FreeEasy();
        CloseTarget();
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Opens the target and prepares the easy handle (main thread, before the worker sees it); false when the
    // request failed already (its outcome is then set and waits for the next Pump).
    bool Build(const HttpClientSettings& settings) {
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
        curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, 128L * 1024L);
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
        return true;
    }

    void Abort() override {
        if (!Claim()) return;
        auto self = shared_from_this();
        Core* core = std::exchange(core_, nullptr);
        FinishOnMain(HttpOutcome::Aborted, std::string(kHttpAbortedErrorText));
        if (core != nullptr) {
            core->Forget(*this);
            core->due_.push_back(self);
            core->Retire(self);
        }
    }

    void Release() override {
        const State state = state_.load(std::memory_order_acquire);
        if (state == State::Running && Claim()) {
            auto self = shared_from_this();
            Core* core = std::exchange(core_, nullptr);
            FinishOnMain(HttpOutcome::Aborted, std::string(kHttpAbortedErrorText));
            state_.store(State::Released, std::memory_order_release);
            completion_ = nullptr;
            if (core != nullptr) {
                core->Forget(*this);
                core->Retire(self);
            }
            return;
        }
        // The worker is writing the outcome it claimed: a moment, then it reads as finished.
        while (state_.load(std::memory_order_acquire) == State::Running) std::this_thread::yield();
        // Finished (by the worker or here) and not delivered yet: the completion is dropped.
        if (state_.load(std::memory_order_acquire) == State::Finished) {
            state_.store(State::Released, std::memory_order_release);
            completion_ = nullptr;
            if (Core* core = std::exchange(core_, nullptr)) core->Forget(*this);
        }
    }

    [[nodiscard]] bool IsDone() const override { return state_.load(std::memory_order_acquire) != State::Running; }
    [[nodiscard]] bool BuildFailed() const override { return buildFailed_; }

    [[nodiscard]] double Progress() const override {
        if (IsDone() && response_.outcome == HttpOutcome::Succeeded) return 1.0;
        const curl_off_t length = contentLength_.load(std::memory_order_relaxed);
        const double total = length > 0 ? static_cast<double>(length) : static_cast<double>(options_.expectedSize);
        if (total <= 0) return 0.0;
        return std::min(1.0, static_cast<double>(received_.load(std::memory_order_relaxed)) / total);
    }

    [[nodiscard]] std::uint64_t BytesReceived() const override { return received_.load(std::memory_order_acquire); }
    [[nodiscard]] long ResponseCode() const override { return responseCode_.load(std::memory_order_relaxed); }
    [[nodiscard]] const HttpResponse* Response() const override { return IsDone() ? &response_ : nullptr; }

    // --- main thread, used by the core ---

    [[nodiscard]] bool TimeoutExpired(double now) const {
        return options_.timeoutSeconds > 0 && now - startTime_ >= static_cast<double>(options_.timeoutSeconds);
    }

    // The main thread reached the outcome (time-out): true when it did, before the worker.
    bool TimeOut() {
        if (!Claim()) return false;
        core_ = nullptr;
        FinishOnMain(HttpOutcome::TimedOut, std::string(kHttpTimeoutErrorText));
        return true;
    }

    // The client is going away (the worker has stopped): stop without a completion.
    void Shutdown() {
        core_ = nullptr;
        if (Claim()) FinishOnMain(HttpOutcome::Aborted, std::string(kHttpAbortedErrorText));
        FreeEasy();
        CloseTarget();
        state_.store(State::Released, std::memory_order_release);
        completion_ = nullptr;
    }

    void Deliver() {
        if (state_.load(std::memory_order_acquire) != State::Finished) return;
        state_.store(State::Delivered, std::memory_order_release);
        core_ = nullptr;
        auto completion = std::exchange(completion_, nullptr);
        if (completion) completion(response_);
    }

    [[nodiscard]] bool AwaitsDelivery() const { return state_.load(std::memory_order_acquire) == State::Finished; }

    // --- worker thread ---

    bool Join(CURLM* multi) {
        if (curl_multi_add_handle(multi, easy_) != CURLM_OK) return false;
        multi_ = multi;
        return true;
    }

    // The worker reached the outcome: the easy handle leaves, the file is closed (and removed unless the
    // request succeeded). Nothing happens when the main thread got there first.
    void FinishFromCurl(CURLcode result) {
        RefreshResponseCode();
        const long code = responseCode_.load(std::memory_order_relaxed);
        FreeEasy();
        if (!Claim()) {
            CloseTarget();
            return;
        }
        // The last block lands before the verdict; a body that failed anyway is removed, so its block is not.
        if (result == CURLE_OK && !Flush()) result = CURLE_WRITE_ERROR;
        std::vector<char>().swap(block_);
        received_.store(taken_, std::memory_order_release);
        HttpOutcome outcome = HttpOutcome::Succeeded;
        std::string error;
        if (result == CURLE_OK) {
            if (code >= 400) {
                outcome = HttpOutcome::HttpError;
                error = "HTTP error " + std::to_string(code);
            }
        } else if (sizeExceeded_ || result == CURLE_FILESIZE_EXCEEDED) {
            outcome = HttpOutcome::SizeLimitExceeded;
            error = "Response body is larger than " + std::to_string(SizeLimit()) + " bytes";
        } else if (writeError_ != 0) {
            outcome = HttpOutcome::TargetError;
            error = "Cannot write to " + options_.targetFile.string() + ": " + ErrnoText(writeError_);
        } else {
            outcome = HttpOutcome::NetworkError;
            error = errorBuffer_[0] != '\0' ? std::string(errorBuffer_) : std::string(curl_easy_strerror(result));
        }
        if (fd_ >= 0) {
            const bool closed = ::close(fd_) == 0;
            const int closeError = errno;
            fd_ = -1;
            if (!closed && outcome == HttpOutcome::Succeeded) {
                outcome = HttpOutcome::TargetError;
                error = "Cannot write to " + options_.targetFile.string() + ": " + ErrnoText(closeError);
            }
        }
        if (outcome != HttpOutcome::Succeeded) RemoveTarget();
        response_.body = std::move(body_);
        Publish(outcome, std::move(error));
    }

    // Writes the gathered block out, so the file holds every byte counted as received whenever the worker
    // waits; false (with writeError_ set) when the file would not take it.
    bool Flush() {
        if (block_.empty() || fd_ < 0) return writeError_ == 0;
        writeError_ = WriteAll(fd_, block_.data(), block_.size());
        block_.clear();
        if (writeError_ != 0) return false;
        received_.store(taken_, std::memory_order_release);
        return true;
    }

    // After the main thread reached the outcome: the handle leaves the worker's multi handle.
    void Retired() {
        FreeEasy();
        CloseTarget();
        std::vector<char>().swap(block_);
    }

    [[nodiscard]] CURL* Easy() const { return easy_; }

private:
    enum class State { Running, Finished, Delivered, Released };

    static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* user) {
        return static_cast<Transfer*>(user)->Write(data, size * count);
    }

    // Worker thread.
    std::size_t Write(const char* data, std::size_t size) {
        RefreshResponseCode();
        curl_off_t length = -1;
        if (curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
            contentLength_.store(length, std::memory_order_relaxed);

        // libcurl enforces the limit only when the server announces a length; a chunked body is cut here.
        if (const auto limit = SizeLimit(); limit != 0 && taken_ + size > limit) {
            sizeExceeded_ = true;
            return 0;
        }
        if (!options_.targetFile.empty() && responseCode_.load(std::memory_order_relaxed) < 400 && fd_ >= 0) {
            // Counted as received once it is in the file (Flush), so whoever polls the file finds every byte
            // the transfer reports.
            if (block_.size() + size > kFileBlockBytes && !Flush()) return 0;
            if (block_.capacity() == 0) {
                // A small file (a preview) needs no more than its length.
                const auto known = length > 0 ? static_cast<std::uint64_t>(length) : std::uint64_t{kFileBlockBytes};
                block_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(known, kFileBlockBytes)));
            }
            block_.insert(block_.end(), data, data + size);
            taken_ += size;
            if (block_.size() >= kFileBlockBytes && !Flush()) return 0;
            return size;
        }
        // Into memory; the body of an error status is counted but never lands in the target file.
        if (options_.targetFile.empty()) body_.append(data, size);
        taken_ += size;
        received_.store(taken_, std::memory_order_release);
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
        (void)Claim();
        FreeEasy();
        CloseTarget();
        RemoveTarget();
        Publish(outcome, std::move(error));
        return false;
    }

    // Whoever claims the transfer first (the worker at its end, the main thread at an abort, release or
    // time-out) writes its outcome.
    bool Claim() { return !claimed_.exchange(true, std::memory_order_acq_rel); }

    // Main thread: the file's name goes at once; the worker may still hold it open until it lets go of the
    // transfer, writing into a file that no longer has a name.
    void FinishOnMain(HttpOutcome outcome, std::string error) {
        RemoveTarget();
        Publish(outcome, std::move(error));
    }

    void Publish(HttpOutcome outcome, std::string error) {
        response_.outcome = outcome;
        response_.responseCode = responseCode_.load(std::memory_order_relaxed);
        response_.error = std::move(error);
        response_.bytesReceived = received_.load(std::memory_order_acquire);
        state_.store(State::Finished, std::memory_order_release);
    }

    void RemoveTarget() {
        if (!removeOnce_.exchange(true) && targetIsRegularFile_) {
            std::error_code ignored;
            std::filesystem::remove(options_.targetFile, ignored);
        }
    }

    void CloseTarget() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

    void RefreshResponseCode() {
        if (easy_ == nullptr) return;
        long code = 0;
        if (curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK) responseCode_.store(code, std::memory_order_relaxed);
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

    Core* core_;  // main thread
    const HttpRequestOptions options_;
    HttpCompletion completion_;  // main thread
    double startTime_;
    std::atomic<State> state_{State::Running};
    std::atomic<bool> claimed_{false};
    std::atomic<bool> removeOnce_{false};
    bool buildFailed_ = false;
    // Owned by the worker once the transfer joined it; by the main thread before.
    CURLM* multi_ = nullptr;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    curl_slist* connectTo_ = nullptr;
    int fd_ = -1;
    bool targetIsRegularFile_ = false;  // set when built, read-only after
    bool sizeExceeded_ = false;
    int writeError_ = 0;
    std::uint64_t taken_ = 0;   // the body bytes libcurl handed over
    std::vector<char> block_;  // taken, not yet in the file
    std::string body_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    // Read by the main thread while the worker writes them.
    std::atomic<std::uint64_t> received_{0};
    std::atomic<curl_off_t> contentLength_{-1};
    std::atomic<long> responseCode_{0};
    // Written once by whoever claimed the transfer, read after state_ says Finished.
    HttpResponse response_;

    friend class Core;
};

HttpClientCurl::Core::Core(const IClock& clock, HttpClientSettings settings)
    : clock_(clock), settings_(std::move(settings)) {
    EnsureCurlGlobalInit();
    multi_ = curl_multi_init();
    if (multi_ != nullptr) worker_ = std::thread([this] { Run(); });
}

HttpClientCurl::Core::~Core() {
    if (worker_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        curl_multi_wakeup(multi_);
        worker_.join();
    }
    // Silently: no completion runs from here.
    for (auto& transfer : active_) transfer->Shutdown();
    for (auto& transfer : toAdd_) transfer->Shutdown();
    for (auto& transfer : toRetire_) transfer->Shutdown();
    for (auto& transfer : finished_) transfer->Shutdown();
    for (auto& transfer : sent_) transfer->Shutdown();
    for (auto& transfer : due_) transfer->Shutdown();
    active_.clear();
    toAdd_.clear();
    toRetire_.clear();
    finished_.clear();
    sent_.clear();
    due_.clear();
    if (multi_ != nullptr) curl_multi_cleanup(multi_);
}

void HttpClientCurl::Core::Run() {
    std::vector<std::shared_ptr<Transfer>> adding, retiring, done;
    while (true) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
            adding.swap(toAdd_);
            retiring.swap(toRetire_);
        }
        for (auto& transfer : retiring) {
            transfer->Retired();
            std::erase(active_, transfer);
        }
        retiring.clear();
        for (auto& transfer : adding) {
            if (transfer->IsDone()) {
                transfer->Retired();  // aborted before it joined
                continue;
            }
            if (transfer->Join(multi_)) {
                active_.push_back(transfer);
            } else {
                transfer->FinishFromCurl(CURLE_FAILED_INIT);
                done.push_back(transfer);
            }
        }
        adding.clear();

        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            auto it = std::find_if(active_.begin(), active_.end(), [easy](const auto& t) { return t->Easy() == easy; });
            if (it == active_.end()) continue;
            auto transfer = *it;
            active_.erase(it);
            transfer->FinishFromCurl(result);
            done.push_back(std::move(transfer));
        }
        // Before the wait, every block gathered so far goes to its file; a file that refuses it ends its transfer.
        for (auto it = active_.begin(); it != active_.end();) {
            if ((*it)->Flush()) {
                ++it;
                continue;
            }
            (*it)->FinishFromCurl(CURLE_WRITE_ERROR);
            done.push_back(std::move(*it));
            it = active_.erase(it);
        }
        if (!done.empty()) {
            {
                std::lock_guard lock(mutex_);
                for (auto& transfer : done) finished_.push_back(std::move(transfer));
            }
            done.clear();
            finishedSignal_.notify_all();
        }
        // Sleeps until a socket is ready, a command arrives (curl_multi_wakeup) or a while has passed.
        int activity = 0;
        curl_multi_poll(multi_, nullptr, 0, active_.empty() ? 1000 : 100, &activity);
    }
}

HttpRequest HttpClientCurl::Core::Send(HttpRequestOptions options, HttpCompletion onComplete) {
    auto transfer = std::make_shared<Transfer>(*this, std::move(options), std::move(onComplete), clock_.Now());
    if (multi_ != nullptr && worker_.joinable() && transfer->Build(settings_)) {
        sent_.push_back(transfer);
        {
            std::lock_guard lock(mutex_);
            toAdd_.push_back(transfer);
        }
        curl_multi_wakeup(multi_);
    } else {
        if (!transfer->IsDone()) transfer->FailBuild(HttpOutcome::InvalidRequest, "The HTTP client is unavailable");
        transfer->core_ = nullptr;
        due_.push_back(transfer);
    }
    return HttpRequest(transfer);
}

void HttpClientCurl::Core::Retire(std::shared_ptr<Transfer> transfer) {
    {
        std::lock_guard lock(mutex_);
        toRetire_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(multi_);
}

void HttpClientCurl::Core::Pump() {
    auto due = std::exchange(due_, {});
    std::vector<std::shared_ptr<Transfer>> finished;
    {
        std::unique_lock lock(mutex_);
        // A short wait while transfers run and none has ended, so a caller pumping in a loop gives them time.
        if (finished_.empty() && !sent_.empty() && settings_.pumpWaitMilliseconds > 0)
            finishedSignal_.wait_for(lock, std::chrono::milliseconds(settings_.pumpWaitMilliseconds), [this] { return !finished_.empty(); });
        finished.swap(finished_);
    }
    for (auto& transfer : finished) {
        // Released or delivered meanwhile: nobody waits for it.
        if (std::find(sent_.begin(), sent_.end(), transfer) == sent_.end()) continue;
        std::erase(sent_, transfer);
        due.push_back(std::move(transfer));
    }
    const double now = clock_.Now();
    for (auto it = sent_.begin(); it != sent_.end();) {
        if ((*it)->TimeoutExpired(now) && (*it)->TimeOut()) {
            auto transfer = *it;
            it = sent_.erase(it);
            due.push_back(transfer);
            Retire(std::move(transfer));
        } else {
            ++it;
        }
    }
    // Completions may send, abort or release; whatever they start falls due on a later Pump.
    for (auto& transfer : due) transfer->Deliver();
}

std::size_t HttpClientCurl::Core::PendingCount() const {
    return sent_.size() + static_cast<std::size_t>(std::count_if(due_.begin(), due_.end(), [](const auto& t) {
               return t->AwaitsDelivery();
           }));
}

void HttpClientCurl::Core::Forget(const Transfer& transfer) {
    std::erase_if(sent_, [&transfer](const auto& t) { return t.get() == &transfer; });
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
