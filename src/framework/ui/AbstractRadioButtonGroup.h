#pragma once
// A radio group by id: selecting an id switches on every listed button that carries it and the others off.
// It selects the featured id at start and a button's id when that button is tapped.

#include <concepts>
#include <vector>

#include "framework/ui/AbstractRadioButton.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"

namespace framework::ui {

template <class T, class TButton>
    requires std::derived_from<TButton, AbstractRadioButton<T>>
class AbstractRadioButtonGroup : public platform::Component {
public:
    // Scene data: the id selected at start and the buttons.
    void SetFeaturedObject(T id) { _featuredObject = std::move(id); }
    void SetButtons(std::vector<platform::Handle<TButton>> buttons) { _buttons = std::move(buttons); }
    [[nodiscard]] const std::vector<platform::Handle<TButton>>& Buttons() const { return _buttons; }

    [[nodiscard]] const T& CurrentObject() const { return _currentObject; }

    void Select(const T& id) {
        _currentObject = id;
        for (auto& button : _buttons)
            if (auto* b = button.Get()) b->SetState(b->Id() == id);
    }

    // The editor's "Find buttons": every such button below the group, hidden ones included.
    void FindButtons() {
        std::vector<TButton*> found;
        GetGameObject().GetComponentsInChildren(found, true);
        _buttons.clear();
        for (auto* button : found) _buttons.push_back(MakeHandle(*button));
        if (IsActiveAndEnabled()) Listen();
    }

protected:
    void OnEnable() override { Listen(); }
    void OnDisable() override { _clicks.Clear(); }
    void Start() override { Select(_featuredObject); }

private:
    void Listen() {
        _clicks.Clear();
        for (auto& button : _buttons)
            if (auto* b = button.Get()) _clicks += b->OnClick.Subscribe([this](AbstractRadioButton<T>& clicked) { Select(clicked.Id()); });
    }

    T _featuredObject{};
    std::vector<platform::Handle<TButton>> _buttons;
    T _currentObject{};
    platform::SubscriptionSet _clicks;
};

}  // namespace framework::ui
