#pragma once
// Decorative behaviours that run while their object is shown:
//
// | effect             | what it does                                                                    |
// |--------------------|---------------------------------------------------------------------------------|
// | SimpleRotor        | turns about z at `_degreesPerSecond`, or by `_discreteAngle` steps like a clock |
// | Rotor              | adds `_localDegreesPerSecond` x dt to the local Euler angles every frame        |
// | Strobe             | ramps `_color`'s alpha up and down between 0 and 1 on its graphic (from start)  |
// | BlinkObjectEffect  | flips its objects' active flags every `_blinkInterval`; shows them when disabled|
// | Blink2dRectMask    | a marker                                                                        |
// | PositionRandomizer | jumps to random points of the screen's safe area every `_moveDelay` seconds     |
// | ImageAnimator      | a flip-book of `_frames` on its image at `_framesPerSecond`                     |
// | DrivenColor        | copies `_masterGraphic`'s colour to its own graphic after every frame          |
//
// SimpleRotor and PositionRandomizer also stop when only the component is
// disabled; Rotor and ImageAnimator restart on each enable; Strobe runs from
// its first frame only. PositionRandomizer draws from the registered IRandom.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "engine/ui/Vec3.h"

namespace Engine::UI {
class Camera;
class Graphic;
class Image;
}  // namespace Engine::UI

namespace Zidavo::Client {

class SimpleRotor : public Engine::Component {
    ENGINE_CLASS(SimpleRotor, Engine::Component)
public:
    float _degreesPerSecond = 0.0f;
    float _discreteAngle = 0.0f;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    Engine::Routine Rotate();
    Engine::RoutineHandle _rotateRoutine;
};

class Rotor : public Engine::Component {
    ENGINE_CLASS(Rotor, Engine::Component)
public:
    Engine::UI::Vec3 _localDegreesPerSecond;

protected:
    void OnActivated() override;

private:
    Engine::Routine Rotate();
};

class Strobe : public Engine::Component {
    ENGINE_CLASS(Strobe, Engine::Component)
public:
    float _strobePeriod = 1.0f;
    Engine::Color _color{1, 1, 1, 0};
    float _direction = 1.0f;

protected:
    void OnFirstFrame() override;

private:
    Engine::Routine Pulse();
};

class BlinkObjectEffect : public Engine::Component {
    ENGINE_CLASS(BlinkObjectEffect, Engine::Component)
public:
    std::vector<Engine::Ref<Engine::GameObject>> _blinkObjects;
    float _blinkInterval = 1.0f;

    virtual void ToggleObjectActive();

protected:
    void OnFrame() override;
    void OnDeactivated() override;

private:
    float _timer = 0.0f;
};

class Blink2dRectMask : public Engine::Component {
    ENGINE_CLASS(Blink2dRectMask, Engine::Component)
};

class PositionRandomizer : public Engine::Component {
    ENGINE_CLASS(PositionRandomizer, Engine::Component)
public:
    // Editor values: every screen that places one gives all five.
    float _moveDelay = 0.0f;
    int _safeHorizontalLeftBorder = 0;
    int _safeHorizontalRightBorder = 0;
    int _safeVerticalBottomBorder = 0;
    int _safeVerticalTopBorder = 0;

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    Engine::Routine Move();
    Engine::RoutineHandle _moveRoutine;
    Engine::Ref<Engine::UI::Camera> _main;
    float _zDistanceFromCamera = 0.0f;
};

class ImageAnimator : public Engine::Component {
    ENGINE_CLASS(ImageAnimator, Engine::Component)
public:
    std::vector<Engine::Value> _frames;
    float _framesPerSecond = 0.0f;

protected:
    void OnActivated() override;

private:
    Engine::Routine Play();
};

class DrivenColor : public Engine::Component {
    ENGINE_CLASS(DrivenColor, Engine::Component)
public:
    Engine::Ref<Engine::UI::Graphic> _masterGraphic;

protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    Engine::Ref<Engine::UI::Graphic> _targetGraphic;
};

}  // namespace Zidavo::Client
