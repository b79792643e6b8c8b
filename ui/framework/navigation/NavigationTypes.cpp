/*
 * Registers RootViewStack under the bootstrap's singleton library name, the key by which start-up
 * can find it.
 */
#include "ui/framework/navigation/NavigationTypes.h"

#include "core/startup/Bootstrap.h"
#include "engine/Reflection.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace KivoGUI {

void RegisterNavigationTypes() {
    Engine::TypeRegistry::Instance().Register<RootViewStack>(Zidavo::Client::Bootstrap::SingletonLibrary);
}

}  // namespace KivoGUI
