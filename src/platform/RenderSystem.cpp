/*
 * Draws a world's objects once a frame, through each camera in turn, and can walk an object tree
 * ahead of time to learn which pictures a software renderer will need. A frame gathers cameras and
 * renderables, sorts both, clears the screen and lets each renderable draw into a context made per
 * camera. The planning calls run the same drawing code with a pass attached, so it reports jobs
 * instead of drawing. Finished jobs come back through Adopt, and both paths share the baked
 * pictures and the frame count that dates them.
 */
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
    // If the query fails, software_ keeps its initial value, and RunAhead does nothing unless it
    // is true.
    if (device_.Valid() && SDL_GetRendererInfo(device_.renderer, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void RenderSystem::Collect(World& world) {
    cameras_.clear();
    entries_.clear();
    struct Walk {
        RenderSystem& self;
        void Run(const GameObject& o) {
            // Returning here drops the whole subtree, so an active child of an inactive parent is
            // not collected.
            if (!o.ActiveSelf() || o.IsDestroyed()) return;
            for (const auto& c : o.Components()) {
                if (!c->IsActiveAndEnabled()) continue;
                if (auto* camera = dynamic_cast<Camera*>(c.get())) {
                    self.cameras_.push_back(camera);
                } else if (auto* r = dynamic_cast<Renderable*>(c.get())) {
                    float z = o.GetTransform().Position().z;
                    if (std::isnan(z)) z = 0;  // the sort needs an order
                    // The index is the list's size before this entry goes in, so it numbers
                    // renderables in the order they are walked.
                    self.entries_.push_back(Entry{r, o.Layer(), r->SortingOrder(), z, self.entries_.size()});
                }
            }
            for (const auto& child : o.Children()) Run(*child);
        }
    } walk{*this};
    // Lasting objects are walked first and get the lower indices, so at equal order and z they are
    // drawn beneath the scene's.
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
    bakedPictures_.Release(frames_);
    Collect(world);
    // Lower depths draw first and later cameras paint over them; the stable sort keeps cameras of
    // equal depth in walking order.
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    // The unique index settles each tie, so the unstable sort still gives the same order every
    // frame and equal sprites do not flicker.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther first
        return a.index < b.index;          // then hierarchy order
    });

    std::uint32_t clear = 0x000000FFu;
    // Only the lowest camera's colour counts, as the screen is cleared once. The bytes run red,
    // green, blue, alpha: 0x336699FF gives 0x33, 0x66, 0x99 and opaque.
    if (!cameras_.empty() && cameras_.front()->ClearColor()) clear = *cameras_.front()->ClearColor();
    SDL_SetRenderDrawBlendMode(device_.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(device_.renderer, static_cast<Uint8>(clear >> 24), static_cast<Uint8>(clear >> 16), static_cast<Uint8>(clear >> 8),
                           static_cast<Uint8>(clear));
    SDL_RenderClear(device_.renderer);
    SDL_SetRenderDrawBlendMode(device_.renderer, SDL_BLENDMODE_BLEND);

    for (Camera* camera : cameras_) {
        RenderContext context(device_, *camera, width, height, fonts_, collections_, software_, frames_, &bakedPictures_);
        for (const Entry& e : entries_) {
            if (!camera->SeesLayer(e.layer)) continue;
            e.renderable->Render(context);
            // Counted per camera: ten entries seen by two cameras add twenty.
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

void RenderSystem::RunAhead(GameObject& root, const Camera& camera, RenderContext::AheadPass& pass) {
    if (!device_.Valid() || !software_) return;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(device_.renderer, &width, &height);
    if (width <= 0 || height <= 0) return;
    // The frame count is passed on without being advanced, since planning is not a frame.
    RenderContext context(device_, camera, width, height, fonts_, collections_, software_, frames_, &bakedPictures_);
    context.RunAhead(&pass);
    // Objects made for this need not have woken: their own active flags count, not the scene's.
    struct Walk {
        RenderContext& context;
        const Camera& camera;
        void Run(GameObject& o) {
            if (!o.ActiveSelf() || o.IsDestroyed() || !camera.SeesLayer(o.Layer())) return;
            for (const auto& c : o.Components())
                if (auto* r = dynamic_cast<Renderable*>(c.get()); r && r->Enabled()) r->Render(context);
            for (const auto& child : o.Children()) Run(*child);
        }
    } walk{context, camera};
    walk.Run(root);
}

std::vector<BakeJob> RenderSystem::PlanBakes(GameObject& root, const Camera& camera) {
    std::vector<BakeJob> jobs;
    RenderContext::AheadPass pass;
    pass.bakes = &jobs;
    RunAhead(root, camera, pass);
    std::vector<BakeJob> distinct;
    // The first job with a given key wins; later ones would bake the same picture again.
    for (auto& job : jobs)
        if (std::none_of(distinct.begin(), distinct.end(), [&](const BakeJob& d) { return d.key == job.key; })) distinct.push_back(std::move(job));
    return distinct;
}

void RenderSystem::Adopt(const BakeJob& job, std::shared_ptr<Texture> picture, std::uint64_t holdFrames) {
    if (!picture || !job.source) return;
    (void)picture->Upload(device_);
    bakedPictures_.Keep(job.key, job.source, picture);
    // The hold is an absolute frame number: at frame 10, holding for 3 passes 13. This comes last
    // because it moves the picture away.
    bakedPictures_.Hold(std::move(picture), frames_ + holdFrames);
}

std::vector<RenderContext::StretchJob> RenderSystem::PlanStretches(GameObject& root, const Camera& camera,
                                                                   std::vector<std::shared_ptr<Texture>> pictures) {
    // Bakes stays null here, so only stretches are collected.
    RenderContext::AheadPass pass;
    pass.prepare = std::move(pictures);
    RunAhead(root, camera, pass);
    std::vector<RenderContext::StretchJob> distinct;
    // Jobs match only if the picture, texel area and pixel size all agree, so one area wanted at
    // two sizes stays two jobs.
    for (auto& job : pass.stretches)
        if (std::find(distinct.begin(), distinct.end(), job) == distinct.end()) distinct.push_back(std::move(job));
    return distinct;
}

void RenderSystem::Adopt(const RenderContext::StretchJob& job, SurfacePtr pixels, std::uint64_t holdFrames) {
    if (job.picture) (void)job.picture->AdoptStretchedCopy(device_, job.x, job.y, job.w, job.h, std::move(pixels), frames_, frames_ + holdFrames);
}

}  // namespace platform
