/*
 * Answers GET requests for files below a root folder through httplib, and spoils the answers when
 * told to. Start checks the root, builds and binds a server, then hands it to the listener thread;
 * from then on httplib's workers run Handle. Handle applies the delay, a redirect and a forced
 * status in that order, and only then looks for a file, whose bytes a Body sends chunk by chunk.
 * Waits inside an answer go through the listener, so that Stop can end them. Callers and workers
 * share the faults and redirects under one mutex.
 */
#include "ContentServer.h"
#include "ListenerThread.h"
#include "ServedFile.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace content_server {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

std::string ContentTypeFor(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::map<std::string, std::string, std::less<>> kTypes = {
        {".json", "application/json"}, {".txt", "text/plain"},  {".png", "image/png"},
        {".jpg", "image/jpeg"},        {".jpeg", "image/jpeg"}, {".mp4", "video/mp4"},
        {".webm", "video/webm"},       {".html", "text/html"},  {".dat", "application/octet-stream"},
    };
    if (auto it = kTypes.find(extension); it != kTypes.end()) return it->second;
    return "application/octet-stream";
}

}  // namespace

class ContentServer::Impl {
public:
    // The members are built in declaration order, so config_ is already filled when faults_ and
    // redirects_ copy from it; the parameter has been moved from by then.
    explicit Impl(ContentServerConfig config)
        : config_(std::move(config)), faults_(config_.faults), redirects_(config_.redirects) {}

    // mutex_, faults_ and redirects_ are declared after listener_ and so are destroyed before it;
    // stopping here keeps workers from using them once they are gone.
    ~Impl() { Stop(); }

    ContentServerStartResult Start() {
        if (listener_.Running()) return {true, port_, {}};
        std::error_code ec;
        // Links in the root are resolved once here, because ResolveBelowRoot compares resolved
        // file paths with it.
        rootCanonical_ = fs::canonical(config_.root, ec);
        if (ec || !fs::is_directory(rootCanonical_)) return {false, 0, "Content root is not a folder: " + config_.root.string()};

        server_ = MakeServer(config_.https, config_.certFile, config_.keyFile);
        if (!server_) return {false, 0, "Cannot load the certificate or the key"};
        server_->new_task_queue = [] { return new httplib::ThreadPool(32); };
        server_->set_keep_alive_timeout(config_.keepAliveSeconds);
        server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Handle(request, response);
        });

        if (config_.port == 0) {
            port_ = server_->bind_to_any_port(config_.host);
        } else {
            port_ = server_->bind_to_port(config_.host, config_.port) ? config_.port : -1;
        }
        if (port_ <= 0) {
            server_.reset();
            return {false, 0, "Cannot listen on " + config_.host + ":" + std::to_string(config_.port)};
        }

        if (!listener_.Start(*server_)) {
            server_.reset();
            return {false, 0, "The server stopped at once"};
        }
        return {true, port_, {}};
    }

    void Stop() {
        if (!listener_.Running()) return;
        // The listener thread and the workers use the server object, so they must be done before
        // it is destroyed.
        listener_.Stop();
        server_.reset();
    }

    [[nodiscard]] int Port() const { return port_; }

    [[nodiscard]] std::string BaseUrl() const {
        return std::string(config_.https ? "https://" : "http://") + config_.host + ":" + std::to_string(port_);
    }

    void SetFaults(ContentServerFaults faults) {
        std::lock_guard lock(mutex_);
        faults_ = std::move(faults);
    }

    [[nodiscard]] ContentServerFaults Faults() const {
        std::lock_guard lock(mutex_);
        return faults_;
    }

    void SetRedirect(const std::string& path, const std::string& location) {
        std::lock_guard lock(mutex_);
        redirects_[path] = location;
    }

