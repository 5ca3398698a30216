#pragma once
// Turns a duration into a range label for reports ("less_10", "10_30", "60_plus"), and a named period that a
// number falls into. Nothing in the app uses them yet.

#include <optional>
#include <string>
#include <vector>

namespace pymo::analytics {

struct AnalyticsTimeRange {
    int LowBorder = 0;
    int HighBorder = 0;
};

class AnalyticsTimeRanges {
public:
    static constexpr const char* TimerFormat = "{0}_{1}";
    static constexpr const char* LowValue = "less";
    static constexpr const char* HighValue = "plus";
    static constexpr const char* DiapasonError = "diapason_error";

    // Borders in seconds, ascending; negative ones are skipped. The ranges run from 0 to the first border,
    // between borders, and from the last border on.
    explicit AnalyticsTimeRanges(const std::vector<int>& borders);

    [[nodiscard]] std::string GetDiapason(float time) const;
    [[nodiscard]] const std::vector<AnalyticsTimeRange>& Diapasons() const { return _diapasons; }

private:
    std::vector<AnalyticsTimeRange> _diapasons;
};

class AnalyticsPeriodData {
public:
    AnalyticsPeriodData(float min, float max, std::string periodName = {})
        : _periodName(std::move(periodName)), _min(min), _max(max) {}

    // min <= number < max.
    [[nodiscard]] bool Contains(float number) const { return _min <= number && number < _max; }
    // The name, or "min-max" when it has none.
    [[nodiscard]] std::string ToString() const;

    friend bool operator==(const AnalyticsPeriodData& period, float number) { return period.Contains(number); }
    // A missing period never equals.
    friend bool operator==(const std::optional<AnalyticsPeriodData>& period, float number) { return period && period->Contains(number); }

private:
    std::string _periodName;
    float _min;
    float _max;
};

}  // namespace pymo::analytics
