#pragma once
// StyledText: rich text with font materials and automatic sizing (the text
// component of most screens; Text is the basic one). RawImage shows a texture
// directly. Headless: both keep what they would draw.
//
// A styled text lays its string out as one quad per character (TextInfo) and
// uploads the quads as its mesh. It regenerates them in its rebuild for the
// pre-render stage, which runs just before the canvases are drawn whenever
// its vertices were marked dirty (text, size or render mode changed); with
// the render mode DontRender it generates without uploading, so that a
// subclass can change the quads and upload them itself (UpdateVertexData).
//
// The headless layout is one line, one character per byte, from the left of
// the rectangle: each character advances 0.6 x the font size; a visible
// character's quad is 0.5 x the size wide and 0.7 x the size high on the
// baseline, which lies 0.35 x the size below the rectangle's middle. White
// space advances but is not visible (it has no quad).
//
// A generation that cannot lay the text out (a size or rectangle that is not
// a finite number, or a step that throws) keeps the last quads and the
// change pending, logs a warning and raises GenerationFailed with the label,
// so that a repair service can mark it dirty for another try.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Subscription.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Vec3.h"
#include "engine/ui/controls/Assets.h"
#include "engine/ui/controls/LayoutPasses.h"

namespace Engine::UI {

// The per-text instance of the font material.
struct FontMaterial {
    Color underlayColor = Color::Black();
};

enum class TextRenderFlags { Render = 0, DontRender = 1 };

struct TextCharacterInfo {
    char character = 0;
    bool isVisible = false;
    int materialReferenceIndex = 0;  // which mesh of meshInfo holds its quad
    int vertexIndex = 0;             // its first vertex there: bottom-left, top-left, top-right, bottom-right
    float baseLine = 0.0f;
    Vec3 bottomLeft;
    Vec3 topRight;
};

struct TextMeshInfo {
    std::vector<Vec3> vertices;
};

struct TextInfo {
    int characterCount = 0;
    std::vector<TextCharacterInfo> characterInfo;
    std::vector<TextMeshInfo> meshInfo;  // one per material (headless: one)
};

class StyledText : public Graphic, public ICanvasElement {
    ENGINE_CLASS(StyledText, Graphic)
public:
    static void Describe(ClassBuilder<StyledText>& c) {
        c.Property("text", &StyledText::GetText, [](StyledText& t, std::string text) { t.SetText(std::move(text)); });
    }

    const std::string& GetText() const { return text_; }
    // A text bound to a countdown changes every second: copied into the
    // buffer it already has, it allocates nothing once the buffer is long enough.
    void SetText(const std::string& text) {
        text_.assign(text);
        havePropertiesChanged_ = true;
        SetVerticesDirty();
    }
    void SetText(std::string&& text) {
        text_ = std::move(text);
        havePropertiesChanged_ = true;
        SetVerticesDirty();
    }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) {
        fontSize_ = size;
        havePropertiesChanged_ = true;
        SetVerticesDirty();
    }
    bool EnableAutoSizing() const { return autoSizing_; }
    void SetEnableAutoSizing(bool on) { autoSizing_ = on; }
    float FontSizeMin() const { return fontSizeMin_; }
    void SetFontSizeMin(float v) { fontSizeMin_ = v; }
    float FontSizeMax() const { return fontSizeMax_; }
    void SetFontSizeMax(float v) { fontSizeMax_ = v; }
    FontMaterial& FontMaterialInstance() { return material_; }

    // Pre-render: regenerates the quads when the properties changed and,
    // unless the render mode is DontRender, uploads them. Other stages do
    // nothing here.
    void Rebuild(CanvasUpdate update) override;
    // Regenerates the quads now (uploading them unless DontRender).
    void ForceMeshUpdate();
    // Raised, process-wide, for each label whose generation failed.
    static Signal<StyledText&>& GenerationFailed();
    bool HavePropertiesChanged() const { return havePropertiesChanged_; }
    void SetHavePropertiesChanged(bool changed) { havePropertiesChanged_ = changed; }
    TextRenderFlags RenderMode() const { return renderMode_; }
    // A change marks the vertices dirty, for the next rebuild to follow it.
    void SetRenderMode(TextRenderFlags mode);

    // The characters and their quads as last generated.
    TextInfo& GetTextInfo() { return textInfo_; }
    // False until the quads were first generated.
    bool HasMesh() const { return !textInfo_.meshInfo.empty(); }
    // The extent of the visible quads (empty, at the line's start, without any).
    Rect TextBounds() const { return textBounds_; }
    // Uploads the vertices of every mesh of the text info as they stand.
    void UpdateVertexData();
    // What the last upload sent, per mesh, and how many uploads there were.
    const std::vector<std::vector<Vec3>>& UploadedMeshes() const { return uploaded_; }
    int MeshUploadCount() const { return uploadCount_; }

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    // False when the text could not be laid out (the text info is then unchanged).
    bool GenerateTextInfo();

    TextInfo textInfo_;
    Rect textBounds_;
    std::vector<std::vector<Vec3>> uploaded_;
    int uploadCount_ = 0;
    bool havePropertiesChanged_ = true;
    TextRenderFlags renderMode_ = TextRenderFlags::Render;
    int rebuiltAtDirtyCount_ = -1;
    Subscription beforeDraw_;
    std::string text_;
    float fontSize_ = 36.0f;
    bool autoSizing_ = false;
    float fontSizeMin_ = 18.0f;
    float fontSizeMax_ = 72.0f;
    FontMaterial material_;
};

class RawImage : public Graphic {
    ENGINE_CLASS(RawImage, Graphic)
public:
    const std::shared_ptr<Texture2D>& Texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture2D> t) { texture_ = std::move(t); SetVerticesDirty(); }

private:
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace Engine::UI
