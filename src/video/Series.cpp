/*
 * Derives an episode's expected file size, preview size and folder from the quality the linked
 * service reports at the time of the call, so a change of quality needs no update here, and parses
 * its button time into seconds.
 */
#include "video/Series.h"

#include <charconv>
#include <cmath>

#include "video/VideoManager.h"
#include "video/VodDirs.h"

namespace video {

bool Series::IsFullHd() const { return manager_ && manager_->IsFullHDresolution(); }

std::uint64_t Series::ExpectedVideoSize() const { return IsFullHd() ? NormalQualityVideoSize : LowQualityVideoSize; }

std::uint64_t Series::ExpectedPreviewSize() const { return IsFullHd() ? Preview512Size : Preview256Size; }

std::string_view Series::QualityDir() const {
    return IsFullHd() ? VodDirs::NormalQualityVideoDirName : VodDirs::LowQualityVideoDirName;
}

double Series::NextButtonPushSeconds() const { return ParseSeconds(NextButtonPush); }

double Series::ParseSeconds(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // from_chars rejects a leading plus, so it is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return 0.0;
    double value = 0.0;
    // from_chars ignores the C locale, so "2.5" is two and a half seconds on every device.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The whole text must be a finite number: "2.5s" stops early and gives 0, as do "inf" and a
    // value out of range. A minus sign passes, so "-1" gives -1.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0.0;
    return value;
}

}  // namespace video
