/*
 * Prepares the games and their pictures, then hands them to the window. Awake loads the list,
 * taking over a downloaded one first, translates it into ListGames and starts the picture pass.
 * The pass is a loop spread over frames: NextImage handles the game at cursor_, and AfterImage
 * books the next call, directly or from a download's completion. Every way through NextImage must
 * therefore end in AfterImage or in the final hand-over, or the window is never built. Inject has
 * to run before Awake, since the data folder and services come from it.
 */
#include "video/JsonAllGames.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "framework/IDebugService.h"
#include "framework/IInternetConnection.h"
#include "framework/ILocalizationController.h"
#include "platform/Container.h"
#include "platform/ResourceStore.h"
#include "platform/Texture.h"
#include "video/ConfigText.h"
#include "video/GamesController.h"
#include "video/PathSegments.h"
#include "video/PreviewFiles.h"
#include "video/VideoManager.h"
#include "video/VodConsts.h"
#include "video/VodDirs.h"

namespace video {

namespace fs = std::filesystem;

// A translation's size of 0 means it has no picture of its own, so a game can show translated
// texts with the "_en" picture.
JsonAllGames::PictureSource JsonAllGames::PictureOf(const DefaultGame& game) {
    if (game.LocalizPreviewSize != 0) return {game.BundleId + "_" + game.Language + ".jpg", game.LocalizPreviewSize};
    return {game.BundleId + "_en.jpg", game.PreviewSize};
}

std::vector<std::shared_ptr<DefaultGame>> JsonAllGames::Translate(const GamesList& games, std::string_view languageCode) {
    std::vector<std::shared_ptr<DefaultGame>> list;
    list.reserve(games.DefaultGames.size());
    for (const auto& source : games.DefaultGames) {
        // A copy, so Games keeps its default texts and can be translated again into another
        // language.
        auto game = std::make_shared<DefaultGame>(source);
        const TranslatedGame* chosen = nullptr;
        // The search does not stop at a match, which is what lets the last translation win. Codes
        // are compared exactly, so "pt_BR" does not match "pt-BR".
        for (const auto& translation : games.LocalizationGames)
            if (translation.BundleId == game->BundleId && translation.Language == languageCode) chosen = &translation;
        if (chosen) {
            game->Name = chosen->Name;
            game->Description = chosen->Description;
            game->Language = chosen->Language;
            // Set together with Language, because PictureOf builds the file name from one and
            // takes the length from the other.
            game->LocalizPreviewSize = chosen->PreviewSize;
        }
        list.push_back(std::move(game));
    }
    return list;
}

std::string JsonAllGames::CleverCombine(std::initializer_list<std::string_view> parts) { return VideoManager::PathCombine(parts); }

void JsonAllGames::Inject(platform::Container& container) {
    _localizationController = container.TryResolve<framework::ILocalizationController>();
    _internetConnection = container.TryResolve<framework::IInternetConnection>();
    _debug = container.TryResolve<framework::IDebugService>();
    _http = container.TryResolve<platform::IHttpClient>();
    _resources = container.TryResolve<platform::ResourceStore>();
    reader_.Inject(container);
    gamesUrl_ = VodConsts::From(container).ServerGamesUrl;
}

void JsonAllGames::Awake() {
    // Saving comes first, so it writes Games as it stood before the list from the file replaces
    // it.
    if (IsSave) SaveCfgInFile();
    if (IsLoad) LoadCfgFromFile();
}

// The booked step and the download's completion both capture this, so both are let go before the
// object is gone.
void JsonAllGames::OnDestroy() {
    Steps().StopAll();
    request_.Release();
}

void JsonAllGames::SaveCfgInFile() {
    if (reader_.DataDir().empty()) return;
    std::ofstream(reader_.DataDir() / std::string(kSavedListFile), std::ios::binary | std::ios::trunc)
        << platform::json::ToText(Games, 2);
}

void JsonAllGames::TakeDownloadedList() {
    const auto& data = reader_.DataDir();
    if (data.empty()) return;
    const fs::path downloaded = data / std::string(kDownloadedListFile);
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined counts as no
    // download.
    if (!fs::exists(downloaded, error)) return;
    // A download cut short (the app stopped while it ran) leaves a partial file: it must not replace a good list.
    auto text = reader_.ReadDataFile(kDownloadedListFile);
    // Parsed only as a check, with an empty log; the list is read again from its final place by
    // LoadCfgFromFile.
    if (!text || !GamesList::Parse(*text, {})) {
        reader_.Say(std::string(kDownloadedListFile) + " holds no games list; the list in place is kept");
        return;
    }
    const fs::path list = data / std::string(kListFile);
    fs::remove(list, error);
    // Copied, not moved: the downloaded file stays and is taken again at the next load unless
    // something else removes it.
    fs::copy_file(downloaded, list, fs::copy_options::overwrite_existing, error);
    // The copy resets the error code when it succeeds, so this tests the copy and not the removal
    // before it.
    if (error) reader_.Say("The downloaded games list could not be put in place: " + error.message());
}

void JsonAllGames::LoadCfgFromFile() {
    // Must come before the read below, or a fresh download would only show at the next load.
    TakeDownloadedList();
    auto list = reader_.LoadRecord<GamesList>(kListFile, VodDirs::DefaultGamesCfgPath, GamesList::Parse);
    // Without any list the pass still runs over zero games, so the window is built empty instead
    // of not at all.
    Games = list ? std::move(*list) : GamesList{};
    GenerateGameList();
    LoadImages();
}

void JsonAllGames::GenerateGameList() {
    // An empty code matches no translation from Parse, which drops those without a proper language
    // code, so the default texts stay.
    const std::string code = _localizationController ? _localizationController->CurrentLanguageCode() : std::string();
    ListGames = Translate(Games, code);
}

std::optional<std::string> JsonAllGames::PicturePath(const DefaultGame& game) const {
    if (reader_.DataDir().empty()) return std::nullopt;
    auto path = PathSegments::Join(reader_.DataDir(), {VodDirs::GamesDirName, VodDirs::PreviewDirName, PictureOf(game).fileName});
    if (!path) return std::nullopt;
    return path->string();
}

// Uses the same file name as PicturePath, so the picture is cached under the name it has on the
// server.
std::optional<std::string> JsonAllGames::PictureUrl(const DefaultGame& game) const {
    return PathSegments::JoinUrl(gamesUrl_, {VodDirs::PreviewDirName, PictureOf(game).fileName});
}

// Compares the length alone; a file of the right length that is no readable picture is found by
// LoadPicture. Deleting a wrong one keeps it from being measured again at the next start.
bool JsonAllGames::VerifyDownloadedImage(const std::string& path, std::uint64_t expectedSize) const {
    const auto length = PreviewFiles::Length(path);
    if (!length) return false;
    if (*length == expectedSize) return true;
    if (_debug) _debug->Log("Games: a picture of the wrong length was deleted: " + path, platform::Color::Yellow());
    PreviewFiles::Delete(path);
    return false;
}

platform::HttpRequest JsonAllGames::CreateRemoteDownloadWebRequest(const std::string& path, const std::string& url, std::uint64_t expectedSize,
                                                                   platform::HttpCompletion onComplete) const {
    return PreviewFiles::Download(_http, path, url, ImageDownloadTimeout, expectedSize, std::move(onComplete));
}

void JsonAllGames::LoadImages() {
    // A second call during a pass would reset cursor_ and set a second chain of steps going beside
    // the first.
    if (_imagesLoading) return;
    _imagesLoading = true;
    if (!reader_.DataDir().empty()) {
        std::error_code error;
        // Downloads write straight into this folder, so it has to exist before the first one;
        // finding it already there is not an error.
        fs::create_directories(reader_.DataDir() / std::string(VodDirs::GamesDirName) / std::string(VodDirs::PreviewDirName), error);
    }
    cursor_ = 0;
    NextImage();
}

bool JsonAllGames::LoadPicture(DefaultGame& game, const std::string& path) const {
    std::string error;
    auto picture = platform::Texture::Load(path, &error);
    if (!picture) {
        if (_debug) _debug->Log("Games: " + error, platform::Color::Yellow());
        return false;
    }
    // Set only on success, so a failed load leaves the game's earlier picture, if any, in place.
    game.Picture = std::move(picture);
    return true;
}

// Looked up by BundleId alone, so the shipped picture is the same in every language. If it is
// missing too, the game simply goes on without a picture.
void JsonAllGames::LoadShippedPicture(DefaultGame& game) const {
    if (!_resources) return;
    if (auto file = _resources->FilePath(std::string(kShippedPicturesPath) + "/" + game.BundleId)) (void)LoadPicture(game, file->string());
}

// Handles one game per call. With 2 games the cursor goes from 0 to 1 to 2, and the third call
// ends the pass and builds the window.
void JsonAllGames::NextImage() {
    if (cursor_ >= ListGames.size()) {
        _imagesLoading = false;
        if (_gamesController) _gamesController->Execute(ListGames);
        return;
    }
    // The shared pointer is also held by the download's completion, so the game stays alive even
    // if ListGames is replaced meanwhile.
    auto game = ListGames[cursor_++];
    const auto source = PictureOf(*game);
    const auto path = PicturePath(*game);
    // The length is checked before the file is read as a picture; failing either falls through to
    // the download.
    if (path && VerifyDownloadedImage(*path, source.expectedSize) && LoadPicture(*game, *path)) {
        AfterImage();
        return;
    }
    const bool online = _internetConnection && _internetConnection->IsInternetExists();
    const auto url = PictureUrl(*game);
    // A list without the picture's length could never accept a download.
    if (!online || !path || !url || source.expectedSize == 0) {
        LoadShippedPicture(*game);
        AfterImage();
        return;
    }
    // One member is enough since pictures come one at a time. The next request is made in a later
    // frame, so this one is not replaced from inside its own completion.
    request_ = CreateRemoteDownloadWebRequest(*path, *url, source.expectedSize,
                                              [this, game, path = *path, expected = source.expectedSize](const platform::HttpResponse& response) {
                                                  // Tested in this order: an error response skips the
                                                  // file checks, and a reply without error must still
                                                  // have left a file of the right length that loads.
                                                  // Any failure falls back to the shipped picture.
                                                  if (response.IsError() || !VerifyDownloadedImage(path, expected) || !LoadPicture(*game, path)) {
                                                      if (_debug && response.IsError())
                                                          _debug->Log("Games: the picture of " + game->BundleId + " did not come: " + response.error);
                                                      LoadShippedPicture(*game);
                                                  }
                                                  // Outside the failure branch, so the pass goes on
                                                  // whether or not the picture came.
                                                  AfterImage();
                                              });
}

// Booking the call instead of making it also keeps the stack flat; a long list of cached pictures
// would otherwise nest NextImage once per game.
void JsonAllGames::AfterImage() {
    // One picture a frame, so the window's frames stay smooth while the pictures are read.
    Steps().NextFrame([this] { NextImage(); }, std::string(kPassStep));
}

}  // namespace video
