#pragma once
// ParticleSystem and its renderer. Headless: they keep their modules' settings
// and count plays and stops.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/ui/Material.h"
#include "engine/ui/Vec3.h"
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
    // Where particles spawn; the engine's numbering of shapes.
    enum class ShapeType {
        Sphere = 0, SphereShell = 1, Hemisphere = 2, HemisphereShell = 3, Cone = 4, Box = 5, Mesh = 6,
        ConeShell = 7, ConeVolume = 8, ConeVolumeShell = 9, Circle = 10, CircleEdge = 11, SingleSidedEdge = 12,
    };
    struct ShapeModule {
        bool enabled = true;
        ShapeType shapeType = ShapeType::Cone;
        float radius = 1.0f;
        Vec3 box{1.0f, 1.0f, 1.0f};
    };

    void Play() { playing_ = true; ++playCount_; }
    void Stop() { playing_ = false; ++stopCount_; }
    bool IsPlaying() const { return playing_; }
    int PlayCount() const { return playCount_; }
    int StopCount() const { return stopCount_; }
    EmissionModule& Emission() { return emission_; }
    InheritVelocityModule& InheritVelocity() { return inheritVelocity_; }
    ShapeModule& Shape() { return shape_; }

private:
    bool playing_ = false;
    int playCount_ = 0;
    int stopCount_ = 0;
    EmissionModule emission_;
    InheritVelocityModule inheritVelocity_;
    ShapeModule shape_;
};

class ParticleSystemRenderer : public Component {
    ENGINE_CLASS(ParticleSystemRenderer, Component)
public:
    Material& GetMaterial() { return material_; }
    int SortingLayerId() const { return sortingLayerId_; }
    void SetSortingLayerId(int id) { sortingLayerId_ = id; }

private:
    Material material_;
    int sortingLayerId_ = 0;
};

}  // namespace Engine::UI
