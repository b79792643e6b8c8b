#include "app/WageringScreens.h"

#include <memory>

#include "competition/wagering/PVPWageringConsequenceViewModel.h"
#include "competition/wagering/PVPWageringManager.h"
#include "competition/wagering/PvpWageringAssetsManager.h"
#include "competition/wagering/PvpWageringLobbyGameCellViewModel.h"
#include "competition/wagering/TierCardViewModel.h"
#include "competition/wagering/WageringLobbyViewModel.h"
#include "content/scenes/LoadSource.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/Particles.h"
#include "engine/ui/controls/ScrollRect.h"
#include "games/lobby/HeaderView.h"
#include "ui/framework/bindings/active/ActiveBinding.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/widgets/effects/GradientEffects.h"
#include "ui/widgets/effects/SmoothGlare.h"
#include "ui/widgets/effects/UIParticles.h"
#include "ui/widgets/scrolling/HorizontalPageIndicator.h"
#include "ui/widgets/scrolling/ScrollStickyElement.h"
#include "ui/widgets/scrolling/StickyScrollRectPageController.h"
#include "ui/widgets/scrolling/StickyScrollRect.h"
#include "vanity/themes/ThemeColorAccessors.h"

namespace Zidavo::Client {

namespace {

Engine::GameObject& WageringRect(Engine::World& world, Engine::GameObject& parent, const char* name, Engine::Vec2 size) {
    auto& child = world.CreateObject(name, &parent);
    child.AddComponent<Engine::UI::RectTransform>().SetSizeDelta(size);
    return child;
}

// The tier card banner's gradient and the shader its sparkle is clipped by.
constexpr const char* WageringBannerTopColorKey = "BVThemeColorXpQuantity";
constexpr const char* WageringBannerBottomColorKey = "BVThemeNewGameboardPvpWageringScore";
constexpr const char* WageringSparkleShader = "Particles/UI Clipped";
// The banner glare: a sweep across, then a rest before the next.
constexpr float WageringBannerGlareSweepSeconds = 1.2f;
constexpr float WageringBannerGlareRestSeconds = 2.5f;

// The move-up animation's length in the headless layout.
constexpr float WageringMoveUpSeconds = 0.5f;

}  // namespace

void AddWageringLobbyScreens(Engine::Scene& scene) {
    Engine::World& world = scene.GetWorld();
    // The wagering art (the layout sets no pictures here: every lookup reads
    // none, the strokes the default). It is here, loaded in the background with
    // the feature, and not with the dialog, which loads only when first asked
    // for: the manager's readiness waits for the art, and the games lists show
    // a received wagering challenge only once it is ready, so a player who had
    // never opened a wagering screen never saw one.
    scene.CreateObject("PvpWageringAssets").AddComponent<PvpWageringAssetsManager>();
    // The lobby: a canvas of its own, under which the strip's cards find their
    // strip and register as its sticky points (without one none did, and the
    // strip never came to the featured card).
    Engine::GameObject& screen = scene.CreateObject("WageringLobby");
    screen.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 2000});
    screen.AddComponent<Engine::UI::Canvas>();
    screen.AddComponent<Engine::UI::GraphicRaycaster>();
    auto& lobby = screen.AddComponent<WageringLobbyViewModel>();
    screen.AddComponent<LoadSource>();
    // A lobby screen: its own header bar.
    AddHeaderView(world, screen, false);
    Engine::GameObject& page = WageringRect(world, screen, "Page", {1000, 1800});
    auto& vertical = page.AddComponent<Engine::UI::ScrollRect>();
    Engine::GameObject& pageContent = WageringRect(world, page, "Content", {1000, 3000});
    vertical.content = pageContent.GetComponent<Engine::UI::RectTransform>();
    lobby._verticalScroller = Engine::Ref<Engine::UI::ScrollRect>(&vertical);
    // The tier strip: one sticky card per tier.
    Engine::GameObject& strip = WageringRect(world, pageContent, "TierStrip", {1000, 600});
    auto& sticky = strip.AddComponent<StickyScrollRect>();
    sticky.m_MovementType = Engine::UI::MovementType::Unrestricted;
    sticky.m_Vertical = false;
    sticky.m_Stickiness = true;
    Engine::GameObject& cards = WageringRect(world, strip, "Cards", {1000, 600});
    sticky.content = cards.GetComponent<Engine::UI::RectTransform>();
    // The cards side by side at their own size, so each has a place of its
    // own for the strip to come to rest on; the row hangs from its left edge
    // at the strip's middle, the first card nearest to it.
    cards.GetComponent<Engine::UI::RectTransform>()->SetPivot({0.0f, 0.5f});
    auto& row = cards.AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row.childControlWidth = false;
    row.childControlHeight = false;
    auto& tiers = cards.AddComponent<KivoGUI::CollectionBinding>();
    tiers.propertyName = "Tiers";
    tiers.itemTemplate = WageringTierCardTemplate;
    lobby._tierScroller = Engine::Ref<StickyScrollRect>(&sticky);
    // A dot per tier card, the card the strip rests on marked.
    auto& tierDots = strip.AddComponent<StickyScrollRectPageController>();
    tierDots._pageIndicatorParent = WageringRect(world, strip, "TierDots", {1000, 40}).GetComponent<Engine::UI::RectTransform>();
    tierDots._pageIndicatorTemplate = RegisterPageDotTemplate(world);
    // The completed games.
    Engine::GameObject& games = WageringRect(world, pageContent, "CompletedGames", {1000, 1500});
    auto& list = games.AddComponent<KivoGUI::CollectionBinding>();
    list.propertyName = "CompletedGames";
    list.itemTemplate = WageringGameCellTemplate;

    // The consequence screen, with the animation that hands its end back.
    auto& result = scene.CreateObject("PVPWageringConsequence");
    result.AddComponent<Engine::UI::RectTransform>();
    auto& consequence = result.AddComponent<PVPWageringConsequenceViewModel>();
    result.AddComponent<LoadSource>();
    auto& mover = WageringRect(world, result, "MoveUp", {1000, 1000});
    auto& handler = mover.AddComponent<PvpConsequenceAnimEventHandler>();
    handler.consequenceViewModel = Engine::Ref<PVPWageringConsequenceViewModel>(&consequence);
    auto& animation = mover.AddComponent<PvpConsequenceMoveUpAnimation>();
    animation.bindingTag = "MoveUpTrigger";
    animation.delaySeconds = WageringMoveUpSeconds;
    animation.handler = Engine::Ref<PvpConsequenceAnimEventHandler>(&handler);
}

