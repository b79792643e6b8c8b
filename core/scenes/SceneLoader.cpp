/*
 * Loads scenes on top of one another: blocking for the important ones, one at a time in the
 * background for the rest, and on request for those tied to a view model. Each scene's entry
 * carries isLoaded and isLoading flags, which the routines share to decide whether to load, wait
 * or skip. The start-up routine sorts the entries, loads, raises a one-time event, then listens
 * for feature changes. That event and two hooks are static state, independent of any loader
 * instance. The launch classes at the end pick the start scene and show splash images while the
 * next scene loads.
 */
#include "core/scenes/SceneLoader.h"

#include <algorithm>
#include <cmath>

#include "core/config/AppConfig.h"
#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::FeatureGate;
using Duvevoze::Client::Services::FeaturesUpdatedEvent;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LoggerExtensions;
using Duvevoze::Common::LogManager;

namespace {

std::shared_ptr<Duvevoze::Common::ILogger> SceneLoaderLog() { return LogManager::GetLogger("SceneLoader"); }

struct MainScenesLoadedEvent {
    bool raised = false;
    int nextId = 1;
    std::vector<std::pair<int, std::function<void()>>> subscribers;
    std::function<bool()> largeScreen;
    std::function<void(Engine::Component&)> unloader;
};
MainScenesLoadedEvent& Shared() {
    static MainScenesLoadedEvent shared;
    return shared;
}

}  // namespace

// --- Class-wide event and hooks ------------------------------------------------

Engine::Subscription SceneLoader::SubscribeMainScenesLoaded(std::function<void()> callback) {
    auto& shared = Shared();
    if (shared.raised) {
        // Raised already: a late subscriber must not wait for ever.
        if (callback) callback();
        return {};
    }
    // The id is what the returned subscription removes by, since std::function objects cannot be
    // compared with each other. After the event is raised the list is empty and the removal finds
    // nothing.
    const int id = shared.nextId++;
    shared.subscribers.emplace_back(id, std::move(callback));
    return Engine::Subscription([id] { std::erase_if(Shared().subscribers, [id](const auto& s) { return s.first == id; }); });
}

bool SceneLoader::HasRaisedMainScenesLoaded() { return Shared().raised; }

void SceneLoader::RaiseMainScenesLoaded() {
    auto& shared = Shared();
    if (shared.raised) return;
    // Set before the callbacks run, so one that subscribes again is called at once rather than
    // added to a list that is not walked again.
    shared.raised = true;
    const auto subscribers = std::move(shared.subscribers);  // a subscriber may unsubscribe itself
    shared.subscribers.clear();
    for (const auto& [id, callback] : subscribers)
        if (callback) callback();
}

void SceneLoader::SetLargeScreenTest(std::function<bool()> test) { Shared().largeScreen = std::move(test); }
void SceneLoader::SetViewModelUnloader(std::function<void(Engine::Component&)> unload) {
    Shared().unloader = std::move(unload);
}

bool SceneLoader::HasLargeScreenTest() { return static_cast<bool>(Shared().largeScreen); }
bool SceneLoader::HasViewModelUnloader() { return static_cast<bool>(Shared().unloader); }

// Also drops both hooks and any waiting subscribers, who are not called.
void SceneLoader::ResetForTests() { Shared() = MainScenesLoadedEvent{}; }

// --- Set-up --------------------------------------------------------------------

void SceneLoader::OnCreated() {
    Component::OnCreated();
    // Registered by reference: the scene object keeps ownership, so OnTeardown must take the entry
    // out again. Passing *this there leaves a newer loader's registration alone.
    CommonServiceFactory::Register<SceneLoader>(*this);
    sceneOptionsByViewModel.clear();
    for (std::size_t i = 0; i < scenesToLoad.size(); ++i)
        for (const auto& name : scenesToLoad[i].lazyLoadViewModels) sceneOptionsByViewModel[name] = i;  // a later entry wins
}

void SceneLoader::OnTeardown() {
    Component::OnTeardown();
    CommonServiceFactory::Unregister<SceneLoader>(*this);
}

