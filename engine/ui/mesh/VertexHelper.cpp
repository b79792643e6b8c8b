/*
 * Converts between indexed triangles and flat vertex streams; going through a stream and back
 * unshares vertices, so a quad's 4 become 6.
 */
#include "engine/ui/mesh/VertexHelper.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

Color32 Color32::From(Color c) {
    auto channel = [](float v) {
        // Clamping first keeps the result within a byte; 0.5 gives 127.5, rounded to 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices_.size());
    // at() throws std::out_of_range for an index without a vertex.
    for (int index : indices_) stream.push_back(vertices_.at(static_cast<std::size_t>(index)));
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    const std::size_t usable = stream.size() - stream.size() % 3;
    for (std::size_t i = 0; i < usable; i += 3) {
        const int base = static_cast<int>(vertices_.size());
        vertices_.insert(vertices_.end(), stream.begin() + static_cast<std::ptrdiff_t>(i),
                         stream.begin() + static_cast<std::ptrdiff_t>(i + 3));
        AddTriangle(base, base + 1, base + 2);
    }
}

void VertexHelper::AddQuad(const std::array<UIVertex, 4>& corners) {
    // Read before the insert: with 4 vertices present, the triangles are 4, 5, 6 and 6, 7, 4,
    // sharing the diagonal.
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), corners.begin(), corners.end());
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base + 2, base + 3, base);
}

}  // namespace Engine::UI
