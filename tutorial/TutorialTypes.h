#pragma once
// The tutorial layer's classes in the engine's type registry: the managers
// under the registered singletons' library (start-up creates them by name),
// the screens and components under the UI's.
namespace Zidavo::Client {

void RegisterTutorialTypes();

}  // namespace Zidavo::Client
