// The end-of-turn promotion cards: the countdowns, the next master of the
// tower, the prize texts, and the play taps (one tower tap per enabling, one
// request per running game request, the rematch's failure alert).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/random/EngineRandomImpl.h"
#include "engine/World.h"
#include "engine/ui/controls/Assets.h"
#include "gameplay/endofturn/EndOfTurnPromotionCards.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/ServerClock.h"
#include "records/social/FriendRecords.h"
#include "tests/gameplay/GameplayTestSupport.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/notify/PropertyNotifier.h"

namespace {

using namespace GameplayTest;
using namespace Zidavo::Client;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::TimeSpan;
namespace Z = Duvevoze::Zidavo::Common;

// Time stands still unless a test moves it, so an end set 5 s before or 90 s after now stays
// exactly there while frames run.
class Clock final : public IServerClock {
public:
    DateTime now = DateTime(2026, 12, 28, 12, 0, 0);
    DateTime ApproximateServerTime() const override { return now; }
};

// A tournament source whose offer the test sets directly. Setting freeDaily tells nobody: a card
// hears of it when the test raises a notice through notices, reads it on its next enabling, or is
// asked to read it again.
class Tournaments final : public ITournamentsPromotion {
public:
    std::optional<FreeDailyTournament> freeDaily;
    std::vector<std::string> entered;
    Engine::Subscription ListenOnPropertyChanged(Handler h) override { return notices.ListenOnPropertyChanged(std::move(h)); }
    int SubscribeOnPropertyChanged(Handler h) override { return notices.SubscribeOnPropertyChanged(std::move(h)); }
    void UnsubscribeOnPropertyChanged(int id) override { notices.UnsubscribeOnPropertyChanged(id); }
    std::optional<FreeDailyTournament> GetFreeDaily() const override { return freeDaily; }
    void EnterTournament(const std::string& id, Duvevoze::Common::StartContext) override { entered.push_back(id); }
    void EnterTournamentLobby() override {}
    PropertyNotifier notices;
};

// Treats each tower as active, so the cards' choice depends on the list alone. Opening a tower is
// just counted.
class TowerList final : public ITowersPromotion {
public:
    std::vector<Ptr<Z::TowerInfoModel>> towers;
    int opened = 0;
    std::vector<Ptr<Z::TowerInfoModel>> Towers() const override { return towers; }
    bool IsActive(const Z::TowerInfoModel&) const override { return true; }
    void OpenTower(const Ptr<Z::TowerInfoModel>&) override { ++opened; }
};

// The towers' pictures as the texture manager answers them: each download is
// held until the test answers it, and runs on, like the manager's own load,
// whether or not the card is still there.
class TowerCardPictures final : public ITowerMasterPictures {
public:
    // The tower and avatar that a card gives its holder, open for the test to look at.
    struct Holder final : ITowerMasterImages {
        Ptr<Z::TowerInfoModel> tower;
        SpritePtr avatar;
        void SetTower(const Ptr<Z::TowerInfoModel>& t) override { tower = t; }
        SpritePtr MasterAvatar() const override { return avatar; }
        void SetMasterAvatar(SpritePtr a) override { avatar = std::move(a); }
    };
    struct Download {
        std::string url;
        std::function<void(SpritePtr)> handler;
        // Shared with the routine that waits for it. The downloads vector may move its entries
        // when it grows, so the routine holds its own pointer to the flag and no reference into
        // the vector.
        std::shared_ptr<bool> answered = std::make_shared<bool>(false);
    };
    // Mutable because NewMasterImages is const. The pointers don't own anything: each card owns
    // its holder, so an entry may be used only while its card lives.
    mutable std::vector<Holder*> holders;
    std::vector<Download> downloads;

