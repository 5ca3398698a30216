/*
 * Turns typed text into a ranked list of episodes and shows it through a small pool of reused
 * rows. A text change runs Rank over the current language's seasons, stores the result in
 * _matches, resets the scroll area and calls LayoutRows; a scroll calls LayoutRows alone, which
 * binds the same rows to other matches. The subscriptions are made in OnEnable and dropped in
 * OnDisable, so the field and the scroll area must be set before the panel is enabled. _scratch
 * carries the folded keywords from one ranking to the next.
 */
#include "video/SearchController.h"

#include <algorithm>
#include <cmath>

#include "framework/ui/TextLabelInput.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/ScrollableArea.h"
#include "platform/Transform.h"
#include "video/SearchResult.h"
#include "video/Season.h"
#include "video/Series.h"
#include "video/VideoManager.h"

namespace video {

namespace {
constexpr double kHideInputDelay = 0.25;
constexpr const char* kHideInputStep = "HideInput";

// Every character of the text, folded, as one keyword.
std::vector<search_text::Letter> FoldWhole(std::string_view utf8) {
    std::u32string decoded;
    search_text::Decode(utf8, decoded);
    std::vector<search_text::Letter> letters;
    for (char32_t c : decoded) letters.push_back(search_text::Fold(c));
    return letters;
}
}  // namespace

int SearchController::Like(std::span<const search_text::Letter> s, std::span<const search_text::Letter> data) {
    if (data.empty() || data.size() > s.size()) return 0;
    int matches = 0;
    int mismatches = 0;
    // Letters are compared place by place with no shifting. Against "train", "trein" has one
    // mismatch and gives 4, while the swapped "trian" has two and gives 0.
    for (std::size_t p = 0; p < data.size(); ++p) {
        if (search_text::SameLetter(data[p], s[p])) {
            ++matches;
        } else if (++mismatches > 1) {
            return 0;
        }
    }
    return matches;
}

int SearchController::Like(std::string_view s, std::string_view data) { return Like(FoldWhole(s), FoldWhole(data)); }

// The score is a sum, not a filter: a typed word that matches nothing does not rule the entry out.
// Keywords "red" and "train" with "re tr" typed give 2 + 1 for each exact prefix, 6 in all; "ta"
// alone still gives 1 through "train".
int SearchController::CompareLists(const search_text::FoldedText& keyWords, const search_text::FoldedText& searchList) {
    int score = 0;
    for (std::size_t k = 0; k < keyWords.words.size(); ++k) {
        const auto keyword = keyWords.WordAt(k);
        for (std::size_t w = 0; w < searchList.words.size(); ++w) {
            const auto word = searchList.WordAt(w);
            const int like = Like(keyword, word);
            score += like;
            // An exact prefix; an empty word matches nothing, so it earns no bonus either.
            if (like > 0 && like >= static_cast<int>(word.size())) ++score;
        }
    }
    return score;
}

int SearchController::CompareLists(const std::vector<std::string>& keyWords, const std::vector<std::string>& searchList) {
    // Each text is one word here, spaces and all; an empty one stays an empty word.
    auto fold = [](const std::vector<std::string>& texts) {
        search_text::FoldedText folded;
        for (const auto& text : texts) {
            const auto letters = FoldWhole(text);
            // The start is the letter count before this word is appended, so this must stay ahead
            // of the insert.
            folded.words.push_back({static_cast<std::uint32_t>(folded.letters.size()), static_cast<std::uint32_t>(letters.size())});
            folded.letters.insert(folded.letters.end(), letters.begin(), letters.end());
        }
        return folded;
    };
    return CompareLists(fold(keyWords), fold(searchList));
}

std::vector<SearchController::Match> SearchController::Rank(std::span<const std::shared_ptr<Season>> seasons, std::string_view text,
                                                            Scratch& scratch) {
    std::vector<Match> matches;
    scratch.typed.Clear();
    scratch.typed.AddWords(text);

    std::size_t position = 0;
    for (const auto& season : seasons) {
        if (!season) continue;
        for (const auto& series : season->Series) {
            if (!series) continue;
            ++position;  // cross-promotion entries hold a place too
            if (series->IsCrossPromo) continue;
            // Grown before the reference below is taken, since a resize may move the entries.
            // Cross-promotion places leave blank slots, which keeps slot and position in step.
            if (scratch.entries.size() < position) scratch.entries.resize(position);
            auto& entry = scratch.entries[position - 1];
            // A slot belongs to one position, so the position keyword needs no check of its own;
            // another episode in the place or a changed search text folds the entry anew.
            if (entry.series != series.get() || entry.text != std::string_view(series->DesctriptionForSearch)) {
                scratch.nameMark.assign(", ").append(series->Name);
                if (series->DesctriptionForSearch.find(scratch.nameMark) == std::string::npos)
                    series->DesctriptionForSearch += scratch.nameMark;
                entry.series = series.get();
                // Copied after the name was appended: an earlier copy would differ at the next
                // ranking and cause a needless second folding.
                entry.text = series->DesctriptionForSearch;
                entry.keywords.Clear();
                entry.keywords.AddWords(entry.text);
                // The position is matched like any other word: typing "12" scores 3 on places 12
                // and 120 alike, and 1 on place 13.
                entry.keywords.AddWords(std::to_string(position));
            }
            if (scratch.typed.words.empty()) continue;
            const int score = CompareLists(entry.keywords, scratch.typed);
            if (score != 0) matches.push_back({series, score});
        }
    }
    std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) { return a.score > b.score; });
    return matches;
}

void SearchController::Inject(platform::Container& container) {
    _videoManager = &container.Resolve<VideoManager>();
    // Kept because MakeRow instantiates rows long after injection, so the container has to outlive
    // this component's use of it.
    _diContainer = &container;
}

