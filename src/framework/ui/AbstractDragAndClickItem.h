#pragma once
// A draggable item driven by the interface's per-frame input update: pressed, it comes forward and follows
// the finger; let go near its origin it counts as a tap and goes to its one target, let go elsewhere it drops
// onto a target under it, and otherwise it flies back. Subclasses that override Start, OnEnable or OnDisable
// must call the base.

#include <cmath>
#include <concepts>
#include <memory>

#include "framework/ui/AbstractDragAndDropTarget.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/Container.h"
#include "platform/EngineLog.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/InterfaceItem.h"
#include "platform/InterfaceManager.h"
#include "platform/Physics.h"
#include "platform/TweenEngine.h"
#include "platform/TweenShortcuts.h"

namespace framework {

template <class TId, class TTarget>
    requires std::derived_from<TTarget, AbstractDragAndDropTarget<TId>>
class AbstractDragAndClickItem : public platform::Component {
public:
    static constexpr float TapDistance = 0.5f;
    static constexpr float CastRadius = 0.5f;
    static constexpr float CastDistance = 500.0f;
    static constexpr double GoToOriginSeconds = 0.5;

    void Inject(platform::Container& container) override {
        _interfaceManager = container.TryResolve<platform::InterfaceManager>();
        _tweens = container.TryResolve<platform::TweenEngine>();
        _engineLog = container.TryResolve<platform::EngineLog>();
    }

    [[nodiscard]] bool DragEnabled() const { return _dragEnabled; }
    void DragEnabled(bool value) { _dragEnabled = value; }
    [[nodiscard]] bool DragInProgress() const { return _dragInProgress; }
    void SetZOffsetOnStartDrag(float offset) { _zOffsetOnStartDrag = offset; }  // scene data

    // Lets go of a running drag as a lift would.
    void InterruptDrag() {
        if (_dragInProgress) Release();
    }

protected:
    [[nodiscard]] virtual TId _id() const = 0;
    // The target that a tap goes to; none when there is none.
    [[nodiscard]] virtual TTarget* _target() const = 0;
    [[nodiscard]] virtual platform::Vec3 OriginPos() const { return _originPos; }

    virtual void OnTargetPlace(TTarget& /*target*/) {}
    virtual void OnTargetPlaceFailed() { GoToOriginPos(); }
    virtual void GoToOriginPosStart() {}
    // Back at the origin: the item goes behind again unless a new drag has started.
    virtual void GoToOriginPosEnd() {
        if (_dragInProgress) return;
        const platform::Vec3 p = GetTransform().LocalPosition();
        GetTransform().SetLocalPosition({p.x, p.y, _originPos.z});
    }
    // Drawn in front while dragged.
    virtual void OnStartDrag() {
        const platform::Vec3 p = GetTransform().LocalPosition();
        GetTransform().SetLocalPosition({p.x, p.y, _originPos.z - _zOffsetOnStartDrag});
    }
    virtual void OnEndDrag() {}

    virtual void OnClick() {
        if (TTarget* target = _target(); target && target->GetGameObject().ActiveInHierarchy()) {
            if (target->Compare(_id())) {
                OnTargetPlace(*target);
                return;
            }
            OnTargetPlaceFailed();
        }
        if (_dragEnabled) GoToOriginPos();
    }

    // The touch at the item's depth, through the camera that serves the item, plus the kept offset.
    [[nodiscard]] virtual platform::Vec3 CalculateNewPos() const {
        const platform::Vec3 position = GetTransform().Position();
        const platform::Camera* camera = _camera.Get();
        if (!_interfaceManager || !camera) return position;
        const platform::Vec2 touch = _interfaceManager->ScreenToWorld(*camera, _interfaceManager->PointerPixel());
        return {touch.x + offset.x, touch.y + offset.y, position.z};
    }