// Decides only whether a scene belongs to the start-up and feature passes; it ignores isLoaded,
// which the callers test. An empty gate counts as on, and the inverse flag turns a gate that is on
// into a refusal. Without an installed screen test the screen counts as small. Scenes with lazy
// view models are refused here because LoadSceneForViewModel loads them.
bool SceneLoader::ShouldLoadScene(const SceneLoadingOptions& scene) const {
    bool result = true;
    if (!scene.featureGateIdentifier.empty()) {
        result = FeatureGate::IsOn(scene.featureGateIdentifier);
        if (scene.inverseFeatureGate) result = !result;
    }
    const bool large = Shared().largeScreen && Shared().largeScreen();
    if (scene.loadForScreenSize == SceneScreenSize::LargeScreensOnly && !large) return false;
    if (scene.loadForScreenSize == SceneScreenSize::SmallScreensOnly && large) return false;
    if (!scene.lazyLoadViewModels.empty()) return false;
    if (scene.excludeOnCrippledDevices && DeviceQualityManager::IsCrippledDevice()) return false;
    return result;
}

// The pointers lead into scenesToLoad itself, so that callers can set flags on the entries. They
// hold only while that vector is neither sorted nor resized. Gates are read at the call, so two
// calls may give different lists.
std::vector<SceneLoadingOptions*> SceneLoader::ScenesToLoad() {
    std::vector<SceneLoadingOptions*> out;
    for (auto& scene : scenesToLoad)
        if (ShouldLoadScene(scene)) out.push_back(&scene);
    return out;
}

void SceneLoader::SortSceneLoadList() {
    // Stable, so scenes of equal importance load in the order they were listed.
    std::stable_sort(scenesToLoad.begin(), scenesToLoad.end(),
                     [](const SceneLoadingOptions& a, const SceneLoadingOptions& b) {
                         // Lower numbers load first: importances 2, 0, 1 become 0, 1, 2.
                         return a.loadImportance < b.loadImportance;
                     });
    // Sorting moves the entries, so the stored indexes must be rebuilt; an old index would lead a
    // view model to another scene.
    sceneOptionsByViewModel.clear();
    for (std::size_t i = 0; i < scenesToLoad.size(); ++i)
        for (const auto& name : scenesToLoad[i].lazyLoadViewModels) sceneOptionsByViewModel[name] = i;
}

void SceneLoader::LoadSceneImmediate(const std::string& sceneName) {
    GetWorld().LoadScene(sceneName, Engine::LoadSceneMode::Additive);
}

// --- Start-up loading ----------------------------------------------------------

void SceneLoader::OnFirstFrame() {
    Component::OnFirstFrame();
    StartRoutine(FirstFrameRoutine());
}

// Starts over as if nothing were loaded. A routine stopped halfway never reaches the line that
// clears its flag, so isLoading and _isHandlingFeaturesChange are cleared here; left true, the
// latter would hold every later feature pass for ever. The stop must come before the new start, or
// it would end that routine too. The main-scenes event keeps its raised state and does not fire
// again.
void SceneLoader::ReloadScenes() {
    for (auto& scene : scenesToLoad) {
        scene.isLoaded = false;
        scene.isLoading = false;
    }
    loadedInstances.clear();
    _mainScenesLoaded = false;
    _isHandlingFeaturesChange = false;
    StopAllRoutines();
    StartRoutine(FirstFrameRoutine());
}

