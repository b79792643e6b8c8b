/*
 * Keeps a square selection inside a photo and cuts the selected pixels out of a decoded image.
 * Start sets the selection from the photo's size; moves and handle drags then change the centre or
 * the radius and go through UpdateSelector, which brings both back into range and derives the
 * scale that the next move is converted with. CropInfo gives the selection as a centre and a size,
 * CropBlockOf turns that into whole pixels counted from the lower-left corner, and CopyCropBlock
 * copies those rows out.
 */
#include "social/facebook/PhotoCropGeometry.h"

#include <algorithm>
#include <cmath>

namespace Zidavo::Client {

void PhotoCropGeometry::Start(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Starts too large on purpose of the clamp: for a 400x300 photo this is 300, and
    // UpdateSelector cuts it to 150, half the shorter side.
    radius_ = static_cast<float>(std::min(width_, height_));
    centerX_ = 0.0f;
    centerY_ = 0.0f;
    started_ = width_ > 0 && height_ > 0;
    if (started_) UpdateSelector();
}

void PhotoCropGeometry::UpdateSelector() {
    if (!started_) return;
    const float hx = width_ / 2.0f, hy = height_ / 2.0f;
    const float most = std::min(hx, hy);
    // A photo under twice the smallest radius keeps its selection inside:
    // the radius never passes half the shorter side. [dc:crop-inside-small-photo]
    radius_ = std::clamp(radius_, std::min(minPixelRadius, most), most);
    // Needs the radius already clamped, because the room for the centre depends on it. In a
    // 400x300 photo a radius of 100 leaves the centre -100 to 100 across and -50 to 50 up and
    // down.
    centerX_ = std::clamp(centerX_, radius_ - hx, hx - radius_);
    centerY_ = std::clamp(centerY_, radius_ - hy, hy - radius_);
    scale_ = canvasViewRadius / (2.0f * radius_);
}

void PhotoCropGeometry::MoveAllHandles(float canvasDx, float canvasDy) {
    if (!started_) return;
    // With a radius of 150 the scale is 200 / 300, about 0.67, so by default a drag of 10 canvas
    // units moves the centre by -7.5 pixels.
    const float factor = (naturalDragDirection ? -1.0f : 1.0f) * 0.5f / scale_;
    centerX_ += canvasDx * factor;
    centerY_ += canvasDy * factor;
    UpdateSelector();
}

void PhotoCropGeometry::CropHandleDragged(DragPosition handle, float canvasDx, float canvasDy) {
    if (!started_) return;
    const float sign = naturalDragDirection ? -1.0f : 1.0f;
    const float dx = canvasDx * sign, dy = canvasDy * sign;
    switch (handle) {
        case DragPosition::Left: radius_ -= dx; break;
        case DragPosition::Right: radius_ += dx; break;
        case DragPosition::Top: radius_ += dy; break;
        case DragPosition::Bottom: radius_ -= dy; break;
    }
    // The centre stays put during a resize unless the grown square would cross an edge of the
    // photo; then the clamp pushes it back.
    UpdateSelector();
}

CropResult PhotoCropGeometry::CropInfo(const std::string& url) const {
    return {Engine::Rect{centerX_, centerY_, 2.0f * radius_, 2.0f * radius_}, url};
}

CropBlock CropBlockOf(const Engine::Rect& rect, int textureWidth, int textureHeight) {
    if (textureWidth <= 0 || textureHeight <= 0) return {};
    // The downloaded texture may be smaller than the photo the selection was
    // made on: the block is cut to the texture and kept inside it, never
    // read past its edges. [dc:crop-copy-inside-texture]
    const int w = std::clamp(static_cast<int>(std::trunc(rect.width)), 0, textureWidth);
    const int h = std::clamp(static_cast<int>(std::trunc(rect.height)), 0, textureHeight);
    // Goes from a centre offset to a lower-left corner: a 100 pixel wide block centred 10 right of
    // the middle of a 200 pixel texture starts at 100 - 50 + 10 = 60.
    const int x = static_cast<int>(std::trunc(rect.x + static_cast<float>(textureWidth / 2 - w / 2)));
    const int y = static_cast<int>(std::trunc(rect.y + static_cast<float>(textureHeight / 2 - h / 2)));
    return {std::clamp(x, 0, textureWidth - w), std::clamp(y, 0, textureHeight - h), w, h};
}

std::optional<Engine::UI::DecodedImage> CopyCropBlock(const Engine::UI::DecodedImage& image, const CropBlock& block) {
    // The buffer must hold exactly four bytes per pixel of the stated size, since the row copies
    // below index it by that size alone.
    if (block.Width <= 0 || block.Height <= 0 || block.X < 0 || block.Y < 0 || block.X + block.Width > image.Width ||
        block.Y + block.Height > image.Height ||
        image.Rgba.size() != static_cast<std::size_t>(image.Width) * image.Height * 4)
        return std::nullopt;
    Engine::UI::DecodedImage out;
    out.Width = block.Width;
    out.Height = block.Height;
    out.Rgba.resize(static_cast<std::size_t>(block.Width) * block.Height * 4);
    // Block rows count from the bottom; decoded rows from the top.
    const int topRow = image.Height - block.Y - block.Height;
    // In an image 100 rows high, a block with Y 10 and height 30 covers decoded rows 60 to 89, so
    // the first row copied is 100 - 10 - 30 = 60.
    for (int row = 0; row < block.Height; ++row) {
        const auto* from = image.Rgba.data() + (static_cast<std::size_t>(topRow + row) * image.Width + block.X) * 4;
        std::copy(from, from + static_cast<std::size_t>(block.Width) * 4,
                  out.Rgba.data() + static_cast<std::size_t>(row) * block.Width * 4);
    }
    return out;
}

}  // namespace Zidavo::Client
