#pragma once
// A 2D texture. This engine holds no pixels: a texture knows its size, and
// EncodeToJPG gives a deterministic JPEG of that size (a mid-grey image), so
// that uploads built from a texture have real, stable bytes.
#include <cstdint>
#include <vector>

namespace Engine {

class Texture2D {
public:
    Texture2D(int width, int height) : width_(width), height_(height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }

    // The image as JPEG at the given quality (1 to 100, clamped). An empty
    // texture (a side of 0 or less) gives no bytes.
    std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;

private:
    int width_;
    int height_;
};

}  // namespace Engine
