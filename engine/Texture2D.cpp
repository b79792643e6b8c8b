/*
 * Compresses the texture to an in-memory JPEG with libjpeg, one RGB row at a time. Library errors
 * jump back into EncodeToJPG, which then cleans up and returns no bytes.
 */
#include "engine/Texture2D.h"

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>

namespace Engine {

namespace {

struct ErrorExit {
    // Must stay the first member: OnError casts the jpeg_error_mgr pointer back to ErrorExit.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg's error_exit must not return, and its default ends the process.
void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->jump, 1); }

}  // namespace

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
    if (width_ <= 0 || height_ <= 0) return {};
    jpeg_compress_struct info{};
    ErrorExit error{};
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = OnError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<std::uint8_t> out;
    if (setjmp(error.jump) == 0) {
        jpeg_create_compress(&info);
        jpeg_mem_dest(&info, &buffer, &size);
        info.image_width = static_cast<JDIMENSION>(width_);
        info.image_height = static_cast<JDIMENSION>(height_);
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
        jpeg_start_compress(&info, TRUE);
        // Starts as mid-grey; without pixels this same row is written for the full height.
        std::vector<JSAMPLE> row(static_cast<std::size_t>(width_) * 3, 128);
        while (info.next_scanline < info.image_height) {
            if (!rgba_.empty()) {
                const auto* from = rgba_.data() + static_cast<std::size_t>(info.next_scanline) * width_ * 4;
                for (int x = 0; x < width_; ++x)
                    for (int k = 0; k < 3; ++k) row[static_cast<std::size_t>(x) * 3 + k] = from[x * 4 + k];
            }
            JSAMPROW rows[] = {row.data()};
            jpeg_write_scanlines(&info, rows, 1);
        }
        jpeg_finish_compress(&info);
        out.assign(buffer, buffer + size);
    }
    jpeg_destroy_compress(&info);
    // jpeg_mem_dest allocates with malloc and leaves the buffer to the caller.
    std::free(buffer);
    return out;
}

}  // namespace Engine
