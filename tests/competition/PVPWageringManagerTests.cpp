// The wagering manager: the configuration and its tiers (featured, highest
// affordable, free, enabled, suspended, lobby), the unusual-activity alert
// once per suspension, new-tier announcements, the game in focus; the art and
// the rewards by tier; sending a challenge (the request's fields, every error,
// the charge after the server, the one request in flight, free entry) and
// answering one (accept charged after the server, decline never).
#include "CompetitionFixture.h"

#include <set>
#include <tuple>

#include "competition/wagering/PVPWageringDialogViewModel.h"
#include "engine/ui/Graphic.h"
#include "ui/widgets/effects/SmoothGlare.h"
#include "competition/wagering/PVPWageringManager.h"
#include "competition/wagering/PvpWageringAssetsManager.h"
#include "competition/wagering/PvpWageringGameRewards.h"
#include "competition/wagering/PvpWageringPreGameViewModel.h"
#include "competition/wagering/TierCardViewModel.h"
#include "competition/wagering/PVPWageringConsequenceViewModel.h"
#include "competition/wagering/PvpWageringLobbyGameCellViewModel.h"
#include "competition/wagering/WageringLobbyViewModel.h"
#include "engine/ui/Canvas.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "games/lobby/LobbyShownEvent.h"
#include "games/store/GamesManager.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "records/game/GameReplies.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "ui/framework/bindings/TriggerBinding.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/widgets/scrolling/ScrollStickyElement.h"
#include "ui/widgets/scrolling/StickyScrollRect.h"
#include "competition/wagering/PVPWageringMenuButton.h"
#include "games/lobby/MainMenuScene.h"
#include "games/ports/GamesFeaturePorts.h"
#include "progress/WageringPorts.h"
#include "social/buddies/SelectBuddiesChallengeManager.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "competition/wagering/WageringEvents.h"
#include "content/localization/EnglishTable.h"
#include "content/localization/LocalizationManager.h"
#include "core/config/Constants.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/ISignedInUser.h"
#include "games/events/GameActionEvents.h"
#include "records/progress/AwardEvents.h"
#include "services/accounts/UserEvents.h"

namespace CompetitionTests {
namespace wagering_manager {

using Duvevoze::Zidavo::Common::DiceCreatePvPWageringGameRequest;
using Duvevoze::Zidavo::Common::GameDto;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Duvevoze::Zidavo::Common::PvPWageringBuddy;
using Duvevoze::Zidavo::Common::PvPWageringConfigDto;
using Duvevoze::Zidavo::Common::PvPWageringConfigResponse;
using Duvevoze::Zidavo::Common::PvPWageringTierDto;
using Duvevoze::Zidavo::Common::PvPWageringUserStatus;
using Zidavo::Client::Game;
using Zidavo::Client::IGamesManager;
using Zidavo::Client::PVPWageringDialogViewModel;
using Zidavo::Client::PVPWageringManager;
using Zidavo::Client::PvpWageringAssetsManager;
using Zidavo::Client::PvpWageringGameRewards;

// Plays the wagering manager, its dialog, the tier cards, the lobby and the consequence screen
// against a scripted server. Requests the manager queues are held in a list until a test answers
// or fails them by route, and games are downloaded, opened and declined through a stub that
// records the calls. Start builds the dialog and then the manager, Configure answers the pending
// configuration request, and Challenge walks the card's path up to the confirmed dialog. Holdings,
// alerts, store calls and raised events are then compared with what each reply should have caused.
// Many figures come from Tier, so a wager of 10 means 20 for the winner and 10 back for a tie.
constexpr const char* ConfigRoute = "pvp-wagering/config";
constexpr const char* CreateRoute = "games/pvp-wagering";
// A prefix that the game's id is added to, as in AcceptRoute + "c1". It is a std::string because
// two character literals cannot be joined with a plus.
const std::string AcceptRoute = "pvp-wagering/accept-challenge/";
// Differs from the opponent's 42 and the house bot's 900, so a check on an id tells the three
// apart.
constexpr int Me = 7;

// Takes a list of pairs and not a map, so the order of the lines is kept and a key can occur
// twice, as the rewards test needs for its two BonusRoll lines.
Ptr<InventoryAdjustmentDto> Lines(std::vector<std::pair<std::string, int32_t>> lines) {
    auto adjustment = std::make_shared<InventoryAdjustmentDto>();
    adjustment->Adjustments = RecordModel::MakeList<Ptr<Duvevoze::Common::LineItemAdjustmentDto>>({});
    for (const auto& [key, quantity] : lines) {
        auto line = std::make_shared<Duvevoze::Common::LineItemAdjustmentDto>();
        line->SetCommodityKey(key);
        line->SetQuantity(quantity);
        adjustment->Adjustments->push_back(line);
    }
    return adjustment;
}

// The worked example's tier: wager w, the winner gets twice it less a tenth, the loser nothing, a tie the wager back.
Ptr<PvPWageringTierDto> Tier(const std::string& name, int32_t wager, std::optional<bool> unlocked = true, int level = 0) {
    auto tier = std::make_shared<PvPWageringTierDto>();
    tier->TierKey = "tier-" + name;
    tier->TierName = name;
    // For a wager of 10 the lines are: 10 BonusRoll staked, 20 BonusRoll and 3 Stars to the
    // winner, 1 Star to the loser, 10 BonusRoll back on a tie. The loser's list has no BonusRoll
    // line, so that reward reads as 0.
    tier->Wager = Lines({{"BonusRoll", wager}});
    tier->WinnerRewards = Lines({{"BonusRoll", wager * 2}, {"Stars", 3}});
    tier->LoserRewards = Lines({{"Stars", 1}});
    tier->TieRewards = Lines({{"BonusRoll", wager}});
    // Three states can be given: true, false and no value at all. The manager and the cards treat
    // a tier without a value as locked.
    tier->TierUnlocked = unlocked;
    tier->RequiredXpLevel = level;
    return tier;
}

Ptr<PvPWageringBuddy> Buddy(int id, const std::string& name, int level = 9) {
    auto buddy = std::make_shared<PvPWageringBuddy>();
    buddy->Id = id;
    buddy->DisplayName = name;
    buddy->Name = name;
    buddy->Level = level;
    return buddy;
}

// What a test can vary in a reply besides the tiers. The defaults describe a player who may wager,
// pays for entry and can reach the lobby, so a test names just the field it is about.
struct ConfigSpec {
    PvPWageringUserStatus status = PvPWageringUserStatus::Enabled;
    bool freeEntry = false;
    bool bot = true;
    bool lobby = true;
};

Ptr<PvPWageringConfigResponse> Config(std::vector<Ptr<PvPWageringTierDto>> tiers, ConfigSpec spec = {}) {
    auto reply = std::make_shared<PvPWageringConfigResponse>();
    reply->Configuration = std::make_shared<PvPWageringConfigDto>();
    reply->Configuration->UserStatus = spec.status;
    reply->Configuration->FreeEntryAvailable = spec.freeEntry;
    reply->Configuration->LobbyEnabled = spec.lobby;
    // Without the bot the field stays empty, and free entry then has no opponent to offer: the
    // first tier is paid although the reply says free entry is available.
    if (spec.bot) reply->Configuration->FreeEntryBot = Buddy(900, "House Bot", 30);
    reply->Tiers = RecordModel::MakeList<Ptr<PvPWageringTierDto>>({});
    for (auto& tier : tiers) reply->Tiers->push_back(tier);
    return reply;
}

std::vector<Ptr<PvPWageringTierDto>> ThreeTiers() {
    // Gold is locked, so with 25 held the highest tier that can be used is still Silver, although
    // 25 covers Gold's 20.
    return {Tier("Bronze", 5), Tier("Silver", 10), Tier("Gold", 20, false, 5)};
}

// Holds each download until the test answers it.
class WageringGames final : public IGamesManager {
public:
    void GetGameTurnDto(const std::string&, std::function<void(Ptr<Zidavo::Client::LocalDtos::GameTurnDto>)> callback) override {
        callback(nullptr);
    }
    void UpdateCachedGameTurnDtos(Ptr<Zidavo::Client::LocalDtos::GameTurnDto>) override {}
    void RemoveCachedGameTurnDtos(const std::string&) override {}
    void SubmitTurn(const Zidavo::Client::GameData&, bool, bool, bool, bool, TurnReplyHandler) override {}
    void ActivatePvPTripleReplay(const std::string&, Ptr<Zidavo::Client::PlayerDto>, TripleReplayCallback) override {}
    void ActivateDMSTripleReplay(const std::string&, const std::string&, Ptr<Zidavo::Client::PlayerDto>,
                                 std::function<void(Ptr<Duvevoze::Zidavo::Common::MutateGameResponse>, ErrorPtr)>) override {}
    // Holds one handler. A second download before Deliver would replace the first, so a test
    // delivers each game before it causes the next download.
    void DownloadGame(const std::string& gameId, TurnReplyHandler handler) override {
        downloads.push_back(gameId);
        pending = std::move(handler);
    }
    void DeclineGameRequest(const std::string& gameId, TurnReplyHandler handler) override {
        declines.push_back(gameId);
        declined = std::move(handler);
    }
    void UpdateCachedLocalGame(Ptr<GameDto>, bool) override {}
    // A reply without a game is recorded as an empty id, so the list shows that the call came even
    // then. The answer is always true, which means that opening a game does not fail in these
    // tests.
    bool TryToOpenGame(const GameResponsePtr& response) override {
        opened.push_back(response && response->Game ? response->Game->GameId.value_or("") : "");
        return true;
    }
    BoardMode CurrentBoardMode() override { return boardMode; }
    // The two counters keep apart a real sync of the games list from a mere refresh notice; the
    // legacy board test expects the first and not the second.
    void UpdateGameSummaries() override { ++synced; }
    void RefreshGames() override { ++announced; }

    // The handler is moved out and the slot cleared before the call, so a download started from
    // inside the handler is kept and not wiped afterwards. The handler takes the error first and
    // the reply second; null means no error.
    void Deliver(const std::string& id) {
        ASSERT_TRUE(pending) << "no download held";
        auto handler = std::move(pending);
        pending = nullptr;
        auto reply = std::make_shared<GameGetResponse>();
        reply->Game = std::make_shared<GameDto>();
        reply->Game->GameId = id;
        handler(nullptr, reply);
    }

    std::vector<std::string> downloads, opened, declines;
    TurnReplyHandler pending, declined;
    BoardMode boardMode = BoardMode::New;
    int synced = 0, announced = 0;
};

class WageringUser final : public Zidavo::Client::ISignedInUser {
public:
    std::optional<int> SignedInUserId() const override { return Me; }
    std::optional<std::string> SignedInUserName() const override { return std::string("Me"); }
};

// Holds what the wagering tests share: the stub games manager, the manager and dialog under test,
// and counters fed by three domain events. The pointers are null until Start has run, so a test
// calls Start before it uses manager or dialog. The subscriptions are members and end with the
// fixture.
class PVPWageringTest : public CompetitionTest {
protected:
    WageringGames games;
    PVPWageringManager* manager = nullptr;
    PvpWageringAssetsManager* assets = nullptr;
    PVPWageringDialogViewModel* dialog = nullptr;
    std::vector<std::string> notices;
    Engine::Subscription onNotice;
    int unlockedTiers = 0, unusual = 0, freeStarted = 0;
    DomainEventSubscription onUnlocked = DomainEvents::Subscribe<Zidavo::Client::PvpWageringUnlockedTierEvent>(
        [this](const auto&) { ++unlockedTiers; });
    DomainEventSubscription onUnusual = DomainEvents::Subscribe<Zidavo::Client::UnusualActivityDetectedEvent>(
        [this](const auto&) { ++unusual; });
    DomainEventSubscription onFree = DomainEvents::Subscribe<Zidavo::Client::FreeEntryGameStartedEvent>(
        [this](const auto&) { ++freeStarted; });

