/*
 * Keeps tabs and pages in step: a press on a tab goes to the controller's Select, which sets the
 * look of the tabs and the visibility of the pages together.
 */
#include "video/PageController.h"

#include "platform/GameObject.h"
#include "video/PageItems.h"

namespace video {

void PageController::SetPages(std::vector<platform::GameObject*> pages, std::vector<ButtonSubscriptPage*> buttons) {
    _pages = page_items::Hold(pages);
    _buttonsPages.clear();
    for (auto* button : buttons)
        if (button) _buttonsPages.push_back(platform::Component::MakeHandle(*button));
}

void PageController::Select(int index) {
    selected_ = index;
    for (const auto& handle : _buttonsPages)
        if (auto* button = handle.Get()) button->Select(button->Index == index);
    // An index outside the list hides all pages; a page whose handle is empty is skipped but keeps
    // its position.
    for (std::size_t i = 0; i < _pages.size(); ++i)
        if (auto* page = _pages[i].Get()) page->SetActive(static_cast<int>(i) == index);
}

void ButtonSubscriptPage::Select(bool newState) {
    selected_ = newState;
    if (_bgSelect) _bgSelect->SetActive(newState);
    if (_bgIdle) _bgIdle->SetActive(!newState);
}

void ButtonSubscriptPage::ButtonAction() {
    if (_pageController) _pageController->Select(Index);
}

}  // namespace video
