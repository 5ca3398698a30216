#pragma once
#include "video/CatalogueRead.h"
#include "video/ConfigLoadStep.h"

namespace video {

class CrossPromoController;
class VideoConfig;
class VideoManager;

// Loads the catalogue once per process: the download just fetched when it holds a catalogue (it then
// replaces "config.json"), else "config.json" when it is a usable catalogue, else the shipped copy; links
// every episode to its season and the service and puts the cross-promotion entries in. The read is the one
// ReadConfigAhead started, waited for here when it is not done yet, or else made here. On later visits it
// only checks and moves in a fresh download.
class LoadConfig : public ConfigLoadStep {
public:
    void Inject(platform::Container& container) override;
    void Execute() override;

protected:
    // What there is to read now; none when there is nothing to do.
    [[nodiscard]] std::optional<CatalogueReadPlan> Plan() const;

    VideoConfig* _videoCfg = nullptr;

private:
    void Apply(CatalogueReadOutcome outcome);

    VideoManager* _videoManager = nullptr;
    CrossPromoController* _crossPromoController = nullptr;
};

// Starts the catalogue's read on a thread of its own and completes at once, so that the logo keeps playing
// while a large catalogue is read; LoadConfig, later in the list, takes the result. The cross-promotion
// entries are made here, from the list loaded by then.
class ReadConfigAhead : public LoadConfig {
public:
    void Execute() override;
};

}  // namespace video
