#pragma once
// RawTexture: uncompressed pixels (four float channels each) with a byte form
// of its own, so pixel data can be stored as bytes and made a texture again
// without an image codec.
//
// Byte form, little-endian: the text "RawTexture" with a 7-bit varint length
// prefix, width (int32), height (int32), data length N (int32), then N bytes
// of float32 values (red, green, blue, alpha per pixel).
//
//   auto bytes = RawTexture(2, 1, colors).ToBytes();
//   if (auto again = RawTexture::Create(&*bytes)) use(again->Colors());
//
// Create accepts only a consistent form: sizes not negative, N exactly
// 16 x width x height and no more than the bytes left. [dc:raw-texture-consistent]
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/controls/Assets.h"

namespace Zidavo::Client {

class RawTexture {
public:
    static constexpr const char* Magic = "RawTexture";

    RawTexture() = default;
    // A readable texture's colours (RGBA bytes scaled to 0..1).
    explicit RawTexture(const Engine::UI::Texture2D& texture);
    RawTexture(int32_t width, int32_t height, const std::vector<Engine::Color>& colors) { Init(width, height, colors); }

    void Init(int32_t width, int32_t height, const std::vector<Engine::Color>& colors);
    // Width x height colours; empty when that is zero or less. Never reads
    // past Pixels: missing values read as zero.
    std::vector<Engine::Color> Colors() const;
    // A new texture of Width x Height, its pixels from Colors handed to the
    // device once (Apply), then non-readable; the caller owns it.
    std::shared_ptr<Engine::UI::Texture2D> ToTexture() const;
    std::optional<std::vector<uint8_t>> ToBytes() const;
    // Absent or empty bytes warn; another magic gives nothing silently; a
    // damaged form logs "Failed to read raw texture from array of <n> bytes: <why>".
    static std::optional<RawTexture> Create(const std::vector<uint8_t>* bytes);

    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<float> Pixels;
};

}  // namespace Zidavo::Client
