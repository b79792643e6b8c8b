#pragma once
#include "engine/Math.h"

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

// The root's side column on a landscape screen: the right part of the
// screen from SideColumnLeft (a fraction of its width), a gutter inside each
// edge; its panel docks into the port named SidePanelPortName.
inline constexpr float SideColumnLeft = 0.7f;
inline constexpr float SideColumnGutter = 16.0f;
inline constexpr const char* SidePanelPortName = "SidePanel";
inline constexpr float SidePanelLandscapeScale = 0.8f;
inline constexpr float SidePanelPortraitHeight = 160.0f;
inline constexpr float SidePanelLandscapeHeight = 240.0f;
inline constexpr Engine::Vec2 SideColumnReferenceResolution{1080, 1920};
// The tablet's menu panel comes in after the bar's four buttons.
inline constexpr int MenuOverlaySiblingIndex = 4;

void RegisterTabletLayoutScene(Engine::World& world);
void AddTabletLayoutScene(SceneLoader& loader);
// The tablet root's push filter is on the root view stack, or no tablet root
// is up (not a tablet portrait screen, or its scene not loaded yet).
bool TabletPushFilterInstalled();

}  // namespace Zidavo::Client
