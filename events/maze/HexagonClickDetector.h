#pragma once
// Turns a click on the maze map into a tap on exactly one tile. The map's
// hexagons overlap in their rectangles' corners, so a hit only counts inside a
// tile's inscribed circle (radius: half the width of the hexagon sample);
// behind a corner that misses, the neighbour's circle may still take it.
//
//   detector._hexagonSample = "MazeTile";   // set with the template
//   // on a click: every object under the pointer, front-most first; the first
//   // MazeTileViewModel whose circle holds the point gets OnTap()
//
// Every detector casts into one shared result list, emptied after each tap,
// so a tap allocates nothing. The tile template keeps its pivot at its
// centre: the circle is measured from the tile's local origin. A detector
// that has not started yet has a radius of 0. Main thread only.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"

namespace Zidavo::Client {

class HexagonClickDetector : public Engine::Component, public Engine::UI::IPointerClickHandler {
    ENGINE_CLASS(HexagonClickDetector, Engine::Component)
public:
    // Set with the template: the template whose rectangle's width sets the radius.
    std::string _hexagonSample;

    float InnerRadius() const { return _innerRadius; }
    float InnerRadiusSquared() const { return _innerRadiusSquared; }

    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

    // The list every detector casts into (empty between taps).
    static std::vector<Engine::UI::RaycastResult>& SharedRaycastResults();

protected:
    void OnFirstFrame() override;

private:
    void MeasureSample();

    float _innerRadius = 0.0f;
    float _innerRadiusSquared = 0.0f;
};

}  // namespace Zidavo::Client
