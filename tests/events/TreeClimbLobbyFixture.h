#pragma once
// The tree-climb lobbies on the tree-climb fixture (held requests, a fixed
// server clock, user 42, the tree of goal 20 with fixed 5/10/15 and timed 12):
// a navigation stack with a menu screen on it, the views registry, the static
// art (three ornament colours, four positions), a feature gate, the busy
// indicator's changes, and the second lobby's bundles, answered at once or
// held by the test.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/bundles/AssetBundleManager.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Slider.h"
#include "events/treeclimb/TreeClimbLobby.h"
#include "events/treeclimb/TreeClimbRewardInfos.h"
#include "events/treeclimb/TreeClimbV2Lobby.h"
#include "tests/events/TreeClimbFixture.h"
#include "tests/support/FeatureSet.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace TreeClimbLobbyTests {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::IndeterminateOperation;

// The second lobby's package: a template asked for answers at once, or waits
// in `held` while `hold` is set; a name in `missing` answers none.
class TreeClimbLobbyBundles final : public Zidavo::Client::IAssetBundleManager {
public:
    bool hold = false;
    std::vector<std::string> missing;
    int loads = 0, releases = 0;
    std::deque<std::pair<std::string, std::function<void(const Asset&)>>> held;

    void ReleaseLoadedAsset(const Asset& asset) override { releases += asset ? 1 : 0; }
    std::function<void(const Asset&)>& OnDestroying() override { return _onDestroying; }
    // Answers the oldest held load.
    void AnswerOne() {
        if (held.empty()) return;
        auto [name, handler] = std::move(held.front());
        held.pop_front();
        handler(AssetOf(name));
    }

protected:
    void LoadAssetOfType(const std::string&, const std::string& asset, std::string_view,
                         std::function<void(const Asset&)> handler) override {
        ++loads;
        if (hold) {
            held.emplace_back(asset, std::move(handler));
            return;
        }
        handler(AssetOf(asset));
    }

private:
    Asset AssetOf(const std::string& name) const {
        for (const auto& gone : missing)
            if (gone == name) return nullptr;
        return std::make_shared<Zidavo::Client::TemplateAsset>(name, name);
    }
    std::function<void(const Asset&)> _onDestroying;
};

class TreeClimbLobbyTest : public TreeClimbTests::TreeClimbTest {
protected:
    DiceTests::FeatureSet features;
    std::shared_ptr<TreeClimbLobbyBundles> bundles = std::make_shared<TreeClimbLobbyBundles>();
    KivoGUI::RootViewStack* stack = nullptr;
    KivoGUI::Views* views = nullptr;
    KivoGUI::ViewModel* menu = nullptr;
    Zidavo::Client::TreeClimbStaticData* art = nullptr;
    std::vector<IndeterminateOperation::Status> busy;
    Duvevoze::Client::Services::DomainEventSubscription onBusy;

    void SetUp() override {
        KivoGUI::KivoApplication::ResetForNewWorld();
        TreeClimbTest::SetUp();
        CommonServiceFactory::Register<Duvevoze::Client::Services::IFeatureGate>(features);
        CommonServiceFactory::Register<Zidavo::Client::IAssetBundleManager>(std::shared_ptr<Zidavo::Client::IAssetBundleManager>(bundles, bundles.get()));
        onBusy = DomainEvents::Subscribe<Zidavo::Client::IndeterminateOperationChangedEvent>(
            [this](const Zidavo::Client::IndeterminateOperationChangedEvent& e) {
                if (e.Operation) busy.push_back(e.Operation->CurrentStatus);
            });
        // The segues move over the screen's width: without one they never end.
        world->GetScreen().SetSize(800, 600);
        stack = &world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
        views = &world->CreateObject("Views").AddComponent<KivoGUI::Views>();
        art = &world->CreateObject("Art").AddComponent<Zidavo::Client::TreeClimbStaticData>();
        art->_treeClimbOrnamentColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        art->_treeClimbOrnamentPosition = {0.1f, 0.2f, 0.3f, 0.4f};
        auto& menuObject = world->CreateObject("Menu");
        menuObject.AddComponent<Engine::UI::RectTransform>();
        // A screen whose segues end, standing for the main menu.
        menu = &menuObject.AddComponent<Zidavo::Client::TreeClimbRewardInfosViewModel>();
        stack->PushWithoutTransition(menu);
        Step(4);
    }
    void TearDown() override {
        onBusy = {};
        world.reset();
        CommonServiceFactory::Unregister<Zidavo::Client::IAssetBundleManager>();
        CommonServiceFactory::Unregister<Duvevoze::Client::Services::IFeatureGate>(features);
        TreeClimbTest::TearDown();
    }