    void SetUp() override {
        CompetitionTest::SetUp();
        // The texts are the English table's, as the client shows them.
        Zidavo::Client::Modules::Localization::LocalizationManager::ResetForTests();
        // Each English string is handed over with its key after the reset, so the literal texts
        // expected below do not depend on what an earlier test left in the localization manager.
        for (const auto& [key, text] : Zidavo::Client::EnglishStrings())
            Zidavo::Client::Modules::Localization::LocalizationManager::GetString(key, std::string(text), std::string("English table"));
        // The queue is set on the class, not on an instance, so it is in place before the manager
        // wakes and asks for its configuration. The lambda keeps the fixture's address, which is
        // why TearDown sets it back to null.
        PVPWageringManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) {
            sent.push_back(r->MethodName);
            requests.push_back(std::move(r));
        });
        // Reads the `ready` flag each time it is asked, so a test can hold the first request back
        // and let it go later by changing the flag.
        PVPWageringManager::SetReadyToPlayTest([this] { return ready; });
        CommonServiceFactory::Register<IGamesManager>(games);
        CommonServiceFactory::Register<Zidavo::Client::ISignedInUser>(std::make_shared<WageringUser>());
    }
    void TearDown() override {
        onNotice = {};
        // The world goes first, while the services and the queue are still registered, because
        // objects may use them as they are destroyed. Taking the services out earlier would leave
        // such calls without a target.
        world.reset();
        PVPWageringManager::SetRequestQueue(nullptr);
        PVPWageringManager::SetReadyToPlayTest(nullptr);
        CommonServiceFactory::Unregister<IGamesManager>(games);
        CommonServiceFactory::Unregister<Zidavo::Client::ISignedInUser>();
        CompetitionTest::TearDown();
        Zidavo::Client::Modules::Localization::LocalizationManager::ResetForTests();
    }
    // The dialog is loaded before the manager is made, so the manager finds it when it first needs
    // it. Leaving the assets out gives the state in which the tiers are known but their art is
    // not.
    void Start(bool withAssets = true, bool playerReady = true) {
        if (withAssets) {
            assets = &world->CreateObject("WageringAssets").AddComponent<PvpWageringAssetsManager>();
            assets->_colorKeys = {"Bronze", "Silver", "Gold"};
        }
        auto& object = world->CreateObject("WageringDialog");
        object.AddComponent<Engine::UI::RectTransform>();
        dialog = &object.AddComponent<PVPWageringDialogViewModel>();
        dialog->OnLoaded();
        manager = &world->CreateObject("Singletons").AddComponent<PVPWageringManager>();
        onNotice = manager->ListenOnPropertyChanged([this](const std::string& name) { notices.push_back(name); });
        // Set after the manager exists but before the first frame, so that frame already sees the
        // wanted state. With false no configuration request is sent until a test sets the flag.
        ready = playerReady;
        Step(2);
    }
    // Answers a request that is already queued; it does not send one. The first call after Start
    // uses the request of the manager's wake, and a later one needs RequestConfiguration, or an
    // event that causes it, beforehand.
    void Configure(std::vector<Ptr<PvPWageringTierDto>> tiers, ConfigSpec spec = {}) {
        Answer(ConfigRoute, Config(std::move(tiers), spec));
        Step(2);
    }
    // Returns the body of the first create request still in the list, or null when there is none.
    // A test that sends a second challenge must see that the earlier request is gone, or it would
    // read the old body.
    std::shared_ptr<const DiceCreatePvPWageringGameRequest> CreateBody() const {
        for (const auto& r : requests)
            if (r->MethodName == CreateRoute) return std::dynamic_pointer_cast<const DiceCreatePvPWageringGameRequest>(r->RequestRecord());
        return nullptr;
    }
    // The tier card's way in: the tier chosen, no opponent, the dialog confirmed.
    void Challenge(const std::string& tierName, Ptr<PvPWageringBuddy> opponent = nullptr) {
        manager->SetSelectedTier(manager->TierByKey("tier-" + tierName));
        // The opponent is cleared before the selection is passed on, so a buddy left from an
        // earlier challenge cannot slip into this one. Passing null then means a random opponent,
        // or the house bot on the free tier.
        manager->SetSelectedOpponent(nullptr);
        manager->OnOpponentSelection(std::move(opponent));
        // A failed assertion leaves this helper but not the calling test, so the dialog is not
        // confirmed when it is in another form.
        ASSERT_EQ(dialog->CurrentMode(), PVPWageringDialogViewModel::Mode::GameStart);
        dialog->OnOK();
    }
};

// ---- developer commands ----

// Each command word shows the dialog in its form; its buttons answer nothing
// (no request, no charge, the challenge in focus untouched).
TEST_F(PVPWageringTest, TheDevelopersCommandsShowTheDialogInEachFormAndItsButtonsAnswerNothing) {
    Start();
    SetHoldings({{"BonusRoll", 25}});
    Configure(ThreeTiers());
    const struct Row {
        const char* word;
        PVPWageringDialogViewModel::Mode mode;
    } rows[] = {
        {"showpvpwageringdialog_gamestart", PVPWageringDialogViewModel::Mode::GameStart},
        {"showpvpwageringdialog_rematch", PVPWageringDialogViewModel::Mode::ConfirmRematch},
        {"showpvpwageringdialog_challengereceived", PVPWageringDialogViewModel::Mode::AcceptChallenge},
        {"showpvpwageringdialog_challengedeclined", PVPWageringDialogViewModel::Mode::ChallengeDeclined},
    };
    // Taken after the configuration was answered, so the comparison at the end counts just what
    // the dialogs sent.
    const std::size_t before = sent.size();
    for (const Row& row : rows) {
        ASSERT_TRUE(Duvevoze::Common::CommandRegistry::Instance().Execute(row.word)) << row.word;
        Step(2);
        EXPECT_EQ(dialog->CurrentMode(), row.mode) << row.word;
        dialog->OnOK();
        Step(2);
    }
    // Shown again because a showing takes one answer: the loop has already confirmed this form,
    // and its decline button needs a fresh one.
    Duvevoze::Common::CommandRegistry::Instance().Execute("showpvpwageringdialog_challengereceived");
    Step(2);
    dialog->OnDecline();
    Step(2);
    EXPECT_EQ(sent.size(), before) << "no request from a developer's dialog";
    EXPECT_EQ(Held("BonusRoll"), 25);
}

// ---- configuration and tiers ----

TEST_F(PVPWageringTest, FeaturedAffordableAndFreeTiersFollowTheHoldingsAndFreeEntry) {
    struct Row {
        int held;
        bool freeEntry;
        std::string featured;
        std::optional<std::string> affordable;
        bool firstFree;
    };
    // With 12 held, Silver's 10 is covered and Bronze's 5 is lower, so Silver is both affordable
    // and featured. With 4 held nothing is affordable and the first tier is featured instead. Free
    // entry moves the feature to the first tier but leaves the affordable one as it was: 12 held
    // gives Bronze featured and Silver affordable.
    const std::vector<Row> rows = {
        {4, false, "tier-Bronze", std::nullopt, false},
        {12, false, "tier-Silver", "tier-Silver", false},
        {25, false, "tier-Silver", "tier-Silver", false},  // the third is locked
        {4, true, "tier-Bronze", std::nullopt, true},
        {12, true, "tier-Bronze", "tier-Silver", true},   // free entry features the first
        {25, true, "tier-Bronze", "tier-Silver", true},
    };
    Start();
    for (const auto& row : rows) {
        SCOPED_TRACE("held " + std::to_string(row.held) + (row.freeEntry ? ", free entry" : ""));
        SetHoldings({{"BonusRoll", row.held}});
        // Each row needs its own request, since the configuration of the row before has used up
        // the last one answered.
        manager->RequestConfiguration();
        Configure(ThreeTiers(), {.freeEntry = row.freeEntry});
        EXPECT_EQ(manager->HighestAffordableTier(), row.affordable);
        for (const auto* key : {"tier-Bronze", "tier-Silver", "tier-Gold"})
            EXPECT_EQ(manager->IsFeaturedTier(key), row.featured == key) << key;
        EXPECT_EQ(manager->IsFreeTier("tier-Bronze"), row.firstFree);
        EXPECT_FALSE(manager->IsFreeTier("tier-Silver")) << "free entry is the first tier's only";
    }
}

TEST_F(PVPWageringTest, StatusAndFirstTierDecideEnabledSuspendedAndLobby) {
    struct Row {
        int status;
        std::optional<bool> firstUnlocked;
        bool enabled, suspended, lobby;
    };
    std::vector<Row> rows;
    for (int status = 0; status <= 5; ++status) {
        // Statuses 4 and 5 are the two that suspend. They keep wagering enabled when the first
        // tier is unlocked, but close the lobby; 0 opens both, and 1 to 3 open neither. With the
        // first tier locked or without a value, wagering is off whatever the status is, while the
        // suspended mark still follows the status alone.
        const bool suspended = status == 4 || status == 5;
        rows.push_back({status, true, status == 0 || suspended, suspended, status == 0});
        rows.push_back({status, false, false, suspended, false});
        rows.push_back({status, std::nullopt, false, suspended, false});
    }
    Start();
    for (const auto& row : rows) {
        SCOPED_TRACE("status " + std::to_string(row.status) + ", first tier " +
                     (row.firstUnlocked ? (*row.firstUnlocked ? "unlocked" : "locked") : "without a value"));
        manager->RequestConfiguration();
        // The second tier is always unlocked, so the rows show that an unlocked later tier does
        // not make up for a locked first one.
        Configure({Tier("Bronze", 5, row.firstUnlocked), Tier("Silver", 10)}, {.status = static_cast<PvPWageringUserStatus>(row.status)});
        EXPECT_EQ(manager->IsWageringEnabled(), row.enabled);
        EXPECT_EQ(manager->IsPlayerSuspended(), row.suspended);
        EXPECT_EQ(manager->IsLobbyAvailable(), row.lobby);
        // Asks through the interface registered for the stats pages, which must agree with the
        // manager's own answer in each of the 18 rows.
        EXPECT_EQ(CommonServiceFactory::GetService<Zidavo::Client::IProgressWagering>().IsLobbyAvailable(), row.lobby)
            << "the stats pages read the lobby's availability";
    }
}

// Bad input from the server: no tiers (an empty list or none), statuses
// without a name, a tier whose wager has no BonusRoll line.
// The stats pages' look-up of an opponent among the first tier's suggested
// buddies: asked of the buddies' manager for that tier, answered with the
// buddy of that display name, none without one; nothing asked without the
// buddies' manager or without tiers.
TEST_F(PVPWageringTest, TheStatsPagesFindTheOpponentAmongTheFirstTiersBuddies) {
    using Zidavo::Client::IProgressWagering;
    using Zidavo::Client::SelectBuddiesChallengeManager;
    // The buddies' manager has a queue of its own, also set on the class, so the fixture's queue
    // would not catch its requests. It sends them to the same list here and is set back at the end
    // of this test, because TearDown does not do it.
    SelectBuddiesChallengeManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) {
        sent.push_back(r->MethodName);
        requests.push_back(std::move(r));
    });
    Start();
    auto& port = CommonServiceFactory::GetService<IProgressWagering>();
    std::vector<std::string> found;
    const auto record = [&found](IProgressWagering::Buddy buddy) { found.push_back(buddy ? buddy->DisplayName.value_or("") : "none"); };
    Configure(ThreeTiers());
    // Without a buddies' manager the callback is not called either: `found` ends with two entries,
    // for the two look-ups made after the manager exists, not three.
    port.FindSuggestedBuddy("Bo", record);
    EXPECT_EQ(RequestsTo("pvp-wagering/buddies/tier-Bronze"), 0) << "no buddies' manager";
    world->CreateObject("Buddies").AddComponent<SelectBuddiesChallengeManager>();
    Step(1);
    const auto named = [](const std::string& name) {
        auto buddy = std::make_shared<PvPWageringBuddy>();
        buddy->DisplayName = name;
        return buddy;
    };
    const auto list = [&named](std::vector<std::string> names) {
        auto reply = std::make_shared<Duvevoze::Zidavo::Common::PvPWageringBuddiesListResponse>();
        reply->TierKey = "tier-Bronze";
        reply->Buddies = RecordModel::MakeList<std::shared_ptr<PvPWageringBuddy>>({});
        for (const auto& name : names) reply->Buddies->push_back(named(name));
        return reply;
    };
    port.FindSuggestedBuddy("Bo", record);
    // "Bo" is in the list twice but is reported once: the look-up stops at one match. In the next
    // reply "Cy" is missing and the callback gets null, recorded as "none".
    Answer("pvp-wagering/buddies/tier-Bronze", list({"Al", "Bo", "Bo"}));
    port.FindSuggestedBuddy("Cy", record);
    Answer("pvp-wagering/buddies/tier-Bronze", list({"Al", "Bo"}));
    EXPECT_EQ(found, (std::vector<std::string>{"Bo", "none"}));
    SelectBuddiesChallengeManager::SetRequestQueue(nullptr);
}

TEST_F(PVPWageringTest, NoTiersUnnamedStatusesAndATierWithoutABonusRollLine) {
    Start();
    SetHoldings({{"BonusRoll", 4}});
    for (const bool absent : {false, true}) {
        SCOPED_TRACE(absent ? "tiers absent" : "tiers empty");
        auto reply = Config({});
        // An absent list and an empty one must end alike. The null case checks that the questions
        // about tiers do not read through a missing list.
        if (absent) reply->Tiers = nullptr;
        manager->RequestConfiguration();
        Answer(ConfigRoute, reply);
        Step(2);
        EXPECT_FALSE(manager->IsWageringEnabled());
        EXPECT_FALSE(manager->IsLobbyAvailable());
        EXPECT_EQ(manager->HighestAffordableTier(), std::nullopt);
        EXPECT_FALSE(manager->IsFeaturedTier("tier-Bronze"));
        EXPECT_FALSE(manager->IsFreeTier("tier-Bronze"));
        EXPECT_EQ(manager->TierByKey("tier-Bronze"), nullptr);
        EXPECT_FALSE(manager->IsPvpWageringReady()) << "no art for no tiers";
    }
    // Numbers outside the named statuses are cast straight into the enum, as a reply could carry
    // them. The tiers are good ones, so it is the status alone that keeps wagering off.
    for (const int status : {6, 9, 77, -1}) {
        SCOPED_TRACE("status " + std::to_string(status));
        manager->RequestConfiguration();
        Configure(ThreeTiers(), {.status = static_cast<PvPWageringUserStatus>(status)});
        EXPECT_FALSE(manager->IsWageringEnabled()) << "only a named status enables";
        EXPECT_FALSE(manager->IsPlayerSuspended());
        EXPECT_FALSE(manager->IsLobbyAvailable());
    }
    EXPECT_EQ(unusual, 0) << "no unusual-activity alert for a status without a name";
    // A wager without a BonusRoll line stakes nothing: affordable with none held.
    auto diamonds = Tier("Diamond", 0);
    // The wager lists Diamonds and nothing else, so its BonusRoll cost is 0 and 0 held is enough.
    // Silver still costs 10, which leaves this tier as the affordable and featured one.
    diamonds->Wager = Lines({{"Diamonds", 3}});
    EXPECT_EQ(PvpWageringGameRewards::GetWager(*diamonds, "BonusRoll"), 0);
    SetHoldings({{"BonusRoll", 0}});
    manager->RequestConfiguration();
    Configure({diamonds, Tier("Silver", 10)});
    EXPECT_TRUE(manager->IsWageringEnabled());
    EXPECT_EQ(manager->HighestAffordableTier(), std::optional<std::string>("tier-Diamond"));
    EXPECT_TRUE(manager->IsFeaturedTier("tier-Diamond"));
}

