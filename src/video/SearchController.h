#pragma once
// The search panel of the video window: after every change of the field's text it scores every entry of
// the current language against the typed words (a tolerant, case-insensitive prefix match) and lists the
// matches, best first, as rows of number and title. A tap on a row shows the episode in its season.
//
// The list can be as long as the catalogue, so only the rows in view exist: they are made from the row
// template once and take the matches of the place the list is scrolled to.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "video/SearchText.h"

namespace platform {
class GameObject;
class ScrollableArea;
}  // namespace platform
namespace framework {
class TextLabelInput;
}

namespace video {

class SearchResult;
class SeasonController;
class Series;
class VideoManager;
struct Season;

class SearchController : public platform::Component {
public:
    static constexpr float kRowStep = 0.9f;
    static constexpr float kRowZ = -2.0f;
    static constexpr float kListPadding = 0.25f;

    // The match count of one typed word (`data`) against one keyword (`s`): the word's length when it is the
    // start of the keyword, one less with one wrong character, else 0 (also for a word longer than the
    // keyword or an empty word).
    [[nodiscard]] static int Like(std::span<const search_text::Letter> s, std::span<const search_text::Letter> data);
    [[nodiscard]] static int Like(std::string_view s, std::string_view data);
    // The sum of Like over every keyword and typed word, one more for each exact prefix.
    [[nodiscard]] static int CompareLists(const search_text::FoldedText& keyWords, const search_text::FoldedText& searchList);
    [[nodiscard]] static int CompareLists(const std::vector<std::string>& keyWords, const std::vector<std::string>& searchList);

    struct Match {
        std::shared_ptr<Series> series;
        int score = 0;
    };
    // What a ranking keeps between keystrokes: the typed words, and each entry's keywords folded once, kept
    // while its search text stays as it was. Every keystroke still scores every entry.
    struct Scratch {
        struct Entry {
            const Series* series = nullptr;
            std::string text;
            search_text::FoldedText keywords;
        };
        search_text::FoldedText typed;
        std::vector<Entry> entries;  // by place in the gathered list
        std::string nameMark;
    };
    // Scores every entry of the seasons that is not a cross-promotion entry against the words of `text`;
    // its keywords are the words of its search text followed by its 1-based position among all the entries
    // (cross-promotion entries counted). Before scoring, ", " and the entry's name are appended to its search
    // text unless it already holds them. Matches come best first, equal scores in catalogue order.
    [[nodiscard]] static std::vector<Match> Rank(std::span<const std::shared_ptr<Season>> seasons, std::string_view text, Scratch& scratch);

    void Inject(platform::Container& container) override;

    // Scene data: the field, the row template and the area whose content holds the rows, the active-search
    // mark and the hint shown until the text first changes; what a tapped row acts on.
    void SetInput(framework::TextLabelInput* field, platform::GameObject* inputObject);
    void SetResultTemplate(std::string path) { _searchResult = std::move(path); }
    void SetScrollBar(platform::ScrollableArea* area) { _scrollBar = area; }
    void SetIcons(platform::GameObject* activeIcon, platform::GameObject* stringFlagIcon) {
        _activeIcon = activeIcon;
        _stringFlagIcon = stringFlagIcon;
    }
    void SetResultLinks(SeasonController* seasonController, platform::GameObject* blockScreen) {
        _seasonController = seasonController;
        _blockScreen = blockScreen;
    }

    // Opens the search: the field, empty, with the keyboard.
    void ActiveSearch();
    void OnTextChanged(const std::string& inS);
    // Hides the field 0.25 s later.
    void HideInput();

    [[nodiscard]] const std::vector<Match>& Matches() const { return _matches; }
    // The rows shown, top first.
    [[nodiscard]] std::vector<SearchResult*> SearchResultsStack() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Gives the rows in view their matches and places; hides the others.
    void LayoutRows();
    SearchResult* MakeRow();

    VideoManager* _videoManager = nullptr;
    platform::Container* _diContainer = nullptr;

    framework::TextLabelInput* _tmpInput = nullptr;
    platform::GameObject* _inputObj = nullptr;
    std::string _searchResult;
    platform::ScrollableArea* _scrollBar = nullptr;
    platform::GameObject* _activeIcon = nullptr;
    platform::GameObject* _stringFlagIcon = nullptr;
    SeasonController* _seasonController = nullptr;
    platform::GameObject* _blockScreen = nullptr;

    Scratch _scratch;
    std::vector<Match> _matches;
    std::vector<platform::Handle<SearchResult>> _rows;
    platform::SubscriptionSet _fieldEvents;
    platform::Subscription _scrolled;
};

}  // namespace video
