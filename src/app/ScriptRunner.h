#pragma once
// Drives the app from a script, one command a line, as a person would: wait, tap, look, check. The first
// expectation that fails ends the run with a message naming the line.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {
class World;
}

namespace app {

class ScriptRunner {
public:
    struct Line {
        int number = 0;
        std::string command;
        std::vector<std::string> args;
    };
    // What a command says after a frame: done, not yet (asked again next frame), or failed.
    struct Outcome {
        enum class Kind { Done, Pending, Failed } kind = Kind::Done;
        std::string message;
        static Outcome Done() { return {}; }
        static Outcome Pending() { return {Kind::Pending, {}}; }
        static Outcome Fail(std::string message) { return {Kind::Failed, std::move(message)}; }
    };
    // `elapsed`: app seconds since the command started.
    using Command = std::function<Outcome(const std::vector<std::string>& args, double elapsed)>;

    explicit ScriptRunner(platform::World& world);

    // Reads the script; a message for a file that cannot be read or a line that cannot be parsed.
    [[nodiscard]] std::optional<std::string> Load(const std::filesystem::path& file);
    [[nodiscard]] std::optional<std::string> LoadText(const std::string& text);

    // `minArgs`/`maxArgs` are checked when the script loads, so a typo fails before anything runs.
    void Register(std::string name, std::size_t minArgs, std::size_t maxArgs, Command command);

    // Runs commands until one has to wait for a later frame.
    void Tick();
    [[nodiscard]] bool Finished() const { return next_ >= lines_.size() || failed_; }
    [[nodiscard]] bool Failed() const { return failed_; }
    [[nodiscard]] const std::string& FailureMessage() const { return failure_; }
    [[nodiscard]] bool QuitRequested() const { return quit_; }
    // The script's folder: relative file names in commands are taken from there.
    [[nodiscard]] std::filesystem::path Resolve(const std::string& file) const {
        std::filesystem::path p(file);
        return p.is_absolute() ? p : base_ / p;
    }

    // Splits a line into words; double quotes group words and backslash escapes a quote.
    [[nodiscard]] static std::variant<std::vector<std::string>, std::string> SplitWords(const std::string& line);

private:
    struct Registered {
        std::size_t minArgs = 0, maxArgs = 0;
        Command command;
    };
    void RegisterBuiltins();

    platform::World* world_;
    std::map<std::string, Registered> commands_;
    std::vector<Line> lines_;
    std::filesystem::path base_ = std::filesystem::current_path();
    std::size_t next_ = 0;
    std::optional<double> startedAt_;
    bool failed_ = false;
    bool quit_ = false;
    std::string failure_;
};

}  // namespace app
