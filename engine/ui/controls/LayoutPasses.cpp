/*
 * Queues UI elements that want a layout pass and runs the pass for one world at a time.
 * Registration adds to a pending list shared by the worlds; PerformUpdate moves the matching
 * entries to a second list and calls them stage by stage around LayoutRebuilder::LayOutAll. Both
 * lists hold plain pointers, so elements and worlds must be withdrawn before they are destroyed.
 * The tracker at the end is separate and records which rectangle properties a component drives.
 */
#include "engine/ui/controls/LayoutPasses.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/controls/Layout.h"

namespace Engine::UI {

// One flag serves all worlds. While it is set PerformUpdate returns at once, so a callback that
// forces an update does not start a nested pass.
bool CanvasUpdateRegistry::rebuilding_ = false;

// A function-local static is built on first use, so registering does not depend on the
// initialization order of other globals.
std::vector<CanvasUpdateRegistry::Entry>& CanvasUpdateRegistry::Pending() {
    static std::vector<Entry> pending;
    return pending;
}

void CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(World& world, ICanvasElement& element) {
    auto& p = Pending();
    // Matches on the element alone. A repeated request keeps its first place in the queue, which
    // sets the callback order.
    for (const Entry& e : p)
        if (e.element == &element) return;
    p.push_back({&world, &element});
}

void CanvasUpdateRegistry::UnregisterCanvasElementForRebuild(ICanvasElement& element) {
    std::erase_if(Pending(), [&](const Entry& e) { return e.element == &element; });
    // An element that goes away during a pass is skipped for the rest of it.
    for (Entry& e : InPass())
        if (e.element == &element) e.element = nullptr;
}

std::vector<CanvasUpdateRegistry::Entry>& CanvasUpdateRegistry::InPass() {
    static std::vector<Entry> inPass;
    return inPass;
}

bool CanvasUpdateRegistry::HasPending(const World& world) {
    return std::any_of(Pending().begin(), Pending().end(), [&](const Entry& e) { return e.world == &world; });
}

void CanvasUpdateRegistry::ForgetWorld(const World& world) {
    std::erase_if(Pending(), [&](const Entry& e) { return e.world == &world; });
    for (Entry& e : InPass())
        if (e.world == &world) e.element = nullptr;
}

void CanvasUpdateRegistry::PerformPendingUpdate(World& world) {
    if (!rebuilding_ && HasPending(world)) PerformUpdate(world);
}

void CanvasUpdateRegistry::PerformUpdate(World& world) {
    if (rebuilding_) return;
    auto& pending = Pending();
    auto& pass = InPass();
    pass.clear();
    // Registrations made during the pass go to the next one.
    for (const Entry& e : pending)
        if (e.world == &world) pass.push_back(e);
    // Must happen before the first callback. Clearing afterwards would also discard the requests
    // that callbacks make for the next pass.
    std::erase_if(pending, [&](const Entry& e) { return e.world == &world; });
    rebuilding_ = true;
    auto each = [&](auto&& fn) {
        // Rereads the pointer on each turn, since an earlier callback may have unregistered a
        // later element.
        for (std::size_t i = 0; i < pass.size(); ++i)
            if (ICanvasElement* c = pass[i].element) fn(*c);
    };
    each([](ICanvasElement& c) { c.Rebuild(CanvasUpdate::Prelayout); });
    LayoutRebuilder::LayOutAll(world);
    each([](ICanvasElement& c) {
        // ICanvasElement and ILayoutController are unrelated bases, so a dynamic cast is needed to
        // get from one to the other. Controllers run after LayOutAll and so can work from the
        // sizes it wrote.
        if (auto* controller = dynamic_cast<ILayoutController*>(&c)) {
            controller->SetLayoutHorizontal();
            controller->SetLayoutVertical();
        }
    });
    each([](ICanvasElement& c) { c.Rebuild(CanvasUpdate::PostLayout); });
    each([](ICanvasElement& c) { c.LayoutComplete(); });
    pass.clear();
    // Reset last, so IsRebuildingLayout still reports true inside LayoutComplete.
    rebuilding_ = false;
}

// Keeps one item per rectangle, identified by address, and merges the flags: AnchorMin (2)
// followed by SizeDelta (8) leaves 10, with both driven.
void DrivenRectTransformTracker::Add(const RectTransform& rect, DrivenProperties properties) {
    for (Item& i : driven_)
        if (i.rect == &rect) {
            i.properties = i.properties | properties;
            return;
        }
    driven_.push_back({&rect, properties});
}

DrivenProperties DrivenRectTransformTracker::Driven(const RectTransform& rect) const {
    for (const Item& i : driven_)
        if (i.rect == &rect) return i.properties;
    return DrivenProperties::None;
}

}  // namespace Engine::UI
