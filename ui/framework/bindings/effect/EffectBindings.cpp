/*
 * Bindings that turn view model triggers and values into animation, sound, particle changes and
 * instantiated templates. Trigger bindings act on the event and ignore its data, while property
 * bindings apply the value they receive. A missing animator or particle component raises an
 * exception through a shared helper, whereas a missing clip name only logs a warning.
 */
#include "ui/framework/bindings/effect/EffectBindings.h"

#include "core/config/AppConfig.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "ui/framework/bindings/layout/NumberValue.h"

namespace KivoGUI {

namespace {
// Gives a reference to the component or throws std::runtime_error, for example "no Animator on the
// binding's object".
template <class T>
T& Required(T* p, const char* what) {
    if (p) return *p;
    throw std::runtime_error(std::string("no ") + what + " on the binding's object");
}
}  // namespace

void AnimatorTriggerBinding::OnTriggerRaised(const Engine::Value&) {
    // Checked before the lookup, so an inactive object without an Animator does not throw.
    if (!GetGameObject().ActiveInHierarchy()) return;
    Required(GetComponent<Engine::UI::Animator>(), "Animator").SetTrigger(triggerName);
}

void AudioTriggerBinding::OnTriggerRaised(const Engine::Value&) {
    if (!Zidavo::Client::AppConfig::IsAudioEnabled() || !IsActiveAndEnabled()) return;
    Engine::Console& console = GetWorld().GetConsole();
    if (_clipName.empty())
        if (auto* source = GetComponent<Engine::UI::AudioSource>(); source && !source->clipName.empty()) {
            // The name is kept in the binding, so this fallback and its warning happen once, and
            // later changes to the source's clip are not picked up.
            _clipName = source->clipName;
            console.LogWarning("AudioTriggerBinding taking clip name from AudioSource but should be cleaned up", this);
        }
    if (_clipName.empty()) {
        console.LogWarning("AudioTriggerBinding has no clip name specified so no sound will play even though it was triggered",
                           this);
        return;
    }
    using Duvevoze::Common::CommonServiceFactory;
    // Without a registered audio manager the trigger passes silently.
    if (CommonServiceFactory::ServiceExists<IAudioManager>()) CommonServiceFactory::GetService<IAudioManager>().Play(_clipName);
}

void ParticleTriggerBinding::OnTriggerRaised(const Engine::Value&) {
    Required(GetComponent<Engine::UI::ParticleSystem>(), "ParticleSystem").Play();
}

void ParticleEmissionTriggerBinding::OnTriggerRaised(const Engine::Value&) {
    auto& ps = Required(GetComponent<Engine::UI::ParticleSystem>(), "ParticleSystem");
    // A stopped system is started whichever way emission is being switched.
    if (!ps.IsPlaying()) ps.Play();
    ps.Emission().enabled = _enableEmission;
}

void ParticleEmissionVelocityBinding::OnCreated() {
    TriggerBinding::OnCreated();
    _particleSystem = GetComponent<Engine::UI::ParticleSystem>();
}

void ParticleEmissionVelocityBinding::OnTriggerRaised(const Engine::Value&) {
    auto& ps = Required(_particleSystem.Get(), "ParticleSystem");
    // Switching off takes effect at once and works on a disabled binding. Switching on needs a
    // routine, so it is limited to an active, enabled one.
    if (!_enableEmission) {
        ps.Emission().enabled = false;
        ps.InheritVelocity().enabled = false;
    } else if (IsActiveAndEnabled()) {
        StartRoutine(SwitchOnNextFrame());
    }
}

Engine::Routine ParticleEmissionVelocityBinding::SwitchOnNextFrame() {
    co_await Engine::WaitFrame();
    // The system may have been destroyed during the wait, so the reference is read again.
    if (Engine::UI::ParticleSystem* ps = _particleSystem.Get()) {
        ps->Emission().enabled = true;
        ps->InheritVelocity().enabled = true;
    }
}

void ParticleEmissionRateBinding::OnCreated() {
    PropertyBinding::OnCreated();
    _particleSystem = GetComponent<Engine::UI::ParticleSystem>();
}

void ParticleEmissionRateBinding::ReceiveValue(const Engine::Value& val) {
    const float r = ToFloat(val);
    auto& rate = Required(_particleSystem.Get(), "ParticleSystem").Emission().rateOverTime;
    // Equal bounds make the rate constant: a value of 12 sets both to 12.
    rate.constantMin = r;
    rate.constantMax = r;
}

void ParticleSystemTextureBinding::OnFirstFrame() {
    // Fetched before the base call, because ReceiveValue throws without a renderer.
    _renderer = GetComponent<Engine::UI::ParticleSystemRenderer>();
    PropertyBinding::OnFirstFrame();
}

void ParticleSystemTextureBinding::ReceiveValue(const Engine::Value& val) {
    auto& renderer = Required(_renderer.Get(), "ParticleSystemRenderer");
    std::shared_ptr<Engine::UI::Texture2D> texture;
    // A sprite contributes its texture; any other value is tried as a texture itself. If neither
    // yields one, the renderer is disabled until a later value does.
    if (auto sprite = Engine::UI::SpriteOf(val)) texture = sprite->texture;
    else texture = Engine::UI::TextureOf(val);
    if (!texture) {
        renderer.SetEnabled(false);
        return;
    }
    renderer.SetEnabled(true);
    renderer.GetMaterial().mainTexture = texture;
}

void TemplateBinding::ReceiveValue(const Engine::Value& val) {
    // View models name their templates by a plain string as often as by an
    // ObjectTemplate: both are the same template. [dc:template-binding-by-name]
    auto wanted = val.TryAs<ObjectTemplate>();
    // Empty text counts as no template, so like null it removes the current instance.
    if (!wanted)
        if (const std::string* name = val.AsStringExact(); name && !name->empty()) wanted = ObjectTemplate{*name};
    Engine::GameObject* current = _instance.Get();
    // The same template again keeps the existing instance and its state. This comparison relies on
    // the instance being renamed to the template's name below.
    if (wanted && current && current->Name() == wanted->name) return;
    if (current) current->Destroy();
    _instance.Reset();
    if (!wanted) return;
    Engine::GameObject* made = GetWorld().Instantiate(wanted->name, &GetGameObject());
    // The old instance is already gone here, so a failed instantiation leaves nothing shown, and
    // receiving the same name again retries.
    if (!made) return;
    made->SetName(wanted->name);
    made->SetParent(&GetGameObject(), false);
    _instance = made;
}

}  // namespace KivoGUI
