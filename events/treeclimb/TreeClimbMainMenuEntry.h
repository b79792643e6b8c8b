#pragma once
// The tree climb's entry on the main menu. `TreeClimbInstantiateIfFeature`
// sits in the menu's feature-cell row and, once the first version's event is
// current, makes the entry from its templates at the tree climb's place among
// the feature cells. `TreeClimbButtonViewModel` is the entry (both versions):
// the event's title, a subtitle that changes in the grace period, the time
// left (one buffer rewritten in place), its colours and a mark for a timed
// reward that can be reached now; a tap opens the lobby of the version in
// force through the main menu. `TreeClimbV2MainMenuButtonContainerViewModel`
// is the second version's place-holder: collapsed until a tree is current,
// then holding one entry made from the package "treeclimb".
//
//   auto& entry = row.AddComponent<TreeClimbInstantiateIfFeature>();
//   entry.featureName = TreeClimbManager::FeatureName;
//   entry._featureTemplates.push_back({TreeClimbMainMenuEntryTemplate, true, 0});
//
// Main thread only; each keeps its subscription to the service while it
// exists.
#include <memory>
#include <string>
#include <vector>

#include "content/features/FeatureGatedTemplates.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine::UI {
class LayoutElement;
}

namespace Zidavo::Client {

class TemplateAsset;
class TreeClimbManager;

// The template the first version's entry is made from (registered by the app).
inline constexpr const char* TreeClimbMainMenuEntryTemplate = "TreeClimb/MainMenuEntry";
// The entry's object (either version).
inline constexpr const char* TreeClimbMainMenuEntryName = "TreeClimbMainMenuButton";

// Makes `entry` the tree-climb menu entry: its layout element and the button.
// Both versions' templates are made by it.
void BuildTreeClimbMainMenuEntry(Engine::GameObject& entry);

// What the entry asks of the second lobby's container before it opens it:
// the lobby's templates loaded, the routine ending once every load answered.
// It runs on the application host (the container is off screen), so it holds
// its owner by an `Engine::Ref`. The container that offers it is found in `Views` under the manager's
// `V2LobbyContainerViewName`.
class ITreeClimbLobbyPreload {
public:
    virtual ~ITreeClimbLobbyPreload() = default;
    virtual Engine::Routine PreloadAssets() = 0;
};

class TreeClimbInstantiateIfFeature : public InstantiateIfFeature {
    ENGINE_CLASS(TreeClimbInstantiateIfFeature, InstantiateIfFeature)
public:
    static void Describe(Engine::ClassBuilder<TreeClimbInstantiateIfFeature>& c);

    // Acts on "CurrentTreeName" only, while templates remain.
    void InstantiateOnPropertyChanged(const std::string& propertyName);
    // The entries made, in order (none yet, or all gone).
    std::vector<Engine::GameObject*> Entries() const;

protected:
    void Instantiate() override;
    void OnTeardown() override;

private:
    Engine::Routine WaitForManager();
    void ListenOrInstantiate();

    Engine::Ref<TreeClimbManager> _treeClimbManager;
    Engine::Subscription _onManager;
    Engine::RoutineHandle _waiting;
    std::vector<Engine::Ref<Engine::GameObject>> _entries;
};

class TreeClimbButtonViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TreeClimbButtonViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TreeClimbButtonViewModel>& c);

    static constexpr Engine::Color White{1, 1, 1, 1};
    static constexpr Engine::Color Yellow{1, 0.92f, 0.016f, 1};
    static constexpr const char* TimeLeftColorEntry = "BVThemeColorOffWhite";
    static constexpr const char* HighlightColorEntry = "BVThemeColorDMSMasterCellNextMatchText";

    const std::string& Title() const { return _title; }
    const std::string& Subtitle() const { return _subtitle; }
    // The time-left text: the same buffer each time, rewritten in place (the
    // bindings get the buffer itself, boxed, so a second's update copies nothing).
    const std::string& TimeLeft();
    Engine::Color TreeClimbSubtitleColor() const { return _treeClimbSubtitleColor; }
    Engine::Color TreeClimbTimeLeftTextColor() const { return _timeLeftTextColor; }
    bool IsTimedRewardAvailable() const;
    bool IsLoading() const { return _isLoading; }
    void SetIsLoading(bool loading);
    bool IsInGracePeriod() const { return _isInGracePeriod; }
    bool IsOpeningLobby() const { return _isOpeningLobby; }

    // The tap: opens the lobby of the version in force (ignored while an opening runs).
    void OpenLobby();
    void UpdateSubtitle();
    void UpdateSubtitleColor();
    void UpdateTimeLeftTextColor();
    void InitTCManagerPropertyChangedHandler();
    // The scene's load message.
    void OnLoaded();

protected:
    void OnActivated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine OpenLobbyRoutine();
    void HandleManagerPropertyChanged(const std::string& name);
    TreeClimbManager* Manager() const;

    std::string _title;
    std::string _subtitle;
    Engine::Ref<TreeClimbManager> _treeClimbManager;
    Engine::Color _timeLeftTextColor = White;
    bool _isInGracePeriod = false;
    std::shared_ptr<std::string> _timeLeftBuffer = std::make_shared<std::string>();
    bool _isLoading = false;
    bool _isOpeningLobby = false;
    Engine::Color _treeClimbSubtitleColor = Yellow;
    Engine::Subscription _onManager;
    Engine::RoutineHandle _opening;
};

// The second version's place-holder among the feature cells.
class TreeClimbV2MainMenuButtonContainerViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TreeClimbV2MainMenuButtonContainerViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TreeClimbV2MainMenuButtonContainerViewModel>& c);
    static constexpr const char* BundleName = "treeclimb";
    static constexpr const char* EntryTemplateName = "TreeClimbV2MainMenuButton";

    // The sibling place of the entry when the menu has no tower entry to align with.
    int _childIndex = 3;

    // The entry made, none before (or once it has gone).
    Engine::GameObject* Entry() const { return _entry.Get(); }
    float PreferredHeight() const { return _preferredHeight; }

protected:
    void OnActivated() override;
    void OnTeardown() override;

private:
    Engine::Routine AddEntry();
    void PlaceEntry(std::shared_ptr<TemplateAsset> asset);
    void Restore();

    Engine::Ref<TreeClimbManager> _tcManager;
    float _preferredHeight = 0;
    Engine::Ref<Engine::UI::LayoutElement> _layoutElement;
    Engine::Ref<Engine::GameObject> _entry;
    Engine::RoutineHandle _adding;
    // The template the entry came from, given back when the container goes.
    std::shared_ptr<TemplateAsset> _entryAsset;
    bool _collapsed = false;
    bool _loading = false;
};

// The entries' classes created by name.
void RegisterTreeClimbMainMenuEntryTypes();

}  // namespace Zidavo::Client
