/*
 * Turns the shipped cross-promotion list into Series entries that can be shown beside ordinary
 * ones. Awake parses the list after Inject has supplied the resource store; each later request
 * filters it through NeedToShow and builds new Series objects. The filter reads the stored
 * preferences every time, so a changed preference takes effect at the next request, while lists
 * already handed out stay as they were.
 */
#include "video/CrossPromoController.h"

#include "framework/IDebugService.h"
#include "framework/ILocalizationController.h"
#include "platform/BuildInfo.h"
#include "platform/Container.h"
#include "platform/PreferenceStore.h"
#include "platform/ResourceStore.h"
#include "video/VideoConfig.h"
#include "video/VideoManager.h"
#include "video/VodDirs.h"

namespace video {

void CrossPromoController::Inject(platform::Container& container) {
    _localizationControllerl = container.TryResolve<framework::ILocalizationController>();
    _videoManager = container.TryResolve<VideoManager>();
    _videoConfig = container.TryResolve<VideoConfig>();
    // Resolved as a reference because NeedToShow and WasSucceessTransition use it without a null
    // check; the other services may be absent.
    _preferences = &container.Resolve<platform::IPreferenceStore>();
    _buildInfo = container.TryResolve<platform::BuildInfo>();
    _resources = container.TryResolve<platform::ResourceStore>();
    _debug = container.TryResolve<framework::IDebugService>();
}

// If the text is missing or does not parse, _crossPromoData keeps what it held, so the lists built
// from it are simply not refreshed.
void CrossPromoController::Awake() {
    auto log = [this](std::string_view line) {
        if (_debug) _debug->Log(line);
    };
    std::optional<std::string> text;
    if (_resources) text = _resources->LoadText(VodDirs::DefaultCrossPromoCfgPath);
    if (!text) return;
    if (auto data = CrossPromoData::Parse(*text, log)) _crossPromoData = std::move(*data);
}

std::string CrossPromoController::CurrentLanguageCode() const {
    return _localizationControllerl ? _localizationControllerl->CurrentLanguageCode() : std::string();
}

// A game is hidden once its own transition key is non-zero, while a non-zero kFirstLaunchKey hides
// all games at once. Without build information the build counts as non-debug, so DevBuildOnly
// games stay hidden.
bool CrossPromoController::NeedToShow(const CrossPromoGame& game) const {
    if (game.DevBuildOnly && !(_buildInfo && _buildInfo->isDebugBuild)) return false;
    if (_preferences->GetInt(TransitionKey(game.Id)) != 0) return false;
    if (_preferences->GetInt(kFirstLaunchKey) != 0) return false;
    return IsLinkExist(game);
}

bool CrossPromoController::WasSucceessTransition() const { return _preferences->GetInt(kSuccessTransitionKey) == 1; }

std::vector<std::shared_ptr<Series>> CrossPromoController::GetCrossPromoSeries() const {
    return MakeSeries(_videoManager ? _videoManager->CurrentPack() : nullptr);
}

std::vector<std::shared_ptr<Series>> CrossPromoController::GetCrossPromoSeriesFor(const LanguagePack& seasonOwner) const {
    return MakeSeries(&seasonOwner);
}

std::vector<std::shared_ptr<Series>> CrossPromoController::MakeSeries(const LanguagePack* seasonOwner) const {
    std::vector<std::shared_ptr<Series>> list;
    const std::string code = CurrentLanguageCode();
    // Null when there is no pack or it has no seasons; the series are still built, so users of
    // Season must allow for null. The pointer is raw and passes no ownership here.
    Season* firstSeason = seasonOwner && !seasonOwner->Seasons.empty() ? seasonOwner->Seasons.front().get() : nullptr;
    for (const auto& game : _crossPromoData.CrossPromoGames) {
        if (!NeedToShow(game)) continue;
        auto series = std::make_shared<Series>();
        series->IsCrossPromo = true;
        // The name is chosen for the language current at this call, so after a language change the
        // list has to be requested again.
        series->Name = game.NameFor(code);
        series->Preview512Size = game.Preview512Size;
        series->Preview256Size = game.Preview256Size;
        series->Preview32Size = game.Preview32Size;
        // Each series gets its own copy of the game and does not point into _crossPromoData, which
        // Awake may replace.
        series->CrossPromoGame = std::make_shared<const CrossPromoGame>(game);
        series->ID = game.Id;
        series->Season = firstSeason;
        series->SetManager(_videoManager);
        list.push_back(std::move(series));
    }
    return list;
}

}  // namespace video
