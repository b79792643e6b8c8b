// The score cells, the score header and the upper-bonus gauge of the new board.
#include "tests/gameplay/views_BoardScreenFixture.h"

#include "gameplay/ports/PvpBoardPorts.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace {

using namespace GameplayTest;
namespace E = GameboardEvents;
using C = RollCategory;

// Every die in this supply is a six, so a test can roll without caring which dice it gets.
const std::vector<int> Sixes = Repeat({6, 6, 6, 6, 6}, 4);

class ScoreCardTest : public BoardScreenTest {};

TEST_F(ScoreCardTest, ATapSelectsOnlyAnOpenCellAfterARoll)
{
    std::vector<int> card(13, -1);
    card[static_cast<int>(C::Chance)] = 20;
    // The dice hold exactly one three, which makes the pending score of Threes 1 x 3 = 3 further
    // down.
    Gameboard& board = MakeBoard(GameType::PvP, Repeat({1, 2, 3, 4, 6}, 4), card);
    BuildScreen();
    // No roll has been made yet, so the tap has nothing to score: it brings up the submit tool's
    // tip and leaves the selection empty.
    Cell(C::Threes).OnScoreCellClick();
    EXPECT_TRUE(Find<GameboardSubmitToolViewModel>().ShowTip) << "the tip shows before the first roll";
    EXPECT_FALSE(board.SelectedRollCategory());

    board.TryToRoll(true);
    Cell(C::Chance).OnScoreCellClick();
    EXPECT_FALSE(board.SelectedRollCategory()) << "a scored cell is not selected";
    Cell(C::Threes).OnScoreCellClick();
    EXPECT_EQ(board.SelectedRollCategory(), C::Threes);
    EXPECT_TRUE(Cell(C::Threes).HasPendingScore());
    EXPECT_EQ(Cell(C::Threes).PendingScore(), 3);
    EXPECT_FALSE(Cell(C::Fours).HasPendingScore()) << "the pending score shows in the chosen cell only";

    // A new roll clears the pending score on every cell.
    board.TryToRoll(true);
    // The selection belongs to the dice it was made for. A new roll drops it, and with it the
    // pending points, which would no longer fit the dice.
    EXPECT_FALSE(board.SelectedRollCategory());
    EXPECT_FALSE(Cell(C::Threes).HasPendingScore());
}

// An extra five of a kind scored in Sixes: the badge shows, the points stay the Sixes' own.
TEST_F(ScoreCardTest, TheSixesCellShowsTheBonusBadgeOfAnExtraFiveOfAKind)
{
    std::vector<int> card(13, -1);
    // The 50 already scored here is what makes a later five of a kind an extra one.
    card[static_cast<int>(C::Vuzezuv)] = 50;
    // The card stores the points and the bonus as one number, 30 + 50 = 80. The cell has to split
    // it again: 30 to show as the score and the remaining 50 as the badge.
    card[static_cast<int>(C::Sixes)] = 30 + 50;
    MakeBoard(GameType::PvP, Sixes, card);
    BuildScreen();
    EXPECT_TRUE(Cell(C::Sixes).HasVuzezuvBonus());
    EXPECT_EQ(Cell(C::Sixes).DevicePlayerScore(), 30);
    EXPECT_FALSE(Cell(C::Fives).HasVuzezuvBonus());
}

TEST_F(ScoreCardTest, StraightIconsTakeTheLanguageVariantOrWarnOnce)
{
    auto content = std::make_shared<FakeContent>();
    content->language = "fr";
    // Only the small straight has a French picture, so one icon takes the variant while the other
    // falls back to its default and logs the warning.
    content->packed = {"SmallStraightCellIcon_fr"};
    CommonServiceFactory::Register<IGameplayContent>(content);
    MakeBoard(GameType::PvP, Sixes);
    BuildScreen();
    EXPECT_EQ(Cell(C::SmallStraight).CellIcon()->texture->name, "SmallStraightCellIcon_fr");
    EXPECT_EQ(Cell(C::LargeStraight).CellIcon()->texture->name, "LargeStraightCellIcon");
    EXPECT_TRUE(Warned("Image named LargeStraightCellIcon_fr not found. Using default sprite."));
    EXPECT_FALSE(Warned("SmallStraightCellIcon_fr not found"));
    EXPECT_EQ(Cell(C::Ones).CellIcon()->texture->name, "OnesCellIcon");

    // A language changed while the board is loaded: the icons follow it.
    content->language = "de";
    // The pack is swapped round: now only the large straight has a variant. Both icons must
    // change, one back to its default and one to the new language, so a picture kept from French
    // would be noticed.
    content->packed = {"LargeStraightCellIcon_de"};
    DomainEvents::Raise(KivoGUI::LocalizationsUpdatedEvent());
    EXPECT_EQ(Cell(C::SmallStraight).CellIcon()->texture->name, "SmallStraightCellIcon");
    EXPECT_EQ(Cell(C::LargeStraight).CellIcon()->texture->name, "LargeStraightCellIcon_de");
}

