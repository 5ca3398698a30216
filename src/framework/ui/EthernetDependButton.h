#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Tween.h"

namespace platform {
class Collider;
class GameObject;
class TweenEngine;
}  // namespace platform

namespace framework {

class IInternetConnection;

// Shows whether the device is online: re-reads the flag every 3 s and drives a hit area and an
// online / offline icon pair; the online icon may pulse.
class EthernetDependButton : public platform::Component {
public:
    static constexpr double kCheckPeriod = 3.0;

    void Inject(platform::Container& container) override;

    // Scene data.
    void SetControllCollider(bool on, platform::Collider* collider);
    void SetControllSprites(bool on, platform::GameObject* activeIcon, platform::GameObject* unActiveIcon);
    void SetEthernetPulse(bool on, float scale = 1.1f, double seconds = 0.3);

    [[nodiscard]] bool EthernetExist() const { return _ethernetExist; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void CheckLoop();
    void Check();

    IInternetConnection* _internetConnection = nullptr;
    platform::TweenEngine* _tweens = nullptr;
    bool _controllCollider = false;
    platform::Handle<platform::Collider> _collider;
    bool _controllSprites = false;
    platform::Handle<platform::GameObject> _activeIcon;
    platform::Handle<platform::GameObject> _unActiveIcon;
    bool _ethernetPulse = false;
    float _scale = 1.1f;
    double _time = 0.3;
    bool _ethernetExist = false;
    bool _started = false;
    platform::Tween _pulse;
};

}  // namespace framework
