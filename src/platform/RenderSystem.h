#pragma once
// Draws a world: every active camera in depth order, each drawing the active sprites, labels and pictures
// of the objects on the layers it sees, with alpha blending. The lowest camera's clear colour (black when it
// has none) fills the frame first.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/BakedPictures.h"
#include "platform/RenderContext.h"
#include "platform/Texture.h"

namespace platform {

class Camera;
class Fonts;
class GameObject;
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

    // Pictures made ahead for objects of a scene still to come: the stretched pictures that drawing the active
    // renderables under `root` through `camera` at the present screen size would bake (each once, none
    // already made), worked out without drawing anything; none on a renderer that bakes none. Baking them is
    // pixel work (BakePicture) that may run on any thread; Adopt, on this one, uploads one and keeps it for
    // the sprites that draw it for `holdFrames` frames.
    [[nodiscard]] std::vector<BakeJob> PlanBakes(GameObject& root, const Camera& camera);
    void Adopt(const BakeJob& job, std::shared_ptr<Texture> picture, std::uint64_t holdFrames);
    // Once the pictures are adopted, the same objects again: the stretched copies that pieces of those
    // pictures drawn a pixel off their size would be copied from (each once). Their pixels are made as
    // Texture::StretchedPixels makes them, on any thread; Adopt, on this one, hands one to its picture, kept
    // as long.
    [[nodiscard]] std::vector<RenderContext::StretchJob> PlanStretches(GameObject& root, const Camera& camera,
                                                                       std::vector<std::shared_ptr<Texture>> pictures);
    void Adopt(const RenderContext::StretchJob& job, SurfacePtr pixels, std::uint64_t holdFrames);
    [[nodiscard]] const BakedPictures& Baked() const { return bakedPictures_; }

private:
    struct Entry {
        Renderable* renderable;
        int layer;
        int order;
        float z;
        std::size_t index;
    };
    void Collect(World& world);
    void RunAhead(GameObject& root, const Camera& camera, RenderContext::AheadPass& pass);

    RenderDevice device_;
    bool software_ = false;
    Fonts* fonts_;
    SpriteCollections* collections_;
    std::vector<Camera*> cameras_;
    std::vector<Entry> entries_;
    BakedPictures bakedPictures_;
    FrameStats last_;
    std::uint64_t frames_ = 0;
};

}  // namespace platform
