#pragma once
// The debug panel's retained widgets: plain objects that keep their state between frames and draw
// themselves through the immediate-mode GUI pass each frame. Heights are design pixels of a 1080-pixel-high
// screen; the panel scales them to the screen.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/ImmediateGui.h"

namespace platform {
class Container;
}

namespace framework {

class AbstractDebugModule;
class DebugPanel;

// Option text to action, in display order.
using DebugDropDownOptions = std::vector<std::pair<std::string, std::function<void()>>>;
// A button's label, asked again after each click.
using ButtonLabelGetter = std::function<std::string()>;

class DebugWidget {
public:
    virtual ~DebugWidget() = default;

    [[nodiscard]] bool IsActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] float Height() const { return height_; }
    void SetHeight(float height) { height_ = height; }

    // `scale`: screen pixels per design pixel.
    virtual void Draw(platform::IImmediateGui& gui, const platform::GuiRect& rect, float scale) = 0;

private:
    bool active_ = true;
    std::string name_;
    float height_ = 64;
};

class AbstractDebugButton : public DebugWidget {
public:
    virtual void Click() = 0;
    // Does nothing on a button made without a label.
    void SetLabel(std::string text);
    [[nodiscard]] const std::optional<std::string>& Label() const { return _label; }
    void SetLabelObject(std::optional<std::string> label) { _label = std::move(label); }

    void Draw(platform::IImmediateGui& gui, const platform::GuiRect& rect, float scale) override;

protected:
    [[nodiscard]] virtual std::optional<platform::Color> Background() const { return std::nullopt; }

private:
    std::optional<std::string> _label = std::string();
};

class DebugBaseButton : public AbstractDebugButton {
public:
    void SetAction(std::function<void()> action) { _action = std::move(action); }
    void Click() override;

private:
    std::function<void()> _action;
};

class DebugModuleButton : public AbstractDebugButton {
public:
    static constexpr platform::Color ActiveColor{0.85f, 1.0f, 0.66f, 1.0f};
    static constexpr platform::Color InactiveColor = platform::Color::White();

    void Inject(platform::Container& container);
    void Init(AbstractDebugModule& module);
    void Click() override;
    [[nodiscard]] platform::Color ImageColor() const { return _image; }

protected:
    [[nodiscard]] std::optional<platform::Color> Background() const override;

private:
    DebugPanel* _debugPanel = nullptr;
    AbstractDebugModule* _debugModule = nullptr;
    platform::Color _image = InactiveColor;
    platform::SubscriptionSet _moduleEvents;
};

class DebugBaseDropDown : public DebugWidget {
public:
    void Init(DebugDropDownOptions values);
    [[nodiscard]] const std::vector<std::string>& Options() const { return _options; }
    [[nodiscard]] int Value() const { return _value; }
    // Moves the list to an option without running its action (the list's start position).
    void SetValueWithoutNotify(int index);
    // The list's own change: runs the chosen entry's action while the widget is enabled.
    void ChangeValue(int index);
    [[nodiscard]] bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    void Draw(platform::IImmediateGui& gui, const platform::GuiRect& rect, float scale) override;

private:
    DebugDropDownOptions _values;
    std::vector<std::string> _options;
    int _value = 0;
    bool _enabled = true;
};

class AbstractLabel : public DebugWidget {
public:
    [[nodiscard]] virtual std::string GetString() const = 0;
    void RefreshLabel() { _label = GetString(); }
    [[nodiscard]] const std::string& Text() const { return _label; }

    void Draw(platform::IImmediateGui& gui, const platform::GuiRect& rect, float scale) override;

private:
    std::string _label;
};

class DebugLabel : public AbstractLabel {
public:
    void SetTitle(std::string title);
    void SetText(std::string text);
    [[nodiscard]] std::string GetString() const override;

private:
    std::string _title;
    std::string _text;
};

class DebugSeparatorLabel : public AbstractLabel {
public:
    static constexpr std::size_t SeparatorLength = 40;
    inline static const std::string Separator = std::string(SeparatorLength, '-');

    void SetTitle(std::string title);
    [[nodiscard]] std::string GetString() const override;

private:
    std::string _title;
};

}  // namespace framework
