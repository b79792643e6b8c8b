/*
 * Turns PNG or JPEG bytes into tightly packed RGBA through libpng's simplified API and libjpeg.
 * DecodeImage picks the decoder by the leading bytes; each decoder reads the header, passes the
 * size through SizeAllowed and only then allocates the pixels. Failures come back as an empty
 * optional, with the reason written through the caller's pointer if there is one.
 */
#include "engine/ui/controls/ImageDecoder.h"

#include <png.h>

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>

namespace Engine::UI {

namespace {

bool DecodeFail(std::string* failure, const std::string& why) {
    if (failure) *failure = why;
    return false;
}

bool SizeAllowed(std::uint64_t width, std::uint64_t height, std::string* failure) {
    if (width == 0 || height == 0) return DecodeFail(failure, "the image is empty");
    // The product is taken in 64 bits, so it cannot wrap. 8192x4096 is exactly 33554432 pixels and
    // passes; 8192x8192 is within the side limit but refused here.
    if (width > MaxImageSide || height > MaxImageSide || width * height > MaxImagePixels)
        return DecodeFail(failure, "the image of " + std::to_string(width) + "x" + std::to_string(height) + " is too large");
    return true;
}

std::optional<DecodedImage> DecodePng(std::span<const std::uint8_t> bytes, std::string* failure) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        DecodeFail(failure, std::string("not a readable PNG: ") + image.message);
        return std::nullopt;
    }
    if (!SizeAllowed(image.width, image.height, failure)) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    DecodedImage out;
    out.Width = static_cast<int>(image.width);
    out.Height = static_cast<int>(image.height);
    // The size macro reads image.format, so the format has to be set first.
    out.Rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows without padding; on success this call also frees libpng's
    // state.
    if (!png_image_finish_read(&image, nullptr, out.Rgba.data(), 0, nullptr)) {
        DecodeFail(failure, std::string("a damaged PNG: ") + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

struct JpegError {
    // Must stay the first member: OnJpegError casts libjpeg's pointer to it back to the whole
    // JpegError.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    // libjpeg does not expect error_exit to return, and its default handler ends the process.
    std::longjmp(error->jump, 1);
}
void QuietJpegMessage(j_common_ptr) {}

std::optional<DecodedImage> DecodeJpeg(std::span<const std::uint8_t> bytes, std::string* failure) {
    jpeg_decompress_struct info;
    JpegError error;
    // With the struct zeroed, jpeg_destroy_decompress has nothing to free if creation itself
    // fails.
    std::memset(&info, 0, sizeof info);
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = OnJpegError;
    error.base.output_message = QuietJpegMessage;
    error.message[0] = 0;
    // Set before setjmp: read after a long jump.
    DecodedImage* volatile result = nullptr;
    DecodedImage out;
    if (setjmp(error.jump) == 0) {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
        if (SizeAllowed(info.image_width, info.image_height, failure)) {
            info.out_color_space = JCS_EXT_RGBA;
            jpeg_start_decompress(&info);
            out.Width = static_cast<int>(info.output_width);
            out.Height = static_cast<int>(info.output_height);
            out.Rgba.resize(static_cast<std::size_t>(out.Width) * out.Height * 4);
            while (info.output_scanline < info.output_height) {
                // At width 10, scanline 2 starts at byte 80; each read advances output_scanline,
                // which ends the loop.
                JSAMPROW row = out.Rgba.data() + static_cast<std::size_t>(info.output_scanline) * out.Width * 4;
                jpeg_read_scanlines(&info, &row, 1);
            }
            jpeg_finish_decompress(&info);
            result = &out;
        }
    } else {
        DecodeFail(failure, std::string("a damaged JPEG: ") + error.message);
    }
    // Reached after success, a refused size and a long jump alike, so libjpeg's memory is released
    // on each path.
    jpeg_destroy_decompress(&info);
    if (!result) return std::nullopt;
    // Through the pointer set before the long jump could happen, moved out.
    return std::move(*result);
}

}  // namespace

std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes, std::string* failure) {
    static const std::uint8_t pngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= sizeof pngSignature && std::memcmp(bytes.data(), pngSignature, sizeof pngSignature) == 0)
        return DecodePng(bytes, failure);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return DecodeJpeg(bytes, failure);
    DecodeFail(failure, "neither a PNG nor a JPEG");
    return std::nullopt;
}

}  // namespace Engine::UI
