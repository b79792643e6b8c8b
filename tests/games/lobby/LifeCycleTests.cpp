/*
 * Checks that a lobby game cell keeps its subscriptions, its turn clock and its opponent's picture
 * right while it is enabled, disabled, given new summaries and destroyed. Each test shows a cell
 * through the list fixture and then acts on it with SetActive, SetData, raised events or stepped
 * frames. Count puts a listener on one property and resets a shared counter, so it is called after
 * the set-up and just before the action under test. The picture and frame fakes hold their answers
 * back, so the test decides when a load completes.
 */
#include "core/config/FeatureGate.h"
#include "games/events/GameEvents.h"
#include "tests/games/lobby/CellFakes.h"

namespace GameCellTests {
namespace {

class LifeCycleTest : public GameCellTest {
protected:
    // Counts the raises of one property on the cell.
    int Count(GameCellViewModel& cell, std::string name) {
        _counters.push_back(cell.ListenOnPropertyChanged([this, name](KivoGUI::PropertyName raised, const Engine::Value&) {
            if (raised && *raised == name) ++raises;
        }));
        // Zeroed once the listener is on, so raises from the set-up do not count. There is one
        // counter for all listeners: a second Count in the same test would wipe the first result
        // and then add both properties together.
        return raises = 0;
    }
    int raises = 0;
    // Keeps the listeners going for the length of the test; their handlers capture the fixture, so
    // they belong in it and not in anything that outlives it.
    std::vector<Engine::Subscription> _counters;
};

TEST_F(LifeCycleTest, EnableDisableEnableReactsOnce) {
    auto fastPlay = Install<ICellFastPlay, FakeFastPlay>();
    GameCellViewModel& cell = ShowOne(Summary());
    // If the disable left a subscription behind, the enable after it would add a second one, and a
    // single change of RecentEntries would raise IsPVPWagering twice.
    cell.GetGameObject().SetActive(false);
    cell.GetGameObject().SetActive(true);
    Count(cell, "IsPVPWagering");
    fastPlay->notifier.RaisePropertyChanged("RecentEntries");
    EXPECT_EQ(raises, 1);
    fastPlay->notifier.RaisePropertyChanged("SomethingElse");
    EXPECT_EQ(raises, 1);
}

TEST_F(LifeCycleTest, TwoSummariesOnARankedGameLeaveOneClock) {
    auto game = Summary();
    game->IsRanked = true;
    game->TurnTimeLimitMinutes = 30;
    game->TimeLimitLastTurnDate = Now();
    GameCellViewModel& cell = ShowOne(game);
    // With ShowOne's summary this makes three in all. A clock left over from each would tick
    // beside the newest, giving 3 raises in the one second stepped below instead of 1.
    cell.SetData(Engine::Value::BoxShared(game));
    cell.SetData(Engine::Value::BoxShared(game));
    Count(cell, "TurnClock");
    Step(61);  // just over one second
    EXPECT_EQ(raises, 1);
}

TEST_F(LifeCycleTest, ATournamentCellReEnabledHasNoClockUntilGivenASummary) {
    auto game = Summary();
    game->TournamentId = "cup";
    game->Expiration = Now() + TimeSpan::FromHours(2);
    game->TimeLimitLastTurnDate = Now();
    GameCellViewModel& cell = ShowOne(game);
    EXPECT_TRUE(cell.IsTurnClockRunning());
    cell.GetGameObject().SetActive(false);
    cell.GetGameObject().SetActive(true);
    // Disabling stops the clock and enabling does not bring it back: the clock is started from a
    // summary, so the cell waits for the next SetData.
    EXPECT_FALSE(cell.IsTurnClockRunning());
    cell.SetData(Engine::Value::BoxShared(game));
    EXPECT_TRUE(cell.IsTurnClockRunning());
}

TEST_F(LifeCycleTest, EntityEventsByIdentityOnly) {
    auto game = Summary();
    GameCellViewModel& cell = ShowOne(game);
    Count(cell, "OpponentName");
    // The copy has the same game id and the same contents but is another object. The cell compares
    // the object and not the id, so raising the copy must leave it alone.
    auto copy = std::make_shared<GameInfoDto>(*game);
    Entities<GameInfoDto>::RaiseEntityChanged(copy);
    EXPECT_EQ(raises, 0);
    game->OpponentName = "Renamed";
    Entities<GameInfoDto>::RaiseEntityChanged(game);
    EXPECT_EQ(raises, 1);
    EXPECT_EQ(TextOf(cell, "OpponentName"), "Renamed");
}

TEST_F(LifeCycleTest, AVersionUpdateRaisesTheOpponentNameOnly) {
    GameCellViewModel& cell = ShowOne(Summary());
    Count(cell, "OpponentName");
    int others = 0;
    auto all = cell.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value&) {
        if (name && *name != "OpponentName") ++others;
    });
    Duvevoze::Client::Services::VersionUpdatedEvent updated;
    Duvevoze::Client::Services::DomainEvents::Raise(updated);
    EXPECT_EQ(raises, 1);
    EXPECT_EQ(others, 0);
}

