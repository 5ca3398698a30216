#pragma once
// A picture loaded at run time (a downloaded preview, a game picture) drawn on a rectangle of a given size
// in world units, centred on the object.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/Renderable.h"

namespace platform {

class Texture;

class TexturedQuad : public Renderable {
public:
    TexturedQuad() = default;
    explicit TexturedQuad(Vec2 size) : size_(size) {}

    // Replace the picture; on failure the old picture stays and the reason is given.
    bool LoadFromFile(const std::filesystem::path& file, std::string* error = nullptr);
    bool LoadFromBytes(std::string_view bytes, std::string* error = nullptr);
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    [[nodiscard]] const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    [[nodiscard]] bool HasTexture() const;
    // Lets go of the picture; its memory is freed once nothing else holds it.
    void Release() { texture_.reset(); }

    void SetSize(Vec2 size) { size_ = size; }
    [[nodiscard]] Vec2 Size() const { return size_; }

    void Render(RenderContext& context) override;

protected:
    void OnDestroy() override { Release(); }

private:
    std::shared_ptr<Texture> texture_;
    Vec2 size_{1, 1};
};

}  // namespace platform
