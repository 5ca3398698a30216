#include "platform/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/RenderContext.h"
#include "platform/Renderable.h"
#include "platform/Scene.h"
#include "platform/Window.h"
#include "platform/World.h"

namespace platform {

RenderSystem::RenderSystem(const Window& window, Fonts* fonts, SpriteCollections* collections)
    : RenderSystem(window.Device(), fonts, collections) {}

RenderSystem::RenderSystem(const RenderDevice& device, Fonts* fonts, SpriteCollections* collections)
    : device_(device), fonts_(fonts), collections_(collections) {
    SDL_RendererInfo info{};
    if (device_.Valid() && SDL_GetRendererInfo(device_.renderer, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void RenderSystem::Collect(World& world) {
    cameras_.clear();
    entries_.clear();
    struct Walk {
        RenderSystem& self;
        void Run(const GameObject& o) {
            if (!o.ActiveSelf() || o.IsDestroyed()) return;
            for (const auto& c : o.Components()) {
                if (!c->IsActiveAndEnabled()) continue;
                if (auto* camera = dynamic_cast<Camera*>(c.get())) {
                    self.cameras_.push_back(camera);
                } else if (auto* r = dynamic_cast<Renderable*>(c.get())) {
                    float z = o.GetTransform().Position().z;
                    if (std::isnan(z)) z = 0;  // the sort needs an order
                    self.entries_.push_back(Entry{r, o.Layer(), r->SortingOrder(), z, self.entries_.size()});
                }
            }
            for (const auto& child : o.Children()) Run(*child);
        }
    } walk{*this};
    for (const auto& root : world.LastingObjects()) walk.Run(*root);
    if (Scene* scene = world.ActiveScene())
        for (const auto& root : scene->Roots()) walk.Run(*root);
}

RenderSystem::FrameStats RenderSystem::Render(World& world) {
    FrameStats stats;
    if (!device_.Valid()) return last_ = stats;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(device_.renderer, &width, &height);
    if (width <= 0 || height <= 0) return last_ = stats;

    ++frames_;
    Collect(world);
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther first
        return a.index < b.index;          // then hierarchy order
    });

    std::uint32_t clear = 0x000000FFu;
    if (!cameras_.empty() && cameras_.front()->ClearColor()) clear = *cameras_.front()->ClearColor();
    SDL_SetRenderDrawBlendMode(device_.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(device_.renderer, static_cast<Uint8>(clear >> 24), static_cast<Uint8>(clear >> 16), static_cast<Uint8>(clear >> 8),
                           static_cast<Uint8>(clear));
    SDL_RenderClear(device_.renderer);
    SDL_SetRenderDrawBlendMode(device_.renderer, SDL_BLENDMODE_BLEND);

    for (Camera* camera : cameras_) {
        RenderContext context(device_, *camera, width, height, fonts_, collections_, software_, frames_);
        for (const Entry& e : entries_) {
            if (!camera->SeesLayer(e.layer)) continue;
            e.renderable->Render(context);
            ++stats.drawn;
        }
        stats.drawCalls += context.DrawCalls();
    }
    stats.cameras = cameras_.size();
    // Nothing collected may outlive the frame: objects are destroyed at its end.
    cameras_.clear();
    entries_.clear();
    return last_ = stats;
}

}  // namespace platform
