/*
 * Animates the card's page turn as one routine working on a few shared image objects.
 * FlipScratcher derives a path from the start-up geometry and starts Curl, which prepares the
 * images with GrabPage, calls MovePage once per frame and then slides the page off. Flip ends both
 * a finished turn and a restore: it puts the images back under the card and raises the flip
 * signal. The class listens to that signal itself, and this is what clears _isFlipping and allows
 * the next turn.
 */
#include "events/scratchers/UsedScratcherViewModel.h"

#include <cmath>

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "events/scratchers/ScratcherViewModel.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {

using Engine::Vec2;

namespace {

constexpr float Degrees = 180.0f / 3.14159265358979f;

float AngleOf(Vec2 from, Vec2 to) { return std::atan2(to.y - from.y, to.x - from.x); }

void SetPivot(const Engine::Ref<Engine::GameObject>& object, Vec2 pivot) {
    if (object) Engine::UI::RectTransform::Ensure(*object).SetPivot(pivot);
}

void ShowPart(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Keeps the world position, so a picture does not jump on screen when it changes parents. MovePage
// depends on this in every frame.
void Reparent(const Engine::Ref<Engine::GameObject>& object, Engine::GameObject* parent, bool first = false) {
    if (!object || !parent) return;
    object->SetParent(parent, /*worldPositionStays=*/true);
    if (first) object->SetAsFirstSibling();
}

}  // namespace

// A canvas found by name replaces the one from the template; otherwise the template's reference
// stays.
void UsedScratcherViewModel::OnCreated() {
    ViewModel::OnCreated();
    if (Engine::GameObject* canvasObject = GetWorld().FindObject("Canvas"))
        if (auto* canvas = canvasObject->GetComponent<Engine::UI::Canvas>()) _canvas = canvas;
}

// The base screen's own first-frame step is not this page's.
void UsedScratcherViewModel::OnFirstFrame() { StartUpGeometry(); }

void UsedScratcherViewModel::OnTeardown() {
    _onFlipped = {};
    ViewModel::OnTeardown();
}

Vec2 UsedScratcherViewModel::ToWorld(Vec2 local) const {
    return _usedScratcher ? _usedScratcher->GetGameObject().GetTransform().TransformPoint(local) : local;
}

// The done flag is set only once a card exists, so a call made too early can be repeated. For a
// 300 by 400 card at scale 2, a is 600 and b is 800. If the card's world scale is also 2, the
// local points are bottom (0, -400), bottom right (300, -200), bottom left (-300, -200) and top
// (0, 400).
void UsedScratcherViewModel::StartUpGeometry() {
    if (_hasReachedStart || !_usedScratcher) return;
    _hasReachedStart = true;
    const float s = _canvas ? _canvas->ScaleFactor() : 1.0f;
    const Vec2 size = _usedScratcher->Size();
    const float a = std::floor(s * size.x);
    const float b = std::floor(s * size.y);
    // Connected here once, so that each raise of the signal resets _isFlipping through
    // PageFlipped.
    _onFlipped = _onFlip.Connect([self = Engine::Ref<UsedScratcherViewModel>(this)] {
        if (self) self->PageFlipped();
    });
    ShowPart(_scratcherBack, false);
    if (auto* images = FindService<ScratchersStaticImages>(); images && images->DefaultScratcher) {
        const auto& texture = images->DefaultScratcher;
        _newScratcherSprite = Engine::UI::Sprite::Create(
            texture, {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)}, {0.5f, 0.5f}, 100, {});
        if (_usedScratcherImage)
            if (auto* image = _usedScratcherImage->GetComponent<Engine::UI::Image>())
                image->SetSprite(Engine::Value::BoxShared(_newScratcherSprite));
    }
    const auto& card = _usedScratcher->GetGameObject().GetTransform();
    const Vec2 p = card.Position();
    _scratcherBottom = card.InverseTransformPoint(p + Vec2{0, -b});
    _scratcherBottomRight = card.InverseTransformPoint(p + Vec2{a, -b / 2});
    _scratcherBottomLeft = card.InverseTransformPoint(p + Vec2{-a, -b / 2});
    _scratcherTop = card.InverseTransformPoint(p + Vec2{0, b});
    // For the same 300 by 400 card, _radius1 is 600 and _radius2 is 500. The masks become 300 wide
    // and 400 + 0.6 * 300 = 580 high.
    _radius1 = Vec2::Distance(_scratcherBottomLeft, _scratcherBottomRight);
    const float sa = a / s, sb = b / s;
    _radius2 = std::sqrt(sa * sa + sb * sb);
    const Vec2 maskSize{sa, sb + 0.6f * sa};
    for (const auto* mask : {&_clippingPlane, &_shadowImage, &_nextScratcherClip})
        if (*mask) Engine::UI::RectTransform::Ensure(**mask).SetSizeDelta(maskSize);
}

