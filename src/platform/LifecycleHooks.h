#pragma once
// The container's hook contracts. A class bound "to itself and its interfaces" is registered for each of
// these that it derives; a class bound under another contract only is not.

namespace platform {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    // Once, before the first frame of the context that made the instance.
    virtual void Initialize() = 0;
};

class ITickable {
public:
    virtual ~ITickable() = default;
    // Once per frame.
    virtual void Tick() = 0;
};

class IDisposable {
public:
    virtual ~IDisposable() = default;
    // When the context ends, in the reverse order of binding.
    virtual void Dispose() = 0;
};

}  // namespace platform