    // A column: a scroll view whose content the test fills with cell views.
    static void TreeClimbLobbyColumnOf(Zidavo::Client::TreeClimbLobbyBase& lobby) {
        Engine::GameObject& root = lobby.GetGameObject();
        auto& view = root.GetWorld().CreateObject("List", &root);
        view.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1080, 1500});
        auto& scroll = view.AddComponent<Engine::UI::ScrollRect>();
        auto& content = root.GetWorld().CreateObject("Content", &view);
        scroll.content = &content.AddComponent<Engine::UI::RectTransform>();
        lobby._scrollrect = Engine::Ref<Engine::UI::ScrollRect>(&scroll);
        auto& slider = root.GetWorld().CreateObject("Slider", &root);
        slider.AddComponent<Engine::UI::RectTransform>();
        lobby._slider = Engine::Ref<Engine::UI::Slider>(&slider.AddComponent<Engine::UI::Slider>());
        auto& bar = root.GetWorld().CreateObject("ProgressBar", &view);
        lobby._progressBarRect = Engine::Ref<Engine::UI::RectTransform>(&bar.AddComponent<Engine::UI::RectTransform>());
    }

    // The first lobby as its scene makes it: loaded, then off screen.
    Zidavo::Client::TreeClimbLobbyViewModel& FirstLobby() {
        auto& object = world->CreateObject("TreeClimbLobby");
        object.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1080, 1920});
        auto& lobby = object.AddComponent<Zidavo::Client::TreeClimbLobbyViewModel>();
        TreeClimbLobbyColumnOf(lobby);
        object.SendMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
        object.SetActive(false);
        Step();
        return lobby;
    }

    // The second lobby's container, its content template registered as the package's.
    Zidavo::Client::TreeClimbV2LobbyContainerViewModel& Container() {
        world->RegisterTemplate(Zidavo::Client::TreeClimbV2LobbyContainerViewModel::LobbyContentTemplate, [](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::RectTransform>();
            TreeClimbLobbyColumnOf(root.AddComponent<Zidavo::Client::TreeClimbV2LobbyViewModel>());
        });
        auto& object = world->CreateObject("TreeClimbV2LobbyContainer");
        object.AddComponent<Engine::UI::RectTransform>();
        auto& container = object.AddComponent<Zidavo::Client::TreeClimbV2LobbyContainerViewModel>();
        object.SendMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
        object.SetActive(false);
        Step();
        return container;
    }

    // Starts a showing on the application host, as the main menu's port does.
    static void TreeClimbLobbyStart(Engine::Routine showing) { KivoGUI::KivoApplication::StartApplicationRoutine(std::move(showing)); }

    // Answers the acknowledgement with `tree`, acknowledged before at `previous`.
    void Acknowledge(RecordModel::Ptr<TreeClimbTests::TreeClimbDto> tree, int32_t previous) {
        auto reply = std::make_shared<TreeClimbTests::TreeClimbAcknowledgeResponse>();
        reply->Tree = std::move(tree);
        reply->LastAcknowledgedScore = previous;
        Reply(TakeBy("me/tree-climb/k1", Duvevoze::Common::HttpMethod::Put), reply);
    }
};

}  // namespace TreeClimbLobbyTests
