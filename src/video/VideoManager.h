#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "video/CatalogueIndex.h"
#include "video/LanguagePack.h"
#include "video/SeasonId.h"
#include "video/SeriesIdTable.h"
#include "video/VodConsts.h"

namespace platform {
class IPreferenceStore;
}

namespace framework {
class IDebugService;
class ILocalizationController;
class SoundManager;
}  // namespace framework

namespace video {

class VideoConfig;

// The one catalogue service: quality, local paths and server addresses, look-ups, numbering and likes.
//
// One rule picks the current language's pack everywhere: the pack whose Name is the current language code
// (the last such pack when several are), else the first pack; a pack's FolderName (DirName, else Name) gives
// its paths and addresses, which are built only from plain-name segments (see PathSegments) and answer none
// otherwise. Look-ups by id or by episode go through an index of the catalogue, rebuilt whenever the
// catalogue's shape changes, so none walks the catalogue.
class VideoManager : public platform::Component {
public:
    static constexpr std::string_view kForcedHdKey = "Video.IsForcedHD";
    static constexpr int kFullHdMinScreenWidth = 1301;
    static constexpr std::string_view kLikeSound = "s_favouriteAdd";

    void Inject(platform::Container& container) override;

    [[nodiscard]] bool IsFullHDresolution() const { return _isFullHd; }
    [[nodiscard]] std::string CurrentLanguageCode() const;
    [[nodiscard]] const VodConsts& Consts() const { return _consts; }
    [[nodiscard]] const std::filesystem::path& PersistentDataPath() const { return _dataDir; }

    // Look-ups. None (or an empty list) when the catalogue holds nothing that fits.
    [[nodiscard]] const LanguagePack* CurrentPack() const;
    [[nodiscard]] std::span<const std::shared_ptr<Season>> GetLocalizedSeasonList() const;
    // The current pack first, then every pack; an id found nowhere gives the catalogue's first episode
    // (never a cross-promotion entry).
    [[nodiscard]] std::shared_ptr<Series> GetSeriesAtId(std::string_view seriesId) const;
    // The same search without the fallback.
    [[nodiscard]] std::shared_ptr<Series> FindSeries(std::string_view seriesId) const;
    // Position of the episode object in its own season; -1 when it is not there.
    [[nodiscard]] int GetSeriesIndex(const Series& series) const;
    // Position of the first season of the current pack that holds the episode object.
    [[nodiscard]] std::optional<SeasonId> GetSeasonIndexAtSeries(const Series& series) const;
    // The pack whose seasons include the episode's season.
    [[nodiscard]] const LanguagePack* PackOf(const Series& series) const;

    // Paths and addresses.
    // data folder / pack folder / season folder / quality folder / ID
    [[nodiscard]] std::optional<std::string> GenerateHddPath(const Series& series) const;
    [[nodiscard]] bool ExistInHdd(const Series& series) const;
    // video base / pack folder / season folder / quality folder / ID: where the episode streams from.
    [[nodiscard]] std::optional<std::string> GenerateVideoUrl(const Series& series) const;
    // previewQuality: "32x32", "256x256" or "512x512".
    [[nodiscard]] std::optional<std::string> GeneratePreviewPath(std::string_view seriesId, std::string_view previewQuality) const;
    [[nodiscard]] std::optional<std::string> GeneratePreviewUrl(std::string_view seriesId, std::string_view previewQuality) const;
    // The parts joined with "/", the first kept as it is.
    [[nodiscard]] static std::string PathCombine(std::initializer_list<std::string_view> parts);

    // Numbers every pack's episodes from 1 (cross-promotion entries keep 0) and fills the id -> small
    // preview size table. Running it again changes nothing.
    void GenerateUniqueSeriesIds();
    // The same for any catalogue and table (the catalogue's reader numbers it before handing it over).
    static void NumberEpisodes(Catalogue& catalogue, SeriesIdTable& table);
    // The numbering alone; `each` (season, episode) is handed every episode on the way, so the catalogue's
    // read links its episodes in the same walk.
    template <class Each>
    static void NumberInPacks(Catalogue& catalogue, Each&& each) {
        for (auto& pack : catalogue) {
            std::int32_t counter = 1;
            for (auto& season : pack.Seasons)
                for (auto& series : season->Series) {
                    if (!series->IsCrossPromo) series->Index = counter++;
                    each(*season, *series);
                }
        }
    }

    // Likes; the stored list is rewritten after every change.
    void AddLikeVideo(const Series& series);
    void DeleteLikeVideo(const Series& series);
    [[nodiscard]] bool IsLiked(std::string_view seriesId) const;
    // Keeps only the likes of the current pack's entries.
    void CutLocalLangFromLikeList();
    void SaveLikeListToMemory();
    void LoadLikeListFromMemory();

    // An index built with the catalogue off the main thread, for the catalogue now loaded (built again at
    // the first look-up if the catalogue is not what it was built from). `numbered`: the read also numbered
    // that catalogue and made the id table now held, so GenerateUniqueSeriesIds has nothing to do while the
    // catalogue keeps that shape and the table its size.
    void AdoptIndex(CatalogueIndex index, bool numbered = false);

protected:
    void Awake() override;

private:
    // The index of the catalogue as it stands now.
    [[nodiscard]] const CatalogueIndex& Index() const;
    [[nodiscard]] std::size_t CurrentPackIndex() const;

    VideoConfig* _videoCfg = nullptr;
    framework::ILocalizationController* _localizationController = nullptr;
    framework::SoundManager* _sndManager = nullptr;
    framework::IDebugService* _debug = nullptr;
    platform::IPreferenceStore* _preferences = nullptr;
    std::filesystem::path _dataDir;
    VodConsts _consts;
    bool _isFullHd = false;
    mutable CatalogueIndex index_;
    // The size of the id table the adopted index's read made (with the numbering), until the index is
    // rebuilt; none when the numbering is not known to be done.
    mutable std::optional<std::size_t> numberedIds_;
};

}  // namespace video
