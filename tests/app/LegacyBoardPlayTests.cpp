// The legacy board in the assembled client: the games manager's legacy board
// screen shows games on the PvP board of the registered scene, and the
// terminal plays a local game on it (in a session, in a woken client and
// through the executable).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/ClientSeams.h"
#include "app/CommandLine.h"
#include "app/terminal/LocalConsoleGame.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/board/LocalGameRecord.h"
#include "gameplay/game/Game.h"
#include "gameplay/legacy/LegacyGameboardScene.h"
#include "games/lobby/GameCellServices.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "gameplay/legacy/TripleReplayRewardViewModel.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "ui/framework/views/Views.h"
#include "games/lobby/GameCellServices.h"
#include "games/startup/StartUpEvents.h"
#include "games/store/GamesManager.h"
#include "tests/app/ExecutableRun.h"
#include "tests/app/LegacyGameScript.h"
#include "tests/app/WokenClient.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using namespace Zidavo::Client;

using DiceTests::FullGameScript;
using DiceTests::LegacyOptions;

// The search resumes one character after the last hit, so overlapping hits count separately: "aa"
// occurs twice in "aaa". The parts counted below cannot overlap themselves, so there it is a plain
// count.
int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Feeds the script as typed input to a session that is given no world and returns what it printed.
// Such a session does not keep the game: quitting says that it is not saved, where the woken
// client's session below says that it is.
std::string PlayOutsideAClient(const std::string& script)
{
    std::istringstream in(script);
    std::ostringstream out;
    EXPECT_EQ(RunLocalConsoleGame(in, out, LegacyOptions()), 0);
    return out.str();
}

// Seed 7 deals Ann 1 2 5 2 3 and then, after her first turn, 4 2 6 6 2; Bob
// first rolls 5 6 5 2 3 (the same draws as on the new board: both boards deal
// the first 20 faces of each seat at the start, then Ann's next faces).
TEST(LegacyBoardPlay, TheTerminalPlaysAWholeLocalGameOnTheLegacyBoard)
{
    const std::string out = PlayOutsideAClient(FullGameScript());
    EXPECT_NE(out.find("on the classic board: Ann against Bob."), std::string::npos) << out;
    // Each pair is the die's place and its face, so 3:5 is the third die showing 5. One die shows
    // a 1, hence Ones for 1; Bob's 5 6 5 2 3 has none, hence 0; and the two 2s in Ann's 4 2 6 6 2
    // make Twos worth 4.
    EXPECT_NE(out.find("Dice:  1:1   2:2   3:5   4:2   5:3 "), std::string::npos) << out;
    EXPECT_NE(out.find("Chosen: Ones for 1."), std::string::npos) << out;
    EXPECT_NE(out.find("Dice:  1:5   2:6   3:5   4:2   5:3 "), std::string::npos) << "Bob's first roll";
    EXPECT_NE(out.find("Chosen: Ones for 0."), std::string::npos) << out;
    EXPECT_NE(out.find("Dice:  1:4   2:2   3:6   4:6   5:2 "), std::string::npos) << "Ann's second roll";
    EXPECT_NE(out.find("Chosen: Twos for 4."), std::string::npos) << out;
    EXPECT_EQ(Occurrences(out, "Ann scored"), 13);
    EXPECT_EQ(Occurrences(out, "Bob scored"), 13);
    EXPECT_NE(out.find("Game over:"), std::string::npos) << out;
    // A refusal is printed with an exclamation mark and a space in front. The outcome line does
    // not trip this search, because its exclamation mark is followed by a line break.
    EXPECT_EQ(out.find("! "), std::string::npos) << "no command of the script is refused:\n" << out;
    const std::string again = PlayOutsideAClient(FullGameScript());
    EXPECT_EQ(out.substr(out.find("Game over:")), again.substr(again.find("Game over:"))) << "same seed, same game";
}

TEST(LegacyBoardPlay, ALocalTurnHasThreeRollsAndRefusesAFourth)
{
    // Three r use up the turn's rolls and the fourth is refused. p then asks for a category, since
    // none was chosen, and the session is still there to take q: neither refusal ends it.
    const std::string out = PlayOutsideAClient("r\nr\nr\nr\np\nq\n");
    EXPECT_NE(out.find("rolls left: 0"), std::string::npos) << out;
    EXPECT_NE(out.find("! No rolls left this turn"), std::string::npos) << out;
    EXPECT_NE(out.find("Tap on a score combination"), std::string::npos) << "playing without a category: " << out;
    EXPECT_NE(out.find("Bye. This game is not saved"), std::string::npos);
}

