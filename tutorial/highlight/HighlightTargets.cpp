/*
 * Ties UI elements to the new-user prompts through a table of names held by
 * NewUserExperienceManager. The highlight target writes its transform, and its scroll view if it
 * has one, into that table; the repositioning and aligning components read the transform back
 * under their highlightTag. They read it once per activation, so the target must be registered
 * before the prompt is enabled, and a tag that yields no element leaves the prompt's layout as it
 * is.
 */
#include "tutorial/highlight/HighlightTargets.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "tutorial/nux/NewUserExperienceManager.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

namespace {

NewUserExperienceManager* Manager() {
    return CommonServiceFactory::FindService<NewUserExperienceManager>();
}

Engine::Vec2 Flat(Engine::UI::Vec3 v) { return {v.x, v.y}; }

}  // namespace

// ---- the named target ----

void NewUserExperienceHighlightTarget::OnCreated() {
    _rectTransform = Engine::Ref<Engine::UI::RectTransform>(&Engine::UI::RectTransform::Ensure(GetGameObject()));
    // The key is settled here, before the first Register. Renaming the object later does not
    // change it, so Unregister still finds the entry.
    if (_highlightTarget.empty()) _highlightTarget = GetGameObject().Name();
}

// The first registration happens here, because OnActivated does nothing until _NUXManager is set.
// An object that is inactive at this point is left to its next activation.
void NewUserExperienceHighlightTarget::OnFirstFrame() {
    _NUXManager = Engine::Ref<NewUserExperienceManager>(Manager());
    if (!_NUXManager || !GetGameObject().ActiveInHierarchy() || _registeredWithManager) return;
    if (!_associatedScrollRect)
        _associatedScrollRect = Engine::Ref<Engine::UI::ScrollRect>(GetGameObject().GetComponentInParent<Engine::UI::ScrollRect>());
    Register();
}

void NewUserExperienceHighlightTarget::OnActivated() {
    if (!_NUXManager || _registeredWithManager) return;
    Register();
}

void NewUserExperienceHighlightTarget::OnDeactivated() {
    // The registered flag stays set along with the entry, so the activation after the pause skips
    // Register. Losing focus sets isPaused as well.
    if (isPaused) return;
    Unregister();
}

void NewUserExperienceHighlightTarget::OnTeardown() {
    // Gone for good, paused or not: no entry may outlive its element. [dc:paused-target-unregistered]
    Unregister();
}

void NewUserExperienceHighlightTarget::Register() {
    _NUXManager->AddHighlightTargetTransform(_highlightTarget, _rectTransform.Get());
    if (_associatedScrollRect) _NUXManager->AddHighlightTargetScrollRect(_highlightTarget, _associatedScrollRect.Get());
    _registeredWithManager = true;
}

void NewUserExperienceHighlightTarget::Unregister() {
    // The flag lets teardown follow a deactivation without removing anything twice.
    if (!_NUXManager || !_registeredWithManager) return;
    // Only our own entries: a newer target of the same name keeps its registration.
    if (_NUXManager->GetHighlightTargetTransform(_highlightTarget) == _rectTransform.Get())
        _NUXManager->RemoveHighlightTargetTransform(_highlightTarget);
    if (_NUXManager->GetHighlightTargetScrollRect(_highlightTarget) == _associatedScrollRect.Get())
        _NUXManager->RemoveHighlightTargetScrollRect(_highlightTarget);
    _registeredWithManager = false;
}

// ---- lifting a target into a prompt ----

Engine::GameObject* RepositionHighlightedObject::PreviouslyMovedObject() const { return previouslyMovedObject.Get(); }

void RepositionHighlightedObject::OnActivated() {
    auto* manager = Manager();
    Engine::UI::RectTransform* element = manager ? manager->GetHighlightTargetTransform(highlightTag) : nullptr;
    if (!element) return;
    Engine::GameObject& moved = element->GetGameObject();
    // Parent and local position must be read before SetParent, which replaces the parent they
    // refer to.
    previousParent = Engine::Ref<Engine::GameObject>(moved.Parent());
    const Engine::Vec2 local = moved.GetTransform().LocalPosition();
    previousLocalPosition = {local.x, local.y, 0.0f};
    moved.SetParent(&GetGameObject(), true);
    previouslyMovedObject = Engine::Ref<Engine::GameObject>(&moved);
}

void RepositionHighlightedObject::OnDeactivated() {
    auto* manager = Manager();
    if (!manager) return;
    // On the manager: this component may be on its way out with its object.
    manager->StartRoutine([](Engine::Ref<RepositionHighlightedObject> self, Engine::Ref<Engine::GameObject> moved,
                             Engine::Ref<Engine::GameObject> parent, Engine::UI::Vec3 local) -> Engine::Routine {
        // The lambda takes its values as parameters and captures nothing: the closure is a
        // temporary that is gone when the routine resumes, while parameters live on in the
        // coroutine's frame.
        co_await Engine::WaitEndOfFrame();
        if (moved) {
            if (parent) {
                moved->SetParent(parent.Get(), false);
                // Set after the reparenting, since a local position is relative to the current
                // parent.
                moved->GetTransform().SetLocalPosition(Flat(local));
            } else {
                // With no former parent left to return to, the lifted element is removed instead
                // of staying in the prompt.
                moved->Destroy();
            }
        }
        // Forgotten only when no later enable has lifted an element since.
        if (self && self->previousParent.Get() == parent.Get()) {
            self->previousParent = {};
            self->previousLocalPosition = {};
        }
    }(Engine::Ref<RepositionHighlightedObject>(this), previouslyMovedObject, previousParent, previousLocalPosition));
}

// ---- following a target ----

void AlignWithHighlightedObject::OnActivated() {
    auto* manager = Manager();
    Engine::UI::RectTransform* element = manager ? manager->GetHighlightTargetTransform(highlightTag) : nullptr;
    if (!element) return;
    const Engine::Vec2 target = element->GetGameObject().GetTransform().Position();
    Engine::Transform& own = GetGameObject().GetTransform();
    // With the target at (300, 500), offsets (10, 40) and this object at (120, 0), yOnly gives
    // (120, 540); otherwise the result is (310, 540). The z offset is not used.
    if (yOnly) own.SetPosition({own.Position().x, target.y + offsets.y});
    else own.SetPosition({target.x + offsets.x, target.y + offsets.y});
}

}  // namespace Zidavo::Client
