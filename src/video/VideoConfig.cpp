/*
 * Loads the stored like list into memory at Awake and places cross-promotion entries into a
 * catalogue's seasons. Inject must run before Awake, which reads the preference store without a
 * null test. Parsing and placing are static, so they also work on text and catalogues that no
 * component holds.
 */
#include "video/VideoConfig.h"

#include <algorithm>

#include "platform/Container.h"
#include "platform/Json.h"
#include "platform/PreferenceStore.h"
#include "video/CrossPromoController.h"

namespace video {

void VideoConfig::Inject(platform::Container& container) {
    _crossPromoController = container.TryResolve<CrossPromoController>();
    _preferences = &container.Resolve<platform::IPreferenceStore>();
}

void VideoConfig::Awake() {
    // Appends to LikeList rather than replacing it.
    for (auto& id : ParseLikeList(_preferences->GetString(kLikeListKey))) LikeList.push_back(std::move(id));
}

std::vector<std::string> VideoConfig::ParseLikeList(std::string_view text) {
    std::vector<std::string> ids;
    auto document = platform::json::ParseJson(text);
    // Text that is not a JSON array gives an empty list; inside an array only the non-string
    // elements are dropped.
    if (!document || !document->is_array()) return ids;
    for (const auto& element : *document) {
        if (!element.is_string()) continue;
        const auto& id = element.get_ref<const std::string&>();
        // Older lists could hold an id twice; one removal must unlike it.
        if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

void VideoConfig::InjectCrossPromoSeries() {
    if (!_crossPromoController) return;
    InjectCrossPromoSeries(Languages, [this](const LanguagePack& pack) { return _crossPromoController->GetCrossPromoSeriesFor(pack); });
}

void VideoConfig::InjectCrossPromoSeries(Catalogue& catalogue,
                                         const std::function<std::vector<std::shared_ptr<Series>>(const LanguagePack&)>& entriesFor) {
    for (auto& pack : catalogue) {
        // Each pack gets its own entry objects; within a pack every season shares them.
        auto entries = entriesFor(pack);
        if (entries.empty()) continue;
        // Reverse iterators put the last entry first: entries a, b before episodes 1, 2 give b, a,
        // 1, 2. A second call would insert them again.
        for (auto& season : pack.Seasons) season->Series.insert(season->Series.begin(), entries.rbegin(), entries.rend());
    }
}

}  // namespace video