Engine::Routine SceneLoader::FirstFrameRoutine() {
    SortSceneLoadList();
    co_await Engine::WaitFrame();
    // Under tests the routine ends here: no scene is loaded, the event is not raised and feature
    // changes are not followed.
    if (Bootstrap::IsRunningTests()) co_return;

    auto& app = GetWorld().GetApplication();
    const bool weak = DeviceQualityManager::IsCrippledDevice();
    for (SceneLoadingOptions* scene : ScenesToLoad()) {
        // The threshold itself is excluded: with a threshold of 10, importance 9 loads here and 10
        // waits for the background pass. A weak device loads everything here.
        if (scene->loadImportance < _asyncImportanceThreshold || weak) {
            LoadSceneImmediate(scene->sceneName);
            scene->isLoaded = true;
        }
    }
    co_await Engine::WaitFrame();

    // Raised between the two passes, so subscribers can count on the blocking scenes only;
    // background ones may still be missing.
    RaiseMainScenesLoaded();
    _mainScenesLoaded = true;
    app.SetBackgroundLoadingPriority(weak ? Engine::ThreadPriority::Normal : Engine::ThreadPriority::BelowNormal);

    // The list is built afresh, so blocking scenes appear in it again and are skipped by their
    // flag. Awaiting each load before requesting the next keeps the order of importance.
    for (SceneLoadingOptions* scene : ScenesToLoad()) {
        if (scene->isLoaded) continue;
        Engine::AsyncOperation load = GetWorld().LoadSceneAsync(scene->sceneName, Engine::LoadSceneMode::Additive);
        co_await load;
        scene->isLoaded = true;
    }
    app.SetBackgroundLoadingPriority(Engine::ThreadPriority::Normal);

    // Run once before subscribing, to pick up gates that turned on during the loads above, when
    // this routine had not yet subscribed.
    co_await FeaturesChangedRoutine();
    // Torn down, the loader is no longer called (it ends the subscription when it goes).
    _onFeaturesUpdated = DomainEvents::Subscribe<FeaturesUpdatedEvent>(
        [self = Engine::Ref<SceneLoader>(this)](const FeaturesUpdatedEvent&) {
            if (self) self->StartRoutine(self->FeaturesChangedRoutine());
        });
}

// Loads scenes whose gate has turned on; a gate that turns off unloads nothing.
Engine::Routine SceneLoader::FeaturesChangedRoutine() {
    co_await Engine::WaitFrame();
    // Passes run one after another. isLoaded is set only when a load ends, so two overlapping
    // passes would both request the same scene.
    co_await Engine::WaitWhile([this] { return _isHandlingFeaturesChange; });
    _isHandlingFeaturesChange = true;
    auto& app = GetWorld().GetApplication();
    // Read after the wait: during another pass this would be Low, and restoring it would leave the
    // application at Low.
    const Engine::ThreadPriority saved = app.BackgroundLoadingPriority();
    app.SetBackgroundLoadingPriority(Engine::ThreadPriority::Low);
    for (SceneLoadingOptions* scene : ScenesToLoad()) {
        if (scene->isLoaded) continue;
        Engine::AsyncOperation load = GetWorld().LoadSceneAsync(scene->sceneName, Engine::LoadSceneMode::Additive);
        co_await load;
        scene->isLoaded = true;
    }
    app.SetBackgroundLoadingPriority(saved);
    _isHandlingFeaturesChange = false;
}

// --- View-model scenes -----------------------------------------------------------

SceneLoadingOptions* SceneLoader::FindOptionsForViewModel(const std::string& viewModelName) {
    const auto it = sceneOptionsByViewModel.find(viewModelName);
    return it == sceneOptionsByViewModel.end() ? nullptr : &scenesToLoad[it->second];
}

// An unlisted name is logged and its handler is not called. Names listed for one scene share its
// entry: if A's request is loading the scene, a request for B waits for that same load and then
// receives B's own instance. When the scene is already loaded, the handler runs within this call.
void SceneLoader::LoadSceneForViewModel(const std::string& viewModelName, ViewModelHandler handler) {
    if (Bootstrap::IsRunningTests()) return;
    SceneLoadingOptions* options = FindOptionsForViewModel(viewModelName);
    if (!options) {
        LoggerExtensions::Error(*SceneLoaderLog(), "No scene found for ViewModel [" + viewModelName +
                                            "] - check the inspector setup of SceneLoader");
        return;
    }
    if (options->isLoading) StartRoutine(WaitThenAnnounce(options, viewModelName, std::move(handler)));
    else if (options->isLoaded) Announce(*options, viewModelName, handler);
    else StartRoutine(LoadLazyScene(options, viewModelName, std::move(handler)));
}

