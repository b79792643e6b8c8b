/*
 * Combines the canvas groups that apply to an object by walking from it up through its parents.
 * The three queries share that walk and differ only in what they fold together: a product for
 * alpha, a logical and for the switches. With no enabled group they yield 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

namespace Engine::UI {

namespace {
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
    for (const GameObject* g = &object; g; g = g->Parent()) {
        bool stop = false;
        // By position, not a copied list: hit tests ask this for every
        // graphic under the pointer.
        for (std::size_t i = 0; i < g->ComponentCount(); ++i) {
            auto* group = dynamic_cast<CanvasGroup*>(g->ComponentAt(i));
            // A disabled group is skipped entirely, so its ignore-parents flag does not end the
            // walk either.
            if (!group || !group->IsEnabled()) continue;
            visit(*group);
            if (group->IgnoreParentGroups()) stop = true;
        }
        // Checked after the component loop, so the other groups on the same object still count.
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // Two nested groups at 0.5 give 0.25.
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allows = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allows = allows && g.BlocksRaycasts(); });
    return allows;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allows = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allows = allows && g.Interactable(); });
    return allows;
}

}  // namespace Engine::UI
