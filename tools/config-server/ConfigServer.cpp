/*
 * Answers HTTP requests for several named servers from a single listener. Start binds the port and
 * hands the server to the listener thread; each GET then reaches Handle on a worker, which finds
 * the label, logs the request, applies any fault set for that label and otherwise sends a file
 * from below the root. The fault table and the request log are shared between workers and callers,
 * and mutex_ guards both. The public class only forwards to Impl.
 */
#include "ConfigServer.h"

#include <httplib.h>

#include <fstream>
#include <iterator>
#include <mutex>
#include <utility>

#include "ListenerThread.h"
#include "ServedFile.h"

namespace config_server {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPathPrefix = "/quellor/";

std::string ContentTypeFor(const fs::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".json") return "application/json";
    if (extension == ".png") return "image/png";
    if (extension == ".mp4") return "video/mp4";
    return "application/octet-stream";
}

}  // namespace

// On unknown text the function returns false and leaves fault as it was.
bool ParseFault(std::string_view text, Fault& fault) {
    static const std::map<std::string_view, Fault> kNames = {
        {"none", Fault::None},       {"5xx", Fault::ServerError}, {"stall", Fault::Stall},
        {"empty", Fault::EmptyBody}, {"null", Fault::NullBody},   {"malformed", Fault::Malformed},
    };
    auto it = kNames.find(text);
    if (it == kNames.end()) return false;
    fault = it->second;
    return true;
}

const std::vector<std::string>& ConfigServer::Labels() {
    static const std::vector<std::string> labels = {"cdn", "pymo", "cis", "la", "id", "ar", "usa", "eu"};
    return labels;
}

class ConfigServer::Impl {
public:
    // faults_ is filled from the member because the parameter has been moved from by then. This
    // relies on config_ being declared before faults_.
    explicit Impl(ConfigServerConfig config) : config_(std::move(config)), faults_(config_.faults) {}
    // The workers use the mutex, the log and the fault table, so they must be finished before
    // those members are destroyed.
    ~Impl() { Stop(); }

    ConfigServerStartResult Start() {
        // Starting a running server succeeds and changes nothing.
        if (listener_.Running()) return {true, {}};
        std::error_code ec;
        rootCanonical_ = fs::canonical(config_.root, ec);
        if (ec || !fs::is_directory(rootCanonical_)) return {false, "The served folder does not exist: " + config_.root.string()};
        server_ = content_server::MakeServer(config_.https, config_.certFile, config_.keyFile);
        if (!server_) return {false, "Cannot load the certificate or the key"};
        // A stalled request keeps its worker until the server stops, so 16 of them at once leave
        // no worker for other requests.
        server_->new_task_queue = [] { return new httplib::ThreadPool(16); };
        // One request a connection: no idle connection holds a worker, so Stop never waits on a client.
        server_->set_keep_alive_max_count(1);
        // The pattern takes every path, so requests outside the prefix are logged too before they
        // get their 404.
        server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); });
        // Binding happens before the listener thread starts, so Port already gives the real port
        // when Start returns, even if 0 was asked for. Both branches yield -1 on failure.
        port_ = config_.port == 0 ? server_->bind_to_any_port("127.0.0.1")
                                  : (server_->bind_to_port("127.0.0.1", config_.port) ? config_.port : -1);
        if (port_ <= 0) {
            server_.reset();
            return {false, "Cannot listen on 127.0.0.1:" + std::to_string(config_.port)};
        }
        if (!listener_.Start(*server_)) {
            server_.reset();
            return {false, "The server stopped at once"};
        }
        return {true, {}};
    }

    void Stop() {
        if (!listener_.Running()) return;
        // The listener thread works on *server_, so it must have stopped before the server is
        // freed.
        listener_.Stop();
        server_.reset();
    }

    [[nodiscard]] int Port() const { return port_; }

    void SetFault(const std::string& label, Fault fault) {
        std::lock_guard lock(mutex_);
        faults_[label] = fault;
    }
    void ClearFaults() {
        std::lock_guard lock(mutex_);
        faults_.clear();
    }
    // Returns a copy, so the caller can read it while workers go on adding entries.
    [[nodiscard]] std::vector<LoggedRequest> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    void ClearRequests() {
        std::lock_guard lock(mutex_);
        requests_.clear();
    }

