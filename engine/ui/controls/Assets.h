#pragma once
// Textures and sprites as the UI sees them: plain shared assets carried in
// Engine::Values (Value::BoxShared(std::shared_ptr<Sprite>)). A sprite is a
// region of a texture with a pivot, a pixel density and nine-slice borders.
//
//   auto tex = Engine::UI::Texture2D::Create(64, 32, "Badge");
//   auto sprite = Engine::UI::Sprite::Create(tex, {0, 0, 64, 32}, {0.5f, 0.5f}, 100, {});
//   image.SetSprite(Engine::Value::BoxShared(sprite));
//
// Destroy() releases an asset explicitly (as the engine frees a texture-backed
// sprite); whoever created an asset is the one who may destroy it. A destroyed
// asset stays readable but reports IsDestroyed().
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Value.h"

namespace Engine::UI {

// Left, bottom, right, top (sprite borders) or any four floats.
struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    constexpr bool operator==(const Vec4&) const = default;
    constexpr bool IsZero() const { return x == 0 && y == 0 && z == 0 && w == 0; }
};

class Texture2D {
public:
    static std::shared_ptr<Texture2D> Create(int width, int height, std::string name = {}) {
        auto t = std::make_shared<Texture2D>();
        t->width = width;
        t->height = height;
        t->name = std::move(name);
        return t;
    }
    // A readable texture: width x height RGBA pixels, all transparent.
    static std::shared_ptr<Texture2D> CreateWritable(int width, int height, std::string name = {}) {
        auto t = Create(width, height, std::move(name));
        t->readable = true;
        t->pixels.assign(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4, 0);
        return t;
    }
    // One pixel, 8 bits per channel.
    struct Rgba {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        constexpr bool operator==(const Rgba&) const = default;
    };
    // Pixels can be read and written while the texture keeps them all.
    bool IsWritable() const {
        return readable && pixels.size() == static_cast<std::size_t>(std::max(width, 0)) *
                                                static_cast<std::size_t>(std::max(height, 0)) * 4;
    }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Coordinates count from the lower-left corner; outside: transparent.
    Rgba GetPixel(int x, int y) const {
        if (!IsWritable() || !Contains(x, y)) return {};
        const std::uint8_t* p = pixels.data() + Offset(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    // Outside the texture, or on a texture without pixels: ignored.
    void SetPixel(int x, int y, Rgba value) {
        if (!IsWritable() || !Contains(x, y)) return;
        std::uint8_t* p = pixels.data() + Offset(x, y);
        p[0] = value.r;
        p[1] = value.g;
        p[2] = value.b;
        p[3] = value.a;
    }
    // Copies the rectangle `source` of the screen (pixels from its lower-left
    // corner, `screenWidth` by `screenHeight`) into this texture with its
    // lower-left corner at (destX, destY). Nothing is drawn headless, so the
    // pixels read are transparent. False, and nothing changed, on a texture
    // without pixels, an empty rectangle, or one that does not lie wholly on
    // the screen or fit in the texture.
    bool ReadPixels(Rect source, int destX, int destY, int screenWidth, int screenHeight) {
        const int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
        const int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
        if (!IsWritable() || w <= 0 || h <= 0) return false;
        if (sx < 0 || sy < 0 || sx + w > screenWidth || sy + h > screenHeight) return false;
        if (destX < 0 || destY < 0 || destX + w > width || destY + h > height) return false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) SetPixel(destX + x, destY + y, {});
        return true;
    }
    // Hands the changed pixels to the graphics device (counted).
    void Apply() { ++uploads; }
    int Uploads() const { return uploads; }

    int width = 0;
    int height = 0;
    std::string name;
    // A readable texture keeps its pixels in the program's memory (RGBA,
    // 4 bytes each, top row first, as images decode); a non-readable one
    // holds none.
    bool readable = false;
    std::vector<std::uint8_t> pixels;
    int uploads = 0;
    bool IsDestroyed() const { return destroyed_; }
    void Destroy() {
        destroyed_ = true;
        pixels = {};
    }

private:
    // Rows are stored top first; (x, y) counts from the bottom.
    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    }
    bool destroyed_ = false;
};

class Sprite {
public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot,
                                          float pixelsPerUnit, Vec4 border) {
        auto s = std::make_shared<Sprite>();
        s->texture = std::move(texture);
        s->rect = rect;
        s->pivot = pivot;
        s->pixelsPerUnit = pixelsPerUnit;
        s->border = border;
        return s;
    }
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    Vec4 border;
    std::string name;
    bool IsDestroyed() const { return destroyed_; }
    void Destroy() { destroyed_ = true; }

private:
    bool destroyed_ = false;
};

// A sprite or texture carried in a Value, or null.
inline std::shared_ptr<Sprite> SpriteOf(const Value& v) {
    auto s = v.TryAs<std::shared_ptr<Sprite>>();
    return s ? *s : nullptr;
}
inline std::shared_ptr<Texture2D> TextureOf(const Value& v) {
    auto t = v.TryAs<std::shared_ptr<Texture2D>>();
    return t ? *t : nullptr;
}

}  // namespace Engine::UI
