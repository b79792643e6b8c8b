#pragma once
// AnimationCurve: an editable curve of keyframes (time, value and the two
// tangents), evaluated by cubic Hermite interpolation between neighbouring
// keys and held constant outside the first and last key. The animations
// sample their curves on normalized time [0, 1].
//
//   AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
//   float v = linear.Evaluate(0.25f);   // 0.25
#include <vector>

namespace KivoGUI {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }
    void AddKey(Keyframe key);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace KivoGUI
