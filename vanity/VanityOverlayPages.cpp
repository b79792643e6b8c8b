/*
 * Keeps the carousel's child objects in step with the overlay's item list. Follow subscribes to
 * the overlay's property changes, and each relevant change runs Rebuild, which matches existing
 * pages to items, creates what is missing and destroys what is left over. The content root must be
 * set before Follow, or its first Rebuild does nothing.
 */
#include "vanity/VanityOverlayPages.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "gameplay/views/GameboardScene.h"
#include "ui/widgets/scrolling/Marquee.h"
#include "vanity/VanityOverlayViewModel.h"
#include "vanity/collection/VanityCollectionCellViewModel.h"

namespace Zidavo::Client {

namespace {

// Items match by value, so a reloaded but equal item keeps its page; two nulls match as well.
bool SameItem(const std::shared_ptr<VanityItem>& a, const std::shared_ptr<VanityItem>& b) {
    return a && b ? *a == *b : a == b;
}

}  // namespace

void VanityOverlayPages::Follow(VanityOverlayViewModel& overlay) {
    _overlay = Engine::Ref<VanityOverlayViewModel>(&overlay);
    _onData = overlay.ListenOnPropertyChanged([self = Engine::Ref<VanityOverlayPages>(this)](KivoGUI::PropertyName name,
                                                                                            const Engine::Value&) {
        // A change announced without a name may concern the list too, so it also rebuilds.
        if (self && (!name || *name == "OverlayData")) self->Rebuild();
    });
    Rebuild();
}

void VanityOverlayPages::Rebuild() {
    if (!_overlay || !_contentRoot) return;
    Engine::World& world = GetWorld();
    // A snapshot, because pages are added and reordered under the same parent below.
    std::vector<Engine::GameObject*> old;
    for (Engine::GameObject* child : _contentRoot->Children())
        if (child->IsAlive()) old.push_back(child);
    std::size_t place = 0;
    for (const auto& item : _overlay->OverlayData()) {
        Engine::GameObject* page = nullptr;
        for (auto& candidate : old) {
            auto* cell = candidate ? candidate->GetComponent<VanityCollectionCellViewModel>() : nullptr;
            if (cell && SameItem(cell->Item(), item)) {
                page = candidate;
                // Clearing the slot lets a page serve one item only, so duplicates get separate
                // pages, and whatever remains in `old` is surplus. Pages A, B, C with the new list
                // C, A, D become C, A and a new D, and B is destroyed.
                candidate = nullptr;
                break;
            }
        }
        if (!page) {
            page = &AddRectChild(world, *_contentRoot, "Page", {1000, 1600}, {0, 0});
            page->AddComponent<MarqueeItem>();
            page->AddComponent<VanityCollectionCellViewModel>().SetItem(item);
        }
        page->SetSiblingIndex(place++);
    }
    for (Engine::GameObject* gone : old)
        if (gone) world.DestroyImmediate(*gone);
}

}  // namespace Zidavo::Client