private:
    // The label of "{label}.{host}" (a port may follow), or "" when the name is no server of the host.
    [[nodiscard]] std::string LabelOf(const std::string& hostHeader) const {
        // Without a colon rfind gives npos, and substr then keeps the whole name. For the host
        // "h", "cdn.h:443" becomes "cdn.h" and then "cdn".
        const std::string name = hostHeader.substr(0, hostHeader.rfind(':'));
        const std::string suffix = "." + config_.configHost;
        // The name must be longer than the suffix, so an empty label, as in ".h", is refused.
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return {};
        std::string label = name.substr(0, name.size() - suffix.size());
        for (const auto& known : Labels())
            if (known == label) return label;
        return {};
    }

    void Handle(const httplib::Request& request, httplib::Response& response) {
        const std::string label = LabelOf(request.get_header_value("Host"));
        Fault fault = Fault::None;
        {
            // Logging and the fault lookup share one lock, and it is released before the answer is
            // made, so a stalled request does not block SetFault or Requests.
            std::lock_guard lock(mutex_);
            requests_.push_back({label, request.path});
            if (auto it = faults_.find(label); it != faults_.end()) fault = it->second;
            // The callback runs with mutex_ held, which keeps the reference valid and the calls in
            // log order. It must not call SetFault, ClearFaults, Requests or ClearRequests, since
            // the mutex is not recursive and the thread would deadlock.
            if (config_.onRequest) config_.onRequest(requests_.back());
        }
        // This comes before the faults, so a fault set for a label outside Labels() has no effect.
        if (label.empty()) {
            response.status = 421;
            response.set_content("No such server\n", "text/plain");
            return;
        }
        switch (fault) {
            case Fault::None: break;
            case Fault::ServerError:
                response.status = 503;
                response.set_content("Unavailable\n", "text/plain");
                return;
            case Fault::Stall:
                listener_.WaitUntilStopping();
                response.status = 503;
                return;
            case Fault::EmptyBody: response.set_content(std::string(), "application/json"); return;
            case Fault::NullBody: response.set_content("null", "application/json"); return;
            case Fault::Malformed: response.set_content("{\"CommonInfo\": {\"BundleId\": ", "application/json"); return;
        }
        if (request.path.compare(0, kPathPrefix.size(), kPathPrefix) != 0) {
            response.status = 404;
            response.set_content("Not found\n", "text/plain");
            return;
        }
        // The prefix's last slash is kept as the start of the rest: "/quellor/a/b.json" is looked
        // up as "/a/b.json".
        const auto resolved = content_server::ResolveBelowRoot(rootCanonical_, request.path.substr(kPathPrefix.size() - 1));
        if (resolved.status != 200) {
            response.status = resolved.status;
            response.set_content("Not found\n", "text/plain");
            return;
        }
        // The file is read anew for each request, so an edit on disk shows in the next answer.
        std::ifstream in(resolved.file, std::ios::binary);
        std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        response.set_content(std::move(body), ContentTypeFor(resolved.file));
    }

    ConfigServerConfig config_;
    fs::path rootCanonical_;
    std::unique_ptr<httplib::Server> server_;
    content_server::ListenerThread listener_;
    int port_ = 0;

    // Mutable so that the const Requests can lock it.
    mutable std::mutex mutex_;
    std::map<std::string, Fault> faults_;
    std::vector<LoggedRequest> requests_;
};

ConfigServer::ConfigServer(ConfigServerConfig config) : impl_(std::make_unique<Impl>(std::move(config))) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that class.
ConfigServer::~ConfigServer() = default;
ConfigServerStartResult ConfigServer::Start() { return impl_->Start(); }
void ConfigServer::Stop() { impl_->Stop(); }
int ConfigServer::Port() const { return impl_->Port(); }
std::string ConfigServer::Address() const { return "127.0.0.1:" + std::to_string(impl_->Port()); }
void ConfigServer::SetFault(const std::string& label, Fault fault) { impl_->SetFault(label, fault); }
void ConfigServer::ClearFaults() { impl_->ClearFaults(); }
std::vector<LoggedRequest> ConfigServer::Requests() const { return impl_->Requests(); }
void ConfigServer::ClearRequests() { impl_->ClearRequests(); }

}  // namespace config_server
