#pragma once
// StyledText: rich text with font materials and automatic sizing (the text
// component of most screens; Text is the basic one). RawImage shows a texture
// directly. Headless: both keep what they would draw.
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Assets.h"

namespace Engine::UI {

// The per-text instance of the font material.
struct FontMaterial {
    Color underlayColor = Color::Black();
};

class StyledText : public Graphic {
    ENGINE_CLASS(StyledText, Graphic)
public:
    static void Describe(ClassBuilder<StyledText>& c) { c.Property("text", &StyledText::GetText, &StyledText::SetText); }

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); SetVerticesDirty(); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    bool EnableAutoSizing() const { return autoSizing_; }
    void SetEnableAutoSizing(bool on) { autoSizing_ = on; }
    float FontSizeMin() const { return fontSizeMin_; }
    void SetFontSizeMin(float v) { fontSizeMin_ = v; }
    float FontSizeMax() const { return fontSizeMax_; }
    void SetFontSizeMax(float v) { fontSizeMax_ = v; }
    FontMaterial& FontMaterialInstance() { return material_; }

private:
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
