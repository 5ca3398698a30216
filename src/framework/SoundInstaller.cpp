/*
 * Registers the sound services with the container. SoundManager is a component, so it is bound to
 * be created on a new game object of its own.
 */
#include "framework/SoundInstaller.h"

#include "framework/SoundManager.h"
#include "framework/SoundSavedSettings.h"
#include "framework/VoiceManager.h"
#include "framework/ui/IUiSounds.h"
#include "platform/Container.h"

namespace framework {

void SoundInstaller::InstallBindings(platform::Container& c) {
    c.BindInterfacesAndSelfTo<SoundSavedSettings>();
    c.Bind<SoundManager, IUiSounds>().To<SoundManager>().FromNewComponentOnNewGameObject();
    c.BindInterfacesAndSelfTo<VoiceManager>();
}

}  // namespace framework
