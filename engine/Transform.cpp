/*
 * Converts between local and world space with 2D affine matrices. World values are computed on
 * demand by walking the parents up to the root, with nothing cached, so a change to an ancestor
 * shows in the next query; the world setters store the matching local value.
 */
#include "engine/Transform.h"

#include <cmath>

#include "engine/GameObject.h"

namespace Engine {

Transform::Affine Transform::LocalMatrix() const {
    const float r = localRotation_ * Mathf::Deg2Rad;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    Affine m;
    // Scales first, then rotates: (a, b) is where the x axis lands, (c, d) the y axis. At 90
    // degrees and scale (2, 1), x lands on about (0, 2).
    m.a = cs * localScale_.x;
    m.b = sn * localScale_.x;
    m.c = -sn * localScale_.y;
    m.d = cs * localScale_.y;
    m.t = localPosition_;
    return m;
}

Transform::Affine Transform::WorldMatrix() const {
    Affine m = LocalMatrix();
    // Each parent multiplies from the left, so the innermost transform applies first.
    for (GameObject* p = owner_->Parent(); p; p = p->Parent()) m = Multiply(p->GetTransform().LocalMatrix(), m);
    return m;
}

Transform::Affine Transform::Multiply(const Affine& o, const Affine& i) {
    Affine m;
    m.a = o.a * i.a + o.c * i.b;
    m.b = o.b * i.a + o.d * i.b;
    m.c = o.a * i.c + o.c * i.d;
    m.d = o.b * i.c + o.d * i.d;
    m.t = o.Apply(i.t);
    return m;
}

Transform::Affine Transform::Inverse(const Affine& m) {
    const float det = m.a * m.d - m.b * m.c;
    Affine r;
    if (det == 0.0f) {  // collapsed (zero scale): nothing maps back; keep it finite
        r.a = r.b = r.c = r.d = 0.0f;
        r.t = Vec2::Zero();
        return r;
    }
    const float inv = 1.0f / det;
    r.a = m.d * inv;
    r.b = -m.b * inv;
    r.c = -m.c * inv;
    r.d = m.a * inv;
    // Undoes the translation in the inverted axes: scale 2 with offset 6 gives 0.5 and -3, so 10
    // maps back to 2.
    r.t = {-(r.a * m.t.x + r.c * m.t.y), -(r.b * m.t.x + r.d * m.t.y)};
    return r;
}

Vec2 Transform::Position() const { return WorldMatrix().t; }

void Transform::SetPosition(Vec2 world) {
    GameObject* p = owner_->Parent();
    localPosition_ = p ? p->GetTransform().InverseTransformPoint(world) : world;
}

// Sums the angles without wrapping: 270 under a parent at 180 gives 450.
float Transform::Rotation() const {
    float r = localRotation_;
    for (GameObject* p = owner_->Parent(); p; p = p->Parent()) r += p->GetTransform().LocalRotation();
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    GameObject* p = owner_->Parent();
    // Under a parent at 30 degrees, a world rotation of 90 stores 60.
    localRotation_ = worldDegrees - (p ? p->GetTransform().Rotation() : 0.0f);
}

Vec2 Transform::LossyScale() const {
    Vec2 s = localScale_;
    // Multiplies per axis and ignores rotation, so under a rotated, unevenly scaled parent it is
    // only approximate.
    for (GameObject* p = owner_->Parent(); p; p = p->Parent()) s = Vec2::Scale(s, p->GetTransform().LocalScale());
    return s;
}

Vec2 Transform::TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }

Vec2 Transform::InverseTransformPoint(Vec2 world) const { return Inverse(WorldMatrix()).Apply(world); }

Vec2 Transform::TransformVector(Vec2 local) const {
    Affine m = WorldMatrix();
    // Vectors are directions with length, so the offset is removed and only rotation and scale
    // act.
    m.t = Vec2::Zero();
    return m.Apply(local);
}

Vec2 Transform::InverseTransformVector(Vec2 world) const {
    Affine m = WorldMatrix();
    m.t = Vec2::Zero();
    return Inverse(m).Apply(world);
}

}  // namespace Engine
