#pragma once
// Bindings that put pictures and colours from a view model into the view.
// Sprites and textures travel as Engine::UI::Sprite / Texture2D shared
// pointers (engine/ui/controls/Assets.h).
//
// Ownership: a binding destroys only sprites it built itself (the nine-slice
// copy of a received sprite, the one built from a texture, its null
// placeholder), when it replaces them or goes away. A sprite received from a
// view model stays the sender's, so one sprite may be shared by many views.
#include <memory>
#include <vector>

#include "engine/Subscription.h"
#include "engine/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/controls/Assets.h"
#include "engine/ui/controls/GradientColors.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/StyledText.h"
#include "ui/framework/bindings/PropertyBinding.h"

namespace KivoGUI {

class ImageBinding : public PropertyBinding {
    ENGINE_CLASS(ImageBinding, PropertyBinding)
public:
    bool setToNativeSize = false;
    bool ignoreNull = false;
    Engine::UI::Vec4 slicedBorders;
    bool invisibleWhenNull = false;

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;
    void ReceiveValue(const Engine::Value& val) override;
    void AddViewMemory(ListenerMemory& memory) const override;
    // Shows `sprite` (or a sliced copy of it); then the sliced type and native size.
    void Show(const std::shared_ptr<Engine::UI::Sprite>& sprite, bool ownedBySender);
    std::shared_ptr<Engine::UI::Sprite> NullSprite();
    void Finish();

    Engine::Ref<Engine::UI::Image> image;
    float originalAlpha = 1.0f;

private:
    void ReleaseOwned();
    std::shared_ptr<Engine::UI::Sprite> nullSprite;
    std::shared_ptr<Engine::UI::Sprite> owned_;  // the sprite this binding built and shows
};

// Null clears the sprite (no placeholder, no alpha change).
class NullableImageBinding : public ImageBinding {
    ENGINE_CLASS(NullableImageBinding, ImageBinding)
protected:
    void ReceiveValue(const Engine::Value& val) override;
};

// Sets the pressed sprite of the button's sprite swap (the highlighted and
// disabled ones become empty); null gives the placeholder, a value that is
// neither a sprite nor a texture does nothing.
class ButtonImageBinding : public PropertyBinding {
    ENGINE_CLASS(ButtonImageBinding, PropertyBinding)
public:
    enum class ButtonImageTarget { Pressed = 0 };
    ButtonImageTarget buttonImageTarget = ButtonImageTarget::Pressed;
    Engine::UI::Vec4 slicedBorders;

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;
    void ReceiveValue(const Engine::Value& val) override;

private:
    Engine::Ref<Engine::UI::Selectable> _button;
    std::shared_ptr<Engine::UI::Sprite> _nullSprite;
    std::shared_ptr<Engine::UI::Sprite> owned_;
};

class RawImageBinding : public PropertyBinding {
    ENGINE_CLASS(RawImageBinding, PropertyBinding)
protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;
    Engine::Ref<Engine::UI::RawImage> image;
};

class ImageAlphaBinding : public PropertyBinding {
    ENGINE_CLASS(ImageAlphaBinding, PropertyBinding)
protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;
    void AddViewMemory(ListenerMemory& memory) const override;
    Engine::Ref<Engine::UI::Image> _imageComponent;
};

class ImageFillBinding : public PropertyBinding {
    ENGINE_CLASS(ImageFillBinding, PropertyBinding)
protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;
    Engine::Ref<Engine::UI::Image> image;
};

class ColorBinding : public PropertyBinding {
    ENGINE_CLASS(ColorBinding, PropertyBinding)
protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;
    void AddViewMemory(ListenerMemory& memory) const override;
    Engine::Ref<Engine::UI::Graphic> graphic;
};

// Blends its graphic's colour between two colours by a scroll position; the
// value is a list of two colours (anything else: both white).
class ColorFromScrollView : public PropertyBinding {
    ENGINE_CLASS(ColorFromScrollView, PropertyBinding)
public:
    enum class TrackedOrientation { Horizontal = 0, Vertical = 1 };
    Engine::Ref<Engine::UI::ScrollRect> _scrollView;
    TrackedOrientation _trackedOrientation = TrackedOrientation::Vertical;

protected:
    void OnCreated() override;
    void ReceiveValue(const Engine::Value& val) override;

private:
    void Recolour(Engine::Vec2 p);
    Engine::Color _colorA = Engine::Color::White();
    Engine::Color _colorB = Engine::Color::White();
    Engine::Vec2 _normalizedValue;
    Engine::Ref<Engine::UI::Graphic> _graphic;
    Engine::Subscription subscription_;
};

// A list of two colours sets the top and bottom colour of the gradient effect
// on its object (a component implementing Engine::UI::IGradientColors);
// anything else makes both white. The graphic is then marked for a rebuild.
class GradientEffectBinding : public PropertyBinding {
    ENGINE_CLASS(GradientEffectBinding, PropertyBinding)
protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;

private:
    Engine::Ref<Engine::UI::IGradientColors> _effect;
};

class CanvasOrderBinding : public PropertyBinding {
    ENGINE_CLASS(CanvasOrderBinding, PropertyBinding)
protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;
    Engine::Ref<Engine::UI::Canvas> _canvas;
};

// Copies another image's colour after every frame's updates.
class MatchCanvasColor : public Engine::Component {
    ENGINE_CLASS(MatchCanvasColor, Engine::Component)
public:
    Engine::Ref<Engine::UI::Image> otherRenderer;

protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    Engine::Ref<Engine::UI::Image> thisRenderer;
};

}  // namespace KivoGUI