TEST_F(ScoreCardTest, TheTwoAvatarFlagsAreNeverBothSet)
{
    for (const GameType type : {GameType::PvP, GameType::DMS, GameType::Tournament, GameType::Local}) {
        SCOPED_TRACE(static_cast<int>(type));
        Gameboard& board = MakeBoard(type, Sixes);
        // The opponent's last roll went into Chance.
        auto last = RecordModel::Make<Duvevoze::Zidavo::Common::LastRollDto>();
        last->Category = C::Chance;
        last->Varo = RecordModel::MakeArray<int32_t>();
        last->Varo->assign({1, 2, 3, 4, 5});
        record->Player2->LastRoll = last;
        // The screen is built for the first type only. Later passes put a new board under the same
        // view models, which must read the board of the moment.
        if (!root) BuildScreen();
        const auto& chance = Cell(C::Chance);
        EXPECT_FALSE(chance.ShowOpponentAvatar() && chance.ShowDMSAvatar());
        // The four types cover the outcomes: PvP and Local show the opponent's avatar, DMS its own
        // kind, and Tournament neither.
        EXPECT_EQ(chance.ShowOpponentAvatar(), type == GameType::PvP || type == GameType::Local);
        EXPECT_EQ(chance.ShowDMSAvatar(), type == GameType::DMS);
        // The avatar marks the cell of the opponent's last roll, which is Chance; other cells stay
        // without one.
        EXPECT_FALSE(Cell(C::Ones).ShowOpponentAvatar());
        board.Dispose();
    }
}

// The header and the cells hand the avatar view each player's id, level,
// small picture and equipped items (that very record), without a name; a
// new record with the same contents is another avatar, whose frame loads again.
TEST_F(ScoreCardTest, TheHeaderAndTheCellsExposeThePlayersAvatarData)
{
    MakeBoard(GameType::PvP, Sixes);
    const auto worn = RecordModel::Make<Duvevoze::Common::EquippedVanityItems>();
    record->Player2->Level = 4;
    record->Player2->PictureUrlSmall = "https://pictures.test/small.png";
    record->Player2->EquippedVanityItems = worn;
    record->Player1->Level = 2;
    BuildScreen();
    auto& scores = Find<GameboardScoresViewModel>();
    const AvatarData opponent = scores.OpponentData();
    EXPECT_EQ(opponent.PlayerId, record->Player2->UserId);
    EXPECT_EQ(opponent.Level, 4);
    EXPECT_EQ(opponent.PictureUrl, RecordModel::Text("https://pictures.test/small.png"));
    // Compares the pointers, so this holds only if the header passes on the record's own object
    // and not a copy.
    EXPECT_EQ(opponent.EquippedVanityItems, worn);
    EXPECT_FALSE(opponent.PlayerName) << "the boards give no name";
    EXPECT_EQ(Cell(C::Chance).AvatarInfo(), opponent);
    const AvatarData me = scores.PlayerData();
    EXPECT_EQ(me.PlayerId, record->Player1->UserId);
    EXPECT_EQ(me.Level, 2);
    EXPECT_FALSE(me.EquippedVanityItems);

    // As a view binds them: the values themselves, by the properties' names.
    const auto bound = [&](const KivoGUI::ViewModel& view, const char* name) {
        // The lookup's result is used directly, so `name` has to be a property the view registers.
        // The cast is there because Get takes a view that is not const.
        return view.GetType().FindProperty(name)->Get(const_cast<KivoGUI::ViewModel&>(view)).As<AvatarData>();
    };
    EXPECT_EQ(bound(scores, "OpponentData"), opponent);
    EXPECT_EQ(bound(scores, "PlayerData"), me);
    EXPECT_EQ(bound(Cell(C::Chance), "AvatarInfo"), opponent);

    // A copy of `worn` has the same contents at another address. The avatars must compare unequal,
    // because the items are compared by pointer.
    record->Player2->EquippedVanityItems = RecordModel::Make<Duvevoze::Common::EquippedVanityItems>(*worn);
    EXPECT_FALSE(scores.OpponentData() == opponent);
}

struct BonusLog {
    std::vector<bool> sides;
    // The lambda captures `this`, so a log has to stay where it was created; a moved or copied one
    // would still write to the first.
    Duvevoze::Client::Services::DomainEventSubscription on = DomainEvents::Subscribe<E::BonusAttainedEvent>(
        [this](const E::BonusAttainedEvent& e) { sides.push_back(e.IsDevicePlayer); });
};

