/*
 * Keeps a set of toggles mutually exclusive by listening to each one's value signal. SetGroup
 * records the membership and connects the toggle to Changed, which answers by setting toggles on
 * or off. Only the group's own list holds the membership, so GroupOf has to search the groups.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/controls/Toggle.h"

namespace Engine::UI {

ToggleGroup* ToggleGroup::GroupOf(const Toggle& toggle) {
    // Groups are few; a toggle's group is found by asking them.
    for (ToggleGroup* g : toggle.GetWorld().FindObjectsOfType<ToggleGroup>(true)) {
        for (const Member& m : g->members_)
            if (m.toggle.Get() == &toggle) return g;
    }
    return nullptr;
}

void ToggleGroup::SetGroup(Toggle& toggle, ToggleGroup* group) {
    if (ToggleGroup* old = GroupOf(toggle)) {
        // Rejoining the same group keeps the toggle's place and its one subscription.
        if (old == group) return;
        old->Remove(toggle);
    }
    if (group == nullptr) return;
    Member m;
    m.toggle = &toggle;
    m.changed = toggle.OnValueChanged().Connect([group, &toggle](bool on) { group->Changed(toggle, on); });
    group->members_.push_back(std::move(m));
    if (toggle.IsOn()) group->Changed(toggle, true);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const Member& m : members_)
        if (Toggle* t = m.toggle.Get()) out.push_back(t);
    return out;
}

void ToggleGroup::Remove(const Toggle& toggle) {
    // Also sweeps out members whose toggle is gone; erasing a member ends its subscription with
    // it.
    std::erase_if(members_, [&](const Member& m) { return m.toggle.Get() == &toggle || !m.toggle; });
}

void ToggleGroup::Changed(Toggle& toggle, bool on) {
    if (!on) {
        // Unless switching all off is allowed, a tap on the lit toggle leaves it lit.
        const bool anotherOn = std::any_of(members_.begin(), members_.end(), [&](const Member& m) {
            const Toggle* other = m.toggle.Get();
            return other != nullptr && other != &toggle && other->IsOn();
        });
        if (!allowSwitchOff && !anotherOn) toggle.SetIsOn(true);
        return;
    }
    for (const Member& m : members_) {
        Toggle* other = m.toggle.Get();
        // If this calls Changed again with off, a toggle that already reports on counts as another
        // one on, so none is relit.
        if (other != nullptr && other != &toggle) other->SetIsOn(false);
    }
}

void ToggleGroup::OnTeardown() {
    Component::OnTeardown();
    members_.clear();
}

}  // namespace Engine::UI
