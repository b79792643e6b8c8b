#pragma once
// CanvasGroup: opacity and input switches for a whole subtree. Nested groups
// multiply their alpha and combine their switches, up to a group that ignores
// its parents.
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace Engine::UI {

class CanvasGroup : public Component {
    ENGINE_CLASS(CanvasGroup, Component)
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // Combined over the enabled groups on `object` and above it.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Engine::UI
