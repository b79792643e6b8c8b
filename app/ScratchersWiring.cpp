/*
 * Ties the scratchers feature into the client: it queues the port registrations, hands the manager
 * its presenter, and builds the card scene in code. Registering only stores callbacks, and the
 * scene's objects come into being when its builder is run. The presenter reaches the screen
 * through the loader, so the scene has to be registered with the world and listed on the loader
 * under the same name. The ports keep no state of their own; they look up the managers and the
 * switch on each call, so their answers follow a change of version at once.
 */
#include "app/ScratchersWiring.h"

#include <memory>
#include <optional>
#include <string>

#include "analytics/FeatureActivation.h"
#include "app/ScratchersV2Screens.h"
#include "content/scenes/LoadSource.h"
#include "core/config/AppConfig.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/PortAnswers.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/WakeUpSteps.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshRendering.h"
#include "engine/ui/RectTransform.h"
#include "events/scratchers/ScratchPads.h"
#include "events/scratchers/ScratcherViewModel.h"
#include "events/scratchers/ScratchersManager.h"
#include "events/scratchers/ScratchersV2Manager.h"
#include "events/scratchers/ScratchersVersion.h"
#include "events/scratchers/UsedScratcherViewModel.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/HeaderPorts.h"
#include "games/lobby/MainMenuServices.h"
#include "store/ports/StoreScreenPorts.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;

// The second version's switch: its activation's value (none until it has
// evaluated once); false without the activation.
std::optional<bool> SecondVersion() {
    // The fallback is an explicit false rather than an empty optional, because empty means "not
    // evaluated yet". A client without the activation therefore reads as decided and off, not as
    // still waiting.
    auto* activation = FindService<Talvion::ScratchersV2Activation>();
    return activation ? activation->IsFeatureEnabled() : std::optional<bool>(false);
}

// Loads the card screen's scene when needed, sets a card up and pushes the
// screen as an isolated entry that allows going back.
void PresentCardScreen() {
    auto* loader = FindService<SceneLoader>();
    if (!loader) return;
    // The screen is handed over in a callback because its scene may still have to load, so
    // anything that needs the view model belongs inside. The card is reset before the push so that
    // the stack receives a screen already set up. Without a stack the card is prepared but not
    // shown.
    loader->LoadSceneForViewModel<ScratcherViewModel>([](ScratcherViewModel& screen) {
        screen.ResetScratcher(true);
        if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(&screen, /*isIsolated=*/true, /*allowBack=*/true);
    });
}

ScratchersManager* Manager() { return FindService<ScratchersManager>(); }

// The header's, the storefronts' and the main menu's scratchers: the second
// version while its switch reads true, the first otherwise.
class ScratchersPorts final : public IHeaderScratchers, public IStoreScratchers, public IMenuScratchersActivation {
public:
    // The header.
    std::optional<bool> IsV2Enabled() const override { return SecondVersion(); }
    void PresentScratcherOrStore() override {
        // Here the second version is asked first and decides between card and store itself. Only
        // when it is not in use does the call fall through to PresentScratcher.
        if (auto* second = ScratchersV2InUse()) return second->PresentScratcherOrStore(false);
        PresentScratcher();
    }
    // The first version's manager hands over to the second while it is in use.
    void PresentScratcher() override {
        // The first version's manager comes first even while the second is in use, as it does the
        // handing over. The second is called directly only when no first manager exists, and with
        // neither the call does nothing.
        if (auto* manager = Manager()) manager->PresentScratcher();
        else if (auto* second = ScratchersV2InUse()) second->PresentScratcher(false);
    }
    // The storefronts.
    bool AreScratchersEnabled() const override { return AppConfig::AreScratchersEnabled(); }
    // A plain yes or no, taken from whether a second-version manager is in use.
    // ScratchersV2Activation below keeps the third state, "not evaluated yet", for callers that
    // must wait.
    bool IsScratchersV2Enabled() const override { return ScratchersV2InUse() != nullptr; }
    std::optional<bool> ScratchersV2Activation() const override { return SecondVersion(); }
    int ScratcherCount() const override {
        if (const auto* second = ScratchersV2InUse()) return second->ScratchersCount();
        const auto* manager = Manager();
        return manager ? manager->NumScratchersOwned() : 0;
    }
    std::optional<std::string> FormattedScratcherCount() const override {
        // No value means that there is no ready-made text, which differs from a count of zero;
        // ScratcherCount still answers for the first version.
        if (const auto* second = ScratchersV2InUse()) return second->FormattedScratchersCount();
        return std::nullopt;
    }
    // Asks the first version's manager whichever version is in use. Without that manager no key
    // counts as a scratcher.
    bool IsScratcher(const std::string& commodityKey) const override {
        const auto* manager = Manager();
        return manager && manager->IsScratcher(commodityKey);
    }
    // The main menu.
    std::optional<bool> IsFeatureEnabled() const override { return SecondVersion(); }
};
DICE_ANSWERS(ScratchersPorts, FormattedScratcherCount);