    // Back to the origin's x and y over half a second, keeping the depth until the end.
    virtual void GoToOriginPos() {
        GoToOriginPosStart();
        const platform::Vec3 current = GetTransform().LocalPosition();
        const platform::Vec3 to{_originPos.x, _originPos.y, current.z};
        auto arrived = [weak = std::weak_ptr<platform::Component>(weak_from_this())] {
            if (auto self = std::static_pointer_cast<AbstractDragAndClickItem>(weak.lock())) self->GoToOriginPosEnd();
        };
        if (!_tweens) {
            GetTransform().SetLocalPosition(to);
            arrived();
            return;
        }
        platform::KillTweens(*_tweens, GetTransform());
        platform::MoveLocal(*_tweens, GetTransform(), to, GoToOriginSeconds).OnComplete(arrived);
    }

    // The first physics layer.
    [[nodiscard]] virtual platform::LayerMask GetLayerMask() const { return 1; }
    [[nodiscard]] virtual platform::Vec3 GetCastPoint() const { return GetTransform().Position(); }

    // Only the first target of each hit collider is asked.
    virtual bool FindTarget() {
        for (const auto& hit : platform::Physics::SphereCastAll(GetWorld(), GetCastPoint(), CastRadius, CastDistance, GetLayerMask())) {
            TTarget* target = hit.collider->GetGameObject().template GetComponent<TTarget>();
            if (target && target->Compare(_id())) {
                OnTargetPlace(*target);
                return true;
            }
        }
        return false;
    }

    [[nodiscard]] platform::Collider* Collider() {
        if (!_colliderLooked) {
            _colliderLooked = true;
            if (auto* c = GetGameObject().template GetComponent<platform::Collider>()) _collider = MakeHandle(*c);
        }
        return _collider.Get();
    }

    void Start() override { _originPos = GetTransform().LocalPosition(); }

    void OnEnable() override {
        _itemEvents.Clear();
        auto* item = GetGameObject().template GetComponent<platform::InterfaceItem>();
        if (!item) return;
        _itemEvents += item->OnDown.Subscribe([this] { Press(); });
        _itemEvents += item->OnRelease.Subscribe([this] { Release(); });
    }

    void OnDisable() override {
        _itemEvents.Clear();
        _follow.Reset();
    }

private:
    void Press() {
        if (!_dragEnabled) {
            if (_engineLog) _engineLog->Info("drag restricted");
            return;
        }
        if (!_interfaceManager) return;
        platform::Camera* camera = _interfaceManager->PressCamera();
        if (!camera) camera = _interfaceManager->CameraFor(GetGameObject());
        if (!camera) return;
        _camera = MakeHandle(*camera);
        if (!_follow.Active()) _follow = _interfaceManager->OnInputUpdate.Subscribe([this] { GetTransform().SetPosition(CalculateNewPos()); });
        OnStartDrag();
        _dragInProgress = true;
        const platform::Vec2 touch = _interfaceManager->ScreenToWorld(*camera, _interfaceManager->PointerPixel());
        const platform::Vec3 position = GetTransform().Position();
        offset = {position.x - touch.x, position.y - touch.y, 0};
    }

    void Release() {
        // A drag that was switched off while held still ends here, and its item goes home.
        const bool wasDragging = _dragInProgress;
        _follow.Reset();
        _dragInProgress = false;
        if (!wasDragging) return;
        OnEndDrag();
        if (!_dragEnabled) {
            GoToOriginPos();
            return;
        }
        const platform::Vec3 p = GetTransform().LocalPosition();
        if (std::hypot(p.x - _originPos.x, p.y - _originPos.y) <= TapDistance)
            OnClick();
        else if (!FindTarget())
            OnTargetPlaceFailed();
    }

    float _zOffsetOnStartDrag = 10;
    platform::Handle<platform::Collider> _collider;
    bool _colliderLooked = false;
    platform::Vec3 _originPos{};
    bool _dragEnabled = true;
    platform::Vec3 offset{};
    bool _dragInProgress = false;

    platform::InterfaceManager* _interfaceManager = nullptr;
    platform::TweenEngine* _tweens = nullptr;
    platform::EngineLog* _engineLog = nullptr;
    platform::Handle<platform::Camera> _camera;
    platform::Subscription _follow;
    platform::SubscriptionSet _itemEvents;
};

}  // namespace framework
