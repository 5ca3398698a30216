/*
 * Equips objects with configured components and returns references, so a scene can adjust the
 * result further. Sizes and positions given in pixels are divided by kUnit for transforms,
 * colliders and label boxes, while sliced sprites receive pixels unchanged. AddButton combines the
 * other pieces and reuses AddLabel for its caption.
 */
#pragma once
// Small builders for scene data: cameras, pictures, labels and buttons laid out in design pixels (100 to a
// world unit) on the 1280x720 design.

#include <string>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/InterfaceItem.h"
#include "platform/PressAnimation.h"
#include "platform/Scene.h"
#include "platform/SlicedSprite.h"
#include "platform/Sprite.h"
#include "platform/TextLabel.h"

namespace scenes::ui {

inline constexpr float kUnit = platform::Camera::kPixelsPerUnit;
inline constexpr const char* kCommonAtlas = "Common";

inline platform::Camera& AddCamera(platform::GameObject& object, int depth, platform::Color clear) {
    auto& camera = object.AddComponentDormant<platform::Camera>();
    camera.SetDesignResolution(1280, 720);
    camera.SetAutoScale(platform::AutoScale::FitHeight);
    camera.SetDepth(depth);
    // Bit 0 only, so objects on other layers, such as the popups, are not drawn by this camera.
    camera.SetCullingMask(1u);
    // Packs the channels with red in the highest byte: 0x7E, 0xCE, 0xF5 and alpha 0xFF give
    // 0x7ECEF5FF.
    camera.SetClearColor((platform::Color::ChannelByte(clear.r) << 24) | (platform::Color::ChannelByte(clear.g) << 16) |
                         (platform::Color::ChannelByte(clear.b) << 8) | platform::Color::ChannelByte(clear.a));
    // Pulls the camera back so that scene objects around z = 0 lie in front of it; this replaces a
    // position set earlier.
    object.GetTransform().SetLocalPosition({0, 0, -10});
    return camera;
}

// A new child at a local position in world units.
inline platform::GameObject& Child(platform::GameObject& parent, std::string name, platform::Vec3 position = {}) {
    auto& child = parent.CreateChild(std::move(name));
    child.GetTransform().SetLocalPosition(position);
    return child;
}

// Also resets z to 0, so a depth has to be set after this call.
inline platform::GameObject& Place(platform::GameObject& object, float xPixels, float yPixels) {
    object.GetTransform().SetLocalPosition({xPixels / kUnit, yPixels / kUnit, 0});
    return object;
}

inline platform::TextLabel& AddLabel(platform::GameObject& object, std::string text, float fontSize, platform::Vec2 boxPixels,
                                     platform::Color color = platform::Color::White(), bool bold = true) {
    auto& label = object.AddComponentDormant<platform::TextLabel>(std::move(text), bold ? "Fonts/DejaVuSans-Bold" : "Fonts/DejaVuSans",
                                                                   fontSize);
    label.SetRectSize({boxPixels.x / kUnit, boxPixels.y / kUnit});
    label.SetAlignment(platform::TextAlignment::Center);
    label.SetWordWrap(true);
    label.SetColor(color);
    label.SetSortingOrder(2);
    return label;
}

// A sliced button picture with a label, a hit area, a press animation and the button component T.
template <class T, class... Args>
T& AddButton(platform::GameObject& parent, std::string name, std::string sprite, platform::Vec2 sizePixels, std::string text,
             float fontSize, Args&&... args) {
    auto& object = parent.CreateChild(std::move(name));
    object.AddComponentDormant<platform::SlicedSprite>(kCommonAtlas, std::move(sprite), sizePixels);
    object.AddComponentDormant<platform::Collider>(platform::Vec2{sizePixels.x / kUnit, sizePixels.y / kUnit});
    object.AddComponentDormant<platform::InterfaceItem>();
    object.AddComponentDormant<platform::PressAnimation>();
    // Empty text creates no child at all. A caller that wants to fill the label later through
    // Child(0) passes a space, as the close-app button of the dialog demo does.
    if (!text.empty()) {
        auto& labelObject = object.CreateChild("Label");
        labelObject.GetTransform().SetLocalPosition({0, 0.03f, -0.1f});
        // Keeps 12 pixels free at the sides and 6 above and below: a 320x120 button gets a 296x108
        // label box.
        AddLabel(labelObject, std::move(text), fontSize, {sizePixels.x - 24, sizePixels.y - 12});
    }
    // The button component comes last, when the collider, animation and label it may work with are
    // already on the object.
    return object.AddComponentDormant<T>(std::forward<Args>(args)...);
}

}  // namespace scenes::ui
