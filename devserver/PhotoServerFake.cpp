/*
 * Serves small generated PNG pictures by number. Handle checks the route, Photo paints the four
 * quadrants and encodes them, and QuadrantColour picks each colour, so a test can work out the
 * expected pixel without decoding a stored file.
 */
#include "devserver/PhotoServerFake.h"

#include <cstdio>
#include <string>
#include <vector>

#include "devserver/PngBytes.h"

namespace Dice::Testing {

PhotoServerFake::Rgb PhotoServerFake::QuadrantColour(int n, Quadrant quadrant) {
    // Red, green, blue and white, turned by one place for each photo.
    static constexpr Rgb colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    // Photo 2, bottom right: (3 + 2 - 1) % 4 = 0, red. The turn repeats after four photos, so
    // photo 5 has the colours of photo 1.
    return colours[(static_cast<int>(quadrant) + n - 1) % 4];
}

Bytes PhotoServerFake::Photo(int n) {
    if (n < 1 || n > PhotoCount) return {};
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(PhotoWidth) * PhotoHeight * 3);
    for (int y = 0; y < PhotoHeight; ++y)
        for (int x = 0; x < PhotoWidth; ++x) {
            const bool right = x >= PhotoWidth / 2, bottom = y >= PhotoHeight / 2;
            const Quadrant q = bottom ? (right ? Quadrant::BottomRight : Quadrant::BottomLeft)
                                      : (right ? Quadrant::TopRight : Quadrant::TopLeft);
            const Rgb c = QuadrantColour(n, q);
            pixels.insert(pixels.end(), c.begin(), c.end());
        }
    return PngBytes(PhotoWidth, PhotoHeight, PNG_FORMAT_RGB, pixels);
}

std::optional<ScriptedReply> PhotoServerFake::Handle(const RecordedRequest& request) const {
    const std::string route = request.Route();
    if (request.Method != "GET" || route.rfind("photos/", 0) != 0) return std::nullopt;
    int n = 0;
    char end = 0;
    // The last letter is read with %c so that a count of 2 proves the text after the number
    // matched. Building the route again refuses what sscanf lets through, such as "photos/01.png"
    // or text after ".png".
    if (std::sscanf(route.c_str(), "photos/%d.pn%c", &n, &end) != 2 || end != 'g' ||
        route != "photos/" + std::to_string(n) + ".png")
        return ScriptedReply::Empty(404);
    Bytes png = Photo(n);
    if (png.empty()) return ScriptedReply::Empty(404);
    ScriptedReply reply = ScriptedReply::Envelope(std::move(png));
    reply.ContentType = "image/png";
    reply.ScrambleIfEncrypted = false;
    return reply;
}

}  // namespace Dice::Testing
