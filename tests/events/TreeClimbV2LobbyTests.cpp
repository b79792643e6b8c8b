// The second tree-climb lobby: its container and the package content, the
// showing and its endings (a failed template, a failed refresh), the
// preload, the link, the cell holders and the banners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "events/treeclimb/TreeClimbV2Lobby.h"
#include "games/lobby/MainMenuServices.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "tests/events/TreeClimbLobbyFixture.h"

namespace TreeClimbLobbyTests {

using V2Method = Zidavo::Client::TreeClimbEntryMethod;

// The showing waits on two answers in turn, and the test stops between them: the push alone, then
// the acknowledgement that fills the column, then the refresh of the tree that ends the showing.
TEST_F(TreeClimbLobbyTest, TheSecondLobbyPushesItsContainerAndRebuildsItsColumnOnTheAcknowledgement) {
    StartWith(Tree(4));
    auto& container = Container();
    EXPECT_EQ(views->GetNamed("TreeClimbV2LobbyView"), &container);
    ASSERT_TRUE(container.HasContent());
    auto* lobby = container.Lobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->GetGameObject().Parent(), &container.GetGameObject());
    // Building the container already gives it a lobby, but no cells are counted as updated until
    // an acknowledgement has come in.
    EXPECT_FALSE(lobby->IsCellsUpdated());
    TreeClimbLobbyStart(container.Show(V2Method::Push, true));
    // These frames pass with no acknowledgement given, so the next checks see the container on the
    // stack while its showing still runs.
    Step(6);
    EXPECT_EQ(stack->Current(), &container) << "the container goes on the stack first";
    EXPECT_TRUE(container.IsShowing());
    // The 2 is the score the player last saw and the tree holds 4; the lobby keeps the 2 as the
    // start of its climb.
    Acknowledge(Tree(4), 2);
    Step(4);
    EXPECT_EQ(lobby->PreviousPlayerSnowflakes(), 2);
    EXPECT_TRUE(lobby->IsCellsUpdated());
    // ASSERT rather than EXPECT, because the next line reads element 0, which is undefined on an
    // empty vector. The goal's score of 20 comes first, so the column runs from the top down.
    ASSERT_EQ(lobby->TreeClimbLobbyCellsData().size(), 6u);
    EXPECT_EQ(lobby->TreeClimbLobbyCellsData()[0].Score, 20);
    EXPECT_TRUE(busy.empty()) << "the second lobby shows no busy indicator";
    // Until this answer the showing is still open, though the cells are in. Leaving it out would
    // keep IsShowing true below.
    Answer("me/tree-climb/k1", Trees({Tree(4)}));
    Step(4);
    EXPECT_FALSE(container.IsShowing()) << "the lobby's ready ends the showing";
    EXPECT_NE(lobby->RemainingTime(), "");
}

TEST_F(TreeClimbLobbyTest, AContentTemplateThatFailsEndsTheShowingWithTheAlert) {
    StartWith(Tree(4));
    // Failed before the showing: nothing is pushed.
    bundles->missing = {Zidavo::Client::TreeClimbV2LobbyContainerViewModel::LobbyContentTemplate};
    auto& container = Container();
    // The template had to be listed as missing before Container() was called: the failure is
    // already known here, with no frame stepped since.
    EXPECT_TRUE(container.ContentFailed());
    TreeClimbLobbyStart(container.Show(V2Method::Push, true));
    Step(4);
    EXPECT_EQ(stack->Current(), menu);
    EXPECT_FALSE(container.IsShowing());
    EXPECT_EQ(alerts, (std::vector<std::string>{"Error fetching lobby"}));
    // The first container is taken away before the second is made, so the second half starts with
    // the menu alone on the stack.
    container.GetGameObject().Destroy();
    Step();

    // Failing while the showing waits: the empty container comes off again.
    alerts.clear();
    // The template is still listed as missing from the first half, so the held request ends in a
    // failure, only later. Holding has to be set before the new container is made, or the failure
    // would come at once as above.
    bundles->hold = true;
    auto& waiting = Container();
    TreeClimbLobbyStart(waiting.Show(V2Method::Push, true));
    // Twelve frames without an answer show that the wait has no short limit: the container stays
    // on the stack until the bundle answers.
    Step(12);
    EXPECT_EQ(stack->Current(), &waiting);
    bundles->AnswerOne();
    Step(8);
    EXPECT_FALSE(waiting.IsShowing());
    EXPECT_EQ(stack->Current(), menu);
    EXPECT_EQ(alerts, (std::vector<std::string>{"Error fetching lobby"}));
}

TEST_F(TreeClimbLobbyTest, AFailedRefreshEndsTheSecondLobbysShowing) {
    StartWith(Tree(4));
    auto& container = Container();
    TreeClimbLobbyStart(container.Show(V2Method::Push, true));
    Step(6);
    // Acknowledged at 4, the tree's own score, so there is nothing to climb. The showing gets past
    // this step and hangs on the refresh alone, which then fails.
    Acknowledge(Tree(4), 4);
    Step(2);
    Fail("me/tree-climb/k1");
    Step(4);
    EXPECT_FALSE(container.IsShowing());
    EXPECT_EQ(alerts, (std::vector<std::string>{"Error fetching lobby"}));
}

