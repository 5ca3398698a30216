// content-server: serves a content folder over HTTP(S) for the app and its tests, until SIGINT or SIGTERM.

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ContentServer.h"
#include "StopSignals.h"

namespace {

constexpr std::string_view kUsage = R"(usage: content-server --root DIR [options]
  --root DIR                 folder served, laid out as the URL paths
  --host HOST                address to listen on (default 127.0.0.1)
  --port N                   port, 0 = a free one (default 0); the chosen one is printed
  --https --cert FILE --key FILE
                             serve HTTPS with this certificate and key (PEM)
  --redirect FROM=TO         answer the exact path FROM with 302 to TO (repeatable)
  --keep-alive SECONDS       idle kept-alive connections are closed after this (default 5)
faults:
  --delay-ms N               wait N ms before answering
  --stall-after N            send N body bytes, then hang until the server stops
  --drop-after N             send N body bytes, then close the connection
  --wrong-length DELTA       announce the real length plus DELTA (may be negative)
  --throttle BYTES_PER_SEC   limit the body rate
  --chunked                  send no Content-Length (chunked)
  --force-status PREFIX=CODE answer every path under PREFIX with CODE (repeatable)
)";

// The whole text has to be a number: stoll reads 80 from "80x" but uses only 2 of 3 characters, so
// nothing is returned. It throws for text without digits and for values beyond long long, and that
// ends the same way.
std::optional<long long> ParseInteger(std::string_view text) {
    if (text.empty()) return std::nullopt;
    try {
        std::size_t used = 0;
        const long long value = std::stoll(std::string(text), &used);
        if (used != text.size()) return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;
    }
}

// One of three outcomes: config is set when the server can be started, help when only the usage is
// wanted, and otherwise error says what is wrong.
struct ParsedArguments {
    std::optional<content_server::ContentServerConfig> config;
    std::string error;
    bool help = false;
};

// Reads the flags from left to right and stops at the first bad one. A repeated single-valued flag
// takes the last value, and checks that involve several flags wait until after the loop, so the
// order of flags is free.
ParsedArguments ParseArguments(const std::vector<std::string>& args) {
    content_server::ContentServerConfig config;
    ParsedArguments result;
    // Returns a copy of result whose config is still empty, since the settings read so far are
    // moved in only at the very end.
    auto fail = [&result](std::string error) {
        result.error = std::move(error);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Steps i past the value, so the loop does not read it as a flag. The value is taken
        // whatever it looks like, which lets "--wrong-length -5" through.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        auto integer = [&]() -> std::optional<long long> {
            auto text = value();
            return text ? ParseInteger(*text) : std::nullopt;
        };
        auto pair = [&]() -> std::optional<std::pair<std::string, std::string>> {
            auto text = value();
            if (!text) return std::nullopt;
            // Split at the first '=': "/a=/b?x=1" gives "/a" and "/b?x=1". The left side must not
            // be empty; the right side may be.
            const auto equals = text->find('=');
            if (equals == std::string::npos || equals == 0) return std::nullopt;
            return std::pair{text->substr(0, equals), text->substr(equals + 1)};
        };

        // Wins over the options before it and skips the check for --root.
        if (flag == "--help" || flag == "-h") {
            result.help = true;
            return result;
        } else if (flag == "--root") {
            auto v = value();
            if (!v) return fail("--root needs a folder");
            config.root = *v;
        } else if (flag == "--host") {
            auto v = value();
            if (!v) return fail("--host needs an address");
            config.host = *v;
        } else if (flag == "--port") {
            auto v = integer();
            // Checked as long long, before the cast to int could change the value.
            if (!v || *v < 0 || *v > 65535) return fail("--port needs a number from 0 to 65535");
            config.port = static_cast<int>(*v);
        } else if (flag == "--https") {
            config.https = true;
        } else if (flag == "--cert") {
            auto v = value();
            if (!v) return fail("--cert needs a file");
            config.certFile = *v;
        } else if (flag == "--key") {
            auto v = value();
            if (!v) return fail("--key needs a file");
            config.keyFile = *v;
        } else if (flag == "--redirect") {
            auto v = pair();
            if (!v) return fail("--redirect needs FROM=TO");
            config.redirects[v->first] = v->second;
        } else if (flag == "--keep-alive") {
            auto v = integer();
            if (!v || *v < 0) return fail("--keep-alive needs a number of seconds");
            config.keepAliveSeconds = static_cast<int>(*v);
        } else if (flag == "--delay-ms") {
            auto v = integer();
            if (!v || *v < 0) return fail("--delay-ms needs a number");
            config.faults.delayMs = static_cast<int>(*v);
        } else if (flag == "--stall-after") {
            auto v = integer();
            // 0 is allowed and acts before the first body byte; negative numbers are refused
            // because -1 means off in the config.
            if (!v || *v < 0) return fail("--stall-after needs a byte count");
            config.faults.stallAfterBytes = *v;
        } else if (flag == "--drop-after") {
            auto v = integer();
            if (!v || *v < 0) return fail("--drop-after needs a byte count");
            config.faults.dropAfterBytes = *v;
        } else if (flag == "--wrong-length") {
            auto v = integer();
            if (!v) return fail("--wrong-length needs a number");
            config.faults.contentLengthDelta = *v;
        } else if (flag == "--throttle") {
            auto v = integer();
            if (!v || *v < 0) return fail("--throttle needs bytes per second");
            config.faults.throttleBytesPerSecond = *v;
        } else if (flag == "--chunked") {
            config.faults.chunked = true;
        } else if (flag == "--force-status") {
            auto v = pair();
            auto code = v ? ParseInteger(v->second) : std::nullopt;
            // An empty code, as in "/a=", fails in ParseInteger and is refused here too.
            if (!v || !code || *code < 100 || *code > 599) return fail("--force-status needs PREFIX=CODE");
            config.faults.forcedStatus[v->first] = static_cast<int>(*code);
        } else {
            return fail("unknown option " + flag);
        }
    }
    if (config.root.empty()) return fail("--root is required");
    if (config.https && (config.certFile.empty() || config.keyFile.empty()))
        return fail("--https needs --cert and --key");
    result.config = std::move(config);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    // Without arguments the list is empty, which ends as "--root is required".
    const ParsedArguments parsed = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.help) {
        std::cout << kUsage;
        return EXIT_SUCCESS;
    }
    // Bad arguments exit with 2 and a failed start with EXIT_FAILURE, so a script can tell them
    // apart.
    if (!parsed.config) {
        std::cerr << "content-server: " << parsed.error << "\n" << kUsage;
        return 2;
    }

    // Comes before Start because new threads inherit the signal mask. A SIGTERM that arrives while
    // the server starts stays pending and is taken by Wait.
    content_server::StopSignals stopSignals;

    content_server::ContentServer server(*parsed.config);
    const auto started = server.Start();
    if (!started.ok) {
        std::cerr << "content-server: " << started.error << "\n";
        return EXIT_FAILURE;
    }
    // endl flushes, so a program reading this through a pipe learns the chosen port at once.
    std::cout << "listening on " << server.BaseUrl() << std::endl;

    stopSignals.Wait();
    server.Stop();
    return EXIT_SUCCESS;
}
