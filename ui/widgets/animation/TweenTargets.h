#pragma once
// Tween targets: counters and shelves that reward animations fly to. A
// target registers itself under its context (which screen) and type (which
// counter) while it is enabled; animations look its position up by the two
// instead of holding a reference to it.
//
//   Vec2 to = TweenTargetsProvider::GetDestinationByContextAndType(
//       TweenTargetContext::EndOfGame, TweenTargetType::BonusRoll, /*useWorldPosition*/ true);
//
// At most one target per context and type: the first one enabled stays until
// it is disabled. The registry is process-wide and main-thread only.
#include <map>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace Engine::UI {
class RectTransform;
}

namespace Zidavo::Client {

// The root of the object's hierarchy (the object itself when it has no parent).
Engine::GameObject& HierarchyRoot(Engine::GameObject& object);

enum class TweenTargetContext { EndOfGame = 0, Maze = 1, Scratchers = 2 };
enum class TweenTargetType { BonusRoll = 0, Xp = 1, Diamond = 2, RewardShelf = 3, RewardHeader = 4, Stats = 5 };

class TweenTarget : public Engine::Component {
    ENGINE_CLASS(TweenTarget, Engine::Component)
public:
    TweenTargetContext _context = TweenTargetContext::EndOfGame;
    TweenTargetType _type = TweenTargetType::BonusRoll;

    TweenTargetContext Context() const { return _context; }
    TweenTargetType Type() const { return _type; }
    // The rectangle's world position.
    Engine::Vec2 WorldPosition() const;
    // The world position in the local space of the hierarchy's root.
    Engine::Vec2 RootPosition() const;

    // Enter and leave the registry; derived targets extend them.
    virtual void Init();
    virtual void DeInit();

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
};

struct TweenTargetsProvider {
    static void RegisterTweenTarget(TweenTargetContext context, TweenTarget& target);
    // Removes the entry only when it holds this target.
    static void UnregisterTweenTarget(TweenTargetContext context, TweenTarget& target);
    // (0, 0) when no target is registered for the two.
    static Engine::Vec2 GetDestinationByContextAndType(TweenTargetContext context, TweenTargetType type,
                                                       bool useWorldPosition);
    static TweenTarget* Find(TweenTargetContext context, TweenTargetType type);
    // Empties the registry (tests).
    static void Clear();

private:
    static std::map<TweenTargetContext, std::map<TweenTargetType, Engine::Ref<TweenTarget>>>& Targets();
};

}  // namespace Zidavo::Client
