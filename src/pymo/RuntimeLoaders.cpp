/*
 * Ties the record loaders to the web loader, the file cache and the shipped resources, so that the
 * templates in the header need none of those classes. Inject must come first, because the other
 * methods use its pointers untested; the debug log alone may be absent, and then the lines are
 * dropped.
 */
#include "pymo/RuntimeLoaders.h"

#include "framework/FileManager.h"
#include "framework/IDebugService.h"
#include "platform/Container.h"
#include "platform/ResourceStore.h"
#include "pymo/PymoWebLoader.h"

namespace pymo {

void RuntimeLoaderCore::Inject(platform::Container& container) {
    _pymoWebLoader = &container.Resolve<PymoWebLoader>();
    _fileManager = &container.Resolve<framework::FileManager>();
    _resources = &container.Resolve<platform::ResourceStore>();
    _debug = container.TryResolve<framework::IDebugService>();
}

void RuntimeLoaderCore::Fetch(const std::string& url, std::function<void(const std::string& body)> onBody,
                              std::function<void()> onFailure) {
    // The callback gets a reference to the response's own body, so it must parse or copy the text
    // before it returns.
    _pymoWebLoader->Load(
        url, [onBody = std::move(onBody)](const platform::HttpResponse& response) { onBody(response.body); }, std::move(onFailure));
}

std::optional<std::string> RuntimeLoaderCore::ReadCache(const std::string& cachePath) const {
    // A path that the builders refused (a package id that is no plain name) names no file.
    if (cachePath.empty() || !_fileManager->IsFileExists(cachePath)) return std::nullopt;
    return _fileManager->Load(cachePath);
}

std::optional<std::string> RuntimeLoaderCore::ReadShipped(const std::string& resourcesPath) const {
    return _resources->LoadText(resourcesPath);
}

void RuntimeLoaderCore::WriteCache(const std::string& cachePath, const std::string& text) const {
    // An empty path never reaches Save but is logged like a failed write, with nothing after the
    // words.
    if (cachePath.empty() || !_fileManager->Save(cachePath, text)) Log("cannot write the cached copy " + cachePath);
}

void RuntimeLoaderCore::Log(const std::string& line) const {
    if (_debug) _debug->Log(PymoWebLoader::kLogTag, line);
}

}  // namespace pymo
