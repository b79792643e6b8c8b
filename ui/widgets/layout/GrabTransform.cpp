/*
 * Resolves the transform afresh on each Grab, so the answer follows later changes to the children
 * or names; the index and name lookups return null when nothing fits.
 */
#include "ui/widgets/layout/GrabTransform.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Zidavo::Client {

Engine::Transform* GrabTransform::Grab() { return &GetTransform(); }

Engine::Transform* GrabTransformByChildIndex::Grab() {
    Engine::GameObject* root = _root.Get();
    if (root == nullptr) return nullptr;
    const auto count = static_cast<long long>(root->ChildCount());
    if (_index < 0 || _index >= count) return nullptr;
    // With four children and _index 1, _bottomUp picks child 2; otherwise it is child 1.
    const long long at = _bottomUp ? count - 1 - _index : _index;
    return &root->Child(static_cast<std::size_t>(at))->GetTransform();
}

Engine::Transform* GrabTransformByName::Grab() {
    Engine::GameObject* found = GetWorld().FindObject(_transformName);
    return found ? &found->GetTransform() : nullptr;
}

}  // namespace Zidavo::Client
