#pragma once
// The stand-in configuration servers on 127.0.0.1 (a free port), over HTTPS with the test certificate,
// serving a folder (by default the test tree of every record and media file).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ConfigServer.h"

namespace testing_support {

class TestConfigServer {
public:
    // The test tree: "Android/PlatformData.json", "Android/kids/AppsInfo/...".
    [[nodiscard]] static std::filesystem::path TestTree();

    // Fails the current test when the server cannot start.
    explicit TestConfigServer(std::filesystem::path root = TestTree());
    TestConfigServer(const TestConfigServer&) = delete;
    TestConfigServer& operator=(const TestConfigServer&) = delete;

    [[nodiscard]] bool IsRunning() const { return running_; }
    // What a client needs: the host after the server label, where to connect, and the CA file to trust.
    [[nodiscard]] static std::string ConfigHost() { return CONFIG_SERVER_TEST_HOST; }
    [[nodiscard]] std::string Address() const { return server_.Address(); }
    [[nodiscard]] static std::string CaFile() { return CONFIG_SERVER_TEST_CERT; }

    void SetFault(const std::string& label, config_server::Fault fault) { server_.SetFault(label, fault); }
    void ClearFaults() { server_.ClearFaults(); }
    // "label path" per request, in the order they arrived.
    [[nodiscard]] std::vector<std::string> RequestLog() const;
    [[nodiscard]] std::vector<std::string> RequestLabels() const;
    void ClearRequests() { server_.ClearRequests(); }

private:
    config_server::ConfigServer server_;
    bool running_ = false;
};

}  // namespace testing_support
