#pragma once
// Screen metrics in pixels and dots per inch; settable by tests and the host.
namespace Engine {

class Screen {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    float Dpi() const { return dpi_; }
    void SetSize(int width, int height) { width_ = width; height_ = height; }
    void SetDpi(float dpi) { dpi_ = dpi; }

private:
    int width_ = 1080;
    int height_ = 1920;
    float dpi_ = 440.0f;
};

}  // namespace Engine
