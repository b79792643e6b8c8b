#pragma once
// The content managers the start-up creates as registered singletons (the
// texture manager, the downloadable content manager, the commodity art),
// made known to the engine's type registry.

namespace Zidavo::Client {

void RegisterContentManagerTypes();
// Process-wide state of the managers (the held profile picture), for tests.
void ResetContentManagersForTests();

}  // namespace Zidavo::Client
