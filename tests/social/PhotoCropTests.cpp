// The crop view's square selection, the block it cuts out of the photo and
// the JPEG the block is uploaded as. The photo is a PNG written outside this
// code (Python's zlib and struct, no imaging library): 80 x 60 pixels in
// four quadrants, red top-left, green top-right, blue bottom-left and white
// bottom-right. Expected blocks were worked out by hand from the selection's
// rules (view radius 200, radius in [32, half the shorter side]).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Texture2D.h"
#include "engine/ui/controls/ImageDecoder.h"
#include "social/facebook/PhotoCropGeometry.h"

namespace {

using Engine::UI::DecodedImage;
using Zidavo::Client::CopyCropBlock;
using Zidavo::Client::CropBlock;
using Zidavo::Client::CropBlockOf;
using Zidavo::Client::DragPosition;
using Zidavo::Client::PhotoCropGeometry;

const std::vector<std::uint8_t> kQuadrantsPng = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x50, 0x00, 0x00, 0x00, 0x3C, 0x08, 0x02, 0x00, 0x00, 0x00, 0x7E, 0x45, 0xAA, 0xDB, 0x00, 0x00, 0x00, 0x5B, 0x49,
    0x44, 0x41, 0x54, 0x78, 0xDA, 0xED, 0xCF, 0xC1, 0x0D, 0x00, 0x30, 0x0C, 0x02, 0x31, 0xF6, 0x5F, 0x3A, 0x9D, 0x20,
    0x6F, 0x22, 0xD5, 0xE8, 0xFE, 0xC8, 0x99, 0xA4, 0x52, 0xE6, 0xB3, 0x80, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81,
    0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xCF,
    0x83, 0x5B, 0xCF, 0xAD, 0x01, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03,
    0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x2F, 0x7B, 0xA1, 0x5F, 0x05, 0x85, 0x54,
    0x6A, 0x4C, 0x87, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

using Rgb = std::array<int, 3>;
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// Rows are stored from the top, four bytes to a pixel, and the alpha byte is left out. In the 80
// wide photo, the pixel at x 1, y 1 starts at byte (80 + 1) * 4 = 324. Nothing is checked here, so
// x and y have to lie inside the image.
Rgb At(const DecodedImage& image, int x, int yFromTop) {
    const auto i = (static_cast<std::size_t>(yFromTop) * image.Width + x) * 4;
    return {image.Rgba[i], image.Rgba[i + 1], image.Rgba[i + 2]};
}

DecodedImage Photo() {
    std::string why;
    auto image = Engine::UI::DecodeImage(kQuadrantsPng, &why);
    // A fatal ASSERT cannot be used in a function that returns a value. A failed decode is
    // recorded and an empty image returned, so a caller that reads pixels should first assert the
    // size.
    EXPECT_TRUE(image) << why;
    return image ? *image : DecodedImage{};
}

// One drag of the case: a handle (or the whole selection), in canvas units.
struct Drag {
    // When false the whole selection moves and the position is ignored; the cases then put Left
    // there merely to fill the field.
    bool handle;
    DragPosition position;
    float dx, dy;
};

TEST(PhotoCropSelection, StartDragsAndLimits) {
    struct Case {
        const char* what;
        int width, height;
        bool natural;
        std::vector<Drag> drags;
        // Radius and centre are in photo pixels, the centre measured from the middle of the photo
        // with y upwards. The scale fits the selection to the view: 200 divided by twice the
        // radius, so a radius of 50 gives 2.
        float radius, cx, cy, scale;
    };
    // A move is scaled by radius / 200: 40 units at radius 30 make 6 pixels. A handle changes the
    // radius one for one, so 50 units take 150 to 100. The natural direction reverses both, so the
    // selection goes against the drag. The centre stops at half the side less the radius: for 400
    // x 300 and radius 100 that is 100 across and 50 down.
    const std::vector<Case> cases = {
        {"shown: as wide as the shorter side, centred", 80, 60, true, {}, 30, 0, 0, 200.0f / 60},
        {"a large photo", 400, 300, true, {}, 150, 0, 0, 200.0f / 300},
        {"a photo under 64 px high: the right handle leaves the square at its height", 80, 60, true,
         {{true, DragPosition::Right, 10, 0}}, 30, 0, 0, 200.0f / 60},
        {"the photo dragged left by 40: the selection goes right by 6", 80, 60, true,
         {{false, DragPosition::Left, -40, 0}}, 30, 6, 0, 200.0f / 60},
        {"dragged far: the square stays inside", 80, 60, true, {{false, DragPosition::Left, -1000, 1000}}, 30, 10, 0,
         200.0f / 60},
        {"a large photo, its square made smaller and dragged right and down", 400, 300, true,
         {{true, DragPosition::Right, 50, 0}, {false, DragPosition::Left, -1000, 1000}}, 100, 100, -50, 1},
        {"left handle out: no wider than the shorter side", 400, 300, true,
         {{true, DragPosition::Left, 1000, 0}}, 150, 0, 0, 200.0f / 300},
        {"right handle in far: no smaller than 32", 400, 300, true,
         {{true, DragPosition::Right, 1000, 0}}, 32, 0, 0, 200.0f / 64},
        {"top handle down, bottom handle up", 400, 300, true,
         {{true, DragPosition::Top, 0, 50}, {true, DragPosition::Bottom, 0, -30}}, 70, 0, 0, 200.0f / 140},
        {"drags with the finger", 400, 300, false, {{true, DragPosition::Right, -100, 0}, {false, DragPosition::Left, 70, -14}},
         50, 17.5f, -3.5f, 2},
        {"a 40 x 30 photo: the square is its height, whatever the drags", 40, 30, true,
         {{true, DragPosition::Right, -500, 0}, {false, DragPosition::Left, -1000, 0}}, 15, 5, 0, 200.0f / 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PhotoCropGeometry crop;
        crop.naturalDragDirection = c.natural;
        // The direction is set first, and Start comes before the drags because they do nothing
        // without a photo. The drags then build on one another, so their order within a case
        // matters.
        crop.Start(c.width, c.height);
        for (const auto& d : c.drags) {
            if (d.handle)
                crop.CropHandleDragged(d.position, d.dx, d.dy);
            else
                crop.MoveAllHandles(d.dx, d.dy);
        }
        EXPECT_FLOAT_EQ(crop.Radius(), c.radius);
        EXPECT_FLOAT_EQ(crop.CenterX(), c.cx);
        EXPECT_FLOAT_EQ(crop.CenterY(), c.cy);
        EXPECT_FLOAT_EQ(crop.Scale(), c.scale);
        // The square lies inside the photo.
        EXPECT_LE(c.radius + std::abs(c.cx), c.width / 2.0f);
        EXPECT_LE(c.radius + std::abs(c.cy), c.height / 2.0f);
        const auto info = crop.CropInfo("https://photos.example/full.png");
        EXPECT_FLOAT_EQ(info.pixelCropRect.width, 2 * c.radius);
        EXPECT_FLOAT_EQ(info.pixelCropRect.height, 2 * c.radius);
        // The rectangle's x is the offset of the selection's centre from the photo's centre, not a
        // left edge. CropBlockOf depends on that reading.
        EXPECT_FLOAT_EQ(info.pixelCropRect.x, c.cx);
        EXPECT_EQ(info.url, "https://photos.example/full.png");
    }
}

TEST(PhotoCropSelection, DragsBeforeThePhotoIsShownAreIgnored) {
    PhotoCropGeometry crop;
    crop.MoveAllHandles(-100, 0);
    crop.CropHandleDragged(DragPosition::Right, 10, 0);
    EXPECT_FALSE(crop.Started());
    EXPECT_FLOAT_EQ(crop.CenterX(), 0);
    EXPECT_FLOAT_EQ(crop.Radius(), 200) << "the view radius until the photo arrives";
    // One side of 0 is enough to refuse the start.
    crop.Start(0, 30);
    EXPECT_FALSE(crop.Started()) << "an empty photo is never shown";
}

TEST(PhotoCropBlock, OriginIsTheLowerLeftPixelAndStaysInsideTheTexture) {
    struct Case {
        const char* what;
        Engine::Rect rect;
        int width, height;
        CropBlock block;
    };
    // The origin is half the texture, plus the offset, less half the selection, all in whole
    // numbers: for x 10 and width 40 in an 80 wide texture, 40 + 10 - 20 = 30. The size is first
    // cut to the texture, then the origin is moved inside: x 30 would give 50, but 50 + 40 passes
    // 80, so it becomes 40 and the width is kept. Y counts from the bottom, so a negative offset
    // lowers it.
    const std::vector<Case> cases = {
        {"centred on the photo", {0, 0, 60, 60}, 80, 60, {10, 0, 60, 60}},
        {"right of centre", {10, 0, 40, 40}, 80, 60, {30, 10, 40, 40}},
        {"right and down", {20, -10, 40, 40}, 80, 60, {40, 0, 40, 40}},
        {"fractions cut to whole pixels", {10.7f, 0.6f, 40.9f, 40.9f}, 80, 60, {30, 10, 40, 40}},
        {"an odd texture: the halves are whole", {0, 0, 31, 31}, 81, 61, {25, 15, 31, 31}},
        {"a texture smaller than the selection", {10, 0, 40, 40}, 20, 20, {0, 0, 20, 20}},
        {"a selection past the right edge", {30, 0, 40, 40}, 80, 60, {40, 10, 40, 40}},
        {"a selection past the lower edge", {0, -40, 40, 40}, 80, 60, {20, 0, 40, 40}},
        {"no texture", {0, 0, 40, 40}, 0, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto b = CropBlockOf(c.rect, c.width, c.height);
        EXPECT_EQ(b.X, c.block.X);
        EXPECT_EQ(b.Y, c.block.Y);
        EXPECT_EQ(b.Width, c.block.Width);
        EXPECT_EQ(b.Height, c.block.Height);
    }
}

TEST(PhotoCropBlock, CopiedPixelsMatchTheQuadrants) {
    const auto photo = Photo();
    // Photo() returns an empty image when decoding fails, so the size is settled before any pixel
    // is read.
    ASSERT_EQ(photo.Width, 80);
    ASSERT_EQ(photo.Height, 60);
    struct Probe {
        int x, y;  // in the block, y from the top
        Rgb colour;
    };
    struct Case {
        const char* what;
        CropBlock block;
        std::vector<Probe> probes;
    };
    // Blocks count y from the bottom and probes from the top. The block at y 10 with height 40
    // starts at row 60 - 10 - 40 = 10 from the top, so the photo's colour change at row 30 falls
    // on row 20 of the block. Its columns start at 30, which puts the change at column 40 on
    // column 10.
    const std::vector<Case> cases = {
        {"the centred square",
         {10, 0, 60, 60},
         {{0, 0, kRed}, {29, 29, kRed}, {30, 0, kGreen}, {59, 29, kGreen}, {0, 30, kBlue}, {29, 59, kBlue},
          {30, 30, kWhite}, {59, 59, kWhite}}},
        {"a square right of centre: ten columns of the left half, the lower ten rows left out",
         {30, 10, 40, 40},
         {{0, 0, kRed}, {9, 19, kRed}, {10, 0, kGreen}, {39, 19, kGreen}, {9, 20, kBlue}, {10, 20, kWhite},
          {39, 39, kWhite}}},
        {"the lower right corner", {40, 0, 40, 40}, {{0, 0, kGreen}, {39, 9, kGreen}, {0, 10, kWhite}, {39, 39, kWhite}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto block = CopyCropBlock(photo, c.block);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->Width, c.block.Width);
        EXPECT_EQ(block->Height, c.block.Height);
        for (const auto& p : c.probes) EXPECT_EQ(At(*block, p.x, p.y), p.colour) << p.x << "," << p.y;
    }
    // 50 + 40 is 90, past the width of 80. The copy refuses such a block and does not trim it;
    // fitting it in is the task of CropBlockOf.
    EXPECT_FALSE(CopyCropBlock(photo, {50, 0, 40, 40})) << "a block past the photo's edge is not read";
    // This is the block CropBlockOf gives for an empty texture, so that case ends as no image too.
    EXPECT_FALSE(CopyCropBlock(photo, {0, 0, 0, 0}));
}

TEST(PhotoCropBlock, TheSmallPhotoIsCutInsideItsEdges) {
    // 40 x 30: the selection is 30 wide however it is dragged, so the copy
    // never reaches past the photo.
    PhotoCropGeometry crop;
    crop.Start(40, 30);
    crop.MoveAllHandles(-1000, 1000);
    // The radius is 15 and the centre stops at 20 - 15 = 5, so the origin is 20 + 5 - 15 = 10.
    // With a width of 30 the block ends exactly at the photo's edge of 40.
    const auto b = CropBlockOf(crop.CropInfo("u").pixelCropRect, 40, 30);
    EXPECT_EQ(b.X, 10);
    EXPECT_EQ(b.Y, 0);
    EXPECT_EQ(b.Width, 30);
    EXPECT_EQ(b.Height, 30);
}

TEST(PhotoCropUpload, TheJpegDecodesToTheCroppedColours) {
    const auto block = CopyCropBlock(Photo(), {30, 10, 40, 40});
    ASSERT_TRUE(block);
    // The copied block is handed to the texture as it is, so its size and its RGBA bytes have to
    // agree for HasPixels() to hold.
    const Engine::Texture2D texture(block->Width, block->Height, block->Rgba);
    ASSERT_TRUE(texture.HasPixels());
    const auto jpeg = texture.EncodeToJPG(75);
    ASSERT_GE(jpeg.size(), 4u);
    // A JPEG stream opens with the bytes FF D8. The size check above has to come first, as both
    // are read by index.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    std::string why;
    const auto decoded = Engine::UI::DecodeImage(jpeg, &why);
    ASSERT_TRUE(decoded) << why;
    ASSERT_EQ(decoded->Width, 40);
    ASSERT_EQ(decoded->Height, 40);
    // Away from the colour edges JPEG keeps flat colours close.
    const struct {
        // In this block the colours change at column 10 and row 20. Each probe stays at least 8
        // pixels away from both, since lossy coding blurs across an edge, and the tolerance of 16
        // covers what remains.
        int x, y;
        Rgb colour;
    } probes[] = {{2, 4, kRed}, {25, 4, kGreen}, {2, 34, kBlue}, {25, 34, kWhite}};
    for (const auto& p : probes) {
        const auto got = At(*decoded, p.x, p.y);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], p.colour[k], 16) << p.x << "," << p.y << " channel " << k;
    }
    // A texture of a size alone still encodes as its mid-grey image.
    const auto grey = Engine::UI::DecodeImage(Engine::Texture2D(8, 8).EncodeToJPG(75));
    ASSERT_TRUE(grey);
    EXPECT_NEAR(At(*grey, 4, 4)[0], 128, 2);
    // A 2 x 2 texture needs 16 bytes at four to a pixel, and it is given 3.
    EXPECT_FALSE(Engine::Texture2D(2, 2, std::vector<std::uint8_t>(3)).HasPixels()) << "a wrong pixel count is dropped";
}

}  // namespace

