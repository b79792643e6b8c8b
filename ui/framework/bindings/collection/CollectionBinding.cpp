#include "ui/framework/bindings/collection/CollectionBinding.h"

#include <exception>
#include <unordered_set>

#include "core/text/CompositeFormat.h"
#include "engine/World.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/bindings/collection/ValueSequence.h"

namespace KivoGUI {

Engine::GameObject* CollectionBinding::RowFor(const Engine::Value& element) const {
    auto at = FindItem(element);
    return at ? items[*at].row.Get() : nullptr;
}

Engine::Routine CollectionBinding::WaitForPopulation() {
    co_await Engine::WaitWhile([this] { return _isHandlingNewValue; });
}

void CollectionBinding::OnFirstFrame() {
    PropertyBinding::OnFirstFrame();
    if (ItemTemplate(Engine::Value()).empty())
        GetWorld().GetConsole().LogWarning("CollectionBinding has no itemTemplate assigned so it won't do anything", this);
    _hasStarted = true;
    ServicePendingData();
}

void CollectionBinding::OnActivated() {
    PropertyBinding::OnActivated();
    if (_hasStarted) ServicePendingData();
}

void CollectionBinding::OnDeactivated() {
    PropertyBinding::OnDeactivated();
    // The engine has stopped a running fill; it must not block later ones.
    _isHandlingNewValue = false;
}

void CollectionBinding::ReceiveValue(const Engine::Value& val) {
    std::vector<Engine::Value> sequence;
    if (!ValueSequence::TryGet(val, sequence)) {
        GetWorld().GetConsole().LogWarning("CollectionBinding is bound to a property that isn't enumerable and will be ignored",
                                           this);
        return;
    }
    AcceptSequence(std::move(sequence));
}

void CollectionBinding::AcceptSequence(std::vector<Engine::Value> sequence) {
    if (IsActiveAndEnabled()) StartRoutine(HandleNewValue(std::move(sequence)));
    else _pendingValue = std::move(sequence);
}

void CollectionBinding::ServicePendingData() {
    if (!_pendingValue) return;
    std::vector<Engine::Value> sequence = std::move(*_pendingValue);
    _pendingValue.reset();
    if (IsActiveAndEnabled()) StartRoutine(HandleNewValue(std::move(sequence)));
    else _pendingValue = std::move(sequence);
}

std::string CollectionBinding::ItemTemplate(const Engine::Value& element) {
    (void)element;
    return itemTemplate;
}

void CollectionBinding::SetParent(Engine::GameObject& row, const Engine::Value& element) {
    (void)element;
    row.SetParent(&GetGameObject(), false);
}

Engine::Routine CollectionBinding::DestroyAfterTransition(Engine::Ref<ViewModel> viewModel) {
    while (viewModel && viewModel->IsTransitioning()) co_await Engine::WaitFrame();
    co_await Engine::WaitFrame();
    if (ViewModel* vm = viewModel.Get()) vm->DestroyObject();
}

void CollectionBinding::SeekItemsComparer() {
    if (hasSoughtItemsComparer) return;
    hasSoughtItemsComparer = true;
    ViewModel* vm = GetViewModel();
    if (!vm) return;
    const Engine::PropertyInfo* p = vm->GetType().FindProperty(propertyName + "Comparer");
    if (!p || !p->CanRead()) return;
    try {
        if (auto comparer = p->Get(*vm).TryAs<ElementComparer>()) {
            itemsComparer = std::move(*comparer);
            items.clear();
            index_.clear();
        }
    } catch (const std::exception& e) {
        GetWorld().GetConsole().LogWarning(std::string("CollectionBinding could not read its comparer: ") + e.what(), this);
    }
}

std::optional<std::size_t> CollectionBinding::FindItem(const Engine::Value& element) const {
    auto [from, to] = index_.equal_range(itemsComparer.Hash(element));
    for (auto it = from; it != to; ++it)
        if (itemsComparer.Equals(items[it->second].element, element)) return it->second;
    return std::nullopt;
}

void CollectionBinding::RebuildIndex() {
    index_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) index_.emplace(itemsComparer.Hash(items[i].element), i);
}

