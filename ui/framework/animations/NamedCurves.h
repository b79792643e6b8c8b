#pragma once
// The named curves of the animations. A curve is data packed with the app: an
// object template of that name carrying a CurveHost. Loading instantiates the
// template in the current world, copies its curve and destroys the instance.
//
// A missing template (or one without a CurveHost) logs the warning
// "Missing animation curve: <name>" and yields the straight line from (0, 0)
// to (1, 1), so the animation still moves from its start to its end.
#include <string_view>

#include "ui/framework/animations/AnimationCurve.h"

namespace KivoGUI::NamedCurves {

inline constexpr std::string_view Pulse = "PulseCurveNormalized";
inline constexpr std::string_view Shake = "ShakeCurveNormalized";
inline constexpr std::string_view Bounce = "BounceCurveNormalized";
inline constexpr std::string_view Spring = "SpringCurveNormalized";
inline constexpr std::string_view Slide = "SlideCurveNormalized";
inline constexpr std::string_view Arrive = "ArriveCurveNormalized";
inline constexpr std::string_view Screech = "ScreechCurveNormalized";

AnimationCurve Load(std::string_view name);

}  // namespace KivoGUI::NamedCurves
