/*
 * Stands in for the immediate-mode GUI so that a test can read back what was drawn and decide what
 * gets clicked. A test queues a click or a dropdown choice by name, then calls Pass, which raises
 * the overlay event and after it the main one. Listeners draw through the overridden methods, and
 * each drawing call lands in one shared list in draw order. The list holds the latest pass until
 * the next begins, so queries belong between passes.
 */
#pragma once
// A GUI facade that records what a pass draws and clicks the buttons a test names.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ImmediateGui.h"

namespace testing_support {

class RecordingGui final : public platform::IImmediateGui {
public:
    struct Call {
        std::string kind;  // "box", "button", "label", "texture", "dropdown", "scroll"
        platform::GuiRect rect;
        std::string text;
        int fontSize = 0;
        platform::GuiAlignment alignment = platform::GuiAlignment::UpperLeft;
    };

    explicit RecordingGui(platform::Vec2 screen = {1920, 1080}) : screen_(screen) {}

    // One pass: the skin back to its defaults, the listeners draw, named clicks are spent.
    void Pass() {
        calls.clear();
        skin_ = {};
        OnOverlayGui.Raise();
        // The second reset keeps skin changes made by overlay listeners from leaking into the main
        // listeners' drawing.
        skin_ = {};
        OnGui.Raise();
        // A click that matched no button is dropped here, so it cannot fire in a later pass where
        // such a button first appears.
        click_.reset();
        choose_.reset();
    }
    // The next pass reports a click on the first button with that text.
    void ClickNext(std::string text) { click_ = std::move(text); }
    void ChooseNext(std::string dropdown, int index) { choose_ = std::pair{std::move(dropdown), index}; }
    void SetScreen(platform::Vec2 screen) { screen_ = screen; }

    // The pointer leads into calls, so it is valid only until the next Pass clears the list or
    // another draw grows it. With several matches the earliest drawn wins.
    [[nodiscard]] const Call* Find(std::string_view kind, std::string_view text) const {
        for (const auto& c : calls)
            if (c.kind == kind && c.text == text) return &c;
        return nullptr;
    }
    [[nodiscard]] std::vector<const Call*> All(std::string_view kind) const {
        std::vector<const Call*> out;
        for (const auto& c : calls)
            if (c.kind == kind) out.push_back(&c);
        return out;
    }

    std::vector<Call> calls;

    platform::GuiSkin& Skin() override { return skin_; }
    [[nodiscard]] platform::Vec2 ScreenSize() const override { return screen_; }
    void Box(const platform::GuiRect& rect, std::string_view text, const platform::GuiStyle& style) override { Record("box", rect, text, style); }
    bool Button(const platform::GuiRect& rect, std::string_view text, const platform::GuiStyle& style) override {
        Record("button", rect, text, style);
        if (click_ && *click_ == text) {
            // Spent before returning, so a second button with the same text in this pass reports
            // no click.
            click_.reset();
            return true;
        }
        return false;
    }
    void Label(const platform::GuiRect& rect, std::string_view text, const platform::GuiStyle& style) override { Record("label", rect, text, style); }
    void DrawTexture(const platform::GuiRect& rect, const std::shared_ptr<platform::Texture>&) override { Record("texture", rect, "", {}); }
    void BeginScrollArea(std::string_view id, const platform::GuiRect& rect, float, float&) override { Record("scroll", rect, id, {}); }
    void EndScrollArea() override {}
    std::optional<int> Dropdown(std::string_view id, const platform::GuiRect& rect, const std::vector<std::string>&, int, const platform::GuiStyle& style) override {
        Record("dropdown", rect, id, style);
        if (choose_ && choose_->first == id) {
            // The index is returned as queued, without checking it against the option list, so the
            // test must name one that exists.
            const int index = choose_->second;
            choose_.reset();
            return index;
        }
        return std::nullopt;
    }
    // Each text counts as one line as tall as its font, whatever its length or width: size 20
    // gives 20.
    float TextHeight(std::string_view, int fontSize, float) override { return static_cast<float>(fontSize); }

private:
    void Record(std::string kind, const platform::GuiRect& rect, std::string_view text, const platform::GuiStyle& style) {
        calls.push_back({std::move(kind), rect, std::string(text), style.fontSize, style.alignment});
    }

    platform::Vec2 screen_;
    platform::GuiSkin skin_;
    std::optional<std::string> click_;
    std::optional<std::pair<std::string, int>> choose_;
};

}  // namespace testing_support
