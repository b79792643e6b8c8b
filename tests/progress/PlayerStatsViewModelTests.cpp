// The player stats page: its statistics, its wagering figures, the XP of the
// device player and of others, its pictures, and answers (statistics, XP,
// pictures) that arrive for a player no longer shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/images/StaticImages.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "progress/stats/PlayerStatsViewModel.h"
#include "records/local/LocalRecords.h"
#include "records/progress/AwardEvents.h"
#include "records/user/AccountRecords.h"
#include "records/user/UserRecords.h"
#include "services/accounts/UserService.h"
#include "services/storage/LocalStorage.h"
#include "progress/ComplimentPorts.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::StatsResponse;

// Values are text, as the answer carries them, so the page has to do the parsing. If a key is
// given twice, the last value wins.
std::shared_ptr<StatsResponse> StatsWith(std::initializer_list<std::pair<std::string, std::string>> entries) {
    auto stats = std::make_shared<StatsResponse>();
    stats->StatsStrings = RecordModel::MakeMap<std::string, std::string>();
    for (const auto& [key, value] : entries) (*stats->StatsStrings)[key] = value;
    return stats;
}

std::shared_ptr<PlayerDto> PlayerStatsViewModelPlayer(int32_t id, std::string name, int32_t level = 0) {
    auto player = std::make_shared<PlayerDto>();
    player->UserId = id;
    player->Name = std::move(name);
    player->Level = level;
    return player;
}

class PlayerStatsTest : public ::testing::Test {
protected:
    Engine::World world;
    // Initialized from world, so it has to stay declared after it. The tests on this fixture never
    // step the world: what they check has to work as soon as the component is added.
    PlayerStatsViewModel* page = &world.CreateObject("Stats").AddComponent<PlayerStatsViewModel>();
};

TEST_F(PlayerStatsTest, RegistersItselfWhileItLives) {
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<PlayerStatsViewModel>());
    // Compares addresses, so the registered service must be this very component and not another
    // instance.
    EXPECT_EQ(&CommonServiceFactory::GetService<PlayerStatsViewModel>(), page);
}

TEST_F(PlayerStatsTest, ShowsTheStatisticsOfTheAnswerForTheShownPlayer) {
    page->SetPlayerDto(PlayerStatsViewModelPlayer(42, "Ann", 6));
    EXPECT_EQ(page->StatsPlayerName(), "Ann");
    EXPECT_EQ(page->PlayerLevel(), "6");
    // Before any answer the figure reads 0.
    EXPECT_EQ(page->StatsPlayerWins(), 0);
    page->OnGetStats(42, StatsWith({{"Wins", "3"},
                                    {"TotalGames", "7"},
                                    {"HighestScore", "310"},
                                    {"TotalScore", "1500"},
                                    {"AverageScore", "214"},
                                    {"LastTenGames", "120,200,150,"},
                                    {"UpperBonusesPct", "0.375"}}));
    EXPECT_FALSE(page->IsLoadingPlayerStats());
    EXPECT_EQ(page->StatsPlayerWins(), 3);
    EXPECT_EQ(page->TotalGamesPlayed(), 7);
    EXPECT_EQ(page->HighestScore(), 310);
    EXPECT_EQ(page->LifetimePointsPlayedDuvevoze(), 1500);
    EXPECT_EQ(page->PlayerAverageScore(), "Avg. Score: 214");
    // The trailing comma in "120,200,150," must not count as a fourth game.
    EXPECT_EQ(page->Last5Games().size(), 3u);
    // The label counts the games actually present: (120 + 200 + 150) / 3 is 156.67, shown as 157.
    EXPECT_EQ(page->LastXGamesLabel(), "Last 3 Games - Avg. Score 157");
    // The answer holds one hand percentage, yet the list has all seven rows. It is an ASSERT
    // because row 0 is read next.
    ASSERT_EQ(page->HandsPlayedList().size(), 7u);
    // 0.375 is 37.5 percent, which rounds up to 38.
    EXPECT_EQ(page->HandsPlayedList()[0].CurrentValue, 38);
    EXPECT_FALSE(page->HasTraits());
}

