#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "video/CatalogueRead.h"
#include "video/LanguagePack.h"
#include "video/SeriesIdTable.h"

namespace platform {
class IPreferenceStore;
class Texture;
}  // namespace platform

namespace video {

class CrossPromoController;

// The one holder of the loaded catalogue, the like list and the small previews; lives for the whole run.
class VideoConfig : public platform::Component {
public:
    static constexpr std::string_view kLikeListKey = "Vod.LikeList";

    Catalogue Languages;  // empty until the catalogue load step runs
    std::vector<std::string> LikeList;  // ids in the order they were liked, each once
    SeriesIdTable UniqueSeriesIds;  // id -> Preview32Size, in catalogue order, first occurrence wins
    std::map<std::string, std::shared_ptr<platform::Texture>, std::less<>> PreviewsLod;
    bool IsLoaded = false;
    // The catalogue the download step has just fetched, not yet checked: the load step checks it and moves it
    // over "config.json" when it holds a catalogue.
    std::optional<std::filesystem::path> DownloadedCatalogueFile;
    // The catalogue's read, started ahead on a thread of its own while the logo plays, until the load step
    // takes it.
    CatalogueRead PendingRead;

    void Inject(platform::Container& container) override;

    // Puts the cross-promotion pseudo-episodes at the front of every season of every pack.
    void InjectCrossPromoSeries();
    // The same into any catalogue, with `entriesFor` (pack) making each pack's own entry objects.
    static void InjectCrossPromoSeries(Catalogue& catalogue,
                                       const std::function<std::vector<std::shared_ptr<Series>>(const LanguagePack&)>& entriesFor);

    // The stored like list: ids in order, without duplicates or empty ids; empty when absent or unreadable.
    [[nodiscard]] static std::vector<std::string> ParseLikeList(std::string_view text);

protected:
    void Awake() override;

private:
    CrossPromoController* _crossPromoController = nullptr;
    platform::IPreferenceStore* _preferences = nullptr;
};

}  // namespace video
