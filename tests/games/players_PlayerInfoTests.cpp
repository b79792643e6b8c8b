// The known-players cache and the latest player and opponent.
#include "tests/games/GamesTestSupport.h"

#include <filesystem>

#include "games/events/GameEvents.h"
#include "games/players/PlayerDtoExtensions.h"

namespace GamesTest {
namespace {

using Duvevoze::Common::DateTime;
using Duvevoze::Common::DateTimeKind;

// A file name is built from the id between a fixed start and end, so "42" gives
// "PlayerId+42-v3.dat". An id is an optional minus sign followed by digits; anything else gets no
// name, and so no file is read or written for it.
TEST_F(GamesStoreTest, PlayersAreCachedUnderTheirNumericIdOnly)
{
    EXPECT_EQ(std::filesystem::path(*PlayerInfoManager::GetPlayerDtoCacheFilename("42")).filename(), "PlayerId+42-v3.dat");
    EXPECT_EQ(std::filesystem::path(*PlayerInfoManager::GetPlayerDtoCacheFilename("-7")).filename(), "PlayerId+-7-v3.dat");
    auto player = RecordModel::Make<PlayerDto>();
    player->UserId = 42;
    player->DisplayName = "Forty-two";
    players->AddPlayerToCache(player);
    // The save runs on the worker. Draining it first makes sure the file exists when
    // IsPlayerCached looks.
    worker.Drain();
    EXPECT_TRUE(PlayerInfoManager::IsPlayerCached("42"));
    player->DisplayName = "Again";
    // Nothing is drained after this second save. The read requested right behind it must still see
    // "Again", so saves and reads have to keep their order.
    players->AddPlayerToCache(player);
    Ptr<PlayerDto> read;
    // Kept apart from the record because null is a valid answer too; waiting on the pointer could
    // not tell "not yet" from "none".
    bool answered = false;
    players->GetPlayerFromCacheFromId("42", [&](Ptr<PlayerDto> p) { answered = true; read = p; });
    WaitFor(answered);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->DisplayName, "Again") << "a later save replaces the file";

    const auto before = std::distance(std::filesystem::directory_iterator(dir), {});
    // The folder's parent is the shared temporary folder: another program may
    // have an "x" there already, so only a change counts.
    const bool outsideBefore = std::filesystem::exists(dir.parent_path() / "x");
    // One id for each way to fail: empty, a sign without digits, a path leading out of the folder,
    // a space inside, a trailing letter, a plus sign, and a number above 2147483647, the largest
    // 32-bit value.
    for (const char* refused : {"", "-", "../x", "4 2", "42x", "+42", "99999999999"}) {
        EXPECT_FALSE(PlayerInfoManager::GetPlayerDtoCacheFilename(refused).has_value()) << refused;
        EXPECT_FALSE(PlayerInfoManager::IsPlayerCached(refused)) << refused;
        bool called = false;
        players->GetPlayerFromCacheFromId(refused, [&](Ptr<PlayerDto> p) { called = p == nullptr; });
        // Checked with no wait in between: a refused id is answered with null before the call
        // returns. The flag becomes true only for a null answer, so handing over a player fails as
        // well.
        EXPECT_TRUE(called) << refused;
        // At least one, not exactly one, because the same id has just been passed to three
        // different calls.
        EXPECT_GE(log.CountContaining(std::string("Refused player id \"") + refused + "\""), 1) << refused;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), before) << "no file touched";
    EXPECT_EQ(std::filesystem::exists(dir.parent_path() / "x"), outsideBefore) << "nothing written outside";
}

