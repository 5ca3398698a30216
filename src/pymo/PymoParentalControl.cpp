/*
 * Shows the gate's question inside the cross-promotion canvas and passes a right answer back to
 * the gate. PymoParentalControl just forwards Show to the canvas; the view subscribes to the
 * gate's results, shows the question, and on a pass closes itself before it runs the transition.
 * The canvas and the labels are held by handle and checked at each use, so the code copes with
 * their absence.
 */
#include "pymo/PymoParentalControl.h"

#include "framework/ILocalizationController.h"
#include "framework/StringExtensions.h"
#include "framework/ui/AbstractParentalControl.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "pymo/crosspromo/CrosspromoAdsViewController.h"

namespace pymo {

void PymoParentalControl::Inject(platform::Container& container) {
    // TryResolve, because the canvas is bound only when the installer was given a template.
    if (auto* canvas = container.TryResolve<crosspromo::CrosspromoAdsViewController>()) _crosspromoAdsViewController = platform::Component::MakeHandle(*canvas);
}

void PymoParentalControl::Show() {
    if (auto* canvas = _crosspromoAdsViewController.Get()) canvas->ShowPymoParentControl();
}

void PymoParentalControlView::Inject(platform::Container& container) {
    _localizationController = &container.Resolve<framework::ILocalizationController>();
    if (auto* canvas = container.TryResolve<crosspromo::CrosspromoAdsViewController>()) _crosspromoAdsViewController = MakeHandle(*canvas);
    // Null both when no gate is bound and when the bound one is of another kind; Show then returns
    // early.
    _parentalControl = dynamic_cast<framework::AbstractParentalControl*>(container.TryResolve<framework::IParentalControl>());
}

void PymoParentalControlView::SetLabels(platform::TextLabel* titleLabel, platform::TextLabel* questionLabel) {
    // A missing label becomes an empty handle, which the later Get() checks skip.
    _titleLabel = titleLabel ? MakeHandle(*titleLabel) : nullptr;
    _questionLabel = questionLabel ? MakeHandle(*questionLabel) : nullptr;
}

// The title is looked up at each enabling, so a change of language shows the next time the view
// opens.
void PymoParentalControlView::OnEnable() {
    auto* title = _titleLabel.Get();
    if (!title) return;
    std::string text = _localizationController->GetText(kTitleKey);
    const bool arabic = _localizationController->IsArabic();
    title->SetRightToLeft(arabic);
    title->SetText(arabic ? framework::StringExtensions::FixArabicString(text) : std::move(text));
}

void PymoParentalControlView::Show() {
    if (!_parentalControl) return;
    // Subscribed before the view opens, so a result that comes while it is opening is not missed.
    _result = _parentalControl->OnParentalControlResult().Subscribe([this](bool passed) { ResultHandler(passed); });
    SetShowingState(true);
    ShowQuestion();
}

// A wrong answer keeps the subscription and the view, and reads the gate's question again.
void PymoParentalControlView::ResultHandler(bool passed) {
    if (passed)
        Transition();
    else
        ShowQuestion();
}

void PymoParentalControlView::Transition() {
    // Hidden first, so the view is closed and no longer subscribed by the time the transition
    // runs.
    Hide();
    if (_parentalControl) _parentalControl->RunTransition();
}

void PymoParentalControlView::Hide() {
    _result.Reset();
    SetShowingState(false);
}

bool PymoParentalControlView::IsShowed() const { return GetGameObject().ActiveSelf(); }

// The object changes state before the canvas is told, so IsShowed already gives the new answer
// during RefreshState.
void PymoParentalControlView::SetShowingState(bool shown) {
    GetGameObject().SetActive(shown);
    if (auto* canvas = _crosspromoAdsViewController.Get()) canvas->RefreshState();
}

void PymoParentalControlView::ShowQuestion() {
    if (auto* label = _questionLabel.Get(); label && _parentalControl) label->SetText(_parentalControl->Question());
}

}  // namespace pymo
