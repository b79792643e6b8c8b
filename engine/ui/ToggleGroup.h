#pragma once
// ToggleGroup: at most one of its toggles on (exactly one unless switching
// all off is allowed). A toggle joins with SetGroup and leaves when it or the
// group goes.
//
//   Engine::UI::ToggleGroup::SetGroup(toggle, &group);
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Subscription.h"

namespace Engine::UI {

class Toggle;

class ToggleGroup : public Component {
    ENGINE_CLASS(ToggleGroup, Component)
public:
    bool allowSwitchOff = false;
    // Moves `toggle` into `group` (none: out of any group).
    static void SetGroup(Toggle& toggle, ToggleGroup* group);
    static ToggleGroup* GroupOf(const Toggle& toggle);
    std::vector<Toggle*> Toggles() const;

protected:
    void OnTeardown() override;

private:
    struct Member {
        Ref<Toggle> toggle;
        Subscription changed;
    };
    void Remove(const Toggle& toggle);
    void Changed(Toggle& toggle, bool on);
    std::vector<Member> members_;
};

}  // namespace Engine::UI