TEST_F(PVPWageringTest, TheUnusualActivityAlertShowsOncePerSuspension) {
    Start();
    // The mark that the alert was shown is kept in the preferences, not in the manager alone, so
    // it is read from there. It is set with the alert and removed by a configuration with an
    // enabled status.
    const auto prefs = [this] { return world->GetPrefs().HasKey(PVPWageringManager::UnusualActivityDetectedKey); };
    Configure(ThreeTiers(), {.status = PvPWageringUserStatus::UnusualActivityDetectedConsecutiveForfeits});
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(alerts[0].IsConfirm);
    EXPECT_TRUE(alerts[0].UseBigDialog);
    EXPECT_TRUE(alerts[0].DisableBackButtonDismiss);
    ASSERT_TRUE(alerts[0].CustomData);
    EXPECT_EQ(alerts[0].CustomData->Type, KivoGUI::CustomAlertPayload::AlertType::UnusualActivityDetected);
    EXPECT_EQ(unusual, 1);
    EXPECT_TRUE(prefs());
    // Confirming the alert is what opens the support page, so the callback is run by hand.
    alerts[0].OnDismiss();
    EXPECT_EQ(world->GetApplication().OpenedURLs().back(), Zidavo::Client::Constants::customerSupportURL);

    manager->RequestConfiguration();
    Configure(ThreeTiers(), {.status = PvPWageringUserStatus::UnusualActivityDetectedWinsByForfeit});
    EXPECT_EQ(alerts.size(), 1u) << "still the same suspension";
    manager->RequestConfiguration();
    // A banned status lies between two suspensions here and leaves the mark alone. Only the
    // enabled reply after it clears the mark, which is why the next suspension raises a second
    // alert and a second event.
    Configure(ThreeTiers(), {.status = PvPWageringUserStatus::DisabledBanned});
    EXPECT_TRUE(prefs()) << "disabled: the handling stops before the unusual activity";
    manager->RequestConfiguration();
    Configure(ThreeTiers());
    EXPECT_FALSE(prefs()) << "the suspension ended";
    manager->RequestConfiguration();
    Configure(ThreeTiers(), {.status = PvPWageringUserStatus::UnusualActivityDetectedConsecutiveForfeits});
    EXPECT_EQ(alerts.size(), 2u) << "a new suspension alerts again";
    EXPECT_EQ(unusual, 2);
}

TEST_F(PVPWageringTest, NewTiersAreAnnouncedOnTheFirstConfigurationAndAfterALevelUp) {
    Start();
    Configure(ThreeTiers());
    EXPECT_EQ(unlockedTiers, 1);
    // On the first configuration the highest unlocked tier is announced, once: Bronze and Silver
    // are both open, and Silver is the one named.
    EXPECT_EQ(manager->LatestUnlockedTier(), "Silver");
    EXPECT_TRUE(manager->ShowNewUnlockedTier());
    // Taken back by hand, so the last check proves that the second announcement set it again.
    manager->SetShowNewUnlockedTier(false);

    manager->RequestConfiguration();
    // Gold is now unlocked, yet the name stays Silver, because the search for new tiers runs on
    // the first configuration and after a level-up.
    Configure({Tier("Bronze", 5), Tier("Silver", 10), Tier("Gold", 20)});
    EXPECT_EQ(unlockedTiers, 1) << "without a level-up nothing is looked for";
    EXPECT_EQ(manager->LatestUnlockedTier(), "Silver");

    Zidavo::Client::LeveledUpEvent level;
    level.LevelReached = 5;
    DomainEvents::Raise(level);
    // The level-up itself sends the configuration request that the next line answers. Exactly one
    // is expected, so the event does not queue it twice.
    ASSERT_EQ(RequestsTo(ConfigRoute), 1);
    Configure({Tier("Bronze", 5), Tier("Silver", 10), Tier("Gold", 20)});
    EXPECT_EQ(unlockedTiers, 2);
    EXPECT_EQ(manager->LatestUnlockedTier(), "Gold");
    EXPECT_TRUE(manager->ShowNewUnlockedTier());
}

TEST_F(PVPWageringTest, TheArtTakesTheFirstEnabledTiersOnceAndTheReadinessIsAnnounced) {
    Start(/*withAssets=*/false);
    // The first tier has no unlocked value, so wagering is not enabled. This reply must not use up
    // the one chance to set the art, since a later one with usable tiers does.
    Configure({Tier("Bronze", 5, std::nullopt), Tier("Silver", 10)});
    EXPECT_FALSE(manager->IsPvpWageringReady()) << "not enabled: no art";
    EXPECT_EQ(unlockedTiers, 0);
    manager->RequestConfiguration();
    Configure(ThreeTiers());
    EXPECT_FALSE(manager->IsPvpWageringReady()) << "waits for the art";
    EXPECT_EQ(unlockedTiers, 1) << "the announcements do not wait for the art";
    // The art arrives after the tiers. The manager is waiting for it and picks it up in the
    // following frames, without another configuration.
    assets = &world->CreateObject("WageringAssets").AddComponent<PvpWageringAssetsManager>();
    assets->_colorKeys = {"first", "second"};
    Step(2);
    EXPECT_TRUE(manager->IsPvpWageringReady());
    EXPECT_EQ(std::count(notices.begin(), notices.end(), "WageringTiers"), 1);
    // Colours go by position: Silver is the second tier and takes the second key. The third tier
    // has no key in this list, and readiness does not depend on it.
    EXPECT_EQ(assets->GetColorKey("tier-Silver"), "second");
    manager->RequestConfiguration();
    // This tier gets no colour because the art was set once, from the first enabled tiers. A
    // second setting would also have raised the "WageringTiers" notice again.
    Configure({Tier("Other", 1)});
    EXPECT_EQ(assets->GetColorKey("tier-Other"), std::nullopt) << "later configurations leave the art";
    EXPECT_EQ(std::count(notices.begin(), notices.end(), "WageringTiers"), 1);
}

TEST_F(PVPWageringTest, ConfigurationIsAskedOnWakeSignInForfeitAndWageringGameOverOnly) {
    Start(/*withAssets=*/true, /*playerReady=*/false);
    // Three more frames with the player not ready show that the first request waits and is not
    // dropped: it goes out as soon as the flag is set.
    Step(3);
    EXPECT_TRUE(sent.empty()) << "the first request waits for the player";
    ready = true;
    Step(2);
    EXPECT_EQ(RequestsTo(ConfigRoute), 1);
    DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedInEvent{});
    DomainEvents::Raise(Zidavo::Client::ForfeitedPvpWageringGameEvent{});
    // The request of the wake, still unanswered, plus one for the sign-in and one for the forfeit
    // make three. An open request does not hold back the next.
    EXPECT_EQ(RequestsTo(ConfigRoute), 3);
    auto plain = std::make_shared<GameDto>();
    plain->GameId = "plain";
    DomainEvents::Raise(Zidavo::Client::GameOverEvent(plain, nullptr, nullptr));
    EXPECT_EQ(RequestsTo(ConfigRoute), 3) << "a game without a tier changes nothing";
    EXPECT_EQ(manager->CurrentGame(), nullptr);
    auto wagered = std::make_shared<GameDto>();
    wagered->GameId = "w1";
    // The tier on the finished game is what makes it a wagering game. Its game and tier then
    // become the manager's current ones, and the fourth request is sent.
    wagered->PvPWageringTier = Tier("Silver", 10);
    DomainEvents::Raise(Zidavo::Client::GameOverEvent(wagered, nullptr, nullptr));
    EXPECT_EQ(RequestsTo(ConfigRoute), 4);
    ASSERT_NE(manager->CurrentGame(), nullptr);
    EXPECT_EQ(manager->CurrentGame()->GameId, "w1");
    ASSERT_NE(manager->SelectedTier(), nullptr);
    EXPECT_EQ(manager->SelectedTier()->TierName, "Silver");
    EXPECT_TRUE(manager->IsStatsUpdateNeeded());
    // A reply with an error keeps what is held.
    Answer(ConfigRoute, Config(ThreeTiers()));
    // Several requests are still queued, so the good reply and the error each take one. The three
    // tiers of the good reply must outlast the error.
    Fail(ConfigRoute, 500);
    EXPECT_EQ(manager->Tiers()->size(), 3u);
}

TEST_F(PVPWageringTest, AStartedGameWithoutItsGameKeepsTheGameInFocus) {
    Start();
    auto game = std::make_shared<Game>();
    game->GameId = "kept";
    manager->SetGame(game);
    // The event is raised with its game left empty. It still marks a game as started, but an empty
    // game must not replace the one held.
    DomainEvents::Raise(Zidavo::Client::PvPGameStartedEvent{});
    EXPECT_TRUE(manager->GameStarted());
    EXPECT_EQ(manager->CurrentGame(), game);
    Zidavo::Client::PvPGameStartedEvent started;
    started.Game = std::make_shared<Game>();
    DomainEvents::Raise(started);
    EXPECT_EQ(manager->CurrentGame(), started.Game);
}

// ---- art and rewards ----

TEST_F(PVPWageringTest, TheArtFilesListsByTierKeyShortListsAndRepeatedKeysIncluded) {
    auto& art = world->CreateObject("Art").AddComponent<PvpWageringAssetsManager>();
    art._defaultStroke = Engine::Value(std::string("default"));
    EXPECT_EQ(art.GetColorKey("tier-Bronze"), std::nullopt) << "before Init";
    EXPECT_EQ(art.GetStroke("tier-Bronze").TryAs<std::string>(), "default");
    // The lists are filled in before Init, which files them under the tier keys. Up to then a
    // colour look-up finds nothing and a stroke falls back to the default.
    art._colorKeys = {"c1", "c2", "c3"};
    art._strokes = {Engine::Value(std::string("s1"))};
    // The third tier repeats Bronze's key. Its colour "c3" is not filed, since the first entry
    // "c1" stays. The strokes have one entry for three tiers, so Silver gets the default stroke.
    auto tiers = RecordModel::MakeList<Ptr<PvPWageringTierDto>>({Tier("Bronze", 5), Tier("Silver", 10), Tier("Bronze", 20)});
    art.Init(tiers);
    EXPECT_EQ(art.GetColorKey("tier-Bronze"), "c1") << "the first of a repeated key stays";
    EXPECT_EQ(art.GetColorKey("tier-Silver"), "c2");
    EXPECT_EQ(art.GetStroke("tier-Bronze").TryAs<std::string>(), "s1");
    EXPECT_EQ(art.GetStroke("tier-Silver").TryAs<std::string>(), "default") << "a list shorter than the tiers";
    EXPECT_EQ(art.GetColorKey("tier-None"), std::nullopt);
}

TEST_F(PVPWageringTest, GameOverRewardsFollowTheOutcome) {
    using Duvevoze::Common::GameOutcome;
    auto tier = Tier("Silver", 10);
    // Two lines of the same commodity: the first counts, and they are not added up, so the wager
    // is 10 and neither 99 nor 109.
    tier->Wager = Lines({{"BonusRoll", 10}, {"BonusRoll", 99}});
    EXPECT_EQ(PvpWageringGameRewards::GetWager(*tier, "BonusRoll"), 10) << "the first line";
    EXPECT_EQ(PvpWageringGameRewards::GetWager(*tier, "Stars"), 0);
    EXPECT_EQ(PvpWageringGameRewards::GetWagers(*tier), (std::map<std::string, int32_t>{{"BonusRoll", 10}}));
    // A win or the opponent's resignation pays the winner's 20. A loss or the player's own
    // resignation pays from a list without BonusRoll, so 0. The other outcomes listed, the unknown
    // one included, give the stake of 10 back.
    const std::vector<std::pair<GameOutcome, int32_t>> rows = {
        {GameOutcome::Won, 20}, {GameOutcome::OpponentResigned, 20}, {GameOutcome::Lost, 0}, {GameOutcome::Resigned, 0},
        {GameOutcome::Tied, 10}, {GameOutcome::Rejected, 10}, {GameOutcome::Expired, 10}, {GameOutcome::Unknown, 10}};
    for (const auto& [outcome, bonusRolls] : rows) {
        Game game;
        game.PvPWageringTier = tier;
        // Any finished status will do: it is the same for each row, so the outcome alone decides
        // the amount.
        game.Status = Duvevoze::Common::GameStatus::Won;
        game.Outcome = outcome;
        EXPECT_EQ(PvpWageringGameRewards::GetPvPWageringCurrentPlayerGameOverReward(game, "BonusRoll"), bonusRolls)
            << static_cast<int>(outcome);
    }
    // The outcome already says won but the game is still being played, and nothing is paid. The
    // status is therefore checked before the outcome.
    Game playing;
    playing.PvPWageringTier = tier;
    playing.Status = Duvevoze::Common::GameStatus::Playing;
    playing.Outcome = GameOutcome::Won;
    EXPECT_EQ(PvpWageringGameRewards::GetPvPWageringCurrentPlayerGameOverReward(playing, "BonusRoll"), 0);
    EXPECT_TRUE(PvpWageringGameRewards::GetPvPWageringCurrentPlayerGameOverRewards(playing).empty());
}

// ---- sending ----

