/*
 * Turns episodes and ids into paths, addresses, positions and numbers, and keeps the like list in
 * step with the preference store. The catalogue, id table and likes live in VideoConfig; this
 * class holds only an index over them, which Index() refreshes on demand. Inject must come first,
 * since nearly all methods use the config or preferences without a null test. The localization,
 * sound and debug services are optional and tested at each use.
 */
#include "video/VideoManager.h"

#include <algorithm>
#include <system_error>

#include "framework/IDebugService.h"
#include "framework/ILocalizationController.h"
#include "framework/SoundManager.h"
#include "platform/AppPaths.h"
#include "platform/Container.h"
#include "platform/Json.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "video/PathSegments.h"
#include "video/VideoConfig.h"
#include "video/VodDirs.h"

namespace video {

void VideoManager::Inject(platform::Container& container) {
    _videoCfg = &container.Resolve<VideoConfig>();
    _localizationController = container.TryResolve<framework::ILocalizationController>();
    _sndManager = container.TryResolve<framework::SoundManager>();
    _debug = container.TryResolve<framework::IDebugService>();
    _preferences = &container.Resolve<platform::IPreferenceStore>();
    _dataDir = container.Resolve<platform::AppPaths>().dataDir;
    _consts = VodConsts::From(container);
}

// The preference can only force full HD on: with any value but 1 the width decides, so 1300 gives
// false and 1301 true.
void VideoManager::Awake() {
    // Decided once: a window resized later keeps the quality its downloads were made for.
    _isFullHd = _preferences->GetInt(kForcedHdKey) == 1 || GetWorld().GetScreen().Width() >= kFullHdMinScreenWidth;
}

std::string VideoManager::CurrentLanguageCode() const {
    return _localizationController ? _localizationController->CurrentLanguageCode() : std::string();
}

// A const look-up may rebuild the index here, which is why both members are mutable. Look-ups go
// through this method rather than index_, or they could answer from an outdated catalogue.
const CatalogueIndex& VideoManager::Index() const {
    if (!index_.IsCurrentFor(_videoCfg->Languages)) {
        index_.Build(_videoCfg->Languages);
        // The numbering was known only for the catalogue the old index described, so that
        // knowledge goes with it.
        numberedIds_.reset();
    }
    return index_;
}

// The catalogue and the id table must already be in VideoConfig when this is called: the index is
// tied to Languages as it stands, and the table's present size is what GenerateUniqueSeriesIds
// later compares against.
void VideoManager::AdoptIndex(CatalogueIndex index, bool numbered) {
    index_ = std::move(index);
    index_.MovedTo(_videoCfg->Languages);
    numberedIds_.reset();
    if (numbered) numberedIds_ = _videoCfg->UniqueSeriesIds.size();
}

// With packs en, de, en the code "en" gives 2, and "fr", matching none, gives 0. kNone is returned
// only for an empty catalogue, so callers test for it before indexing.
std::size_t VideoManager::CurrentPackIndex() const {
    const auto& packs = _videoCfg->Languages;
    if (packs.empty()) return CatalogueIndex::kNone;
    const std::string code = CurrentLanguageCode();
    // The last pack named by the code wins, so a catalogue can replace a language's pack by appending one.
    for (std::size_t i = packs.size(); i-- > 0;)
        if (packs[i].Name == code) return i;
    return 0;
}

const LanguagePack* VideoManager::CurrentPack() const {
    const std::size_t index = CurrentPackIndex();
    return index == CatalogueIndex::kNone ? nullptr : &_videoCfg->Languages[index];
}

// The span views the pack's own vector, so it must not be kept across a change to the catalogue.
std::span<const std::shared_ptr<Season>> VideoManager::GetLocalizedSeasonList() const {
    const auto* pack = CurrentPack();
    if (!pack) return {};
    return pack->Seasons;
}

std::shared_ptr<Series> VideoManager::FindSeries(std::string_view seriesId) const {
    const auto& index = Index();
    // When packs share an id, the current language's episode wins over one found elsewhere.
    if (const auto* found = index.FindInPack(CurrentPackIndex(), seriesId)) return *found;
    if (const auto* found = index.Find(seriesId)) return *found;
    return nullptr;
}

std::shared_ptr<Series> VideoManager::GetSeriesAtId(std::string_view seriesId) const {
    if (auto found = FindSeries(seriesId)) return found;
    // A pseudo-episode has no video, so it is no stand-in for a missing episode.
    return Index().FirstEpisode();
}

int VideoManager::GetSeriesIndex(const Series& series) const {
    if (!series.Season) return -1;
    return Index().PositionInOwnSeason(series);
}

// The index gives a zero-based position, negative when the current pack lacks the episode;
// SeasonIdOfPosition turns it into the id callers use.
std::optional<SeasonId> VideoManager::GetSeasonIndexAtSeries(const Series& series) const {
    const std::size_t pack = CurrentPackIndex();
    if (pack == CatalogueIndex::kNone) return std::nullopt;
    const int season = Index().FirstSeasonInPack(pack, series);
    if (season < 0) return std::nullopt;
    return SeasonIdOfPosition(season);
}

const LanguagePack* VideoManager::PackOf(const Series& series) const {
    if (!series.Season) return nullptr;
    const std::size_t pack = Index().PackOfSeason(series.Season);
    return pack == CatalogueIndex::kNone ? nullptr : &_videoCfg->Languages[pack];
}

// Uses the pack that owns the episode's season, not the current one, so a downloaded file keeps
// its path after a language switch. Pack folder "en", season folder "s1", quality folder "q" and
// ID "a.mp4" give "en/s1/q/a.mp4" under the data folder. PackOf also guards the use of Season: it
// returns null when the episode has none.
std::optional<std::string> VideoManager::GenerateHddPath(const Series& series) const {
    const auto* pack = PackOf(series);
    if (!pack) return std::nullopt;
    auto path = PathSegments::Join(_dataDir, {pack->FolderName(), series.Season->DirName, series.QualityDir(), series.ID});
    if (!path) return std::nullopt;
    return path->string();
}

bool VideoManager::ExistInHdd(const Series& series) const {
    auto path = GenerateHddPath(series);
    std::error_code error;
    // Tests presence only, so a partly downloaded file counts as existing. A file system error
    // gives false instead of an exception.
    return path && std::filesystem::is_regular_file(*path, error);
}

std::optional<std::string> VideoManager::GenerateVideoUrl(const Series& series) const {
    const auto* pack = PackOf(series);
    if (!pack) return std::nullopt;
    return PathSegments::JoinUrl(_consts.ServerVideoUrl, {pack->FolderName(), series.Season->DirName, series.QualityDir(), series.ID});
}

// A cross-promotion preview is stored under the bare id in its own folder, while an episode's id
// swaps its extension, so "ep1.mp4" becomes "ep1.jpg". An id unknown to the catalogue is treated
// as an episode and still gets a path.
std::optional<std::string> VideoManager::GeneratePreviewPath(std::string_view seriesId, std::string_view previewQuality) const {
    auto found = FindSeries(seriesId);
    std::optional<std::filesystem::path> path;
    if (found && found->IsCrossPromo)
        path = PathSegments::Join(_dataDir, {VodDirs::CrossPromoDirName, previewQuality, seriesId});
    else if (PathSegments::IsPlainName(seriesId))
        path = PathSegments::Join(_dataDir, {VodDirs::PreviewDirName, previewQuality, PathSegments::ReplaceExtension(seriesId, "jpg")});
    if (!path) return std::nullopt;
    return path->string();
}

std::optional<std::string> VideoManager::GeneratePreviewUrl(std::string_view seriesId, std::string_view previewQuality) const {
    // The raw id is tested first because both branches below alter it before JoinUrl sees it.
    if (!PathSegments::IsPlainName(seriesId)) return std::nullopt;
    auto found = FindSeries(seriesId);
    // The server's cross-promotion name is the id with ".jpg" added, not swapped in: "promo.a"
    // gives "promo.a.jpg". The local path keeps the id unchanged, so the two names differ.
    if (found && found->IsCrossPromo)
        return PathSegments::JoinUrl(_consts.ServerCrossPromoUrl, {VodDirs::PreviewDirName, previewQuality, std::string(seriesId) + ".jpg"});
    return PathSegments::JoinUrl(_consts.ServerVideoUrl, {VodDirs::PreviewDirName, previewQuality, PathSegments::ReplaceExtension(seriesId, "jpg")});
}

std::string VideoManager::PathCombine(std::initializer_list<std::string_view> parts) {
    std::string out;
    bool first = true;
    for (auto part : parts) {
        // The flag, not an emptiness test on the result, decides the slash, so an empty first part
        // followed by "b" still gives "/b". Parts are joined as given, without the plain-name test
        // the path methods use.
        if (!first) out.push_back('/');
        out += part;
        first = false;
    }
    return out;
}

void VideoManager::GenerateUniqueSeriesIds() {
    // The catalogue's read numbered it and made the table; a catalogue whose lists are still the ones it read
    // gets the same numbers and ids again, so they are not walked a second time.
    if (numberedIds_ && *numberedIds_ == _videoCfg->UniqueSeriesIds.size() && index_.IsCurrentFor(_videoCfg->Languages)) return;
    NumberEpisodes(_videoCfg->Languages, _videoCfg->UniqueSeriesIds);
}

void VideoManager::NumberEpisodes(Catalogue& catalogue, SeriesIdTable& table) {
    std::size_t count = 0;
    // The callback counts every entry, cross-promotion ones and repeats included, so the count is
    // an upper bound for the table's size.
    NumberInPacks(catalogue, [&count](const Season&, const Series&) { ++count; });
    table.reserve(count);
    // A table already made from this catalogue lists its ids in this very order: an id equal to the next
    // entry is known to be there, without a look-up (an id that is not simply goes the slow way).
    std::size_t next = 0;
    for (const auto& pack : catalogue)
        for (const auto& season : pack.Seasons)
            for (const auto& series : season->Series) {
                // For episodes a, b, a, c the table is a, b, c. On a second run a and b match, the
                // repeated a differs from the waiting c and goes to TryAdd, then c matches.
                if (next < table.size() && table[next].first == series->ID) {
                    ++next;
                    continue;
                }
                table.TryAdd(series->ID, series->Preview32Size);
            }
}

bool VideoManager::IsLiked(std::string_view seriesId) const {
    const auto& likes = _videoCfg->LikeList;
    return std::find(likes.begin(), likes.end(), seriesId) != likes.end();
}

void VideoManager::AddLikeVideo(const Series& series) {
    // The sound comes before the checks, so it plays even when the episode is already liked and
    // nothing is stored.
    if (_sndManager) _sndManager->PlaySfx(kLikeSound, "", {}, false, false);
    if (series.ID.empty() || IsLiked(series.ID)) return;
    _videoCfg->LikeList.push_back(series.ID);
    SaveLikeListToMemory();
}

void VideoManager::DeleteLikeVideo(const Series& series) {
    auto& likes = _videoCfg->LikeList;
    // Removing one match is enough because ParseLikeList and AddLikeVideo both keep ids unique.
    // Any code that fills LikeList another way must do the same.
    if (auto it = std::find(likes.begin(), likes.end(), series.ID); it != likes.end()) likes.erase(it);
    SaveLikeListToMemory();
}

void VideoManager::CutLocalLangFromLikeList() {
    const auto* pack = CurrentPack();
    // No catalogue yet: nothing can say which likes belong to it, so none is thrown away.
    if (!pack) return;
    auto& likes = _videoCfg->LikeList;
    // Through the index: a pass over the pack's episodes would cost every menu entry thousands of steps.
    if (!likes.empty()) {
        const auto& index = Index();
        const std::size_t packIndex = CurrentPackIndex();
        // With likes a, b, c and a pack holding a and c, b is dropped and the order kept. The
        // index and pack position are fetched once beforehand, so the pack is not chosen anew for
        // each like.
        std::erase_if(likes, [&](const std::string& id) { return index.FindInPack(packIndex, id) == nullptr; });
    }
    SaveLikeListToMemory();
}

// Writes the whole list under the key that Awake and LoadLikeListFromMemory read, replacing what
// was stored there.
void VideoManager::SaveLikeListToMemory() {
    _preferences->SetString(VideoConfig::kLikeListKey, platform::json::ToText(_videoCfg->LikeList));
}

void VideoManager::LoadLikeListFromMemory() {
    std::string text = _preferences->GetString(VideoConfig::kLikeListKey);
    auto stored = VideoConfig::ParseLikeList(text);
    bool present = _preferences->HasKey(VideoConfig::kLikeListKey);
    if (_debug) {
        _debug->Log("VideoManager:On Loaded Like List = " + std::to_string(present ? stored.size() : 0), platform::Color::Yellow());
        _debug->Log("VideoManager:String = " + text, platform::Color::Yellow());
    }
    // A missing key leaves the list in memory as it is, whereas a stored but unreadable text
    // replaces it with an empty one.
    if (present) _videoCfg->LikeList = std::move(stored);
}

}  // namespace video
