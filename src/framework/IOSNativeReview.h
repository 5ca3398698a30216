#pragma once
#include "platform/Container.h"
#include "platform/EngineLog.h"

namespace framework {

// The review service of the other mobile platform: never available here, and nothing calls it.
class IOSNativeReview {
public:
    void Inject(platform::Container& container) { log_ = container.TryResolve<platform::EngineLog>(); }
    [[nodiscard]] bool IsAvailable() const { return false; }
    void Show() {
        if (log_) log_->Error("Call ios native review in non-ios thing");
    }

private:
    platform::EngineLog* log_ = nullptr;
};

}  // namespace framework
