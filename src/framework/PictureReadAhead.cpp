#include "framework/PictureReadAhead.h"

#include <chrono>

#include "platform/Camera.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/RenderSystem.h"

namespace framework {

void PictureReadAhead::Inject(platform::Container& container) { _renderer = container.TryResolve<platform::RenderSystem>(); }

void PictureReadAhead::Awake() {
    if (_renderer && _build) Steps().After(_afterSeconds, [this] { PlanPictures(); });
}

void PictureReadAhead::PlanPictures() {
    {
        // Off the scene: never drawn, never woken, gone once the pictures are known.
        platform::GameObject root(GetWorld(), "PictureReadAhead");
        _bakes = _renderer->PlanBakes(root, _build(root));
    }
    Work<std::shared_ptr<platform::Texture>>(_pictures, _bakes.size(), [bakes = _bakes](std::size_t i) {
        const auto& job = bakes[i];
        return platform::BakePicture(*job.source, job.key, job.pieces, job.opaque);
    });
    Steps().NextFrame([this] { TakePicture(0); });
}

namespace {

// Whether the worker has made it; a frame never waits for the worker, it looks again at the next.
template <class T>
bool Ready(const std::future<T>& made) {
    return made.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

void PictureReadAhead::TakePicture(std::size_t index) {
    if (index < _pictures.size()) {
        if (!Ready(_pictures[index])) {
            Steps().NextFrame([this, index] { TakePicture(index); });
            return;
        }
        auto picture = _pictures[index].get();
        if (picture) _made.push_back(picture);
        _renderer->Adopt(_bakes[index], std::move(picture), _holdFrames);
        Steps().NextFrame([this, index] { TakePicture(index + 1); });
        return;
    }
    // All in: the stretched copies some of their pieces are drawn from.
    {
        platform::GameObject root(GetWorld(), "PictureReadAhead");
        _stretches = _renderer->PlanStretches(root, _build(root), std::move(_made));
    }
    _made.clear();
    Work<platform::SurfacePtr>(_copies, _stretches.size(), [stretches = _stretches](std::size_t i) {
        const auto& job = stretches[i];
        return job.picture->StretchedPixels(job.x, job.y, job.w, job.h, job.width, job.height);
    });
    Steps().NextFrame([this] { TakeCopy(0); });
}

void PictureReadAhead::TakeCopy(std::size_t index) {
    if (index >= _copies.size()) {
        _stretches.clear();
        _copies.clear();
        return;
    }
    if (!Ready(_copies[index])) {
        Steps().NextFrame([this, index] { TakeCopy(index); });
        return;
    }
    _renderer->Adopt(_stretches[index], _copies[index].get(), _holdFrames);
    Steps().NextFrame([this, index] { TakeCopy(index + 1); });
}

template <class T, class Make>
void PictureReadAhead::Work(std::vector<std::future<T>>& results, std::size_t count, Make make) {
    if (_worker.valid()) _worker.wait();
    auto promises = std::make_shared<std::vector<std::promise<T>>>(count);
    results.clear();
    for (auto& promise : *promises) results.push_back(promise.get_future());
    // One thread, in order, so the first is ready first; pixel work alone, on what the jobs hold.
    _worker = std::async(std::launch::async, [promises, make = std::move(make)] {
        for (std::size_t i = 0; i < promises->size(); ++i) {
            T made{};
            try {
                made = make(i);
            } catch (...) {
                // No memory for it: the sprite that draws it makes it then.
            }
            (*promises)[i].set_value(std::move(made));
        }
    });
}

void PictureReadAhead::OnDestroy() {
    if (_worker.valid()) _worker.wait();
}

}  // namespace framework
