#pragma once
// Draws Dear ImGui's frame with SDL's renderer (accelerated or software) through SDL_RenderGeometryRaw.
// Texture ids are platform::Texture pointers; each is uploaded to the renderer on first use.

#include "platform/Texture.h"

struct ImDrawData;

namespace platform {

class ImGuiSdlRenderer {
public:
    explicit ImGuiSdlRenderer(RenderDevice device) : device_(std::move(device)) {}

    // Draws every command list over what the renderer holds, cut to each command's clip rectangle; the
    // renderer's clip rectangle is left off afterwards. Returns the number of geometry calls.
    int Draw(const ImDrawData& data);

private:
    RenderDevice device_;
};

}  // namespace platform
