/*
 * Resolves where a configuration record lives and reads its bytes. The reader takes the data
 * folder, size limit and resource store from the container once, in Inject; Source then packs them
 * into a ConfigRecordSource, whose Load tries the data file first and the shipped file second.
 */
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

// The source owns copies of both names and paths, so it can outlive the views passed in. A missing
// data folder or resource store leaves its path unset, which the read methods take as no text.
ConfigRecordSource ConfigRecordReader::Source(std::string_view fileName, std::string_view shippedPath) const {
    ConfigRecordSource source;
    source.fileName = std::string(fileName);
    if (!_dataDir.empty()) source.dataFile = _dataDir / source.fileName;
    source.maxFileSize = _maxFileSize;
    source.shippedPath = std::string(shippedPath);
    if (_resources) source.shippedFile = _resources->FilePath(shippedPath);
    return source;
}

std::optional<ConfigText::Text> ConfigRecordReader::ReadDataFile(std::string_view fileName) const {
    return Source(fileName, {}).ReadDataFile(SayLog());
}

std::optional<ConfigText::Text> ConfigRecordSource::ReadDataFile(const Log& log) const {
    if (dataFile.empty()) return std::nullopt;
    auto outcome = ConfigText::Read(dataFile, maxFileSize);
    // A missing file is normal and stays quiet. With a limit of 1000, a 1500-byte config.json logs
    // "config.json is larger than 1000 bytes (1500); the shipped copy is loaded".
    if (!outcome.text && !outcome.Missing()) log(fileName + " is " + outcome.error + "; the shipped copy is loaded");
    // The text owns its buffer through a unique_ptr and cannot be copied, so it is moved out of
    // the outcome.
    return std::move(outcome.text);
}

std::optional<ConfigText::Text> ConfigRecordSource::ReadShipped() const {
    if (!shippedFile) return std::nullopt;
    // The size limit applies to the data file only; the shipped copy is read whatever its size.
    return ConfigText::ReadFile(*shippedFile);
}

}  // namespace video
