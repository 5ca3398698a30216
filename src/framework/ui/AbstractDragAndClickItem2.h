#pragma once
// A drag-and-drop item for which a short press counts as a tap: a tap sends it to its one target, if that
// target takes it; a real drag drops it as any drag-and-drop item.

#include <cmath>

#include "framework/ui/AbstractDragAndDropItem.h"
#include "platform/World.h"

namespace framework {

template <class TId, class TTarget>
class AbstractDragAndClickItem2 : public AbstractDragAndDropItem<TId, TTarget> {
    using Base = AbstractDragAndDropItem<TId, TTarget>;

public:
    // A press stops being a tap once the item moved this far from its origin, or was held this long.
    static constexpr float OffsetDistance = 0.2f;
    static constexpr double OffsetTime = 0.8;

protected:
    // The target that a tap goes to; none when there is none.
    [[nodiscard]] virtual TTarget* GetTarget() = 0;

    void StartDrag() override {
        _isClick = true;
        _startClickTime = Now();
    }

    void OnDrag() override {
        if (!_isClick) return;
        const platform::Vec3 d = this->GetTransform().LocalPosition() - this->GetOriginPos();
        if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) >= OffsetDistance || Now() - _startClickTime >= OffsetTime) _isClick = false;
    }

    void EndDrag() override {
        TTarget* target = GetTarget();
        if (_isClick && target && target->Compare(this->_id()))
            this->OnTargetPlace(*target);
        else
            Base::EndDrag();
    }

    [[nodiscard]] bool IsClick() const { return _isClick; }

private:
    [[nodiscard]] double Now() const { return this->GetWorld().GetTime().UnscaledTimeSinceStart(); }

    bool _isClick = false;
    double _startClickTime = 0;
};

}  // namespace framework
