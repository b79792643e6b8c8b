/*
 * Keeps a process-wide map from context and type to one tween target, so that animations can ask
 * for a position without knowing the widget. Activation runs Init and deactivation runs DeInit,
 * which enter the target and take it out again. Lookups go through Find and read the position at
 * the moment of the call, so a target that moves gives a new answer to the next caller.
 */
#include "ui/widgets/animation/TweenTargets.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Zidavo::Client {

Engine::GameObject& HierarchyRoot(Engine::GameObject& object) {
    Engine::GameObject* root = &object;
    while (root->Parent() != nullptr) root = root->Parent();
    return *root;
}

void TweenTarget::OnCreated() {
    Component::OnCreated();
    _rectTransform = GetGameObject().GetComponent<Engine::UI::RectTransform>();
}

void TweenTarget::OnActivated() {
    Component::OnActivated();
    Init();
}

void TweenTarget::OnDeactivated() {
    Component::OnDeactivated();
    DeInit();
}

// The key is _context and _type as they stand now. DeInit looks the entry up by the same two, so
// neither may change while the target is registered.
void TweenTarget::Init() { TweenTargetsProvider::RegisterTweenTarget(_context, *this); }
void TweenTarget::DeInit() { TweenTargetsProvider::UnregisterTweenTarget(_context, *this); }

Engine::Vec2 TweenTarget::WorldPosition() const { return GetGameObject().GetTransform().Position(); }

Engine::Vec2 TweenTarget::RootPosition() const {
    // With an unrotated, unscaled root at (10, 0), a target at world (13, 2) gives (3, 2).
    return HierarchyRoot(GetGameObject()).GetTransform().InverseTransformPoint(WorldPosition());
}

std::map<TweenTargetContext, std::map<TweenTargetType, Engine::Ref<TweenTarget>>>& TweenTargetsProvider::Targets() {
    static std::map<TweenTargetContext, std::map<TweenTargetType, Engine::Ref<TweenTarget>>> targets;
    return targets;
}

void TweenTargetsProvider::RegisterTweenTarget(TweenTargetContext context, TweenTarget& target) {
    auto& byType = Targets()[context];
    auto& slot = byType[target.Type()];
    // A target turned away here is not queued: it gets the slot only if its Init runs again once
    // the slot is free.
    if (!slot) slot = &target;  // the first registered stays (a dead entry counts as free)
}

void TweenTargetsProvider::UnregisterTweenTarget(TweenTargetContext context, TweenTarget& target) {
    auto byContext = Targets().find(context);
    if (byContext == Targets().end()) return;
    auto entry = byContext->second.find(target.Type());
    // Only its own entry: a second target of the same slot leaving must not
    // take the first one's registration with it. [dc:tween-target-own-entry]
    if (entry != byContext->second.end() && (entry->second.Get() == &target || !entry->second))
        byContext->second.erase(entry);
}

TweenTarget* TweenTargetsProvider::Find(TweenTargetContext context, TweenTargetType type) {
    auto byContext = Targets().find(context);
    if (byContext == Targets().end()) return nullptr;
    auto entry = byContext->second.find(type);
    return entry == byContext->second.end() ? nullptr : entry->second.Get();
}

Engine::Vec2 TweenTargetsProvider::GetDestinationByContextAndType(TweenTargetContext context, TweenTargetType type,
                                                                  bool useWorldPosition) {
    const TweenTarget* target = Find(context, type);
    // (0, 0) can also be a real position; Find tells a missing target apart by returning null.
    if (target == nullptr) return {};
    return useWorldPosition ? target->WorldPosition() : target->RootPosition();
}

void TweenTargetsProvider::Clear() { Targets().clear(); }

}  // namespace Zidavo::Client