    std::unique_ptr<ITowerMasterImages> NewMasterImages() const override
    {
        auto holder = std::make_unique<Holder>();
        holders.push_back(holder.get());
        return holder;
    }
    // Records the request and returns a routine that waits for its flag. Nothing is delivered
    // until the test calls Answer with the index, and indexes follow the order of the requests.
    Engine::Routine GetSprite(std::string url, std::function<void(SpritePtr)> handler) override
    {
        downloads.push_back({std::move(url), std::move(handler)});
        return WaitForAnswer(downloads.back().answered);
    }
    void Answer(size_t index, SpritePtr sprite)
    {
        // The handler runs before the flag is set, so the picture has been delivered when the
        // waiting routine is allowed to end. A null sprite stands for a download that failed.
        downloads.at(index).handler(std::move(sprite));
        *downloads.at(index).answered = true;
    }
    // Takes the flag by value, so the copy lives in the coroutine's own frame and stays valid
    // however long the wait lasts.
    static Engine::Routine WaitForAnswer(std::shared_ptr<bool> answered)
    {
        co_await Engine::WaitUntil([answered] { return *answered; });
    }
};

// One object answers for two ports, the suggested opponents and the creation of games. Requests
// are counted and their reply handlers kept, so a request goes on running until the test answers
// it. One handler is kept per kind, and a new request replaces it.
class Opponents final : public ISuggestedOpponents, public IGameCreator {
public:
    Ptr<Z::SuggestedUser> matchOfTheDay;
    std::vector<Ptr<Z::SuggestedUser>> others;
    int matchRequests = 0, creations = 0;
    std::function<void(IGamesManager::GameResponsePtr)> pendingMatch;
    IGamesManager::TurnReplyHandler pendingCreation;
    Engine::Subscription ListenOnPropertyChanged(Handler h) override { return notices.ListenOnPropertyChanged(std::move(h)); }
    int SubscribeOnPropertyChanged(Handler h) override { return notices.SubscribeOnPropertyChanged(std::move(h)); }
    void UnsubscribeOnPropertyChanged(int id) override { notices.UnsubscribeOnPropertyChanged(id); }
    Ptr<Z::SuggestedUser> MatchOfTheDayUser() const override { return matchOfTheDay; }
    std::vector<Ptr<Z::SuggestedUser>> NonPromotedUsers() const override { return others; }
    void StartMatchOfTheDayGame(std::function<void(IGamesManager::GameResponsePtr)> handler) override
    {
        ++matchRequests;
        pendingMatch = std::move(handler);
    }
    void CreateGame(int32_t, Duvevoze::Common::StartContext, IGamesManager::TurnReplyHandler handler) override
    {
        ++creations;
        pendingCreation = std::move(handler);
    }
    PropertyNotifier notices;
};

// Has no picture address and no incentives. Tests that need them add them.
Ptr<Z::SuggestedUser> User(int id)
{
    auto user = std::make_shared<Z::SuggestedUser>();
    user->Id = id;
    user->DisplayName = "U" + std::to_string(id);
    return user;
}

// A tower of `tiers` tiers of `masters` masters each, named "T<tier>M<master>".
Ptr<Z::TowerInfoModel> Tower(int tiers, int masters, int tierIndex, int masterIndex)
{
    // Tower(2, 2, 0, 1), for example, has the masters T0M0, T0M1, T1M0 and T1M1, with the status
    // pointing at T0M1. The names carry the position, so a test can tell which master a card
    // chose.
    auto info = std::make_shared<Z::TowerInfoModel>();
    info->Tower = std::make_shared<Z::TowerModel>();
    info->Tower->Tiers = RecordModel::MakeArray<Ptr<Z::TierModel>>();
    for (int t = 0; t < tiers; ++t) {
        auto tier = std::make_shared<Z::TierModel>();
        tier->MasterChallenges = RecordModel::MakeArray<Ptr<Z::MasterChallengeModel>>();
        for (int m = 0; m < masters; ++m) {
            auto challenge = std::make_shared<Z::MasterChallengeModel>();
            challenge->Master = std::make_shared<Z::MasterModel>();
            challenge->Master->Name = "T" + std::to_string(t) + "M" + std::to_string(m);
            tier->MasterChallenges->push_back(challenge);
        }
        info->Tower->Tiers->push_back(tier);
    }
    info->Status = std::make_shared<Z::TowerStatusModel>();
    // Both indexes are written unchecked, so a test can place the status behind the last master or
    // the last tier.
    info->Status->SetTierIndex(tierIndex);
    info->Status->SetMasterChallengeIndex(masterIndex);
    return info;
}

// Pictures by address and frames by equipped items, answered when the test says.
class OpponentPictures final : public IBoardPictures, public IOpponentVanityFrames {
public:
    // Handlers stay in the list after they were called, which lets a test answer the same request
    // twice, first with a picture and then with null.
    std::vector<std::pair<std::string, std::function<void(SpritePtr)>>> pictures;
    std::vector<std::function<void(SpritePtr)>> frames;
    // Keeps the order in which pictures come back, so a test can tell a picture dropped on arrival
    // from one given back at the end.
    std::vector<SpritePtr> released;
    void GetPicture(const std::string& url, std::function<void(SpritePtr)> handler) override
    {
        pictures.emplace_back(url, std::move(handler));
    }
    void ReleasePicture(SpritePtr picture) override { released.push_back(std::move(picture)); }
    void LoadVanityFrameSprite(const Ptr<Duvevoze::Common::EquippedVanityItems>&,
                               std::function<void(SpritePtr)> handler) override
    {
        frames.push_back(std::move(handler));
    }
};

// Placeholders are recognised by the name of their texture. A null sprite and one without a
// texture both read as "none".
std::string TextureName(const SpritePtr& sprite) { return sprite && sprite->texture ? sprite->texture->name : "none"; }

class PromotionCardsTest : public ::testing::Test {
protected:
    // The ports are registered before any card exists, because cards look for them when they are
    // created or enabled. The opponents object is registered twice, once for each port it serves.
    PromotionCardsTest()
    {
        CommonServiceFactory::Register<IServerClock>(clock);
        CommonServiceFactory::Register<ITournamentsPromotion>(tournaments);
        CommonServiceFactory::Register<ITowersPromotion>(towers);
        CommonServiceFactory::Register<ISuggestedOpponents>(opponents);
        CommonServiceFactory::Register<IGameCreator>(opponents);
        world = std::make_unique<Engine::World>(DiceTests::QuietWorld());
    }
    ~PromotionCardsTest() override
    {
        // Cards go while the ports are still registered, so a card that lets go of a subscription
        // on its way out still finds its source.
        world.reset();
        CommonServiceFactory::Unregister<IGameCreator>();
        CommonServiceFactory::Unregister<ISuggestedOpponents>();
        CommonServiceFactory::Unregister<ITowersPromotion>();
        CommonServiceFactory::Unregister<ITournamentsPromotion>();
        CommonServiceFactory::Unregister<IServerClock>();
    }
    // Creates a card and runs one frame, so it has already read its source when it is returned.
    // What a card should show at first must therefore be set before the call. The world owns the
    // card.
    template <class Card>
    Card& Make()
    {
        auto& card = world->CreateObject("Card").AddComponent<Card>();
        world->Step(1.0f / 60);
        return card;
    }
    // Off and on again without a frame between them, which runs the card's disabling and enabling
    // once each.
    void Reenable(KivoGUI::ViewModel& card)
    {
        card.GetGameObject().SetActive(false);
        card.GetGameObject().SetActive(true);
    }

    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    std::shared_ptr<Tournaments> tournaments = std::make_shared<Tournaments>();
    std::shared_ptr<TowerList> towers = std::make_shared<TowerList>();
    std::shared_ptr<Opponents> opponents = std::make_shared<Opponents>();
    std::unique_ptr<Engine::World> world;
};

TEST_F(PromotionCardsTest, ATournamentPastItsEndHasNoTimerATowerEntryStillHasOne)
{
    FreeDailyTournament daily;
    daily.Id = "t1";
    // The end lies 5 s before the clock, so no time is left. The second part moves it to 90 s
    // after.
    daily.End = clock->now - TimeSpan::FromSeconds(5);
    tournaments->freeDaily = daily;
    auto& tournament = Make<EndOfTurnTournamentTemplate>();
    EXPECT_FALSE(tournament.HasTimer());
    daily.End = clock->now + TimeSpan::FromSeconds(90);
    // The source holds a copy of the tournament, so the changed one has to be assigned again, and
    // the notice below is what makes the card read it.
    tournaments->freeDaily = daily;
    tournaments->notices.RaisePropertyChanged("Tournaments");
    EXPECT_TRUE(tournament.HasTimer());

    auto tower = Tower(1, 1, 0, 0);
    // Just as late as the tournament above, yet here the timer must stay: the two cards treat a
    // passed end differently.
    tower->Status->EntryEndTime = clock->now - TimeSpan::FromSeconds(5);
    towers->towers = {tower};
    auto& dms = Make<EndOfTurnDMSViewModel>();
    EXPECT_TRUE(dms.HasTimer()) << "a passed tower entry still shows a text";
}

TEST_F(PromotionCardsTest, TheNextMasterIsTheNextTiersFirstAndNonePastTheLastTier)
{
    struct Case { int tier, master; std::string name; };
    // In two tiers of two masters, 0/2 is behind the first tier's last master and goes on to T1M0.
    // 1/2 is behind the last tier's last and gives no name, and neither does tier 5, which doesn't
    // exist.
    for (const Case& c : std::vector<Case>{{0, 1, "T0M1"}, {0, 2, "T1M0"}, {1, 1, "T1M1"}, {1, 2, ""}, {5, 0, ""}}) {
        SCOPED_TRACE(std::to_string(c.tier) + "/" + std::to_string(c.master));
        towers->towers = {Tower(2, 2, c.tier, c.master)};
        auto& dms = Make<EndOfTurnDMSViewModel>();
        EXPECT_EQ(dms.MasterName(), c.name);
        // Removes this round's card at once, so that the next tower is read by a new card alone.
        world->DestroyImmediate(dms.GetGameObject());
    }
}

// A tower whose masters' large avatars are at "T<tier>M<master>.png".
Ptr<Z::TowerInfoModel> TowerWithAvatars(int tiers, int masters, int tierIndex, int masterIndex)
{
    auto info = Tower(tiers, masters, tierIndex, masterIndex);
    // Each address is built from the master's name, so T1M0 has T1M0.png and a wrong download can
    // be told by its address.
    for (const auto& tier : *info->Tower->Tiers)
        for (const auto& challenge : *tier->MasterChallenges) challenge->Master->AvatarPathLarge = *challenge->Master->Name + ".png";
    return info;
}

class TowerCardPicturesTest : public PromotionCardsTest {
protected:
    TowerCardPicturesTest() { CommonServiceFactory::Register<ITowerMasterPictures>(pictures); }
    // Runs before the base destructor, which removes the world. A tower card must therefore not
    // ask for this service while it is being destroyed.
    ~TowerCardPicturesTest() override { CommonServiceFactory::Unregister<ITowerMasterPictures>(); }
    std::shared_ptr<TowerCardPictures> pictures = std::make_shared<TowerCardPictures>();
};

TEST_F(TowerCardPicturesTest, TheCardShowsTheNextMastersAvatarOnceItArrives)
{
    struct Case { int tier, master; std::string url; };
    for (const Case& c : std::vector<Case>{{0, 1, "T0M1.png"}, {0, 2, "T1M0.png"}}) {
        SCOPED_TRACE(c.url);
        // Both lists start empty in each round, so index 0 below belongs to this round's card.
        pictures->downloads.clear();
        pictures->holders.clear();
        const auto tower = TowerWithAvatars(2, 2, c.tier, c.master);
        towers->towers = {tower};
        auto& dms = Make<EndOfTurnDMSViewModel>();
        int notices = 0;
        // Counts notices for MasterImage alone. The result is kept in a variable because the
        // subscription lasts as long as that object.
        const auto listening = dms.ListenOnPropertyChanged("MasterImage", [&](auto, const Engine::Value&) { ++notices; });
        ASSERT_EQ(pictures->holders.size(), 1u) << "the card owns one holder of the towers";
        EXPECT_EQ(pictures->holders[0]->tower, tower) << "the holder is given the tower";
        ASSERT_EQ(pictures->downloads.size(), 1u);
        EXPECT_EQ(pictures->downloads[0].url, c.url);
        EXPECT_EQ(dms.MasterImage(), nullptr) << "nothing before the picture arrives";

        const auto avatar = PlaceholderSprite(c.url);
        pictures->Answer(0, avatar);
        // The waiting routine sees its flag on a frame, so one step follows the answer before the
        // image is checked.
        world->Step(1.0f / 60);
        EXPECT_EQ(dms.MasterImage(), avatar);
        EXPECT_EQ(notices, 1);
        world->DestroyImmediate(dms.GetGameObject());
    }
}

TEST_F(TowerCardPicturesTest, AMissingPictureKeepsThePreviousAvatarAndAMasterWithoutOneAsksNothing)
{
    towers->towers = {TowerWithAvatars(1, 2, 0, 0)};
    auto& dms = Make<EndOfTurnDMSViewModel>();
    const auto avatar = PlaceholderSprite("T0M0.png");
    pictures->Answer(0, avatar);
    world->Step(1.0f / 60);

    Reenable(dms);
    ASSERT_EQ(pictures->downloads.size(), 2u) << "each enabling fetches again";
    EXPECT_EQ(pictures->holders.size(), 1u) << "the holder is kept";
    EXPECT_EQ(dms.MasterImage(), avatar) << "the avatar stays while the next one loads";
    // The second download fails. The image of the first enabling must stay, not be replaced by
    // nothing.
    pictures->Answer(1, nullptr);
    world->Step(1.0f / 60);
    EXPECT_EQ(dms.MasterImage(), avatar);

    // The card moves on to T0M1 by name, but as this master has no address the number of downloads
    // stays at 2.
    towers->towers = {Tower(1, 2, 0, 1)};  // no avatar addresses
    Reenable(dms);
    EXPECT_EQ(pictures->downloads.size(), 2u);
    EXPECT_EQ(dms.MasterName(), "T0M1");
}

TEST_F(TowerCardPicturesTest, APictureArrivingAfterTheCardWasSwitchedOffIsDropped)
{
    towers->towers = {TowerWithAvatars(1, 2, 0, 0)};
    auto& dms = Make<EndOfTurnDMSViewModel>();
    // Download 0 is still open when the card goes off. Its picture arrives in that state and must
    // not appear after the card comes back, although the new enabling has begun download 1.
    dms.GetGameObject().SetActive(false);
    pictures->Answer(0, PlaceholderSprite("late"));
    world->Step(1.0f / 60);
    dms.GetGameObject().SetActive(true);
    EXPECT_EQ(dms.MasterImage(), nullptr);

    // Of two downloads the newer one is shown, whichever answers first.
    ASSERT_EQ(pictures->downloads.size(), 2u);
    // Starts download 2 while 1 is still open. Number 2 is answered first and 1 after it, so a
    // card that took whatever came last would end with the older picture.
    dms.UpdateDMS();
    ASSERT_EQ(pictures->downloads.size(), 3u);
    const auto newer = PlaceholderSprite("newer");
    pictures->Answer(2, newer);
    pictures->Answer(1, PlaceholderSprite("older"));
    world->Step(1.0f / 60);
    EXPECT_EQ(dms.MasterImage(), newer);
}

TEST_F(PromotionCardsTest, WithoutTheTowersPicturesTheTowerCardHasNoImage)
{
    // The plain fixture registers no picture service. The card must still find the master's name
    // and simply leave the image null.
    towers->towers = {TowerWithAvatars(1, 2, 0, 0)};
    auto& dms = Make<EndOfTurnDMSViewModel>();
    world->Step(1.0f / 60);
    EXPECT_EQ(dms.MasterName(), "T0M0");
    EXPECT_EQ(dms.MasterImage(), nullptr);
}

TEST_F(PromotionCardsTest, OneTowerTapPerEnabling)
{
    towers->towers = {Tower(1, 2, 0, 0)};
    auto& dms = Make<EndOfTurnDMSViewModel>();
    // Two taps open the tower once. Switching the card off and on allows one more, which makes 2
    // in all.
    dms.OnClickPlay();
    dms.OnClickPlay();
    EXPECT_EQ(towers->opened, 1);
    Reenable(dms);
    dms.OnClickPlay();
    EXPECT_EQ(towers->opened, 2);
}

TEST_F(PromotionCardsTest, TournamentPrizeTexts)
{
    const auto reward = [](std::optional<std::string> key, std::string category, int quantity) {
        return FreeDailyTournament::Reward{std::move(key), std::move(category), Duvevoze::Common::Decimal(static_cast<int64_t>(quantity))};
    };
    const std::string diamond = CommoditySpriteTag("ZizizevEdud");
    const std::string dice = CommoditySpriteTag("GoldDice");
    // In the second case the currency shows its amount in front of the sprite and the single die
    // just its sprite, joined by a plus. The third case has three rewards, of which the text takes
    // the first two in their order.
    struct Case { std::vector<FreeDailyTournament::Reward> rewards; std::string text; };
    const std::vector<Case> cases = {
        {{reward("ZizizevEdud", "Currency", 25)}, "25" + diamond},
        {{reward("ZizizevEdud", "Currency", 25), reward("GoldDice", "VanityDice", 1)}, "25" + diamond + " + " + dice},
        {{reward("GoldDice", "VanityFrames", 1), reward("ZizizevEdud", "Currency", 3), reward("X", "Y", 9)},
         dice + " + 3" + diamond},
        {{}, ""},
    };
    auto& card = Make<EndOfTurnTournamentTemplate>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FreeDailyTournament daily;
        daily.FirstStandingRewards = c.rewards;
        tournaments->freeDaily = daily;
        // Asks the card directly to read the source again, so no notice has to be raised for each
        // case.
        card.GetTournament();
        // No text and an empty text count as the same here, which the case without rewards relies
        // on.
        EXPECT_EQ(card.PrizeText().value_or(""), c.text);
    }
}

