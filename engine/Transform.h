#pragma once
// 2D placement of a scene object: local position, scale and rotation (degrees,
// counter-clockwise) relative to the parent, and the world values derived
// through the parent chain. Every GameObject has one (GameObject::GetTransform()).
// World values are computed on demand, so they always follow the hierarchy.
#include "engine/Math.h"

namespace Engine {

class GameObject;

// Rotation about the three axes, in degrees. Only z turns the object in the
// UI plane; x and y tilt it out of the plane, which only a canvas drawn in
// world space shows.
struct EulerAngles {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    constexpr bool operator==(const EulerAngles&) const = default;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner_; }

    Vec2 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 p) { localPosition_ = p; }
    Vec2 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec2 s) { localScale_ = s; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    // z is LocalRotation(); x and y are kept alongside and do not enter the
    // 2-D placement (positions, corners, hit tests stay flat).
    EulerAngles LocalEulerAngles() const { return {localTiltX_, localTiltY_, localRotation_}; }
    void SetLocalEulerAngles(EulerAngles angles) {
        localTiltX_ = angles.x;
        localTiltY_ = angles.y;
        localRotation_ = angles.z;
    }

    Vec2 Position() const;
    void SetPosition(Vec2 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    // World scale (product of the scales up the chain).
    Vec2 LossyScale() const;

    // Local point -> world point, and back.
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    // Directions with scale (no translation).
    Vec2 TransformVector(Vec2 local) const;
    Vec2 InverseTransformVector(Vec2 world) const;

private:
    struct Affine {  // world = m * local + t
        float a = 1, b = 0, c = 0, d = 1;  // columns (a c; b d)
        Vec2 t;
        Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + t.x, b * p.x + d * p.y + t.y}; }
    };
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;
    static Affine Multiply(const Affine& outer, const Affine& inner);
    static Affine Inverse(const Affine& m);

    GameObject* owner_;
    Vec2 localPosition_;
    Vec2 localScale_ = Vec2::One();
    float localRotation_ = 0.0f;
    float localTiltX_ = 0.0f;
    float localTiltY_ = 0.0f;
};

}  // namespace Engine
