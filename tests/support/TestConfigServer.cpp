/*
 * Starts a configuration server over a folder as soon as the object is built and turns the
 * requests it records into plain strings a test can compare. The outcome of the start goes into
 * running_, so a test can ask IsRunning before it uses the address.
 */
#include "support/TestConfigServer.h"

#include <gtest/gtest.h>

#include <csignal>

namespace testing_support {

std::filesystem::path TestConfigServer::TestTree() { return std::filesystem::path(APP_TEST_DATA) / "pymo" / "server"; }

TestConfigServer::TestConfigServer(std::filesystem::path root)
    : server_(config_server::ConfigServerConfig{.root = std::move(root),
                                                .configHost = CONFIG_SERVER_TEST_HOST,
                                                .certFile = CONFIG_SERVER_TEST_CERT,
                                                .keyFile = CONFIG_SERVER_TEST_KEY}) {
    // A client that gives up on a stalled answer must not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    const auto started = server_.Start();
    running_ = started.ok;
    if (!started.ok) ADD_FAILURE() << "the configuration server did not start: " << started.error;
}

std::vector<std::string> TestConfigServer::RequestLog() const {
    std::vector<std::string> lines;
    // Label and path are joined by one space, in the order Requests() gives them, so a test can
    // compare the whole log at once.
    for (const auto& request : server_.Requests()) lines.push_back(request.label + " " + request.path);
    return lines;
}

std::vector<std::string> TestConfigServer::RequestLabels() const {
    std::vector<std::string> labels;
    for (const auto& request : server_.Requests()) labels.push_back(request.label);
    return labels;
}

}  // namespace testing_support
