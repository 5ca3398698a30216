#pragma once
// A stand-in for the configuration servers: one HTTPS listener on 127.0.0.1 that answers for every server
// of a configuration host ("{label}.{host}", the label telling the servers apart by the request's Host
// header), serves one folder as "/quellor/...", notes every request and misbehaves per server on demand.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace config_server {

// What a server answers instead of the file.
enum class Fault {
    None,
    ServerError,  // 503
    Stall,        // nothing, until the server stops
    EmptyBody,    // 200 with no body
    NullBody,     // 200 with the JSON text null
    Malformed,    // 200 with text that is not JSON
};

// "5xx", "stall", "empty", "null", "malformed" or "none"; false for any other text.
[[nodiscard]] bool ParseFault(std::string_view text, Fault& fault);

struct LoggedRequest;

struct ConfigServerConfig {
    std::filesystem::path root;    // served as "/quellor/..."
    std::string configHost;        // the host after the label
    int port = 0;                  // 0 = any free port
    bool https = true;
    std::filesystem::path certFile;
    std::filesystem::path keyFile;
    std::map<std::string, Fault> faults;  // by label
    // Told of every request as it arrives, on a worker thread.
    std::function<void(const LoggedRequest&)> onRequest;
};

struct LoggedRequest {
    std::string label;  // "" when the Host header names no server of the host
    std::string path;

    friend bool operator==(const LoggedRequest&, const LoggedRequest&) = default;
};

struct ConfigServerStartResult {
    bool ok = false;
    std::string error;
};

class ConfigServer {
public:
    // The host labels of the servers it answers for.
    static const std::vector<std::string>& Labels();

    explicit ConfigServer(ConfigServerConfig config);
    ~ConfigServer();  // stops first
    ConfigServer(const ConfigServer&) = delete;
    ConfigServer& operator=(const ConfigServer&) = delete;

    [[nodiscard]] ConfigServerStartResult Start();
    // Wakes stalled answers, closes the listener and joins the workers.
    void Stop();

    [[nodiscard]] int Port() const;
    // "127.0.0.1:PORT": where a client's connections to any server of the host go.
    [[nodiscard]] std::string Address() const;

    void SetFault(const std::string& label, Fault fault);
    void ClearFaults();
    [[nodiscard]] std::vector<LoggedRequest> Requests() const;
    void ClearRequests();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace config_server
