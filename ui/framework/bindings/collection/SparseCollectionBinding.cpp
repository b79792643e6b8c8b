/*
 * Shows a long list through a small set of reused rows. Binding loads the first window, and scroll
 * events then move rows from one end to the other and request data for their new elements.
 * sparseItems is kept in on-screen order, with firstItemIndex and lastItemIndex as the inclusive
 * range it stands for, so each move must update the siblings, the vector and both indices
 * together.
 */
#include "ui/framework/bindings/collection/SparseCollectionBinding.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/controls/Layout.h"

namespace KivoGUI {

void SparseCollectionBinding::OnFirstFrame() {
    PropertyBinding::OnFirstFrame();
    Engine::Console& console = GetWorld().GetConsole();
    if (pageSize == 0) console.LogWarning("Please enter a value for pageSize on the inspector for this SparseCollectionBinding", this);
    rect = GetComponent<Engine::UI::RectTransform>();
    if (itemTemplate.empty()) console.LogWarning("CollectionBinding has no itemTemplate assigned so it won't do anything", this);
    if (Engine::UI::ScrollRect* s = scrollView.Get()) {
        scrollListener_ = s->OnValueChanged().Connect([self = Engine::Ref<SparseCollectionBinding>(this)](Engine::Vec2 p) {
            if (!self) return;
            // Positions between 0.4 and 0.6 load nothing, which keeps a small movement around the
            // middle from shifting rows back and forth.
            if (p.y <= 0.4f) self->LoadTail();
            else if (p.y >= 0.6f) self->LoadHead();
        });
    }
}

void SparseCollectionBinding::OnBound() {
    PropertyBinding::OnBound();
    ViewModel* vm = GetViewModel();
    sparseCollectionViewModel = Engine::Ref<ISparseCollectionViewModel>(dynamic_cast<ISparseCollectionViewModel*>(vm));
    // A null view model also fails the cast, so vm is not null below this check.
    if (!sparseCollectionViewModel) {
        GetWorld().GetConsole().LogWarning(
            "SparseCollectionBinding is bound to a ViewModel that is not an <i>ISparseCollectionViewModel</i>", this);
        return;
    }
    LoadInitialPage();
    countListener_ = vm->ListenOnPropertyChanged(
        "Count", [self = Engine::Ref<SparseCollectionBinding>(this)](PropertyName name, const Engine::Value&) {
            if (self && name && *name == "Count") self->LoadInitialPage();
        });
}

float SparseCollectionBinding::Height() const {
    const Engine::UI::RectTransform* r = rect.Get();
    return r ? r->Size().y : 0.0f;
}

// The index is stored before LoadItem, because the callback may run at once and compares against
// it. If a row asked for element 3 is reassigned to 21, the answer for 3 finds shownIndex 21 and
// is ignored. The callback holds the row weakly, so a pending request does not keep it alive.
void SparseCollectionBinding::Request(const std::shared_ptr<SparseItem>& row, int index) {
    row->shownIndex = index;
    if (!sparseCollectionViewModel) return;
    std::weak_ptr<SparseItem> weak = row;
    sparseCollectionViewModel->LoadItem(index, [self = Engine::Ref<SparseCollectionBinding>(this), weak,
                                                index](const Engine::Value& data) {
        auto item = weak.lock();
        // A late answer for an element this row no longer shows is dropped.
        if (!self || !item || item->shownIndex != index) return;
        if (KivoGUI::ViewModel* vm = item->ViewModel.Get()) vm->SetData(data);
    });
}

void SparseCollectionBinding::LoadInitialPage() {
    if (!sparseCollectionViewModel) return;
    const int count = sparseCollectionViewModel->Count();
    // Two pages at most: with pageSize 9, 50 elements give 18 rows and 5 elements give 5.
    const int window = std::min(count, 2 * pageSize);
    if (sparseItems.empty() && count > 0 && !itemTemplate.empty()) {
        for (int i = 0; i < window; ++i) {
            Engine::GameObject* row = GetWorld().Instantiate(itemTemplate);
            if (!row) break;
            row->SetName(row->Name() + " (" + std::to_string(i) + ")");
            auto item = std::make_shared<SparseItem>();
            item->Item = row;
            item->Index = i;
            item->shownIndex = i;
            item->ViewModel = row->GetComponent<ViewModel>();
            sparseItems.push_back(item);
            row->SetParent(&GetGameObject(), true);
            row->SetAsLastSibling();
            row->GetTransform().SetLocalScale({1, 1});
        }
    }
    for (int i = 0; i < window && i < static_cast<int>(sparseItems.size()); ++i) Request(sparseItems[i], i);
    lastItemIndex = window - 1;
    // The window starts again at the first element.
    firstItemIndex = 0;
}

// Moves up to a third of a page from the top to the bottom. With pageSize 9 and 50 elements, a
// window of 0 to 17 moves 3 rows and becomes 3 to 20. A pageSize below 3 gives n = 0 and moves
// nothing.
void SparseCollectionBinding::LoadTail() {
    if (!sparseCollectionViewModel) return;
    int n = pageSize / 3;
    const int count = sparseCollectionViewModel->Count();
    // Stops at the last element: with 50 elements and lastItemIndex 47, n drops from 3 to 50 - 47
    // - 1 = 2.
    if (lastItemIndex + n > count - 1) n = count - lastItemIndex - 1;
    n = std::min(n, static_cast<int>(sparseItems.size()));
    if (n < 1) return;
    const float h1 = Height();
    for (int k = 0; k < n; ++k)
        if (Engine::GameObject* row = sparseItems[k]->Item.Get()) row->SetActive(false);
    // The layout must be rebuilt now, or Height would still report the size with the hidden rows.
    // The difference h1 - h2 is then the height they took, spacing included.
    Engine::UI::LayoutRebuilder::ForceUpdateCanvases(GetWorld());
    const float h2 = Height();
    for (int k = 0; k < n; ++k) {
        const auto& item = sparseItems[k];
        if (Engine::GameObject* row = item->Item.Get()) {
            row->SetAsLastSibling();
            row->SetActive(true);
        }
        // The old element's data is cleared first, so the row does not show it while waiting. This
        // has to precede Request, whose answer may arrive at once and would otherwise be wiped.
        if (KivoGUI::ViewModel* vm = item->ViewModel.Get()) vm->SetData(Engine::Value());
        Request(item, lastItemIndex + 1 + k);
    }
    // The indices change only after the loop, which counts its requests from the old
    // lastItemIndex.
    lastItemIndex += n;
    firstItemIndex += n;
    std::rotate(sparseItems.begin(), sparseItems.begin() + n, sparseItems.end());
    Engine::Transform& t = GetTransform();
    // If 18 rows of 50 units shrink from 900 to 750 without the moved three, the content's y drops
    // by 150, which offsets the rows taken from above the view.
    t.SetLocalPosition(t.LocalPosition() - Engine::Vec2{0, h1 - h2});
}

// Mirror of LoadTail: takes rows from the bottom and puts them on top. Near the start n is cut to
// firstItemIndex, so the window does not go below element 0.
void SparseCollectionBinding::LoadHead() {
    if (!sparseCollectionViewModel) return;
    int n = pageSize / 3;
    if (firstItemIndex < n) n = firstItemIndex;
    n = std::min(n, static_cast<int>(sparseItems.size()));
    if (n < 1) return;
    const int rows = static_cast<int>(sparseItems.size());
    const float h1 = Height();
    for (int k = rows - n; k < rows; ++k)
        if (Engine::GameObject* row = sparseItems[k]->Item.Get()) row->SetActive(false);
    Engine::UI::LayoutRebuilder::ForceUpdateCanvases(GetWorld());
    const float h2 = Height();
    // Lowered before the requests, which count up from the new first element: from 3 with n = 3,
    // the moved rows load 0, 1 and 2.
    firstItemIndex -= n;
    // Runs backwards because each row is put in front of the previous one: moving 17, 16, then 15
    // leaves them in the order 15, 16, 17.
    for (int k = rows - 1; k >= rows - n; --k)
        if (Engine::GameObject* row = sparseItems[k]->Item.Get()) row->SetAsFirstSibling();
    for (int k = 0; k < n; ++k) {
        const auto& item = sparseItems[rows - n + k];
        if (Engine::GameObject* row = item->Item.Get()) row->SetActive(true);
        if (KivoGUI::ViewModel* vm = item->ViewModel.Get()) vm->SetData(Engine::Value());
        Request(item, firstItemIndex + k);
    }
    lastItemIndex -= n;
    std::rotate(sparseItems.begin(), sparseItems.end() - n, sparseItems.end());
    Engine::Transform& t = GetTransform();
    t.SetLocalPosition(t.LocalPosition() + Engine::Vec2{0, h1 - h2});
}

}  // namespace KivoGUI
