#pragma once
// The social network's photo host, for the albums the social stand-in lists:
// "photos/N.png", N from 1 to PhotoCount, each a PNG of PhotoWidth x
// PhotoHeight pixels in four quadrants of plain colours (QuadrantColour), so
// a crop of it can be told by its colours. Other routes are not its own.
//
//   PhotoServerFake photos;
//   if (auto reply = photos.Handle(request)) return *reply;
#include <array>
#include <cstdint>
#include <optional>

#include "devserver/LoopbackGameServer.h"

namespace Dice::Testing {

class PhotoServerFake {
public:
    static constexpr int PhotoCount = 5;
    static constexpr int PhotoWidth = 200;
    static constexpr int PhotoHeight = 150;
    enum class Quadrant { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };
    using Rgb = std::array<std::uint8_t, 3>;

    // The colour of a quadrant of photo n (1 to PhotoCount).
    static Rgb QuadrantColour(int n, Quadrant quadrant);
    // The PNG of photo n; empty for another n.
    static Bytes Photo(int n);

    std::optional<ScriptedReply> Handle(const RecordedRequest& request) const;
};

}  // namespace Dice::Testing