TEST_F(PlayerStatsTest, AnswersForAPreviousPlayerAreDropped) {
    page->SetPlayerDto(PlayerStatsViewModelPlayer(1, "Ann"));
    page->SetPlayerDto(PlayerStatsViewModelPlayer(2, "Bo"));
    // Both answers carry user 1 while the page shows user 2; the id passed along with an answer is
    // what tells them apart.
    page->OnGetStats(1, StatsWith({{"Wins", "9"}}));
    page->OnGetXP(1, std::make_shared<LocalDtos::XP>(900));
    EXPECT_EQ(page->StatsPlayerWins(), 0);
    // -1 means that no XP answer has come yet, which keeps it distinct from a real count of 0.
    EXPECT_EQ(page->XpCount(), -1);
    // A dropped answer must not end the loading state either, since the one for user 2 is still
    // awaited.
    EXPECT_TRUE(page->IsLoadingPlayerStats());
    page->OnGetStats(2, StatsWith({{"Wins", "4"}}));
    page->OnGetXP(2, std::make_shared<LocalDtos::XP>(120));
    EXPECT_EQ(page->StatsPlayerWins(), 4);
    EXPECT_EQ(page->XpCount(), 120);
}

TEST_F(PlayerStatsTest, WageringFigures) {
    struct Case {
        std::string score, games, won;
        int32_t average;
        std::string averageText, wins;
    };
    // The average is score by games: 1000 / 3 gives 333. Zero games give 0 instead of a division
    // by zero, and empty texts count as 0. Only the wins text is checked with a thousands
    // separator, 12345 becoming "12,345".
    const Case cases[] = {
        {"1000", "3", "12345", 333, "333", "12,345"},
        {"1000", "0", "0", 0, "0", "0"},
        {"", "", "", 0, "0", "0"},
    };
    // One player for all the cases: each answer replaces the one before, so the second case also
    // shows that the average of 333 does not linger.
    page->SetPlayerDto(PlayerStatsViewModelPlayer(5, "Cy"));
    for (const auto& c : cases) {
        page->OnGetStats(5, StatsWith({{"PvPWageringTotalScore", c.score},
                                       {"PvPWageringTotalGames", c.games},
                                       {"PvPWageringGamesWon", c.won}}));
        EXPECT_EQ(page->PvPWageringAvgScore(), c.average);
        EXPECT_EQ(page->WageringAvgScore(), c.averageText);
        EXPECT_EQ(page->WageringWins(), c.wins);
    }
}

TEST_F(PlayerStatsTest, AnotherPlayersXpIsACountWithoutABar) {
    page->SetPlayerDto(PlayerStatsViewModelPlayer(8, "Di", 4));
    page->OnGetXP(8, std::make_shared<LocalDtos::XP>(1234));
    EXPECT_EQ(page->XpCount(), 1234);
    // User 8 has a level and 1234 XP, but the bar stays hidden, with no progress and nothing left
    // to go.
    EXPECT_FALSE(page->ShowXPToGo());
    EXPECT_FLOAT_EQ(page->PlayerXPProgress(), 0.0f);
    EXPECT_EQ(page->XpUntillNextLevel(), 0);
}

// With no player set the level falls back to 1, not to the 0 of an empty record.
TEST_F(PlayerStatsTest, NoPlayerShowsLevelOne) { EXPECT_EQ(page->PlayerLevel(), "1"); }

}  // namespace
}  // namespace Zidavo::Client

