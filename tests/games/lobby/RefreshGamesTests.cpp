// Pull to refresh on a headless scroll view: the pull through the scroll
// position with the finger held through the engine's input, time from the
// fake clock.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/ScrollRect.h"
#include "games/lobby/LobbyPanels.h"
#include "games/lobby/RefreshGames.h"
#include "games/store/LocalGameDataExtensions.h"
#include "platform/ScreenManager.h"
#include "tests/games/lobby/GameCellFixture.h"

namespace GameCellTests {
namespace {

// A games manager whose syncs wait for the test.
class SyncingGames : public FakeGamesManager {
    ENGINE_CLASS(SyncingGames, FakeGamesManager)
public:
    void UpdateGameSummaries(GameListCallback callback) override { syncs.push_back(std::move(callback)); }
    void AnswerSync(bool failed) {
        auto callback = std::move(syncs.front());
        syncs.erase(syncs.begin());
        if (!failed) RaisePropertyChanged("Games");
        callback(failed ? std::make_shared<const Duvevoze::Common::Error>(-1, "offline", Duvevoze::Common::HttpStatusCode{503}) : nullptr, nullptr);
    }
    // A stored pass-and-play game, new: no cell made for it yet.
    void HoldLocalGame(const std::string& id) {
        const auto board = Duvevoze::Zidavo::Common::ClientGameState::CreateEmptyGameboard();
        _localGamesById[id] = LocalGameDataExtensions::Create(id, board, board, nullptr, nullptr, false, "", 0, 0);
    }
    std::vector<GameListCallback> syncs;
};

class RefreshTest : public GameCellTest {
protected:
    RefreshTest() {
        syncing = &world.CreateObject("Syncing").AddComponent<SyncingGames>();
        auto& root = world.CreateObject("Lobby");
        root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 600});
        auto& view = world.CreateObject("Scroll", &root);
        view.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 600});
        scroll = &view.AddComponent<Engine::UI::ScrollRect>();
        auto& content = world.CreateObject("Content", &view);
        contentRect = &content.AddComponent<Engine::UI::RectTransform>();
        contentRect->SetSizeDelta({400, 2000});
        scroll->content = Engine::Ref<Engine::UI::RectTransform>(contentRect);
        scroll->horizontal = false;
        scroll->movementType = Engine::UI::MovementType::Unrestricted;
        scroll->inertia = false;
        auto& cell = world.CreateObject("LoadingCell", &content);
        cell.AddComponent<Engine::UI::RectTransform>();
        image = &cell.AddComponent<Engine::UI::Image>();
        layout = &cell.AddComponent<Engine::UI::LayoutElement>();
        layout->ignoreLayout = true;
        refresh = &root.AddComponent<RefreshGames>();
        refresh->_loadingCell = Engine::Ref<Engine::GameObject>(&cell);
        refresh->_loadingCellImage = Engine::Ref<Engine::UI::Image>(image);
        Step(4);
    }
    // The finger down (or up) from the next frame on.
    void Finger(bool down) {
        world.GetInput().SetMousePresent(true);
        world.GetInput().SetMouseButton(0, down);
        Step();
    }
    // Moves the list so that it is pulled `units` below its top.
    void PullTo(float units) {
        auto& t = contentRect->GetGameObject().GetTransform();
        const float y = refresh->ContentsStartPosition() - units;
        contentRect->SetAnchoredPosition({contentRect->AnchoredPosition().x, contentRect->AnchoredPosition().y + (y - t.LocalPosition().y)});
        refresh->RefreshGame();
    }
    bool CellShown() const { return image->GetGameObject().ActiveSelf(); }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 10 + 0.5); ++i) Step(1, 0.1f);
    }

    SyncingGames* syncing = nullptr;
    Engine::UI::ScrollRect* scroll = nullptr;
    Engine::UI::RectTransform* contentRect = nullptr;
    Engine::UI::Image* image = nullptr;
    Engine::UI::LayoutElement* layout = nullptr;
    RefreshGames* refresh = nullptr;
};

