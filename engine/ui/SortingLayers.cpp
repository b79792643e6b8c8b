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
    Storage() = std::move(layers);
}

void SortingLayers::Reset() { Set({}); }

}  // namespace Engine::UI
