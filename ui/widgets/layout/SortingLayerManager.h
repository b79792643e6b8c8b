#pragma once
// A run-time stack of sorting-layer controllers. Screens, overlays and effects
// in separate canvases stack by a named group and an order within the group,
// whatever order they load in: the controller at stack position i gets the
// project's sorting layer i + _firstAvailableLayer, and everyone above a
// joining or leaving controller moves with it.
//
//   SortingLayerManager     the stack; registers itself as a service
//   SortingLayerController  one entry (its canvas takes the layer)
//   ISortableLayer          followers below a controller (CanvasSortingOrder,
//                           ParticleSystemUI) that take its layer too
//   BringObjectToFront      lifts a new-user highlight target's canvas while
//                           enabled
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/SortingLayers.h"

namespace Engine::UI {
class Canvas;
class RectTransform;
}  // namespace Engine::UI

namespace Zidavo::Client {

enum class SortingLayerControllerMode { Over = 0, Under = 1 };

class ISortableLayer {
public:
    virtual ~ISortableLayer() = default;
    virtual void SetSortingLayer(const Engine::UI::SortingLayer& layer) = 0;
};

class SortingLayerController;

class SortingLayerManager : public Engine::Component {
    ENGINE_CLASS(SortingLayerManager, Engine::Component)
public:
    int _firstAvailableLayer = 0;
    std::vector<std::string> _groups;

    // The index of the name in _groups, or -1.
    int GetGroupID(const std::string& groupName) const;
    void RegisterController(SortingLayerController& controller);
    void UnregisterController(SortingLayerController& controller);
    // Bottom to top.
    const std::vector<SortingLayerController*>& Controllers() const { return _layerControllers; }

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    void UpdateFrom(std::size_t index);
    std::vector<SortingLayerController*> _layerControllers;
};

class SortingLayerController : public Engine::Component {
    ENGINE_CLASS(SortingLayerController, Engine::Component)
public:
    std::string _groupName;
    SortingLayerControllerMode _mode = SortingLayerControllerMode::Over;
    int _orderInGroup = 0;

    const std::string& GroupName() const { return _groupName; }
    // Resolved on first need once the manager is known; -1 before.
    int GroupID();
    SortingLayerControllerMode Mode() const { return _mode; }
    int OrderInGroup() const { return _orderInGroup; }
    bool IsRegistered() const { return _initialized; }
    const Engine::UI::SortingLayer& Layer() const { return _layer; }

    // Called by the manager only.
    void SetSortingLayer(const Engine::UI::SortingLayer& layer);
    void RegisterSortableLayer(ISortableLayer& sortable);
    void UnregisterSortableLayer(ISortableLayer& sortable);

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnTeardown() override;

private:
    void Register();
    void Unregister();
    Engine::UI::Canvas* OwnCanvas();

    int _groupID = -1;
    Engine::Ref<Engine::UI::Canvas> _canvas;
    bool _canvasLooked = false;
    struct Follower {
        ISortableLayer* sortable;
        Engine::Ref<Engine::Object> life;  // empty for a follower that is no engine object
        bool engineObject;
    };
    std::vector<Follower> _sortableLayers;
    bool _initialized = false;
    Engine::UI::SortingLayer _layer;
    Engine::Ref<SortingLayerManager> _sortingLayerManager;
};

// Gives its canvas the controller's layer and its own order within it.
class CanvasSortingOrder : public Engine::Component, public ISortableLayer {
    ENGINE_CLASS(CanvasSortingOrder, Engine::Component)
public:
    int _sortingOrder = 0;
    void SetSortingLayer(const Engine::UI::SortingLayer& layer) override;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    Engine::Ref<SortingLayerController> _sortingLayerController;
};

// What the tutorial's overlay offers: its highlight targets by tag.
class INewUserHighlights {
public:
    virtual ~INewUserHighlights() = default;
    virtual Engine::UI::RectTransform* HighlightTarget(const std::string& tag) = 0;
};

class BringObjectToFront : public Engine::Component {
    ENGINE_CLASS(BringObjectToFront, Engine::Component)
public:
    std::string highlightTag;
    int topLayer = 7;

    Engine::UI::RectTransform* MovedObject() const;
    Engine::UI::Canvas* MovedCanvas() const;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    Engine::Ref<Engine::UI::RectTransform> movedObject;
    Engine::Ref<Engine::UI::Canvas> movedCanvas;
    int previousLayer = 0;
};

}  // namespace Zidavo::Client
