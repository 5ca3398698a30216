/*
 * Borders become adjoining half-open ranges once, and each query labels the first range that holds
 * the time.
 */
#include "pymo/analytics/AnalyticsTimeRanges.h"

#include <limits>

#include <fmt/format.h>

namespace pymo::analytics {

AnalyticsTimeRanges::AnalyticsTimeRanges(const std::vector<int>& borders) {
    int low = 0;
    for (int border : borders) {
        if (border < 0) continue;
        _diapasons.push_back({low, border});
        low = border;
    }
    // Borders 10, 30, 60 give 0 to 10, 10 to 30, 30 to 60 and 60 upwards.
    _diapasons.push_back({low, std::numeric_limits<int>::max()});
}

std::string AnalyticsTimeRanges::GetDiapason(float time) const {
    for (std::size_t i = 0; i < _diapasons.size(); ++i) {
        const auto& range = _diapasons[i];
        // The lower border belongs to the range, so 10 gives "10_30" and 9.5 gives "less_10".
        // Negative times and NaN fit no range and end in the error label.
        if (!(static_cast<double>(range.LowBorder) <= time && time < static_cast<double>(range.HighBorder))) continue;
        if (i == 0) return fmt::format(TimerFormat, LowValue, range.HighBorder);
        if (i + 1 == _diapasons.size()) return fmt::format(TimerFormat, range.LowBorder, HighValue);
        return fmt::format(TimerFormat, range.LowBorder, range.HighBorder);
    }
    return DiapasonError;
}

std::string AnalyticsPeriodData::ToString() const {
    // fmt formats numbers the same whatever the locale.
    return _periodName.empty() ? fmt::format("{0}-{1}", _min, _max) : _periodName;
}

}  // namespace pymo::analytics
