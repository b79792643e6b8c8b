/*
 * Hands out sorting layers to UI controllers by their position in one ordered list, and lets a
 * component raise a highlighted canvas for a while. The manager sorts controllers by group, then
 * by order within the group, and gives each the layer at its list index plus a base offset.
 * Controllers join once they are active and the manager service exists, and leave on deactivation.
 * Each passes its layer to its own canvas and to the followers registered with it, so one
 * insertion or removal can move many canvases.
 */
#include "ui/widgets/layout/SortingLayerManager.h"

#include <algorithm>
#include <string>

#include "core/registry/ApplicationRoutines.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ServiceUtility.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;
using Engine::UI::SortingLayer;
using Engine::UI::SortingLayers;

// ---- SortingLayerManager ----

void SortingLayerManager::OnCreated() {
    Component::OnCreated();
    CommonServiceFactory::Register<SortingLayerManager>(*this);
}

void SortingLayerManager::OnTeardown() {
    Component::OnTeardown();
    CommonServiceFactory::Unregister<SortingLayerManager>(*this);
}

// The index in _groups is the group's rank, so the order of that list decides which groups get the
// higher layer indices. Returns -1 for an unknown name; with duplicate names the first one counts.
int SortingLayerManager::GetGroupID(const std::string& groupName) const {
    const auto it = std::find(_groups.begin(), _groups.end(), groupName);
    return it == _groups.end() ? -1 : static_cast<int>(it - _groups.begin());
}

// Finds the insertion point that keeps the list sorted. Among equals a new controller goes last,
// or first when its mode is Under. Given (group, order) entries (0,0), (1,0), (1,0), (1,5), a new
// (1,0) lands at index 3, or at index 1 with Under.
void SortingLayerManager::RegisterController(SortingLayerController& controller) {
    const int group = controller.GroupID();
    const int order = controller.OrderInGroup();
    const bool under = controller.Mode() == SortingLayerControllerMode::Under;
    std::size_t at = 0;
    for (; at < _layerControllers.size(); ++at) {
        SortingLayerController& other = *_layerControllers[at];
        const int otherGroup = other.GroupID();
        if (otherGroup > group) break;
        if (otherGroup == group && (other.OrderInGroup() > order || (under && other.OrderInGroup() == order))) break;
    }
    _layerControllers.insert(_layerControllers.begin() + static_cast<std::ptrdiff_t>(at), &controller);
    // Entries before the insertion point keep their index and so their layer; only this controller
    // and those after it need a new one.
    UpdateFrom(at);
}

// The list holds plain pointers, so a controller must be taken out before it is destroyed. One
// that is not listed is ignored.
void SortingLayerManager::UnregisterController(SortingLayerController& controller) {
    const auto it = std::find(_layerControllers.begin(), _layerControllers.end(), &controller);
    if (it == _layerControllers.end()) return;
    const auto at = static_cast<std::size_t>(it - _layerControllers.begin());
    _layerControllers.erase(it);
    UpdateFrom(at);
}

// Layer index is list index plus _firstAvailableLayer. With base 2 and 5 layers, entry 2 gets
// layer 4; entry 3 wants 5, so a warning reports 6 requested and it shares layer 4.
void SortingLayerManager::UpdateFrom(std::size_t index) {
    const auto available = static_cast<long long>(SortingLayers::Count());
    for (std::size_t i = index; i < _layerControllers.size(); ++i) {
        // Signed and wide, so that the sum and the clamp below also work for values under zero.
        const long long wanted = static_cast<long long>(i) + _firstAvailableLayer;
        if (wanted >= available) {
            GetWorld().GetConsole().LogWarning(
                "SortingLayerManager ran out of SortingLayers. Consider adding more SortingLayers to the project. "
                "Available:" + std::to_string(available) + " Requested:" + std::to_string(wanted + 1),
                this);
        }
        const auto clamped = std::clamp(wanted, 0LL, available - 1);
        _layerControllers[i]->SetSortingLayer(SortingLayers::At(static_cast<std::size_t>(clamped)));
    }
}

// ---- SortingLayerController ----

void SortingLayerController::OnCreated() {
    Component::OnCreated();
    // The callback may run after this component is gone, so it holds a Ref and checks it instead
    // of capturing this.
    Engine::Ref<SortingLayerController> self(this);
    Duvevoze::Common::ServiceUtility::WaitForService<SortingLayerManager>([self](SortingLayerManager& manager) {
        SortingLayerController* controller = self.Get();
        if (controller == nullptr) return;
        controller->_sortingLayerManager = &manager;
        // Covers a manager that arrives after activation, when OnActivated found none and could
        // not register. An inactive controller only stores the manager and registers when it is
        // next activated.
        if (controller->IsActiveAndEnabled()) controller->Register();
    });
}

void SortingLayerController::OnActivated() {
    Component::OnActivated();
    Register();
}

void SortingLayerController::OnDeactivated() {
    Component::OnDeactivated();
    Unregister();
}

void SortingLayerController::OnTeardown() {
    Component::OnTeardown();
    // Does nothing if deactivation has already unregistered the controller, because _initialized
    // is false by then.
    Unregister();
}

// Resolves the group name on first use and caches the result. Without a manager it returns -1
// uncached, so a later call tries again. An unknown name is warned about once and then counts as
// group 0.
int SortingLayerController::GroupID() {
    if (_groupID != -1) return _groupID;
    SortingLayerManager* manager = _sortingLayerManager.Get();
    if (manager == nullptr) return -1;
    _groupID = manager->GetGroupID(_groupName);
    if (_groupID == -1) {
        GetWorld().GetConsole().LogWarning(
            "SortingLayerGroup \"" + _groupName + "\" not found. Object: " + Name(), this);
        _groupID = 0;
    }
    return _groupID;
}

