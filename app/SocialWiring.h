#pragma once
// The social layer's part of the assembled client: its registered singletons
// (the block list, remote notifications, push approval, native chat and the
// social network), its screens (chat, block list, block confirmation, push
// pre-prompt) made beside them at wake-up step 24, and the ports the layers
// below read (conversations, the boards' chat screen, the settings' block
// list).
namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;

void RegisterSocialWakeUpSteps();
// The popups that come with a scene of their own, loaded when first shown
// (the invite-sent popup).
void ListSocialScenes(SceneLoader& loader);
void ResetSocialForTests();

}  // namespace Zidavo::Client
