#pragma once
// The application root and the tablet portrait layout in the assembled
// client: one scene on the main scene's loader list. The application root is
// always there, with its page switcher (ApplicationRootPagesWiring.h); the
// tablet root (with its menu panel and the four menu buttons' places) sits
// under a TabletPortraitActive object, so it starts, and installs its push
// filter, only on a tablet portrait screen.
namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;

inline constexpr const char* TabletLayoutSceneName = "TabletLayout";

void RegisterTabletLayoutScene(Engine::World& world);
void AddTabletLayoutScene(SceneLoader& loader);
// The tablet root's push filter is on the root view stack, or no tablet root
// is up (not a tablet portrait screen, or its scene not loaded yet).
bool TabletPushFilterInstalled();

}  // namespace Zidavo::Client
