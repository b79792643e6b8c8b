/*
 * Answers a claim event with a burst of short-lived image copies, flown in a line by one component
 * and thrown outward by the other. In both, OnEventTriggered starts TriggerDelay as a routine,
 * which waits out the start delay, places the parent object, makes the whole burst of hidden
 * copies and starts one AnimateParticle routine per copy. That routine waits for the copy's own
 * share of the burst time, shows it and moves it once a frame. ParticleTimer carries what the two
 * paths share: progress, fade, turn and removal.
 */
#include "progress/effects/XPClaimAnimations.h"

#include <cmath>
#include <limits>

#include "core/random/IRandom.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {

namespace XPParticles {

uint32_t Count(float duration, uint32_t particlesPerSecond) {
    // Single precision on purpose: 0.6 x 45 is just above 27 as a float.
    const float product = duration * static_cast<float>(particlesPerSecond);
    // Written as a negated test so that NaN is caught along with zero and negative products;
    // converting either NaN or a negative value below -1 to an unsigned integer is undefined.
    if (!(product > 0.0f)) return 0;
    // 0.6 s at 45 a second thus gives 28 particles, while 0.6 s at 60 rounds to exactly 36 and
    // stays 36.
    return static_cast<uint32_t>(std::ceil(product));
}

float Delay(uint32_t index, float duration, uint32_t count) {
    // The first particle leaves at 0 and the last one a step before the end: with 36 over 0.6 s,
    // index 35 leaves at about 0.583 s.
    return count == 0 ? 0.0f : static_cast<float>(index) * duration / static_cast<float>(count);
}

float SmoothStep(float from, float to, float t) {
    // ParticleTimer passes values above 1 on its last frame, where the unclamped cubic would run
    // past the end value.
    t = std::clamp(t, 0.0f, 1.0f);
    t = -2.0f * t * t * t + 3.0f * t * t;
    // From 1 to 0.3 at t = 0.25 the eased t is 0.15625, which gives about 0.89.
    return to * t + from * (1.0f - t);
}

}  // namespace XPParticles