Engine::GameObject& Child(Engine::Scene& scene, const char* name, Engine::GameObject& parent) {
    auto& object = scene.CreateObject(name);
    object.SetParent(&parent, /*worldPositionStays=*/false);
    return object;
}

Engine::GameObject& Rect(Engine::Scene& scene, const char* name, Engine::GameObject& parent, Engine::Vec2 size) {
    auto& object = Child(scene, name, parent);
    object.AddComponent<Engine::UI::RectTransform>().SetSizeDelta(size);
    return object;
}

// The stroke surface is 6 by 4 units from the background's lower-left
// corner; the cells stand in two rows of three, each with three targets
// along its middle.
constexpr float SurfaceWidth = 6.0f;
constexpr float SurfaceHeight = 4.0f;

// Builds the touch pad and the stroke surface side by side under one stage and links them through
// the pad's fields. The pad is 600 by 400 and the surface 6 by 4, a ratio of 100 to 1 on both
// axes, so a change to one size needs the same change to the other.
void AddPad(Engine::Scene& scene, Engine::GameObject& root, ScratcherViewModel& screen) {
    auto& stage = Child(scene, "SketchStage", root);
    screen._sketchStage = &stage;
    auto& padObject = Rect(scene, "SketchPad", stage, {600, 400});
    padObject.AddComponent<Engine::UI::BoxCollider>().size = {600, 400, 0};
    auto& pad = padObject.AddComponent<SketchPad>();
    screen._sketchPad = &pad;
    auto& surface = Child(scene, "StrokeSurface", stage);
    auto& background = Child(scene, "Background", surface);
    // Placed at (3, 2), half the surface size, so that the box around it spans 0 to 6 and 0 to 4.
    // That puts the origin at the lower-left corner, which the cell positions below count from.
    background.GetTransform().SetLocalPosition({SurfaceWidth / 2, SurfaceHeight / 2});
    background.AddComponent<Engine::UI::BoxCollider>().size = {SurfaceWidth, SurfaceHeight, 0};
    auto& wiper = background.AddComponent<Engine::UI::MeshRenderer>();
    wiper.material = std::make_shared<Engine::UI::Material>("Unlit/Texture");
    wiper.material->name = "ScratcherMaskWipe";
    wiper.SetEnabled(false);
    pad._background = &background;
    // Rendered on demand only: never the main camera.
    auto& camera = Child(scene, "SketchCamera", stage).AddComponent<Engine::UI::Camera>();
    camera.targetTexture = std::make_shared<Engine::UI::RenderTexture>();
    // Nothing is cleared between renders, so each new stroke adds to what the target texture
    // already holds. Any clearing mode would wipe the earlier strokes.
    camera.clearFlags = Engine::UI::CameraClearFlags::Nothing;
    camera.SetEnabled(false);
    pad._renderCamera = &camera;
    pad._strokeStartObject = &Child(scene, "StrokeStart", surface);
    pad._strokeEndObject = &Child(scene, "StrokeEnd", surface);
    pad._strokeLineObject = &Child(scene, "StrokeLine", surface);
    for (int cell = 0; cell < ScratcherViewModel::CellCount; ++cell) {
        // Column and row come from whole-number arithmetic before the cast. Cell 4 is column 1,
        // row 1, so x = 1 + 2 = 3 and y = 3 - 2 = 1, with targets at x 2.5, 3 and 3.5. Cell 0 lies
        // at (1, 3), the upper left. A seventh cell would land at y = -1, below the surface.
        const float x = 1.0f + 2.0f * static_cast<float>(cell % 3);
        const float y = 3.0f - 2.0f * static_cast<float>(cell / 3);
        CellTargets targets;
        for (float dx : {-0.5f, 0.0f, 0.5f}) {
            auto& target = Child(scene, "CellTarget", surface);
            target.GetTransform().SetLocalPosition({x + dx, y});
            targets.Targets.emplace_back(&target);
        }
        // Pushed in cell order, so the index in this list is the cell's number.
        pad._cellTargets.push_back(std::move(targets));
    }
}

