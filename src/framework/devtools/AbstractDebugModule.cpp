/*
 * Gives debug modules their common life cycle and widget builders. Inject supplies the factory,
 * Init builds the content and hides it, and Show and Hide then flip the root's active flag and
 * raise their events. Widgets come from the factory and join the item list, whose heights
 * GetHeight adds up.
 */
#include "framework/devtools/AbstractDebugModule.h"

#include "framework/devtools/DebugFactory.h"
#include "framework/devtools/DebugPanel.h"
#include "platform/Container.h"

namespace framework {

void AbstractDebugModule::Inject(platform::Container& container) {
    _debugPanel = container.TryResolve<DebugPanel>();
    // The Create methods use the factory unchecked, so Inject must run before them.
    _debugFactory = &container.Resolve<DebugFactory>();
}

void AbstractDebugModule::Init() {
    if (!_parent) _parent = ContentRoot{ModuleName() + "Parent", true};
    InitInner();
    // Hide is virtual and raises OnHide, so listeners hear one hide before the first show.
    Hide();
}

float AbstractDebugModule::GetHeight() const {
    float height = 0;
    for (const auto& item : Items()) height += item->Height();
    return height;
}

void AbstractDebugModule::Show() {
    if (_parent) _parent->active = true;
    OnShow.Raise();
}

void AbstractDebugModule::Hide() {
    if (_parent) _parent->active = false;
    OnHide.Raise();
}

DebugBaseButton* AbstractDebugModule::CreateButton(std::string label, std::function<void()> click) {
    auto button = _debugFactory->CreateBaseButton();
    button->SetLabel(std::move(label));
    button->SetAction(std::move(click));
    AddItem(button);
    return button.get();
}

DebugBaseButton* AbstractDebugModule::CreateButton(ButtonLabelGetter label, std::function<void()> click) {
    auto button = _debugFactory->CreateBaseButton();
    DebugBaseButton* raw = button.get();
    button->SetLabel(label ? label() : std::string());
    // The button holds this action, so it captures a raw pointer to itself; a shared one would
    // keep the button alive for good. The click runs before the label getter, so the new label
    // reflects what the click changed.
    button->SetAction([raw, label = std::move(label), click = std::move(click)] {
        if (click) click();
        if (label) raw->SetLabel(label());
    });
    AddItem(button);
    return raw;
}

DebugBaseDropDown* AbstractDebugModule::CreateDropDown(DebugDropDownOptions values) {
    auto dropdown = _debugFactory->CreateBaseDropDown();
    dropdown->Init(std::move(values));
    AddItem(dropdown);
    return dropdown.get();
}

DebugLabel* AbstractDebugModule::CreateLabel(std::string title, std::string text) {
    auto label = _debugFactory->CreateLabel(std::move(title), std::move(text));
    AddItem(label);
    return label.get();
}

DebugSeparatorLabel* AbstractDebugModule::CreateSeparator(std::string title) {
    auto separator = _debugFactory->CreateSeparator(std::move(title));
    AddItem(separator);
    return separator.get();
}

}  // namespace framework
