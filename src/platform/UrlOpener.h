#pragma once
// Opens an address in the desktop's own handler (browser, mail program). Every address passes an
// allow-list first: "https:" and "http:" with a host, "mailto:" with a recipient, and the store form
// "market://details?id=ID" (ID a plain package id), which becomes the store's web page. Anything else
// (another scheme, no scheme, a space, a control or non-ASCII byte, an option-like "-x") is refused and
// logged, never handed on. The system launcher runs the desktop's opener with the address as one argument,
// without a shell; tests and scripts swap in a launcher that records instead.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class EngineLog;

class UrlOpener {
public:
    // Hands the admitted address to the system; false when the system could not start its handler.
    using Launcher = std::function<bool(const std::string& address)>;
    enum class Result { Opened, Refused, LaunchFailed };

    static constexpr std::string_view kStorePrefix = "market://details?id=";
    static constexpr std::size_t kMaxLength = 8192;

    // `storePage`: the web page of a store entry, "{0}" standing for the package id.
    UrlOpener(Launcher launcher, std::string storePage, EngineLog* log = nullptr);

    Result Open(std::string_view address);
    // The address the system would be given, or none when the address is refused.
    [[nodiscard]] std::optional<std::string> Admit(std::string_view address) const;

    void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    [[nodiscard]] const std::string& StorePage() const { return storePage_; }

    // Letters, digits and '_' in dot-separated parts that start with a letter; at most 255.
    [[nodiscard]] static bool IsPlainPackageId(std::string_view id);
    // The address with control and non-ASCII bytes written as \xNN: safe to put in one log line.
    [[nodiscard]] static std::string Printable(std::string_view address);
    // The desktop's opener (SDL's, which starts xdg-open with the address as its one argument).
    [[nodiscard]] static Launcher SystemLauncher();

private:
    Launcher launcher_;
    std::string storePage_;
    EngineLog* log_;
};

}  // namespace platform
