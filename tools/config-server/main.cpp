// config-server: answers for every server of a configuration host from one folder, over HTTPS on
// 127.0.0.1, until SIGINT or SIGTERM. Clients connect every server's host name to the printed address.

#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "ConfigServer.h"
#include "StopSignals.h"

namespace {

// The label list repeats ConfigServer::Labels() by hand, so a change there has to be made here as
// well.
constexpr const char* kUsage = R"(usage: config-server --root DIR --host HOST --cert FILE --key FILE [options]
  --root DIR            folder served as /quellor/...
  --host HOST           the configuration host; servers are LABEL.HOST (cdn, pymo, cis, la, id, ar, usa, eu)
  --cert FILE --key FILE
                        the certificate and key (PEM) of the servers
  --port N              port, 0 = a free one (default 0); the address is printed
  --fault LABEL=KIND    the server LABEL answers with KIND: 5xx, stall, empty, null, malformed (repeatable)
)";

}  // namespace

int main(int argc, char** argv) {
    config_server::ConfigServerConfig config;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // A flag in last place has no value, matches none of the branches that need one, and ends
        // in the error at the bottom of the chain.
        const bool hasValue = i + 1 < args.size();
        if (flag == "--help" || flag == "-h") {
            std::cout << kUsage;
            return EXIT_SUCCESS;
        } else if (flag == "--root" && hasValue) {
            config.root = args[++i];
        } else if (flag == "--host" && hasValue) {
            config.configHost = args[++i];
        } else if (flag == "--cert" && hasValue) {
            config.certFile = args[++i];
        } else if (flag == "--key" && hasValue) {
            config.keyFile = args[++i];
        } else if (flag == "--port" && hasValue) {
            config.port = std::atoi(args[++i].c_str());
        } else if (flag == "--fault" && hasValue) {
            const std::string& value = args[++i];
            const auto equals = value.find('=');
            config_server::Fault fault{};
            // The text is split at the first equals sign, so "la=stall" sets Stall for "la". Text
            // without the sign or with an unknown kind ends the program before anything is served.
            if (equals == std::string::npos || !config_server::ParseFault(value.substr(equals + 1), fault)) {
                std::cerr << "config-server: --fault takes LABEL=KIND, not \"" << value << "\"\n" << kUsage;
                return 2;
            }
            // When a label is given twice, the later fault replaces the earlier one.
            config.faults[value.substr(0, equals)] = fault;
        } else {
            std::cerr << "config-server: unknown option or missing value: " << flag << "\n" << kUsage;
            return 2;
        }
    }
    if (config.root.empty() || config.configHost.empty() || config.certFile.empty() || config.keyFile.empty()) {
        std::cerr << "config-server: --root, --host, --cert and --key are required\n" << kUsage;
        return 2;
    }
    // Static, so the lambda can use it without capturing and it outlives the worker threads that
    // print.
    static std::mutex output;
    config.onRequest = [](const config_server::LoggedRequest& request) {
        std::lock_guard lock(output);
        // std::endl flushes, so a program reading this output through a pipe sees each request at
        // once. A request whose host matched no server is shown as "?".
        std::cout << "GET " << (request.label.empty() ? "?" : request.label) << " " << request.path << std::endl;
    };

    // Constructed before the server starts its threads and, being declared first, destroyed after
    // the server.
    content_server::StopSignals stopSignals;

    config_server::ConfigServer server(config);
    const auto started = server.Start();
    if (!started.ok) {
        std::cerr << "config-server: " << started.error << "\n";
        return EXIT_FAILURE;
    }
    // Printed only after a successful start, because with port 0 the real port is not known
    // earlier.
    std::cout << "listening on " << server.Address() << std::endl;
    // The main thread waits here while the workers answer; afterwards Stop also releases requests
    // still held by a stall.
    stopSignals.Wait();
    server.Stop();
    return EXIT_SUCCESS;
}
