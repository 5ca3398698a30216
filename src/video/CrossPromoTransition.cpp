/*
 * Builds the store address for a promoted app and keeps, per entry, an integer preference that
 * tells whether the card was followed.
 */
#include "video/CrossPromoTransition.h"

#include "platform/PreferenceStore.h"
#include "platform/UrlOpener.h"
#include "video/CrossPromoData.h"

namespace video {

bool CrossPromoTransition::IsPlainPackageId(std::string_view id) { return platform::UrlOpener::IsPlainPackageId(id); }

std::optional<std::string> CrossPromoTransition::StoreUrl(const CrossPromoGame& game) {
    if (!IsPlainPackageId(game.LinkGooglePlay)) return std::nullopt;
    return std::string(kStorePrefix) + game.LinkGooglePlay;
}

std::string CrossPromoTransition::TransitionKey(std::string_view entryId) {
    return std::string(kTransitionKeyPrefix) + std::string(entryId);
}

bool CrossPromoTransition::IsFollowed(const platform::IPreferenceStore& preferences, std::string_view entryId) {
    return preferences.GetInt(TransitionKey(entryId), 0) != 0;
}

bool CrossPromoTransition::Follow(platform::IPreferenceStore& preferences, std::string_view entryId, const CrossPromoGame& game,
                                  const UrlOpener& open) {
    auto url = StoreUrl(game);
    if (!url) return false;
    // Stored before the opener runs and whatever its outcome, so the entry counts as followed even
    // when `open` is empty.
    preferences.SetInt(TransitionKey(entryId), 1);
    if (open) open(*url);
    return true;
}

}  // namespace video
