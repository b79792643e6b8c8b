#pragma once
// AngularRigidBody: the headless stand-in for a rigid body that only turns
// about its vertical axis. Its angular velocity (radians per second, signed:
// positive turns one way about "up") is capped at the maximum, damped each
// frame by the angular drag (v *= 1 / (1 + dt * drag), the physics' law) and
// integrated into its rotation (radians). A velocity change ignores mass.
//
//   auto& body = object.AddComponent<Engine::AngularRigidBody>();
//   body.maxAngularVelocity = 7;
//   body.AddRelativeTorqueVelocityChange(-2.5f);   // about "down": the other way
#include "engine/Component.h"

namespace Engine {

class AngularRigidBody : public Component {
    ENGINE_CLASS(AngularRigidBody, Component)
public:
    float maxAngularVelocity = 7.0f;
    float angularDrag = 0.05f;
    float angularVelocity = 0.0f;
    float rotation = 0.0f;

    // A change of angular velocity about the body's own vertical axis, capped.
    void AddRelativeTorqueVelocityChange(float deltaAboutUp);
    void SetAngularVelocity(float velocity);
    // One physics step of `dt` seconds (the frame's, from OnFrame).
    void Advance(float dt);

protected:
    void OnFrame() override;
};

}  // namespace Engine
