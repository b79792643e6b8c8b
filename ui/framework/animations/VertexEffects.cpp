/*
 * Bends a graphic's mesh by pulling its triangle stream out of the helper, moving the vertices and
 * writing the stream back. Each effect maps a vertex into effect space, shears or rotates it there
 * and maps it back, so graphics sharing an effect parent bend about the same line. Rotation and
 * fold share one axis-rotation helper, and the fold may first add vertices along its crease.
 */
#include "ui/framework/animations/VertexEffects.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace KivoGUI {

using Engine::UI::UIVertex;
using Engine::UI::Vec3;

namespace {
// Rotation by `degrees` about the unit axis `k` (right-handed: about x it takes
// (y, z) to (y cos - z sin, y sin + z cos)).
Vec3 RotateAbout(Vec3 v, Vec3 k, float degrees) {
    const float len = std::sqrt(k.x * k.x + k.y * k.y + k.z * k.z);
    // A zero axis has no direction, so the point is returned unchanged instead of being divided by
    // zero.
    if (len == 0.0f) return v;
    k = {k.x / len, k.y / len, k.z / len};
    const float r = degrees * Engine::Mathf::Deg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    const Vec3 cross{k.y * v.z - k.z * v.y, k.z * v.x - k.x * v.z, k.x * v.y - k.y * v.x};
    const float dot = k.x * v.x + k.y * v.y + k.z * v.z;
    // Rodrigues' rotation formula: the part of v along the axis stays and the rest swings round
    // it. About x by 90 degrees, (0, 1, 0) becomes (0, 0, 1).
    return {v.x * c + cross.x * s + k.x * dot * (1 - c), v.y * c + cross.y * s + k.y * dot * (1 - c),
            v.z * c + cross.z * s + k.z * dot * (1 - c)};
}

Engine::Vec2 Lerp(Engine::Vec2 a, Engine::Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

void Replace(Engine::UI::VertexHelper& vh, const std::vector<UIVertex>& stream) {
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}
}  // namespace

// The 2D transforms carry z through unchanged: depth only comes from the
// effects' own rotations.
Vec3 KivoVertexEffect::TransformToEffectSpace(Vec3 point) const {
    Engine::UI::RectTransform* parent = effectParent.Get();
    if (parent == nullptr) return point;
    const Engine::Vec2 world = GetTransform().TransformPoint(point.XY());
    return {parent->GetTransform().InverseTransformPoint(world), point.z};
}

Vec3 KivoVertexEffect::TransformToLocalSpace(Vec3 point) const {
    Engine::UI::RectTransform* parent = effectParent.Get();
    if (parent == nullptr) return point;
    const Engine::Vec2 world = parent->GetTransform().TransformPoint(point.XY());
    return {GetTransform().InverseTransformPoint(world), point.z};
}

void ScreechVertexEffect::ModifyMesh(Engine::UI::VertexHelper& vh) {
    vh.GetUIVertexStream(vertices);
    for (UIVertex& v : vertices) {
        const Vec3 p = TransformToEffectSpace(v.position);
        // Grows linearly from 0 at rootBottom to rootHeightFourth at the top. With height 400,
        // fourth 100 and bottom -200, a vertex at y = 0 gets k = 50; inclination 0.5 then shifts
        // it 25 right for isFrom, otherwise 25 left.
        const float k = rootHeight == 0.0f ? 0.0f : rootHeightFourth * (p.y - rootBottom) / rootHeight;
        const float shift = isFrom ? k * inclination : -k * inclination;
        v.position = TransformToLocalSpace({p.x + shift, p.y, p.z});
    }
    Replace(vh, vertices);
}

void RotateVertexEffect::ModifyMesh(Engine::UI::VertexHelper& vh) {
    vh.GetUIVertexStream(origVertices);
    vertices = origVertices;
    for (UIVertex& v : vertices) {
        const Vec3 p = TransformToEffectSpace(v.position);
        // RotateAbout turns about a line through zero, so the origin is subtracted first and added
        // back afterwards.
        const Vec3 turned = RotateAbout(p - rotateOrigin, axis, rot) + rotateOrigin;
        v.position = TransformToLocalSpace(turned);
    }
    Replace(vh, vertices);
}

void FoldVertexEffect::ModifyMesh(Engine::UI::VertexHelper& vh) {
    const float foldY = TransformToLocalSpace({0.0f, halfY, 0.0f}).y;
    vh.GetUIVertexStream(origVertices);
    // Six vertices are taken as one quad of two triangles in the order bl, tl, tr, tr, br, bl.
    // Other meshes aren't split and bend only at their existing vertices.
    if (origVertices.size() == 6) {
        const UIVertex bl = origVertices[0];
        const UIVertex tl = origVertices[1];
        const UIVertex tr = origVertices[2];
        const UIVertex br = origVertices[4];
        // Strict comparisons skip a fold on the quad's edge, which would only add flat triangles.
        if (bl.position.y < foldY && foldY < tr.position.y) {
            // With bl at y = 0, tl at 100 and the fold at 25, t is 0.25, so the texture
            // coordinates are blended a quarter of the way up.
            const float t = (foldY - bl.position.y) / (tl.position.y - bl.position.y);
            UIVertex left = bl;
            left.position = {bl.position.x, foldY, bl.position.z};
            left.uv0 = Lerp(bl.uv0, tl.uv0, t);
            left.uv1 = Lerp(bl.uv1, tl.uv1, t);
            left.uv2 = tl.uv2;
            left.uv3 = tl.uv3;
            UIVertex right = br;
            right.position = {br.position.x, foldY, br.position.z};
            right.uv0 = {br.uv0.x, left.uv0.y};
            right.uv1 = {br.uv1.x, left.uv1.y};
            right.uv2 = tr.uv2;
            right.uv3 = tr.uv3;
            // Two quads, lower then upper, that meet at left and right.
            origVertices = {bl, left, right, right, br, bl, left, tl, tr, tr, right, left};
            vertices.clear();
            vertices.reserve(12);
        }
    }
    vertices = origVertices;
    const float theta = -rot;
    for (UIVertex& v : vertices) {
        const Vec3 p = TransformToEffectSpace(v.position);
        // Vertices on the line stay put, which keeps the two halves joined. For isFrom with halfY
        // 100 and rot 90, (10, 150, 0) turns to (10, 100, -50).
        const bool turns = isFrom ? p.y > halfY : p.y < halfY;
        if (!turns) continue;
        const Vec3 d = RotateAbout({p.x, p.y - halfY, p.z}, {1.0f, 0.0f, 0.0f}, theta);
        v.position = TransformToLocalSpace({d.x, d.y + halfY, d.z});
    }
    Replace(vh, vertices);
}

}  // namespace KivoGUI