TEST(LegacyBoardPlay, TheBannerAndAForfeitThatAsksFirst)
{
    // Ann takes Ones for 1 and the turn passes to Bob. His first f is answered n and play goes on;
    // the second gets x, which is no answer, so the question is put again and y settles it. That
    // makes three questions: one for each f and one after x.
    const std::string out = PlayOutsideAClient("r\ns 1\np\nf\nn\nf\nx\ny\n");
    EXPECT_NE(out.find("Last turn: Ann played 1 on Ones"), std::string::npos) << out;
    // Bob's board (printed above its banner) marks the cell of Ann's last turn, and no other.
    const auto banner = out.find("Last turn: Ann played 1 on Ones");
    // The rows were printed for Ann's board as well, so the search runs backwards from the banner
    // to find the nearest one above it, which is Bob's. The line break in front of the label ties
    // it to the start of a line; a missing row gives an empty string.
    const auto rowOf = [&out, banner](const std::string& label) {
        const auto at = out.rfind("\n" + label, banner);
        return at == std::string::npos ? std::string() : out.substr(at + 1, out.find('\n', at + 1) - at - 1);
    };
    EXPECT_NE(rowOf(" 1 Ones").find("  < last turn"), std::string::npos) << out;
    EXPECT_EQ(rowOf(" 2 Twos").find("< last turn"), std::string::npos) << out;
    EXPECT_EQ(Occurrences(out, "Forfeiting: Are you sure you want to forfeit the game? (y/n)"), 3) << out;
    EXPECT_NE(out.find("! Please answer y or n."), std::string::npos) << out;
    // The outcome is worded from the first player's seat: Ann's win reads YOU WON!, while a win
    // for Bob would name him.
    EXPECT_NE(out.find("Game over: YOU WON!"), std::string::npos) << "Bob forfeited:\n" << out;
}

TEST(LegacyBoardPlay, TheBoardOptionOfTheCommandLine)
{
    const auto legacy = ParseCommandLine({"play", "--board", "legacy"});
    ASSERT_TRUE(std::holds_alternative<ClientCommandLine>(legacy));
    EXPECT_TRUE(std::get<ClientCommandLine>(legacy).play.LegacyBoard);
    const auto fresh = ParseCommandLine({"play", "--board", "new"});
    ASSERT_TRUE(std::holds_alternative<ClientCommandLine>(fresh));
    EXPECT_FALSE(std::get<ClientCommandLine>(fresh).play.LegacyBoard);
    // A missing value, an unknown one and the option without the play command are errors, not a
    // fall back to one of the boards.
    for (const auto& args : {std::vector<std::string_view>{"play", "--board"},
                             std::vector<std::string_view>{"play", "--board", "old"},
                             std::vector<std::string_view>{"--board", "legacy"}})
        EXPECT_TRUE(std::holds_alternative<CommandLineError>(ParseCommandLine(args))) << args.size();
}

// A suite name of its own is needed: GoogleTest does not allow TEST and TEST_F to share one, and
// LegacyBoardPlay uses TEST without the woken client.
class LegacyBoardClient : public DiceTests::WokenClient {};

TEST_F(LegacyBoardClient, TheGamesManagersLegacyScreenShowsAGameOnThePvpBoard)
{
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<ILegacyGameboardScreen>());
    for (const ClientSeam* seam : EmptySeams()) EXPECT_NE(std::string(seam->Name), "ILegacyGameboardScreen");
    auto game = std::make_shared<Game>(PrepareLocalGame("Ann", "Bob").get(), nullptr, nullptr);
    game->SetLocalStatus(true);
    auto& screen = CommonServiceFactory::GetService<ILegacyGameboardScreen>();
    screen.SetGame(game);
    screen.Show(true);
    // The board is looked up after this frame, once its scene is in; the game handed over before
    // must have reached it by then.
    World().Step(1.0f / 60);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<PVPGameBoardViewModel>()) << "the scene came in";
    auto& board = CommonServiceFactory::GetService<PVPGameBoardViewModel>();
    EXPECT_EQ(board.GetGame(), game);
    EXPECT_TRUE(board.IsLocalGameShown());
    EXPECT_EQ(board.TurnsRemaining(), 13);
}

// A new local game with the legacy board in use (the create-game screen's
// pass-and-play, a lobby cell's rematch of a local game): the store's next
// one, shown on the PvP board.
TEST_F(LegacyBoardClient, ANewLocalGameFromTheLobbyOpensOnThePvpBoard)
{
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<ICellLegacyBoards>());
    // Null names no earlier game to go by, yet the board must end up with a game: a local one that
    // has its 13 turns ahead.
    CommonServiceFactory::GetService<ICellLegacyBoards>().ShowLocalGame(nullptr);
    World().Step(1.0f / 60);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<PVPGameBoardViewModel>()) << "the scene came in";
    auto& board = CommonServiceFactory::GetService<PVPGameBoardViewModel>();
    ASSERT_NE(board.GetGame(), nullptr);
    EXPECT_TRUE(board.GetGame()->IsLocalGame());
    EXPECT_TRUE(board.IsLocalGameShown());
    EXPECT_EQ(board.TurnsRemaining(), 13);
}

