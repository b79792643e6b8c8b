// The assembled client's lobby cells: the cell template is registered before
// the scenes load, so a list made in the woken client shows each of the games
// manager's summaries through a game cell, on the shared images and the
// English texts the client installed.
#include <gtest/gtest.h>

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "games/lobby/GameCellTemplate.h"
#include "games/store/GamesManager.h"
#include "records/game/GameReplies.h"
#include "tests/app/WokenClient.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;

using LobbyWiring = DiceTests::WokenClient;

TEST_F(LobbyWiring, AListInTheWokenClientShowsEachSummaryThroughACell) {
    Engine::World& world = World();
    auto& list = Zidavo::Client::AddGameCellList(world, "Lobby");
    auto summary = std::make_shared<Duvevoze::Zidavo::Common::GameInfoDto>();
    summary->GameId = "g1";
    summary->OpponentName = "Searching...";
    summary->Status = Duvevoze::Common::GameStatus::Searching;
    world.Step(1.0f / 60);
    list.SetGames({summary});
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    const auto cells = list.Cells();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0]->GameInfo(), summary) << "kept by reference";
    EXPECT_EQ(Zidavo::Client::GameCellList::TextOf(*cells[0], "LocalizedTurnString"), "Currently finding you an opponent");
    // The placeholder opponent's name becomes the localized searching text.
    EXPECT_EQ(Zidavo::Client::GameCellList::TextOf(*cells[0], "OpponentName"), "Searching...");
    EXPECT_FALSE(cells[0]->OpponentVanityFrame().IsNull()) << "the default frame of the shared images";
}

}  // namespace