Engine::Routine CollectionBinding::HandleNewValue(std::vector<Engine::Value> sequence) {
    co_await Engine::WaitWhile([this] { return _isHandlingNewValue; });
    _isHandlingNewValue = true;
    if (!ItemTemplate(Engine::Value()).empty()) {
        SeekItemsComparer();
        const bool isFirstLoad = items.empty();

        // Rows whose element has left.
        auto hash = [this](const Engine::Value& v) { return itemsComparer.Hash(v); };
        auto equal = [this](const Engine::Value& a, const Engine::Value& b) { return itemsComparer.Equals(a, b); };
        std::unordered_set<Engine::Value, decltype(hash), decltype(equal)> present(sequence.begin(), sequence.end(), 16,
                                                                                  hash, equal);
        obsoleteItems.clear();
        obsoleteKeys.clear();
        std::vector<Item> kept;
        for (Item& item : items) {
            if (present.count(item.element)) {
                kept.push_back(std::move(item));
            } else {
                obsoleteKeys.push_back(item.element);
                obsoleteItems.push_back(item.row);
            }
        }
        items = std::move(kept);
        RebuildIndex();

        Engine::Ref<ViewModel> lastLeaving;
        for (const auto& rowRef : obsoleteItems) {
            Engine::GameObject* row = rowRef.Get();
            if (!row) continue;
            ViewModel* vm = row->GetComponent<ViewModel>();
            if (segueObsoleteItems && vm && GetGameObject().ActiveInHierarchy()) {
                vm->cullAgainst.Reset();
                vm->TransitionOut(false);
                KivoApplication::StartApplicationRoutine(DestroyAfterTransition(Engine::Ref<ViewModel>(vm)));
                lastLeaving = vm;
            } else if (vm) {
                vm->DestroyObject();
            } else {
                row->Destroy();
            }
        }
        if (lastLeaving) {
            // Checked before each wait: the fill goes on one frame after the
            // check that finds the last leaving row idle.
            while (true) {
                const bool idle = !lastLeaving || !lastLeaving->IsTransitioning();
                co_await Engine::WaitFrame();
                if (idle) break;
            }
        }

        int tagCounter = 0;
        int instantiated = 0;
        for (const Engine::Value& element : sequence) {
            if (element.IsNull()) continue;
            bool transitionsIn = false;
            Engine::GameObject* row = nullptr;
            if (auto at = FindItem(element)) {
                row = items[*at].row.Get();
            } else {
                if (maxItemsToInstantiatePerFrame > 0 && ++instantiated > maxItemsToInstantiatePerFrame) {
                    instantiated = 0;
                    co_await Engine::WaitFrame();
                }
                // Equal elements later in the same sequence share this row.
                if (auto again = FindItem(element)) row = items[*again].row.Get();
                else row = CreateRow(element, isFirstLoad, transitionsIn);
            }
            if (row) SetUpRow(*row, element, transitionsIn, tagCounter);
        }
        LinkNeighbours();
        isFirstBind = false;
    }
    _isHandlingNewValue = false;
    if (indexItemsNames) NameRows();
    if (!broadcastMessageOnComplete.empty() && !completionSent_) {
        completionSent_ = true;
        GetGameObject().SendMessageUpwards(broadcastMessageOnComplete, {}, Engine::SendMessageOptions::DontRequireReceiver);
    }
    if (!items.empty() && maxItemsToInstatiteIsFirstOnly) maxItemsToInstantiatePerFrame = 0;
}

Engine::GameObject* CollectionBinding::CreateRow(const Engine::Value& element, bool isFirstLoad, bool& transitionsIn) {
    Engine::GameObject* row = GetWorld().Instantiate(ItemTemplate(element), &GetGameObject());
    if (!row) return nullptr;
    SetParent(*row, element);
    row->SetActive(true);
    if (insertNewItemsBeforeEnd) {
        const std::size_t count = row->Parent() ? row->Parent()->ChildCount() : 0;
        row->SetSiblingIndex(count >= 2 ? count - 2 : 0);
    }
    items.push_back({element, Engine::Ref<Engine::GameObject>(row)});
    index_.emplace(itemsComparer.Hash(element), items.size() - 1);
    if (onlyFirstActive && isFirstBind && items.size() != 1) row->SetActive(false);
    transitionsIn = segueNewItems && !(segueNewItemsOnlyAddedLater && isFirstLoad);
    return row;
}

// A row that fails to take its element is logged and the fill goes on: an
// exception out of the fill would leave it marked running, and every later
// value would wait for it for ever. [dc:collection-row-failure-logged]
void CollectionBinding::SetUpRow(Engine::GameObject& row, const Engine::Value& element, bool transitionsIn, int& tagCounter) {
    try {
        if (ViewModel* vm = row.GetComponent<ViewModel>()) {
            vm->SetData(element);
            if (transitionsIn) vm->Transition(nullptr, false);
        }
        if (setChildBindingTags)
            for (PropertyBinding* b : row.GetComponentsInChildren<PropertyBinding>()) b->bindingTag = Engine::Value(tagCounter++);
    } catch (const std::exception& e) {
        GetWorld().GetConsole().LogWarning(std::string("CollectionBinding could not set up a row: ") + e.what(), this);
    }
}

void CollectionBinding::LinkNeighbours() {
    const std::vector<Engine::GameObject*> children = GetGameObject().Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        ViewModel* vm = children[i]->GetComponent<ViewModel>();
        if (!vm) continue;
        vm->PreviousViewModel = i > 0 ? children[i - 1]->GetComponent<ViewModel>() : nullptr;
        vm->NextViewModel = i + 1 < children.size() ? children[i + 1]->GetComponent<ViewModel>() : nullptr;
    }
}

void CollectionBinding::NameRows() {
    int n = 0;
    for (Engine::GameObject* child : GetGameObject().Children()) {
        bool obsolete = false;
        for (const auto& o : obsoleteItems)
            if (o.Get() == child) obsolete = true;
        if (obsolete) continue;
        child->SetName(Duvevoze::Common::Format("{0} (Clone) {1}", itemTemplate, n++));
    }
}

}  // namespace KivoGUI