private:
    // One answer's body as it goes out, with the faults read when the request arrived.
    class Body {
    public:
        Body(Impl& server, fs::path file, std::uint64_t size, ContentServerFaults faults)
            : server_(server), stream_(file, std::ios::binary), size_(size), faults_(std::move(faults)) {}

        // Writes the next chunk of [offset, offset + length); false closes the connection.
        bool Provide(std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            // More was announced than there is: end early, as a broken server would.
            if (offset >= size_) return false;
            // The check above keeps size_ - offset from wrapping. At full speed a 100,000-byte
            // file goes out as 65,536 and then 34,464 bytes.
            std::uint64_t count = std::min<std::uint64_t>({length, size_ - offset, kChunkBytes});
            // At most a twentieth of a second's worth per step, and at least one byte so that
            // rates below 20 still move: 1000 bytes per second gives steps of 50.
            if (faults_.throttleBytesPerSecond > 0)
                count = std::min<std::uint64_t>(
                    count, std::max<std::int64_t>(1, faults_.throttleBytesPerSecond / 20));
            // Both limits count the bytes sent in this answer, not the file offset: a range from
            // 1000 with a limit of 500 stops at offset 1500. Chunks are clipped to land on the
            // limit exactly, so 70,000 goes out as 65,536 and 4,464. When both are set the lower
            // one acts first, and at a tie the stall does.
            if (faults_.stallAfterBytes >= 0) {
                const auto limit = static_cast<std::uint64_t>(faults_.stallAfterBytes);
                if (sent_ >= limit) {
                    server_.listener_.WaitUntilStopping();
                    return false;
                }
                count = std::min(count, limit - sent_);
            }
            if (faults_.dropAfterBytes >= 0) {
                const auto limit = static_cast<std::uint64_t>(faults_.dropAfterBytes);
                if (sent_ >= limit) return false;
                count = std::min(count, limit - sent_);
            }

            buffer_.resize(count);
            stream_.clear();
            stream_.seekg(static_cast<std::streamoff>(offset));
            stream_.read(buffer_.data(), static_cast<std::streamsize>(count));
            // The read comes up short when the file could not be opened or has shrunk since its
            // size was taken.
            if (stream_.gcount() != static_cast<std::streamsize>(count)) return false;
            if (!sink.write(buffer_.data(), buffer_.size())) return false;
            sent_ += count;

            if (faults_.throttleBytesPerSecond > 0) {
                // The pause lasts as long as the chunk should take at the wanted rate: 50 bytes at
                // 1000 per second give 50,000 microseconds.
                const auto pause = std::chrono::microseconds(
                    static_cast<std::int64_t>(count) * 1'000'000 / faults_.throttleBytesPerSecond);
                if (!server_.listener_.WaitFor(pause)) return false;
            }
            return true;
        }

        // For chunked answers, where httplib passes no length and keeps asking until done() is
        // called; an empty file is done on the first call.
        bool ProvideChunk(std::size_t offset, httplib::DataSink& sink) {
            if (offset >= size_) {
                sink.done();
                return true;
            }
            return Provide(offset, static_cast<std::size_t>(size_ - offset), sink);
        }

    private:
        Impl& server_;
        std::ifstream stream_;
        std::uint64_t size_;
        ContentServerFaults faults_;
        std::uint64_t sent_ = 0;
        std::vector<char> buffer_;
    };

    void Handle(const httplib::Request& request, httplib::Response& response) {
        ContentServerFaults faults;
        std::optional<std::string> redirect;
        {
            // The lock covers only the copying, so a delayed or stalled answer does not hold up
            // SetFaults or other requests.
            std::lock_guard lock(mutex_);
            faults = faults_;
            if (auto it = redirects_.find(request.path); it != redirects_.end()) redirect = it->second;
        }
        if (faults.delayMs > 0 && !listener_.WaitFor(std::chrono::milliseconds(faults.delayMs))) {
            response.status = 503;
            return;
        }
        if (redirect) {
            response.set_redirect(*redirect, 302);
            return;
        }
        if (auto status = ForcedStatus(faults, request.path)) {
            response.status = *status;
            response.set_content("Forced status " + std::to_string(*status) + "\n", "text/plain");
            return;
        }

        const ResolvedPath resolved = Resolve(request.path);
        if (resolved.status != 200) {
            response.status = resolved.status;
            response.set_content(resolved.status == 403 ? "Forbidden\n" : "Not found\n", "text/plain");
            return;
        }
        std::error_code ec;
        const std::uint64_t size = fs::file_size(resolved.file, ec);
        if (ec) {
            response.status = 404;
            response.set_content("Not found\n", "text/plain");
            return;
        }
        // httplib gives -1 for a missing end: "bytes=100-" is (100, -1) and "bytes=-0" is (-1, 0).
        // For a 100-byte file both are answered with 416. The real size counts here, not the
        // announced one.
        if (request.ranges.size() == 1 && !faults.chunked) {
            const auto [first, last] = request.ranges.front();
            const bool unsatisfiable = (first >= 0 && static_cast<std::uint64_t>(first) >= size) ||
                                       (first < 0 && last == 0);
            if (unsatisfiable) {
                response.status = 416;
                response.set_header("Content-Range", "bytes */" + std::to_string(size));
                return;
            }
        }

        // httplib keeps the provider in a std::function, which must be copyable; Body holds a
        // stream and is not, so the copies share one Body and its sent_ count.
        auto body = std::make_shared<Body>(*this, resolved.file, size, faults);
        const std::string type = ContentTypeFor(resolved.file);
        if (faults.chunked) {
            // A chunked answer carries the whole file; Range is ignored, as a server may.
            const_cast<httplib::Request&>(request).ranges.clear();
            response.set_chunked_content_provider(
                type, [body](std::size_t offset, httplib::DataSink& sink) { return body->ProvideChunk(offset, sink); });
            return;
        }
        // Only single ranges are served; for several the whole file goes out with 200, as a server may.
        // httplib applies any ranges left in the request (with a wrong total for several), so they go.
        if (request.ranges.size() > 1) const_cast<httplib::Request&>(request).ranges.clear();
        // For 100 bytes, a delta of 20 announces 120 and Provide gives up at offset 100; a delta
        // of -30 announces 70 and the rest is not asked for; -200 is held at 0.
        const std::int64_t announced = std::max<std::int64_t>(0, static_cast<std::int64_t>(size) + faults.contentLengthDelta);
        if (announced == 0) {
            // httplib drops Content-Length for an empty provider; an empty body states it.
            response.set_content(std::string(), type);
            return;
        }
        // httplib answers a single Range with 206 and Content-Range and asks the provider only for that part.
        response.set_content_provider(
            static_cast<std::size_t>(announced), type,
            [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                return body->Provide(offset, length, sink);
            });
    }

    // Compares plain text, not path segments: with "/Games"=500 and "/Games/a"=404,
    // "/Games/a.json" gets 404 while "/Games/b" and "/Gamesx" get 500. An empty prefix matches
    // every path, and no match gives no value.
    [[nodiscard]] static std::optional<int> ForcedStatus(const ContentServerFaults& faults, const std::string& path) {
        std::optional<int> status;
        std::size_t longest = 0;
        for (const auto& [prefix, code] : faults.forcedStatus) {
            if (path.compare(0, prefix.size(), prefix) == 0 && (!status || prefix.size() >= longest)) {
                status = code;
                longest = prefix.size();
            }
        }
        return status;
    }

    [[nodiscard]] ResolvedPath Resolve(const std::string& urlPath) const { return ResolveBelowRoot(rootCanonical_, urlPath); }

    ContentServerConfig config_;
    fs::path rootCanonical_;
    std::unique_ptr<httplib::Server> server_;
    ListenerThread listener_;
    int port_ = 0;

    // Guards faults_ and redirects_, which start as copies from config_ and keep later changes
    // across Stop and Start.
    mutable std::mutex mutex_;
    ContentServerFaults faults_;
    std::map<std::string, std::string> redirects_;
};

ContentServer::ContentServer(ContentServerConfig config) : impl_(std::make_unique<Impl>(std::move(config))) {}

// Defaulted here because unique_ptr needs the complete Impl to delete it.
ContentServer::~ContentServer() = default;

ContentServerStartResult ContentServer::Start() { return impl_->Start(); }

void ContentServer::Stop() { impl_->Stop(); }

int ContentServer::Port() const { return impl_->Port(); }

std::string ContentServer::BaseUrl() const { return impl_->BaseUrl(); }

void ContentServer::SetFaults(ContentServerFaults faults) { impl_->SetFaults(std::move(faults)); }

ContentServerFaults ContentServer::Faults() const { return impl_->Faults(); }

void ContentServer::SetRedirect(const std::string& path, const std::string& location) {
    impl_->SetRedirect(path, location);
}

}  // namespace content_server
