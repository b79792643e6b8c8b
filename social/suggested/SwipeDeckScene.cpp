/*
 * Builds the object tree of a swipe deck and returns references to the parts its caller has to
 * wire up. The root comes first because the two targets and the deck are its children. The
 * references do not keep the objects alive, so they must not be used after the scene is destroyed.
 */
#include "social/suggested/SwipeDeckScene.h"

#include "engine/ui/RectTransform.h"

namespace Zidavo::Client {

SwipeDeckScene BuildSwipeDeckScene(Engine::World& world, Engine::GameObject& parent, const SwipeDeckNames& names) {
    auto& root = world.CreateObject(names.root, &parent);
    root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta(names.size);
    auto& animator = root.AddComponent<Engine::UI::Animator>();
    // Places a target on the root's horizontal axis, 300 to the left or right of its anchor.
    const auto target = [&](const char* name, float x) -> Engine::GameObject& {
        auto& object = world.CreateObject(name, &root);
        object.AddComponent<Engine::UI::RectTransform>().SetAnchoredPosition({x, 0});
        return object;
    };
    auto& left = target(names.leftTarget, -300);
    auto& right = target(names.rightTarget, 300);
    auto& deckObject = world.CreateObject("Deck", &root);
    auto& rect = deckObject.AddComponent<Engine::UI::RectTransform>();
    rect.SetSizeDelta({300, 400});
    auto& deck = deckObject.AddComponent<FadeStack>();
    deck.propertyName = names.listProperty;
    deck._newElementTemplate = names.cardTemplate;
    deck._elementOffset = 12;
    deck._stackSize = 3;
    // The deck's own rectangle, which is why it is added and held before the FadeStack.
    deck._dragContainer = &rect;
    return {root, animator, left, right, deck};
}

}  // namespace Zidavo::Client