namespace Zidavo::Client {
namespace {

// A null answer stands for a failed fetch. Whether the old figures survive it depends on whose
// they are: the same player's stay, another player's are gone.
TEST(PlayerStatsAnswers, AFailedFetchStopsLoadingAndKeepsOnlyThatPlayersFigures) {
    Engine::World world;
    auto& page = world.CreateObject("Stats").AddComponent<PlayerStatsViewModel>();
    auto ann = std::make_shared<PlayerDto>();
    ann->UserId = 42;
    page.SetPlayerDto(ann);
    auto stats = std::make_shared<Duvevoze::Common::StatsResponse>();
    stats->StatsStrings = RecordModel::MakeMap<std::string, std::string>();
    (*stats->StatsStrings)["Wins"] = "3";
    page.OnGetStats(42, stats);
    // Fetched again, and failed: what the page shows of Ann stays.
    page.SetPlayerDto(ann);
    // Loading ends on a failure too; otherwise the page would wait for good. The 3 wins of the
    // first answer remain.
    page.OnGetStats(42, nullptr);
    EXPECT_FALSE(page.IsLoadingPlayerStats());
    EXPECT_EQ(page.StatsPlayerWins(), 3);
    // Another player whose fetch fails shows none of Ann's.
    auto bo = std::make_shared<PlayerDto>();
    bo->UserId = 43;
    page.SetPlayerDto(bo);
    // The failed answer brings no figures of its own, so the 0 below shows that the change of
    // player cleared Ann's 3.
    page.OnGetStats(43, nullptr);
    EXPECT_FALSE(page.IsLoadingPlayerStats());
    EXPECT_EQ(page.StatsPlayerWins(), 0);
}

TEST(PlayerTraitCell, ShowsTheTraitHandedToIt) {
    Engine::World world;
    auto& cell = world.CreateObject("Trait").AddComponent<PlayerTraitViewModel>();
    auto trait = std::make_shared<Duvevoze::Common::UserBehaviorDto>();
    trait->DisplayName = "Daredevil";
    trait->Description = "Goes for the five of a kind";
    // The trait travels as a shared pointer boxed in a Value, the form in which the cell accepts
    // its data.
    cell.SetData(Engine::Value::BoxShared(trait));
    EXPECT_EQ(cell.TraitName(), "Daredevil");
    EXPECT_EQ(cell.TraitDescription(), "Goes for the five of a kind");
    // A value that is not a trait empties the cell; keeping the old text would show "Daredevil"
    // for the wrong entry.
    cell.SetData(Engine::Value(1));
    EXPECT_EQ(cell.TraitName(), "");
}

}  // namespace
}  // namespace Zidavo::Client

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::UserService;

// The page with its picture sources recorded: each ask keeps its handler
// for the test to answer, in any order.
class ScriptedPage : public PlayerStatsViewModel {
    ENGINE_CLASS(ScriptedPage, PlayerStatsViewModel)
public:
    static void Describe(Engine::ClassBuilder<ScriptedPage>&) {}
    // One ask holds one handler: KeyAnswer for "equipped", Sprite for the other kinds. The unused
    // one is left empty and must not be called.
    struct Ask {
        std::string What;  // "picture", "frame", "frame key", "dice", "equipped"
        std::string Key;   // the URL, key or domain
        SpriteHandler Sprite;
        KeyHandler KeyAnswer;
    };
    std::vector<Ask> asked;
    // Unset means that no equipped key is known at once, which makes the page ask through
    // FetchEquippedKey.
    std::optional<std::string> equippedNow;