TEST_F(ScoreCardTest, CrossingSixtyThreeRaisesOneBonusEvent)
{
    std::vector<int> card(13, -1);
    // 3 + 6 + 9 + 12 + 30 = 60, three short of the 63 that earn the bonus.
    card[0] = 3, card[1] = 6, card[2] = 9, card[3] = 12, card[4] = 30;  // 60
    MakeBoard(GameType::PvP, Sixes, card);
    BuildScreen();
    auto& bonus = Find<BonusSectionViewModel>();
    EXPECT_EQ(bonus.DevicePlayerBonus(), "60/63");
    // Subscribed only after the screen is built, so it hears nothing from the opening and counts
    // just what the turn below raises.
    BonusLog log;
    record->Player1->State->GameBoard->at(5) = 6;  // Sixes 6: 66
    DomainEvents::Raise(GameDataUpdateEvent{{}, data, GameDataUpdateContext::TurnSubmitted});
    // The same turn is announced a second time. The event belongs to the crossing from 60 to 66,
    // so the repeat must not raise another one.
    Refresh(GameDataUpdateContext::TurnSubmitted);
    EXPECT_EQ(log.sides, std::vector<bool>{true});
    EXPECT_EQ(bonus.DevicePlayerBonus(), "66/63");
    // 66 / 63 is about 1.05: the gauge's ratio is not cut off at 1.
    EXPECT_GT(bonus.DevicePlayerRadialFillRatio(), 1.0f);
    // Later turns raise nothing more.
    DomainEvents::Raise(GameDataUpdateEvent{{}, data, GameDataUpdateContext::TurnSubmitted});
    EXPECT_EQ(log.sides.size(), 1u);
}

TEST_F(ScoreCardTest, OpeningAtSeventyShowsTheBonusWithoutAnEvent)
{
    std::vector<int> opponent(13, -1);
    // 16 + 25 + 30 = 71, already past 63 when the board opens.
    opponent[3] = 16, opponent[4] = 25, opponent[5] = 30;  // 71
    // Subscribed before the board exists, so an event raised while it is made or opened would be
    // caught too.
    BonusLog log;
    MakeBoard(GameType::PvP, Sixes, std::vector<int>(13, -1), opponent);
    BuildScreen();
    Refresh(GameDataUpdateContext::OpenNewGameboard);
    DomainEvents::Raise(GameDataUpdateEvent{{}, data, GameDataUpdateContext::NewOpponentTurn});
    auto& bonus = Find<BonusSectionViewModel>();
    EXPECT_TRUE(bonus.OpponentHasAttainedBonus());
    EXPECT_TRUE(log.sides.empty());
    // Open cells hold -1 but count as nothing; adding them up as they stand would give a negative
    // sum.
    EXPECT_EQ(bonus.DevicePlayerBonus(), "0/63") << "an empty card";
}

TEST_F(ScoreCardTest, HeaderByGameType)
{
    MakeBoard(GameType::TreeClimb, Sixes);
    BuildScreen();
    auto& scores = Find<GameboardScoresViewModel>();
    EXPECT_EQ(scores.OpponentScore(), "???");
    EXPECT_EQ(scores.OpponentName(), "Waiting opponent");
    EXPECT_TRUE(scores.IsSoloGameMode());
    EXPECT_FALSE(Cell(C::Ones).HasOpponent());
    ASSERT_TRUE(scores.SoloGameOpponentImage());
    EXPECT_EQ(scores.SoloGameOpponentImage()->texture->name, "TreeClimbGameCellIcon") << "a picture, not its name";
    // The old board is disposed before the next one is made. `scores` stays valid across the game
    // types, as the screen is kept and reads the current board.
    Board().Dispose();

    MakeBoard(GameType::Tournament, Sixes);
    ASSERT_TRUE(scores.SoloGameOpponentImage());
    EXPECT_EQ(scores.SoloGameOpponentImage()->texture->name, "TournamentAvatarImage");
    Board().Dispose();

    MakeBoard(GameType::PvP, Sixes);
    // Written straight into the record with no refresh after it: the header works out its text,
    // thousands separator included, when it is read.
    record->Player2->Score = 1234;
    EXPECT_EQ(scores.OpponentScore(), "1,234");
    EXPECT_EQ(scores.OpponentName(), "P2");
    EXPECT_TRUE(scores.IsPVP());
    EXPECT_FALSE(scores.SoloGameOpponentImage());
}

