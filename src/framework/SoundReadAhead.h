#pragma once
#include <cstddef>

#include "framework/LevelId.h"
#include "platform/Component.h"

namespace framework {

class SoundManager;

// Loads the clips the next scene lists, one a frame from that many seconds on (app time), so the frame that
// makes the scene does not decode them; the scene's arrival finds them loaded. Left alone when the scene
// comes first: its arrival loads what is still missing.
class SoundReadAhead : public platform::Component {
public:
    void SetScene(LevelId level, double afterSeconds) {
        _level = level;
        _afterSeconds = afterSeconds;
    }

    void Inject(platform::Container& container) override;
    void Awake() override;

private:
    void LoadNext(std::size_t from);

    SoundManager* _sounds = nullptr;
    LevelId _level = LevelId::MainMenu;
    double _afterSeconds = 0;
};

}  // namespace framework
