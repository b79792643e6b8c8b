#pragma once
// One vertex of a UI graphic's mesh, as the mesh effects exchange it:
// position, normal, colour (8-bit channels), four texture-coordinate sets and
// a tangent. A triangle stream holds three of them per triangle.
#include <cstdint>

#include "engine/Math.h"
#include "engine/ui/Vec3.h"
#include "engine/ui/controls/Assets.h"  // Vec4

namespace Engine::UI {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr bool operator==(const Color32&) const = default;
    // Channels clamped to [0, 1] and rounded to the nearest step.
    static Color32 From(Color c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

struct UIVertex {
    Vec3 position;
    Vec3 normal{0.0f, 0.0f, -1.0f};
    Color32 color{255, 255, 255, 255};
    Vec2 uv0;
    Vec2 uv1;
    Vec2 uv2;
    Vec2 uv3;
    Vec4 tangent{1.0f, 0.0f, 0.0f, -1.0f};

    constexpr bool operator==(const UIVertex&) const = default;
};

}  // namespace Engine::UI
