#pragma once
// Following a cross-promotion card to the promoted app's store page. The store link from the downloaded
// list is outside input: only a plain package id ("com.maker.app") is turned into a store address, and the
// address goes to an opener that never passes it through a shell.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class IPreferenceStore;
}

namespace video {

struct CrossPromoGame;

class CrossPromoTransition {
public:
    static constexpr std::string_view kStorePrefix = "market://details?id=";
    static constexpr std::string_view kTransitionKeyPrefix = "Transition";
    using UrlOpener = std::function<void(const std::string& url)>;

    // Letters, digits, '_' and '.', dot-separated non-empty parts, starting with a letter; at most 255.
    [[nodiscard]] static bool IsPlainPackageId(std::string_view id);
    // The store address of the game, or none when its link is not a plain package id.
    [[nodiscard]] static std::optional<std::string> StoreUrl(const CrossPromoGame& game);
    [[nodiscard]] static std::string TransitionKey(std::string_view entryId);
    // Whether the entry was followed already (its preference is a nonzero integer).
    [[nodiscard]] static bool IsFollowed(const platform::IPreferenceStore& preferences, std::string_view entryId);

    // Stores the followed flag and opens the store page; false (nothing stored) for an unsafe link.
    static bool Follow(platform::IPreferenceStore& preferences, std::string_view entryId, const CrossPromoGame& game,
                       const UrlOpener& open);
};

}  // namespace video
