#pragma once
// A 2D texture. A texture knows its size and, when made from pixels, holds
// them (8-bit RGBA, top row first). EncodeToJPG encodes those pixels; a
// texture made from a size alone gives a deterministic JPEG of that size (a
// mid-grey image), so that uploads built from it still have real, stable bytes.
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

class Texture2D {
public:
    Texture2D(int width, int height) : width_(width), height_(height) {}
    // Pixels of another count than width * height * 4 are dropped: the
    // texture then encodes as the mid-grey image of its size.
    Texture2D(int width, int height, std::vector<std::uint8_t> rgba) : width_(width), height_(height) {
        if (width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4)
            rgba_ = std::move(rgba);
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool HasPixels() const { return !rgba_.empty(); }
    const std::vector<std::uint8_t>& Rgba() const { return rgba_; }

    // The image as JPEG at the given quality (1 to 100, clamped). An empty
    // texture (a side of 0 or less) gives no bytes.
    std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace Engine