TEST_F(LifeCycleTest, RecycledCellShowsTheDefaultPictureAtOnceAndKeepsItsFrame) {
    auto textures = Install<ICellTextures, FakeTextures>();
    auto frames = Install<ICellVanityFrames, FakeFrames>();
    auto first = Summary("g1");
    first->OpponentPictureUrlSmall = "https://pictures.test/200.png";
    first->Player2->EquippedVanityItems = std::make_shared<Duvevoze::Common::EquippedVanityItems>();
    (*first->Player2->EquippedVanityItems->Items)["VanityFrames"] = "VanityFrame.gold";
    GameCellViewModel& cell = ShowOne(first);
    // Read while the load is still pending, so this is the picture shown before any answer; the
    // recycled cell has to return to it further down.
    const Engine::Value defaultPicture = cell.OpponentPicture();
    EXPECT_EQ(cell.OpponentVanityFrame().As<std::string>(), "_defaultVanityFrameSprite");
    ASSERT_EQ(frames->loads, 1);
    frames->pending[0](Engine::Value("gold-frame"));
    ASSERT_EQ(textures->asked.size(), 1u) << "fetched as the cell showed: its list neither pools nor culls";
    textures->pending[0](Engine::Value("picture-200"));
    EXPECT_EQ(cell.OpponentPicture().As<std::string>(), "picture-200");

    auto second = Summary("g2");
    // The new user id makes this another opponent, so the first opponent's picture has to go at
    // once, while the second picture is still on its way.
    second->OpponentUserId = 301;
    second->Player2->UserId = 301;
    second->OpponentPictureUrlSmall = "https://pictures.test/301.png";
    second->Player2->EquippedVanityItems = first->Player2->EquippedVanityItems;  // the same frame
    cell.SetData(Engine::Value::BoxShared(second));
    EXPECT_EQ(cell.OpponentPicture(), defaultPicture);  // the first summary's default, at once
    EXPECT_EQ(cell.OpponentVanityFrame().As<std::string>(), "gold-frame");
    EXPECT_EQ(frames->loads, 1);  // an equal key loads nothing
}

TEST_F(LifeCycleTest, ACellDestroyedBeforeItsPictureAnswersIsLeftAlone) {
    auto textures = Install<ICellTextures, FakeTextures>();
    auto game = Summary();
    game->OpponentPictureUrlSmall = "https://pictures.test/200.png";
    ShowOne(game);
    ASSERT_EQ(textures->pending.size(), 1u);
    // Emptying the list destroys the cell while its load is pending, and two frames let the
    // destruction finish before the answer comes.
    Show({});
    Step(2);
    textures->pending[0](Engine::Value("late"));  // nothing to change: no crash under the sanitizer
    EXPECT_TRUE(list->Cells().empty());
}

TEST_F(LifeCycleTest, AnInactiveCellFetchesNoPicture) {
    auto textures = Install<ICellTextures, FakeTextures>();
    auto game = Summary();
    GameCellViewModel& cell = ShowOne(game);  // no address yet: nothing to fetch
    // The address is added only after the cell was shown without one, so the one possible cause of
    // a fetch is OnContentVisible, which is called when the cell is already inactive.
    game->OpponentPictureUrlSmall = "https://pictures.test/200.png";
    cell.GetGameObject().SetActive(false);
    cell.OnContentVisible();
    EXPECT_TRUE(textures->asked.empty());
}

// The lobby's lists neither pool nor cull their cells: a cell fetches its
// opponent's picture when it is given a new opponent, not again for the same
// one once the picture is in; a cell that culls its content waits for it to
// come into view.
TEST_F(LifeCycleTest, AnUnculledCellFetchesTheNewOpponentsPictureWhenGivenIt) {
    auto textures = Install<ICellTextures, FakeTextures>();
    auto game = Summary("g1");
    game->OpponentPictureUrlSmall = "https://pictures.test/200.png";
    GameCellViewModel& cell = ShowOne(game);
    ASSERT_EQ(textures->asked, (std::vector<std::string>{"https://pictures.test/200.png"}));
    textures->pending[0](Engine::Value("picture-200"));
    cell.SetData(Engine::Value::BoxShared(game));
    EXPECT_EQ(textures->asked.size(), 1u) << "the same opponent, its picture in";
    EXPECT_EQ(cell.OpponentPicture().As<std::string>(), "picture-200");

    auto other = Summary("g2");
    other->OpponentUserId = 301;
    other->Player2->UserId = 301;
    other->OpponentPictureUrlSmall = "https://pictures.test/301.png";
    cell.SetData(Engine::Value::BoxShared(other));
    EXPECT_EQ(textures->asked.back(), "https://pictures.test/301.png");

    // From here a new opponent alone no longer starts a fetch: the count stays at 2, for g1 and
    // g2, until OnContentVisible asks for the third picture.
    cell.findCullAgainstMask = true;  // content shown only once in view
    auto third = Summary("g3");
    third->OpponentUserId = 302;
    third->Player2->UserId = 302;
    third->OpponentPictureUrlSmall = "https://pictures.test/302.png";
    cell.SetData(Engine::Value::BoxShared(third));
    EXPECT_EQ(textures->asked.size(), 2u) << "waits for the content to come into view";
    cell.OnContentVisible();
    EXPECT_EQ(textures->asked.back(), "https://pictures.test/302.png");
}

}  // namespace
}  // namespace GameCellTests
