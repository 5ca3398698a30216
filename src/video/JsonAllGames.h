#pragma once
// The games window's data: it reads the games list ("GamesConfig.json", else the shipped copy, else an
// empty list), applies the current language's translations and loads each game's picture, one game after
// another: a cached file of the right length, else a download from the games server, else (offline, or when
// the download fails) the picture shipped with the app. When every game has been tried, the window is
// built from the list.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/HttpClient.h"
#include "video/ConfigRecordReader.h"
#include "video/GameConfig.h"

namespace platform {
class ResourceStore;
}
namespace framework {
class IDebugService;
class IInternetConnection;
class ILocalizationController;
}  // namespace framework

namespace video {

class GamesController;

class JsonAllGames : public platform::Component {
public:
    static constexpr int ImageDownloadTimeout = 20;  // seconds per picture
    static constexpr std::string_view kListFile = "GamesConfig.json";
    static constexpr std::string_view kDownloadedListFile = "GamesConfig_temp.json";
    static constexpr std::string_view kSavedListFile = "CfgGames.json";
    static constexpr std::string_view kShippedPicturesPath = "GamesImg";
    static constexpr std::string_view kPassStep = "LoadImages";

    // The picture a game shows: its file name (in the cache folder and on the server) and byte length.
    struct PictureSource {
        std::string fileName;
        std::uint64_t expectedSize = 0;
    };
    // "<BundleId>_en.jpg" with PreviewSize, or "<BundleId>_<Language>.jpg" with the translation's size when
    // the chosen translation has a picture of its own.
    [[nodiscard]] static PictureSource PictureOf(const DefaultGame& game);
    // The games in order, each with the last translation of the same BundleId in `languageCode` applied.
    [[nodiscard]] static std::vector<std::shared_ptr<DefaultGame>> Translate(const GamesList& games, std::string_view languageCode);

    void Inject(platform::Container& container) override;

    // Scene data.
    void SetGamesController(GamesController* controller) { _gamesController = controller; }
    bool IsSave = false;  // a developer tool: writes the list as "CfgGames.json" when the window is made
    bool IsLoad = true;

    std::vector<std::shared_ptr<DefaultGame>> ListGames;
    GamesList Games;

    void SaveCfgInFile();
    void LoadCfgFromFile();
    void GenerateGameList();
    // Starts the picture pass unless one runs.
    void LoadImages();
    // False without a file; true when its length is the expected size; otherwise the file is deleted.
    bool VerifyDownloadedImage(const std::string& path, std::uint64_t expectedSize) const;
    // A GET straight into the file at `path`, removed again when it fails, with the 20 s time-out.
    [[nodiscard]] platform::HttpRequest CreateRemoteDownloadWebRequest(const std::string& path, const std::string& url,
                                                                       std::uint64_t expectedSize, platform::HttpCompletion onComplete) const;
    [[nodiscard]] static std::string CleverCombine(std::initializer_list<std::string_view> parts);

    [[nodiscard]] bool ImagesLoading() const { return _imagesLoading; }
    [[nodiscard]] std::optional<std::string> PicturePath(const DefaultGame& game) const;
    [[nodiscard]] std::optional<std::string> PictureUrl(const DefaultGame& game) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // A downloaded list left by a download that the logo step did not finish replaces the list only when it
    // holds one.
    void TakeDownloadedList();
    void NextImage();
    void AfterImage();
    bool LoadPicture(DefaultGame& game, const std::string& path) const;
    void LoadShippedPicture(DefaultGame& game) const;

    framework::ILocalizationController* _localizationController = nullptr;
    framework::IInternetConnection* _internetConnection = nullptr;
    framework::IDebugService* _debug = nullptr;
    platform::IHttpClient* _http = nullptr;
    const platform::ResourceStore* _resources = nullptr;
    ConfigRecordReader reader_;
    std::string gamesUrl_;
    GamesController* _gamesController = nullptr;

    bool _imagesLoading = false;
    std::size_t cursor_ = 0;
    platform::HttpRequest request_;
};

}  // namespace video
