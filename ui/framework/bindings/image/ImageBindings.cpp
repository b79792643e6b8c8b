/*
 * Carries values from a view model to the pictures, colours and canvas order of the object a
 * binding sits on. A binding looks up its target component in its first-frame or creation step,
 * and ReceiveValue then converts the incoming value and writes it to that component. A missing
 * target makes some bindings throw on receipt, while others log a warning or do nothing. The
 * sprite bindings also track what they built: the new sprite goes on screen first, and only then
 * is the replaced one destroyed. ColorFromScrollView has a second input, the scroll position, and
 * repaints when either input changes.
 */
#include "ui/framework/bindings/image/ImageBindings.h"

#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/SpriteSwap.h"
#include "ui/framework/bindings/collection/ValueSequence.h"
#include "ui/framework/bindings/layout/NumberValue.h"
#include "ui/framework/bindings/text/TextBindings.h"

namespace KivoGUI {

using Engine::UI::Sprite;
using Engine::UI::Texture2D;

namespace {
// The rect spans the whole texture, so a 64 by 32 texture gives {0, 0, 64, 32}. A null texture
// gives an empty rect instead of a crash. Each call makes a new sprite that the calling binding
// has to destroy.
std::shared_ptr<Sprite> BuildSprite(const std::shared_ptr<Texture2D>& texture, Engine::UI::Vec4 border) {
    const float w = texture ? static_cast<float>(texture->width) : 0.0f;
    const float h = texture ? static_cast<float>(texture->height) : 0.0f;
    return Sprite::Create(texture, {0, 0, w, h}, {0.5f, 0.5f}, 100.0f, border);
}
// Items that are not colours are skipped, so a list of red, a number and blue gives two colours
// and still passes the callers' check for two. The result is empty both for a value that is no
// list and for a list without colours; callers that must tell these apart test the value
// themselves first.
std::vector<Engine::Color> Colours(const Engine::Value& val) {
    std::vector<Engine::Value> items;
    std::vector<Engine::Color> out;
    if (!ValueSequence::TryGet(val, items)) return out;
    for (const Engine::Value& v : items)
        if (auto c = ColorOf(v)) out.push_back(*c);
    return out;
}
}  // namespace

// --- ImageBinding -------------------------------------------------------------

void ImageBinding::OnFirstFrame() {
    // The image and its starting alpha are read before the base step. Once a null has been shown
    // with invisibleWhenNull the alpha is 0, and reading it then would lose the value to restore.
    image = GetComponent<Engine::UI::Image>();
    if (Engine::UI::Image* i = image.Get()) originalAlpha = i->GetColor().a;
    PropertyBinding::OnFirstFrame();
}

// owned_ never holds the placeholder, because Show filters it out, so the two Destroy calls cannot
// hit the same sprite.
void ImageBinding::OnTeardown() {
    PropertyBinding::OnTeardown();
    ReleaseOwned();
    if (nullSprite) nullSprite->Destroy();
}

void ImageBinding::ReleaseOwned() {
    if (owned_) owned_->Destroy();
    owned_.reset();
}

// Built on first use and kept for later nulls. The IsDestroyed test makes a new one if something
// else destroyed the placeholder in the meantime.
std::shared_ptr<Sprite> ImageBinding::NullSprite() {
    if (!nullSprite || nullSprite->IsDestroyed()) nullSprite = BuildSprite(Texture2D::Create(8, 8, "NullSprite"), {});
    return nullSprite;
}

namespace {
// A graphic's life block and the lines after the component's own (its
// colour, sprite and dirty marks; a raise calls none of its virtuals).
template <class T>
void AddGraphicMemory(ListenerMemory& memory, const Engine::Ref<T>& graphic) {
    memory.Add(graphic.LifeBlock().get());
    // Adds the addresses at byte offsets 64 and 128 of the graphic. Without a live graphic, only
    // the life block entry above is made.
    if (const T* g = graphic.Get())
        for (std::size_t offset = 64; offset < 3 * 64; offset += 64) memory.Add(reinterpret_cast<const char*>(g) + offset);
}
}  // namespace

// The range runs from the inherited receiveDelaySeconds to the end of ImageBinding, so fields that
// a subclass adds lie outside it.
void ImageBinding::AddViewMemory(ListenerMemory& memory) const {
    memory.AddRange(&receiveDelaySeconds, reinterpret_cast<const char*>(this) + sizeof(ImageBinding));  // its own fields
    AddGraphicMemory(memory, image);
}

// The range ends just past _imageComponent, the last field. A field declared after it would not be
// covered until this end is moved; ColorBinding depends on graphic in the same way.
void ImageAlphaBinding::AddViewMemory(ListenerMemory& memory) const {
    memory.AddRange(&receiveDelaySeconds, &_imageComponent + 1);
    AddGraphicMemory(memory, _imageComponent);
}

void ColorBinding::AddViewMemory(ListenerMemory& memory) const {
    memory.AddRange(&receiveDelaySeconds, &graphic + 1);
    AddGraphicMemory(memory, graphic);
}

// ownedBySender tells whether the sprite belongs to the view model (true) or was made here
// (false). It decides only whether this binding may destroy the sprite later.
void ImageBinding::Show(const std::shared_ptr<Sprite>& sprite, bool ownedBySender) {
    Engine::UI::Image* i = image.Get();
    if (!i) throw std::runtime_error("ImageBinding has no Image");
    std::shared_ptr<Sprite> shown = sprite;
    bool built = !ownedBySender;
    // A sliced copy replaces the sent sprite on screen, but the sent sprite
    // stays its sender's: it may be shown elsewhere too (a cached picture).
    // Only the copies this binding built are released. [dc:image-binding-keeps-sent-sprite]
    if (!slicedBorders.IsZero()) {
        shown = BuildSprite(sprite->texture, slicedBorders);
        built = true;
    }
    // The old sprite is held in a local until the image has the new one, so the image is not left
    // pointing at a destroyed sprite in between. The placeholder is kept out of owned_, or the
    // next picture would destroy it and the following null would have to build it again.
    std::shared_ptr<Sprite> previous = owned_;
    owned_ = built && shown != nullSprite ? shown : nullptr;
    i->SetSprite(Engine::Value::BoxShared(shown));
    if (previous && previous != owned_) previous->Destroy();
}

// Has to run after Show, because the size is read back from the sprite now on the image. With
// sliced borders that is the copy, whose rect is the whole texture: 64 by 32 gives a width of 64
// and a height of 32.
void ImageBinding::Finish() {
    Engine::UI::Image* i = image.Get();
    if (!i) return;
    if (!slicedBorders.IsZero()) i->SetType(Engine::UI::ImageType::Sliced);
    if (setToNativeSize)
        if (auto s = Engine::UI::SpriteOf(i->Sprite()))
            if (auto* r = GetComponent<Engine::UI::RectTransform>()) {
                r->SetSizeWithCurrentAnchors(Engine::UI::Axis::Horizontal, s->rect.width);
                r->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, s->rect.height);
            }
}

