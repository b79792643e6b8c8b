#include "ui/widgets/feedback/FeedbackWidgets.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "ui/widgets/feedback/AchievementToastViewModel.h"
#include "ui/widgets/feedback/IndeterminateOperationsViewModel.h"
#include "ui/widgets/feedback/ToasterManager.h"

namespace Zidavo::Client {

void RegisterFeedbackTemplates(Engine::World& world) {
    world.RegisterTemplate(ToasterManager::TemplateName,
                           [](Engine::GameObject& root) { root.AddComponent<AchievementToastViewModel>(); });
}

void AddFeedbackWidgets(Engine::Scene& scene) {
    scene.CreateObject("IndeterminateOperations").AddComponent<IndeterminateOperationsViewModel>();
    scene.CreateObject("Toasts").SetTag(ToasterManager::HostTag);
}

}  // namespace Zidavo::Client