    std::vector<std::string> Asked() const {
        std::vector<std::string> lines;
        for (const auto& a : asked) lines.push_back(a.What + " " + a.Key);
        return lines;
    }
    // Returns the first match. When the same player is shown twice, the asks of the second showing
    // have to be reached by index.
    Ask& Find(const std::string& line) {
        for (auto& a : asked)
            if (a.What + " " + a.Key == line) return a;
        // Throws instead of returning a dummy, so a test fails with the name of the ask it missed.
        throw std::runtime_error("not asked: " + line);
    }

protected:
    void FetchPicture(const std::string& url, SpriteHandler done) override { asked.push_back({"picture", url, std::move(done), {}}); }
    void FetchFrame(const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>& equipped, SpriteHandler done) override {
        std::string key;
        // The literal has to equal VanityItemManager::VanityFrameDomain, under which Equip stores
        // the frame. A missing record, map or entry leaves the key empty, and the ask is still
        // logged.
        if (equipped && equipped->Items && equipped->Items->count("VanityFrames")) key = equipped->Items->at("VanityFrames").value_or("");
        asked.push_back({"frame", key, std::move(done), {}});
    }
    void FetchFrameOfKey(const std::string& key, SpriteHandler done) override { asked.push_back({"frame key", key, std::move(done), {}}); }
    void FetchDiceThumbnail(const std::string& key, SpriteHandler done) override { asked.push_back({"dice", key, std::move(done), {}}); }
    void FetchEquippedKey(const std::string& domain, KeyHandler done) override { asked.push_back({"equipped", domain, {}, std::move(done)}); }
    // Gives the same answer whatever the domain, so a test can tell whether the page uses it for
    // the die alone.
    std::optional<std::string> EquippedKeyNow(const std::string&) const override { return equippedNow; }
};

// In these tests a sprite is simply a Value holding a string, either a slot name or the text a
// test answered with. Anything else reads as "(none)".
std::string Named(const Engine::Value& sprite) {
    const std::string* name = sprite.AsStringExact();
    return name ? *name : "(none)";
}

class PlayerStatsPictures : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the images can be filled and the user
    // registered before the first step starts the components.
    PlayerStatsPictures() {
        // The shared pictures, each named by its slot.
        images.ForEachSlot([](const std::string& name, StaticImages::Sprite& slot) { slot = Engine::Value(name); });
        // A static switch, set before the user service exists so that setting the user writes no
        // files.
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
        CommonServiceFactory::Register<UserService>(std::make_shared<UserService>());
        auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
        user->Id = 7;
        user->Name = "me";
        // Makes user 7 the device player; the tests use other ids for other players.
        CommonServiceFactory::GetService<UserService>().SetUser(user);
        world.Step(0.01f);  // the shared pictures and the page start
    }
    ~PlayerStatsPictures() override {
        // Shut down explicitly, because as a member the world would otherwise be destroyed only
        // after this body, when the handlers have already been removed. Those handlers are shared
        // by the whole process and would reach into later tests.
        world.Shutdown();
        Duvevoze::Client::Services::DomainEvents::RemoveAllHandlers();
    }

    static std::shared_ptr<PlayerDto> WithPicture(int32_t id, std::string url) {
        auto player = PlayerStatsViewModelPlayer(id, "P" + std::to_string(id));
        player->PictureUrlMedium = std::move(url);
        return player;
    }
    // Replaces the player's whole equipped record with a new one holding exactly these two keys.
    static void Equip(PlayerDto& player, std::string frame, std::string dice) {
        player.EquippedVanityItems = std::make_shared<Duvevoze::Common::EquippedVanityItems>();
        player.EquippedVanityItems->Items = RecordModel::MakeMap<std::string, RecordModel::Text>();
        (*player.EquippedVanityItems->Items)[VanityItemManager::VanityFrameDomain] = std::move(frame);
        (*player.EquippedVanityItems->Items)[VanityItemManager::VanityDiceDomain] = std::move(dice);
    }

    // Has to come first of the three: the images and the page are created in it by their
    // initializers.
    Engine::World world;
    StaticImages& images = world.CreateObject("StaticImages").AddComponent<StaticImages>();
    ScriptedPage* page = &world.CreateObject("Stats").AddComponent<ScriptedPage>();
};

