#pragma once
// A PNG file of the given pixels, in memory, as the fakes serve pictures.
#include <png.h>

#include <cstdint>
#include <vector>

#include "devserver/ProtoBytes.h"

namespace Dice::Testing {

// `format` is libpng's simplified format (PNG_FORMAT_RGB, PNG_FORMAT_RGBA);
// `pixels` are its rows top first.
inline Bytes PngBytes(int width, int height, std::uint32_t format, const std::vector<std::uint8_t>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    Bytes out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
    out.resize(size);
    return out;
}

}  // namespace Dice::Testing
