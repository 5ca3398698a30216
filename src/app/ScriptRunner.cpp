/*
 * Reads a script of one command per line and runs it against the world, frame by frame. LoadText
 * checks each line against the registered commands, so these must be registered first, and a wrong
 * name or argument count is found before anything runs. Tick then calls the current command with
 * the seconds since its first call and moves on when it is done. Pending leaves the rest to the
 * next frame, and a failure keeps its line number and message.
 */
#include "app/ScriptRunner.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "platform/World.h"

namespace app {
namespace {
std::optional<double> Number(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

ScriptRunner::ScriptRunner(platform::World& world) : world_(&world) { RegisterBuiltins(); }

void ScriptRunner::Register(std::string name, std::size_t minArgs, std::size_t maxArgs, Command command) {
    // Registering a name again replaces the earlier command, built-in ones included.
    commands_[std::move(name)] = Registered{minArgs, maxArgs, std::move(command)};
}

void ScriptRunner::RegisterBuiltins() {
    Register("wait", 1, 1, [](const auto& args, double elapsed) {
        auto seconds = Number(args[0]);
        if (!seconds) return Outcome::Fail("wait takes seconds, not \"" + args[0] + "\"");
        // The small allowance keeps a rounding error in the subtracted times from costing one more
        // frame.
        return elapsed + 1e-9 >= *seconds ? Outcome::Done() : Outcome::Pending();
    });
    Register("wait-scene", 1, 2, [this](const auto& args, double elapsed) {
        // A time-out that is no number becomes -1 and shares the message for negative ones. The
        // default of 30 never gets there, so args[1] exists whenever that message is built.
        const double timeout = args.size() > 1 ? Number(args[1]).value_or(-1) : 30.0;
        if (timeout < 0) return Outcome::Fail("wait-scene takes a time-out in seconds, not \"" + args[1] + "\"");
        // The name alone is not enough: while a load is pending, the scene that is still active
        // may bear the same name.
        if (world_->ActiveSceneName() == args[0] && !world_->IsSceneLoadPending()) return Outcome::Done();
        if (elapsed > timeout)
            return Outcome::Fail(fmt::format("the scene \"{}\" did not arrive within {:g} s; the scene is \"{}\"", args[0], timeout,
                                             world_->ActiveSceneName()));
        return Outcome::Pending();
    });
    Register("expect-scene", 1, 1, [this](const auto& args, double) {
        if (world_->ActiveSceneName() == args[0]) return Outcome::Done();
        return Outcome::Fail("expected the scene \"" + args[0] + "\", but it is \"" + world_->ActiveSceneName() + "\"");
    });
    Register("quit", 0, 0, [this](const auto&, double) {
        quit_ = true;
        return Outcome::Done();
    });
}

// Gives the words, or a message when a quote stays open. Quotes may stand inside a word: a"b c"d
// is the one word ab cd.
std::variant<std::vector<std::string>, std::string> ScriptRunner::SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string current;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            // Within quotes a backslash escapes only a quote or another backslash; before other
            // characters, and outside quotes, it is kept as it is.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                current += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == '"') {
            quoted = true;
            // Marks a word even if nothing follows in the quotes, so "" yields an empty argument
            // instead of vanishing.
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::move(current));
            // A moved-from string has no specified content, so it is emptied before the next word.
            current.clear();
            inWord = false;
        } else {
            current += c;
            inWord = true;
        }
    }
    if (quoted) return std::string("a quote is not closed");
    if (inWord) words.push_back(std::move(current));
    return words;
}

std::optional<std::string> ScriptRunner::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot read the script " + file.string();
    // Made absolute at once, so that a later change of the working directory does not alter it.
    base_ = std::filesystem::absolute(file).parent_path();
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(text.str());
}

std::optional<std::string> ScriptRunner::LoadText(const std::string& text) {
    lines_.clear();
    next_ = 0;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counts blank and comment lines as well, so messages give the number an editor shows.
        ++number;
        auto start = raw.find_first_not_of(" \t\r");
        // A # starts a comment only as the first visible character of a line. The lines that pass
        // have at least one word, which words.front() below relies on.
        if (start == std::string::npos || raw[start] == '#') continue;
        auto split = SplitWords(raw);
        if (auto* error = std::get_if<std::string>(&split)) return "line " + std::to_string(number) + ": " + *error;
        auto words = std::get<std::vector<std::string>>(std::move(split));
        Line line{number, words.front(), {words.begin() + 1, words.end()}};
        auto command = commands_.find(line.command);
        if (command == commands_.end()) return "line " + std::to_string(number) + ": unknown command \"" + line.command + "\"";
        if (line.args.size() < command->second.minArgs || line.args.size() > command->second.maxArgs)
            return "line " + std::to_string(number) + ": \"" + line.command + "\" takes " + std::to_string(command->second.minArgs) +
                   (command->second.maxArgs != command->second.minArgs ? " to " + std::to_string(command->second.maxArgs) : "") +
                   " arguments";
        lines_.push_back(std::move(line));
    }
    return std::nullopt;
}

void ScriptRunner::Tick() {
    // Read once for the whole call, so a command that starts in this frame gets an elapsed time of
    // exactly 0, the value by which commands know their first call.
    const double now = world_->GetTime().TimeSinceStart();
    while (!Finished() && !quit_) {
        const Line& line = lines_[next_];
        if (!startedAt_) startedAt_ = now;
        auto outcome = commands_.at(line.command).command(line.args, now - *startedAt_);
        // Keeps startedAt_, so the same line goes on next frame: a tap begun at 2.00 s is called
        // with 0 and is done at about 2.05 s. Commands that finish at once run one after another
        // in a single frame.
        if (outcome.kind == Outcome::Kind::Pending) return;
        startedAt_.reset();
        if (outcome.kind == Outcome::Kind::Failed) {
            failed_ = true;
            failure_ = "script line " + std::to_string(line.number) + " (" + line.command + "): " + outcome.message;
            return;
        }
        ++next_;
    }
}

}  // namespace app
