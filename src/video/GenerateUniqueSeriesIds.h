#pragma once
#include "framework/GameOperation.h"

namespace video {

class VideoManager;

// Numbers the episodes and fills the small-preview table, at every visit.
class GenerateUniqueSeriesIds : public framework::GameOperation {
public:
    void Inject(platform::Container& container) override;
    void Execute() override;

private:
    VideoManager* _videoManager = nullptr;
};

}  // namespace video
