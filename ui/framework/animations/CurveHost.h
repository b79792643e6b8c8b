#pragma once
// CurveHost: holds one editable curve for the animations. Templates carrying
// one are packed with the app under the curve names the animations load
// (NamedCurves); the component has no behaviour of its own.
#include "engine/Component.h"
#include "ui/framework/animations/AnimationCurve.h"

namespace KivoGUI {

class CurveHost : public Engine::Component {
    ENGINE_CLASS(CurveHost, Engine::Component)
public:
    AnimationCurve curve;
};

}  // namespace KivoGUI
