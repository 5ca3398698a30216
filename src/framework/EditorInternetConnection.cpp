/*
 * Puts a stored preference in front of the network check; Inject must run before IsInternetExists,
 * which uses the store without a null test.
 */
#include "framework/EditorInternetConnection.h"

#include "platform/Container.h"
#include "platform/Network.h"
#include "platform/PreferenceStore.h"

namespace framework {

void EditorInternetConnection::Inject(platform::Container& container) {
    InternetConnection::Inject(container);
    _preferences = &container.Resolve<platform::IPreferenceStore>();
}

bool EditorInternetConnection::IsInternetExists() const {
    return _preferences->GetInt(kCheckerPrefs, 0) == 0 && GetNetwork().IsReachable();
}

}  // namespace framework
