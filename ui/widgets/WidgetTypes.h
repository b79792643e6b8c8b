#pragma once

namespace Zidavo::Client {

// Registers the widget classes that the start-up finds by name (the
// registered singletons: AlertManager, ToasterManager) with the engine's type registry.
// Called once by the app at start-up, before the bootstrap wakes.
void RegisterWidgetTypes();

}  // namespace Zidavo::Client
