/*
 * Drives small decorative loops. Most are coroutines that a component starts when it is enabled,
 * or on its first frame, and that step by frame time or after a fixed wait. Blinking and colour
 * copying use the per-frame hooks instead. The public fields are the settings, and the loops
 * reread many of them as they go, so changes can show while an effect runs.
 */
#include "ui/widgets/animation/LoopingEffects.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"
#include "ui/widgets/animation/WidgetRandom.h"

namespace Zidavo::Client {

namespace {
float DeltaTime(const Engine::Component& c) { return c.GetWorld().GetTime().DeltaTime(); }
}  // namespace

void SimpleRotor::OnActivated() {
    Component::OnActivated();
    _rotateRoutine = StartRoutine(Rotate());
}

void SimpleRotor::OnDeactivated() {
    StopRoutine(_rotateRoutine);
    _rotateRoutine = {};
    Component::OnDeactivated();
}

// The mode is chosen once per enable: a zero _discreteAngle turns smoothly, any other value turns
// in steps. An angle of -6 at 12 degrees per second waits 0.5 s, then turns by -6. The smooth mode
// rereads the speed each frame, while the stepped one keeps its period until the next enable. The
// zero-speed exit also guards the division.
Engine::Routine SimpleRotor::Rotate() {
    Engine::Transform& transform = GetGameObject().GetTransform();
    if (_discreteAngle == 0.0f) {
        for (;;) {
            co_await Engine::WaitFrame();
            transform.SetLocalRotation(transform.LocalRotation() + _degreesPerSecond * DeltaTime(*this));
        }
    }
    if (_degreesPerSecond == 0.0f) co_return;  // a clock hand that never moves
    // The pace comes from the speed's size; the angle's sign gives the way. [dc:rotor-discrete-pace]
    const float period = std::fabs(_discreteAngle) / std::fabs(_degreesPerSecond);
    for (;;) {
        co_await Engine::WaitSeconds(period);
        transform.SetLocalRotation(transform.LocalRotation() + _discreteAngle);
    }
}

void Rotor::OnActivated() {
    Component::OnActivated();
    StopAllRoutines();  // a re-enabled component starts afresh
    StartRoutine(Rotate());
}

Engine::Routine Rotor::Rotate() {
    Engine::Transform& transform = GetGameObject().GetTransform();
    for (;;) {
        co_await Engine::WaitFrame();
        const float dt = DeltaTime(*this);
        Engine::EulerAngles angles = transform.LocalEulerAngles();
        angles.x += _localDegreesPerSecond.x * dt;
        angles.y += _localDegreesPerSecond.y * dt;
        angles.z += _localDegreesPerSecond.z * dt;
        transform.SetLocalEulerAngles(angles);
    }
}

void Strobe::OnFirstFrame() {
    Component::OnFirstFrame();
    StartRoutine(Pulse());
}

// Alpha moves by _strobePeriod per second, so a larger value pulses faster. At alpha 0.95, value 2
// and a 0.05 s frame the sum is 1.05: the direction flips and alpha is clamped to 1, so the next
// step goes down to 0.9.
Engine::Routine Strobe::Pulse() {
    for (;;) {
        float alpha = _color.a + DeltaTime(*this) * _strobePeriod * _direction;
        if (alpha > 1.0f || alpha < 0.0f) _direction = -_direction;
        _color.a = Engine::Mathf::Clamp01(alpha);
        if (auto* graphic = GetGameObject().GetComponent<Engine::UI::Graphic>()) graphic->SetColor(_color);
        co_await Engine::WaitFrame();
    }
}

void BlinkObjectEffect::OnFrame() {
    Component::OnFrame();
    _timer += DeltaTime(*this);
    if (_timer >= _blinkInterval) {
        // The excess is dropped, not carried over: with a 1 s interval, a timer that reaches 1.02
        // starts again from 0.
        _timer = 0.0f;
        ToggleObjectActive();
    }
}

void BlinkObjectEffect::ToggleObjectActive() {
    for (const auto& object : _blinkObjects)
        if (object) object->SetActive(!object->ActiveSelf());
}

// An object may be in its hidden half when blinking stops, and this effect would no longer flip it
// back.
void BlinkObjectEffect::OnDeactivated() {
    for (const auto& object : _blinkObjects)
        if (object) object->SetActive(true);
    Component::OnDeactivated();
}

// The borders are widened here because creation happens once; in OnActivated each enable would
// widen them again. The depth to the camera is also measured once and kept for every jump.
void PositionRandomizer::OnCreated() {
    Component::OnCreated();
    // The picks include the right and top borders.
    ++_safeHorizontalRightBorder;
    ++_safeVerticalTopBorder;
    _main = Engine::UI::Camera::Main(GetWorld());
    if (const Engine::UI::Camera* camera = _main.Get())
        _zDistanceFromCamera =
            Engine::UI::WorldDepth::PositionOf(GetGameObject()).z - Engine::UI::WorldDepth::PositionOf(camera->GetGameObject()).z;
}

void PositionRandomizer::OnActivated() {
    Component::OnActivated();
    _moveRoutine = StartRoutine(Move());
}

void PositionRandomizer::OnDeactivated() {
    StopRoutine(_moveRoutine);
    _moveRoutine = {};
    Component::OnDeactivated();
}

// The picks come from the client's one freshly seeded generator rather than
// one seeded from the clock per randomizer: two made in the same tick would
// jump together [dc:randomizer-shared-source].
Engine::Routine PositionRandomizer::Move() {
    // The first jump comes straight after enabling, before any delay. Borders are percentages of
    // the viewport: a pick of 25 becomes 0.25. Without a camera the object stays put while the
    // loop keeps waiting.
    for (;;) {
        const int x = WidgetRandom::RangeInt(_safeHorizontalLeftBorder, _safeHorizontalRightBorder);
        const int y = WidgetRandom::RangeInt(_safeVerticalBottomBorder, _safeVerticalTopBorder);
        if (const Engine::UI::Camera* camera = _main.Get()) {
            const Engine::UI::Vec3 world = camera->ViewportToWorldPoint({x / 100.0f, y / 100.0f, _zDistanceFromCamera});
            GetGameObject().GetTransform().SetPosition(world.XY());
        }
        co_await Engine::WaitSeconds(_moveDelay);
    }
}

void ImageAnimator::OnActivated() {
    Component::OnActivated();
    StopAllRoutines();  // a re-enabled component starts afresh
    if (!_frames.empty() && _framesPerSecond > 0.0f) StartRoutine(Play());
}

Engine::Routine ImageAnimator::Play() {
    const float period = 1.0f / _framesPerSecond;
    std::size_t index = 0;
    for (;;) {
        co_await Engine::WaitSeconds(period);
        if (auto* image = GetGameObject().GetComponent<Engine::UI::Image>()) image->SetSprite(_frames[index]);
        // Wraps to the first frame after the last. _frames is checked for emptiness just on
        // enable, so it must not be emptied during play.
        index = (index + 1) % _frames.size();
    }
}

void DrivenColor::OnFirstFrame() {
    Component::OnFirstFrame();
    _targetGraphic = GetGameObject().GetComponent<Engine::UI::Graphic>();
}

void DrivenColor::OnLateFrame() {
    Component::OnLateFrame();
    if (_masterGraphic && _targetGraphic) _targetGraphic->SetColor(_masterGraphic->GetColor());
}

}  // namespace Zidavo::Client
