#pragma once
// The square selection of the profile-picture crop view and the block of
// pixels it cuts out of the photo. Sizes are in image pixels; the centre is
// measured from the image centre, y upwards. Drags arrive in canvas units.
//
//   PhotoCropGeometry crop;
//   crop.Start(photoWidth, photoHeight);
//   crop.MoveAllHandles(dx, dy);
//   auto block = CropBlock(crop.CropInfo(url).pixelCropRect, texture.Width, texture.Height);
//   auto pixels = CopyCropBlock(texture, block);
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/ui/controls/ImageDecoder.h"

namespace Zidavo::Client {

struct CropResult {
    Engine::Rect pixelCropRect;  // x, y: the centre; width = height = twice the radius
    std::string url;
};

enum class DragPosition { Left = 0, Right = 1, Top = 2, Bottom = 3 };

class PhotoCropGeometry {
public:
    float canvasViewRadius = 200.0f;
    float minPixelRadius = 32.0f;
    bool naturalDragDirection = true;

    // The photo is shown: the selection as wide as the shorter side, centred.
    void Start(int width, int height);
    bool Started() const { return started_; }

    // A drag over the photo moves the selection; a drag of an edge handle
    // resizes it. Both are ignored before Start.
    void MoveAllHandles(float canvasDx, float canvasDy);
    void CropHandleDragged(DragPosition handle, float canvasDx, float canvasDy);
    void UpdateSelector();

    float Radius() const { return radius_; }
    float CenterX() const { return centerX_; }
    float CenterY() const { return centerY_; }
    float Scale() const { return scale_; }
    int ImageWidth() const { return width_; }
    int ImageHeight() const { return height_; }

    CropResult CropInfo(const std::string& url) const;

private:
    bool started_ = false;
    int width_ = 0;
    int height_ = 0;
    float radius_ = 200.0f;
    float centerX_ = 0.0f;
    float centerY_ = 0.0f;
    float scale_ = 1.0f;
};

// The whole-pixel block to copy, its origin the lower-left pixel of the
// texture. Always inside the texture (empty when the texture is).
struct CropBlock {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};
CropBlock CropBlockOf(const Engine::Rect& pixelCropRect, int textureWidth, int textureHeight);

// The block's pixels (RGBA, top row first, as decoded images hold them);
// none when the block does not fit the image.
std::optional<Engine::UI::DecodedImage> CopyCropBlock(const Engine::UI::DecodedImage& image, const CropBlock& block);

}  // namespace Zidavo::Client
