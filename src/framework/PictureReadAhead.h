#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "platform/BakedPictures.h"
#include "platform/Component.h"
#include "platform/RenderContext.h"

namespace platform {
class Camera;
class GameObject;
class RenderSystem;
}  // namespace platform

namespace framework {

// Makes the stretched pictures of a scene still to come while this one plays, so the frame that first draws
// that scene does not bake and upload them. That many seconds after it wakes (app time) it builds the
// objects `build` makes (their camera among them, which it returns) off the scene, works out the pictures
// drawing them would bake, lets them go, and bakes those pictures on a thread of its own; from the next
// frame on it takes one a frame, once the thread has made it, and hands it to the renderer, which
// keeps it for the sprites that draw it. Then, the same way, the stretched copies that pieces of those
// pictures drawn a pixel off their size are copied from. What is drawn does not change, only when its pictures
// are made: on a slow machine a picture not handed over before its first draw is made by that draw.
class PictureReadAhead : public platform::Component {
public:
    using Build = std::function<platform::Camera&(platform::GameObject& root)>;
    // `holdFrames`: how long a picture no sprite has asked for yet is kept.
    void SetUp(double afterSeconds, Build build, std::uint64_t holdFrames) {
        _afterSeconds = afterSeconds;
        _build = std::move(build);
        _holdFrames = holdFrames;
    }

    void Inject(platform::Container& container) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void PlanPictures();
    void TakePicture(std::size_t index);
    void TakeCopy(std::size_t index);
    // Starts `make(0)` .. `make(count - 1)` on the worker thread, their results in `results`.
    template <class T, class Make>
    void Work(std::vector<std::future<T>>& results, std::size_t count, Make make);

    platform::RenderSystem* _renderer = nullptr;
    double _afterSeconds = 0;
    Build _build;
    std::uint64_t _holdFrames = 0;
    std::vector<platform::BakeJob> _bakes;
    std::vector<std::future<std::shared_ptr<platform::Texture>>> _pictures;
    std::vector<std::shared_ptr<platform::Texture>> _made;
    std::vector<platform::RenderContext::StretchJob> _stretches;
    std::vector<std::future<platform::SurfacePtr>> _copies;
    std::future<void> _worker;
};

}  // namespace framework
