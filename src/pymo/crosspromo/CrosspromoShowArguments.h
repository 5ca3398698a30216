#pragma once
// What the canvas hands a view to show. The source comes first (the canvas sets it); then, by format:
// banner and interstitial take the picture; rewarded takes its video (a file of the cache, or a clip
// shipped with the app, or none), the promoted app's icon and its description.

#include <memory>
#include <string>

#include "pymo/PymoEnums.h"

namespace platform {
class Texture;
}

namespace pymo::crosspromo {

struct CrosspromoShowArguments {
    MediationNetwork Network = MediationNetwork::Unknown;
    // Banner and interstitial: the picture; rewarded: the icon of its end screen.
    std::shared_ptr<platform::Texture> Picture;
    // Rewarded: true when Video is a full path of a cached file, false when it names a shipped clip.
    bool VideoFromCache = false;
    // Rewarded: empty when there is no video (the end screen comes at once).
    std::string Video;
    std::string Description;
};

}  // namespace pymo::crosspromo
