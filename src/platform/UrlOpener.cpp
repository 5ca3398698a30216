/*
 * Vets an address against a short list of schemes and hands what passes to a replaceable launcher.
 * Open asks Admit for the string to launch, so a refused address is only logged and never reaches
 * the launcher. Admit passes web and mail addresses on unchanged, but builds a store address anew
 * from the configured page and the package id. Schemes are compared in lower case.
 */
#include "platform/UrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "platform/EngineLog.h"

namespace platform {

namespace {

// Empty when there is no usable scheme: no colon, nothing before it, a character other than
// letters, digits, '+', '-' and '.', or a first character that is no letter.
std::string LowerScheme(std::string_view address) {
    const auto colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme(address.substr(0, colon));
    for (char& c : scheme) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(u));
    }
    if (!std::isalpha(static_cast<unsigned char>(scheme.front()))) return {};
    return scheme;
}

bool PrintableAscii(std::string_view text) {
    // Holds whether char is signed or not: a byte of 0x80 or more is negative and fails the first
    // test, or else fails the second.
    return std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

// "//host..." with a host that is not empty.
bool HasHost(std::string_view rest) {
    if (rest.substr(0, 2) != "//") return false;
    const auto host = rest.substr(2);
    return !host.empty() && host.front() != '/' && host.front() != '?' && host.front() != '#' && host.front() != ':' &&
           host.front() != '@';
}

}  // namespace

UrlOpener::UrlOpener(Launcher launcher, std::string storePage, EngineLog* log)
    : launcher_(std::move(launcher)), storePage_(std::move(storePage)), log_(log) {}

bool UrlOpener::IsPlainPackageId(std::string_view id) {
    if (id.empty() || id.size() > 255) return false;
    // True where a part must begin, so "a..b" fails at its second dot and "a." at the final
    // return.
    bool partStart = true;
    for (char c : id) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (c == '.') {
            if (partStart) return false;
            partStart = true;
            continue;
        }
        if (partStart && !letter) return false;
        if (!letter && !digit && c != '_') return false;
        partStart = false;
    }
    return !partStart;
}

std::string UrlOpener::Printable(std::string_view address) {
    std::string out;
    for (char c : address.substr(0, 300)) {
        const auto u = static_cast<unsigned char>(c);
        // The backslash is escaped too, so a literal \x0a in the address can't be mistaken for a
        // newline written out.
        if (u < 0x20 || u >= 0x7f || c == '\\')
            out += fmt::format("\\x{:02x}", u);
        else
            out += c;
    }
    if (address.size() > 300) out += "...";
    return out;
}

std::optional<std::string> UrlOpener::Admit(std::string_view address) const {
    if (address.empty() || address.size() > kMaxLength || !PrintableAscii(address)) return std::nullopt;
    const std::string scheme = LowerScheme(address);
    // With no scheme this skips one character, which is in range since the address isn't empty,
    // and no branch below matches.
    const auto rest = address.substr(scheme.size() + 1);
    if (scheme == "https" || scheme == "http") {
        if (!HasHost(rest)) return std::nullopt;
        return std::string(address);
    }
    if (scheme == "mailto") {
        if (rest.empty() || rest.front() == '?') return std::nullopt;
        return std::string(address);
    }
    if (scheme == "market") {
        if (address.substr(0, kStorePrefix.size()) != kStorePrefix) return std::nullopt;
        const auto id = address.substr(kStorePrefix.size());
        if (!IsPlainPackageId(id)) return std::nullopt;
        std::string page = storePage_;
        const auto slot = page.find("{0}");
        if (slot == std::string::npos) return std::nullopt;
        page.replace(slot, 3, id);
        // The setting itself must pass as a web page.
        if (LowerScheme(page) != "https" || !PrintableAscii(page)) return std::nullopt;
        return page;
    }
    return std::nullopt;
}

UrlOpener::Result UrlOpener::Open(std::string_view address) {
    auto admitted = Admit(address);
    if (!admitted) {
        if (log_) log_->Warning("refused to open the address \"" + Printable(address) + "\"");
        return Result::Refused;
    }
    if (!launcher_ || !launcher_(*admitted)) {
        // Logged as it is, since Admit lets only printable ASCII through.
        if (log_) log_->Warning("the desktop could not open \"" + *admitted + "\"");
        return Result::LaunchFailed;
    }
    return Result::Opened;
}

UrlOpener::Launcher UrlOpener::SystemLauncher() {
    return [](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; };
}

}  // namespace platform
