/*
 * Each enabling subscribes to the item's click event and keeps the subscription until disabling
 * resets it.
 */
#include "pymo/analytics/AnalyticsLeftovers.h"

#include "platform/GameObject.h"
#include "platform/InterfaceItem.h"

namespace pymo::analytics {

void AnalyticsButton::OnEnable() {
    if (auto* item = GetGameObject().GetComponent<platform::InterfaceItem>()) _click = item->OnClick.Subscribe([this] { Click(); });
}

}  // namespace pymo::analytics