// A value that is neither null, a sprite nor a texture leaves the current sprite in place, but the
// alpha is still restored and Finish still runs.
void ImageBinding::ReceiveValue(const Engine::Value& val) {
    Engine::UI::Image* i = image.Get();
    if (!i) throw std::runtime_error("ImageBinding has no Image");
    if (!val.IsNull()) {
        if (invisibleWhenNull) {
            Engine::Color c = i->GetColor();
            c.a = originalAlpha;
            i->SetColor(c);
        }
        if (auto sprite = Engine::UI::SpriteOf(val)) Show(sprite, true);
        else if (auto texture = Engine::UI::TextureOf(val)) Show(BuildSprite(texture, slicedBorders), false);
    } else {
        // Leaves before the alpha change and Finish, so with ignoreNull set, invisibleWhenNull has
        // no effect on a null.
        if (ignoreNull) return;
        if (invisibleWhenNull) {
            Engine::Color c = i->GetColor();
            c.a = 0.0f;
            i->SetColor(c);
        }
        Show(NullSprite(), false);
    }
    Finish();
}

// Null skips the base method, so ignoreNull and invisibleWhenNull play no part in it, and a
// missing Image is tolerated here though the base throws. A sprite built earlier stays in owned_
// until the next Show or the teardown.
void NullableImageBinding::ReceiveValue(const Engine::Value& val) {
    if (val.IsNull()) {
        if (Engine::UI::Image* i = image.Get()) i->SetSprite(Engine::Value());
        return;
    }
    ImageBinding::ReceiveValue(val);
}

// --- ButtonImageBinding -------------------------------------------------------

