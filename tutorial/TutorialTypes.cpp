/*
 * Enters the tutorial layer's classes in the one type registry that TypeRegistry::Instance() hands
 * out. The library argument sorts them into two groups: the three managers go under
 * Bootstrap::SingletonLibrary, and the view models and highlight components under "Tutorial". The
 * call has to come before anything that looks these classes up in the registry.
 */
#include "tutorial/TutorialTypes.h"

#include "core/startup/Bootstrap.h"
#include "engine/Reflection.h"
#include "tutorial/highlight/HighlightTargets.h"
#include "tutorial/highlight/HighlighterViewModel.h"
#include "tutorial/lessons/FtueManager.h"
#include "tutorial/lessons/FtueMenuViewModel.h"
#include "tutorial/nux/NewUserExperienceManager.h"
#include "tutorial/nux/NewUserExperienceOverlayViewModel.h"
#include "tutorial/onboarding/OnboardingManager.h"

namespace Zidavo::Client {

void RegisterTutorialTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<FtueManager>(Bootstrap::SingletonLibrary);
    types.Register<NewUserExperienceManager>(Bootstrap::SingletonLibrary);
    types.Register<OnboardingManager>(Bootstrap::SingletonLibrary);
    types.Register<HighlighterViewModel>("Tutorial");
    types.Register<FtueMenuViewModel>("Tutorial");
    types.Register<FtueSlideViewModel>("Tutorial");
    types.Register<NewUserExperienceOverlayViewModel>("Tutorial");
    types.Register<NewUserExperienceHighlightTarget>("Tutorial");
    types.Register<RepositionHighlightedObject>("Tutorial");
    types.Register<AlignWithHighlightedObject>("Tutorial");
}

}  // namespace Zidavo::Client
