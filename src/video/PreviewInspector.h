#pragma once
// Refocuses the strip's cards once the strip comes to rest, so only the cards near the view load their
// large pictures.
#include "platform/Component.h"

namespace platform {
class Input;
class ScrollableArea;
}  // namespace platform

namespace video {

class SeriesController;

class PreviewInspector : public platform::Component {
public:
    void Inject(platform::Container& container) override;
    void Setup(platform::ScrollableArea* scroll, SeriesController* controller, int halfIconsInScreen = 5) {
        _scroll = scroll;
        _seriesController = controller;
        _halfIconsInScreen = halfIconsInScreen;
    }
    void ReloadMemory(float position);

protected:
    void Update() override;

private:
    platform::ScrollableArea* _scroll = nullptr;
    SeriesController* _seriesController = nullptr;
    platform::Input* _input = nullptr;
    int _halfIconsInScreen = 5;
    bool _isReloadMemory = true;
    float _lastScrollPos = 0;
};

}  // namespace video
