#pragma once
// A content server on 127.0.0.1 (a free port) serving a fresh temporary folder, for the network tests.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "ContentServer.h"

namespace testing_support {

class TestContentServer {
public:
    struct Options {
        bool https = false;
    };

    TestContentServer() : TestContentServer(Options{}) {}
    // Fails the current test when the server cannot start.
    explicit TestContentServer(Options options);
    // Stops the server, then removes the folder.
    ~TestContentServer();
    TestContentServer(const TestContentServer&) = delete;
    TestContentServer& operator=(const TestContentServer&) = delete;

    [[nodiscard]] bool IsRunning() const { return running_; }
    [[nodiscard]] const std::filesystem::path& Root() const { return root_; }
    [[nodiscard]] int Port() const { return server_.Port(); }
    // The address of `path` ("/a/b.txt") on this server.
    [[nodiscard]] std::string Url(std::string_view path) const;

    // Writes a file below the root (folders made as needed) and returns its full path.
    std::filesystem::path WriteFile(std::string_view relativePath, std::string_view bytes) const;

    void SetFaults(content_server::ContentServerFaults faults) { server_.SetFaults(std::move(faults)); }
    void ChangeFaults(const std::function<void(content_server::ContentServerFaults&)>& change);
    void ClearFaults() { server_.SetFaults({}); }
    void SetRedirect(const std::string& path, const std::string& location) { server_.SetRedirect(path, location); }

    // The certificate the HTTPS mode serves (a client trusts it as its CA file); empty when none was made.
    [[nodiscard]] static std::filesystem::path CertificateFile();

private:
    std::filesystem::path base_;
    std::filesystem::path root_;
    content_server::ContentServer server_;
    bool running_ = false;
};

}  // namespace testing_support
