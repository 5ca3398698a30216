/*
 * Turns one frame of ImGui draw data into SDL geometry calls. Each command in each list has its
 * clip rectangle moved into output pixels, its texture uploaded if it has one, and its indexed
 * triangles submitted in list order, so later commands land on top of earlier ones.
 */
#include "platform/ImGuiSdlRenderer.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform {

int ImGuiSdlRenderer::Draw(const ImDrawData& data) {
    // With no usable device or no finished frame, nothing is touched and the count is zero.
    if (!device_.Valid() || !data.Valid) return 0;
    SDL_Renderer* renderer = device_.renderer;
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return 0;
    // ImGui's colours are bytes R, G, B, A in memory: the layout of SDL_Color.
    static_assert(sizeof(ImU32) == sizeof(SDL_Color));
    const ImVec2 origin = data.DisplayPos;
    const ImVec2 scale = data.FramebufferScale;
    int calls = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        const ImDrawVert* vertices = list.VtxBuffer.Data;
        const ImDrawIdx* indices = list.IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            const float left = std::max(0.0f, (cmd.ClipRect.x - origin.x) * scale.x);
            const float top = std::max(0.0f, (cmd.ClipRect.y - origin.y) * scale.y);
            const float right = std::min(static_cast<float>(width), (cmd.ClipRect.z - origin.x) * scale.x);
            const float bottom = std::min(static_cast<float>(height), (cmd.ClipRect.w - origin.y) * scale.y);
            // A command clipped wholly outside the output has an empty or inverted rectangle and
            // is skipped.
            if (right <= left || bottom <= top) continue;
            const SDL_Rect clip{static_cast<int>(left), static_cast<int>(top), static_cast<int>(std::ceil(right - left)),
                                static_cast<int>(std::ceil(bottom - top))};
            SDL_RenderSetClipRect(renderer, &clip);
            SDL_Texture* texture = nullptr;
            // A null texture id leaves `texture` null, and SDL then fills the triangles with the
            // vertex colours alone.
            if (auto* picture = static_cast<Texture*>(cmd.TextureId)) {
                texture = picture->Upload(device_);
                if (!texture) continue;
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            }
            // Indices count from the command's own vertex offset, so both pointer and count shift:
            // 100 vertices with offset 60 leave 40.
            const ImDrawVert* first = vertices + cmd.VtxOffset;
            const int vertexCount = list.VtxBuffer.Size - static_cast<int>(cmd.VtxOffset);
            SDL_RenderGeometryRaw(renderer, texture, &first->pos.x, sizeof(ImDrawVert), reinterpret_cast<const SDL_Color*>(&first->col),
                                  sizeof(ImDrawVert), &first->uv.x, sizeof(ImDrawVert), vertexCount, indices + cmd.IdxOffset,
                                  static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
            ++calls;
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    return calls;
}

}  // namespace platform