TEST_F(GamesStoreTest, TheLastOpponentBeforeAnyGameComesFromTheLatestMove)
{
    // Fills in both players as well as OpponentUserId, since the opponent is taken from the
    // summary's player records. Player 7 is the other side in each of these games.
    const auto summary = [](const std::string& id, int opponent, std::optional<DateTime> moved) {
        auto s = Summary(id, "");
        s->OpponentUserId = opponent;
        s->LastMoveDate = moved;
        s->Player1 = RecordModel::Make<Duvevoze::Zidavo::Common::PlayerInfoDto>();
        s->Player1->UserId = 7;
        s->Player2 = RecordModel::Make<Duvevoze::Zidavo::Common::PlayerInfoDto>();
        s->Player2->UserId = opponent;
        return s;
    };
    int raised = 0;
    // Adds one only for this name, so other changes raised by the players manager do not disturb
    // the count.
    auto listening = players->ListenOnPropertyChanged([&](const std::string& name) { raised += name == "LastOpponentAdded"; });
    const DateTime day(2026, 12, 20, 0, 0, 0, 0, DateTimeKind::Utc);

    // Equal latest dates: the first in the summaries' order (by id) wins.
    games->UpdateGameSummary(summary("41", 300, day));
    games->UpdateGameSummary(summary("42", 400, day));
    games->UpdateGameSummary(summary("43", 500, DateTime(2026, 12, 1, 0, 0, 0, 0, DateTimeKind::Utc)));
    // Updating a summary does not make the players manager look again; this notification does.
    // That is why the count is 1 after three updates. Games 41 and 42 share the latest date, 43 is
    // 19 days older, and the tie goes to 41 with opponent 300.
    games->RaisePropertyChanged("Games");
    ASSERT_NE(players->LastOpponentAdded(), nullptr);
    EXPECT_EQ(players->LastOpponentAdded()->UserId, 300);
    EXPECT_EQ(raised, 1);

    // No summary with a date: none, and the change is still raised.
    for (const char* id : {"41", "42", "43"}) games->FindGameSummary(id)->LastMoveDate.reset();
    // The dates were cleared on the held summaries themselves, so the manager finds them changed
    // as soon as it is told to look again.
    games->RaisePropertyChanged("Games");
    EXPECT_EQ(players->LastOpponentAdded(), nullptr);
    EXPECT_EQ(raised, 2);

    // Once a game has been built the games list no longer decides.
    auto opponent = RecordModel::Make<PlayerDto>();
    opponent->UserId = 900;
    players->SetLatestPlayers(RecordModel::Make<PlayerDto>(), opponent);
    // With its date back, game 41 would name opponent 300 again. Getting the very object passed to
    // SetLatestPlayers shows that the summaries are no longer asked.
    games->FindGameSummary("41")->LastMoveDate = day;
    games->RaisePropertyChanged("Games");
    EXPECT_EQ(players->LastOpponentAdded(), opponent);
}

// A latest summary that lacks its players names no opponent, with a warning;
// the change is raised all the same and later listeners are still told.
TEST_F(GamesStoreTest, ALatestSummaryWithoutItsPlayersGivesNoLastOpponent)
{
    int raised = 0;
    auto listening = players->ListenOnPropertyChanged([&](const std::string& name) { raised += name == "LastOpponentAdded"; });
    auto bare = Summary("51", "");
    // The id alone is not enough: the summary is the latest and names opponent 300, but it holds
    // no player record to build that opponent from.
    bare->OpponentUserId = 300;
    bare->LastMoveDate = DateTime(2026, 12, 20, 0, 0, 0, 0, DateTimeKind::Utc);
    games->UpdateGameSummary(bare);
    games->RaisePropertyChanged("Games");
    EXPECT_EQ(players->LastOpponentAdded(), nullptr);
    EXPECT_EQ(raised, 1);
    EXPECT_GE(log.CountContaining("No last opponent from the summary of game 51"), 1);
}

