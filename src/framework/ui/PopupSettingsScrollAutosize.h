#pragma once
// A full-screen popup with a scrolling column of texts: the scroll area's lengths follow the column, and
// the elements, texts and sprites grow and fade in together.

#include <vector>

#include "framework/ui/PopupScreenFullscreen.h"
#include "platform/Event.h"

namespace platform {
class ScrollableArea;
class Sprite;
class TextLabel;
}  // namespace platform

namespace framework::Formating::Text {
class VerticalListFormater;
}

namespace framework::UI::Popups {

class PopupSettingsScrollAutosize : public PopupScreenFullscreen {
public:
    // Template data.
    void AddLabel(platform::TextLabel& label);
    void AddSpriteForHide(platform::Sprite& sprite);
    void SetScrollableArea(platform::ScrollableArea* area);
    void SetListFormater(Formating::Text::VerticalListFormater* formater);
    void SetScrollBorders(platform::GameObject* upper, platform::GameObject* lower);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnShow(Callback callback) override;
    void OnShowCoroutine(Callback callback) override;
    void OnHideCoroutine(Callback callback) override;
    void StopAnimations() override;

    // The area's content length is the column's height plus 1; its visible length the distance between the
    // two borders.
    virtual void RebuildScroll();
    // From 1 - state to state over `time`: elements scale (v, v, 1), texts and sprites take alpha v.
    virtual void SetState(float state, float time);

private:
    void ApplyState(float v);

    std::vector<platform::Handle<platform::TextLabel>> _labels;
    std::vector<platform::Handle<platform::Sprite>> _spritesForHide;
    platform::Handle<platform::ScrollableArea> _scrollableArea;
    platform::Handle<Formating::Text::VerticalListFormater> _listFormater;
    platform::Handle<platform::GameObject> _upperScrollBorder;
    platform::Handle<platform::GameObject> _lowerScrollBorder;
    platform::Subscription rebuild_;
    platform::Tween state_;
};

}  // namespace framework::UI::Popups
