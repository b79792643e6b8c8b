#pragma once
// The client's wiring of device facts, texts, shared images and the screen:
// the host's answers to the native calls a phone would answer, wake-up
// step 13 (localization with the English table packed from source), the
// localizer of the view-model framework and gameplay, the device description
// handed to the services library, the screen manager and the shared images.
#include <memory>
#include <string>

#include "records/platform/DeviceEnums.h"

namespace Engine {
class World;
}
namespace Duvevoze::Client::Services {
class DeviceInfo;
}

namespace Zidavo::Client {

class StaticImages;

// What this desktop host tells in place of a phone's native classes: the app
// version of the build and its build number as the version code, the locale
// of the environment, model "linux", no carrier, the battery's charge where
// the machine has one, the kernel's name and release as the OS text,
// rotation unlocked; the hardware identifiers and the OpenGL ES version are
// refused. Methods a test scripted first keep their answers.
void AnswerNativeCallsFromHost(Engine::World& world);

// The slots the scene gives the arrays created empty.
inline constexpr int DefaultDiceSkinSlots = 12;
inline constexpr int GameBoardsCellIconSlots = 13;

// A placeholder sprite of its own in every slot, named after it: no art is packed.
void AssignPlaceholderSprites(StaticImages& images);
// The colours the scene gives: a badge title per band of levels (bronze,
// silver, amethyst, each of its own hue) and the grey tint of claimed rewards.
void AssignSceneColors(StaticImages& images);

// "LANG=fr_CA.UTF-8" gives "fr_CA"; "C", "POSIX" and nothing give "en_US".
std::string LocaleFromEnvironment();

// The game's device description, with the player's chosen language as its
// locale when one is set.
std::shared_ptr<Duvevoze::Client::Services::DeviceInfo> BuildDeviceInfo(Engine::World& world, const std::string& bundle,
                                                                         Duvevoze::Common::BuildType buildType);

// Wake-up step 13 and the singleton and shared-image registrations.
void RegisterContentWakeUpSteps();

// Takes the installed localizer and the manager's state back (tests).
void ResetContentForTests();

}  // namespace Zidavo::Client
