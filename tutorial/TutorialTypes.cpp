#include "tutorial/TutorialTypes.h"

#include "core/startup/Bootstrap.h"
#include "engine/Reflection.h"
#include "tutorial/highlight/HighlighterViewModel.h"
#include "tutorial/nux/NewUserExperienceManager.h"

namespace Zidavo::Client {

void RegisterTutorialTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<NewUserExperienceManager>(Bootstrap::SingletonLibrary);
    types.Register<HighlighterViewModel>("Tutorial");
}

}  // namespace Zidavo::Client
