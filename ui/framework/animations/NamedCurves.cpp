/*
 * Reads a curve by making a short-lived instance of its template, and falls back to a straight
 * line when the world, the template or its CurveHost is absent.
 */
#include "ui/framework/animations/NamedCurves.h"

#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "ui/framework/animations/CurveHost.h"

namespace KivoGUI::NamedCurves {

AnimationCurve Load(std::string_view name) {
    Engine::World* world = Engine::World::Current();
    if (world != nullptr) {
        if (Engine::GameObject* instance = world->HasTemplate(name) ? world->Instantiate(name) : nullptr) {
            const CurveHost* host = instance->GetComponentInChildren<CurveHost>(true);
            std::optional<AnimationCurve> curve;
            if (host != nullptr) curve = host->curve;
            // The host dies with the instance, so its curve has to be in the optional before this.
            world->DestroyImmediate(*instance);
            if (curve) return *curve;
        }
        world->GetConsole().LogWarning("Missing animation curve: " + std::string(name));
    }
    return AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
}

}  // namespace KivoGUI::NamedCurves