TEST_F(PromotionCardsTest, MatchOfTheDaySendsOneRequestWhileOneRuns)
{
    opponents->matchOfTheDay = User(5);
    auto incentive = std::make_shared<Duvevoze::Common::IncentiveModel>();
    incentive->CommodityKey = "ZizizevEdud";
    incentive->Quantity = 40;
    opponents->matchOfTheDay->Incentives = RecordModel::MakeArray<Ptr<Duvevoze::Common::IncentiveModel>>({incentive});
    auto& card = Make<EndOfTurnMatchOfTheDayViewModel>();
    EXPECT_EQ(card.PrizeText(), "Try to Earn 40 " + CommoditySpriteTag("ZizizevEdud"));
    card.OnClickPlay();
    card.OnClickPlay();
    EXPECT_EQ(opponents->matchRequests, 1);
    // Even a null response ends the request: loading stops and the next tap is sent as the second
    // request.
    opponents->pendingMatch(nullptr);
    EXPECT_FALSE(card.IsLoading());
    card.OnClickPlay();
    EXPECT_EQ(opponents->matchRequests, 2);
}

TEST_F(PromotionCardsTest, RematchSendsOneRequestAndAlertsOnFailure)
{
    // With one opponent in the list, the card's draw has a single possible result.
    opponents->others = {User(1)};
    // Set up before the failure so that the alert is caught.
    EventLog events;
    auto& card = Make<EndOfTurnRematchViewModel>();
    card.OnClickPlay();
    card.OnClickPlay();
    EXPECT_EQ(opponents->creations, 1) << "a double tap creates one game";
    // The creation is answered with an error and no game. The card must then raise exactly one
    // alert and accept a new tap, so creations rises to 2.
    opponents->pendingCreation(std::make_shared<const Duvevoze::Common::Error>(5, std::string("down"),
                                                                              Duvevoze::Common::HttpStatusCode{}),
                               nullptr);
    EXPECT_FALSE(card.IsLoading());
    EXPECT_EQ(events.alerts.size(), 1u);
    card.OnClickPlay();
    EXPECT_EQ(opponents->creations, 2);
}

