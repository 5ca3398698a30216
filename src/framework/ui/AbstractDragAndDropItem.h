#pragma once
// A drag item that, when let go, drops onto the first target under it that takes its id, or flies back to
// its origin. After a drop dragging stays off: the subclass decides what follows.

#include <concepts>
#include <memory>

#include "framework/ui/AbstractDragAndDropTarget.h"
#include "framework/ui/AbstractDragItem.h"
#include "platform/Collider.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/TweenEngine.h"
#include "platform/TweenShortcuts.h"

namespace framework {

template <class TId, class TTarget>
    requires std::derived_from<TTarget, AbstractDragAndDropTarget<TId>>
class AbstractDragAndDropItem : public AbstractDragItem {
public:
    static constexpr float CastRadius = 0.5f;
    static constexpr double GoToOriginSeconds = 0.5;

    void Inject(platform::Container& container) override { _tweens = container.TryResolve<platform::TweenEngine>(); }

protected:
    [[nodiscard]] virtual TId _id() const = 0;
    virtual void SoundWrongPlace() {}

    // Back to the origin over half a second; dragging is switched on again on arrival.
    virtual void GoToOriginPos() {
        GoToOriginPosStart();
        auto arrived = [weak = std::weak_ptr<platform::Component>(weak_from_this())] {
            if (auto self = std::static_pointer_cast<AbstractDragAndDropItem>(weak.lock())) {
                self->DragEnabled(true);
                self->GoToOriginPosEnd();
            }
        };
        if (!_tweens) {
            GetTransform().SetLocalPosition(GetOriginPos());
            arrived();
            return;
        }
        platform::KillTweens(*_tweens, GetTransform());
        platform::MoveLocal(*_tweens, GetTransform(), GetOriginPos(), GoToOriginSeconds).OnComplete(arrived);
    }
    // The local position the item returns to.
    [[nodiscard]] virtual platform::Vec3 GetOriginPos() const { return {}; }

    // Casts a sphere from the cast point along the depth axis; the first target of the hits that takes this
    // item's id gets it.
    virtual bool FindTarget() {
        for (const auto& hit : platform::Physics::SphereCastAll(GetWorld(), GetCastPoint(), CastRadius)) {
            for (auto* target : hit.collider->GetGameObject().template GetComponents<TTarget>()) {
                if (target->Compare(_id())) {
                    OnTargetPlace(*target);
                    return true;
                }
            }
        }
        return false;
    }
    [[nodiscard]] virtual platform::Vec3 GetCastPoint() const { return GetTransform().Position(); }
    virtual void OnTargetPlace(TTarget& target) = 0;
    virtual void GoToOriginPosStart() {}
    virtual void GoToOriginPosEnd() {}

    void EndDrag() override {
        DragEnabled(false);
        if (!FindTarget()) {
            GoToOriginPos();
            SoundWrongPlace();
        }
    }

    [[nodiscard]] platform::TweenEngine* Tweens() const { return _tweens; }

private:
    platform::TweenEngine* _tweens = nullptr;
};

}  // namespace framework
