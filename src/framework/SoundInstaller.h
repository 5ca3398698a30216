#pragma once

namespace platform {
class Container;
}

namespace framework {

// The stored sound switches, the sound manager (also the buttons' click sound) and the voice queue.
class SoundInstaller {
public:
    static void InstallBindings(platform::Container& container);
};

}  // namespace framework