Engine::Routine SceneLoader::LoadLazyScene(SceneLoadingOptions* options, std::string viewModelName,
                                           ViewModelHandler handler) {
    // Set before the load is requested: HandleViewModelLoaded records instances only while this
    // flag is true, and further requests see it and wait instead of loading the scene twice.
    options->isLoading = true;
    Engine::AsyncOperation load = GetWorld().LoadSceneAsync(options->sceneName, Engine::LoadSceneMode::Additive);
    co_await load;
    options->isLoaded = true;
    options->isLoading = false;
    Announce(*options, viewModelName, handler);
}

Engine::Routine SceneLoader::WaitThenAnnounce(SceneLoadingOptions* options, std::string viewModelName,
                                              ViewModelHandler handler) {
    co_await Engine::WaitUntil([options] { return options->isLoaded; });
    Announce(*options, viewModelName, handler);
}

void SceneLoader::Announce(const SceneLoadingOptions& options, const std::string& viewModelName,
                           const ViewModelHandler& handler) {
    // The reference tests false once its component is destroyed, so a vanished instance is
    // reported like one that never appeared. In both cases the handler is not called.
    const auto it = loadedInstances.find(viewModelName);
    if (it != loadedInstances.end() && it->second) {
        if (handler) handler(*it->second);
        return;
    }
    LoggerExtensions::Error(*SceneLoaderLog(), "Scene [" + options.sceneName + "] was loaded but didn't contain [" +
                                        viewModelName + "] as promised - check the SceneLoader config in the inspector");
}

// The type's name must equal the string listed in lazyLoadViewModels. Instances that appear
// outside a lazy load are ignored, and a second one of the same type replaces the first.
void SceneLoader::HandleViewModelLoaded(Engine::Component& instance) {
    const std::string& name = instance.GetType().Name();
    const SceneLoadingOptions* options = FindOptionsForViewModel(name);
    if (options && options->isLoading) loadedInstances[name] = Engine::Ref<Engine::Component>(&instance);
}

// Does nothing unless the view model's scene is marked loaded. The whole scene goes, including
// other view models listed for it.
void SceneLoader::UnloadSceneForViewModel(Engine::Component& instance) {
    const std::string name = instance.GetType().Name();
    SceneLoadingOptions* options = FindOptionsForViewModel(name);
    if (!options || !options->isLoaded) return;
    // The records are cleared before anything is destroyed, so a request made during the teardown
    // starts a new load instead of receiving the dying instance.
    loadedInstances.erase(name);
    options->isLoaded = false;
    // An installed unloader takes over the removal of the instance; the plain destroy is the
    // fallback.
    if (Shared().unloader) {
        Shared().unloader(instance);
    } else {
        instance.GetGameObject().Destroy();
        GetWorld().ReleaseUnusedAssets();
    }
    // The scene's other objects go too, so that loading it again starts clean.
    if (GetWorld().FindScene(options->sceneName)) GetWorld().UnloadSceneAsync(options->sceneName);
}

// --- Launch and splash -----------------------------------------------------------

void StartSceneSelector::OnFirstFrame() {
    Component::OnFirstFrame();
    // An iPad loads its own start scene; the landscape lock it would also take
    // is the platform's screen manager, a layer above, and this platform never
    // reports an iPad. [dc:start-scene-ipad-no-landscape]
    const std::string& scene = DeviceQualityManager::IsIPad() ? _startSceneIpad : _startSceneDefault;
    if (DeviceQualityManager::IsCrippledDevice()) {
        // A weak device draws its textures at half resolution.
        constexpr int halvedTextures = 1;
        GetWorld().GetApplication().SetMasterTextureLimit(halvedTextures);
        Duvevoze::Common::LoggerExtensions::Info(*LogManager::GetLogger("StartSceneSelector"),
                                                 "Set QualitySettings.masterTextureLimit to {0}", halvedTextures);
    }
    Duvevoze::Common::LoggerExtensions::Info(*LogManager::GetLogger("StartSceneSelector"),
                                             "StartSceneSelector: Loading {0}", scene);
    GetWorld().LoadScene(scene, Engine::LoadSceneMode::Single);
}

