#pragma once
// The new-user experience: seven one-time prompts (start a new game, play
// with a new buddy, the free bonus roll, the bonus roll used, the DMS tower,
// the first DMS game board and the DMS fresh start), each with its finished
// flag in the player preferences, the overlay that shows them, the named
// highlight targets they point at, and the class-wide switch that says the
// scripted tutorial is running. One manager per process, a registered
// singleton; the class-wide operations act on it and do nothing without it
// (the flags still read and write).
//
//   NewUserExperienceManager::SetIsTutorial(true);   // the tutorial board loaded
//   if (!NewUserExperienceManager::IsTutorial()) ...
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Zidavo::Client {

class NewUserExperienceManager : public PropertyNotifyingComponent {
    ENGINE_CLASS(NewUserExperienceManager, PropertyNotifyingComponent)
public:
    static constexpr const char* NewGameNUXCompleteKey = "NewGameNUXComplete";
    static constexpr const char* FindABuddyNUXCompleteKey = "FindABuddyNUXComplete";
    static constexpr const char* BonusRollNUXCompleteKey = "BonusRollNUXComplete";
    static constexpr const char* PostBonusRollNUXCompleteKey = "PostBonusRollNUXComplete";
    static constexpr const char* DMSTowerNUXCompleteKey = "DMSTowerNUXComplete";
    static constexpr const char* DMSGameboardNUXCompleteKey = "DMSGameboardNUXComplete";
    static constexpr const char* DMSGameboardFreshStartCompleteKey = "DMSGameboardFreshStartCompleteKey";

    static void Describe(Engine::ClassBuilder<NewUserExperienceManager>& c);

    // The one manager, or null.
    static NewUserExperienceManager* Instance();

    // The scripted tutorial's switch: false at process start, never stored.
    static bool IsTutorial();
    static void SetIsTutorial(bool value);
};

}  // namespace Zidavo::Client
