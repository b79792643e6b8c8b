/*
 * Turns a label's string into quads, one per visible character, just before the canvases draw.
 * Changing the text, size or render mode only raises a flag and marks the vertices dirty; the
 * pre-render callback sees the dirty count move and runs Rebuild, which regenerates while the flag
 * is up. A failed generation leaves the flag up.
 */
#include "engine/ui/controls/StyledText.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/ui/CanvasRendering.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {
namespace {
constexpr float Advance = 0.6f;      // x the font size
constexpr float GlyphWidth = 0.5f;
constexpr float GlyphHeight = 0.7f;
constexpr float BaselineDrop = 0.35f;  // below the rectangle's middle

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

void StyledText::OnActivated() {
    Graphic::OnActivated();
    beforeDraw_ = CanvasRendering::WillRenderCanvases(GetWorld()).Connect([this] {
        if (VerticesDirtyCount() == rebuiltAtDirtyCount_) return;
        rebuiltAtDirtyCount_ = VerticesDirtyCount();  // a change made by the rebuild asks for another
        Rebuild(CanvasUpdate::PreRender);
    });
}

void StyledText::OnDeactivated() {
    Graphic::OnDeactivated();
    beforeDraw_ = {};
}

void StyledText::SetRenderMode(TextRenderFlags mode) {
    if (mode == renderMode_) return;
    renderMode_ = mode;
    havePropertiesChanged_ = true;
    SetVerticesDirty();
}

void StyledText::Rebuild(CanvasUpdate update) {
    if (update != CanvasUpdate::PreRender || !havePropertiesChanged_) return;
    ForceMeshUpdate();
}

Signal<StyledText&>& StyledText::GenerationFailed() {
    static Signal<StyledText&> failed;
    return failed;
}

// By now the pre-render callback has recorded the dirty count, so a retry there needs a fresh
// mark; a GenerationFailed listener can give it with SetVerticesDirty.
void StyledText::ForceMeshUpdate() {
    bool generated = false;
    try {
        generated = GenerateTextInfo();
    } catch (const std::exception&) {
        generated = false;
    }
    if (!generated) {
        // The change stays pending: the next rebuild (a repair's dirty mark) tries again.
        GetWorld().GetConsole().LogWarning("Text generation failed; the label keeps its last mesh", this);
        GenerationFailed().Invoke(*this);
        return;
    }
    havePropertiesChanged_ = false;
    if (renderMode_ != TextRenderFlags::DontRender) UpdateVertexData();
}

bool StyledText::GenerateTextInfo() {
    const Rect rect = GetRectTransform().GetRect();
    const float size = fontSize_;
    // Tested before textInfo_ is touched, so this exit keeps the previous quads.
    if (!std::isfinite(size) || !std::isfinite(rect.XMin()) || !std::isfinite(rect.YMin()) ||
        !std::isfinite(rect.width) || !std::isfinite(rect.height))
        return false;
    // At size 36 the baseline lies 12.6 below the middle and quads rise 25.2 from it, which
    // centres them vertically.
    const float baseline = rect.Center().y - BaselineDrop * size;
    textInfo_.characterCount = static_cast<int>(text_.size());
    textInfo_.characterInfo.resize(text_.size());
    textInfo_.meshInfo.resize(1);
    std::vector<Vec3>& vertices = textInfo_.meshInfo[0].vertices;
    vertices.clear();
    float pen = rect.XMin();
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool any = false;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        TextCharacterInfo& info = textInfo_.characterInfo[i];
        info.character = text_[i];
        info.isVisible = !IsWhiteSpace(text_[i]);
        info.materialReferenceIndex = 0;
        // Taken before the quad is added: in "a b" the characters get 0, 4 and 4, the space
        // sharing b's index.
        info.vertexIndex = static_cast<int>(vertices.size());
        info.baseLine = baseline;
        info.bottomLeft = {pen, baseline, 0.0f};
        info.topRight = {pen + GlyphWidth * size, baseline + GlyphHeight * size, 0.0f};
        // Advances before the white-space skip, so a space still takes room: at size 10, "a b"
        // puts b 12 right of a.
        pen += Advance * size;
        if (!info.isVisible) continue;
        const Vec3 bl = info.bottomLeft;
        const Vec3 tr = info.topRight;
        vertices.insert(vertices.end(), {bl, {bl.x, tr.y, 0.0f}, tr, {tr.x, bl.y, 0.0f}});
        // The first visible quad seeds the extent; starting from the zeros would stretch it to the
        // origin.
        minX = any ? std::min(minX, bl.x) : bl.x;
        maxX = any ? std::max(maxX, tr.x) : tr.x;
        minY = any ? std::min(minY, bl.y) : bl.y;
        maxY = any ? std::max(maxY, tr.y) : tr.y;
        any = true;
    }
    textBounds_ = any ? Rect::FromMinMax({minX, minY}, {maxX, maxY}) : Rect{rect.XMin(), baseline, 0.0f, 0.0f};
    return true;
}

void StyledText::UpdateVertexData() {
    uploaded_.resize(textInfo_.meshInfo.size());
    // Copies the vertices, so later edits to the quads show only after another upload.
    for (std::size_t i = 0; i < textInfo_.meshInfo.size(); ++i) uploaded_[i] = textInfo_.meshInfo[i].vertices;
    ++uploadCount_;
}

}  // namespace Engine::UI
