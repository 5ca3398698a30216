#include "video/ConfigRecordReader.h"

#include "framework/IDebugService.h"
#include "platform/AppPaths.h"
#include "platform/Container.h"
#include "platform/ResourceStore.h"
#include "video/ConfigText.h"
#include "video/VodConsts.h"

namespace video {

void ConfigRecordReader::Inject(platform::Container& container) {
    _resources = container.TryResolve<platform::ResourceStore>();
    _debug = container.TryResolve<framework::IDebugService>();
    if (auto* paths = container.TryResolve<platform::AppPaths>()) _dataDir = paths->dataDir;
    _maxFileSize = VodConsts::From(container).MaxConfigFileSize;
}

void ConfigRecordReader::Say(std::string_view line) const {
    if (_debug) _debug->Log(line);
}

std::optional<std::string> ConfigRecordReader::ReadDataFile(std::string_view fileName) const {
    if (_dataDir.empty()) return std::nullopt;
    auto outcome = ConfigText::Read(_dataDir / std::string(fileName), _maxFileSize);
    if (!outcome.text && !outcome.Missing()) Say(std::string(fileName) + " is " + outcome.error + "; the shipped copy is loaded");
    return std::move(outcome.text);
}

std::optional<std::string> ConfigRecordReader::ReadShipped(std::string_view resourcePath) const {
    if (!_resources) return std::nullopt;
    return _resources->LoadText(resourcePath);
}

}  // namespace video
