/*
 * Enters both manager classes in the engine's shared type registry under one library,
 * Bootstrap::SingletonLibrary, so the start-up can create them from there.
 */
#include "ui/widgets/WidgetTypes.h"

#include "core/startup/Bootstrap.h"
#include "engine/Reflection.h"
#include "ui/widgets/alerts/AlertManager.h"
#include "ui/widgets/feedback/ToasterManager.h"

namespace Zidavo::Client {

void RegisterWidgetTypes() {
    Engine::TypeRegistry::Instance().Register<AlertManager>(Bootstrap::SingletonLibrary);
    Engine::TypeRegistry::Instance().Register<ToasterManager>(Bootstrap::SingletonLibrary);
}

}  // namespace Zidavo::Client
