/*
 * Converts pixels between an engine texture, an array of floats and a flat byte form. A texture
 * enters through the constructor and Init, which fill Pixels, and leaves through ToTexture, which
 * reads them back with Colors. ToBytes writes the fields in the order Create reads them with
 * Reader, so a change to one needs the same change to the other. Reader reports data that ends
 * early by throwing, and Create turns that into a logged error and an empty result.
 */
#include "content/textures/RawTexture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/World.h"

namespace Zidavo::Client {

namespace {

// Integers are put together byte by byte, but the floats are copied as they lie in memory, so on a
// big-endian machine the pixel values would not match the byte form.
static_assert(std::endian::native == std::endian::little, "the byte form is written as the machine's floats");

Engine::Console& RawTextureConsole() { return Engine::World::Current()->GetConsole(); }

// Low byte first: 258 becomes 2, 1, 0, 0. The cast to unsigned keeps a negative value's bits for
// Int32 to restore.
void PutInt32(std::vector<uint8_t>& out, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(u >> shift));
}

// Reads forward through bytes it does not own, so the vector must outlive it. Each read checks
// Left before moving _at, which therefore never passes the end; otherwise the unsigned subtraction
// in Left would wrap.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : _bytes(bytes) {}
    std::size_t Left() const { return _bytes.size() - _at; }
    uint8_t Byte(const char* what) {
        if (Left() < 1) throw std::runtime_error(std::string("the data ends inside the ") + what);
        return _bytes[_at++];
    }
    int32_t Int32(const char* what) {
        if (Left() < 4) throw std::runtime_error(std::string("the data ends inside the ") + what);
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(_bytes[_at++]) << (8 * i);
        return static_cast<int32_t>(u);
    }
    // A length-prefixed UTF-8 text (7-bit groups, low group first).
    std::string String() {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            // Five groups, at shifts 0 to 28, are the most a 32-bit length takes; a sixth would
            // shift by 35, which is undefined. The bytes 138 and 1 give 10 + 128 = 138.
            if (shift > 28) throw std::runtime_error("the text length is malformed");
            const uint8_t b = Byte("text length");
            length |= static_cast<uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        // Tested before the text is built, so a huge length in damaged data neither allocates
        // memory nor reads past the end.
        if (Left() < length) throw std::runtime_error("the data ends inside the magic text");
        std::string text(reinterpret_cast<const char*>(_bytes.data() + _at), length);
        _at += length;
        return text;
    }
    const uint8_t* Here() const { return _bytes.data() + _at; }

private:
    const std::vector<uint8_t>& _bytes;
    std::size_t _at = 0;
};

}  // namespace

RawTexture::RawTexture(const Engine::UI::Texture2D& texture) {
    std::vector<Engine::Color> colors;
    const std::size_t count = static_cast<std::size_t>(std::max(0, texture.width)) * static_cast<std::size_t>(std::max(0, texture.height));
    // With too few bytes, as in a texture whose pixels were dropped by ToTexture, no colours are
    // taken but the size is kept; Colors then gives transparent black.
    if (texture.pixels.size() >= count * 4) {
        colors.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const uint8_t* p = texture.pixels.data() + i * 4;
            colors.push_back({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f});
        }
    }
    Init(texture.width, texture.height, colors);
}

// The size is stored without comparing it with the number of colours; Colors copes with a
// difference.
void RawTexture::Init(int32_t width, int32_t height, const std::vector<Engine::Color>& colors) {
    Width = width;
    Height = height;
    Pixels.assign(colors.size() * 4, 0.0f);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        Pixels[i * 4] = colors[i].r;
        Pixels[i * 4 + 1] = colors[i].g;
        Pixels[i * 4 + 2] = colors[i].b;
        Pixels[i * 4 + 3] = colors[i].a;
    }
}

std::vector<Engine::Color> RawTexture::Colors() const {
    if (Width <= 0 || Height <= 0) return {};
    const auto count = static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height);
    std::vector<Engine::Color> colors(count, Engine::Color{0, 0, 0, 0});
    // Only complete groups of four floats count: a 2 x 2 size with 9 floats gives two pixels from
    // the data and two zero ones, and surplus floats are ignored.
    const std::size_t whole = std::min(count, Pixels.size() / 4);
    for (std::size_t i = 0; i < whole; ++i)
        colors[i] = {Pixels[i * 4], Pixels[i * 4 + 1], Pixels[i * 4 + 2], Pixels[i * 4 + 3]};
    return colors;
}

