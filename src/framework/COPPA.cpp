/*
 * Keeps the user's age in the preference store; Inject must run first, because the other methods
 * dereference what it sets.
 */
#include "framework/COPPA.h"

#include <string>

#include "platform/Container.h"

namespace framework {

void COPPA::Inject(platform::Container& container) {
    _preferences = &container.Resolve<platform::IPreferenceStore>();
    _age.emplace(*_preferences, std::string(UserAgePrefs), 0);
}

// Asks for the key itself, since UserAge gives 0 both for a stored 0 and for no age.
bool COPPA::AgeExists() const { return _preferences->HasKey(UserAgePrefs); }

int COPPA::UserAge() const { return _age->Value(); }

void COPPA::SetAge(int age) {
    _age->Value(age);
    OnAgeUpdate.Raise();
}

}  // namespace framework
