#pragma once
// PNG and JPEG images decoded to 8-bit RGBA, what a texture is loaded from.
// Safe for any thread. Images whose sides exceed MaxSide (or that hold more
// than MaxPixels) are refused before any pixel memory is taken, so a small
// file cannot claim gigabytes.
//
//   std::string why;
//   if (auto image = Engine::UI::DecodeImage(bytes, &why)) use(image->Width, image->Rgba);
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine::UI {

struct DecodedImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;  // Width * Height * 4 bytes, top row first
};

inline constexpr int MaxImageSide = 8192;
inline constexpr std::uint64_t MaxImagePixels = 32ull * 1024 * 1024;

// PNG or JPEG by the file's signature; none (and why, when asked) otherwise.
std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes, std::string* failure = nullptr);

}  // namespace Engine::UI
