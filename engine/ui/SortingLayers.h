#pragma once
// The project's named sorting layers, bottom to top. Canvases and renderers
// name a layer by its id; the index in this list is the drawing order.
// Process-wide (a project setting); tests put the default back with Reset.
//
//   Engine::UI::SortingLayers::Set({{0, "Default"}, {3, "Popups"}});
//   const Engine::UI::SortingLayer& top = Engine::UI::SortingLayers::At(1);
#include <cstddef>
#include <string>
#include <vector>

namespace Engine::UI {

struct SortingLayer {
    int id = 0;
    std::string name;
    bool operator==(const SortingLayer&) const = default;
};

class SortingLayers {
public:
    static const std::vector<SortingLayer>& All();
    static std::size_t Count() { return All().size(); }
    static const SortingLayer& At(std::size_t index) { return All().at(index); }
    // An empty list keeps the one "Default" layer: there is always a layer.
    static void Set(std::vector<SortingLayer> layers);
    // The drawing place of a layer id: its index, 0 for an id not in the list.
    static int IndexOf(int id);
    static void Reset();
};

}  // namespace Engine::UI