// The values are derived on each call and not stored when a profile arrives, so the same getters
// give defaults first and the profile's data after SetUserInfo.
TEST_F(GamesStoreTest, WithoutAProfileTheDerivedValuesAreEmpty)
{
    EXPECT_FALSE(players->IsPlayerLoaded());
    EXPECT_EQ(players->PlayerName(), "");
    EXPECT_EQ(players->PlayerEmail(), "");
    EXPECT_EQ(players->BonusRolls(), 0);
    // Called once before and once after the profile is set. The order small, medium, large is what
    // the indexes further down rely on.
    const auto pictures = [this] {
        return std::vector<SpritePtr>{players->SmallProfilePicture(), players->MediumProfilePicture(),
                                      players->LargeProfilePicture()};
    };
    for (const SpritePtr& picture : pictures()) {
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->texture->name, "DefaultProfilePictureFor-1") << "no profile: the default of -1";
    }
    auto profile = RecordModel::Make<Duvevoze::Common::UserGetResponse>();
    profile->UserId = 77;
    profile->DisplayName = "Ann";
    profile->BonusRollCount = 3;
    players->SetUserInfo(profile);
    EXPECT_TRUE(players->IsPlayerLoaded());
    EXPECT_EQ(players->PlayerName(), "Ann");
    EXPECT_EQ(players->BonusRolls(), 3);
    // A held picture of one size is given for that size only.
    const SpritePtr held = PlaceholderSprite("HeldMedium");
    // Written straight into the manager's own set of pictures. Small and large stay unset and must
    // fall back to the default for user 77, not borrow the medium one.
    players->ProfilePictures().MediumProfilePicture = held;
    const std::vector<SpritePtr> shown = pictures();
    EXPECT_EQ(shown[0]->texture->name, "DefaultProfilePictureFor77");
    EXPECT_EQ(shown[1], held);
    EXPECT_EQ(shown[2]->texture->name, "DefaultProfilePictureFor77");
}

TEST(PlayerDtoExtensions, FromAUserWithAndWithoutPicture)
{
    Duvevoze::Common::UserInfo user;
    user.UserId = 5;
    user.Name = "n";
    user.DisplayName = "d";
    user.Level = 12;
    auto player = PlayerDtoExtensions::FromUserInfo(user);
    EXPECT_EQ(player->UserId, 5);
    EXPECT_EQ(player->Level, 12);
    // An optional counts as true when it holds a value, so this one line checks that none of the
    // three addresses is set.
    EXPECT_FALSE(player->PictureUrlSmall || player->PictureUrlMedium || player->PictureUrlLarge);
    user.UserPicture = RecordModel::Make<Duvevoze::Common::UserPicture>();
    // Medium is left out on purpose: each size is copied by itself, and a gap is not filled from a
    // neighbouring size.
    user.UserPicture->Small = "s";
    user.UserPicture->Large = "l";
    player = PlayerDtoExtensions::FromUserInfo(user);
    EXPECT_EQ(player->PictureUrlSmall, "s");
    EXPECT_EQ(player->PictureUrlLarge, "l");
    EXPECT_FALSE(player->PictureUrlMedium.has_value());
    EXPECT_EQ(player->Score, 0);
    EXPECT_EQ(player->State, nullptr);

    // No feature service: presence is off.
    PlayerDto green;
    green.Presence = RecordModel::Make<Duvevoze::Common::Presence::PresenceDto>();
    green.Presence->Status = Duvevoze::Common::Presence::PresenceStatus::Green;
    EXPECT_EQ(PlayerDtoExtensions::GetPresenceString(green), "");
    // The sprite lookup depends on the status alone. The feature check sits in GetPresenceString,
    // so the same Green gives nothing there and a marker here.
    EXPECT_EQ(PlayerDtoExtensions::GetPresenceSprite(Duvevoze::Common::Presence::PresenceStatus::Green),
              "<sprite name=\"PresenceGreen\">");
    EXPECT_EQ(PlayerDtoExtensions::GetPresenceSprite(Duvevoze::Common::Presence::PresenceStatus::None), "");
}

TEST(GameEvents, OneEventObjectPerTypeCarriesEachEntity)
{
    // Keeps the event's address but copies the entity out of it. The event object is reused for
    // the next entity, so a subscriber that held on to the event would later find another game in
    // it.
    std::vector<std::pair<const void*, std::shared_ptr<Game>>> seen;
    auto subscription = Duvevoze::Client::Services::DomainEvents::Subscribe<DomainEntityReceivedEvent<Game>>(
        [&](const DomainEntityReceivedEvent<Game>& e) { seen.emplace_back(&e, e.Entity); });
    auto first = std::make_shared<Game>();
    auto second = std::make_shared<Game>();
    Entities<Game>::RaiseEntityChanged(first);
    Entities<Game>::RaiseEntityChanged(second);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, seen[1].first) << "the same event object";
    EXPECT_EQ(seen[0].second, first);
    EXPECT_EQ(seen[1].second, second);
}

}  // namespace
}  // namespace GamesTest
