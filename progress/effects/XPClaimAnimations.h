#pragma once
// The XP claim particles: a tap on a claim control raises ClaimXPEvent with
// the control's world position (and maybe a destination); each component
// here answers with a burst of copies of its particle images.
//
//   XPLinearAnimation  - the copies fly in a straight line from the tapped
//                        control to the destination (this component's own
//                        position when the event names none);
//   XPRadialAnimation  - the copies are thrown outward from one point and
//                        fall under a pull.
//
// A burst of N = ceil(duration x rate) particles (the product in single
// precision: 36 for the linear defaults, 24 for the radial ones) leaves
// evenly over the duration; each fades toward an alpha of 0.3 and is removed
// once its timer passes 1. Every burst keeps its own flight time, and a
// burst whose destination is its origin makes no flight: its particles go on
// the next frame.
//
// Main thread; the bursts are routines of the component.
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Vec3.h"
#include "progress/effects/ClaimXPEventHandler.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Image;
}

namespace Zidavo::Client {

namespace XPParticles {

// ceil(duration x rate), the product in single precision; 0 without time or rate.
uint32_t Count(float duration, uint32_t particlesPerSecond);
// When particle `index` of `count` leaves: index x duration / count.
float Delay(uint32_t index, float duration, uint32_t count);
// from + (to - from)(3t^2 - 2t^3), t clamped to [0, 1].
float SmoothStep(float from, float to, float t);

}  // namespace XPParticles

class XPLinearAnimation : public ClaimXPEventHandler {
    ENGINE_CLASS(XPLinearAnimation, ClaimXPEventHandler)
public:
    enum class e_offsetType { LINE = 0, CIRCLE = 1 };

    Engine::Ref<Engine::GameObject> _parentObj;
    float _animationDuration = 0.6f;
    uint32_t _particlesPerSecond = 60;
    e_offsetType _spawnShape = e_offsetType::CIRCLE;
    float _relativeSpawnSize = 0.8f;
    std::vector<Engine::Ref<Engine::UI::Image>> _particleImages;
    float _speed = 750.0f;
    // The flight time of the latest burst (each burst flies with its own).
    float _particleLifetime = 0.0f;

    void OnEventTriggered(const Modules::UI::ClaimXPEvent& xpEvent) override;
    Engine::Routine TriggerDelay(Modules::UI::ClaimXPEvent xpEvent);

private:
    Engine::Routine AnimateParticle(Engine::Ref<Engine::GameObject> clone, float delay, Engine::UI::Vec3 endPoint,
                                    Engine::UI::Vec3 offset, float lifetime);
};

class XPRadialAnimation : public ClaimXPEventHandler {
    ENGINE_CLASS(XPRadialAnimation, ClaimXPEventHandler)
public:
    enum class e_offsetType { LINE = 0, CIRCLE = 1 };
    enum class e_animtePos { START = 0, END = 1, CUSTOM = 2 };

    Engine::Ref<Engine::GameObject> _parentObj;
    float _animationDuration = 0.6f;
    float particleLifetime = 0.5f;
    uint32_t _particlesPerSecond = 40;
    e_offsetType _spawnShape = e_offsetType::LINE;
    float _relativeSpawnSize = 2.5f;
    e_animtePos _animatePos = e_animtePos::END;
    Engine::UI::Vec3 _customPos;
    float _gravityForce = 15.0f;
    std::vector<Engine::Ref<Engine::UI::Image>> _particleImages;
    float _speed = 150.0f;

    void OnEventTriggered(const Modules::UI::ClaimXPEvent& xpEvent) override;
    Engine::Routine TriggerDelay(Modules::UI::ClaimXPEvent xpEvent);

private:
    Engine::Routine AnimateParticle(Engine::Ref<Engine::GameObject> clone, float delay, Engine::UI::Vec3 direction);
};

}  // namespace Zidavo::Client