void SortingLayerController::Register() {
    SortingLayerManager* manager = _sortingLayerManager.Get();
    if (_initialized || manager == nullptr) return;
    // Set before the call, since RegisterController assigns a layer at once and followers that
    // join during that call rely on this flag.
    _initialized = true;
    manager->RegisterController(*this);
}

void SortingLayerController::Unregister() {
    if (!_initialized) return;
    _initialized = false;
    if (SortingLayerManager* manager = _sortingLayerManager.Get()) manager->UnregisterController(*this);
}

Engine::UI::Canvas* SortingLayerController::OwnCanvas() {
    // The flag remembers the search itself, so an object without a canvas is not searched again; a
    // canvas added later goes unnoticed.
    if (!_canvasLooked) {
        _canvasLooked = true;
        _canvas = GetComponent<Engine::UI::Canvas>();
    }
    return _canvas.Get();
}

void SortingLayerController::SetSortingLayer(const SortingLayer& layer) {
    // Stored first, so that a follower registering later can be given the current layer straight
    // away.
    _layer = layer;
    if (Engine::UI::Canvas* canvas = OwnCanvas()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerId(layer.id);
    }
    // A follower may leave while it is told; walk a copy.
    const std::vector<Follower> followers = _sortableLayers;
    for (const Follower& f : followers) {
        // Skips engine objects that have been destroyed without unregistering; their raw sortable
        // pointer must not be used.
        if (f.engineObject && !f.life) continue;
        f.sortable->SetSortingLayer(layer);
    }
}

void SortingLayerController::RegisterSortableLayer(ISortableLayer& sortable) {
    // A follower that is also an engine object gets a Ref that tells whether it still exists. Any
    // other follower has no such check and must unregister before it is destroyed.
    auto* object = dynamic_cast<Engine::Object*>(&sortable);
    _sortableLayers.push_back({&sortable, Engine::Ref<Engine::Object>(object), object != nullptr});
    // Before the controller is registered there is no layer to pass on; the follower then gets it
    // through SetSortingLayer.
    if (_initialized) sortable.SetSortingLayer(_layer);
}

void SortingLayerController::UnregisterSortableLayer(ISortableLayer& sortable) {
    // Also clears out entries whose engine object has gone, and removes every entry of a follower
    // that was registered twice.
    std::erase_if(_sortableLayers, [&](const Follower& f) { return f.sortable == &sortable || (f.engineObject && !f.life); });
}

// ---- CanvasSortingOrder ----

void CanvasSortingOrder::OnActivated() {
    Component::OnActivated();
    // Looked up on each activation, so a canvas moved under another controller follows the new one
    // after it is switched off and on.
    _sortingLayerController = GetComponentInParent<SortingLayerController>(true);
    if (SortingLayerController* controller = _sortingLayerController.Get()) controller->RegisterSortableLayer(*this);
}

void CanvasSortingOrder::OnDeactivated() {
    Component::OnDeactivated();
    if (SortingLayerController* controller = _sortingLayerController.Get()) controller->UnregisterSortableLayer(*this);
}

void CanvasSortingOrder::SetSortingLayer(const SortingLayer& layer) {
    auto* canvas = GetComponent<Engine::UI::Canvas>();
    if (canvas == nullptr) return;
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerId(layer.id);
    // The layer comes from the controller, while _sortingOrder places this canvas among others on
    // the same layer.
    canvas->SetSortingOrder(_sortingOrder);
}

// ---- BringObjectToFront ----

Engine::UI::RectTransform* BringObjectToFront::MovedObject() const { return movedObject.Get(); }
Engine::UI::Canvas* BringObjectToFront::MovedCanvas() const { return movedCanvas.Get(); }

void BringObjectToFront::OnActivated() {
    Component::OnActivated();
    if (!CommonServiceFactory::ServiceExists<INewUserHighlights>()) return;
    Engine::UI::RectTransform* target = CommonServiceFactory::GetService<INewUserHighlights>().HighlightTarget(highlightTag);
    if (target == nullptr) return;
    auto* canvas = target->GetComponent<Engine::UI::Canvas>();
    if (canvas == nullptr) return;
    movedObject = target;
    movedCanvas = canvas;
    // Despite its name, previousLayer holds a sorting order, the one that OnDeactivated puts back.
    previousLayer = canvas->SortingOrder();
    canvas->SetSortingOrder(topLayer);
}

void BringObjectToFront::OnDeactivated() {
    Component::OnDeactivated();
    if (!CommonServiceFactory::ServiceExists<INewUserHighlights>()) return;
    // The restore waits a frame on the persistent host, so it runs although
    // this component is inactive now (or gone).
    Engine::Ref<BringObjectToFront> self(this);
    // Copied into the lambda because the component's own fields may be gone when it runs.
    auto canvas = movedCanvas;
    const int previous = previousLayer;
    bool waited = false;
    Duvevoze::Common::ApplicationRoutines::Start([self, canvas, previous, waited]() mutable {
        // The first call only notes that it ran and returns false to be called again; the second
        // does the restore and returns true to finish.
        if (!waited) {
            waited = true;
            return false;
        }
        // A canvas that went away took its object with it or belongs to
        // another screen now: forget the target, destroy nothing. [dc:front-target-kept]
        if (Engine::UI::Canvas* c = canvas.Get()) c->SetSortingOrder(previous);
        if (BringObjectToFront* me = self.Get()) {
            // A new activation may have picked another canvas in the meantime; the fields are
            // cleared only if they still refer to the one restored here.
            if (me->movedCanvas.Get() == canvas.Get()) {
                me->movedObject = nullptr;
                me->movedCanvas = nullptr;
            }
        }
        return true;
    });
}

}  // namespace Zidavo::Client