void UsedScratcherViewModel::TurnOnUsedScratcher() {
    if (_usedScratcher && !_usedScratcher->GetGameObject().ActiveSelf()) _usedScratcher->GetGameObject().SetActive(true);
}

void UsedScratcherViewModel::FlipScratcher() {
    // A flip may be asked for before the first frame, and the path below needs the corner points.
    StartUpGeometry();
    if (_isFlipping) return;
    _isFlipping = true;
    // The path is a parabola with its top at the middle of the card, drawn in by a tenth at each
    // side. For the 300 by 400 card, xc is 0, xl is 270, h is 180 and dx is 540 / 30 = 18.
    const float xc = (_scratcherBottomRight.x + _scratcherBottomLeft.x) * 0.5f;
    const float xl = (_scratcherBottomRight.x - _scratcherBottomLeft.x) * 0.5f * 0.9f;
    const float h = std::abs(_scratcherBottomRight.y) * 0.9f;
    const float dx = 2 * xl / static_cast<float>(_animationFramesCount);
    _curlFramesRun = 0;
    _slideStepsRun = 0;
    _curl = StartRoutine(Curl(xc, xl, h, dx));
}

Engine::Routine UsedScratcherViewModel::Curl(float xc, float xl, float h, float dx) {
    // With those numbers y is -180 at both ends and 0 in the middle, so the followed point rises
    // and falls again. A zero width gives a flat path instead of a division by zero.
    auto y = [=](float x) { return xl != 0 ? -h * (x - xc) * (x - xc) / (xl * xl) : 0.0f; };
    float x = xc + xl;
    GrabPage({x, y(x)});
    for (int i = 0; i < _animationFramesCount; ++i) {
        MovePage({x, y(x)});
        ++_curlFramesRun;
        // The curl is counted in frames, not in time: 30 frames last half a second at 60 frames
        // per second.
        co_await Engine::WaitFrame();
        x -= dx;
    }
    // The page beneath steps aside while the turned page slides off: the
    // card set up under it shows through.
    ShowPart(_nextScratcherImage, false);
    // The quotient is about 40, so SlideSteps sets the limit at 39. That moves the plane 39 * 25 =
    // 975 units to the left, and the turned page, its child since MovePage, goes with it.
    const int steps = static_cast<int>(1.0f / SlideStepSeconds);
    for (int step = 0; step < steps && step < SlideSteps; ++step) {
        if (_clippingPlane) {
            auto& plane = _clippingPlane->GetTransform();
            plane.SetPosition(plane.Position() - Vec2{SlideStepDistance, 0});
        }
        ++_slideStepsRun;
        co_await Engine::WaitSeconds(SlideStepSeconds);
    }
    _curl = {};  // finishing now: the restore below must not stop this routine
    if (auto* screen = FindService<ScratcherViewModel>()) screen->ScratcherFlipComplete();
    // Undoes the slide before Flip takes the page out of the plane.
    if (_clippingPlane) _clippingPlane->GetTransform().SetLocalPosition({0, 0});
    ShowPart(_nextScratcherImage, true);
    Flip();
}

void UsedScratcherViewModel::GrabPage(Vec2 point) {
    _followPoint = point;
    // Pivots at opposite sides, 0 and 1, make the two rectangles extend to opposite sides of the
    // fold once MovePage gives them the same position and rotation.
    SetPivot(_nextScratcherClip, {0, 0.12f});
    SetPivot(_clippingPlane, {1, 0.12f});
    if (_nextScratcherImage && _usedScratcherImage) {
        ShowPart(_nextScratcherImage, true);
        SetPivot(_nextScratcherImage, {0, 0});
        auto& next = _nextScratcherImage->GetTransform();
        next.SetPosition(_usedScratcherImage->GetTransform().Position());
        next.SetRotation(0);
        _nextScratcherImage->SetAsFirstSibling();
    }
    // Comes after the same call for the next card's image, so where both share a parent the used
    // card's image ends up ahead of it.
    if (_usedScratcherImage) _usedScratcherImage->SetAsFirstSibling();
    if (_scratcherBack && _usedScratcherImage) {
        ShowPart(_scratcherBack, true);
        _scratcherBack->GetTransform().SetPosition(_usedScratcherImage->GetTransform().Position());
        _scratcherBack->GetTransform().SetRotation(0);
    }
    if (_usedScratcherImage && _newScratcherSprite)
        if (auto* image = _usedScratcherImage->GetComponent<Engine::UI::Image>())
            image->SetSprite(Engine::Value::BoxShared(_newScratcherSprite));
    ShowPart(_shadowImage, true);
}

