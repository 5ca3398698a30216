#pragma once
#include "video/ConfigLoadStep.h"

namespace video {

class VideoConfig;
class VideoManager;

// Loads the catalogue once per process: "config.json" when it is a usable catalogue, else the shipped copy;
// links every episode to its season and the service, then puts the cross-promotion entries in.
class LoadConfig : public ConfigLoadStep {
public:
    void Inject(platform::Container& container) override;
    void Execute() override;

private:
    VideoConfig* _videoCfg = nullptr;
    VideoManager* _videoManager = nullptr;
};

}  // namespace video
