#pragma once
// Draws a world: every active camera in depth order, each drawing the active sprites, labels and pictures
// of the objects on the layers it sees, with alpha blending. The lowest camera's clear colour (black when it
// has none) fills the frame first.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Texture.h"

namespace platform {

class Camera;
class Fonts;
class Renderable;
class SpriteCollections;
class Window;
class World;

class RenderSystem {
public:
    struct FrameStats {
        std::size_t cameras = 0;
        std::size_t drawn = 0;      // component draws over all cameras
        std::size_t drawCalls = 0;  // renderer copies and geometry batches
    };

    RenderSystem(const Window& window, Fonts* fonts, SpriteCollections* collections);
    RenderSystem(const RenderDevice& device, Fonts* fonts, SpriteCollections* collections);

    // Clears and draws one frame; the caller presents it.
    FrameStats Render(World& world);
    [[nodiscard]] const FrameStats& LastFrame() const { return last_; }

private:
    struct Entry {
        Renderable* renderable;
        int layer;
        int order;
        float z;
        std::size_t index;
    };
    void Collect(World& world);

    RenderDevice device_;
    bool software_ = false;
    Fonts* fonts_;
    SpriteCollections* collections_;
    std::vector<Camera*> cameras_;
    std::vector<Entry> entries_;
    FrameStats last_;
    std::uint64_t frames_ = 0;
};

}  // namespace platform
