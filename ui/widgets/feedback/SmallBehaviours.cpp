#include "ui/widgets/feedback/SmallBehaviours.h"

#include "core/config/FeatureGate.h"
#include "core/events/DomainEvents.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::FeatureGate;

// The routine starts at the first frame rather than at creation: a routine
// needs its object active, and scenes are built inactive-first.
// [dc:feature-gate-first-frame]
void DeleteIfNoFeature::OnFirstFrame() {
    Component::OnFirstFrame();
    StartRoutine(Check());
}

Engine::Routine DeleteIfNoFeature::Check() {
    auto refreshed = Engine::WaitUntil([] {
        auto* gate = FeatureGate::Current();
        return gate != nullptr && gate->HasRefreshed();
    });
    co_await refreshed;
    if (!FeatureGate::Current()->HasFeature(_featureName)) GetGameObject().Destroy();
}

void ObjectDisabledNotifier::OnDeactivated() {
    Component::OnDeactivated();
    ObjectDisabledEvent e;
    e.Name = EventName;
    Duvevoze::Client::Services::DomainEvents::Raise(e);
}

void PlaceholderIcon::OnFirstFrame() {
    Component::OnFirstFrame();
    _icon = GetComponent<Engine::UI::Image>();
}

void PlaceholderIcon::OnFrame() {
    Component::OnFrame();
    auto* placeholder = _placeholder.Get();
    auto* icon = _icon.Get();
    if (placeholder == nullptr || icon == nullptr) return;
    if (placeholder->IsEnabled() != icon->IsEnabled()) icon->SetEnabled(placeholder->IsEnabled());
}

void LoadSceneButton::OnPointerClick(Engine::UI::PointerEventData&) {
    // The load unloads this button's own scene: nothing of it is read after.
    const std::string scene = _sceneName;
    Engine::World& world = GetWorld();
    world.LoadScene(scene, Engine::LoadSceneMode::Single);
}

void SkipRendering::ModifyMesh(Engine::UI::VertexHelper& vh) {
    if (IsActiveAndEnabled()) vh.Clear();
}

}  // namespace Zidavo::Client
