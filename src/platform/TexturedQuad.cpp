/*
 * Draws one picture as a rectangle centred on its object. Loading swaps in a new texture, and
 * Render passes it to the context as a single piece with the object's transform, colour and
 * material.
 */
#include "platform/TexturedQuad.h"

#include "platform/GameObject.h"
#include "platform/RenderContext.h"
#include "platform/Texture.h"

namespace platform {

bool TexturedQuad::LoadFromFile(const std::filesystem::path& file, std::string* error) {
    auto texture = Texture::Load(file, error);
    if (!texture) return false;
    texture_ = std::move(texture);
    return true;
}

bool TexturedQuad::LoadFromBytes(std::string_view bytes, std::string* error) {
    auto texture = Texture::Decode(bytes, error);
    if (!texture) return false;
    texture_ = std::move(texture);
    return true;
}

bool TexturedQuad::HasTexture() const { return texture_ && !texture_->Empty(); }

void TexturedQuad::Render(RenderContext& context) {
    if (!HasTexture() || size_.x <= 0 || size_.y <= 0) return;
    QuadPiece piece;
    // Half the size lies on each side of the origin: a size of 4 by 2 gives corners (-2, -1) and
    // (2, 1).
    piece.min = {-size_.x / 2, -size_.y / 2};
    piece.max = {size_.x / 2, size_.y / 2};
    context.DrawPieces(*texture_, std::span<const QuadPiece>(&piece, 1), GetTransform(), GetColor(), &Material());
}

}  // namespace platform
