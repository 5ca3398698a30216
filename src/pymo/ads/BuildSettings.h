#pragma once
// Constant settings of the build that the advertising layer reads; bound as an instance (the SDK installer
// binds these values when the composition binds none).

namespace pymo {

enum class BuildType { Freemium = 0, Premium = 1, AdsOnly = 2 };

struct BuildSettings {
    pymo::BuildType BuildType = pymo::BuildType::Freemium;
    // Off in this build: the caching pass loads no banners and the facade shows no ad by its ordinary show.
    bool AdsEnabled = false;
    bool IsUnlockAll = true;
};

}  // namespace pymo
