/*
 * Decides which of several overlapping tiles a click belongs to. The first frame measures a radius
 * on a temporary copy of the sample template, and OnPointerClick holds the distance from each
 * tile's local origin against it until one tile takes the tap.
 */
#include "events/maze/HexagonClickDetector.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "events/maze/MazeTileViewModel.h"

namespace Zidavo::Client {

std::vector<Engine::UI::RaycastResult>& HexagonClickDetector::SharedRaycastResults() {
    static std::vector<Engine::UI::RaycastResult> results;
    return results;
}

void HexagonClickDetector::OnFirstFrame() {
    Component::OnFirstFrame();
    MeasureSample();
}

// The radius stays 0 when the sample has no name, template or RectTransform; then only a click
// exactly on a tile's origin counts.
void HexagonClickDetector::MeasureSample() {
    Engine::World& world = GetWorld();
    if (_hexagonSample.empty() || !world.HasTemplate(_hexagonSample)) return;
    Engine::GameObject* sample = world.Instantiate(_hexagonSample);
    if (sample == nullptr) return;
    if (auto* rect = sample->GetComponent<Engine::UI::RectTransform>()) {
        _innerRadius = rect->GetRect().width * 0.5f;
        _innerRadiusSquared = _innerRadius * _innerRadius;
    }
    world.DestroyImmediate(*sample);
}

void HexagonClickDetector::OnPointerClick(Engine::UI::PointerEventData& eventData) {
    auto& results = SharedRaycastResults();
    Engine::UI::EventSystem::RaycastAll(GetWorld(), eventData.position, results);
    for (const Engine::UI::RaycastResult& hit : results) {
        auto* tile = hit.gameObject->GetComponent<MazeTileViewModel>();
        if (tile == nullptr) continue;
        auto* rect = hit.gameObject->GetComponent<Engine::UI::RectTransform>();
        Engine::Vec2 local;
        if (rect == nullptr ||
            !Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, eventData.position,
                                                                                 eventData.pressEventCamera, local))
            continue;
        // Comparing squares spares the root. With a radius of 45 the limit is 2025: (30, 30) gives
        // 1800 and taps, (40, 30) gives 2500 and leaves the click to the next hit.
        if (local.x * local.x + local.y * local.y <= _innerRadiusSquared) {
            tile->OnTap();
            break;
        }
    }
    results.clear();
}

}  // namespace Zidavo::Client
