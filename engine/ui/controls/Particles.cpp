/*
 * Handles the renderer's shared or private material and tests points against the clip bounds
 * stored in it.
 */
#include "engine/ui/controls/Particles.h"

#include <cmath>

#include "engine/ui/CanvasRendering.h"

namespace Engine::UI {

Material& ParticleSystemRenderer::GetMaterial() {
    if (!ownsMaterial_) {
        material_ = std::make_shared<Material>(*material_);
        ownsMaterial_ = true;
    }
    return *material_;
}

void ParticleSystemRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // Read before the move below, which would leave `material` null.
    ownsMaterial_ = material == nullptr;
    material_ = material ? std::move(material) : std::make_shared<Material>();
}

bool ParticleSystemRenderer::DrawsParticleAt(Vec2 world) const {
    const Vec4 bounds = material_->GetVector(ShaderProperty::PropertyToID(ClipBoundsProperty));
    // Clipping is off when both sizes are zero. Otherwise edges count as inside: centre x 10 and
    // width 4 accept x from 8 to 12.
    if (bounds.z == 0.0f && bounds.w == 0.0f) return true;
    return std::abs(world.x - bounds.x) <= std::abs(bounds.z) * 0.5f && std::abs(world.y - bounds.y) <= std::abs(bounds.w) * 0.5f;
}

}  // namespace Engine::UI