// For the 300 by 400 card, (270, -180) is within 600 of the bottom left but about 640 from the
// top, so it is pulled in to about (211, -53). The top limit works on the point already held by
// the first, and is the one sure to hold at the end. A length is divided by only when it exceeds a
// radius, so it is not zero.
Vec2 UsedScratcherViewModel::CornerFor(Vec2 followPoint) const {
    Vec2 corner = followPoint;
    const Vec2 fromLeft = followPoint - _scratcherBottomLeft;
    if (fromLeft.Length() > _radius1) corner = _scratcherBottomLeft + fromLeft / fromLeft.Length() * _radius1;
    const Vec2 fromTop = corner - _scratcherTop;
    if (fromTop.Length() > _radius2) corner = _scratcherTop + fromTop / fromTop.Length() * _radius2;
    return corner;
}

void UsedScratcherViewModel::MovePage(Vec2 followPoint) {
    _followPoint = followPoint;
    Engine::GameObject* card = _usedScratcher ? &_usedScratcher->GetGameObject() : nullptr;
    // The last frame left the images nested under the objects that are about to move. They go back
    // to the plane and the card first; otherwise the used card's image would turn along with its
    // clip.
    if (_shadowImage && _clippingPlane) {
        Reparent(_shadowImage, _clippingPlane.Get());
        _shadowImage->GetTransform().SetLocalPosition({0, 0});
        _shadowImage->GetTransform().SetLocalRotation(0);
    }
    Reparent(_scratcherBack, _clippingPlane.Get());
    Reparent(_usedScratcherImage, card, /*first=*/true);

    _corner = CornerFor(followPoint);
    // The fold is the perpendicular bisector between the moved corner and the bottom-right point;
    // t is where it crosses the height of that point. For a corner at (0, 0) and bottom right
    // (300, -200), t0 is (150, -100) and t is 150 - 66.7 = 83.3.
    const Vec2 t0 = (_corner + _scratcherBottomRight) * 0.5f;
    const float alpha = AngleOf(t0, _scratcherBottomRight);
    float t = t0.x - (_scratcherBottomRight.y - t0.y) * std::tan(alpha);
    const float bottomX = _scratcherBottom.x;
    // Stops the foot of the fold at the card's bottom middle: with the middle at 0 and the right
    // point at 300, a t of -20 becomes 0.
    if ((bottomX > _scratcherBottomRight.x && bottomX < t) || (bottomX < _scratcherBottomRight.x && bottomX > t)) t = bottomX;
    const Vec2 t1{t, _scratcherBottom.y};
    const float theta = AngleOf(t0, t1) * Degrees;
    const float planeRotation = (theta >= -90 ? theta - 180 : theta) + 90;
    if (_clippingPlane) {
        SetPivot(_clippingPlane, {1, 0.15f});
        _clippingPlane->GetTransform().SetRotation(planeRotation);
        _clippingPlane->GetTransform().SetPosition(ToWorld(t1));
    }
    if (_scratcherBack) {
        _scratcherBack->GetTransform().SetPosition(ToWorld(_corner));
        _scratcherBack->GetTransform().SetRotation(AngleOf(_corner, t1) * Degrees);
    }
    if (_nextScratcherClip) {
        _nextScratcherClip->GetTransform().SetRotation(planeRotation);
        _nextScratcherClip->GetTransform().SetPosition(ToWorld(t1));
        // Attached after the clip has been placed, so the image keeps its position while the clip
        // lies at the new fold.
        Reparent(_usedScratcherImage, _nextScratcherClip.Get(), /*first=*/true);
    }
    if (_shadowImage && _scratcherBack) Reparent(_shadowImage, _scratcherBack.Get());
}

void UsedScratcherViewModel::Flip() {
    // A restore ends a curl under way: left running it would slide the page
    // on and tell the card screen of a flip that was called off.
    // [dc:used-card-restore-stops-curl]
    if (_curl.IsRunning()) StopRoutine(_curl);
    // The four references are needed together; if one is gone, nothing is put back and a warning
    // is logged. The next card's image may be missing, since Reparent skips an empty reference.
    if (_usedScratcherImage && _usedScratcher && _scratcherBack && _shadowImage) {
        Engine::GameObject* card = &_usedScratcher->GetGameObject();
        Reparent(_usedScratcherImage, card, /*first=*/true);
        Reparent(_nextScratcherImage, card);
        ShowPart(_scratcherBack, false);
        Reparent(_scratcherBack, card);
        ShowPart(_shadowImage, false);
    } else {
        GetWorld().GetConsole().LogWarning("Used scratcher textures have been destroyed prematurely when flipping in Scratcher V1");
    }
    // Raised last and in both branches, so _isFlipping is released even when the images could not
    // be restored.
    _onFlip.Invoke();
}

}  // namespace Zidavo::Client