TEST_F(PromotionCardsTest, EachEnablingOfTheRematchCardDrawsWithTheSeededRandom)
{
    // Registered before the card is made, because its first enabling already draws. Seed 11 is
    // used again below for the expected numbers.
    auto random = std::make_shared<EngineRandomImpl>(11);
    CommonServiceFactory::Register<Duvevoze::Common::IRandom>(random);
    opponents->others = {User(1), User(2), User(3), User(4)};
    // The same seed outside the card: the draws it must make.
    std::mt19937 expected(11);
    std::vector<int> want, got;
    auto& card = Make<EndOfTurnRematchViewModel>();
    for (int i = 0; i < 6; ++i) {
        if (i > 0) Reenable(card);
        // Repeats the draw expected of the card: an index from 0 to 3, plus 1 because the ids run
        // from 1 to 4. The range and the integer type have to match the card's own draw. A card
        // that drew twice per enabling would fall out of step with the sequence.
        want.push_back(static_cast<int>(std::uniform_int_distribution<size_t>(0, 3)(expected)) + 1);
        got.push_back(card.MatchUser()->Id);
    }
    EXPECT_EQ(got, want);
    // The fixture knows nothing of this service, so the test removes it itself and no later test
    // gets the seeded draws.
    CommonServiceFactory::Unregister<Duvevoze::Common::IRandom>();
}