void RegisterWageringLobbyTemplates(Engine::World& world) {
    world.RegisterTemplate(WageringTierCardTemplate, [](Engine::GameObject& card) {
        card.SetName("PvpWageringTierCard");
        card.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({300, 600});
        card.AddComponent<ScrollStickyElement>();
        // The banner glares while the tier is unlocked (the card switches
        // it): a band of light sweeps across it, then rests.
        Engine::GameObject& banner = card.GetWorld().CreateObject("Banner", &card);
        banner.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({300, 120});
        banner.AddComponent<SmoothImage>();
        banner.AddComponent<SmoothGlareAnimatable>();
        auto& sweep = banner.AddComponent<GlareSweep>();
        sweep._sweepSeconds = WageringBannerGlareSweepSeconds;
        sweep._restSeconds = WageringBannerGlareRestSeconds;
        // The banner shades from the theme's light gold down to wagering's own.
        auto& shade = banner.AddComponent<UIVerticalGradientEffect>();
        // Opaque: the theme's colours keep the alpha they find.
        shade._colorTop = shade._colorBottom = Engine::Color::White();
        auto& bannerColours = banner.AddComponent<ThemeColorDatabaseAccessorVerticalGradient>();
        bannerColours._topColorKey = WageringBannerTopColorKey;
        bannerColours._bottomColorKey = WageringBannerBottomColorKey;
        // The sparkle over an unlocked card, drawn within the lobby's layout
        // and cut off at the card's edges as the strip scrolls.
        Engine::GameObject& sparkle = card.GetWorld().CreateObject("ParticleEffect", &card);
        sparkle.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({300, 600});
        sparkle.AddComponent<Engine::UI::ParticleSystem>();
        auto sparkleMaterial = std::make_shared<Engine::UI::Material>(WageringSparkleShader);
        sparkle.AddComponent<Engine::UI::ParticleSystemRenderer>().SetSharedMaterial(sparkleMaterial);
        sparkle.AddComponent<ParticleSystemUI>();
        sparkle.AddComponent<KivoGUI::ActiveBinding>().propertyName = "ShowParticleEffect";
        card.AddComponent<ParticleClip>()._particleMaterials = {sparkleMaterial};
        card.AddComponent<TierCardViewModel>();
    });
    world.RegisterTemplate(WageringGameCellTemplate, [](Engine::GameObject& cell) {
        cell.SetName("PvpWageringLobbyGameCell");
        cell.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 300});
        cell.AddComponent<PvpWageringLobbyGameCellViewModel>();
    });
    // The menu button's press: the loaded lobby opens (nothing while its scene is still loading).
    PVPWageringManager::SetLobbyOpener([] {
        if (auto* lobby = WageringLobbyViewModel::Registered()) lobby->OnWageringLobbyOpen();
    });
}

}  // namespace Zidavo::Client
