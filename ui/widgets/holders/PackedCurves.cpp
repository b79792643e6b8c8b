/*
 * Turns each animation name into a keyframed curve and registers a template under that name whose
 * root receives a CurveHost holding the curve. Register gets its curves from Shape, so a name
 * added to its list without a branch in Shape is published as a straight line.
 */
#include "ui/widgets/holders/PackedCurves.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "ui/framework/animations/CurveHost.h"
#include "ui/framework/animations/NamedCurves.h"

namespace Zidavo::Client::PackedCurves {

using KivoGUI::AnimationCurve;
using KivoGUI::Keyframe;
namespace Names = KivoGUI::NamedCurves;

// Shapes on normalized time: 0 -> 1 eases for the arrivals, overshooting
// springs for pops and stretches, zero-ended wobbles for shakes and leans.
AnimationCurve Shape(std::string_view name) {
    // Rises past its target to 1.12 at 60% of the time, then settles on 1.
    if (name == Names::Pulse) return AnimationCurve({{0, 0, 0, 3.2f}, {0.6f, 1.12f, 0, 0}, {1, 1, 0, 0}});
    if (name == Names::Shake)
        return AnimationCurve({{0, 0, 0, 0}, {0.2f, 1, 0, 0}, {0.4f, -0.8f, 0, 0}, {0.6f, 0.5f, 0, 0}, {0.8f, -0.25f, 0, 0}, {1, 0, 0, 0}});
    if (name == Names::Bounce) return AnimationCurve({{0, 0, 0, 0}, {0.7f, 1.05f, 0, 0}, {0.85f, 0.97f, 0, 0}, {1, 1, 0, 0}});
    // Ends on 0, unlike Pulse and Bounce, so whatever it drives comes back to its starting value.
    if (name == Names::Spring) return AnimationCurve({{0, 0, 0, 0}, {0.3f, 0.35f, 0, 0}, {0.6f, -0.15f, 0, 0}, {0.85f, 0.05f, 0, 0}, {1, 0, 0, 0}});
    if (name == Names::Slide) return AnimationCurve::EaseInOut(0, 0, 1, 1);
    if (name == Names::Arrive) return AnimationCurve({{0, 0, 0, 2.0f}, {1, 1, 0, 0}});
    if (name == Names::Screech) return AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    return AnimationCurve::Linear(0, 0, 1, 1);
}

void Register(Engine::World& world) {
    for (std::string_view name : {Names::Pulse, Names::Shake, Names::Bounce, Names::Spring, Names::Slide, Names::Arrive, Names::Screech}) {
        const AnimationCurve curve = Shape(name);
        // The lambda keeps its own copy of the curve, since the loop's local is gone once the
        // iteration ends.
        world.RegisterTemplate(std::string(name), [curve](Engine::GameObject& root) {
            root.AddComponent<KivoGUI::CurveHost>().curve = curve;
        });
    }
}

}  // namespace Zidavo::Client::PackedCurves
