#pragma once
// ParticleSystem and its renderer. Headless: they keep their modules' settings
// and count plays and stops.
#include <memory>

#include "engine/Component.h"
#include "engine/ui/controls/Assets.h"

namespace Engine::UI {

enum class CurveMode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };

struct MinMaxCurve {
    CurveMode mode = CurveMode::Constant;
    float constantMin = 0.0f;
    float constantMax = 10.0f;
    float curveMultiplier = 1.0f;
};

class ParticleSystem : public Component {
    ENGINE_CLASS(ParticleSystem, Component)
public:
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime;
    };
    struct InheritVelocityModule {
        bool enabled = false;
    };

    void Play() { playing_ = true; ++playCount_; }
    void Stop() { playing_ = false; ++stopCount_; }
    bool IsPlaying() const { return playing_; }
    int PlayCount() const { return playCount_; }
    int StopCount() const { return stopCount_; }
    EmissionModule& Emission() { return emission_; }
    InheritVelocityModule& InheritVelocity() { return inheritVelocity_; }

private:
    bool playing_ = false;
    int playCount_ = 0;
    int stopCount_ = 0;
    EmissionModule emission_;
    InheritVelocityModule inheritVelocity_;
};

struct Material {
    std::shared_ptr<Texture2D> mainTexture;
};

class ParticleSystemRenderer : public Component {
    ENGINE_CLASS(ParticleSystemRenderer, Component)
public:
    Material& GetMaterial() { return material_; }

private:
    Material material_;
};

}  // namespace Engine::UI