TEST_F(PlayerStatsPictures, AnotherPlayersPicturesReplaceTheDefaultsAsTheyCome) {
    auto ann = WithPicture(42, "https://pictures/ann.png");
    Equip(*ann, "Frame.Gold", "Dice.Red");
    page->SetPlayerDto(ann);
    EXPECT_EQ(page->Asked(), (std::vector<std::string>{"picture https://pictures/ann.png", "frame Frame.Gold", "dice Dice.Red"}));
    // Until the answers: the default picture of the user id, frame and die.
    EXPECT_EQ(Named(page->PlayerProfilePicture()), "_defaultProfilePictureSprite[6]");
    EXPECT_EQ(Named(page->PlayerVanityFrame()), "_defaultVanityFrameSprite");
    EXPECT_EQ(Named(page->PlayerVanityDice()), "_defaultDieSprite");
    // Answered in the reverse order of asking, so each picture must find its own place by its
    // handler and not by arrival.
    page->Find("dice Dice.Red").Sprite(Engine::Value("red die"));
    page->Find("frame Frame.Gold").Sprite(Engine::Value("gold frame"));
    page->Find("picture https://pictures/ann.png").Sprite(Engine::Value("ann"));
    EXPECT_EQ(Named(page->PlayerProfilePicture()), "ann");
    EXPECT_EQ(Named(page->PlayerVanityFrame()), "gold frame");
    EXPECT_EQ(Named(page->PlayerVanityDice()), "red die");
    // Shown again: the defaults first, and pictures that fail to load leave them.
    page->SetPlayerDto(ann);
    // The second showing added asks 3, 4 and 5 for picture, frame and die, so back() is the die
    // and asked[3] the picture. An empty sprite stands for a failed load.
    page->asked.back().Sprite({});
    page->asked[3].Sprite({});
    EXPECT_EQ(Named(page->PlayerProfilePicture()), "_defaultProfilePictureSprite[6]");
    EXPECT_EQ(Named(page->PlayerVanityDice()), "_defaultDieSprite");
}

TEST_F(PlayerStatsPictures, PicturesForAPlayerShownBeforeAreDropped) {
    auto ann = WithPicture(42, "ann.png");
    Equip(*ann, "Frame.Gold", "Dice.Red");
    page->SetPlayerDto(ann);
    // Bo has no equipped record: another player's page keeps the default
    // frame and die and asks nothing of the vanity items.
    page->SetPlayerDto(WithPicture(43, "bo.png"));
    EXPECT_EQ(page->Asked().back(), "picture bo.png");
    // Three asks for Ann and one for Bo.
    EXPECT_EQ(page->asked.size(), 4u);
    // All three of Ann's handlers are called late, and each must notice that the page has moved on
    // to Bo.
    page->Find("picture ann.png").Sprite(Engine::Value("ann"));
    page->Find("frame Frame.Gold").Sprite(Engine::Value("gold frame"));
    page->Find("dice Dice.Red").Sprite(Engine::Value("red die"));
    // Slot 7 belongs to user 43, as slot 6 did to user 42, so the default shown is Bo's and not
    // one left over from Ann.
    EXPECT_EQ(Named(page->PlayerProfilePicture()), "_defaultProfilePictureSprite[7]");
    EXPECT_EQ(Named(page->PlayerVanityFrame()), "_defaultVanityFrameSprite");
    EXPECT_EQ(Named(page->PlayerVanityDice()), "_defaultDieSprite");
    // Bo's own handler still works: answers are dropped by player, not altogether.
    page->Find("picture bo.png").Sprite(Engine::Value("bo"));
    EXPECT_EQ(Named(page->PlayerProfilePicture()), "bo");
}

