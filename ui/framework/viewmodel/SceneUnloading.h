#pragma once
// How a view model of a lazily loaded scene leaves when the scene loader
// unloads it: its object and each object of its sceneMembersToDestroy list are
// destroyed, and the assets nothing uses any more are released on the
// application host. The assembled client installs it as the scene loader's
// unloader (SceneLoader::SetViewModelUnloader).
#include "engine/Component.h"

namespace KivoGUI {

void UnloadLazyViewModel(Engine::Component& instance);

}  // namespace KivoGUI
