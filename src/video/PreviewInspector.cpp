/*
 * Compares the scroll position frame by frame and, once it holds still with the pointer up, gives
 * each active card focus or takes it away by its index. Any movement arms the next refocus.
 */
#include "video/PreviewInspector.h"

#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ScrollableArea.h"
#include "video/SeriesController.h"
#include "video/SeriesForm.h"

namespace video {

void PreviewInspector::Inject(platform::Container& container) { _input = container.TryResolve<platform::Input>(); }

void PreviewInspector::Update() {
    if (!_scroll) return;
    const float value = _scroll->Value();
    if (value != _lastScrollPos) _isReloadMemory = false;
    else if (!_isReloadMemory && !(_input && _input->IsPointerDown())) ReloadMemory(value);
    _lastScrollPos = value;
}

void PreviewInspector::ReloadMemory(float position) {
    // Set before the controller is checked, so a missing controller does not bring a new try every
    // frame.
    _isReloadMemory = true;
    if (!_seriesController) return;
    const int n = _seriesController->ActiveFormsCount();
    const auto range = SeriesController::FocusRangeFor(n, position, _halfIconsInScreen);
    const auto& forms = _seriesController->SeriesFormList();
    for (int i = 0; i < n && i < static_cast<int>(forms.size()); ++i) {
        auto* form = forms[static_cast<std::size_t>(i)].Get();
        if (!form || !form->GetGameObject().ActiveSelf()) continue;
        form->SetFocus(i >= range.first && i <= range.last);
    }
}

}  // namespace video
