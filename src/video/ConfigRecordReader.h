#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Container;
class ResourceStore;
}  // namespace platform
namespace framework {
class IDebugService;
}

namespace video {

// Reads a configuration record (catalogue, cross-promotion list, games list): the file of the data folder
// when it holds a record of its kind, else the shipped copy; each refusal goes to the developer log with its
// reason. A file over the configured size limit is never read.
class ConfigRecordReader {
public:
    using Log = std::function<void(std::string_view)>;

    void Inject(platform::Container& container);

    // `parse` (text, log) gives the record or none. None when neither the file nor the shipped copy holds one.
    template <class T, class Parse>
    [[nodiscard]] std::optional<T> LoadRecord(std::string_view fileName, std::string_view shippedPath, Parse&& parse) const {
        const Log log = [this](std::string_view line) { Say(line); };
        std::optional<T> record;
        if (auto text = ReadDataFile(fileName)) {
            record = parse(*text, log);
            if (!record) Say(std::string(fileName) + " is not usable; the shipped copy is loaded");
        }
        if (!record)
            if (auto shipped = ReadShipped(shippedPath)) {
                record = parse(*shipped, log);
                if (!record) Say("The shipped copy " + std::string(shippedPath) + " is not usable either");
            }
        return record;
    }

    // The file's text; none, logged unless the file is simply missing, when it cannot be taken.
    [[nodiscard]] std::optional<std::string> ReadDataFile(std::string_view fileName) const;
    [[nodiscard]] std::optional<std::string> ReadShipped(std::string_view resourcePath) const;
    void Say(std::string_view line) const;

    [[nodiscard]] const std::filesystem::path& DataDir() const { return _dataDir; }

private:
    const platform::ResourceStore* _resources = nullptr;
    framework::IDebugService* _debug = nullptr;
    std::filesystem::path _dataDir;
    std::uint64_t _maxFileSize = 0;
};

}  // namespace video