TEST_F(RefreshTest, APullOf123AndAHalfUnitsFadesOnlyAndBeyondStarts) {
    EXPECT_FALSE(CellShown()) << "hidden at start";
    Finger(true);
    PullTo(65.0f);
    EXPECT_TRUE(CellShown());
    EXPECT_NEAR(image->GetColor().a, 0.5f, 0.001f);
    PullTo(123.5f);
    EXPECT_FALSE(refresh->IsRefreshing()) << "0.95 exactly starts nothing";
    EXPECT_TRUE(syncing->syncs.empty());
    PullTo(124.0f);
    EXPECT_TRUE(refresh->IsRefreshing());
    EXPECT_EQ(image->GetColor().a, 1.0f);
    Step();
    EXPECT_EQ(syncing->syncs.size(), 1u);
    EXPECT_EQ(layout->minHeight, 80.0f);
    EXPECT_FALSE(layout->ignoreLayout);
    PullTo(130.0f);
    Step();
    EXPECT_EQ(syncing->syncs.size(), 1u) << "one refresh at a time";
}

TEST_F(RefreshTest, ReleasingBeforeTheThresholdHidesTheCell) {
    Finger(true);
    PullTo(50.0f);
    EXPECT_TRUE(CellShown());
    Finger(false);
    PullTo(40.0f);
    EXPECT_FALSE(CellShown());
}

TEST_F(RefreshTest, AnswersAtOnceStillShowTheCellForASecondAndAHalf) {
    Finger(true);
    PullTo(130.0f);
    Step();
    Finger(false);
    syncing->AnswerSync(false);  // no towers or events manager: nothing else to wait for
    Seconds(1.2);
    EXPECT_TRUE(CellShown());
    Seconds(0.5);
    EXPECT_FALSE(CellShown());
    EXPECT_FALSE(refresh->IsRefreshing());
    EXPECT_TRUE(layout->ignoreLayout);
}

TEST_F(RefreshTest, AHeldFingerKeepsTheCell) {
    Finger(true);
    PullTo(130.0f);
    Step();
    syncing->AnswerSync(false);
    Seconds(3.0);
    EXPECT_TRUE(CellShown()) << "the finger is still down";
    EXPECT_EQ(image->GetColor().a, 0.0f);
    Finger(false);
    Step(2);
    EXPECT_FALSE(CellShown());
}

TEST_F(RefreshTest, WithoutAnAnswerTheCellGoesAtTwentySeconds) {
    Finger(true);
    PullTo(130.0f);
    Step();
    Finger(false);
    Seconds(19.5);
    EXPECT_TRUE(CellShown());
    Seconds(1.0);
    EXPECT_FALSE(CellShown());
}

TEST_F(RefreshTest, AFailedSyncEndsTheGamesPartOfTheWait) {
    Finger(true);
    PullTo(130.0f);
    Step();
    Finger(false);
    syncing->AnswerSync(true);  // raises no "Games"
    Seconds(2.0);
    EXPECT_FALSE(CellShown()) << "not kept 20 s after a failure the player cannot see";
}

// A pass-and-play game started since the local games were read joins the
// lists at the pull, whatever the server answers.
TEST_F(RefreshTest, APullMakesTheCellsOfTheLocalGamesHeld) {
    syncing->HoldLocalGame("-1");
    ASSERT_EQ(syncing->FindGameSummary("-1"), nullptr);
    Finger(true);
    PullTo(130.0f);
    Step();
    Finger(false);
    syncing->AnswerSync(true);
    const auto summary = syncing->FindGameSummary("-1");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->OpponentName.value_or(""), "Local Match");
    EXPECT_TRUE(summary->IsYourTurn);
}

TEST_F(RefreshTest, ALayoutChangeRecordsTheTopAgain) {
    const float before = refresh->ContentsStartPosition();
    contentRect->SetAnchoredPosition({contentRect->AnchoredPosition().x, contentRect->AnchoredPosition().y - 300});
    contentRect->SetSizeDelta({400, 1000});
    Duvevoze::Client::Services::DomainEvents::Raise(ScreenLayoutChangedEvent{});
    Step(3);
    scroll->SetVerticalNormalizedPosition(1.0f);
    // Recorded anew: the value the top of the smaller content has now.
    EXPECT_NE(refresh->ContentsStartPosition(), before);
    EXPECT_FLOAT_EQ(refresh->ContentsStartPosition(), contentRect->GetGameObject().GetTransform().LocalPosition().y);
}

// The list may be rebuilt while the layout routine waits for its frame: the
// pull follows the scroll view by a Ref and leaves a destroyed one alone.
TEST_F(RefreshTest, AScrollViewDestroyedBeforeTheLayoutFrameIsLeftAlone) {
    Duvevoze::Client::Services::DomainEvents::Raise(ScreenLayoutChangedEvent{});
    world.DestroyImmediate(*scroll);
    scroll = nullptr;
    Step(4);
    EXPECT_FALSE(refresh->IsRefreshing());
}

}  // namespace
}  // namespace GameCellTests
