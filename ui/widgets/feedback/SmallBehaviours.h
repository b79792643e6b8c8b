#pragma once
// Single-purpose scene components:
//   DeleteIfNoFeature       destroys its object once the feature manifest says the feature is off
//   ObjectDisabledNotifier  raises ObjectDisabledEvent each time it is disabled
//   PlaceholderIcon         shows its icon exactly while the placeholder text shows
//   LoadSceneButton         loads a scene in place of all loaded ones when clicked
//   SkipRendering           a mesh effect that draws nothing (layout and touch stay)
#include <string>

#include "core/events/IDomainEvent.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/mesh/MeshEffect.h"

namespace Engine::UI {
class Text;
}

namespace Zidavo::Client {

class DeleteIfNoFeature : public Engine::Component {
    ENGINE_CLASS(DeleteIfNoFeature, Engine::Component)
public:
    std::string _featureName;

protected:
    void OnFirstFrame() override;

private:
    Engine::Routine Check();
};

struct ObjectDisabledEvent : Duvevoze::Common::IDomainEvent {
    std::string Name;
};

class ObjectDisabledNotifier : public Engine::Component {
    ENGINE_CLASS(ObjectDisabledNotifier, Engine::Component)
public:
    std::string EventName;

protected:
    void OnDeactivated() override;
};

class PlaceholderIcon : public Engine::Component {
    ENGINE_CLASS(PlaceholderIcon, Engine::Component)
public:
    Engine::Ref<Engine::UI::Text> _placeholder;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Engine::Ref<Engine::Component> _icon;
};

class LoadSceneButton : public Engine::Component, public Engine::UI::IPointerClickHandler {
    ENGINE_CLASS(LoadSceneButton, Engine::Component)
public:
    std::string _sceneName;
    void OnPointerClick(Engine::UI::PointerEventData& e) override;
};

class SkipRendering : public Engine::UI::BaseMeshEffect {
    ENGINE_CLASS(SkipRendering, Engine::UI::BaseMeshEffect)
public:
    void ModifyMesh(Engine::UI::VertexHelper& vh) override;
};

}  // namespace Zidavo::Client
