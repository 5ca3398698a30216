#include "video/CrossPromoTransition.h"

#include "platform/PreferenceStore.h"
#include "video/CrossPromoData.h"

namespace video {

bool CrossPromoTransition::IsPlainPackageId(std::string_view id) {
    if (id.empty() || id.size() > 255) return false;
    bool partStart = true;
    for (char c : id) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (c == '.') {
            if (partStart) return false;
            partStart = true;
            continue;
        }
        if (partStart && !letter) return false;
        if (!letter && !digit && c != '_') return false;
        partStart = false;
    }
    return !partStart;
}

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
    preferences.SetInt(TransitionKey(entryId), 1);
    if (open) open(*url);
    return true;
}

}  // namespace video