// The friend named for a game reaches the PvP board with that game only: the
// next game shown without one names nobody (its first turn shows no popup).
TEST_F(LegacyBoardClient, TheLegacyScreenHandsTheInvitedFriendToTheNextGameShownOnly)
{
    auto& screen = CommonServiceFactory::GetService<ILegacyGameboardScreen>();
    auto invited = std::make_shared<Duvevoze::Common::InvitableFriendDto>();
    invited->Name = std::string("Kim Example");
    auto first = std::make_shared<Game>(PrepareLocalGame("Ann", "Bob").get(), nullptr, nullptr);
    auto second = std::make_shared<Game>(PrepareLocalGame("Ann", "Cy").get(), nullptr, nullptr);
    screen.SetInvitableFriend(invited);
    screen.SetGame(first);
    World().Step(1.0f / 60);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<PVPGameBoardViewModel>()) << "the scene came in";
    auto& board = CommonServiceFactory::GetService<PVPGameBoardViewModel>();
    EXPECT_EQ(board.InvitableFriend(), invited);
    screen.SetGame(second);
    // Read with no frame in between: SetGame itself reaches the board that is already there, and
    // the friend went with the first game.
    EXPECT_EQ(board.InvitableFriend(), nullptr);
}

TEST_F(LegacyBoardClient, ThePvpBoardIsInTheViewsAndFollowsChatPushes)
{
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<IBoardPictures>()) << "pictures through the texture manager";
    auto game = std::make_shared<Game>(PrepareLocalGame("Ann", "Bob").get(), nullptr, nullptr);
    auto& screen = CommonServiceFactory::GetService<ILegacyGameboardScreen>();
    screen.SetGame(game);
    screen.Show(true);
    for (int i = 0; i < 60; ++i) World().Step(1.0f / 60);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<KivoGUI::Views>());
    auto* board = CommonServiceFactory::GetService<KivoGUI::Views>().Get<PVPGameBoardViewModel>();
    ASSERT_NE(board, nullptr) << "Views.PVPGameBoardView";
    EXPECT_NE(World().FindObjectOfType<TripleReplayRewardViewModel>(true), nullptr) << "the reward popup came with the scene";
    PushMessageReceivedEvent push;
    push.Message.Type = Duvevoze::Zidavo::Common::PushMessageType::MessageNew;
    push.Message.GameId = game->GameId;
    // The count is read without another frame, so the board has to take in the push while it is
    // being raised.
    Duvevoze::Client::Services::DomainEvents::Raise(push);
    EXPECT_EQ(board->UnreadMessageCount(), 1);
}

TEST_F(LegacyBoardClient, TheTerminalGameIsStoredAndResumedOnTheLegacyBoard)
{
    {
        std::istringstream in("r\ns 1\np\nr\nq\n");
        std::ostringstream out;
        EXPECT_EQ(RunLocalConsoleGame(World(), in, out, LegacyOptions()), 0);
        EXPECT_NE(out.str().find("Ann scored Ones."), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("Bye. The game is saved"), std::string::npos) << out.str();
    }
    auto& games = CommonServiceFactory::GetService<GamesManager>();
    EXPECT_EQ(games.SelectedGameBoardMode(), GamesManager::GameboardMode::legacyGameboard);
    // The same world goes on, so the game comes back from the running client. Ann's one turn was
    // kept, which is why Bob is to move and 12 turns are left where a new game has 13; Bob's roll
    // before quitting did not end his turn.
    std::istringstream in("b\nq\n");
    std::ostringstream out;
    EXPECT_EQ(RunLocalConsoleGame(World(), in, out, LegacyOptions()), 0);
    EXPECT_NE(out.str().find("Resuming local game"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Bob> "), std::string::npos) << "Bob is to move:\n" << out.str();
    EXPECT_NE(out.str().find("12 turns left"), std::string::npos) << out.str();
}

TEST(LegacyBoardPlay, TheExecutablePlaysOnTheLegacyBoard)
{
    Dice::Testing::ScratchFolder folder;
    // The temporary stream is destroyed at the end of this statement, which writes out and closes
    // the file before the client opens it.
    std::ofstream(folder.Path() / "script.txt") << FullGameScript();
    const auto run = Dice::Testing::RunClient(
        "play --board legacy --seed 7 --names Ann Bob --data " + folder.Quoted("data"), "",
        (folder.Path() / "script.txt").string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("on the classic board"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Game over:"), std::string::npos) << run.output;
}

}  // namespace
