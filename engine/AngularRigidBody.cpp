/*
 * Steps a turning body once per frame, passing velocity changes through one clamp before drag and
 * integration turn them into rotation.
 */
#include "engine/AngularRigidBody.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Engine {

void AngularRigidBody::SetAngularVelocity(float velocity) {
    // A negative maximum counts as 0 and holds the body still; std::clamp needs its low bound no
    // higher than its high one.
    const float cap = std::max(0.0f, maxAngularVelocity);
    angularVelocity = std::clamp(velocity, -cap, cap);
}

void AngularRigidBody::AddRelativeTorqueVelocityChange(float deltaAboutUp) { SetAngularVelocity(angularVelocity + deltaAboutUp); }

void AngularRigidBody::Advance(float dt) {
    if (dt <= 0.0f) return;
    angularVelocity /= 1.0f + dt * std::max(0.0f, angularDrag);
    rotation += angularVelocity * dt;
}

void AngularRigidBody::OnFrame() {
    Component::OnFrame();
    Advance(GetGameObject().GetWorld().GetTime().DeltaTime());
}

}  // namespace Engine