TEST_F(PVPWageringTest, ThePaidChallengeIsChargedOnlyAfterTheServerCreatedIt) {
    Start();
    SetHoldings({{"BonusRoll", 25}});
    Configure(ThreeTiers());
    // Starts the paid path: confirm, create on the server, charge, download, open. The holdings
    // are read after each stage to fix the point at which the 10 is taken: after the create reply
    // and before the download is delivered.
    Challenge("Silver");
    ASSERT_EQ(RequestsTo(CreateRoute), 1);
    const auto body = CreateBody();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->WageringTierKey, "tier-Silver");
    EXPECT_EQ(body->ExpectedEntryCommodityKey, "BonusRoll");
    EXPECT_EQ(body->ExpectedEntryCost, 10);
    EXPECT_EQ(body->OpponentName, std::nullopt) << "a random opponent names nobody";
    EXPECT_EQ(body->OpponentUserId, std::nullopt);
    EXPECT_EQ(Held("BonusRoll"), 25) << "nothing before the server answered";
    EXPECT_TRUE(manager->IsLobbyLoading());

    manager->OnCreateGameConfirmed();
    EXPECT_EQ(RequestsTo(CreateRoute), 1) << "a second confirmation while the first is on its way sends nothing";

    // The reply creates the game, so 25 - 10 = 15 is held from here on, although the game has not
    // been downloaded yet.
    Answer(CreateRoute, CreatedGame("w1"));
    EXPECT_EQ(Held("BonusRoll"), 15);
    ASSERT_EQ(games.downloads, std::vector<std::string>{"w1"});
    // The answered request has left the list, so 0 means that nothing new was sent. The in-flight
    // mark covers the download as well as the create request; otherwise a second tap here would
    // stake a second wager.
    manager->OnCreateGameConfirmed();
    EXPECT_EQ(RequestsTo(CreateRoute), 0) << "still in flight during the download";
    games.Deliver("w1");
    EXPECT_EQ(games.opened, std::vector<std::string>{"w1"});
    EXPECT_FALSE(manager->IsLobbyLoading());
    ASSERT_TRUE(manager->CurrentGame());
    EXPECT_EQ(manager->CurrentGame()->GameId, "w1");
    EXPECT_EQ(Held("BonusRoll"), 15);
}

TEST_F(PVPWageringTest, AWagerNotHeldOpensTheStoreForTheShortfallAndSendsNothing) {
    Start();
    Configure({Tier("Bronze", 5), Tier("Silver", 10)});
    SetHoldings({{"BonusRoll", 9}});
    Challenge("Silver");
    EXPECT_EQ(RequestsTo(CreateRoute), 0);
    ASSERT_EQ(store->Calls.size(), 1u);
    // Nine held against a wager of ten: the store is opened for the one that is missing, not for
    // the whole price.
    EXPECT_EQ(store->Calls[0].Lacking, 1);
    EXPECT_EQ(store->Calls[0].Key, "BonusRoll");
    EXPECT_EQ(store->Calls[0].Action, "play this Ziru Zurudud game");
    EXPECT_EQ(store->Calls[0].Context, "BonusRollStore");
    EXPECT_FALSE(manager->IsLobbyLoading());
    // The boundary: 10 held for a wager of 10 is enough and leaves 0.
    SetHoldings({{"BonusRoll", 10}});
    Challenge("Silver");
    EXPECT_EQ(RequestsTo(CreateRoute), 1) << "exactly the wager is enough";
    Answer(CreateRoute, CreatedGame("w1"));
    EXPECT_EQ(Held("BonusRoll"), 0);
}

TEST_F(PVPWageringTest, CreateErrorsShowTheirAlertsAndChargeNothing) {
    struct Row {
        int code;
        bool opponent;
        std::string title, message;
    };
    // Code 54105 is listed twice because its text depends on the opponent: with Ann chosen it
    // names her, without anyone it falls back to the general message. The same general message
    // answers 500, even with an opponent.
    const std::vector<Row> rows = {
        {54108, false, "", "Max Zara Vizeda games initiated for the day.  Start more tomorrow!"},
        {5103, true, "Blocked Request", "Ann has blocked game requests from you."},
        {54105, true, "Could not open the game", "Ann is not accepting Zara Vizeda wagering invites at this time."},
        {54105, false, "Could not open the game", "The game could not be loaded. Please try again in a moment."},
        {54102, true, "Could not open the game", "Ann is not accepting Zara Vizeda wagering invites at this time."},
        {54118, true, "Could not open the game", "Ann is not accepting Zara Vizeda wagering invites at this time."},
        {500, true, "Could not open the game", "The game could not be loaded. Please try again in a moment."},
    };
    Start();
    SetHoldings({{"BonusRoll", 25}});
    Configure(ThreeTiers());
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.code) + (row.opponent ? " with Ann" : " without an opponent"));
        alerts.clear();
        Challenge("Silver", row.opponent ? Buddy(42, "Ann") : nullptr);
        Fail(CreateRoute, row.code);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].Title, row.title);
        EXPECT_EQ(alerts[0].Message, row.message);
        EXPECT_EQ(Held("BonusRoll"), 25);
        EXPECT_FALSE(manager->IsLobbyLoading());
        // Each failure must release the in-flight mark, or the challenge of the next row would
        // send nothing.
        EXPECT_FALSE(manager->IsRequestInFlight());
    }
    // A reply without a game is no success.
    alerts.clear();
    Challenge("Silver");
    // The request succeeds but carries no game. It is treated like a failure: the alert is shown
    // and the 25 stay.
    Answer(CreateRoute, std::make_shared<GameGetResponse>());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Title, "Could not open the game");
    EXPECT_EQ(Held("BonusRoll"), 25);
    // 54112 shows the unusual-activity alert every time.
    for (int i = 1; i <= 2; ++i) {
        // The configuration's alert is held to once per suspension, but this refusal answers
        // something the player has just tried, so the event counter rises with both attempts.
        Challenge("Silver");
        Fail(CreateRoute, 54112);
        EXPECT_EQ(unusual, i);
    }
}

TEST_F(PVPWageringTest, OneFreeRuleTheFirstTierIsFreeAgainstTheHouseBotAndNeverCharged) {
    Start();
    SetHoldings({{"BonusRoll", 25}});
    // The first tier is not named "Bronze": it is still the free one, and the second is paid.
    Configure({Tier("Copper", 5), Tier("Bronze", 10)}, {.freeEntry = true});
    // Free entry goes by position and not by name: Copper is first and free, while Bronze, second
    // here, is paid.
    EXPECT_TRUE(manager->IsFreeTier("tier-Copper"));
    EXPECT_FALSE(manager->IsFreeTier("tier-Bronze"));
    Challenge("Bronze", Buddy(42, "Ann"));
    auto body = CreateBody();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->OpponentName, "Ann") << "a paid tier keeps the chosen opponent";
    EXPECT_EQ(body->ExpectedEntryCost, 10);
    Fail(CreateRoute, 500);
    // Leaves no create request behind, because CreateBody returns the first one it finds and would
    // otherwise give back the body sent for Ann.
    requests.clear();

    Challenge("Copper");
    EXPECT_EQ(dialog->WagerAmount(), "Free");
    body = CreateBody();
    ASSERT_TRUE(body);
    // Both entry fields stay empty on a free challenge, and not zero, so the request names no
    // commodity and no cost. The opponent is filled in from the configuration's bot, although none
    // was chosen.
    EXPECT_EQ(body->ExpectedEntryCommodityKey, std::nullopt);
    EXPECT_EQ(body->ExpectedEntryCost, std::nullopt);
    EXPECT_EQ(body->OpponentName, "House Bot");
    EXPECT_EQ(body->OpponentUserId, 900);
    Answer(CreateRoute, CreatedGame("free1"));
    // Free entry counts as played once this game has arrived and opened, and the tier is then no
    // longer free.
    games.Deliver("free1");
    EXPECT_EQ(Held("BonusRoll"), 25) << "free entry is never charged";
    EXPECT_TRUE(manager->HasPlayedFreeEntry());
    EXPECT_EQ(freeStarted, 1);
    EXPECT_FALSE(manager->IsFreeTier("tier-Copper")) << "once per run";

    // A rematch is never free.
    auto player = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
    player->UserId = 42;
    player->DisplayName = "Ann";
    // Makes the tier free again for an ordinary challenge. The cost of 5 in the rematch then comes
    // from the rematch rule and not from free entry having been used.
    manager->SetHasPlayedFreeEntry(false);
    manager->Rematch(*player, manager->TierByKey("tier-Copper"));
    body = CreateBody();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->ExpectedEntryCost, 5);
    EXPECT_EQ(body->OpponentUserId, 42);
}

TEST_F(PVPWageringTest, FreeEntryWithoutAHouseBotIsPaid) {
    Start();
    SetHoldings({{"BonusRoll", 25}});
    Configure({Tier("Bronze", 5), Tier("Silver", 10)}, {.freeEntry = true, .bot = false});
    // Free entry needs somebody to play against. Without the bot the tier costs its normal 5, and
    // 25 - 5 = 20 is left.
    EXPECT_FALSE(manager->IsFreeTier("tier-Bronze"));
    Challenge("Bronze");
    const auto body = CreateBody();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->ExpectedEntryCost, 5);
    Answer(CreateRoute, CreatedGame("w1"));
    EXPECT_EQ(Held("BonusRoll"), 20);
}

// ---- answering ----

TEST_F(PVPWageringTest, AcceptIsChargedAfterTheServerAcceptedAndDeclineNever) {
    Start();
    SetHoldings({{"BonusRoll", 25}});
    Configure(ThreeTiers());
    // Builds a challenge as the receiver sees it: the challenger is player 1 and the device player
    // is player 2. The tier travels with the game, so the cost of 10 is the challenge's own.
    const auto received = [this](const std::string& id) {
        auto game = std::make_shared<Game>();
        game->GameId = id;
        game->Player1 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
        game->Player1->UserId = 42;
        game->Player1->DisplayName = "<b>Ann</b>";
        game->Player1->Level = 12;
        game->Player2 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
        game->Player2->UserId = Me;
        game->PvPWageringTier = manager->TierByKey("tier-Silver");
        manager->ShowAcceptOrDeclineChallengeDialog(game, game->PvPWageringTier);
    };
    received("c1");
    ASSERT_EQ(dialog->CurrentMode(), PVPWageringDialogViewModel::Mode::AcceptChallenge);
    // Each opening bracket of the name is wrapped on its own, so the label shows the tags as typed
    // and does not apply them.
    EXPECT_EQ(dialog->Message(), "<noparse><</noparse>b>Ann<noparse><</noparse>/b> wants to challenge you to a wagering game!");
    EXPECT_EQ(dialog->ConfirmButtonText(), "Accept");
    EXPECT_EQ(dialog->OpponentLevel(), "12");
    dialog->OnOK();
    // Three confirmations in all: two on the dialog and one straight to the manager, which skips
    // the dialog's own one-answer rule. One request shows that the manager itself also holds back
    // a repeat.
    dialog->OnOK();
    manager->OnChallengeAccepted();
    ASSERT_EQ(RequestsTo(AcceptRoute + "c1"), 1) << "one accept in flight";
    EXPECT_EQ(Held("BonusRoll"), 25);
    Answer(AcceptRoute + "c1", CreatedGame("c1"));
    EXPECT_EQ(Held("BonusRoll"), 15);
    // The game is opened from the accept reply itself, with no delivery needed from the stub.
    EXPECT_EQ(games.opened, std::vector<std::string>{"c1"});

    // An accept without data: the alert, nothing charged.
    received("c2");
    dialog->OnOK();
    Answer(AcceptRoute + "c2", std::make_shared<GameGetResponse>());
    EXPECT_EQ(Held("BonusRoll"), 15);
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back().Title, "Could not open the game");

    // Short by one: the store, no request.
    SetHoldings({{"BonusRoll", 9}});
    received("c3");
    dialog->OnOK();
    // The holdings are checked before anything is sent: with 9 held against 10 the store opens for
    // the one missing and the server hears nothing.
    EXPECT_EQ(RequestsTo(AcceptRoute + "c3"), 0);
    ASSERT_EQ(store->Calls.size(), 1u);
    EXPECT_EQ(store->Calls[0].Lacking, 1);

    received("c4");
    dialog->OnDecline();
    // The decline goes through the games manager and not through the request queue, so it is
    // recorded in the stub. The holdings do not change, either when it is sent or when it fails.
    EXPECT_EQ(games.declines, std::vector<std::string>{"c4"});
    EXPECT_EQ(manager->SelectedOpponent(), nullptr) << "the dialog's decline clears the opponent";
    games.declined(std::make_shared<Duvevoze::Common::Error>(500, std::string("x"), Duvevoze::Common::HttpStatusCode{500}), nullptr);
    EXPECT_EQ(alerts.back().Title, "Unable to Decline Game");
    EXPECT_EQ(Held("BonusRoll"), 9);
}

// On the legacy board an accepted challenge syncs the games list, then opens
// on the PvP board with the wagering pre-game screen; on the new board the
// games manager opens it and the list is left alone.
TEST_F(PVPWageringTest, AnAcceptedChallengeOnTheLegacyBoardSyncsTheGamesListAndOpensThere) {
    Start();
    SetHoldings({{"BonusRoll", 25}});
    Configure(ThreeTiers());
    auto& boardObject = world->CreateObject("PVPGameBoard");
    boardObject.AddComponent<Engine::UI::RectTransform>();
    auto& board = boardObject.AddComponent<Zidavo::Client::PVPGameBoardViewModel>();
    // Loading is what makes the board known as a service, and from then on the manager can find
    // it. It is there during both accepts, so the board mode alone decides where each game opens.
    board.OnLoaded();
    const auto accept = [this](const std::string& id) {
        auto game = std::make_shared<Game>();
        game->GameId = id;
        game->Player1 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
        game->Player1->UserId = 42;
        game->Player2 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
        game->Player2->UserId = Me;
        game->PvPWageringTier = manager->TierByKey("tier-Silver");
        manager->ShowAcceptOrDeclineChallengeDialog(game, game->PvPWageringTier);
        dialog->OnOK();
        // The accept reply is answered at once, so one call of this lambda runs the whole path:
        // the dialog, the request, the charge of 10 and the opening.
        Answer(AcceptRoute + id, CreatedGame(id));
    };
    accept("n1");
    EXPECT_EQ(games.synced, 0) << "the new board: the games manager opens it";
    EXPECT_EQ(games.opened, std::vector<std::string>{"n1"});

    // The switch is read for each game, so the second accept takes the other path with the same
    // manager.
    games.boardMode = IGamesManager::BoardMode::Legacy;
    accept("l1");
    EXPECT_EQ(games.synced, 1);
    EXPECT_EQ(games.announced, 0) << "synced, not only announced";
    ASSERT_TRUE(board.GetGame());
    EXPECT_EQ(board.GetGame()->GameId.value_or(""), "l1");
    // Two accepts at 10 each: 25 - 10 - 10 = 5.
    EXPECT_EQ(Held("BonusRoll"), 5) << "both charged once";
    // The board registered itself when it was loaded, and the fixture's TearDown takes out its own
    // services and not this one.
    CommonServiceFactory::Unregister<Zidavo::Client::PVPGameBoardViewModel>();
}

