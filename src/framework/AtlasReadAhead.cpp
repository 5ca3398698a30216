#include "framework/AtlasReadAhead.h"

#include "framework/GraphicPlatformController.h"
#include "platform/Container.h"

namespace framework {

void AtlasReadAhead::Inject(platform::Container& container) { _controller = container.TryResolve<GraphicPlatformController>(); }

void AtlasReadAhead::Awake() {
    if (_afterSeconds > 0)
        Steps().After(_afterSeconds, [this] { Read(); });
    else
        Read();
}

void AtlasReadAhead::Read() {
    if (_controller) _controller->ReadAhead(_atlasNames);
}

}  // namespace framework
