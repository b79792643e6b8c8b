#include "ui/framework/bindings/collection/CollectionVariants.h"

#include <stdexcept>

#include "engine/World.h"
#include "ui/framework/bindings/SupportedDataTypes.h"
#include "ui/framework/bindings/collection/ValueSequence.h"

namespace KivoGUI {

// --- AutoFillCollectionBinding ----------------------------------------------

Engine::Routine AutoFillCollectionBinding::HandleNewValue(std::vector<Engine::Value> sequence) {
    {
        Engine::Routine fill = CollectionBinding::HandleNewValue(sequence);
        co_await fill;
    }
    FillLastRow(sequence);
}

void AutoFillCollectionBinding::FillLastRow(const std::vector<Engine::Value>& sequence) {
    for (auto& filler : emptyObjects)
        if (Engine::GameObject* g = filler.Get()) g->Destroy();
    emptyObjects.clear();
    if (desiredCellsPerRow < 1) throw std::invalid_argument("desiredCellsPerRow must be at least 1");
    int count = 0;
    for (const Engine::Value& v : sequence)
        if (!v.IsNull()) ++count;
    const int fillers = desiredCellsPerRow - count % desiredCellsPerRow;
    for (int i = 0; i < fillers; ++i) {
        Engine::GameObject* g = GetWorld().Instantiate(emptyTemplate, &GetGameObject());
        if (!g) break;
        g->SetParent(&GetGameObject(), false);
        emptyObjects.emplace_back(g);
    }
}

// --- MixedCollectionBinding -------------------------------------------------

std::optional<std::type_index> MixedCollectionBinding::ElementType(const Engine::Value& element) {
    if (const Engine::BoxedValue* box = element.AsBoxed()) return box->type;
    if (Engine::Object* o = element.AsObject()) return std::type_index(typeid(*o));
    switch (element.Kind()) {
        case Engine::ValueKind::Bool: return std::type_index(typeid(bool));
        case Engine::ValueKind::Int: return std::type_index(typeid(int));
        case Engine::ValueKind::Int64: return std::type_index(typeid(std::int64_t));
        case Engine::ValueKind::Float: return std::type_index(typeid(float));
        case Engine::ValueKind::Double: return std::type_index(typeid(double));
        case Engine::ValueKind::String: return std::type_index(typeid(std::string));
        default: return std::nullopt;
    }
}

std::vector<std::type_index> MixedCollectionBinding::FindSupportedTypes(const std::string& templateName) {
    Engine::World* world = Engine::World::Current();
    if (!world || !world->HasTemplate(templateName)) return {};
    Engine::GameObject* probe = world->Instantiate(templateName);
    if (!probe) return {};
    std::vector<std::type_index> out;
    if (ViewModel* vm = probe->GetComponentInChildren<ViewModel>(true))
        if (const SupportedDataTypes* mark = vm->GetType().GetMark<SupportedDataTypes>()) out = mark->bindingTypes;
    world->DestroyImmediate(*probe);
    return out;
}

void MixedCollectionBinding::OnCreated() {
    CollectionBinding::OnCreated();
    _itemLookup.clear();
    if (itemTemplate.empty()) {
        if (allowableItems.empty()) throw std::invalid_argument("MixedCollectionBinding needs an allowable item");
        itemTemplate = allowableItems.front();
    }
    for (const std::string& t : allowableItems)
        for (std::type_index type : FindSupportedTypes(t))
            if (!_itemLookup.emplace(type, t).second)
                throw std::invalid_argument("MixedCollectionBinding: two templates support the same data type");
}

std::string MixedCollectionBinding::ItemTemplate(const Engine::Value& element) {
    if (element.IsNull()) return itemTemplate;
    if (auto type = ElementType(element)) {
        auto it = _itemLookup.find(*type);
        if (it != _itemLookup.end()) return it->second;
    }
    const auto type = ElementType(element);
    GetWorld().GetConsole().LogWarning(
        std::string("CollectionBinding has tried to fetch a template for a type it does not support: ") +
        (type ? type->name() : element.KindName()));
    return itemTemplate;
}

// --- KeepLastCollectionBinding ----------------------------------------------

void KeepLastCollectionBinding::ReceiveValue(const Engine::Value& val) {
    CollectionBinding::ReceiveValue(val);
    if (Engine::GameObject* last = lastItemInList.Get()) last->SetAsLastSibling();
}

// --- SegueCompleteCollectionBinding -----------------------------------------

void SegueCompleteCollectionBinding::ReceiveValue(const Engine::Value& val) {
    std::vector<Engine::Value> sequence;
    if (!ValueSequence::TryGet(val, sequence)) {
        GetWorld().GetConsole().LogWarning("CollectionBinding is bound to a property that isn't enumerable and will be ignored",
                                           this);
        return;
    }
    _pendingValue = std::move(sequence);
    if (IsActiveAndEnabled()) StartRoutine(WaitForTransition());
}

void SegueCompleteCollectionBinding::OnActivated() {
    CollectionBinding::OnActivated();
    if (_pendingValue && !_waitingForTransition) StartRoutine(WaitForTransition());
}

void SegueCompleteCollectionBinding::ServicePendingData() {
    if (_waitingForTransition) return;
    CollectionBinding::ServicePendingData();
}

Engine::Routine SegueCompleteCollectionBinding::WaitForTransition() {
    Engine::Ref<ViewModel> vm(GetComponentInParent<ViewModel>());
    if (!vm) {
        ServicePendingData();
        co_return;
    }
    _waitingForTransition = true;
    while (vm && vm->IsTransitioningInHierarchy()) co_await Engine::WaitFrame();
    _waitingForTransition = false;
    ServicePendingData();
}

}  // namespace KivoGUI
