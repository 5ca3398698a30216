#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace video {

struct ConfigText {
    // Spare bytes every text read here has past its end.
    static constexpr std::size_t kReadPadding = 64;

    // A file's bytes and kReadPadding zero bytes past them. The storage is not zeroed before the file is
    // read into it: a catalogue is megabytes, read while the logo plays.
    class Text {
    public:
        Text() = default;
        [[nodiscard]] const char* data() const { return bytes_.get(); }
        [[nodiscard]] std::size_t size() const { return size_; }
        [[nodiscard]] bool empty() const { return size_ == 0; }
        [[nodiscard]] std::string_view View() const { return {bytes_.get(), size_}; }
        operator std::string_view() const { return View(); }  // NOLINT: read as text wherever text is taken

    private:
        friend struct ConfigText;
        std::unique_ptr<char[]> bytes_;
        std::size_t size_ = 0;
    };

    struct ReadOutcome {
        std::optional<Text> text;
        // Why there is no text: "missing", "not a file", "larger than N bytes (size)" or "unreadable". Empty with a text.
        std::string error;
        [[nodiscard]] bool Missing() const { return !text && error == "missing"; }
    };

    // The whole file, unless it is missing, unreadable or larger than `maxBytes` (0: no limit), in which case
    // nothing of it is read. Never throws.
    [[nodiscard]] static ReadOutcome Read(const std::filesystem::path& path, std::uint64_t maxBytes);

    // The whole file; none when it is missing or cannot be read.
    [[nodiscard]] static std::optional<Text> ReadFile(const std::filesystem::path& path) { return Read(path, 0).text; }
};

}  // namespace video