// In a wagering game the side to move takes the theme's colour.
TEST_F(ScoreCardTest, WageringColoursFollowTheTurn)
{
    MakeBoard(GameType::PvPWagering, Sixes);
    BuildScreen();
    auto& scores = Find<GameboardScoresViewModel>();
    // The expected colour comes from the same theme lookup the header uses, so the test does not
    // depend on one particular colour.
    const std::string theme = BoardScreenPorts().Vanity.ThemeColor(GameboardScoresViewModel::PvpWageringScoreboardColour);
    EXPECT_EQ(scores.PlayerScoreColor(), theme);
    // 2 is the opponent's id here. No refresh follows, so the colours must be derived from the
    // current turn on each read.
    record->CurrentPlayerId = 2;
    data->CurrentPlayerId = 2;
    EXPECT_EQ(scores.PlayerScoreColor(), "#FFFFFF");
    EXPECT_EQ(scores.OpponentScoreColor(), theme);
}

TEST_F(ScoreCardTest, ASubmittedTurnCountsTheTotalUp)
{
    MakeBoard(GameType::PvP, Sixes);
    BuildScreen();
    // Side and score are kept in the order of arrival, so the final check covers order and number
    // as well as values.
    std::vector<std::pair<bool, int>> changes;
    auto on = DomainEvents::Subscribe<E::ScoreChangedEvent>(
        [&](const E::ScoreChangedEvent& e) { changes.emplace_back(e.IsDevicePlayer, e.Score); });
    record->Player1->Score = 30;
    Refresh(GameDataUpdateContext::TurnSubmitted);
    record->Player2->Score = 12;
    Refresh(GameDataUpdateContext::NewOpponentTurn);
    // Neither score has changed since the last refresh, so this one must add nothing to the list.
    Refresh(GameDataUpdateContext::GameDataRefresh);
    EXPECT_EQ(changes, (std::vector<std::pair<bool, int>>{{true, 30}, {false, 12}}));
}

// An empty view: the test only needs an object whose presence on the stack can be checked.
class HeaderStatsView final : public KivoGUI::ViewModel {
    ENGINE_CLASS(HeaderStatsView, KivoGUI::ViewModel)
};

class HeaderStats final : public IStatsScreen {
public:
    KivoGUI::ViewModel* StatsView() override { return view; }
    void SetStatsSettings(const StatsSettings& s) override { pvpModes.push_back(s.IsPvpMode); }
    // Counts the requests and ignores which player is passed.
    void SetPendingScrollToRival(RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto>) override { ++rivalScrolls; }
    void OpenRivalStats(float delay) override { delays.push_back(delay); }
    KivoGUI::ViewModel* view = nullptr;
    std::vector<bool> pvpModes;
    int rivalScrolls = 0;
    std::vector<float> delays;
};

// The header's two shortcuts to the statistics page: the players' page in
// every game but a local one, the rivals' section (scrolled to, opened after
// a second) only in a two-player game.
TEST_F(ScoreCardTest, TheHeaderOpensTheStatisticsPageAndItsRivals)
{
    struct Case {
        GameType type;
        bool rival;
        bool pushed;
        bool pvpMode;
    };
    for (const Case& c : {Case{GameType::PvP, false, true, true}, Case{GameType::PvP, true, true, true},
                          Case{GameType::Local, false, false, false}, Case{GameType::Local, true, false, false},
                          Case{GameType::DMS, false, true, true}, Case{GameType::DMS, true, false, false},
                          Case{GameType::Tournament, false, true, true}, Case{GameType::Tournament, true, false, false}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (c.rival ? " rival" : " player"));
        auto& stack = world.CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
        auto& page = world.CreateObject("Stats").AddComponent<HeaderStatsView>();
        auto stats = std::make_shared<HeaderStats>();
        stats->view = &page;
        CommonServiceFactory::Register<IStatsScreen>(stats);
        MakeBoard(c.type, Sixes);
        if (!root) BuildScreen();
        auto& scores = Find<GameboardScoresViewModel>();
        if (c.rival) scores.OpenRivalStats();
        else scores.OpenPlayerStats();
        // Taken out right after the one call under test, so the next pass registers its own
        // recorder with empty lists.
        CommonServiceFactory::Unregister<IStatsScreen>();
        EXPECT_EQ(stack.IsViewInStack(&page), c.pushed);
        // The settings must arrive exactly once when the page opens and not at all otherwise;
        // comparing whole vectors checks the number of calls along with the value.
        EXPECT_EQ(stats->pvpModes, c.pushed ? std::vector<bool>{c.pvpMode} : std::vector<bool>{});
        EXPECT_EQ(stats->rivalScrolls, c.pushed && c.rival ? 1 : 0);
        // The delay of 1.0 second is asked for only with the rivals' section; the plain page
        // leaves the list empty.
        EXPECT_EQ(stats->delays, c.pushed && c.rival ? std::vector<float>{1.0f} : std::vector<float>{});
        Board().Dispose();
        stack.GetGameObject().Destroy();
        page.GetGameObject().Destroy();
        // Runs a frame after the Destroy calls so that this pass's stack and page are gone before
        // the next pass creates its own.
        Step();
    }
}

}  // namespace
