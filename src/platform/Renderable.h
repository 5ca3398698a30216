#pragma once
// Base of every component the render system draws: a colour with alpha, a sorting order and a material.

#include <map>
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/Component.h"

namespace platform {

class Fonts;
class RenderContext;
class SpriteCollections;

// A stand-in for a sprite material: a shader name and named float properties. The renderer knows the few
// effects the app asks for; any other shader draws as the default one.
struct SpriteMaterial {
    static constexpr std::string_view kDefaultShader = "Sprites/Default";
    static constexpr std::string_view kGrayscaleShader = "Custom/Sprite/Grayscale";
    static constexpr std::string_view kGrayscaleFactor = "_GrayscaleFactor";

    std::string name = "Default";
    std::string shader{kDefaultShader};
    std::map<std::string, float, std::less<>> floats;

    [[nodiscard]] bool HasFloat(std::string_view property) const { return floats.find(property) != floats.end(); }
    [[nodiscard]] float GetFloat(std::string_view property, float fallback = 0.0f) const {
        auto it = floats.find(property);
        return it == floats.end() ? fallback : it->second;
    }
    void SetFloat(std::string_view property, float value) { floats[std::string(property)] = value; }
    // A material whose shader turns the picture grey by "_GrayscaleFactor" (0 colour, 1 grey).
    [[nodiscard]] static SpriteMaterial Grayscale(float factor = 0.0f) {
        SpriteMaterial m;
        m.name = "Grayscale";
        m.shader = std::string(kGrayscaleShader);
        m.SetFloat(kGrayscaleFactor, factor);
        return m;
    }
};

class Renderable : public Component {
public:
    [[nodiscard]] Color GetColor() const { return color_; }
    void SetColor(Color color);
    // Changes the alpha only.
    void SetAlpha(float alpha);

    // Within one camera: lower orders draw first; equal orders draw the farther (greater z) first.
    [[nodiscard]] int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    [[nodiscard]] SpriteMaterial& Material() { return material_; }
    [[nodiscard]] const SpriteMaterial& Material() const { return material_; }
    void SetMaterial(SpriteMaterial material) { material_ = std::move(material); }

    void Inject(Container& container) override;
    // Draws through the camera of the context; called only while the component is active and enabled.
    virtual void Render(RenderContext& context) = 0;

protected:
    virtual void OnColorChanged() {}
    // The shared services, from the injection, the render context or the object's container.
    [[nodiscard]] Fonts* GetFonts();
    [[nodiscard]] SpriteCollections* GetCollections();
    void AdoptServices(RenderContext& context);

private:
    void LookUpServices();

    Color color_ = Color::White();
    int sortingOrder_ = 0;
    SpriteMaterial material_;
    Fonts* fonts_ = nullptr;
    SpriteCollections* collections_ = nullptr;
};

}  // namespace platform