void ButtonImageBinding::OnFirstFrame() {
    _button = GetComponent<Engine::UI::Selectable>();
    PropertyBinding::OnFirstFrame();
}

// owned_ is only ever set to a freshly built sprite, never to the placeholder, so each is
// destroyed once.
void ButtonImageBinding::OnTeardown() {
    PropertyBinding::OnTeardown();
    if (owned_) owned_->Destroy();
    if (_nullSprite) _nullSprite->Destroy();
}

void ButtonImageBinding::ReceiveValue(const Engine::Value& val) {
    std::shared_ptr<Sprite> chosen;
    bool built = false;
    if (val.IsNull()) {
        if (!_nullSprite) _nullSprite = BuildSprite(Texture2D::Create(8, 8, "NullSprite"), {});
        chosen = _nullSprite;
    } else if (auto sprite = Engine::UI::SpriteOf(val)) {
        chosen = sprite;
    } else if (auto texture = Engine::UI::TextureOf(val)) {
        chosen = BuildSprite(texture, slicedBorders);
        built = true;
    } else {
        return;
    }
    // A sprite built from a texture already has the borders, hence the test of built. A received
    // sprite or the placeholder gets a sliced copy, and the original is left alone.
    if (!slicedBorders.IsZero() && !built) {
        chosen = BuildSprite(chosen->texture, slicedBorders);
        built = true;
    }
    if (buttonImageTarget != ButtonImageTarget::Pressed) return;
    if (!_button) throw std::runtime_error("ButtonImageBinding has no button");
    Engine::UI::SpriteSwap* swap = GetComponent<Engine::UI::SpriteSwap>();
    // The swap component is added on the first value if the object has none; later values find and
    // reuse it.
    if (!swap) swap = &GetGameObject().AddComponent<Engine::UI::SpriteSwap>();
    swap->spriteState = Engine::UI::SpriteState{};
    swap->spriteState.pressedSprite = Engine::Value::BoxShared(chosen);
    // Done after the swap has the new sprite. When chosen is the sender's sprite or the
    // placeholder, owned_ becomes null, so a later value will not destroy it.
    if (owned_ && owned_ != chosen) owned_->Destroy();
    owned_ = built ? chosen : nullptr;
}

// --- Other image bindings -----------------------------------------------------

void RawImageBinding::OnFirstFrame() {
    image = GetComponent<Engine::UI::RawImage>();
    PropertyBinding::OnFirstFrame();
}
// The result of TextureOf is passed on without a null check, so a value that yields no texture
// also reaches SetTexture.
void RawImageBinding::ReceiveValue(const Engine::Value& val) {
    Engine::UI::RawImage* i = image.Get();
    if (!i) throw std::runtime_error("RawImageBinding has no RawImage");
    i->SetTexture(Engine::UI::TextureOf(val));
}

void ImageAlphaBinding::OnFirstFrame() {
    _imageComponent = GetComponent<Engine::UI::Image>();
    if (!_imageComponent) GetWorld().GetConsole().LogWarning("ImageAlphaBinding has no Image component to operate on", this);
    PropertyBinding::OnFirstFrame();
}
// Only a float is accepted: 0.5f sets the alpha, while an integer 1 is ignored. ImageFillBinding
// differs, as it converts its value with ToFloat.
void ImageAlphaBinding::ReceiveValue(const Engine::Value& val) {
    Engine::UI::Image* i = _imageComponent.Get();
    if (!i || val.Kind() != Engine::ValueKind::Float) return;
    Engine::Color c = i->GetColor();
    c.a = val.As<float>();
    i->SetColor(c);
}

void ImageFillBinding::OnFirstFrame() {
    image = GetComponent<Engine::UI::Image>();
    PropertyBinding::OnFirstFrame();
}
void ImageFillBinding::ReceiveValue(const Engine::Value& val) {
    Engine::UI::Image* i = image.Get();
    if (!i) throw std::runtime_error("ImageFillBinding has no Image");
    i->SetFillAmount(ToFloat(val));
}

void ColorBinding::OnFirstFrame() {
    graphic = GetComponent<Engine::UI::Graphic>();
    if (!graphic)
        GetWorld().GetConsole().LogWarning("Binding has no Graphic component to operate on - will be ignored", this);
    PropertyBinding::OnFirstFrame();
}
// Replaces the whole colour including alpha. Values of another type leave the graphic as it is.
void ColorBinding::ReceiveValue(const Engine::Value& val) {
    Engine::UI::Graphic* g = graphic.Get();
    if (!g) return;
    if (auto c = val.TryAs<Engine::Color>()) g->SetColor(*c);
}