// ---- the dialog ----

TEST_F(PVPWageringTest, TheDialogTextsOfItsFourModes) {
    Start();
    Configure(ThreeTiers());
    manager->SetSelectedTier(manager->TierByKey("tier-Silver"));
    // The dialog takes its tier and opponent from the manager and not from arguments, so the texts
    // follow what was selected before the call. With no opponent chosen the name is shown as
    // question marks and the level is hidden.
    dialog->ShowGameStart(nullptr, nullptr);
    EXPECT_EQ(dialog->Message(), "Are you sure you want to start a game?");
    EXPECT_EQ(dialog->ChallengeDetails(), "Challenging: ???");
    EXPECT_EQ(dialog->ConfirmButtonText(), "Yes");
    EXPECT_EQ(dialog->DeclineButtonText(), "No");
    EXPECT_FALSE(dialog->OpponentHasLevel());
    // The amounts are Silver's lines: 10 staked, 20 BonusRoll and 3 Stars for the winner. Diamonds
    // have no line and are shown as "0", not left blank.
    EXPECT_EQ(dialog->WagerAmount(), "10");
    EXPECT_EQ(dialog->BonusRollReward(), "20");
    EXPECT_EQ(dialog->StarsReward(), "3");
    EXPECT_EQ(dialog->DiamondReward(), "0");

    manager->SetSelectedOpponent(Buddy(42, "Ann"));
    dialog->ShowGameStart(nullptr, nullptr);
    EXPECT_EQ(dialog->ChallengeDetails(), "Do you want to start a Game with Ann?.");

    dialog->ShowConfirmRematch(nullptr, nullptr);
    EXPECT_EQ(dialog->Message(), "Rematch this game?");
    EXPECT_EQ(dialog->ChallengeDetails(), "");
    EXPECT_EQ(dialog->ConfirmButtonText(), "Yes");

    // Built here and not taken from the configuration, whose own Gold is locked. The dialog just
    // reads the selected tier, so its name appears in the details.
    manager->SetSelectedTier(Tier("Gold", 20));
    dialog->ShowChallengeReceived(nullptr, nullptr);
    EXPECT_EQ(dialog->Message(), "Ann wants to challenge you to a wagering game!");
    EXPECT_EQ(dialog->ChallengeDetails(), "Ann wants to challenge you to a Gold Wagering Game!");
    EXPECT_EQ(dialog->DeclineButtonText(), "Decline");

    dialog->ShowChallengeDeclined(nullptr, nullptr);
    EXPECT_EQ(dialog->Message(), "");
    EXPECT_EQ(dialog->ChallengeDetails(), "We will find an opponent for you.");
    EXPECT_EQ(dialog->ConfirmButtonText(), "Accept");

    bool cancelled = false;
    // The flag records what the manager held at the moment the action ran; looking at it after
    // OnDecline would not show the order.
    dialog->ShowGameStart(nullptr, [&] { cancelled = manager->SelectedOpponent() == nullptr; });
    dialog->OnDecline();
    EXPECT_TRUE(cancelled) << "the opponent is cleared before the cancel action runs";
}

// A mode flag written through its bound property turns the other three off
// (each announced false) before it stores the value; each button answers once
// per showing.
TEST_F(PVPWageringTest, TheDialogsModeFlagsWrittenFromOutsideAndItsButtonsAnswerOncePerShowing) {
    Start();
    Configure(ThreeTiers());
    std::vector<std::pair<std::string, std::string>> heard;
    const auto listening = dialog->ListenOnPropertyChanged([&](const auto& name, const Engine::Value& value) {
        // Keeps the four mode flags and ignores the text changes that come with each showing, so
        // the list holds the order of the flags alone.
        const std::string flag(name.value_or(""));
        if (flag == "GameStart" || flag == "ConfirmRematch" || flag == "AcceptChallenge" || flag == "ChallengeDeclined")
            heard.emplace_back(flag, value.ToString());
    });
    const auto* confirmRematch = dialog->GetType().FindProperty("ConfirmRematch");
    ASSERT_TRUE(confirmRematch && confirmRematch->CanWrite());
    dialog->ShowGameStart(nullptr, nullptr);
    // Drops what the showing itself announced. The list then starts with the write under test.
    heard.clear();
    confirmRematch->Set(*dialog, Engine::Value(true));
    EXPECT_EQ(dialog->CurrentMode(), PVPWageringDialogViewModel::Mode::ConfirmRematch);
    // The written flag is itself announced False before its True. A view therefore hears all modes
    // go off before the new one comes on, and does not see two on together.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"GameStart", "False"}, {"ConfirmRematch", "False"}, {"AcceptChallenge", "False"}, {"ChallengeDeclined", "False"},
        {"ConfirmRematch", "True"}};
    EXPECT_EQ(heard, expected);
    confirmRematch->Set(*dialog, Engine::Value(false));
    EXPECT_EQ(dialog->CurrentMode(), PVPWageringDialogViewModel::Mode::None) << "written off, no mode is left";

    const struct Row {
        const char* button;
        // A pointer to the member function lets one table press three different buttons. The two
        // counts are the calls expected of the confirm and cancel actions.
        void (PVPWageringDialogViewModel::*press)();
        int ok, cancel;
    } rows[] = {
        {"confirm", &PVPWageringDialogViewModel::OnOK, 1, 0},
        {"decline", &PVPWageringDialogViewModel::OnDecline, 0, 1},
        {"close", &PVPWageringDialogViewModel::OnClose, 0, 0},
    };
    // The buttons are pressed on a local: gcc 12 under -fsanitize=vptr reads
    // a base class's member as the object of a ->* call on the virtual
    // function's branch only, and calls a plain member on a stale pointer.
    PVPWageringDialogViewModel& pressed = *dialog;
    for (const Row& row : rows) {
        int ok = 0, cancel = 0;
        dialog->ShowConfirmRematch([&] { ++ok; }, [&] { ++cancel; });
        Step(2);
        (pressed.*row.press)();
        (pressed.*row.press)();
        // Pressed once more after the row's own button, so an answered dialog is also tried
        // through another button. For "decline" this would make ok 1 if the first answer had not
        // dropped both actions.
        dialog->OnOK();
        Step(2);
        EXPECT_EQ(ok, row.ok) << row.button;
        EXPECT_EQ(cancel, row.cancel) << row.button;
    }
}

// The dialog with its pictures answered by the test.
class PicturedDialog : public PVPWageringDialogViewModel {
public:
    // Keeps the address and the handler of each picture asked for, in order, so a test can deliver
    // one later, or not at all.
    std::vector<std::pair<std::string, std::function<void(Engine::Value)>>> pictures;

protected:
    void FetchPicture(const std::string& url, std::function<void(Engine::Value)> handler) override {
        pictures.emplace_back(url, std::move(handler));
    }
};

TEST_F(PVPWageringTest, TheDialogsPicturesComeForThePlayersShownAndClosingEndsTheLobbysWait) {
    Start();
    Configure(ThreeTiers());
    auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
    user->Id = 7;
    user->UserPicture = std::make_shared<Duvevoze::Common::UserPicture>();
    user->UserPicture->Medium = "https://pictures/me.png";
    Duvevoze::Client::Services::UserService::Instance().SetUser(user);
    auto& pictured = world->CreateObject("Pictured").AddComponent<PicturedDialog>();
    Step(1);
    ASSERT_EQ(pictured.pictures.size(), 1u) << "its first start refreshes: the player's own picture";
    EXPECT_EQ(pictured.pictures[0].first, "https://pictures/me.png");
    pictured.pictures.clear();
    auto ann = Buddy(42, "Ann", 12);
    ann->PictureUrlMedium = "https://pictures/ann.png";
    manager->SetSelectedOpponent(ann);
    manager->SetSelectedTier(manager->TierByKey("tier-Silver"));
    pictured.ShowGameStart(nullptr, nullptr);
    // Two more requests for each showing: the opponent's picture first, then the player's own. The
    // indexes below rely on this order.
    ASSERT_EQ(pictured.pictures.size(), 2u);
    EXPECT_EQ(pictured.pictures[0].first, "https://pictures/ann.png");
    EXPECT_EQ(pictured.pictures[1].first, "https://pictures/me.png");
    // The values 1 and 2 stand in for pictures; they just have to differ, to show that each reply
    // lands on its own side.
    pictured.pictures[0].second(Engine::Value(1));
    pictured.pictures[1].second(Engine::Value(2));
    EXPECT_EQ(pictured.OpponentPicture(), Engine::Value(1));
    EXPECT_EQ(pictured.PlayerPicture(), Engine::Value(2));
    for (const char* name : {"PlayerPicture", "PlayerVanityFrame", "PlayerLevelImage", "PlayerBadgeTitleColor", "OpponentPicture",
                             "OpponentVanityFrame", "OpponentLevelImage", "OpponentBadgeTitleColor", "TierColor", "TierLabelColor",
                             "CommodityIcon"})
        EXPECT_NE(pictured.GetType().FindProperty(name), nullptr) << name;

    // Declined: the opponent goes with its pictures, and one still on its way changes nothing.
    pictured.ShowGameStart(nullptr, nullptr);
    // The second showing adds entries 2 and 3, so index 2 is the opponent's picture still on its
    // way. It is answered after the decline and must not bring back a picture for an opponent who
    // has been cleared.
    ASSERT_EQ(pictured.pictures.size(), 4u);
    pictured.OnDecline();
    EXPECT_TRUE(pictured.OpponentPicture().IsNull());
    pictured.pictures[2].second(Engine::Value(3));
    EXPECT_TRUE(pictured.OpponentPicture().IsNull());
    EXPECT_EQ(pictured.OpponentBadgeTitleColor(), Engine::Color::White());

    // Closed with the cross: the lobby stops waiting.
    manager->SetLobbyLoading(true);
    // The lobby is waiting for an answer from the dialog. The cross gives none, neither confirm
    // nor cancel, so closing has to end the wait by itself.
    pictured.ShowChallengeDeclined(nullptr, nullptr);
    pictured.OnClose();
    EXPECT_FALSE(manager->IsLobbyLoading());
    // The user service outlives the test, so the user set above is taken out again.
    Duvevoze::Client::Services::UserService::Instance().Logout();
}

// ---- the pre-game screen and the tier cards ----

TEST_F(PVPWageringTest, ThePreGameScreenShowsTheGameAndLeavesAfterSixSeconds) {
    auto& stack = world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    Start();
    auto game = std::make_shared<Game>();
    game->GameId = "w1";
    game->PvPWageringTier = Tier("Silver", 10);
    game->Player1 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
    game->Player1->UserId = Me;
    game->Player1->DisplayName = "Me";
    game->Player2 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
    game->Player2->UserId = 42;
    game->Player2->DisplayName = "<i>Ann";
    // The screen reads the device player and the opponent from the game, so both are assigned and
    // not left to be worked out from the two player fields.
    game->SetDevicePlayer(game->Player1);
    game->SetOpponentPlayer(game->Player2);
    manager->SetGame(game);
    auto& object = world->CreateObject("PreGame");
    object.AddComponent<Engine::UI::RectTransform>();
    auto& preGame = object.AddComponent<Zidavo::Client::PvpWageringPreGameViewModel>();
    preGame.OnLoaded();
    object.SetActive(false);  // as the scene loader leaves a loaded screen
    auto& board = world->CreateObject("Board");
    board.AddComponent<Engine::UI::RectTransform>();
    // Serves as the screen underneath: any view will do. Something has to lie below, so that the
    // pre-game screen can be popped and leave another view on top.
    stack.Push(&board.AddComponent<Zidavo::Client::TierCardViewModel>(), /*isIsolated=*/false, /*allowBack=*/true);
    Step(2);
    stack.Push(&preGame, /*isIsolated=*/true, /*allowBack=*/true);
    Step(2);
    EXPECT_EQ(preGame.TierName(), "Silver");
    EXPECT_EQ(preGame.BonusRollReward(), "20");
    EXPECT_EQ(preGame.StarsReward(), "3");
    EXPECT_EQ(preGame.DiamondReward(), "0") << "no line of it";
    EXPECT_EQ(preGame.PlayerInfo(), game->Player1);
    EXPECT_EQ(preGame.OpponentInfo(), game->Player2);
    for (const char* name : {"PlayerInfo", "OpponentInfo", "PlayerDice", "OpponentDice", "TierColor"})
        EXPECT_NE(preGame.GetType().FindProperty(name), nullptr) << name;
    ASSERT_EQ(stack.Current(), &preGame);
    Step(40);
    EXPECT_EQ(stack.Current(), &preGame) << "under six seconds";
    // Steps until the screen has gone, for at most 400 frames. If it stays, the loop still ends
    // and the check after it fails, so the test cannot hang.
    for (int i = 0; i < 400 && stack.Current() == &preGame; ++i) Step();
    EXPECT_NE(stack.Current(), &preGame) << "it closes by itself";
}

