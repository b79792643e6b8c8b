#include "app/ConnectivityScreen.h"

#include "app/ConnectivityViewModel.h"
#include "app/WakeUpClient.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/app/WaitingForServiceViewModel.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/bindings/TriggerBinding.h"
#include "ui/framework/bindings/trigger/ActiveTriggerBinding.h"
#include "ui/widgets/feedback/SmallBehaviours.h"

namespace Zidavo::Client {
namespace {

// Hides its object when its trigger fires: the offline banner goes when the
// connection comes back, and the back-online one when it goes again.
class HideOnTrigger final : public KivoGUI::TriggerBinding {
    ENGINE_CLASS(HideOnTrigger, KivoGUI::TriggerBinding)
protected:
    void OnTriggerRaised(const Engine::Value&) override { GetGameObject().SetActive(false); }
};

Engine::GameObject& AddBanner(Engine::World& world, Engine::GameObject& screen, const char* name, const char* text,
                              const char* showOn, const char* hideOn, float seconds)
{
    Engine::GameObject& banner = world.CreateObject(name, &screen);
    banner.AddComponent<Engine::UI::RectTransform>();
    banner.AddComponent<Engine::UI::Text>().SetText(text);
    auto& show = banner.AddComponent<KivoGUI::ActiveTriggerBinding>();
    show.bindingTag = showOn;
    show._deactivateAfterSeconds = seconds;
    banner.AddComponent<HideOnTrigger>().bindingTag = hideOn;
    return banner;
}

}  // namespace

Engine::GameObject& AddConnectivityScreen(Engine::Scene& scene)
{
    Engine::World& world = scene.GetWorld();
    Engine::GameObject& screen = scene.CreateObject(ConnectivityScreenName);
    screen.AddComponent<Engine::UI::RectTransform>();
    screen.AddComponent<ConnectivityViewModel>();
    AddBanner(world, screen, OfflineBannerName, "offline, reconnecting", ConnectivityViewModel::LostTrigger,
              ConnectivityViewModel::RegainedTrigger, 0.0f);
    AddBanner(world, screen, BackOnlineBannerName, "back online", ConnectivityViewModel::RegainedTrigger,
              ConnectivityViewModel::LostTrigger, BackOnlineSeconds);
    return screen;
}

Engine::GameObject& AddWaitingForServiceScreen(Engine::Scene& scene)
{
    Engine::GameObject& screen = scene.CreateObject(WaitingForServiceScreenName);
    screen.AddComponent<Engine::UI::RectTransform>();
    screen.AddComponent<KivoGUI::WaitingForServiceViewModel>();
    // A wait that never ends can be left: the button builds the main scene
    // again in place of all scenes, its screens reloaded by the start-up's
    // loader, which outlives the load.
    auto& restart = KivoGUI::AddPart(scene.GetWorld(), screen, WaitingForServiceRestartName);
    restart.AddComponent<Engine::UI::Image>();
    restart.AddComponent<Engine::UI::Button>();
    restart.AddComponent<LoadSceneButton>()._sceneName = MainSceneName;
    return screen;
}

std::string BannerText(const Engine::GameObject& banner)
{
    const auto* text = banner.GetComponent<Engine::UI::Text>();
    return text ? text->GetText() : std::string();
}

}  // namespace Zidavo::Client
