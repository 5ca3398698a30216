/*
 * Converts the camera's visible width to pixels and gives it to the bars, leaving their heights
 * alone. Without a live camera nothing changes.
 */
#include "framework/ui/ProgresbarResizator.h"

#include "platform/Camera.h"
#include "platform/SlicedSprite.h"
#include "platform/World.h"

namespace framework {
namespace {

template <class T>
platform::Handle<T> HandleOf(T* component) {
    // A null pointer becomes an empty handle, which Stretch skips later.
    return component ? platform::Component::MakeHandle(*component) : platform::Handle<T>();
}

}  // namespace

ProgresbarResizator::ProgresbarResizator(platform::SlicedSprite* bg, platform::SlicedSprite* pg, platform::SlicedSprite* pgBuffer,
                                         platform::Camera* camera)
    : bg_(HandleOf(bg)), pg_(HandleOf(pg)), pgBuffer_(HandleOf(pgBuffer)), camera_(HandleOf(camera)) {}

void ProgresbarResizator::Stretch() {
    auto* camera = camera_.Get();
    if (!camera) return;
    const float width = platform::Camera::kPixelsPerUnit * camera->ScreenExtents(GetWorld().GetScreen()).width;
    // Each bar is looked up on its own, so a missing one doesn't keep the others from being
    // widened.
    for (const auto* bar : {&bg_, &pg_, &pgBuffer_})
        if (auto* sprite = bar->Get()) sprite->SetDimensions({width, sprite->Dimensions().y});
}

}  // namespace framework