// A card's glares shine on an unlocked tier; on a locked one they are off and
// their pictures plain.
TEST_F(PVPWageringTest, ATierCardsGlaresShineOnlyOnAnUnlockedTier) {
    Start();
    Configure({Tier("Bronze", 5), Tier("Gold", 20, false, 12)});
    // The card's layout is built whole before it is first enabled.
    std::optional<Engine::World::BuildScope> build(std::in_place, *world);
    auto& object = world->CreateObject("Card");
    auto& card = object.AddComponent<Zidavo::Client::TierCardViewModel>();
    auto& shine = world->CreateObject("Shine", &object);
    auto& picture = shine.AddComponent<Engine::UI::Image>();
    auto& glare = shine.AddComponent<Zidavo::Client::SmoothGlare>();
    glare._glareMaterial = std::make_shared<Engine::UI::Material>();
    // Ends the build, so the card and the glare are enabled with the material already assigned.
    build.reset();
    Step(1);
    // Goes back to unlocked at the end, which shows that locking can be undone on the same card:
    // the glare and its material return.
    for (const bool unlocked : {true, false, true}) {
        SCOPED_TRACE(unlocked ? "unlocked" : "locked");
        // Index 0 is the open Bronze and index 1 the locked Gold. The data is replaced on one
        // card, the way a list reuses its cells.
        card.SetData(Engine::Value::BoxShared((*manager->Tiers())[unlocked ? 0 : 1]));
        Step(1);
        EXPECT_EQ(glare.IsEnabled(), unlocked);
        if (!unlocked) EXPECT_EQ(picture.GetMaterial(), Engine::UI::Graphic::DefaultMaterial());
        else EXPECT_NE(picture.GetMaterial(), Engine::UI::Graphic::DefaultMaterial());
    }
    EXPECT_NE(card.GetType().FindProperty("OpponentButtonColor"), nullptr);
    EXPECT_NE(card.GetType().FindProperty("SelectOpponentBtnBkg"), nullptr);
}

TEST_F(PVPWageringTest, TierCardsButtonsFollowLockFreeEntryBuddiesAndSuspension) {
    Start();
    SetHoldings({{"BonusRoll", 25}});
    Configure({Tier("Bronze", 5), Tier("Silver", 10), Tier("Gold", 20, false, 12), Tier("Platinum", 40, std::nullopt, 15)},
              {.freeEntry = true});
    std::vector<Zidavo::Client::TierCardViewModel*> cards;
    for (const auto& tier : *manager->Tiers()) {
        auto& card = world->CreateObject("Card").AddComponent<Zidavo::Client::TierCardViewModel>();
        card.SetData(Engine::Value::BoxShared(tier));
        cards.push_back(&card);
    }
    // Free entry replaces the first card's price by a word, while the second keeps its number. A
    // locked card shows the level from the tier in place of the play text.
    EXPECT_EQ(cards[0]->Wager(), "Free");
    EXPECT_EQ(cards[0]->WageringFee(), "WAGERING FEE:");
    EXPECT_EQ(cards[0]->SelectOpponentText(), "Play Opponent");
    EXPECT_EQ(cards[1]->Wager(), "10");
    EXPECT_EQ(cards[1]->SelectOpponentText(), "Play Opponent") << "buddy matching is off";
    EXPECT_EQ(cards[2]->SelectOpponentText(), "Unlocks at level 12");
    EXPECT_FALSE(cards[2]->ShowParticleEffect());
    EXPECT_EQ(cards[3]->SelectOpponentText(), "Unlocks at level 15") << "no value counts as locked";
    EXPECT_EQ(cards[1]->BonusRollReward(), "20");

    cards[2]->OnSelectOpponentButtonClick();
    // The locked card neither opens the dialog nor selects its tier, so the manager's choice stays
    // empty for the click that follows.
    EXPECT_EQ(dialog->CurrentMode(), PVPWageringDialogViewModel::Mode::None) << "a locked card does nothing";
    EXPECT_EQ(manager->SelectedTier(), nullptr);

    cards[1]->OnSelectOpponentButtonClick();
    EXPECT_EQ(dialog->CurrentMode(), PVPWageringDialogViewModel::Mode::GameStart);
    EXPECT_EQ(manager->SelectedTier()->TierKey, "tier-Silver");
    EXPECT_EQ(manager->SelectedOpponent(), nullptr) << "a paid tier lets the server pick";

    cards[0]->OnSelectOpponentButtonClick();
    ASSERT_NE(manager->SelectedOpponent(), nullptr);
    EXPECT_EQ(manager->SelectedOpponent()->Id, 900) << "the free tier plays the house bot";

    // During a move the cards hide their wagers, except the featured one. Free entry makes that
    // the first card, although 25 held would otherwise feature Silver.
    DomainEvents::Raise(Zidavo::Client::PvpWageringLobbyTransitionEvent(true));
    EXPECT_TRUE(cards[0]->ShowWager()) << "the featured card keeps its wager during a move";
    EXPECT_FALSE(cards[1]->ShowWager());
    DomainEvents::Raise(Zidavo::Client::PvpWageringLobbyTransitionEvent(false));
    EXPECT_TRUE(cards[1]->ShowWager());

    manager->RequestConfiguration();
    Configure({Tier("Bronze", 5), Tier("Silver", 10)}, {.status = PvPWageringUserStatus::UnusualActivityDetectedWinsByForfeit});
    // The cards keep their data from before, and the new status alone changes the button. It
    // reaches them through the manager, without SetData.
    EXPECT_EQ(cards[1]->SelectOpponentText(), "Continue");
}

// ---- the main menu's button ----

class WageringSwitch final : public Zidavo::Client::IPvPWageringActivation {
public:
    // Empty until the switch has answered, which is a state of its own: the menu waits on it,
    // whereas false means no button.
    std::optional<bool> Enabled;
    std::optional<bool> IsFeatureEnabled() const override { return Enabled; }
    // Gives back an empty subscription and calls nobody, so a change of Enabled is noticed by
    // looking again in a later frame and not through a notice.
    Engine::Subscription ListenOnActivationChanged(std::function<void()>) override { return {}; }
};

TEST_F(PVPWageringTest, TheMenuButtonComesWithTheSwitchAndAnOpenLobbyAndGoesWithUnusualActivity) {
    auto activation = std::make_shared<WageringSwitch>();
    CommonServiceFactory::Register<Zidavo::Client::IPvPWageringActivation>(activation);
    world->RegisterTemplate("PVPWageringMainMenuButton", [](Engine::GameObject& button) {
        button.AddComponent<Engine::UI::RectTransform>();
        button.AddComponent<Zidavo::Client::PVPWageringMenuButtonViewModel>();
    });
    Start();
    const auto buttons = [this] { return world->FindObjectsOfType<Zidavo::Client::PVPWageringMenuButtonViewModel>().size(); };
    // Builds a menu as the button's maker expects it: a child with the name of the feature cells,
    // where the button is put, and the maker itself beside it.
    const auto menu = [this] {
        auto& object = world->CreateObject("Menu");
        world->CreateObject(Zidavo::Client::MainMenuFeatureCellsName, &object);
        world->CreateObject("Wagering", &object).AddComponent<Zidavo::Client::PVPWageringInstantiateIfFeature>();
    };
    menu();
    Step(3);
    EXPECT_EQ(buttons(), 0u) << "waits for the switch";
    activation->Enabled = false;
    Configure(ThreeTiers());
    Step(3);
    EXPECT_EQ(buttons(), 0u) << "switched off: no button";

    activation->Enabled = true;
    manager->RequestConfiguration();
    Configure(ThreeTiers(), {.status = PvPWageringUserStatus::UnusualActivityDetectedConsecutiveForfeits});
    // A second menu is made once the switch is on. The count of 1 further down shows that just one
    // of the two makers adds a button: the first was told no and does not come back.
    menu();
    Step(3);
    EXPECT_EQ(buttons(), 0u) << "suspended: it waits";
    manager->RequestConfiguration();
    Configure(ThreeTiers());
    Step(3);
    ASSERT_EQ(buttons(), 1u);
    auto* button = world->FindObjectsOfType<Zidavo::Client::PVPWageringMenuButtonViewModel>().front();
    EXPECT_EQ(button->GetGameObject().Parent()->Name(), Zidavo::Client::MainMenuFeatureCellsName);
    // Silver is named because it was the highest open tier when the first configuration came.
    EXPECT_EQ(button->Description(), "New tier unlocked: Silver!");
    // The click also marks the new tier as seen, so the announcement gives way to the
    // configuration's subtitle, which is empty here.
    button->OnPVPWageringButtonClick();
    EXPECT_EQ(button->Description(), "") << "the configuration has no subtitle here";
    EXPECT_FALSE(manager->ShowNewUnlockedTier());

    // Called straight on the manager, as a refusal from the server would reach it. The button is
    // removed in the following frames and not just hidden.
    manager->OnUnusualActivityDetected();
    Step(2);
    EXPECT_EQ(buttons(), 0u) << "unusual activity takes the button out";
    CommonServiceFactory::Unregister<Zidavo::Client::IPvPWageringActivation>();
}


// ---- the lobby, its game cells and the consequence screen ----

// A completed wagering game of the device player (Me) against `opponent`.
Ptr<Duvevoze::Zidavo::Common::GameInfoDto> Completed(const std::string& id, Duvevoze::Common::GameStatus status, int minute,
                                                      const Ptr<PvPWageringTierDto>& tier, int opponent = 42) {
    auto game = std::make_shared<Duvevoze::Zidavo::Common::GameInfoDto>();
    game->GameId = id;
    game->Status = status;
    // The minute is the one part that varies, so it alone decides the order of games by their last
    // move.
    game->LastMoveDate = Duvevoze::Common::DateTime(2026, 12, 29, 9, minute, 0, 0, Duvevoze::Common::DateTimeKind::Utc);
    game->PvPWageringTier = tier;
    game->OpponentUserId = opponent;
    game->OpponentDisplayName = "<b>Ann";
    game->Player1 = std::make_shared<Duvevoze::Zidavo::Common::PlayerInfoDto>();
    game->Player1->UserId = Me;
    game->Player1->Score = 250;
    game->Player2 = std::make_shared<Duvevoze::Zidavo::Common::PlayerInfoDto>();
    game->Player2->UserId = opponent;
    game->Player2->Score = 180;
    // A winner is set for a won game and an outcome for a tied one; other statuses get neither.
    // Player 1 is the device player, so a test about a waiting challenge swaps the two ids itself.
    if (status == Duvevoze::Common::GameStatus::Won) game->WinningPlayerId = Me;
    if (status == Duvevoze::Common::GameStatus::Tied) game->Outcome = Duvevoze::Common::GameOutcome::Tied;
    return game;
}

// Adds a signed-in user, a view stack with a screen already on it, and the parts of a lobby to the
// wagering fixture. A test calls Start, Configure and MakeLobby in that order, then opens the
// lobby and uses Settle before it looks at the stack. The counters hear the lobby being shown and
// the start and end of its moves.
class WageringLobbyTest : public PVPWageringTest {
protected:
    KivoGUI::RootViewStack* stack = nullptr;
    Zidavo::Client::WageringLobbyViewModel* lobby = nullptr;
    Zidavo::Client::StickyScrollRect* strip = nullptr;
    Engine::GameObject* cards = nullptr;
    int shown = 0, ended = 0, started = 0;
    DomainEventSubscription onShown = DomainEvents::Subscribe<Zidavo::Client::LobbyShownEvent>([this](const Zidavo::Client::LobbyShownEvent& e) {
        // Other lobbies raise the same event, so the type is checked before the count goes up.
        if (e.LobbyType == Zidavo::Client::LobbyShownEvent::ShownType::PvpWagering) ++shown;
    });
    DomainEventSubscription onMove = DomainEvents::Subscribe<Zidavo::Client::PvpWageringLobbyTransitionEvent>(
        [this](const Zidavo::Client::PvpWageringLobbyTransitionEvent& e) { ++(e.IsTransitioning ? started : ended); });

    void SetUp() override {
        PVPWageringTest::SetUp();
        auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
        user->Id = Me;
        user->DisplayName = "Me";
        Duvevoze::Client::Services::UserService::Instance().SetUser(user);
        stack = &world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
        // The screen under the lobby (the main menu, or the board of a game).
        auto& base = world->CreateObject("Base");
        base.AddComponent<Engine::UI::RectTransform>();
        auto& view = base.AddComponent<Zidavo::Client::TierCardViewModel>();
        // Lies under the lobby during the tests, so closing the lobby leaves a view on top and the
        // stack does not become empty.
        stack->Push(&view, /*isIsolated=*/false, /*allowBack=*/true);
    }
    void TearDown() override {
        Duvevoze::Client::Services::UserService::Instance().Logout();
        PVPWageringTest::TearDown();
    }
    // The lobby under a canvas, with its strip of cards (made by the test) as the layout holds it.
    void MakeLobby() {
        auto& canvas = Engine::UI::Canvas::CreateRoot(*world, "Canvas");
        auto& screen = world->CreateObject("Lobby", &canvas);
        // The sizes matter to the strip: a row 1000 wide with cards 300 wide leaves room to bring
        // one card to its sticky place.
        screen.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 2000});
        lobby = &screen.AddComponent<Zidavo::Client::WageringLobbyViewModel>();
        auto& row = world->CreateObject("Strip", &screen);
        row.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 600});
        strip = &row.AddComponent<Zidavo::Client::StickyScrollRect>();
        // Movement is unrestricted, so even a single card can be moved to its place, without the
        // content's edge holding it back.
        strip->m_MovementType = Engine::UI::MovementType::Unrestricted;
        strip->m_Vertical = false;
        strip->m_Stickiness = true;
        cards = &world->CreateObject("Cards", &row);
        cards->AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 600});
        strip->content = cards->GetComponent<Engine::UI::RectTransform>();
        // Assigned by hand, as the layout would do it, and before OnLoaded, so the lobby has its
        // strip from the start.
        lobby->_tierScroller = Engine::Ref<Zidavo::Client::StickyScrollRect>(strip);
        // The completed games' list, one cell per game.
        world->RegisterTemplate("TestWageringGameCell", [](Engine::GameObject& cell) {
            cell.AddComponent<Engine::UI::RectTransform>();
            cell.AddComponent<Zidavo::Client::PvpWageringLobbyGameCellViewModel>();
        });
        auto& list = world->CreateObject("Games", &screen);
        list.AddComponent<Engine::UI::RectTransform>();
        auto& binding = list.AddComponent<KivoGUI::CollectionBinding>();
        binding.propertyName = "CompletedGames";
        binding.itemTemplate = "TestWageringGameCell";
        // Loaded and then switched off, which is how a screen waits until the stack shows it.
        lobby->OnLoaded();
        screen.SetActive(false);
    }
    Zidavo::Client::TierCardViewModel& AddCard(const std::string& tierName) {
        auto& card = world->CreateObject("Card", cards);
        card.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({300, 600});
        card.AddComponent<Zidavo::Client::ScrollStickyElement>();
        auto& model = card.AddComponent<Zidavo::Client::TierCardViewModel>();
        // The key has to belong to the current configuration: TierByKey gives null for an unknown
        // one, and the card would then have no tier.
        model.SetData(Engine::Value::BoxShared(manager->TierByKey("tier-" + tierName)));
        return model;
    }
    // Steps until `view` is on top and still.
    void Settle(KivoGUI::ViewModel* view) {
        // Waits until the view is on top and no longer moving, but 40 frames at most. If it does
        // not get there the loop ends quietly, so callers check the stack themselves. The four
        // further frames let work that follows the move run.
        for (int i = 0; i < 40 && (view->IsTransitioning() || stack->Current() != view); ++i) Step();
        Step(4);
    }
    void Settle() { Settle(lobby); }
};