void AddUsedCardPage(Engine::Scene& scene, Engine::GameObject& root, ScratcherViewModel& screen) {
    auto& pageObject = Child(scene, "UsedScratcherPage", root);
    pageObject.AddComponent<Engine::UI::RectTransform>();
    auto& page = pageObject.AddComponent<UsedScratcherViewModel>();
    auto& card = Rect(scene, "UsedScratcher", pageObject, {600, 400});
    page._usedScratcher = card.GetComponent<Engine::UI::RectTransform>();
    // Makes one card-sized image under the card and returns a reference for the page's field. The
    // calls below also fix the order of the images as siblings.
    auto image = [&](const char* name) {
        auto& object = Rect(scene, name, card, {600, 400});
        object.AddComponent<Engine::UI::Image>();
        return Engine::Ref<Engine::GameObject>(&object);
    };
    page._clippingPlane = image("ClippingPlane");
    page._nextScratcherClip = image("NextScratcherClip");
    page._shadowImage = image("Shadow");
    page._nextScratcherImage = image("NextScratcher");
    page._scratcherBack = image("ScratcherBack");
    page._usedScratcherImage = image("UsedScratcherImage");
    screen._usedScratcherViewModel = &page;
}

}  // namespace

void RegisterScratchersWakeUpSteps() {
    RegisterScratchersTypes();
    RegisterScratchersV2Types();
    // Set on the class, so no manager has to exist yet. The manager gets a plain function and need
    // not know about the loader or the view stack.
    ScratchersManager::SetPresenter(PresentCardScreen);
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        // One object answers all three interfaces. Each registration shares its ownership but
        // points at its own base, so the object lives until the last of them is released.
        auto ports = std::make_shared<ScratchersPorts>();
        // A port that is already registered is kept. The three are checked separately, so one may
        // be replaced while the others still come from here.
        if (!CommonServiceFactory::ServiceExists<IHeaderScratchers>())
            CommonServiceFactory::Register<IHeaderScratchers>(std::shared_ptr<IHeaderScratchers>(ports, ports.get()));
        if (!CommonServiceFactory::ServiceExists<IStoreScratchers>())
            CommonServiceFactory::Register<IStoreScratchers>(std::shared_ptr<IStoreScratchers>(ports, ports.get()));
        if (!CommonServiceFactory::ServiceExists<IMenuScratchersActivation>())
            CommonServiceFactory::Register<IMenuScratchersActivation>(
                std::shared_ptr<IMenuScratchersActivation>(ports, ports.get()));
    });
}

void RegisterScratchersScenes(Engine::World& world) {
    world.RegisterScene(ScratchersSceneName, [](Engine::Scene& scene) {
        auto& root = scene.CreateObject("Scratcher");
        root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1080, 1920});
        // Added before the helpers run, because AddPad and AddUsedCardPage write into this
        // component's fields.
        auto& screen = root.AddComponent<ScratcherViewModel>();
        auto& images = Child(scene, "ScratchersStaticImages", root).AddComponent<ScratchersStaticImages>();
        images.DefaultScratcher = Engine::UI::Texture2D::Create(600, 400, "DefaultScratcher");
        images.ScratcherHowToPlay = Engine::UI::Sprite::Create(Engine::UI::Texture2D::Create(64, 64, "ScratcherHowToPlay"),
                                                               {0, 0, 64, 64}, {0.5f, 0.5f}, 100, {});
        images.ScratcherHowToPlayHighlight = images.ScratcherHowToPlay;
        AddPad(scene, root, screen);
        screen._scratcherArea = Rect(scene, "ScratcherArea", root, {600, 400}).GetComponent<Engine::UI::RectTransform>();
        screen._particalEffectPos = &Child(scene, "ScratchParticles", root);
        AddUsedCardPage(scene, root, screen);
        root.AddComponent<LoadSource>();
    });
    RegisterScratchersV2Scenes(world);
}

void ListScratchersScenes(SceneLoader& loader) {
    SceneLoadingOptions scene;
    scene.sceneName = ScratchersSceneName;
    // Names the view model that PresentCardScreen asks the loader for, which is what ties that
    // request to this scene. Taking the name from the type keeps the two in step after a rename.
    scene.lazyLoadViewModels = {ScratcherViewModel::StaticType().Name()};
    loader.scenesToLoad.push_back(scene);
    ListScratchersV2Scenes(loader);
}

}  // namespace Zidavo::Client