// The scroll view has to be assigned before creation, since this is the only place that subscribes
// to it. The callback holds a Ref and tests it, so a scroll event arriving after this binding is
// gone does nothing.
void ColorFromScrollView::OnCreated() {
    PropertyBinding::OnCreated();
    _graphic = GetComponent<Engine::UI::Graphic>();
    if (Engine::UI::ScrollRect* s = _scrollView.Get()) {
        subscription_ = s->OnValueChanged().Connect([self = Engine::Ref<ColorFromScrollView>(this)](Engine::Vec2 p) {
            if (self) self->Recolour(p);
        });
    }
}

// A value that is no list gives white, but a list with fewer than two colours throws, and does so
// before either field changes. The last scroll position is applied again at the end, so new
// colours show without waiting for a scroll.
void ColorFromScrollView::ReceiveValue(const Engine::Value& val) {
    std::vector<Engine::Value> items;
    if (ValueSequence::TryGet(val, items)) {
        const std::vector<Engine::Color> colours = Colours(val);
        if (colours.size() < 2) throw std::out_of_range("ColorFromScrollView needs two colours");
        _colorA = colours[0];
        _colorB = colours[1];
    } else {
        _colorA = _colorB = Engine::Color::White();
    }
    Recolour(_normalizedValue);
}

// Position 0 gives _colorA and 1 gives _colorB; from black to white, 0.25 gives a dark grey of
// 0.25 per channel. The position is stored even without a graphic.
void ColorFromScrollView::Recolour(Engine::Vec2 p) {
    _normalizedValue = p;
    if (Engine::UI::Graphic* g = _graphic.Get())
        g->SetColor(Engine::Color::Lerp(_colorA, _colorB, _trackedOrientation == TrackedOrientation::Vertical ? p.y : p.x));
}

void GradientEffectBinding::OnFirstFrame() {
    _effect = GetComponent<Engine::UI::IGradientColors>();
    PropertyBinding::OnFirstFrame();
}

// The check for two colours comes before both setters, so a list that is too short throws and
// leaves the old gradient whole.
void GradientEffectBinding::ReceiveValue(const Engine::Value& val) {
    Engine::UI::IGradientColors* effect = _effect.Get();
    if (!effect) throw std::runtime_error("GradientEffectBinding has no gradient effect");
    std::vector<Engine::Value> items;
    Engine::Color top = Engine::Color::White();
    Engine::Color bottom = Engine::Color::White();
    if (ValueSequence::TryGet(val, items)) {
        const std::vector<Engine::Color> colours = Colours(val);
        if (colours.size() < 2) throw std::out_of_range("GradientEffectBinding needs two colours");
        top = colours[0];
        bottom = colours[1];
    }
    effect->SetColorTop(top);
    effect->SetColorBottom(bottom);
    if (auto* g = GetComponent<Engine::UI::Graphic>()) g->SetVerticesDirty();
}

void CanvasOrderBinding::OnFirstFrame() {
    _canvas = GetComponent<Engine::UI::Canvas>();
    PropertyBinding::OnFirstFrame();
}
// There is no conversion here: a float such as 2.0 or a text "2" throws, and the canvas keeps its
// order.
void CanvasOrderBinding::ReceiveValue(const Engine::Value& val) {
    Engine::UI::Canvas* c = _canvas.Get();
    if (!c) throw std::runtime_error("CanvasOrderBinding has no Canvas");
    if (val.Kind() != Engine::ValueKind::Int) throw std::invalid_argument("the sorting order must be an integer");
    c->SetSortingOrder(val.As<int>());
}

void MatchCanvasColor::OnFirstFrame() {
    Component::OnFirstFrame();
    thisRenderer = GetComponent<Engine::UI::Image>();
}
// Both references are tested each frame, so the copy pauses while either image is missing. Alpha
// is copied too, which overrides a colour set on this image earlier in the frame.
void MatchCanvasColor::OnLateFrame() {
    Component::OnLateFrame();
    if (otherRenderer && thisRenderer) thisRenderer->SetColor(otherRenderer->GetColor());
}

}  // namespace KivoGUI