TEST_F(PlayerStatsPictures, TheDevicePlayersFrameAndDieAreTheEquippedOnes) {
    // Without an equipped record: the vanity items' equipped keys, then their pictures.
    page->SetPlayerDto(PlayerStatsViewModelPlayer(7, "me"));
    EXPECT_EQ(page->Asked(), (std::vector<std::string>{"equipped VanityFrames", "equipped VanityDice"}));
    // Each key answered leads to one more ask, making four. A frame known only by its key goes
    // through FetchFrameOfKey, while a frame from a record goes through FetchFrame; dice take the
    // same path either way.
    page->asked[0].KeyAnswer("Frame.Blue");
    page->asked[1].KeyAnswer("Dice.Green");
    EXPECT_EQ(page->Asked().size(), 4u);
    page->Find("frame key Frame.Blue").Sprite(Engine::Value("blue frame"));
    page->Find("dice Dice.Green").Sprite(Engine::Value("green die"));
    EXPECT_EQ(Named(page->PlayerVanityFrame()), "blue frame");
    EXPECT_EQ(Named(page->PlayerVanityDice()), "green die");
    // With a record, the die equipped now wins over the record's.
    auto me = PlayerStatsViewModelPlayer(7, "me");
    Equip(*me, "Frame.Blue", "Dice.Old");
    page->equippedNow = "Dice.New";
    // Cleared so that the list compared below holds only the asks of this showing.
    page->asked.clear();
    page->SetPlayerDto(me);
    // EquippedKeyNow would have given "Dice.New" for the frame as well, so "Frame.Blue" shows that
    // the frame comes from the record.
    EXPECT_EQ(page->Asked(), (std::vector<std::string>{"frame Frame.Blue", "dice Dice.New"}));
}

TEST_F(PlayerStatsPictures, TheBadgeFollowsTheLevelAndALevelUpAnnouncesIt) {
    page->SetPlayerDto(PlayerStatsViewModelPlayer(43, "Bo", 12));
    // Compared with the picture the shared images give for level 12, so the test does not depend
    // on how levels map to slots.
    EXPECT_EQ(Named(page->PlayerBadgeRank()), Named(images.LevelBadgeImageSprite(12)));
    std::vector<std::string> announced;
    // A notification without a name is logged as "(all)", so a blanket refresh would not pass for
    // the two named ones.
    auto listening = page->ListenOnPropertyChanged([&](const auto& name, const Engine::Value&) { announced.push_back(name ? std::string(*name) : "(all)"); });
    LeveledUpEvent up;
    up.LevelReached = 13;
    // Raised as a domain event and not through the page, which has to be listening itself. The
    // whole list is compared, so an extra, missing or reordered notification fails.
    Duvevoze::Client::Services::DomainEvents::Raise(up);
    EXPECT_EQ(announced, (std::vector<std::string>{"PlayerBadgeRank", "PlayerLevel"}));
}

// The compliment popup as the page asks for it: each ask, by player and item.
class AskedCompliments final : public IProgressCompliments {
public:
    std::vector<std::pair<int32_t, Item>> Asked;
    bool ShowFor(const std::shared_ptr<PlayerDto>& player, Item item) override {
        // A null player is logged as user 0, which keeps such an ask visible in the list.
        Asked.emplace_back(player ? player->UserId : 0, item);
        return true;
    }
};

TEST_F(PlayerStatsPictures, AnotherPlayersDieAndFrameAreOfferedForACompliment) {
    auto compliments = std::make_shared<AskedCompliments>();
    // Registered before the first Open call, so that the page can find it when it asks.
    CommonServiceFactory::Register<IProgressCompliments>(compliments);
    page->SetPlayerDto(PlayerStatsViewModelPlayer(9, "Bo"));
    page->OpenDice();
    page->OpenFrames();
    page->SetPlayerDto(PlayerStatsViewModelPlayer(7, "me"));
    page->OpenDice();  // the player's own: the awards screen's dice, no compliment
    using Item = IProgressCompliments::Item;
    // Two entries for three Open calls: the one made while showing user 7 must leave no trace
    // here.
    EXPECT_EQ(compliments->Asked, (std::vector<std::pair<int32_t, Item>>{{9, Item::Die}, {9, Item::Frame}}));
    // The registry outlives the fixture, whose destructor does not remove this service; left in
    // place, later tests would find it.
    CommonServiceFactory::Unregister<IProgressCompliments>();
}

}  // namespace
}  // namespace Zidavo::Client
