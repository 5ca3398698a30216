#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "video/ConfigText.h"

namespace platform {
class Container;
class ResourceStore;
}  // namespace platform
namespace framework {
class IDebugService;
}

namespace video {

// Where one configuration record is read from, resolved once so that the reading itself needs nothing of the
// app and can run on any thread: the data folder's file (never read past the size limit), else the shipped
// copy's file.
struct ConfigRecordSource {
    using Log = std::function<void(std::string_view)>;

    std::string fileName;
    std::filesystem::path dataFile;  // empty without a data folder
    std::uint64_t maxFileSize = 0;
    std::string shippedPath;
    std::optional<std::filesystem::path> shippedFile;

    // `parse` (text, log) gives the record or none. None when neither the file nor the shipped copy holds
    // one; each refusal goes to `log` with its reason.
    template <class T, class Parse>
    [[nodiscard]] std::optional<T> Load(const Log& log, Parse&& parse) const {
        std::optional<T> record;
        if (auto text = ReadDataFile(log)) {
            record = parse(*text, log);
            if (!record) log(fileName + " is not usable; the shipped copy is loaded");
        }
        if (!record)
            if (auto shipped = ReadShipped()) {
                record = parse(*shipped, log);
                if (!record) log("The shipped copy " + shippedPath + " is not usable either");
            }
        return record;
    }

    // The file's text; none, logged unless the file is simply missing, when it cannot be taken.
    [[nodiscard]] std::optional<ConfigText::Text> ReadDataFile(const Log& log) const;
    [[nodiscard]] std::optional<ConfigText::Text> ReadShipped() const;
};

// Reads a configuration record (catalogue, cross-promotion list, games list): the file of the data folder
// when it holds a record of its kind, else the shipped copy; each refusal goes to the developer log with its
// reason. A file over the configured size limit is never read.
class ConfigRecordReader {
public:
    using Log = ConfigRecordSource::Log;

    void Inject(platform::Container& container);

    // `parse` (text, log) gives the record or none. None when neither the file nor the shipped copy holds one.
    template <class T, class Parse>
    [[nodiscard]] std::optional<T> LoadRecord(std::string_view fileName, std::string_view shippedPath, Parse&& parse) const {
        return Source(fileName, shippedPath).Load<T>(SayLog(), std::forward<Parse>(parse));
    }

    [[nodiscard]] ConfigRecordSource Source(std::string_view fileName, std::string_view shippedPath) const;
    // The file's text; none, logged unless the file is simply missing, when it cannot be taken.
    [[nodiscard]] std::optional<ConfigText::Text> ReadDataFile(std::string_view fileName) const;
    void Say(std::string_view line) const;
    [[nodiscard]] Log SayLog() const {
        return [this](std::string_view line) { Say(line); };
    }

    [[nodiscard]] const std::filesystem::path& DataDir() const { return _dataDir; }

private:
    const platform::ResourceStore* _resources = nullptr;
    framework::IDebugService* _debug = nullptr;
    std::filesystem::path _dataDir;
    std::uint64_t _maxFileSize = 0;
};

}  // namespace video
