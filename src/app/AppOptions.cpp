/*
 * Turns the words of a command line into an AppOptions, or into a message for the user. One table,
 * built by Flags() on first use, drives both the parser and the help text, so a new option needs
 * only a new entry there. ParseAppOptions finds the entry for each word, works out its value and
 * hands it to the entry's apply function, which checks it where needed and stores it. Options are
 * applied from left to right, so a repeated one overwrites the earlier value, except --preference,
 * which adds to a list. The first error ends the parse, and nothing read before it is returned.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <functional>
#include <map>

namespace app {
namespace {

// The argument text does two jobs: when not empty it makes the parser demand a value, and it names
// that value in the help and in the "needs" message. The apply function returns nothing on success
// or the message to show, and gets an empty string when the option takes no value.
struct Flag {
    std::string name;
    std::string argument;  // empty: takes none
    std::string help;
    std::function<std::optional<std::string>(AppOptions&, const std::string&)> apply;
};

// The whole text must be one number that is not negative: "1.5" and "0" pass, while "", "5s" and
// "-1" give nothing. std::from_chars ignores the locale, so the decimal mark is a point
// everywhere, and it skips no leading space.
std::optional<double> ParseSeconds(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

const std::vector<Flag>& Flags() {
    // The order here is the order of the help text. An entry that can fail spells out its lambda's
    // return type, because a string and std::nullopt in one lambda leave the compiler no single
    // type to deduce.
    static const std::vector<Flag> flags = {
        {"--help", "", "show this help and exit", [](AppOptions& o, const std::string&) { o.help = true; return std::nullopt; }},
        {"--headless", "", "no window: draw the same frames offscreen, no sound output",
         [](AppOptions& o, const std::string&) {
             o.headless = true;
             return std::nullopt;
         }},
        {"--virtual-time", "", "advance 1/60 s per frame as fast as the machine allows",
         [](AppOptions& o, const std::string&) {
             o.virtualTime = true;
             return std::nullopt;
         }},
        {"--run-for", "SECONDS", "quit cleanly after this much app time",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             o.runFor = ParseSeconds(v);
             if (!o.runFor) return "--run-for takes a number of seconds, not \"" + v + "\"";
             return std::nullopt;
         }},
        {"--data-dir", "DIR", "the persistent data folder (default $XDG_DATA_HOME/kids-cartoons)",
         [](AppOptions& o, const std::string& v) {
             o.dataDir = v;
             return std::nullopt;
         }},
        {"--config-dir", "DIR", "the folder of the preference store (default $XDG_CONFIG_HOME/kids-cartoons)",
         [](AppOptions& o, const std::string& v) {
             o.configDir = v;
             return std::nullopt;
         }},
        {"--resources", "DIR", "an extra resource folder, looked up before the shipped ones",
         [](AppOptions& o, const std::string& v) {
             o.resourcesDir = v;
             return std::nullopt;
         }},
        {"--debug-build", "", "behave as a debug build", [](AppOptions& o, const std::string&) {
             o.debugBuild = true;
             return std::nullopt;
         }},
        {"--release-build", "", "behave as a release build", [](AppOptions& o, const std::string&) {
             // Writes the same field as --debug-build, so the later of the two on the command line
             // wins.
             o.debugBuild = false;
             return std::nullopt;
         }},
        {"--script", "FILE", "run an end-to-end script (one command a line); exit non-zero at the first failed expectation",
         [](AppOptions& o, const std::string& v) {
             o.script = v;
             return std::nullopt;
         }},
        {"--scene", "NAME", "start in this scene instead of \"Logo\" (developer pages such as SystemDialogDemo)",
         [](AppOptions& o, const std::string& v) {
             o.startScene = v;
             return std::nullopt;
         }},
        {"--window", "WxH", "the window size in pixels (default 1280x720)",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             auto x = v.find('x');
             int w = 0, h = 0;
             // The test for a missing "x" comes first, so the pointers made from its position are
             // formed only when there is one. Each side must be from 64 to 16384: "1280x720"
             // passes, "63x720" does not, and "1280X720" fails because only a small x separates.
             if (x == std::string::npos || std::from_chars(v.data(), v.data() + x, w).ec != std::errc() ||
                 std::from_chars(v.data() + x + 1, v.data() + v.size(), h).ec != std::errc() || w < 64 || h < 64 || w > 16384 ||
                 h > 16384)
                 return "--window takes WIDTHxHEIGHT, such as 1280x720, not \"" + v + "\"";
             o.windowWidth = w;
             o.windowHeight = h;
             return std::nullopt;
         }},
        {"--fullscreen", "", "fill the screen", [](AppOptions& o, const std::string&) {
             o.fullscreen = true;
             return std::nullopt;
         }},
        {"--lang", "CODE", "use this language instead of the device's (en, ru, es, ar)",
         [](AppOptions& o, const std::string& v) {
             o.language = v;
             return std::nullopt;
         }},
        {"--offline", "", "behave as if the device had no network", [](AppOptions& o, const std::string&) {
             o.offline = true;
             return std::nullopt;
         }},
        {"--content-server", "URL", "the content server's base address",
         [](AppOptions& o, const std::string& v) {
             o.contentServer = v;
             return std::nullopt;
         }},
        {"--games-server", "URL", "the games list server's base address",
         [](AppOptions& o, const std::string& v) {
             o.gamesServer = v;
             return std::nullopt;
         }},
        {"--safe-area", "L,T,R,B", "simulate a notch: insets of the safe area in pixels",
         [](AppOptions& o, const std::string& v) {
             // Kept as text; the four numbers are not parsed or checked at this point.
             o.safeArea = v;
             return std::nullopt;
         }},
        {"--device", "phone|tablet", "override the device class", [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             if (v != "phone" && v != "tablet") return "--device takes phone or tablet, not \"" + v + "\"";
             o.deviceClass = v;
             return std::nullopt;
         }},
        {"--with-sdk", "", "also install the services SDK, which asks the configuration servers for the app's records",
         [](AppOptions& o, const std::string&) {
             o.withSdk = true;
             return std::nullopt;
         }},
        {"--ads-test-screen", "", "with --with-sdk: open the ad mediation's test screen at start",
         [](AppOptions& o, const std::string&) {
             // Sets only its own field: it does not switch on --with-sdk, nor is it an error here
             // to leave that out. The same goes for the --config options below.
             o.adsTestScreen = true;
             return std::nullopt;
         }},
        {"--dev-tools", "", "install the debug panel; a tap in the upper left corner switches it on (a 3 s hold first in release builds)",
         [](AppOptions& o, const std::string&) {
             o.devTools = true;
             return std::nullopt;
         }},
        {"--config-host", "HOST", "with --with-sdk: the configuration servers are LABEL.HOST",
         [](AppOptions& o, const std::string& v) {
             o.configHost = v;
             return std::nullopt;
         }},
        {"--config-connect", "HOST:PORT", "with --with-sdk: connect to every configuration server there (a stand-in server)",
         [](AppOptions& o, const std::string& v) {
             o.configConnect = v;
             return std::nullopt;
         }},
        {"--config-ca", "FILE", "with --with-sdk: check the configuration servers' certificates against this CA file",
         [](AppOptions& o, const std::string& v) {
             o.configCa = v;
             return std::nullopt;
         }},
        {"--preference", "KEY=INTEGER", "store this preference before the app starts (repeatable), as an earlier run would have",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             // Splits at the first "=", so a key cannot contain one. In "--preference=volume=3"
             // the parser has already cut at its own first "=", so "volume=3" arrives here and
             // gives the key "volume" and the value 3.
             const auto eq = v.find('=');
             int value = 0;
             const char* end = v.data() + v.size();
             if (eq == std::string::npos || eq == 0) return "--preference takes KEY=INTEGER, not \"" + v + "\"";
             auto [at, error] = std::from_chars(v.data() + eq + 1, end, value);
             // Refuses an empty value, a number too large for an int, and anything left after the
             // digits, as in "3x". A minus sign is accepted, a plus sign is not.
             if (error != std::errc() || at != end || eq + 1 == v.size()) return "--preference takes KEY=INTEGER, not \"" + v + "\"";
             // Appended without looking for the key, so a key given twice stays in the list twice,
             // in command line order.
             o.preferences.emplace_back(v.substr(0, eq), value);
             return std::nullopt;
         }},
    };
    return flags;
}

}  // namespace

// The arguments must not include the program's name, since the first word is read as an option
// like the rest. The variant holds either the finished options or one message, never both.
std::variant<AppOptions, std::string> ParseAppOptions(const std::vector<std::string>& arguments) {
    AppOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        // Being optional, it tells "--lang=" (an empty value was given) from "--lang" (none was,
        // so the next word is taken).
        std::optional<std::string> inlineValue;
        if (auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            // The value is copied out before the name is cut, as both come from the same string:
            // "--window=800x600" becomes "--window" and "800x600".
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const Flag* flag = nullptr;
        // Names must match exactly, with no abbreviations. The pointer stays valid because the
        // table is static and const.
        for (auto& f : Flags())
            if (f.name == name) flag = &f;
        if (!flag) return "unknown option \"" + arguments[i] + "\" (see --help)";
        std::string value;
        if (!flag->argument.empty()) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < arguments.size()) {
                // Moving the index on keeps the loop from reading the value again as an option.
                // The word is taken as it stands, even if it starts with "--".
                value = arguments[++i];
            } else {
                return name + " needs " + flag->argument;
            }
        } else if (inlineValue) {
            // A value on a plain switch, such as "--offline=1", is an error, so "--offline=0"
            // cannot pass for switching it off.
            return name + " takes no value";
        }
        if (auto error = flag->apply(options, value)) return *error;
    }
    return options;
}

std::string AppHelpText(const std::string& programName) {
    std::string text = "Usage: " + programName + " [options]\n\nA cartoon library for children.\n\nOptions:\n";
    for (auto& f : Flags()) {
        std::string left = "  " + f.name + (f.argument.empty() ? "" : " " + f.argument);
        // Pads the left column to 28 characters. The guard matters because resize would cut a
        // longer text; "--config-connect HOST:PORT" with its indent is exactly 28, and a longer
        // entry would push its own help text to the right.
        if (left.size() < 28) left.resize(28, ' ');
        text += left + " " + f.help + "\n";
    }
    return text;
}

}  // namespace app
