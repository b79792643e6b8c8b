#include "ui/framework/bindings/effect/CameraShakeBinding.h"

#include <map>
#include <random>

#include "core/random/IRandom.h"
#include "core/random/PerlinNoise.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/navigation/RootCanvasInfo.h"

namespace KivoGUI {

using Duvevoze::Common::CommandRegistry;
using Duvevoze::Common::CommonServiceFactory;

namespace {

// What a canvas looked like before the first of its running shakes.
struct Baseline {
    int running = 0;
    Engine::EulerAngles angles;
    Engine::UI::RenderMode renderMode = Engine::UI::RenderMode::ScreenSpaceOverlay;
};

std::map<const Engine::UI::Canvas*, Baseline>& Baselines() {
    static auto* baselines = new std::map<const Engine::UI::Canvas*, Baseline>();
    return *baselines;
}

// One running shake of a canvas: joins (or starts) its baseline and switches
// the canvas to world space; on leaving - at the end or when the routine is
// cut short - the last shake puts the angles back, and the render mode when
// asked to.
class ShakeScope {
public:
    ShakeScope(Engine::UI::Canvas& canvas, CameraShakeBinding& owner)
        : canvas_(&canvas), key_(&canvas), owner_(&owner), restoreRenderMode_(owner._restoreRenderMode) {
        Baseline& baseline = Baselines()[key_];
        if (baseline.running++ == 0) {
            baseline.angles = Transform().LocalEulerAngles();
            baseline.renderMode = canvas.GetRenderMode();
        }
        canvas.SetRenderMode(Engine::UI::RenderMode::WorldSpace);
    }
    ShakeScope(const ShakeScope&) = delete;
    ShakeScope& operator=(const ShakeScope&) = delete;
    ~ShakeScope() {
        auto it = Baselines().find(key_);
        if (it == Baselines().end() || --it->second.running > 0) return;
        const Baseline baseline = it->second;
        Baselines().erase(it);
        if (!canvas_) return;  // gone with its scene
        Transform().SetLocalEulerAngles(baseline.angles);
        if (owner_ ? owner_->_restoreRenderMode : restoreRenderMode_) canvas_->SetRenderMode(baseline.renderMode);
    }

    bool Alive() const { return static_cast<bool>(canvas_); }
    const Engine::EulerAngles& Start() const { return Baselines()[key_].angles; }
    Engine::Transform& Transform() const { return canvas_->GetGameObject().GetTransform(); }

private:
    Engine::Ref<Engine::UI::Canvas> canvas_;
    const Engine::UI::Canvas* key_;
    // The binding's setting is read when the shake ends; the value at the
    // start stands in when the binding is gone by then.
    Engine::Ref<CameraShakeBinding> owner_;
    bool restoreRenderMode_;
};

float Random01() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    if (CommonServiceFactory::ServiceExists<Duvevoze::Common::IRandom>())
        return unit(CommonServiceFactory::GetService<Duvevoze::Common::IRandom>().Random());
    static Duvevoze::Common::RandomGenerator fallback;
    return unit(fallback);
}

}  // namespace

float CameraShakeBinding::Intensity(float t) { return t < 0.5f ? 2.0f * t : 1.0f - 2.0f * (t - 0.5f); }

void CameraShakeBinding::OnCreated() {
    TriggerBinding::OnCreated();
    CommandRegistry::Instance().RegisterCommandHandler(this);
}

void CameraShakeBinding::OnTeardown() {
    TriggerBinding::OnTeardown();
    CommandRegistry::Instance().UnregisterCommandHandler(this);
}

void CameraShakeBinding::OnTriggerRaised(const Engine::Value& data) {
    (void)data;
    StartRoutine(Shake());
}

Engine::Routine CameraShakeBinding::Shake() {
    if (!CommonServiceFactory::ServiceExists<RootCanvasInfoService>()) co_return;
    Engine::UI::Canvas* canvas = CommonServiceFactory::GetService<RootCanvasInfoService>().RootCanvas();
    if (canvas == nullptr) co_return;
    ShakeScope scope(*canvas, *this);
    const Engine::Clock& clock = GetWorld().GetTime();
    const double start = clock.Time();
    float px = Random01();
    float py = Random01();
    while (scope.Alive() && _duration > 0.0f && clock.Time() < start + _duration) {
        const float t = static_cast<float>((clock.Time() - start) / _duration);
        const float strength = Intensity(t) * _maxRotation;
        const Engine::EulerAngles from = scope.Start();
        scope.Transform().SetLocalEulerAngles(
            {from.x + strength * (Duvevoze::Common::PerlinNoise(px, py) - 0.5f) * 2.0f,
             from.y + strength * (Duvevoze::Common::PerlinNoise(px, py + 0.25f) - 0.5f) * 2.0f,
             scope.Transform().LocalEulerAngles().z});
        px += clock.DeltaTime() * _perlinSpeed;
        py += clock.DeltaTime() * _perlinSpeed;
        co_await Engine::WaitFrame();
    }
}

}  // namespace KivoGUI