class OpponentCardPicturesTest : public PromotionCardsTest {
protected:
    OpponentCardPicturesTest()
    {
        CommonServiceFactory::Register<IBoardPictures>(pictures);
        CommonServiceFactory::Register<IOpponentVanityFrames>(pictures);
    }
    ~OpponentCardPicturesTest() override
    {
        // The world goes first here, since cards give their pictures back when they are destroyed
        // and need the service for that. The base destructor's own reset then finds nothing left
        // to do.
        world.reset();
        CommonServiceFactory::Unregister<IOpponentVanityFrames>();
        CommonServiceFactory::Unregister<IBoardPictures>();
    }
    std::shared_ptr<OpponentPictures> pictures = std::make_shared<OpponentPictures>();
};

// Both opponent cards show the placeholder picture and frame at once, then the
// opponent's own as they arrive; without a picture address none is asked for.
TEST_F(OpponentCardPicturesTest, TheOpponentCardsFillTheirPicturesFromPlaceholdersToTheOpponentsOwn)
{
    // A missing address and an empty one are separate cases, and neither may lead to a request for
    // a picture.
    struct Case { const char* name; bool matchOfTheDay; std::optional<std::string> url; };
    for (const Case& c : {Case{"match of the day, picture", true, "https://pictures/7/medium.png"},
                          Case{"rematch, picture", false, "https://pictures/7/medium.png"},
                          Case{"rematch, no address", false, std::string()},
                          Case{"match of the day, no picture", true, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        auto user = User(7);
        user->StarLevel = 12;
        user->PictureMedium = c.url;
        if (c.matchOfTheDay) opponents->matchOfTheDay = user;
        else opponents->others = {user};
        // The two cards are different types, so one side of the choice is cast to their common
        // base. Without the cast the expression has no single type.
        EndOfTurnBaseMatchViewModel* card = c.matchOfTheDay
                                                ? static_cast<EndOfTurnBaseMatchViewModel*>(&Make<EndOfTurnMatchOfTheDayViewModel>())
                                                : &Make<EndOfTurnRematchViewModel>();
        // Making the card has already sent requests. They are forgotten here, so index 0 below is
        // the request of the enabling that follows.
        pictures->pictures.clear();
        pictures->frames.clear();
        std::vector<std::string> notices;
        // Listens to all properties at once. A notice may come without a name, and such a notice
        // is passed over.
        auto listening = card->ListenOnPropertyChanged(
            [&](KivoGUI::PropertyName name, const Engine::Value&) { if (name) notices.emplace_back(*name); });
        Reenable(*card);
        EXPECT_EQ(card->MatchUser(), user);
        EXPECT_EQ(TextureName(card->OpponentProfilePicture()), "AlternateProfilePicture");
        EXPECT_EQ(TextureName(card->OpponentVanityFrame()), "DefaultVanityFrame");
        EXPECT_EQ(card->OpponentBadgeTitleColor(), "#FFFFFF");
        const bool fetches = c.url && !c.url->empty();
        ASSERT_EQ(pictures->pictures.size(), fetches ? 1u : 0u);
        // The frame is asked for in each case, even when the opponent has no picture.
        ASSERT_EQ(pictures->frames.size(), 1u);

        auto frame = PlaceholderSprite("Frame7");
        pictures->frames[0](frame);
        EXPECT_EQ(card->OpponentVanityFrame(), frame);
        if (fetches) {
            EXPECT_EQ(pictures->pictures[0].first, *c.url);
            auto picture = PlaceholderSprite("Picture7");
            pictures->pictures[0].second(picture);
            EXPECT_EQ(card->OpponentProfilePicture(), picture);
        }
        // Checks that there was a notice, not how many: the placeholder and the later picture may
        // each raise one.
        EXPECT_NE(std::count(notices.begin(), notices.end(), "OpponentProfilePicture"), 0);
        EXPECT_NE(std::count(notices.begin(), notices.end(), "OpponentVanityFrame"), 0);
        // A picture or frame that cannot be had leaves what is shown.
        const SpritePtr shown = card->OpponentProfilePicture();
        // The same handlers are called a second time, now with null. Both the picture and the
        // frame must keep what they had.
        if (fetches) pictures->pictures[0].second(nullptr);
        pictures->frames[0](nullptr);
        EXPECT_EQ(card->OpponentProfilePicture(), shown);
        EXPECT_EQ(card->OpponentVanityFrame(), frame);
        // Cards of earlier rounds are still in the world, and the source must offer the next
        // round's opponent alone.
        opponents->matchOfTheDay = nullptr;
        opponents->others.clear();
    }
}

// A new draw of the rematch card drops the earlier opponent's late pictures
// (given back to the pictures), and the card gives back its own at the end.
TEST_F(OpponentCardPicturesTest, AnEarlierOpponentsLatePictureIsDroppedAndPicturesAreGivenBack)
{
    auto first = User(1), second = User(2);
    first->PictureMedium = "https://pictures/1.png";
    second->PictureMedium = "https://pictures/2.png";
    opponents->others = {first};
    auto& card = Make<EndOfTurnRematchViewModel>();
    ASSERT_EQ(pictures->pictures.size(), 1u);
    // Replaces the sole opponent, so the next enabling must choose the second user and ask for a
    // new picture while the first request is still open.
    opponents->others = {second};
    Reenable(card);
    ASSERT_EQ(pictures->pictures.size(), 2u);
    auto late = PlaceholderSprite("Late"), current = PlaceholderSprite("Current");
    // The current picture comes first and the late one after it. The card must keep the current
    // one and hand the late one back straight away.
    pictures->pictures[1].second(current);
    pictures->pictures[0].second(late);
    EXPECT_EQ(card.OpponentProfilePicture(), current);
    EXPECT_EQ(pictures->released, std::vector<SpritePtr>{late});
    world.reset();
    // The current picture comes back with the end of the card. The list has exactly two entries,
    // so a picture is given back once, and the placeholders aren't given back at all.
    EXPECT_EQ(pictures->released, (std::vector<SpritePtr>{late, current}));
}

TEST_F(PromotionCardsTest, WithoutAnOpponentTheBadgeTitleIsBlackAndTheLevelOne)
{
    // The source has no opponents at all. The card must still give a colour and a level, and the
    // picture is null here, not the placeholder.
    auto& card = Make<EndOfTurnRematchViewModel>();
    EXPECT_EQ(card.MatchUser(), nullptr);
    EXPECT_EQ(card.OpponentBadgeTitleColor(), "#000000");
    EXPECT_EQ(card.OpponentLevel(), 1);
    EXPECT_EQ(card.OpponentProfilePicture(), nullptr);
}

}  // namespace
