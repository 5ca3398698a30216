#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/GameOperation.h"
#include "video/ConfigText.h"

namespace platform {
class ResourceStore;
}
namespace framework {
class IDebugService;
}

namespace video {

// What the three load steps share: a configuration file of the data folder is read once per process when it
// holds a record of its kind, else the shipped copy is; each refusal goes to the developer log with its
// reason. A file over the configured size limit is never read.
class ConfigLoadStep : public framework::GameOperation {
public:
    void Inject(platform::Container& container) override;

protected:
    using Log = std::function<void(std::string_view)>;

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

    void Say(std::string_view line) const;

private:
    // The file's text; none, logged unless the file is simply missing, when it cannot be taken.
    [[nodiscard]] std::optional<std::string> ReadDataFile(std::string_view fileName) const;
    [[nodiscard]] std::optional<std::string> ReadShipped(std::string_view resourcePath) const;

    const platform::ResourceStore* _resources = nullptr;
    framework::IDebugService* _debug = nullptr;
    std::filesystem::path _dataDir;
    std::uint64_t _maxFileSize = 0;
};

}  // namespace video
