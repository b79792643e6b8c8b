#pragma once
// The second tree-climb lobby: a light container in the app's scenes that the
// navigation stack pushes, holding the lobby proper, which comes from the
// content package "treeclimb" (template "TreeClimbV2LobbyContent"); each cell
// of its column is a holder that instantiates "TreeClimbV2LobbyCellContent"
// and hands the cell view inside it its model. Two banner pieces of the
// content take their art from the tree climb's static data.
//
//   KivoApplication::StartApplicationRoutine(container.PreloadAssets());
//   container.StartRoutine(container.Show(TreeClimbEntryMethod::Push, /*shouldRefresh=*/true));
//
// The container stores itself in Views as TreeClimbManager::V2LobbyContainerViewName
// on its load, and opens on the link "game://game/treeclimb/lobby/open".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/bundles/AssetBundle.h"
#include "events/treeclimb/TreeClimbLobbyCore.h"
#include "events/treeclimb/TreeClimbMainMenuEntry.h"

namespace Engine::UI {
class Image;
}

namespace Zidavo::Client {

class TreeClimbV2LobbyViewModel;

class TreeClimbV2LobbyContainerViewModel : public KivoGUI::ViewModel, public ITreeClimbLobbyPreload {
    ENGINE_CLASS(TreeClimbV2LobbyContainerViewModel, KivoGUI::ViewModel)
public:
    using EntryMethod = TreeClimbEntryMethod;
    static constexpr const char* TreeClimbBundleName = "treeclimb";
    static constexpr const char* LobbyContentTemplate = "TreeClimbV2LobbyContent";
    static constexpr const char* LobbyCellContentTemplate = "TreeClimbV2LobbyCellContent";
    static void Describe(Engine::ClassBuilder<TreeClimbV2LobbyContainerViewModel>& c);
    // The container as it stored itself in Views, or none.
    static TreeClimbV2LobbyContainerViewModel* Find();

    void OnLoaded();
    Engine::Routine PreloadAssets() override;
    Engine::Routine Show(EntryMethod method, bool shouldRefresh);
    Engine::Routine ShowFromDeepLink();
    // The lobby inside the loaded content, or none.
    TreeClimbV2LobbyViewModel* Lobby() const;
    bool HasContent() const { return static_cast<bool>(_lobbyContent); }
    // The content's load answered without a template: showings end with the alert.
    bool ContentFailed() const { return _contentFailed; }
    // A showing is running (it ends once the lobby's own showing has).
    bool IsShowing() const { return _showing; }

protected:
    void OnTeardown() override;
    void HandleSegueBegin() override;
    void HandleSegueComplete() override;

private:
    Engine::Routine InstantiateLobbyContent();
    void ContentArrived(const std::shared_ptr<BundleAsset>& asset);
    void ShowContentAlert();

    Engine::Ref<Engine::GameObject> _lobbyContent;
    std::shared_ptr<BundleAsset> _contentAsset;
    // The templates the last preload kept, let go at the next one and at the end.
    std::vector<std::shared_ptr<BundleAsset>> _preloaded;
    bool _contentAsked = false;
    bool _contentFailed = false;
    bool _showing = false;
    std::shared_ptr<bool> _gone = std::make_shared<bool>(false);
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _handlers;
};

class TreeClimbV2LobbyViewModel : public TreeClimbLobbyBase {
    ENGINE_CLASS(TreeClimbV2LobbyViewModel, TreeClimbLobbyBase)
public:
    static constexpr float ScrollToRewardSpeed = 0.005f;
    static void Describe(Engine::ClassBuilder<TreeClimbV2LobbyViewModel>& c);

    void OnLoaded();
    Engine::Routine Show(bool shouldRefresh);
    Engine::Routine UpdateList();
    std::string RemainingTime() const override;
    bool IsLobbyCellsReady() const;
    bool IsCellsUpdated() const { return _isCellsUpdated; }
    bool ProgressBarUpdated() const { return _progressBarUpdated; }
    void NavigateBack() override;

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnManagerNotice(const std::string& name) override;
    Engine::UI::RectTransform* TimedRewardTarget() const override;

private:
    Engine::Routine FollowServices();
    Engine::Routine InitializeListWhenTree();
    Engine::Routine ListUpdatedCallback();
    // Waits for the cells, lays the bar out over them and marks it done.
    Engine::Routine ScaleAndPositionProgressBar();

    bool _isCellsUpdated = false;
    bool _progressBarUpdated = false;
    bool _loaded = false;
    Engine::RoutineHandle _listUpdated;
    Engine::RoutineHandle _updateList;
};

// A cell of the second lobby's column: instantiates the cell content and
// hands the tree climb's cell view inside it the model it was given.
class TreeClimbV2LobbyCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TreeClimbV2LobbyCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TreeClimbV2LobbyCellViewModel>& c);
    void SetData(const Engine::Value& data) override;
    const std::optional<TreeClimbLobbyCellModel>& Data() const { return _data; }
    Engine::GameObject* Content() const { return _lobbyCellContent.Get(); }

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    void ContentArrived(const std::shared_ptr<BundleAsset>& asset);
    void HandDataToContent();

    std::optional<TreeClimbLobbyCellModel> _data;
    Engine::Ref<Engine::GameObject> _lobbyCellContent;
    std::shared_ptr<BundleAsset> _contentAsset;
    std::shared_ptr<bool> _gone = std::make_shared<bool>(false);
};

// The content's timed-reward banner: the static data's sprite at its native size.
class TreeClimbV2TimeRewardContentViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TreeClimbV2TimeRewardContentViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TreeClimbV2TimeRewardContentViewModel>& c);
    Engine::Ref<Engine::UI::Image> _timeRewardBannerImage;

protected:
    void OnActivated() override;

private:
    Engine::Routine PutBanner();
    Engine::RoutineHandle _putting;
};

// The content's top banner: the static data's sprite at its native size.
class TreeClimbV2TopBannerContentViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TreeClimbV2TopBannerContentViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TreeClimbV2TopBannerContentViewModel>& c);
    Engine::Ref<Engine::UI::Image> _topBannerImage;

protected:
    void OnActivated() override;

private:
    Engine::Routine PutBanner();
    Engine::RoutineHandle _putting;
};

// The second lobby's classes created by name.
void RegisterTreeClimbV2LobbyTypes();

}  // namespace Zidavo::Client