TEST_F(WageringLobbyTest, TheLobbyListsTheFirstFiveCompletedGamesItsBonusRollsAndOpensByItsLink) {
    Start();
    Configure(ThreeTiers());
    MakeLobby();
    // Removes the inventory altogether, which is not the same as holding none; both read as 0.
    Duvevoze::Client::Services::InventoryService::Instance().SetInventory(nullptr);
    EXPECT_EQ(lobby->BonusRolls(), 0) << "no inventory yet";
    EXPECT_TRUE(lobby->CompletedGames().empty()) << "no games manager yet";
    ASSERT_EQ(lobby->Tiers().size(), 1u) << "one empty entry before the lobby took the tiers";
    EXPECT_EQ(lobby->Tiers()[0], nullptr);

    // A real games manager, separate from the fixture's stub: the lobby reads its completed games
    // from this one.
    auto& gamesManager = world->CreateObject("Games").AddComponent<Zidavo::Client::GamesManager>();
    const auto silver = manager->TierByKey("tier-Silver");
    // Opened before any game ended, then left for a board.
    lobby->OnWageringLobbyOpen();
    Settle();
    const auto cellCount = [this] {
        return lobby->GetGameObject().GetComponentsInChildren<Zidavo::Client::PvpWageringLobbyGameCellViewModel>().size();
    };
    EXPECT_EQ(cellCount(), 0u);
    lobby->Close();
    Step(10);
    ASSERT_NE(stack->Current(), lobby);
    shown = 0;
    // Seven won games with minutes 50 down to 44, so the first one moved last. The game without a
    // tier has the latest minute, 55, and must still be kept out of the list.
    for (int i = 0; i < 7; ++i) gamesManager.UpdateGameSummary(Completed("w" + std::to_string(i), Duvevoze::Common::GameStatus::Won, 50 - i, silver));
    gamesManager.UpdateGameSummary(Completed("plain", Duvevoze::Common::GameStatus::Won, 55, nullptr));
    std::vector<std::string> listed, expected;
    for (const auto& game : lobby->CompletedGames()) listed.push_back(game->GameId.value_or(""));
    for (const auto& game : gamesManager.CompletedWageringGames()) expected.push_back(game->GameId.value_or(""));
    // The manager knows seven wagering games and the lobby shows five, so the expected list is cut
    // before the comparison.
    expected.resize(5);
    EXPECT_EQ(listed, expected) << "the first five, in the games manager's order";
    SetHoldings({{"BonusRoll", 12}});
    EXPECT_EQ(lobby->BonusRolls(), 12);

    // The link opens it only while the menu button is in, its path in any case, its host exactly.
    const auto link = [](const std::string& host, const std::string& path) {
        Zidavo::Client::DeepLinkRequestedEvent e;
        e.Host = host;
        e.AbsolutePath = path;
        DomainEvents::Raise(e);
    };
    // The host and the path are right here, but there is no menu button yet. The next link fails
    // on its host alone, and the third passes although its path is in capitals.
    link("game", "/pvpwagering/lobby/open");
    Step(2);
    EXPECT_EQ(shown, 0) << "no menu button";
    auto& button = world->CreateObject("Button");
    button.AddComponent<Engine::UI::RectTransform>();
    button.AddComponent<Zidavo::Client::PVPWageringMenuButtonViewModel>();
    link("app", "/pvpwagering/lobby/open");
    Step(2);
    EXPECT_EQ(shown, 0) << "another host";
    link("game", "/PVPWAGERING/LOBBY/OPEN");
    Settle();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(stack->Current(), lobby);
    // The placeholder entry from the start has been replaced: opening the lobby takes over the
    // manager's three tiers.
    ASSERT_EQ(lobby->Tiers().size(), 3u) << "the manager's tiers";
    EXPECT_EQ(lobby->Tiers()[1], silver);
    EXPECT_EQ(cellCount(), 5u) << "one cell per listed game, the games that ended while it was away included";
}

TEST_F(WageringLobbyTest, TheStripTriesAgainOnlyWhenTheFeaturedTierChangesAndTheCardsHearTheEndOnce) {
    Start();
    SetHoldings({{"BonusRoll", 4}});
    Configure(ThreeTiers());
    MakeLobby();
    lobby->OnWageringLobbyOpen();
    Settle();
    // The strip's card comes after the lobby is in, as its list makes it;
    // the featured tier with four held is Bronze, which has no card.
    AddCard("Silver");
    Step(20);
    EXPECT_EQ(strip->StickyElements().size(), 1u);
    EXPECT_FALSE(lobby->IsTierStripSettled());
    // The strip cannot settle without a card for Bronze, but the end of the move is still
    // announced. The cards hide their wagers during a move, so they would stay hidden if it waited
    // for the strip.
    EXPECT_EQ(ended, 1) << "once, not after every frame's attempt";

    SetHoldings({{"BonusRoll", 12}});  // Silver is featured now
    // The lobby is not opened again: the change in holdings makes Silver the featured tier, its
    // card is in the strip, and a few frames are enough to settle.
    Step(3);
    EXPECT_TRUE(lobby->IsTierStripSettled());
    EXPECT_EQ(strip->CurrentStickyElement(), cards->Children().front()->GetComponent<Zidavo::Client::ScrollStickyElement>());
    EXPECT_EQ(ended, 1) << "the move had ended already";
}

TEST_F(WageringLobbyTest, TheGameCellShowsItsOutcomeAndRematchesOrAnswersTheWaitingChallenge) {
    Start();
    SetHoldings({{"BonusRoll", 25}});
    Configure(ThreeTiers());
    MakeLobby();
    lobby->OnWageringLobbyOpen();
    Settle();
    const auto silver = manager->TierByKey("tier-Silver");
    // Puts the cell inside the lobby's object, so that it can find the lobby it belongs to and
    // switch that lobby's loading mark.
    const auto cell = [this](Ptr<Duvevoze::Zidavo::Common::GameInfoDto> game) -> Zidavo::Client::PvpWageringLobbyGameCellViewModel& {
        auto& object = world->CreateObject("Cell", &lobby->GetGameObject());
        object.AddComponent<Engine::UI::RectTransform>();
        auto& model = object.AddComponent<Zidavo::Client::PvpWageringLobbyGameCellViewModel>();
        model.SetData(Engine::Value::BoxShared(game));
        return model;
    };
    auto& won = cell(Completed("w1", Duvevoze::Common::GameStatus::Won, 10, silver));
    EXPECT_TRUE(won.PlayerWinner());
    EXPECT_FALSE(won.OpponentWinner());
    EXPECT_EQ(won.LocalizedOutcome(), "Won");
    EXPECT_EQ(won.PlayerName(), "Me");
    ASSERT_TRUE(won.PlayerData());
    EXPECT_EQ(won.PlayerData()->UserId, Me);
    ASSERT_TRUE(won.OpponentData());
    EXPECT_NE(won.OpponentData()->UserId, Me);
    EXPECT_EQ(won.OpponentName(), "<noparse><</noparse>b>Ann");
    EXPECT_EQ(won.PlayerScore(), "250");
    EXPECT_EQ(won.OpponentScore(), "180");
    // Completed sets a last-move date but no game-over date, and the elapsed time is taken from
    // the latter, so it stays empty.
    EXPECT_EQ(won.ElapsedTime(), "") << "no game-over date";
    EXPECT_EQ(won.RematchButtonText(), "Rematch");
    auto& tied = cell(Completed("t1", Duvevoze::Common::GameStatus::Tied, 11, silver));
    EXPECT_TRUE(tied.TiedGame());
    EXPECT_EQ(tied.LocalizedOutcome(), "Tied");
    EXPECT_FALSE(tied.PlayerWinner());

    // The opponent waits with a challenge in this tier: the answer dialog, not a second challenge.
    won.OnRematch();
    EXPECT_TRUE(lobby->IsLoading());
    auto list = std::make_shared<Duvevoze::Zidavo::Common::GameListResponse>();
    auto waiting = Completed("c9", Duvevoze::Common::GameStatus::Requested, 12, silver);
    // Turns the game around: 42 is now player 1, the challenger, and the device player is the one
    // asked. Only such a game counts as a challenge waiting for an answer.
    waiting->Player1->UserId = 42;
    waiting->Player2->UserId = Me;
    list->ShowGames->push_back(waiting);
    Answer("games", list);
    ASSERT_EQ(games.downloads, std::vector<std::string>{"c9"});
    games.Deliver("c9");
    EXPECT_EQ(dialog->CurrentMode(), PVPWageringDialogViewModel::Mode::AcceptChallenge);
    EXPECT_FALSE(lobby->IsLoading()) << "the lookup is over";
    dialog->OnClose();

    // None waits: the rematch dialog; cancelled, the indicator goes off. A
    // game in play with the same opponent in this tier is no open challenge,
    // and a challenge of his in another tier does not count.
    won.OnRematch();
    auto none = std::make_shared<Duvevoze::Zidavo::Common::GameListResponse>();
    // Two near misses: the right tier with a game already being played, and an open challenge in
    // Gold where the cell's game is Silver. Neither may be taken for the waiting challenge.
    for (const auto& [id, status, tier] : {std::tuple{"p1", Duvevoze::Common::GameStatus::Playing, silver},
                                           std::tuple{"g1", Duvevoze::Common::GameStatus::Requested, manager->TierByKey("tier-Gold")}}) {
        auto other = Completed(id, status, 13, tier);
        other->Player1->UserId = 42;
        other->Player2->UserId = Me;
        none->ShowGames->push_back(other);
    }
    Answer("games", none);
    EXPECT_EQ(games.downloads, std::vector<std::string>{"c9"}) << "nothing downloaded";
    EXPECT_EQ(dialog->CurrentMode(), PVPWageringDialogViewModel::Mode::ConfirmRematch);
    EXPECT_EQ(manager->SelectedTier(), silver);
    ASSERT_NE(manager->SelectedOpponent(), nullptr);
    EXPECT_EQ(manager->SelectedOpponent()->Id, 42);
    // The mark stays on while the rematch dialog is open, since the request would follow a
    // confirmation. Declining turns it off.
    EXPECT_TRUE(lobby->IsLoading());
    dialog->OnDecline();
    EXPECT_FALSE(lobby->IsLoading());

    // The download of the waiting challenge fails: the alert, the indicator off.
    won.OnRematch();
    auto again = std::make_shared<Duvevoze::Zidavo::Common::GameListResponse>();
    again->ShowGames->push_back(waiting);
    Answer("games", again);
    ASSERT_TRUE(games.pending);
    // Taken out and cleared before the call, as Deliver does, but with an error and no reply,
    // which Deliver cannot send.
    auto handler = std::move(games.pending);
    games.pending = nullptr;
    handler(std::make_shared<Duvevoze::Common::Error>(500, std::string("x"), Duvevoze::Common::HttpStatusCode{500}), nullptr);
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back().Title, "Could not open the game");
    EXPECT_FALSE(lobby->IsLoading());

    // Suspended: the button continues out of the lobby, asking nothing.
    manager->RequestConfiguration();
    Configure(ThreeTiers(), {.status = PvPWageringUserStatus::UnusualActivityDetectedWinsByForfeit});
    EXPECT_EQ(won.RematchButtonText(), "Continue");
    // Counted just before the click and compared afterwards, so requests left from the earlier
    // parts do not matter.
    const auto asked = RequestsTo("games");
    won.OnRematch();
    Settle();
    EXPECT_NE(stack->Current(), lobby) << "popped";
    EXPECT_EQ(RequestsTo("games"), asked);
}