TEST_F(TreeClimbLobbyTest, AnAcknowledgementAfterTheContainerWentIsDropped) {
    StartWith(Tree(4));
    auto& container = Container();
    TreeClimbLobbyStart(container.Show(V2Method::Push, true));
    Step(6);
    // The showing is still waiting for its acknowledgement when its object goes. The reference
    // must not be used after this, so the test goes on through the manager alone.
    container.GetGameObject().Destroy();
    Step();
    Acknowledge(Tree(3), 2);
    Answer("me/tree-climb/k1", Trees({Tree(3)}));
    Step(6);
    // Tree 3 replaces tree 4 in the manager, which shows that the late answers did arrive and were
    // handled, with no container there to take them.
    EXPECT_EQ(manager->CurrentScore(), 3);
}

TEST_F(TreeClimbLobbyTest, ThePreloadEndsOnceBothTemplatesAnsweredEvenWithoutThem) {
    StartWith(Tree(4));
    auto& container = Container();
    // Holding and the missing template are set only after Container(), so they touch the preload's
    // requests and not the content the container loads for itself.
    bundles->hold = true;
    bundles->missing = {Zidavo::Client::TreeClimbV2LobbyContainerViewModel::LobbyCellContentTemplate};
    // The counter runs for the whole test, so it is compared with its value here; loads made while
    // building the container don't count.
    const int before = bundles->loads;
    const auto preload = KivoGUI::KivoApplication::StartApplicationRoutine(container.PreloadAssets());
    Step(2);
    // Both requests are out while neither has been answered, so the preload asks for the two
    // templates together and not one after the other.
    EXPECT_EQ(bundles->loads - before, 2);
    EXPECT_TRUE(preload.IsRunning());
    bundles->AnswerOne();
    Step(2);
    EXPECT_TRUE(preload.IsRunning()) << "one answer of two";
    bundles->AnswerOne();
    Step(2);
    EXPECT_FALSE(preload.IsRunning()) << "a missing template answers too";
}

TEST_F(TreeClimbLobbyTest, TheLinkOpensTheSecondLobbyOnlyWhileItIsInForce) {
    StartWith(Tree(4));
    auto& container = Container();
    Zidavo::Client::DeepLinkRequestedEvent link;
    link.Host = "game";
    link.AbsolutePath = "/TreeClimb/Lobby/Open";
    DomainEvents::Raise(link);
    Step(6);
    EXPECT_EQ(stack->Current(), menu) << "the first lobby answers it without the feature";
    // The container was made before the feature was switched on, so the feature is looked up when
    // a link arrives and not once at creation.
    features.on.insert("TreeClimbV2");
    // Taken after the first link, so the difference of 2 belongs to the second link alone.
    const int before = bundles->loads;
    DomainEvents::Raise(link);
    Step(6);
    EXPECT_EQ(bundles->loads - before, 2) << "both templates preloaded first";
    EXPECT_EQ(stack->Current(), &container);
}

TEST_F(TreeClimbLobbyTest, ACellHolderHandsItsModelToTheCellContentWhicheverComesFirst) {
    world->RegisterTemplate(Zidavo::Client::TreeClimbV2LobbyContainerViewModel::LobbyCellContentTemplate, [](Engine::GameObject& cell) {
        cell.AddComponent<Engine::UI::RectTransform>();
        cell.AddComponent<Zidavo::Client::TreeClimbLobbyCellViewModel>();
    });
    StartWith(Tree(4));
    Zidavo::Client::TreeClimbLobbyCellModel model(Zidavo::Client::TreeClimbLobbyCellModel::CellType::FixedMilestone, 10);
    // The first pass has the content answered without delay, the second keeps it back until after
    // SetData. In the second the holder has to keep the model and hand it on when the content
    // arrives.
    for (const bool contentFirst : {true, false}) {
        bundles->hold = !contentFirst;
        auto& holder = world->CreateObject("Holder").AddComponent<Zidavo::Client::TreeClimbV2LobbyCellViewModel>();
        holder.SetData(Engine::Value::Box(model));
        if (!contentFirst) {
            EXPECT_EQ(holder.Content(), nullptr);
            bundles->AnswerOne();
        }
        ASSERT_NE(holder.Content(), nullptr) << contentFirst;
        EXPECT_EQ(holder.Content()->Parent(), &holder.GetGameObject()) << "the cell's parent is its holder";
        auto* cell = holder.Content()->GetComponent<Zidavo::Client::TreeClimbLobbyCellViewModel>();
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->IsDataReady()) << contentFirst;
        EXPECT_EQ(cell->ScoreInt(), 10) << contentFirst;
        // Destroying the holder inside the loop is what brings the release count to one per pass,
        // 2 at the end.
        holder.GetGameObject().Destroy();
        Step();
    }
    EXPECT_EQ(bundles->releases, 2) << "each holder lets its template go";
}