void SplashScreenShower::OnFirstFrame() {
    Component::OnFirstFrame();
    if (auto* image = GetComponentInChildren<Engine::UI::Image>(true)) _image = Engine::Ref<Engine::Component>(image);
    std::vector<Engine::Value> images;
    if (!_splashScreenLists) {
        LoggerExtensions::Warn(*LogManager::GetLogger("SplashScreenShower"),
                               "Splashscreen asset is not attached, skipping splash screens");
    } else {
        // The splash camera draws the whole screen, so its aspect is the
        // screen's: no camera setting is kept. [dc:splash-aspect-of-screen]
        const auto& screen = GetWorld().GetScreen();
        // The cast avoids integer division, which would turn 1080 / 1920 into 0 instead of 0.5625.
        // A screen without height counts as a phone. An aspect of 0.7 is 0.05 from tablet and
        // 0.1375 from phone, so it takes the tablet list.
        const double aspect = screen.Height() > 0 ? static_cast<double>(screen.Width()) / screen.Height() : 0.5625;
        // The list of the shape the screen is nearer to: a 3:4 (0.75) screen
        // is a tablet, a 9:16 (0.5625) one a phone; a tie picks the phone list.
        // (Read word for word, the rule would give phone-shaped screens the
        // tablet list: the comparison is turned the way its intent reads.)
        const bool tablet = std::abs(0.75 - aspect) < std::abs(0.5625 - aspect);
        images = tablet ? _splashScreenLists->SplashScreensTablet : _splashScreenLists->SplashScreensPhone;
        _delayLastScreenTillLoaded = _splashScreenLists->DelayLastScreenTillLoaded;
    }
    // ShowRoutine reads images.back() and so needs at least one image. The scene load starts
    // either way and runs beside the images.
    if (!images.empty()) StartRoutine(ShowRoutine(std::move(images)));
    StartRoutine(SceneRoutine());
}

Engine::Routine SplashScreenShower::ShowRoutine(std::vector<Engine::Value> images) {
    auto show = [this](const Engine::Value& sprite) {
        if (auto* image = dynamic_cast<Engine::UI::Image*>(_image.Get())) image->SetSprite(sprite);
    };
    // Covers all but the last image: of three, 0 and 1 are shown here and 2 after the loop.
    // Writing i + 1 avoids subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < images.size(); ++i) {
        show(images[i]);
        LoggerExtensions::Info(*LogManager::GetLogger("SplashScreenShower"), "Showing screen {0}", static_cast<int>(i));
        co_await Engine::WaitSeconds(_timeToShowSplashScreen);
    }
    show(images.back());
    if (!_delayLastScreenTillLoaded) co_await Engine::WaitSeconds(_timeToShowSplashScreen);
}

Engine::Routine SplashScreenShower::SceneRoutine() {
    Engine::AsyncOperation load = GetWorld().LoadSceneAsync(_nextSceneName, Engine::LoadSceneMode::Additive);
    while (!load.IsDone()) co_await Engine::WaitSeconds(0.5);
    // With the delay, the splash stays until the main scenes are in. If that event was raised
    // already, the subscription calls back at once and the splash goes now.
    if (_delayLastScreenTillLoaded)
        _mainScenesLoaded = SceneLoader::SubscribeMainScenesLoaded(
            [self = Engine::Ref<SplashScreenShower>(this)] { if (self) self->Remove(); });
    else Remove();
}

// Works by tag, so every object tagged this way goes, not just the one holding this component.
void SplashScreenShower::Remove() {
    for (Engine::GameObject* splash : GetWorld().FindObjectsWithTag("SplashScreen")) splash->Destroy();
}

}  // namespace Zidavo::Client
