/*
 * Bends a label's characters along a curve by editing the quads the label has generated and
 * uploading them itself. Rebuild lets the base class work first, then at the pre-render stage
 * either hands drawing back to the label or turns it off and calls WarpText. WarpText regenerates
 * the quads, moves and turns the visible ones in place, and uploads the result.
 */
#include "ui/widgets/text/WarpableText.h"

#include <algorithm>
#include <cmath>

namespace Zidavo::Client {

using Engine::UI::CanvasUpdate;
using Engine::UI::TextRenderFlags;
using Engine::UI::Vec3;

namespace {
constexpr float SlopeStep = 0.0001f;  // of the text width
constexpr float DegreesPerRadian = 57.29578f;
}  // namespace

void WarpableText::OnActivated() {
    StyledText::OnActivated();
    Rebuild(CanvasUpdate::PreRender);
    // The first rebuild can come before the label's layout is final.
    StartRoutine(RebuildNextFrame());
}

Engine::Routine WarpableText::RebuildNextFrame() {
    co_await Engine::WaitFrame();
    Rebuild(CanvasUpdate::PreRender);
}

void WarpableText::Rebuild(CanvasUpdate update) {
    StyledText::Rebuild(update);
    if (update != CanvasUpdate::PreRender) return;
    if (!enableVertexWarping) {
        SetRenderMode(TextRenderFlags::Render);
        return;
    }
    SetRenderMode(TextRenderFlags::DontRender);  // the warped quads are uploaded here, not by the label
    WarpText();
}

void WarpableText::WarpText() {
    // Every warp starts from fresh, unwarped quads.
    SetHavePropertiesChanged(true);
    // The loop below overwrites the vertices it reads, so warping the same quads a second time
    // would bend them twice.
    ForceMeshUpdate();
    Engine::UI::TextInfo& info = GetTextInfo();
    const int n = info.characterCount;
    if (!HasMesh() || n == 0 || static_cast<int>(info.characterInfo.size()) < n) return;
    const Engine::Rect bounds = TextBounds();
    const float minX = bounds.XMin();
    const float maxX = bounds.XMax();
    const float width = maxX - minX;
    if (width <= 0.0f) {  // no place across the text to read the curve at: show it flat
        UpdateVertexData();
        return;
    }
    // The lift grows with the length of the text: with 10 characters, a multiplier of 1 and the
    // default curve, the scale is 10 and a character centred on the left edge drops by 10.
    const float scale = static_cast<float>(n) * scaleMultiplierPerCharacter;
    for (int i = 0; i < n; ++i) {
        const Engine::UI::TextCharacterInfo& c = info.characterInfo[static_cast<std::size_t>(i)];
        if (!c.isVisible) continue;
        const auto meshIndex = static_cast<std::size_t>(c.materialReferenceIndex);
        if (meshIndex >= info.meshInfo.size()) continue;
        std::vector<Vec3>& vertices = info.meshInfo[meshIndex].vertices;
        const auto first = static_cast<std::size_t>(c.vertexIndex);
        if (first + 4 > vertices.size()) continue;

        const Vec3 middle{(vertices[first].x + vertices[first + 2].x) / 2, c.baseLine, 0.0f};
        const float t = (middle.x - minX) / width;
        const float y0 = vertexCurve.Evaluate(t);
        const float y1 = vertexCurve.Evaluate(t + SlopeStep);
        // Works out as width * SlopeStep: a width of 200 gives a dx of 0.02, and a dy of 0.02 is
        // then a slope of 45 degrees.
        const float dx = width * (t + SlopeStep) + minX - middle.x;
        const float dy = (y1 - y0) * scale;
        const float length = std::sqrt(dx * dx + dy * dy);
        float angle = length > 0.0f ? std::acos(std::clamp(dx / length, -1.0f, 1.0f)) * DegreesPerRadian : 0.0f;
        // acos loses the sign of dy, so a dy of -0.02 also gives 45 degrees here and becomes 315,
        // a clockwise turn.
        if (dy <= 0.0f) angle = 360.0f - angle;  // falling or flat there: turn the other way
        const float radians = angle / DegreesPerRadian;
        const float cosA = std::cos(radians);
        const float sinA = std::sin(radians);
        const float lift = y0 * scale;
        for (std::size_t v = first; v < first + 4; ++v) {
            // Taken relative to the character's middle on the baseline, so that the turn does not
            // shift it sideways.
            const float x = vertices[v].x - middle.x;
            const float y = vertices[v].y - middle.y;
            vertices[v] = {x * cosA - y * sinA + middle.x, x * sinA + y * cosA + lift + middle.y, vertices[v].z};
        }
    }
    UpdateVertexData();
}

}  // namespace Zidavo::Client
