/*
 * Runs a content server over a new temporary folder that lives exactly as long as the object. The
 * constructor makes the folder, builds the configuration from it and starts the server; tests then
 * put files below the root and ask for them through Url. The destructor undoes this in the reverse
 * order.
 */
#include "support/TestContentServer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <csignal>
#include <fstream>
#include <system_error>

namespace testing_support {

namespace {

std::filesystem::path MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "content-server-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern holds the real folder
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

content_server::ContentServerConfig MakeConfig(const std::filesystem::path& root, bool https) {
    content_server::ContentServerConfig config;
    config.root = root;
    config.host = "127.0.0.1";
    // Port 0 lets the system pick a free port, so test runs side by side do not collide.
    config.port = 0;
    // Stop waits for idle kept-alive connections; keep that short.
    config.keepAliveSeconds = 1;
    if (https) {
        config.https = true;
        config.certFile = CONTENT_SERVER_TEST_CERT;
        config.keyFile = CONTENT_SERVER_TEST_KEY;
    }
    return config;
}

}  // namespace

TestContentServer::TestContentServer(Options options)
    : base_(MakeTempFolder()), root_(base_ / "root"), server_([&] {
          // This runs while server_ is being initialised, after base_ and root_ because they are
          // declared first. Moving server_ above them in the class would read paths not yet built.
          std::error_code ec;
          std::filesystem::create_directories(root_, ec);
          return MakeConfig(root_, options.https);
      }()) {
    // A peer that hangs up while a TLS answer is written must not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    const auto started = server_.Start();
    running_ = started.ok;
    if (!started.ok) ADD_FAILURE() << "content server did not start: " << started.error;
}

TestContentServer::~TestContentServer() {
    server_.Stop();
    std::error_code ec;
    if (!base_.empty()) std::filesystem::remove_all(base_, ec);
}

std::string TestContentServer::Url(std::string_view path) const {
    std::string url = server_.BaseUrl();
    // "a.txt" and "/a.txt" give the same address.
    if (path.empty() || path.front() != '/') url += '/';
    url += path;
    return url;
}

std::filesystem::path TestContentServer::WriteFile(std::string_view relativePath, std::string_view bytes) const {
    // relative_path drops a leading slash. Without it, joining "/a/b.txt" would replace root_ and
    // write outside the folder.
    const std::filesystem::path file = root_ / std::filesystem::path(relativePath).relative_path();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

void TestContentServer::ChangeFaults(const std::function<void(content_server::ContentServerFaults&)>& change) {
    // The change works on a copy of the current faults, so those it leaves alone stay set.
    auto faults = server_.Faults();
    change(faults);
    server_.SetFaults(std::move(faults));
}

std::filesystem::path TestContentServer::CertificateFile() {
    std::error_code ec;
    const std::filesystem::path cert = CONTENT_SERVER_TEST_CERT;
    return std::filesystem::exists(cert, ec) ? cert : std::filesystem::path{};
}

}  // namespace testing_support
