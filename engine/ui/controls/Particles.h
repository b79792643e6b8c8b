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

// The renderer draws with a material it may share with others (a clip that
// writes its bounds into that material reaches every renderer sharing it).
// GetMaterial is this renderer's own: a shared material is copied on first
// use, so writing to it changes this renderer only.
class ParticleSystemRenderer : public Component {
    ENGINE_CLASS(ParticleSystemRenderer, Component)
public:
    // The id of the clip rectangle the particle shaders read: (centre x,
    // centre y, width, height) in world space; a zero size clips nothing.
    static constexpr const char* ClipBoundsProperty = "_Bounds";

    Material& GetMaterial();
    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    // Null puts back a fresh material of the renderer's own.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    int SortingLayerId() const { return sortingLayerId_; }
    void SetSortingLayerId(int id) { sortingLayerId_ = id; }
    // Headless stand-in of the particle shaders' clip: whether a particle at
    // this world point is drawn under the material's clip bounds.
    bool DrawsParticleAt(Vec2 world) const;

private:
    std::shared_ptr<Material> material_ = std::make_shared<Material>();
    bool ownsMaterial_ = true;
    int sortingLayerId_ = 0;
};

}  // namespace Engine::UI
