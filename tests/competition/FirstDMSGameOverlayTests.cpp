// The first tower game's overlay on the board: shown when the board comes up
// for the first tower game, gone for good after a roll (no later tower board
// shows it), never on a board of another kind, and the back key while it is
// hidden recording nothing.
#include "CompetitionFixture.h"

#include "competition/towers/FirstDMSGameOverlayViewModel.h"
#include "gameplay/board/DmsGameData.h"
#include "gameplay/board/GameData.h"
#include "gameplay/board/Gameboard.h"
#include "gameplay/board/GameboardEvents.h"
#include "gameplay/board/GameboardFactory.h"
#include "gameplay/views/CommonGameboardViewModel.h"
#include "gameplay/views/ContextualPrompts.h"
#include "records/game/GameDto.h"
#include "ui/framework/events/FrameworkEvents.h"

namespace CompetitionTests {
namespace FirstTowerGame {

using Zidavo::Client::ContextualPromptsManager;
using Zidavo::Client::FirstDMSGameOverlayViewModel;
using Zidavo::Client::GameType;

class OverlayBoards final : public Zidavo::Client::IGameboardCache {
public:
    Zidavo::Client::Gameboard* CurrentGameboard() const override { return Board.get(); }
    void PrepareGameboard(std::shared_ptr<Zidavo::Client::GameData>) override {}
    std::unique_ptr<Zidavo::Client::Gameboard> Board;
};

class FirstDMSGameOverlayTest : public CompetitionTest {
protected:
    std::shared_ptr<OverlayBoards> boards = std::make_shared<OverlayBoards>();
    ContextualPromptsManager* prompts = nullptr;
    FirstDMSGameOverlayViewModel* overlay = nullptr;

    void SetUp() override {
        CompetitionTest::SetUp();
        CommonServiceFactory::Register<Zidavo::Client::IGameboardCache>(boards);
        prompts = &world->CreateObject("Singletons").AddComponent<ContextualPromptsManager>();
        auto& object = world->CreateObject("FirstDMSGameOverlay");
        object.SetActive(false);
        overlay = &object.AddComponent<FirstDMSGameOverlayViewModel>();
        overlay->OnLoaded();
        Step(1);
    }
    void TearDown() override {
        boards->Board.reset();
        CommonServiceFactory::Unregister<Zidavo::Client::IGameboardCache>();
        CompetitionTest::TearDown();
    }
    // The board comes up for a game of this kind: enabled with its popups the
    // first time, refreshed for the new board when it stays up.
    void BoardFor(GameType type) {
        std::shared_ptr<Zidavo::Client::GameData> data;
        if (type == GameType::DMS) data = std::make_shared<Zidavo::Client::DmsGameData>("g-1", "1");
        else data = std::make_shared<Zidavo::Client::StubGameData>(Duvevoze::Zidavo::Common::GameDto(), type);
        boards->Board = std::make_unique<Zidavo::Client::Gameboard>(data, nullptr, nullptr, nullptr);
        if (!overlay->GetGameObject().ActiveSelf()) overlay->GetGameObject().SetActive(true);
        else Zidavo::Client::RaiseGameboardRefresh(Zidavo::Client::GameDataUpdateContext::OpenNewGameboard);
        Step(1);
    }
};

TEST_F(FirstDMSGameOverlayTest, TheFirstTowerBoardShowsItARollHidesItAndNoLaterBoardShowsItAgain) {
    BoardFor(GameType::DMS);
    EXPECT_TRUE(overlay->ShowOverlay());
    Duvevoze::Client::Services::DomainEvents::Raise(Zidavo::Client::GameboardEvents::NewDevicePlayerRollEvent::Instance());
    EXPECT_FALSE(overlay->ShowOverlay());
    EXPECT_FALSE(prompts->CheckForFirstDMSGame()) << "recorded as seen";
    BoardFor(GameType::DMS);
    EXPECT_FALSE(overlay->ShowOverlay());
}

TEST_F(FirstDMSGameOverlayTest, ABoardOfAnyOtherKindNeverShowsIt) {
    for (GameType type : {GameType::PvP, GameType::Tournament, GameType::FastPlay, GameType::Local, GameType::Unknown}) {
        SCOPED_TRACE(static_cast<int>(type));
        BoardFor(type);
        EXPECT_FALSE(overlay->ShowOverlay());
    }
    EXPECT_TRUE(prompts->CheckForFirstDMSGame());
    BoardFor(GameType::DMS);
    EXPECT_TRUE(overlay->ShowOverlay()) << "the first tower board after them still does";
    overlay->Dismiss();
    EXPECT_FALSE(overlay->ShowOverlay());
    EXPECT_FALSE(prompts->CheckForFirstDMSGame());
}

TEST_F(FirstDMSGameOverlayTest, TheBackKeyWhileItIsHiddenRecordsNothing) {
    Duvevoze::Client::Services::DomainEvents::Raise(KivoGUI::HardwareBackEvent());
    Duvevoze::Client::Services::DomainEvents::Raise(Zidavo::Client::GameboardEvents::NewDevicePlayerRollEvent::Instance());
    EXPECT_TRUE(prompts->CheckForFirstDMSGame());
    // Up with the board but not on show (another game's board): nothing either.
    BoardFor(GameType::PvP);
    Duvevoze::Client::Services::DomainEvents::Raise(KivoGUI::HardwareBackEvent());
    EXPECT_TRUE(prompts->CheckForFirstDMSGame());
    BoardFor(GameType::DMS);
    ASSERT_TRUE(overlay->ShowOverlay());
    Duvevoze::Client::Services::DomainEvents::Raise(KivoGUI::HardwareBackEvent());
    EXPECT_FALSE(overlay->ShowOverlay()) << "shown, the back key dismisses it";
    EXPECT_FALSE(prompts->CheckForFirstDMSGame());
}

}  // namespace FirstTowerGame
}  // namespace CompetitionTests
