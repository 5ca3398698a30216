/*
 * Rebuilds the layout after start and after language changes. The subscription lives from OnEnable
 * to OnDisable, so a disabled formatter misses changes made meanwhile.
 */
#include "framework/ui/AbstractTextFormater.h"

#include "framework/ILocalizationController.h"
#include "platform/Container.h"

namespace framework::Formating::Text {

void AbstractTextFormater::Inject(platform::Container& container) {
    localizationController_ = container.TryResolve<ILocalizationController>();
}

void AbstractTextFormater::OnEnable() {
    if (localizationController_)
        languageChange_ = localizationController_->OnLocalizationChange().Subscribe([this](const std::string&) { StartRebuild(); });
}

void AbstractTextFormater::OnDisable() { languageChange_.Reset(); }

void AbstractTextFormater::Start() { StartRebuild(); }

void AbstractTextFormater::StartRebuild() {
    // Text set earlier in the frame is in place by then; OnRebuild comes last, so listeners see
    // the finished layout.
    Steps().EndOfFrame([this] {
        Rebuild();
        OnRebuild.Raise();
    });
}

}  // namespace framework::Formating::Text
