#pragma once
// Effect bindings: on a trigger they set an animator trigger, play a named
// sound, or start / switch a particle emitter; from a property they set an
// emitter's rate or texture, or instantiate a template under their object.
#include <string>

#include "engine/ui/controls/Animator.h"
#include "engine/ui/controls/AudioSource.h"
#include "engine/ui/controls/Particles.h"
#include "ui/framework/bindings/PropertyBinding.h"
#include "ui/framework/bindings/TriggerBinding.h"

namespace KivoGUI {

// What plays named sounds; the audio manager of the content layer registers
// itself under this interface in the service registry.
class IAudioManager {
public:
    virtual ~IAudioManager() = default;
    virtual void Play(const std::string& clipName) = 0;
};

// A template (registered by name) to instantiate, as a value.
struct ObjectTemplate {
    std::string name;
};

class AnimatorTriggerBinding : public TriggerBinding {
    ENGINE_CLASS(AnimatorTriggerBinding, TriggerBinding)
public:
    std::string triggerName;

protected:
    void OnTriggerRaised(const Engine::Value& data) override;
};

class AudioTriggerBinding : public TriggerBinding {
    ENGINE_CLASS(AudioTriggerBinding, TriggerBinding)
public:
    std::string _clipName;

protected:
    void OnTriggerRaised(const Engine::Value& data) override;
};

class ParticleTriggerBinding : public TriggerBinding {
    ENGINE_CLASS(ParticleTriggerBinding, TriggerBinding)
protected:
    void OnTriggerRaised(const Engine::Value& data) override;
};

class ParticleEmissionTriggerBinding : public TriggerBinding {
    ENGINE_CLASS(ParticleEmissionTriggerBinding, TriggerBinding)
public:
    bool _enableEmission = true;

protected:
    void OnTriggerRaised(const Engine::Value& data) override;
};

// Off: emission and inherited velocity off at once; on: both on a frame later.
class ParticleEmissionVelocityBinding : public TriggerBinding {
    ENGINE_CLASS(ParticleEmissionVelocityBinding, TriggerBinding)
public:
    bool _enableEmission = true;

protected:
    void OnCreated() override;
    void OnTriggerRaised(const Engine::Value& data) override;

private:
    Engine::Routine SwitchOnNextFrame();
    Engine::Ref<Engine::UI::ParticleSystem> _particleSystem;
};

class ParticleEmissionRateBinding : public PropertyBinding {
    ENGINE_CLASS(ParticleEmissionRateBinding, PropertyBinding)
protected:
    void OnCreated() override;
    void ReceiveValue(const Engine::Value& val) override;
    Engine::Ref<Engine::UI::ParticleSystem> _particleSystem;
};

class ParticleSystemTextureBinding : public PropertyBinding {
    ENGINE_CLASS(ParticleSystemTextureBinding, PropertyBinding)
protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;
    Engine::Ref<Engine::UI::ParticleSystemRenderer> _renderer;
};

// An ObjectTemplate value, or a template's name: an instance of it becomes the
// child (kept when it is already that template's); any other value removes
// the instance.
class TemplateBinding : public PropertyBinding {
    ENGINE_CLASS(TemplateBinding, PropertyBinding)
public:
    Engine::GameObject* Instance() const { return _instance.Get(); }

protected:
    void ReceiveValue(const Engine::Value& val) override;

private:
    Engine::Ref<Engine::GameObject> _instance;
};

}  // namespace KivoGUI