TEST_F(TreeClimbLobbyTest, TheBannersTakeTheStaticArtAtItsNativeSize) {
    // The sprite is 600 by 120 at 100 pixels per unit. The size expected at the end is 600 by 120,
    // not 6 by 1.2, so the pixel rect is used undivided.
    auto banner = Engine::UI::Sprite::Create(nullptr, {0, 0, 600, 120}, {0.5f, 0.5f}, 100, {});
    art->_timedRewardBannerSprite = Engine::Value::BoxShared(banner);
    art->_topBannerSprite = Engine::Value::BoxShared(banner);
    auto& timedObject = world->CreateObject("TimeReward");
    auto& timed = timedObject.AddComponent<Zidavo::Client::TreeClimbV2TimeRewardContentViewModel>();
    auto& timedImage = world->CreateObject("Image", &timedObject);
    auto& timedRect = timedImage.AddComponent<Engine::UI::RectTransform>();
    timed._timeRewardBannerImage = Engine::Ref<Engine::UI::Image>(&timedImage.AddComponent<Engine::UI::Image>());
    auto& topObject = world->CreateObject("TopBanner");
    auto& top = topObject.AddComponent<Zidavo::Client::TreeClimbV2TopBannerContentViewModel>();
    auto& topImage = world->CreateObject("Image", &topObject);
    topImage.AddComponent<Engine::UI::RectTransform>();
    top._topBannerImage = Engine::Ref<Engine::UI::Image>(&topImage.AddComponent<Engine::UI::Image>());
    // Each component was added before its image was assigned. Switching the objects off and on
    // gives them a new activation with the image in place.
    timedObject.SetActive(false);
    timedObject.SetActive(true);
    topObject.SetActive(false);
    topObject.SetActive(true);
    Step(2);
    EXPECT_EQ(Engine::UI::SpriteOf(timed._timeRewardBannerImage->Sprite()), banner);
    EXPECT_EQ(Engine::UI::SpriteOf(top._topBannerImage->Sprite()), banner);
    EXPECT_EQ(timedRect.SizeDelta(), (Engine::Vec2{600, 120}));
}

// A tree without milestones (only the goal and the padding) still hands the
// climb to the scroller once its cells are in, so its score shows.
TEST_F(TreeClimbLobbyTest, ASecondLobbyColumnWithoutMilestonesStillClimbs) {
    world->RegisterTemplate(Zidavo::Client::TreeClimbV2LobbyContainerViewModel::LobbyCellContentTemplate, [](Engine::GameObject& cell) {
        cell.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 200});
        cell.AddComponent<Zidavo::Client::TreeClimbLobbyCellViewModel>();
    });
    auto bare = Tree(4);
    // The two kinds of milestone are absent in different ways, an empty list and a null one, and
    // the column has to take both.
    bare->FixedRewards = RecordModel::MakeList<RecordModel::Ptr<TreeClimbTests::TreeClimbFixedRewardDto>>({});
    bare->TimedRewards = nullptr;
    StartWith(bare);
    auto& container = Container();
    auto* lobby = container.Lobby();
    ASSERT_NE(lobby, nullptr);
    // Declared before the connection that captures it by reference, so it is destroyed after that
    // connection.
    std::vector<std::vector<int>> climbs;
    auto onClimb = lobby->OnListUpdatedCallback.Connect([&climbs](int from, int to, int goal) { climbs.push_back({from, to, goal}); });
    TreeClimbLobbyStart(container.Show(V2Method::Push, true));
    Step(6);
    Acknowledge(bare, 2);
    Step(4);
    ASSERT_EQ(lobby->TreeClimbLobbyCellsData().size(), 2u) << "the goal and the padding";
    // The column's collection binding makes one holder per cell under the scroll content.
    Engine::GameObject& content = lobby->_scrollrect->content->GetGameObject();
    // The test plays the binding's part by hand, in the order of the models. Without these holders
    // no cell content would exist and the climb would have nothing to wait for.
    for (const auto& model : lobby->TreeClimbLobbyCellsData()) {
        auto& holder = world->CreateObject("Holder", &content);
        holder.AddComponent<Engine::UI::RectTransform>();
        holder.AddComponent<Zidavo::Client::TreeClimbV2LobbyCellViewModel>().SetData(Engine::Value::Box(model));
    }
    Step(12);
    ASSERT_EQ(climbs.size(), 1u) << "the climb comes though no milestone sizes the bar";
    // From the acknowledged 2 to the tree's score of 4, with the goal at 20.
    EXPECT_EQ(climbs[0], (std::vector<int>{2, 4, 20}));
}

}  // namespace TreeClimbLobbyTests
