/*
 * Keeps one process-wide layer list in a function-local static, built with a lone default layer on
 * first use.
 */
#include "engine/ui/SortingLayers.h"

namespace Engine::UI {
namespace {
std::vector<SortingLayer>& Storage() {
    static std::vector<SortingLayer> layers{{0, "Default"}};
    return layers;
}
}  // namespace

const std::vector<SortingLayer>& SortingLayers::All() { return Storage(); }

void SortingLayers::Set(std::vector<SortingLayer> layers) {
    if (layers.empty()) layers.push_back({0, "Default"});
    // References to single layers handed out by At do not survive this replacement.
    Storage() = std::move(layers);
}

void SortingLayers::Reset() { Set({}); }

int SortingLayers::IndexOf(int id) {
    const auto& layers = Storage();
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].id == id) return static_cast<int>(i);
    return 0;
}

}  // namespace Engine::UI
