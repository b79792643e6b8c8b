#pragma once
// The pieces that name UI elements for the new-user prompts and move them
// into a prompt's layout:
// - NewUserExperienceHighlightTarget registers its element (and the scroll
//   view around it) with the new-user manager under a name while it is
//   shown; a disable caused by the app going to the background keeps it;
// - RepositionHighlightedObject lifts the element registered under its tag
//   into its own element while enabled, and puts it back at the end of the
//   frame it is disabled in;
// - AlignWithHighlightedObject moves itself next to that element when enabled.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Vec3.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class RectTransform;
class ScrollRect;
}  // namespace Engine::UI

namespace Zidavo::Client {

class NewUserExperienceManager;

class NewUserExperienceHighlightTarget : public Engine::Component {
    ENGINE_CLASS(NewUserExperienceHighlightTarget, Engine::Component)
public:
    // Scene settings: the name (empty: the element's object name) and the scroll view.
    std::string _highlightTarget;
    Engine::Ref<Engine::UI::ScrollRect> _associatedScrollRect;

    const std::string& TargetName() const { return _highlightTarget; }
    bool IsRegistered() const { return _registeredWithManager; }
    bool IsPaused() const { return isPaused; }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnTeardown() override;
    void OnAppPaused(bool paused) override { isPaused = paused; }
    void OnAppFocus(bool focused) override { isPaused = !focused; }

private:
    void Register();
    void Unregister();

    Engine::Ref<NewUserExperienceManager> _NUXManager;
    bool _registeredWithManager = false;
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    bool isPaused = false;
};

class RepositionHighlightedObject : public Engine::Component {
    ENGINE_CLASS(RepositionHighlightedObject, Engine::Component)
public:
    std::string highlightTag;

    Engine::GameObject* PreviouslyMovedObject() const;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    Engine::Ref<Engine::GameObject> previousParent;
    Engine::UI::Vec3 previousLocalPosition;
    Engine::Ref<Engine::GameObject> previouslyMovedObject;
};

class AlignWithHighlightedObject : public Engine::Component {
    ENGINE_CLASS(AlignWithHighlightedObject, Engine::Component)
public:
    std::string highlightTag;
    Engine::UI::Vec3 offsets;
    bool yOnly = false;

protected:
    void OnActivated() override;
};

}  // namespace Zidavo::Client
