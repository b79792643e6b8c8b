#pragma once
// Scene loading: the start-scene selector, the splash screens and the scene
// loader of the main scene, all over the engine's additive scene loads.
//
// SceneLoader sorts its list by importance (stable: equal importances keep
// the list's order), loads the entries below its threshold at once, announces
// OnMainScenesLoaded, loads the rest one by one in the background, and loads
// feature-gated entries when a FeaturesUpdatedEvent turns their feature on.
// Scenes that hold view models listed in lazyLoadViewModels load only when
// asked for (LoadSceneForViewModel) and may be unloaded again.
//
// View models are engine components found by their class name; the unload
// hook (KivoGUI::UnloadLazyViewModel: the view model's scene members and the
// resource release) and the large-screen test are installed by the assembled
// client (app/ClientSeams.cpp).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/FeatureGate.h"
#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Subscription.h"

namespace Zidavo::Client {

enum class SceneScreenSize { Any = 0, LargeScreensOnly = 1, SmallScreensOnly = 2 };

struct SceneLoadingOptions {
    std::string sceneName;
    int loadImportance = 0;
    std::string featureGateIdentifier;  // empty: none
    SceneScreenSize loadForScreenSize = SceneScreenSize::Any;
    bool canBake = true;                // carried in the data only
    bool inverseFeatureGate = false;    // "Don't load scene if feature gate identifier exists"
    std::vector<std::string> lazyLoadViewModels;
    bool excludeOnCrippledDevices = false;
    bool isLoaded = false;
    bool isLoading = false;
};

class SceneLoader : public Engine::Component {
    ENGINE_CLASS(SceneLoader, Engine::Component)
public:
    using ViewModelHandler = std::function<void(Engine::Component&)>;

    // "All scenes with a 'load importance' less than this value will be loaded
    // synchronously in the first frame. Others will load asynchronously in the
    // background, becoming available later."
    int _asyncImportanceThreshold = 2;
    std::vector<SceneLoadingOptions> scenesToLoad;

    // Entries for which ShouldLoadScene holds, in list order, evaluated now.
    std::vector<SceneLoadingOptions*> ScenesToLoad();
    std::vector<SceneLoadingOptions>& RawScenesToLoad() { return scenesToLoad; }
    bool ShouldLoadScene(const SceneLoadingOptions& scene) const;
    void SortSceneLoadList();

    SceneLoadingOptions* FindOptionsForViewModel(const std::string& viewModelName);
    // Makes sure the scene holding the view model class `viewModelName` (its
    // class name without namespace) is loaded and hands its instance to `handler`.
    void LoadSceneForViewModel(const std::string& viewModelName, ViewModelHandler handler);
    template <class T>
    void LoadSceneForViewModel(std::function<void(T&)> handler) {
        LoadSceneForViewModel(T::StaticType().Name(), [handler = std::move(handler)](Engine::Component& vm) {
            if (auto* typed = dynamic_cast<T*>(&vm)) handler(*typed);
        });
    }
    // Called by the root of a view-model scene for each view model, once the scene has woken.
    void HandleViewModelLoaded(Engine::Component& instance);
    void UnloadSceneForViewModel(Engine::Component& instance);
    void LoadSceneImmediate(const std::string& sceneName);

    // After a load in place of all scenes, which unloaded every scene this
    // loader loaded (the loader itself, on an object kept across loads,
    // stays): forgets them and loads the start-up's scenes again, as at its
    // first frame. Lazily loaded screens load again when next asked for.
    void ReloadScenes();

    bool MainScenesLoaded() const { return _mainScenesLoaded; }
    void SetMainScenesLoaded(bool v) { _mainScenesLoaded = v; }

    // OnMainScenesLoaded, class-wide and raised at most once per process. A
    // subscriber added after it was raised is called at once, so nothing that
    // waits for the main scenes can miss them. The callback stays until the
    // subscription goes (or the event is raised).
    static Engine::Subscription SubscribeMainScenesLoaded(std::function<void()> callback);
    static bool HasRaisedMainScenesLoaded();

    // Hooks of the layers above: whether the screen counts as large (the
    // platform's screen manager; none: not large), and how a lazily loaded view
    // model leaves (the view-model framework; none: its object is destroyed and
    // unused assets are released).
    static void SetLargeScreenTest(std::function<bool()> test);
    static void SetViewModelUnloader(std::function<void(Engine::Component&)> unload);
    static bool HasLargeScreenTest();
    static bool HasViewModelUnloader();
    static void ResetForTests();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine FirstFrameRoutine();
    Engine::Routine FeaturesChangedRoutine();
    Engine::Routine LoadLazyScene(SceneLoadingOptions* options, std::string viewModelName, ViewModelHandler handler);
    Engine::Routine WaitThenAnnounce(SceneLoadingOptions* options, std::string viewModelName, ViewModelHandler handler);
    void Announce(const SceneLoadingOptions& options, const std::string& viewModelName, const ViewModelHandler& handler);
    static void RaiseMainScenesLoaded();

    std::map<std::string, std::size_t> sceneOptionsByViewModel;  // index into scenesToLoad
    std::map<std::string, Engine::Ref<Engine::Component>> loadedInstances;
    bool _mainScenesLoaded = false;
    bool _isHandlingFeaturesChange = false;
    Duvevoze::Client::Services::DomainEventSubscription _onFeaturesUpdated;
};

// Launch scene: replaces itself with the start scene on its first frame.
class StartSceneSelector : public Engine::Component {
    ENGINE_CLASS(StartSceneSelector, Engine::Component)
public:
    std::string _startSceneIpad;
    std::string _startSceneDefault;

protected:
    void OnFirstFrame() override;
};

// The splash images and whether the last one waits for the main scenes.
struct SplashScreenLists {
    std::vector<Engine::Value> SplashScreensPhone;
    std::vector<Engine::Value> SplashScreensTablet;
    // "Delay the last splash screen till the app has finished loading."
    bool DelayLastScreenTillLoaded = false;
};

// Shows the splash images while the next scene loads in the background, and
// removes every object tagged "SplashScreen" when it (or, with the delay, the
// main scenes) is ready.
class SplashScreenShower : public Engine::Component {
    ENGINE_CLASS(SplashScreenShower, Engine::Component)
public:
    std::shared_ptr<SplashScreenLists> _splashScreenLists;
    std::string _nextSceneName;
    float _timeToShowSplashScreen = 1.0f;

protected:
    void OnFirstFrame() override;

private:
    Engine::Routine ShowRoutine(std::vector<Engine::Value> images);
    Engine::Routine SceneRoutine();
    void Remove();

    bool _delayLastScreenTillLoaded = false;
    Engine::Subscription _mainScenesLoaded;
    Engine::Ref<Engine::Component> _image;
};

}  // namespace Zidavo::Client