void SearchController::SetInput(framework::TextLabelInput* field, platform::GameObject* inputObject) {
    _tmpInput = field;
    // Without a separate object the field's own is the one shown and hidden.
    _inputObj = inputObject ? inputObject : (field ? &field->GetGameObject() : nullptr);
}

void SearchController::Awake() { GetGameObject().SetActive(false); }

void SearchController::OnEnable() {
    // Dropped first, so that enabling again cannot leave two handlers on the field.
    _fieldEvents.Clear();
    if (_tmpInput) {
        _fieldEvents += _tmpInput->OnTextChanged.Subscribe([this](const std::string& text) { OnTextChanged(text); });
        // Closing the keyboard leaves the results as they are.
        _fieldEvents += _tmpInput->OnFocusDisable.Subscribe([] {});
    }
    if (_scrollBar) _scrolled = _scrollBar->OnScroll.Subscribe([this](platform::ScrollableArea&) { LayoutRows(); });
}

void SearchController::OnDisable() {
    _fieldEvents.Clear();
    _scrolled.Reset();
}

void SearchController::ActiveSearch() {
    // Cancels a hide still waiting from HideInput; otherwise a search reopened within the delay
    // would lose its field again.
    Steps().Stop(kHideInputStep);
    if (_inputObj) _inputObj->SetActive(true);
    if (_activeIcon) _activeIcon->SetActive(true);
    if (_tmpInput) {
        _tmpInput->Text("");
        _tmpInput->SimulateClick();
    }
    // After the text was cleared: the hint stays until the child types.
    if (_stringFlagIcon) _stringFlagIcon->SetActive(true);
}

void SearchController::HideInput() {
    Steps().After(kHideInputDelay, [this] {
        if (_inputObj) _inputObj->SetActive(false);
    }, kHideInputStep);
}

void SearchController::OnTextChanged(const std::string& inS) {
    if (_stringFlagIcon) _stringFlagIcon->SetActive(false);
    _matches.clear();
    // Also for an empty text, so that the search opening (which clears the field) folds the catalogue's words
    // before the first keystroke.
    if (_videoManager) _matches = Rank(_videoManager->GetLocalizedSeasonList(), inS, _scratch);
    if (_scrollBar) {
        // Ten matches make 10 * 0.9 + 0.25 = 9.25. Length and scroll position are set before
        // LayoutRows, which reads the offset to choose the rows.
        _scrollBar->SetContentLength(static_cast<float>(_matches.size()) * kRowStep + kListPadding);
        _scrollBar->SetValue(0);
    }
    LayoutRows();
}

SearchResult* SearchController::MakeRow() {
    if (!_diContainer || _searchResult.empty() || !_scrollBar || !_scrollBar->ContentContainer()) return nullptr;
    auto* object = _diContainer->InstantiatePrefab(_searchResult, _scrollBar->ContentContainer());
    auto* row = object ? object->GetComponent<SearchResult>() : nullptr;
    if (!row) {
        // A template without a SearchResult is destroyed again, so a failed try leaves no stray
        // object behind. The null result also ends the loop in LayoutRows.
        if (object) object->Destroy();
        return nullptr;
    }
    object->SetName("Result" + std::to_string(_rows.size()));
    row->SetLinks(_seasonController, _inputObj, _blockScreen, _activeIcon);
    // Held by handle, so a row destroyed elsewhere reads as empty; LayoutRows weeds such handles
    // out.
    _rows.push_back(platform::Component::MakeHandle(*row));
    return row;
}

void SearchController::LayoutRows() {
    // Only rows wholly inside the view show: nothing clips a row that sticks out of it.
    constexpr float kSlack = 0.001f;
    const float offset = _scrollBar ? std::max(_scrollBar->ContentOffset(), 0.0f) : 0.0f;
    const float visible = _scrollBar ? _scrollBar->VisibleAreaLength() : 0.0f;
    // The slack keeps float rounding from dropping a row whose edge lies exactly on the edge of
    // the view. With offset 1.0 and a visible length of 4.5, first is ceil(1.11) = 2 and the last
    // is floor(5.11) = 5, so rows 2 to 5 show.
    const auto first = static_cast<std::size_t>(std::max(0.0f, std::ceil((offset - kSlack) / kRowStep)));
    const float lastInView = std::floor((offset + visible - kRowStep + kSlack) / kRowStep);
    const std::size_t last = lastInView < 0 ? first : static_cast<std::size_t>(lastInView);  // at least one row
    // The comparison guards the unsigned subtraction: a list that ends before the first visible
    // place gives 0 instead of wrapping round.
    const std::size_t count = _matches.size() > first ? std::min(_matches.size(), last + 1) - first : 0;
    // Must come before the pool is topped up: dead handles would count as rows, and the loop below
    // uses each row without a null check.
    std::erase_if(_rows, [](const auto& row) { return !row; });
    while (_rows.size() < count && MakeRow()) {
    }
    for (std::size_t k = 0; k < _rows.size(); ++k) {
        auto* row = _rows[k].Get();
        // Surplus rows are hidden rather than destroyed, ready for a longer list.
        if (k >= count) {
            row->GetGameObject().SetActive(false);
            continue;
        }
        const std::size_t n = first + k;
        row->GetTransform().SetLocalPosition({0, -kRowStep * static_cast<float>(n), kRowZ});
        row->SetSeries(_matches[n].series);
        row->GetGameObject().SetActive(true);
    }
}

std::vector<SearchResult*> SearchController::SearchResultsStack() const {
    std::vector<SearchResult*> rows;
    for (const auto& handle : _rows)
        if (auto* row = handle.Get(); row && row->GetGameObject().ActiveSelf()) rows.push_back(row);
    return rows;
}

}  // namespace video
