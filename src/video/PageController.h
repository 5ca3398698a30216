#pragma once
// Tabs that show one page of a list at a time: the page at the selected position is shown and the others
// hidden, and the tab whose index is the selected one shows its selected look.

#include <vector>

#include "framework/ui/AbstractButton.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace platform {
class GameObject;
}

namespace video {

class ButtonSubscriptPage;

class PageController : public platform::Component {
public:
    // Scene data.
    void SetPages(std::vector<platform::GameObject*> pages, std::vector<ButtonSubscriptPage*> buttons);

    void Select(int index);
    [[nodiscard]] int SelectedIndex() const { return selected_; }

protected:
    void Start() override { Select(0); }

private:
    std::vector<platform::Handle<platform::GameObject>> _pages;
    std::vector<platform::Handle<ButtonSubscriptPage>> _buttonsPages;
    int selected_ = 0;
};

class ButtonSubscriptPage : public framework::AbstractButton {
public:
    // Scene data; either look may be absent.
    void Setup(PageController* controller, int index, platform::GameObject* bgSelect, platform::GameObject* bgIdle) {
        _pageController = controller;
        Index = index;
        _bgSelect = bgSelect;
        _bgIdle = bgIdle;
    }

    void Select(bool newState);
    [[nodiscard]] bool IsSelected() const { return selected_; }

    int Index = 0;

protected:
    void ButtonAction() override;

private:
    PageController* _pageController = nullptr;
    platform::GameObject* _bgSelect = nullptr;
    platform::GameObject* _bgIdle = nullptr;
    bool selected_ = false;
};

}  // namespace video
