/*
 * Makes services available as templates under fixed paths: the downloader is a bare root with one
 * component, the cross-promotion canvas registers itself.
 */
#include "scenes/ServiceTemplates.h"

#include "framework/FileDownloader.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "scenes/CrosspromoCanvasTemplate.h"

namespace scenes {

void RegisterServiceTemplates(platform::World& world) {
    world.RegisterPrefab(kFileDownloaderTemplate, [](platform::GameObject& root) { root.AddComponentDormant<framework::FileDownloader>(); });
    RegisterCrosspromoCanvasTemplate(world);
}

}  // namespace scenes