std::shared_ptr<Engine::UI::Texture2D> RawTexture::ToTexture() const {
    auto texture = Engine::UI::Texture2D::CreateWritable(std::max(0, Width), std::max(0, Height));
    const std::vector<Engine::Color> colors = Colors();
    // The colours in the order a readable texture gives them back (see the
    // constructor from a texture), 8 bits a channel.
    const auto channel = [](float c) { return static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    // Each channel is clamped and rounded to the nearest step, so 0.5 becomes 128 and a byte read
    // as 51 / 255 returns as 51. The second condition keeps the writes inside the texture's own
    // buffer.
    for (std::size_t i = 0; i < colors.size() && i * 4 + 3 < texture->pixels.size(); ++i) {
        texture->pixels[i * 4] = channel(colors[i].r);
        texture->pixels[i * 4 + 1] = channel(colors[i].g);
        texture->pixels[i * 4 + 2] = channel(colors[i].b);
        texture->pixels[i * 4 + 3] = channel(colors[i].a);
    }
    // Has to come before the pixels are emptied below, as it hands them to the device.
    texture->Apply();
    // Non-readable from here: the pixels live on the device and the program
    // keeps none.
    texture->readable = false;
    texture->pixels = {};
    return texture;
}

std::optional<std::vector<uint8_t>> RawTexture::ToBytes() const {
    // The byte count goes into an int32 field, so more than 536870911 floats cannot be described.
    if (Pixels.size() > static_cast<std::size_t>(INT32_MAX / 4)) return std::nullopt;
    std::vector<uint8_t> out;
    const std::size_t magic = std::strlen(Magic);
    out.reserve(1 + magic + 12 + Pixels.size() * 4);
    // One byte is a whole length prefix here, because the magic's 10 characters are below 128 and
    // need no continuation bit.
    out.push_back(static_cast<uint8_t>(magic));
    out.insert(out.end(), Magic, Magic + magic);
    PutInt32(out, Width);
    PutInt32(out, Height);
    PutInt32(out, static_cast<int32_t>(Pixels.size() * 4));
    const auto* data = reinterpret_cast<const uint8_t*>(Pixels.data());
    out.insert(out.end(), data, data + Pixels.size() * 4);
    return out;
}

std::optional<RawTexture> RawTexture::Create(const std::vector<uint8_t>* bytes) {
    if (!bytes) {
        RawTextureConsole().LogWarning("Attempt to create raw texture from null bytes");
        return std::nullopt;
    }
    if (bytes->empty()) {
        RawTextureConsole().LogWarning("Attempt to create raw texture from 0 length byte array");
        return std::nullopt;
    }
    Reader reader(*bytes);
    try {
        // A readable but different text ends quietly here, while a malformed or cut-off one throws
        // and is logged below.
        if (reader.String() != Magic) return std::nullopt;
        RawTexture texture;
        texture.Width = reader.Int32("width");
        texture.Height = reader.Int32("height");
        const int32_t length = reader.Int32("data length");
        if (texture.Width < 0 || texture.Height < 0) throw std::runtime_error("a negative size");
        const uint64_t expected = 16ull * static_cast<uint64_t>(texture.Width) * static_cast<uint64_t>(texture.Height);
        if (expected > static_cast<uint64_t>(INT32_MAX)) throw std::runtime_error("the size is too large");
        if (length < 0 || static_cast<uint64_t>(length) != expected)
            throw std::runtime_error("the data length " + std::to_string(length) + " does not match the size");
        // Bytes after the pixel data are allowed and ignored.
        if (static_cast<std::size_t>(length) > reader.Left())
            throw std::runtime_error("the data length " + std::to_string(length) + " is larger than the bytes left");
        texture.Pixels.resize(static_cast<std::size_t>(length) / 4);
        // Copied rather than read in place: the pixels start at offset 23 (1 + 10 + 12), which is
        // not a multiple of a float's size.
        std::memcpy(texture.Pixels.data(), reader.Here(), static_cast<std::size_t>(length));
        return texture;
    } catch (const std::exception& e) {
        RawTextureConsole().LogError("Failed to read raw texture from array of " + std::to_string(bytes->size()) + " bytes: " + e.what());
        return std::nullopt;
    }
}

}  // namespace Zidavo::Client
