#include "video/ConfigText.h"

#include <cstring>
#include <fstream>
#include <system_error>

namespace video {

ConfigText::ReadOutcome ConfigText::Read(const std::filesystem::path& path, std::uint64_t maxBytes) {
    ReadOutcome outcome;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        outcome.error = "missing";
        return outcome;
    }
    if (!std::filesystem::is_regular_file(status)) {
        outcome.error = "not a file";
        return outcome;
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        outcome.error = "unreadable (" + error.message() + ")";
        return outcome;
    }
    if (maxBytes != 0 && size > maxBytes) {
        outcome.error = "larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(size) + ")";
        return outcome;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        outcome.error = "unreadable";
        return outcome;
    }
    // One read of the whole file: the catalogue can be megabytes and is read while the logo plays. Room
    // past the end lets the catalogue's parser read the text where it lies (CatalogueReader::kPadding).
    Text text;
    text.size_ = static_cast<std::size_t>(size);
    text.bytes_ = std::make_unique_for_overwrite<char[]>(text.size_ + kReadPadding);
    std::memset(text.bytes_.get() + text.size_, 0, kReadPadding);
    if (!in.read(text.bytes_.get(), static_cast<std::streamsize>(size))) {
        outcome.error = "unreadable";
        return outcome;
    }
    outcome.text = std::move(text);
    return outcome;
}

}  // namespace video
