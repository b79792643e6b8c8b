#pragma once

namespace KivoGUI {

// Registers the navigation classes that the start-up finds by name (the
// registered singleton RootViewStack) with the engine's type registry.
// Called once by the app at start-up, before the bootstrap wakes.
void RegisterNavigationTypes();

}  // namespace KivoGUI
