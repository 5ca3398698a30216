/*
 * Declares a common base that holds the card pointer and one small subclass for each card action.
 * SetSeriesForm has to run before a button can have an effect, since the actions go through that
 * pointer. Subclasses that need services look them up in Inject after calling the base version,
 * and the load and store buttons also take the visual parts they update.
 */
#pragma once
// The buttons of an episode card; each holds its card.
#include "framework/ui/AbstractButton.h"

namespace platform {
class Color;
class SlicedSprite;
class Sprite;
class TextLabel;
}  // namespace platform
namespace framework {
class ILocalizationController;
class SoundManager;
}  // namespace framework

namespace video {

class SeriesForm;

class SeriesFormButton : public framework::AbstractButton {
public:
    void SetSeriesForm(SeriesForm* form) { _seriesForm = form; }

protected:
    // Not owned, and null until SetSeriesForm is called; the actions check it before use.
    SeriesForm* _seriesForm = nullptr;
};

class ButtonWatchVideo : public SeriesFormButton {
public:
    static constexpr double kDelay = 0.1;
    void Inject(platform::Container& container) override;

protected:
    void ButtonAction() override;

private:
    // Stays null when the container has no sound manager; the button then works silently.
    framework::SoundManager* _sndManager = nullptr;
};

class ButtonLoadVideo : public SeriesFormButton {
public:
    void SetLooks(platform::Sprite* icon, platform::SlicedSprite* background) {
        // Either part may be null, and SetState then skips it. Storing them applies no colour;
        // that waits for the next SetState call.
        _icon = icon;
        _bg = background;
    }
    // Orange while downloads can start (online), grey otherwise; tappable in both states.
    void SetState(bool newState);
    [[nodiscard]] bool State() const { return state_; }

protected:
    void Action() override;

private:
    platform::Sprite* _icon = nullptr;
    platform::SlicedSprite* _bg = nullptr;
    // Starts as true without any colour being set, so the parts keep their own look until SetState
    // runs.
    bool state_ = true;
};

class ButtonAbortDownloadSeries : public SeriesFormButton {
protected:
    void ButtonAction() override;
};

class ButtonDeleteVideo : public SeriesFormButton {
protected:
    void Action() override;
};

class ButtonAddLike : public SeriesFormButton {
protected:
    void Action() override;
};

class ButtonDeleteLike : public SeriesFormButton {
protected:
    void Action() override;
};

class ButtonCrossPromoTransition : public SeriesFormButton {
public:
    void Inject(platform::Container& container) override;
    void SetLabel(platform::TextLabel* label) { _tmpLabel = label; }

protected:
    void OnEnable() override;
    void ButtonAction() override;

private:
    framework::ILocalizationController* _localizationController = nullptr;
    platform::TextLabel* _tmpLabel = nullptr;
};

}  // namespace video