namespace {

using Engine::UI::Vec3;

// The service is looked up on each draw; the local generator is seeded once, on the first draw
// that finds no service, and then kept.
Duvevoze::Common::RandomGenerator& Random() {
    if (auto* random = FindService<Duvevoze::Common::IRandom>()) return random->Random();
    static Duvevoze::Common::RandomGenerator local{std::random_device{}()};
    return local;
}

// A float in [a, b], both ends included.
float RandomRange(float a, float b) {
    if (a == b) return a;
    // The distribution leaves out its upper bound, so the bound is moved to the next float above b
    // to let b itself come up. The caller must pass the lower end first.
    std::uniform_real_distribution<float> pick(a, std::nextafter(b, std::numeric_limits<float>::max()));
    return pick(Random());
}

// -1 or 0, evenly (1 is never drawn).
float RandomWholeMinusOneOrZero() {
    std::uniform_int_distribution<int> pick(-1, 0);
    return static_cast<float>(pick(Random()));
}

Vec3 Normalized(Vec3 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A vector of almost no length becomes zero instead of being divided by a tiny number. The
    // bursts rely on this when a random pair is (0, 0) or the destination is the origin.
    if (length <= 1e-5f) return {};
    return {v.x / length, v.y / length, v.z / length};
}

float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
Vec3 Scaled(Vec3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    // Holds a particle on its target when the timer has gone past 1, instead of letting it
    // overshoot.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vec3 WorldPosition(const Engine::GameObject& object) { return Vec3(object.GetTransform().Position()); }

// Spawn offsets are multiples of this width, so an image without a rectangle puts its copies right
// on the spawn point.
float ImageWidth(const Engine::UI::Image& image) {
    const auto* rect = image.GetGameObject().GetComponent<Engine::UI::RectTransform>();
    return rect ? rect->GetRect().width : 0.0f;
}

Engine::GameObject& EnsureParent(Engine::Component& owner, Engine::Ref<Engine::GameObject>& parent) {
    // The created object is stored in the caller's reference, so later bursts reuse it; a new one
    // is made only when the reference is empty.
    if (!parent) {
        Engine::World& world = owner.GetWorld();
        Engine::World::BuildScope build(world);
        Engine::GameObject& created = world.CreateObject("XPAnimation", &owner.GetGameObject());
        created.AddComponent<Engine::UI::RectTransform>();
        parent = &created;
    }
    return *parent.Get();
}

// The particles' parent, the one set on the template as well, goes under the
// component where it stands.
void AdoptParent(Engine::Component& owner, Engine::GameObject& parent) {
    if (parent.Parent() != &owner.GetGameObject()) parent.SetParent(&owner.GetGameObject(), true);
}

// A copy of the image's object at `at` (world), under `parent`, scale one, hidden.
Engine::GameObject* Clone(Engine::Component& owner, const Engine::UI::Image& image, Engine::GameObject& parent, Vec3 at) {
    // Only the size, sprite and colour are taken over; other components and children of the
    // template image are not.
    Engine::World& world = owner.GetWorld();
    Engine::World::BuildScope build(world);
    Engine::GameObject& copy = world.CreateObject(image.GetGameObject().Name(), &parent);
    auto& rect = copy.AddComponent<Engine::UI::RectTransform>();
    if (const auto* source = image.GetGameObject().GetComponent<Engine::UI::RectTransform>())
        rect.SetSizeDelta(source->SizeDelta());
    auto& clone = copy.AddComponent<Engine::UI::Image>();
    clone.SetSprite(image.Sprite());
    clone.SetColor(image.GetColor());
    copy.GetTransform().SetPosition(at.XY());
    copy.GetTransform().SetLocalRotation(0.0f);
    copy.GetTransform().SetLocalScale(Engine::Vec2::One());
    // Stays hidden until AnimateParticle has waited out this copy's delay, since the whole burst
    // is created at once.
    copy.SetActive(false);
    return &copy;
}

const Engine::UI::Image* PickImage(const std::vector<Engine::Ref<Engine::UI::Image>>& images) {
    std::vector<const Engine::UI::Image*> live;
    for (const auto& image : images)
        if (image) live.push_back(image.Get());
    // Must come before the draw: with an empty list size() - 1 would wrap round to the largest
    // index.
    if (live.empty()) return nullptr;
    std::uniform_int_distribution<std::size_t> pick(0, live.size() - 1);
    return live[pick(Random())];
}

void SetAlpha(Engine::GameObject& object, float alpha) {
    if (auto* image = object.GetComponent<Engine::UI::Image>()) {
        Engine::Color color = image->GetColor();
        color.a = alpha;
        image->SetColor(color);
    }
}

float Alpha(Engine::GameObject& object) {
    const auto* image = object.GetComponent<Engine::UI::Image>();
    return image ? image->GetColor().a : 1.0f;
}

// What every particle does each frame, whatever its path: its timer runs
// over its lifetime (a lifetime of 0 ends it on the next frame), it fades
// toward an alpha of 0.3 and turns toward a random half to full turn, and it
// is removed once the timer has passed 1.
class ParticleTimer {
public:
    explicit ParticleTimer(Engine::GameObject& clone)
        : _startRotation(clone.GetTransform().Rotation()),
          _targetRotation(_startRotation + RandomRange(180.0f, 360.0f)),
          _startAlpha(Alpha(clone)) {}

    // The frame's step; false once the particle is gone (destroyed here).
    bool Step(Engine::GameObject& clone, float dt, float lifetime) {
        // Tested before the timer advances, so the frame that passes 1 is still shown in its end
        // state and the copy goes on the step after. With a lifetime of 0.5 and frames of 0.2 s
        // the timer reads 0.4, 0.8, 1.2, and the fourth step destroys the copy.
        if (_t > 1.0f) {
            clone.Destroy();
            return false;
        }
        _t = lifetime > 0.0f ? _t + dt / lifetime : 2.0f;
        SetAlpha(clone, XPParticles::SmoothStep(_startAlpha, 0.3f, _t));
        // The turn runs evenly with the timer, unlike the eased fade, and needs its own clamp to
        // stop at the target.
        clone.GetTransform().SetRotation(_startRotation + (_targetRotation - _startRotation) * std::clamp(_t, 0.0f, 1.0f));
        return true;
    }
    float T() const { return _t; }

private:
    // Has to stay declared ahead of _targetRotation, whose initializer reads it: members are
    // initialized in declaration order.
    float _startRotation;
    float _targetRotation;
    float _startAlpha;
    float _t = 0.0f;
};

}  // namespace

// --- the linear burst ---

void XPLinearAnimation::OnEventTriggered(const Modules::UI::ClaimXPEvent& xpEvent) {
    // [dc:xp-claim-hidden-no-burst] A hidden screen shows no burst (and a
    // hidden object runs no routine).
    if (!GetGameObject().ActiveInHierarchy()) return;
    StartRoutine(TriggerDelay(xpEvent));
}

// The event is taken by value because the routine can outlive the raising call; a reference could
// dangle after the wait.
Engine::Routine XPLinearAnimation::TriggerDelay(Modules::UI::ClaimXPEvent xpEvent) {
    if (_startDelay > 0.0f) co_await Engine::WaitSeconds(_startDelay);
    // [dc:xp-claim-local-end-point] The end point is this burst's own: the
    // event other handlers receive stays as it was raised.
    const Vec3 endPoint = xpEvent.EndPoint ? *xpEvent.EndPoint : WorldPosition(GetGameObject());
    // The length sets the flight time: 1500 units at the default speed of 750 take 2 seconds.
    const Vec3 distance = endPoint - xpEvent.Origin;
    const Vec3 direction = Normalized(distance);
    // [dc:xp-claim-burst-lifetime] Each burst flies with its own time; a zero
    // distance makes no flight (a lifetime of 0: the particles go on the next frame).
    const float lifetime = Length(distance) / _speed;
    _particleLifetime = lifetime;
    Engine::GameObject& parent = EnsureParent(*this, _parentObj);
    parent.GetTransform().SetPosition(xpEvent.Origin.XY());
    AdoptParent(*this, parent);
    const uint32_t count = XPParticles::Count(_animationDuration, _particlesPerSecond);
    for (uint32_t i = 0; i < count; ++i) {
        const Engine::UI::Image* image = PickImage(_particleImages);
        // Nothing in this loop waits, so once no image is left the rest of the burst would find
        // none either.
        if (!image) break;
        const float width = ImageWidth(*image);
        Vec3 offset;
        if (_spawnShape == e_offsetType::CIRCLE) {
            const float r = RandomRange(0.0f, _relativeSpawnSize);
            // The pair points toward negative x, negative y, both or nowhere. With a width of 40
            // and r = 0.5, (-1, -1) gives an offset of about (-14.1, -14.1), and (0, 0) gives
            // none.
            const float x = RandomWholeMinusOneOrZero();
            const float y = RandomWholeMinusOneOrZero();
            offset = Scaled(Normalized({x, y, 0.0f}), r * width);
        } else {
            // The flight direction turned by a quarter: a flight along (1, 0) spreads its copies
            // along (0, 1), to both sides as r may be negative.
            const Vec3 across = Normalized({-direction.y, direction.x, 0.0f});
            const float r = RandomRange(-_relativeSpawnSize, _relativeSpawnSize);
            offset = Scaled(across, r * width);
        }
        Engine::GameObject* clone = Clone(*this, *image, parent, xpEvent.Origin + offset);
        StartRoutine(AnimateParticle(clone, XPParticles::Delay(i, _animationDuration, count), endPoint, offset, lifetime));
    }
}

Engine::Routine XPLinearAnimation::AnimateParticle(Engine::Ref<Engine::GameObject> clone, float delay, Vec3 endPoint,
                                                   Vec3 offset, float lifetime) {
    if (delay > 0.0f) co_await Engine::WaitSeconds(delay);
    // The copy may have been destroyed during the wait, so the reference is checked again before
    // use.
    if (!clone) co_return;
    clone->SetActive(true);
    // The spawn offset is added at the destination too, so the copies fly side by side instead of
    // meeting in one point.
    const Vec3 target = endPoint + offset;
    const Vec3 start = WorldPosition(*clone.Get());
    ParticleTimer timer(*clone.Get());
    // Step returns false after destroying the copy, and the loop then ends without touching it.
    // Each position is worked out from the fixed start and target, so no error builds up over the
    // frames.
    while (clone && timer.Step(*clone.Get(), GetWorld().GetTime().DeltaTime(), lifetime)) {
        clone->GetTransform().SetPosition(Lerp(start, target, timer.T()).XY());
        co_await Engine::WaitEndOfFrame();
    }
}

// --- the radial burst ---

void XPRadialAnimation::OnEventTriggered(const Modules::UI::ClaimXPEvent& xpEvent) {
    if (!GetGameObject().ActiveInHierarchy()) return;  // as the linear burst
    StartRoutine(TriggerDelay(xpEvent));
}

Engine::Routine XPRadialAnimation::TriggerDelay(Modules::UI::ClaimXPEvent xpEvent) {
    if (_startDelay > 0.0f) co_await Engine::WaitSeconds(_startDelay);
    Engine::GameObject& parent = EnsureParent(*this, _parentObj);
    // [dc:xp-claim-local-end-point]
    const Vec3 endPoint = xpEvent.EndPoint ? *xpEvent.EndPoint : WorldPosition(GetGameObject());
    // The chosen point is the centre of the burst, because the copies below are placed from the
    // parent's position and not from the event's origin.
    switch (_animatePos) {
        case e_animtePos::START: parent.GetTransform().SetPosition(xpEvent.Origin.XY()); break;
        case e_animtePos::END: parent.GetTransform().SetPosition(endPoint.XY()); break;
        case e_animtePos::CUSTOM: parent.GetTransform().SetPosition(_customPos.XY()); break;
    }
    AdoptParent(*this, parent);
    const uint32_t count = XPParticles::Count(_animationDuration, _particlesPerSecond);
    for (uint32_t i = 0; i < count; ++i) {
        const Engine::UI::Image* image = PickImage(_particleImages);
        if (!image) break;
        // Normalizing gives each copy the same throwing speed, whatever was drawn; a draw of
        // almost (0, 0) leaves it with the pull alone.
        const Vec3 direction = Normalized({RandomRange(-1.0f, 1.0f), RandomRange(-1.0f, 1.0f), 0.0f});
        const float r = RandomRange(0.0f, _relativeSpawnSize);
        const float x = RandomWholeMinusOneOrZero();
        // For LINE the offset is either zero or toward negative x. It is drawn apart from the
        // throw, so a copy need not fly away on the side where it appears.
        const Vec3 d = _spawnShape == e_offsetType::CIRCLE ? Normalized({x, RandomWholeMinusOneOrZero(), 0.0f})
                                                           : Normalized({x, 0.0f, 0.0f});
        const Vec3 offset = Scaled(d, r * ImageWidth(*image));
        Engine::GameObject* clone = Clone(*this, *image, parent, WorldPosition(parent) + offset);
        StartRoutine(AnimateParticle(clone, XPParticles::Delay(i, _animationDuration, count), direction));
    }
}

Engine::Routine XPRadialAnimation::AnimateParticle(Engine::Ref<Engine::GameObject> clone, float delay, Vec3 direction) {
    if (delay > 0.0f) co_await Engine::WaitSeconds(delay);
    if (!clone) co_return;
    clone->SetActive(true);
    ParticleTimer timer(*clone.Get());
    while (clone) {
        const float dt = GetWorld().GetTime().DeltaTime();
        // The lifetime is read from the field on each frame, so unlike in the linear burst a
        // change also reaches particles already in flight.
        if (!timer.Step(*clone.Get(), dt, particleLifetime)) co_return;
        // The pull is applied in full each frame, not scaled by the frame time.
        const float t = timer.T();
        const Vec3 here = WorldPosition(*clone.Get());
        // Moves on from the current position. With the defaults and a frame of 1/60 s the throw
        // adds 2.5 units, while the pull takes 1.875 at t = 0.5 and 7.5 at t = 1.
        const Vec3 moved = here + Scaled(direction, _speed * dt) - Vec3{0.0f, _gravityForce * t * t / 2.0f, 0.0f};
        clone->GetTransform().SetPosition(moved.XY());
        co_await Engine::WaitEndOfFrame();
    }
}

}  // namespace Zidavo::Client
