/*
 * Picks the app for the next back-fill unit from two persisted counters, one counting turns and
 * one pointing into the other-apps list. GetNextApp settles its two fixed cases before it touches
 * a counter; after that each call uses up a turn, and the list position moves on odd turns alone.
 */
#include "pymo/crosspromo/BackFillWaterafall.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/EnumNames.h"

namespace pymo::crosspromo {

std::string BackFillWaterafall::CounterKey(std::string_view format, AdType adType) {
    std::string type = platform::EnumToString(adType);
    // The lambda takes unsigned char because std::toupper is undefined for negative values other
    // than EOF.
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return fmt::format(fmt::runtime(format), type);
}

BackFillWaterafall::BackFillWaterafall(platform::IPreferenceStore& store, std::string bundleId, BackFillLocalizationData localizationData,
                                       AdType adType)
    : _bundleId(std::move(bundleId)),
      _localizationData(std::move(localizationData)),
      _mainAppCounter(store, CounterKey(BackFillWaterfallMainAppCounterPrefsFormat, adType), -1),
      _otherAppCounter(store, CounterKey(BackFillWaterfallOtherAppCounterPrefsFormat, adType), -1) {}

std::string BackFillWaterafall::OtherApp(int index) const {
    const auto& others = _localizationData.OtherApps;
    if (index < 0 || static_cast<std::size_t>(index) >= others.size()) return {};
    return others[static_cast<std::size_t>(index)];
}

std::string BackFillWaterafall::GetNextApp() {
    const std::string& main = _localizationData.MainApp;
    const auto& others = _localizationData.OtherApps;
    if (_bundleId == main) return OtherApp(0);
    if (!others.empty() && _bundleId == others.front()) return main;

    // A stored count out of its range (edited, or run up to the end) starts the turns again.
    auto next = [](int stored) { return stored < -1 || stored >= std::numeric_limits<int>::max() - 1 ? 0 : stored + 1; };
    const int mainCounter = next(_mainAppCounter.Value());
    _mainAppCounter.Value(mainCounter);
    // From the default -1 the first call stores 0 and gives the main app, the second stores 1 and
    // gives the first other app.
    if (mainCounter % 2 == 0) return main;

    const auto own = std::find(others.begin(), others.end(), _bundleId);
    const int ownIndex = own == others.end() ? -1 : static_cast<int>(own - others.begin());
    int otherCounter = next(_otherAppCounter.Value());
    // With others A, B, C, D and C running, ownIndex is 2, so the position goes 0, 1, 0, 1 and C
    // and D are never reached. An empty list also ends at 0, for which OtherApp returns an empty
    // string.
    if ((ownIndex >= 0 && otherCounter >= ownIndex) || otherCounter >= static_cast<int>(others.size()) || otherCounter < 0) otherCounter = 0;
    _otherAppCounter.Value(otherCounter);
    return OtherApp(otherCounter);
}

}  // namespace pymo::crosspromo
