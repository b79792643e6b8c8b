#pragma once
// Image files for the texture tests, written by libpng and libjpeg's encoder
// (not by the client's decoder).
#include <png.h>

#include <cstdint>
#include <vector>

#include "engine/Texture2D.h"

namespace ContentTests {

// A width x height RGBA PNG whose first pixel is (10, 20, 30, 255).
inline std::vector<uint8_t> MakePng(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 200);
    pixels[0] = 10, pixels[1] = 20, pixels[2] = 30, pixels[3] = 255;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
    out.resize(size);
    return out;
}

inline std::vector<uint8_t> MakeJpeg(int width, int height) { return Engine::Texture2D(width, height).EncodeToJPG(90); }

}  // namespace ContentTests