// The finished game's statuses on the consequence screen: the flags, the
// result text, the confirm button, and what its move-up end claims.
TEST_F(WageringLobbyTest, TheConsequenceScreenOfEachOutcomeWithItsTextAndClaim) {
    using Duvevoze::Common::GameStatus;
    struct Row {
        std::string name;
        GameStatus status;
        std::optional<int32_t> winner, resigner;
        bool deviceFirst;
        bool won, lost, declined, tie;
        std::string label, confirm;
        bool claim, wagerBack;
    };
    const std::string declined = "<noparse><</noparse>b>Ann has declined\nYour bet has been returned.";
    const std::string tie = "You tied.\nYour bet has been returned.";
    // Some rows are not what the status alone suggests. A won game without a winner counts as
    // lost. A rejected challenge sets both the declined and the tie flag, since the bet goes back
    // as on a tie. An expired game shows the tie's text without its flag and claims nothing. The
    // player who declined had staked nothing, so there is neither a claim nor a bet back.
    const std::vector<Row> rows = {
        {"resigned by the opponent", GameStatus::Resigned, std::nullopt, 42, true, true, false, false, false, "CONGRATS, YOU WON!", "Rematch", true, false},
        {"resigned by the player", GameStatus::Resigned, std::nullopt, Me, true, false, true, false, false, "YOU LOST AND EARNED", "Rematch", true, false},
        {"won without a winner", GameStatus::Won, std::nullopt, std::nullopt, true, false, true, false, false, "YOU LOST AND EARNED", "Rematch", true, false},
        {"rejected, the player challenged", GameStatus::Rejected, std::nullopt, std::nullopt, true, false, false, true, true, declined, "Match Me Now", true, true},
        {"tied", GameStatus::Tied, std::nullopt, std::nullopt, true, false, false, false, true, tie, "Rematch", true, true},
        {"expired", GameStatus::Expired, std::nullopt, std::nullopt, true, false, false, false, false, tie, "Rematch", false, false},
        {"rejected by the player", GameStatus::Rejected, std::nullopt, std::nullopt, false, false, false, true, true, " You declined", "Match Me Now", false, false},
    };
    class UnclaimedInbox final : public Zidavo::Client::IEndOfGameRewardInbox {
    public:
        // Says that each game has something to claim and completes a read at once, so the number
        // of claims depends on the screen's own rules and not on the inbox.
        bool IsUnclaimedGame(const std::string&) const override { return true; }
        void ClaimRewardsForGameId(const std::string& gameId) override { Claims.push_back(gameId); }
        void UpdateRewards(std::function<void()> onComplete) override {
            if (onComplete) onComplete();
        }
        std::vector<std::string> Claims;
    };
    auto unclaimed = std::make_shared<UnclaimedInbox>();
    CommonServiceFactory::Register<Zidavo::Client::IEndOfGameRewardInbox>(unclaimed);
    Start();
    SetHoldings({{"BonusRoll", 25}});
    Configure(ThreeTiers());
    auto& object = world->CreateObject("Consequence");
    object.AddComponent<Engine::UI::RectTransform>();
    auto& screen = object.AddComponent<Zidavo::Client::PVPWageringConsequenceViewModel>();
    screen.OnLoaded();
    object.SetActive(false);
    int wagerTriggers = 0;
    auto& spyObject = world->CreateObject("Spy", &object);
    class TriggerSpy final : public KivoGUI::TriggerBinding {
    public:
        std::function<void()> seen;
    protected:
        void OnTriggerRaised(const Engine::Value&) override {
            if (seen) seen();
        }
    };
    auto& spy = spyObject.AddComponent<TriggerSpy>();
    // The tag ties the spy to one trigger. It sits under the screen's object, where the raised
    // trigger reaches it.
    spy.bindingTag = "WagerTrigger";
    spy.seen = [&] { ++wagerTriggers; };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto game = std::make_shared<GameDto>();
        game->GameId = "g-" + row.name;
        game->Status = row.status;
        game->WinningPlayerId = row.winner;
        game->ResigningPlayerId = row.resigner;
        game->PvPWageringTier = manager->TierByKey("tier-Silver");
        game->Player1 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
        game->Player2 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
        // References and not copies, so the lines below fill in the right player of the game
        // whichever seat the device player has.
        auto& me = row.deviceFirst ? game->Player1 : game->Player2;
        auto& ann = row.deviceFirst ? game->Player2 : game->Player1;
        me->UserId = Me;
        me->DisplayName = "Me";
        me->Score = 200;
        ann->UserId = 42;
        ann->DisplayName = "<b>Ann";
        ann->Score = 150;
        // The event alone brings the screen up; nothing pushes it by hand. Settle then waits for
        // the move to end.
        DomainEvents::Raise(Zidavo::Client::GameOverEvent(game, nullptr, nullptr));
        Settle(&screen);
        ASSERT_EQ(stack->Current(), &screen) << "it comes by itself";
        ASSERT_TRUE(screen.CurrentGame());
        EXPECT_EQ(screen.CurrentGame()->GameId, game->GameId);
        ASSERT_TRUE(screen.CurrentGame()->DevicePlayer());
        EXPECT_EQ(screen.CurrentGame()->DevicePlayer()->UserId, Me);
        EXPECT_EQ(screen.Won(), row.won);
        EXPECT_EQ(screen.Lost(), row.lost);
        EXPECT_EQ(screen.Declined(), row.declined);
        EXPECT_EQ(screen.Tied(), row.tie);
        EXPECT_EQ(screen.RewardLabel(), row.label);
        EXPECT_EQ(screen.ConfirmButtonText(), row.confirm);
        EXPECT_EQ(screen.PlayerScore(), "200");
        EXPECT_EQ(screen.OpponentScore(), "150");
        ASSERT_TRUE(screen.PlayerInfo());
        EXPECT_EQ(screen.PlayerInfo()->UserId, Me);
        ASSERT_TRUE(screen.OpponentInfo());
        EXPECT_NE(screen.OpponentInfo()->UserId, Me);
        screen.OnCancel();
        Step(2);
        EXPECT_EQ(stack->Current(), &screen) << "not left before the move-up ended";
        // Cleared here, so the counts cover what the end of the move-up causes and nothing from
        // the showing or from earlier rows.
        unclaimed->Claims.clear();
        wagerTriggers = 0;
        screen.OnMoveUpAnimationCompleted();
        EXPECT_EQ(unclaimed->Claims.size(), row.claim ? 1u : 0u);
        EXPECT_EQ(wagerTriggers, row.wagerBack ? 1 : 0);
        if (row.name == "rejected by the player") {
            // "Match Me Now": a new challenge against anyone in the selected tier.
            screen.Rematch();
            EXPECT_EQ(dialog->CurrentMode(), PVPWageringDialogViewModel::Mode::GameStart);
            EXPECT_EQ(manager->SelectedOpponent(), nullptr);
            break;
        }
        screen.OnCancel();
        Step(10);
        EXPECT_NE(stack->Current(), &screen);
    }
}

// The payout made as the game ended reaches the client's inbox only when it
// is read again (the player's own last turn ended the game): the screen reads
// it when its move-up ends and claims once the read is back, for the game it
// still shows; a tie's bet back raises "WagerTrigger" only then.
TEST_F(WageringLobbyTest, TheConsequenceScreenReadsTheInboxBeforeItClaims) {
    using Duvevoze::Common::GameStatus;
    // Knows just the payouts that a read has brought in, and keeps the callbacks of the reads
    // until Answer is called. A claimed game is forgotten, so it cannot be claimed twice.
    class LateInbox final : public Zidavo::Client::IEndOfGameRewardInbox {
    public:
        bool IsUnclaimedGame(const std::string& gameId) const override { return Known.count(gameId) > 0; }
        void ClaimRewardsForGameId(const std::string& gameId) override {
            Claims.push_back(gameId);
            Known.erase(gameId);
        }
        void UpdateRewards(std::function<void()> onComplete) override { Reads.push_back(std::move(onComplete)); }
        // The server's inbox read back: the payouts waiting there become known.
        void Answer(const std::set<std::string>& waiting) {
            Known.insert(waiting.begin(), waiting.end());
            // The waiting callbacks are moved out before they run, so one that asks for another
            // read joins the next round and does not change the list being walked.
            auto reads = std::move(Reads);
            Reads.clear();
            for (auto& done : reads)
                if (done) done();
        }
        std::set<std::string> Known;
        std::vector<std::string> Claims;
        std::vector<std::function<void()>> Reads;
    };
    auto inbox = std::make_shared<LateInbox>();
    CommonServiceFactory::Register<Zidavo::Client::IEndOfGameRewardInbox>(inbox);
    Start();
    SetHoldings({{"BonusRoll", 25}});
    Configure(ThreeTiers());
    auto& object = world->CreateObject("Consequence");
    object.AddComponent<Engine::UI::RectTransform>();
    auto& screen = object.AddComponent<Zidavo::Client::PVPWageringConsequenceViewModel>();
    screen.OnLoaded();
    object.SetActive(false);
    int wagerTriggers = 0;
    auto& spyObject = world->CreateObject("Spy", &object);
    class TriggerSpy final : public KivoGUI::TriggerBinding {
    public:
        std::function<void()> seen;
    protected:
        void OnTriggerRaised(const Engine::Value&) override {
            if (seen) seen();
        }
    };
    auto& spy = spyObject.AddComponent<TriggerSpy>();
    spy.bindingTag = "WagerTrigger";
    spy.seen = [&] { ++wagerTriggers; };
    // Ends a game and waits for its screen. A failed assertion inside leaves just this lambda, so
    // the calls are wrapped in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    auto finished = [&](const std::string& id, GameStatus status, std::optional<int32_t> winner) {
        auto game = std::make_shared<GameDto>();
        game->GameId = id;
        game->Status = status;
        game->WinningPlayerId = winner;
        game->PvPWageringTier = manager->TierByKey("tier-Silver");
        game->Player1 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
        game->Player2 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
        game->Player1->UserId = Me;
        game->Player2->UserId = 42;
        DomainEvents::Raise(Zidavo::Client::GameOverEvent(game, nullptr, nullptr));
        Settle(&screen);
        ASSERT_EQ(stack->Current(), &screen);
        ASSERT_TRUE(screen.CurrentGame());
        ASSERT_EQ(screen.CurrentGame()->GameId, game->GameId);
    };
    auto leave = [&] {
        screen.OnCancel();
        Step(10);
        EXPECT_NE(stack->Current(), &screen);
    };

    // A win: nothing claimed before the inbox is read back; then the payout, once.
    ASSERT_NO_FATAL_FAILURE(finished("g-won", GameStatus::Won, Me));
    // The order under test: the move-up ends, the inbox is read, and the claim follows the read. A
    // claim made before the read would find nothing, since g-won is not known yet.
    screen.OnMoveUpAnimationCompleted();
    EXPECT_TRUE(inbox->Claims.empty()) << "the inbox as it stood does not know the payout";
    ASSERT_EQ(inbox->Reads.size(), 1u) << "the inbox is read again";
    EXPECT_TRUE(screen.IsMovingUpAnimationCompleted()) << "the screen can be left meanwhile";
    inbox->Answer({"g-won"});
    EXPECT_EQ(inbox->Claims, std::vector<std::string>{"g-won"});
    EXPECT_EQ(wagerTriggers, 0) << "a win is claimed silently";
    // No read is waiting any more, so this answer calls nobody; the claim count stays at 1.
    inbox->Answer({});
    EXPECT_EQ(inbox->Claims.size(), 1u) << "claimed once";
    leave();

    // A tie: the bet back and its trigger come with the read.
    inbox->Claims.clear();
    ASSERT_NO_FATAL_FAILURE(finished("g-tied", GameStatus::Tied, std::nullopt));
    screen.OnMoveUpAnimationCompleted();
    EXPECT_EQ(wagerTriggers, 0);
    // The trigger belongs to the bet coming back, so it waits for the read just as the claim does.
    // Before that the count was still 0.
    inbox->Answer({"g-tied"});
    EXPECT_EQ(inbox->Claims, std::vector<std::string>{"g-tied"});
    EXPECT_EQ(wagerTriggers, 1);
    leave();

    // A loss whose read comes back after another game took the screen: not claimed for the game shown now.
    inbox->Claims.clear();
    wagerTriggers = 0;
    ASSERT_NO_FATAL_FAILURE(finished("g-lost", GameStatus::Won, 42));
    screen.OnMoveUpAnimationCompleted();
    // Leaves while the read for g-lost is still open, so that its answer comes when g-next is on
    // the screen.
    leave();
    ASSERT_NO_FATAL_FAILURE(finished("g-next", GameStatus::Won, Me));
    // Both games are known by now, so a claim for either would be possible. None is made: the read
    // was asked for g-lost, which is no longer shown, and g-next has not ended its own move-up.
    inbox->Answer({"g-lost", "g-next"});
    EXPECT_TRUE(inbox->Claims.empty()) << "a read asked for another game claims nothing here";
    // Nothing waiting after the read: nothing claimed.
    screen.OnMoveUpAnimationCompleted();
    // Takes out g-next, which the answer before had made known. The read now finds nothing for the
    // game shown, and neither a claim nor the trigger follows.
    inbox->Known.clear();
    inbox->Answer({});
    EXPECT_TRUE(inbox->Claims.empty());
    EXPECT_EQ(wagerTriggers, 0);

    // Left without its Continue (the stack popped it), the next showing is not
    // to be left before its own move-up ends and claims: the bet comes back.
    stack->Pop(nullptr);
    Step(10);
    ASSERT_NO_FATAL_FAILURE(finished("g-declined", GameStatus::Rejected, std::nullopt));
    EXPECT_FALSE(screen.IsMovingUpAnimationCompleted());
    screen.OnCancel();
    EXPECT_EQ(stack->Current(), &screen) << "not left before its move-up";
    screen.OnMoveUpAnimationCompleted();
    inbox->Answer({"g-declined"});
    EXPECT_EQ(inbox->Claims, std::vector<std::string>{"g-declined"});
    EXPECT_EQ(wagerTriggers, 1);

    // A game that ends under the shown (leavable) screen: not left in the half
    // second before its move-up starts either.
    ASSERT_TRUE(screen.IsMovingUpAnimationCompleted());
    auto under = std::make_shared<GameDto>();
    under->GameId = "g-under";
    under->Status = GameStatus::Tied;
    under->PvPWageringTier = manager->TierByKey("tier-Silver");
    under->Player1 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
    under->Player2 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
    under->Player1->UserId = Me;
    under->Player2->UserId = 42;
    // The game ends while the screen is already on top, so there is no new showing to reset it.
    // The event itself has to put in the new game and take back the permission to leave.
    DomainEvents::Raise(Zidavo::Client::GameOverEvent(under, nullptr, nullptr));
    Step(2);
    ASSERT_EQ(screen.CurrentGame()->GameId, under->GameId);
    EXPECT_FALSE(screen.IsMovingUpAnimationCompleted());
    // If this closed the screen, the move-up of g-under would not end, and the claim that follows
    // from it would not be made.
    screen.OnCancel();
    Step(2);
    EXPECT_EQ(stack->Current(), &screen) << "left before the new game's claim";
}

}  // namespace wagering_manager
}  // namespace CompetitionTests
