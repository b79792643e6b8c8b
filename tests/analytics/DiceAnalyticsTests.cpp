// The game's analytics vocabulary: what each domain event puts on the
// platform's tracking calls, the start-up stages, the resume rule.
#include "records/events/GiftingEvents.h"
#include <gtest/gtest.h>

#include "records/events/WeeklyChallengeEvents.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "records/events/LessonEvents.h"
#include "analytics/DiceAnalytics.h"
#include "core/events/DomainEvents.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "games/events/GameActionEvents.h"
#include "games/events/GameEvents.h"
#include "games/lobby/LobbyShownEvent.h"
#include "games/startup/StartUpEvents.h"
#include "gameplay/game/Game.h"
#include "records/progress/AwardEvents.h"
#include "records/progress/VanityItemEquippedEvent.h"
#include "records/social/FacebookEvents.h"
#include "records/social/PushApprovalEvents.h"
#include "records/competition/CompetitionEvents.h"
#include "records/competition/TowerRecords.h"
#include "records/economy/PurchaseEvents.h"
#include "records/economy/StoreScreenEvents.h"
#include "services/accounts/UserEvents.h"
#include "services/economy/InventoryService.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::GameStatus;
using Talvion::AnyValue;

// One call that reached the platform side: "event", "property", "experiments" ...
struct Sent {
    // Calls that carry no data, such as app_open and content_refresh, leave Name and Value empty
    // and are told apart by Kind alone.
    std::string Kind;
    std::string Name;
    std::string Value;  // parameters or value as JSON, in order
    // Stays false for the kinds whose port has no such flag, so it says something only for "event"
    // and "property".
    bool Marketing = false;
    // Lets whole lists be compared at once: a wrong order, parameter text or marketing flag fails
    // a test just as a lost call does.
    bool operator==(const Sent&) const = default;
};
// gtest finds this through the namespace of Sent and uses it to print both lists when a comparison
// fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Sent& s) {
    return os << s.Kind << " " << s.Name << " " << s.Value << (s.Marketing ? " marketing" : "");
}

// Stands in for the platform. Each port is a lambda that writes to or reads from a member of the
// fixture, so a test sets members, raises events and then looks at sent, payments or transactions.
// The members are read at the moment of the call, so a change in mid-test counts from the next
// call on.
class DiceAnalyticsTest : public ::testing::Test {
protected:
    DiceAnalyticsTest() {
        // DomainEvents is shared by the whole process, so handlers left by an earlier test would
        // still answer. The reset has to come before the analytics is built.
        DomainEvents::Reset();
        GameAnalyticsPorts p;
        p.TrackCustomEvent = [this](const std::string& n, const AnyValue& m, bool mk) {
            sent.push_back({"event", n, m.dump(), mk});
        };
        p.SetProfileCustomProperty = [this](const std::string& n, const AnyValue& v, bool mk) {
            sent.push_back({"property", n, v.dump(), mk});
        };
        p.SetExperimentAttribute = [this](const std::string& n, const AnyValue& v) {
            sent.push_back({"experiments", n, v.dump(), false});
        };
        p.SetProfileUserId = [this](const std::string& id) { sent.push_back({"user", id, "", false}); };
        p.SetProfileStore = [this](const std::string& s) { sent.push_back({"store", s, "", false}); };
        p.TrackAppOpen = [this] { sent.push_back({"app_open", "", "", false}); };
        // Payments are kept whole and apart from sent, which lets a test check that a purchase
        // causes no custom event as well.
        p.TrackPayment = [this](const PaymentReport& r) { payments.push_back(r); };
        // Flattens a transaction into one line: type, description, item, quantity, then the extras
        // in turn, as in "game_transaction_item|WeeklyChallenge|box-7|1|tier|tier3".
        p.TrackGameTransactionItem = [this](const std::string& type, const std::string& description,
                                            const std::optional<std::string>& item, int quantity,
                                            const std::vector<std::string>& extras) {
            // An absent item is written as <nil>, so it can't be mistaken for an empty text, which
            // would leave nothing between the bars.
            std::string line = type + "|" + description + "|" + item.value_or("<nil>") + "|" + std::to_string(quantity);
            for (const std::string& extra : extras) line += "|" + extra;
            transactions.push_back(line);
        };
        p.RefreshExperimentContent = [this] { sent.push_back({"content_refresh", "", "", false}); };
        // Has three answers: no value while the inventory is not loaded, 0 for a key that is not
        // held, otherwise the amount held. The first two must stay apart, because a balance of 0
        // is reported and an unknown one is not.
        p.InventoryQuantity = [this](const std::string& key) -> std::optional<int32_t> {
            if (!inventoryLoaded) return std::nullopt;
            auto it = inventory.find(key);
            return it == inventory.end() ? 0 : it->second;
        };
        p.StorefrontDisplayValue = [this] { return storeLayout; };
        p.LeaveBreadcrumb = [this](const std::string& m) { breadcrumbs.push_back(m); };
        // Only the id is recorded; the two other texts are dropped, so no test here notices a
        // change in them.
        p.SetCrashUser = [this](const std::string& id, const std::string&, const std::string&) {
            sent.push_back({"crash_user", id, "", false});
        };
        p.ExperimentsActive = [this] { return experimentsActive; };
        p.ExperimentsStarted = [this] { return experimentsStarted; };
        p.FlushAnalytics = [this] { ++flushes; };
        p.DeviceToken = [this] { return token; };
        p.SetServicesToken = [this](const std::string& t) { servicesToken = t; };
        p.IsSignedIn = [this] { return signedIn; };
        // The local player is 42 throughout. Results such as "player_won" depend on comparing ids
        // with this one.
        p.MyUserId = [] { return std::optional<int32_t>(42); };
        p.MyDisplayName = [] { return std::string("Ann"); };
        p.MyEmail = [] { return std::string("ann@example.test"); };
        p.IsSocialConnected = [this] { return socialConnected; };
        p.IsNewGameboardMode = [this] { return newBoard; };
        p.DisableAttributionRevenue = [this] { attributionRevenueOff = true; };
        // Time stands still unless a test moves now, so the resume rule can be tried right at its
        // limit without waiting.
        p.Now = [this] { return now; };
        p.Log = [this](const std::string& l) { log.push_back(l); };
        // The ports are moved in, so they must be complete by here. The optional delays
        // construction until then and lets the destructor choose when the analytics ends.
        analytics.emplace(std::move(p));
    }
    ~DiceAnalyticsTest() override {
        // The analytics goes first, while the members its ports point to are still alive, and the
        // event table is cleared after it.
        analytics.reset();
        DomainEvents::Reset();
    }

    // Started, signed in, experiments running: the whole table registered, start-up calls forgotten.
    void StartFully() {
        // All three are set before Start, so start-up finishes within that one call and no Update
        // is needed.
        signedIn = true;
        experimentsActive = true;
        experimentsStarted = true;
        analytics->Start();
        // A failed ASSERT leaves this helper but not the test that called it: the test would run
        // on with the start-up calls still in sent.
        ASSERT_TRUE(analytics->IsStartComplete());
        sent.clear();
    }
    // Gives a copy with the "event" calls alone, so an index into it counts events and skips
    // properties, experiments and the rest.
    std::vector<Sent> Events() const {
        std::vector<Sent> out;
        for (const Sent& s : sent)
            if (s.Kind == "event") out.push_back(s);
        return out;
    }

    // All ports but payments and transactions that record a tracking call share this one list,
    // which is what makes the order between different kinds of call testable.
    std::vector<Sent> sent;
    std::vector<std::string> breadcrumbs, log;
    bool experimentsActive = false, experimentsStarted = false, signedIn = false, socialConnected = false;
    bool attributionRevenueOff = false;
    // Empty means the board mode is not known. The start-up test sets it to true and then expects
    // the GameboardStyle property.
    std::optional<bool> newBoard;
    std::vector<PaymentReport> payments;
    std::vector<std::string> transactions;
    bool inventoryLoaded = false;
    std::map<std::string, int32_t> inventory;
    std::optional<std::string> storeLayout;
    std::string token, servicesToken;
    int flushes = 0;
    // In seconds: the resume test adds 89.9 and then 0.1 to reach the limit of ninety.
    double now = 1000.0;
    // Declared last, so even without the explicit reset it would be destroyed before the members
    // its ports use.
    std::optional<DiceAnalytics> analytics;
};

// A game against user 7, who is not the local player 42. Winner and resigner are not set; a test
// that needs them fills them in.
Ptr<Duvevoze::Zidavo::Common::GameDto> PvPGame(GameStatus status) {
    auto game = std::make_shared<Duvevoze::Zidavo::Common::GameDto>();
    game->Status = status;
    game->Player2 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
    game->Player2->UserId = 7;
    return game;
}

// Raises one event per row and expects exactly one call for it, with the name, the parameters in
// their order and the marketing flag all matching.
TEST_F(DiceAnalyticsTest, EachGameEventReachesItsNamedEventWithItsParametersInOrder) {
    StartFully();
    // Needed by the login row, which sends its event only when the account is connected. It is set
    // after StartFully, so the profile is not marked as connected during start-up.
    socialConnected = true;
    struct Row {
        std::function<void()> raise;
        Sent expected;
    };
    // The events are of different types and can't share a list, so each row holds a function that
    // builds and raises its own.
    const std::vector<Row> rows = {
        {[] { DomainEvents::Raise(PvPGameStartedEvent{}); }, {"event", "pvp_game_started", "{}", true}},
        {[] { DomainEvents::Raise(Duvevoze::Common::FacebookCanceledEvent{}); },
         {"event", "facebook_upsale_prompt", "{}", true}},
        {[] {
             // The domain loses a final "s" on its way out: "VanityFrames" is sent as
             // "VanityFrame". The next row has a domain without one and passes unchanged.
             Duvevoze::Zidavo::Common::VanityItemEquippedEvent e;
             e.CommodityKey = "Legendary.VF.2";
             e.CollectionSize = 3;
             e.VanityDomain = "VanityFrames";
             DomainEvents::Raise(e);
         },
         {"event", "vanity_item_equipped",
          R"({"commodity_key":"Legendary.VF.2","collection_size":3,"is_standard":false,"vanity_equip_domain":"VanityFrame"})",
          false}},
        {[] {
             Duvevoze::Zidavo::Common::VanityItemEquippedEvent e;
             e.CommodityKey = "Rainbow.VanityDice";
             e.IsStandard = true;
             e.VanityDomain = "VanityDice";  // no final "s": unchanged
             DomainEvents::Raise(e);
         },
         {"event", "vanity_item_equipped",
          R"({"commodity_key":"Rainbow.VanityDice","collection_size":0,"is_standard":true,"vanity_equip_domain":"VanityDice"})",
          false}},
        {[] { DomainEvents::Raise(Duvevoze::Zidavo::Common::VanityItemEquippedEvent{}); },  // no domain: stays missing
         {"event", "vanity_item_equipped",
          R"({"commodity_key":"","collection_size":0,"is_standard":false,"vanity_equip_domain":null})", false}},
        {[] {
             // The parameter is the opposite of the field: IsWinning true goes out as is_losing
             // false.
             PlayedTurnEvent e;
             e.TurnNumber = 5;
             e.IsWinning = true;
             DomainEvents::Raise(e);
         },
         {"event", "turn_submitted", R"({"turn_number":5,"is_losing":false})", true}},
        {[] {
             EventNeedsInventoryEvent e;
             e.Context = "Tournament";
             e.CostKey = "BonusRoll";
             e.CostQuantity = 10;
             e.CostShortBy = 3;
             DomainEvents::Raise(e);
         },
         {"event", "insufficient_currency_for_action",
          R"({"context":"Tournament","cost_key":"BonusRoll","cost_quantity":10,"cost_short_by":3})", true}},
        {[] {
             GamesListUpdatedEvent e;
             e.NumPvPYourTurnGames = 2;
             e.NumPvPTheirTurnGames = 3;
             e.NumTournamentYourTurnGames = 1;
             DomainEvents::Raise(e);
         },
         {"event", "games_list_updated", R"({"pvp_your_turn":2,"pvp_their_turn":3,"tournament_your_turn":1})",
          false}},
        {[] { DomainEvents::Raise(GameOverEvent(PvPGame(GameStatus::Tied), nullptr, nullptr)); },
         {"event", "game_ended", R"({"result":"tied"})", true}},
        {[] {
             EndOfTurnoverlayShownEvent e;
             e.Action = EndOfTurnAction::Rematch;
             e.NumTurnsWaitingOnMe = 4;
             DomainEvents::Raise(e);
         },
         {"event", "end_of_turn_overlay", R"({"action":"rematch","turns_waiting_on_me":4})", false}},
        {[] {
             // An empty adjustment is enough: the row depends on the incentives being present, not
             // on what they hold, and nothing of them is sent.
             Duvevoze::Client::Services::UserLoggedInEvent e;
             e.FacebookConnectIncentives = std::make_shared<Duvevoze::Common::InventoryAdjustmentDto>();
             DomainEvents::Raise(e);
         },
         {"event", "facebook_connected_rewards_received", "{}", true}},
        {[] {
             // An unset context goes out as an empty text, unlike the names in the purchase rows,
             // which become null when nothing is set.
             Zidavo::Client::UserPromisedToApprovePushEvent e;
             e.DidAccept = true;
             DomainEvents::Raise(e);
         },
         {"event", "request_push_permission", R"({"user_promises_access":true,"context":""})", false}},
        {[] { DomainEvents::Raise(Zidavo::Client::UserPromisedToApprovePushEvent{}); },  // dismissed without approving
         {"event", "request_push_permission", R"({"user_promises_access":false,"context":""})", false}},
        {[] {
             GameboardEvents::TutorialCompletedEvent e;
             e.Skipped = true;
             DomainEvents::Raise(e);
         },
         {"event", "fte_complete", R"({"skipped":true})", true}},
        {[] {
             Zidavo::Client::AchievementClaimedEvent e;
             e.RewardKey = "Stars";
             DomainEvents::Raise(e);
         },
         {"event", "achievement_claimed", R"({"reward_key":"Stars"})", true}},
        {[] {
             Zidavo::Client::AwardClaimedEvent e;
             e.Type = "BonusRoll";
             DomainEvents::Raise(e);
         },
         {"event", "award_claimed", R"({"type":"BonusRoll"})", true}},
        {[] {
             Zidavo::Client::LeveledUpEvent e;
             e.LevelReached = 7;
             DomainEvents::Raise(e);
         },
         {"event", "level_up", R"({"level_reached":7})", true}},
        {[] {
             // fte_complete is the opposite of WasSkipped: this skipped lesson sends false, the
             // next row, not skipped, sends true. The screen trigger goes out in lower case,
             // MainMenu as "mainmenu".
             Duvevoze::Common::FtueLessonPresentedEvent e;
             e.Lesson = std::make_shared<Duvevoze::Common::FtueLessonModel>();
             e.Lesson->Id = "welcome";
             e.Lesson->ScreenTrigger = Duvevoze::Common::ScreenTrigger::MainMenu;
             e.CurrentStep = 2;
             e.WasSkipped = true;
             DomainEvents::Raise(e);
         },
         {"event", "dynamic_fte_flow", R"({"lesson_id":"welcome","screen_trigger":"mainmenu","step":2,"fte_complete":false})",
          false}},
        {[] {
             Duvevoze::Common::FtueLessonPresentedEvent e;  // a lesson without an id: nil, not an empty text
             e.Lesson = std::make_shared<Duvevoze::Common::FtueLessonModel>();
             e.Lesson->ScreenTrigger = Duvevoze::Common::ScreenTrigger::MainMenu;
             e.CurrentStep = 1;
             DomainEvents::Raise(e);
         },
         {"event", "dynamic_fte_flow", R"({"lesson_id":null,"screen_trigger":"mainmenu","step":1,"fte_complete":true})",
          false}},
        {[] {
             PurchaseCreditedEvent e;
             e.PriceInCents = 499;
             e.StorefrontName = "Main";
             e.ProductId = "com.game.rolls_20";
             e.StoreSkuId = "Rolls20";
             DomainEvents::Raise(e);
         },
         {"event", "purchase_credited",
          R"({"price_in_cents":499,"storefront_name":"Main","product_id":"com.game.rolls_20","store_sku_id":"Rolls20"})",
          true}},
        {[] { DomainEvents::Raise(PurchaseCreditedEvent{}); },  // nothing named: the names go as no value
         {"event", "purchase_credited",
          R"({"price_in_cents":0,"storefront_name":null,"product_id":null,"store_sku_id":null})", true}},
        {[] {
             LeftStoreWithoutPurchasingEvent e;
             e.StorefrontName = "BonusRollStore";
             DomainEvents::Raise(e);
         },
         {"event", "left_store_without_purchasing", R"({"storefront_name":"BonusRollStore"})", true}},
        {[] {
             // No store layout is set in this test, so the store_layout key is left out altogether
             // and not sent as null. The case with a layout has its own test.
             StoreShownEvent e;
             e.Storefront = "BonusRollStore";
             DomainEvents::Raise(e);
         },
         {"event", "store_shown", R"({"context":"BonusRollStore"})", false}},
        {[] {
             // The lobby type keeps its capitals as "WeeklyChallenge", while the lesson's screen
             // trigger above is put in lower case.
             LobbyShownEvent e;
             e.LobbyType = LobbyShownEvent::ShownType::WeeklyChallenge;
             DomainEvents::Raise(e);
         },
         {"event", "lobby_shown", R"({"context":"WeeklyChallenge"})", true}},
        {[] {
             // The flag becomes a word: true sends "open", and the default false in the next row
             // sends "close".
             Zidavo::Client::RivalryStatsOpenedEvent e;
             e.IsOpen = true;
             DomainEvents::Raise(e);
         },
         {"event", "rivalry_stats_screen", R"({"action":"open"})", false}},
        {[] { DomainEvents::Raise(Zidavo::Client::RivalryStatsOpenedEvent{}); },
         {"event", "rivalry_stats_screen", R"({"action":"close"})", false}},
        {[] {
             // IsFromAppOpen must be true for this event to be sent; the type then goes out by its
             // name.
             PushMessageReceivedEvent e;
             e.Message.Type = Duvevoze::Zidavo::Common::PushMessageType::Turn;
             e.IsFromAppOpen = true;
             DomainEvents::Raise(e);
         },
         {"event", "app_opened_by_push", R"({"notification_type":"Turn"})", false}},
        {[] {
             // A type without a name is sent as its number in text, so 4242 becomes "4242" and the
             // event is not lost.
             PushMessageReceivedEvent e;
             e.Message.Type = static_cast<Duvevoze::Zidavo::Common::PushMessageType>(4242);
             e.IsFromAppOpen = true;
             DomainEvents::Raise(e);
         },
         {"event", "app_opened_by_push", R"({"notification_type":"4242"})", false}},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        sent.clear();
        rows[i].raise();
        // The whole list is compared, so a second call caused by the same event fails the row too.
        // EXPECT lets the later rows run, and the row number tells apart rows that share an event
        // name.
        EXPECT_EQ(sent, std::vector<Sent>{rows[i].expected}) << "row " << i;
    }
}

TEST_F(DiceAnalyticsTest, ConditionalRowsSendNothingWhenTheirConditionFails) {
    StartFully();
    PushMessageReceivedEvent push;  // arrived while running, did not open the app
    push.IsFromAppOpen = false;
    DomainEvents::Raise(push);
    Duvevoze::Client::Services::UserLoggedInEvent login;  // rewards but no connection
    // The login event needs both rewards and a connection. Here the rewards are present while
    // socialConnected is still false; the next login turns that round, so each half of the
    // condition fails on its own.
    login.FacebookConnectIncentives = std::make_shared<Duvevoze::Common::InventoryAdjustmentDto>();
    DomainEvents::Raise(login);
    socialConnected = true;
    DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedInEvent{});  // connection but no rewards
    // Checks every kind of call and not only events, so a stray property or experiment attribute
    // would show up as well.
    EXPECT_TRUE(sent.empty());
}

TEST_F(DiceAnalyticsTest, ALinkToTheSocialNetworkMadeWhileRunningMarksTheProfileAndTheExperiments) {
    StartFully();  // not connected at start: no mark yet
    sent.clear();
    // socialConnected stays false in this test, so the marks come from the event itself and not
    // from asking the port again. Profile and experiments both get the value, the profile first.
    DomainEvents::Raise(Duvevoze::Common::FacebookConnectedEvent{});
    EXPECT_EQ(sent, (std::vector<Sent>{{"property", "fb_connected", "true", false}, {"experiments", "fb_connected", "true", false}}));
}

TEST_F(DiceAnalyticsTest, AShownStoreCarriesTheStoreLayoutWhenThereIsOne) {
    StartFully();
    // Set after start-up and still reported: the layout is asked for when the event is raised, not
    // remembered from the start. It follows context in the parameters.
    storeLayout = "list_v2";
    StoreShownEvent shown;
    shown.Storefront = "BonusRollStore";
    DomainEvents::Raise(shown);
    EXPECT_EQ(sent, (std::vector<Sent>{{"event", "store_shown", R"({"context":"BonusRollStore","store_layout":"list_v2"})",
                                       false}}));
}

TEST_F(DiceAnalyticsTest, APurchaseAttemptBecomesAPaymentWithTheStoreLayoutWhenThereIsOne) {
    StartFully();
    PurchaseAttemptedEvent sale;
    sale.Success = true;
    // The two amounts differ on purpose of the check: 459 and 499 would show at once if local and
    // US amounts were swapped.
    sale.AmountLocal = 459;
    sale.AmountUs = 499;
    sale.LocalCurrencyType = "EUR";  // not passed on
    // Goes out as the text "sale" in Special. The refused purchase below leaves it false and gets
    // no Special at all.
    sale.IsOnSale = true;
    sale.StoreSku = "com.game.rolls_20";
    sale.GameSku = "Rolls20";
    sale.Context = "Main";
    storeLayout = "cards";
    DomainEvents::Raise(sale);

    PurchaseAttemptedEvent refused;  // refused by the store, no storefronts manager
    refused.Error = "user canceled";
    // Taken away between the two raises, so the second payment shows the case without a layout:
    // Extras is then an empty object, not null.
    storeLayout.reset();
    DomainEvents::Raise(refused);

    // ASSERT and not EXPECT, because the lines below index into the list and would read past its
    // end.
    ASSERT_EQ(payments.size(), 2u);
    const PaymentReport& first = payments[0];
    EXPECT_TRUE(first.Success);
    EXPECT_EQ(first.Error, std::nullopt);  // no error: absent, not an empty text
    EXPECT_EQ(first.AmountLocal, 459);
    EXPECT_EQ(first.AmountUs, 499);
    EXPECT_EQ(first.Special, std::optional<std::string>("sale"));
    EXPECT_EQ(first.StoreSku, "com.game.rolls_20");
    EXPECT_EQ(first.GameSku, "Rolls20");
    EXPECT_EQ(first.Context, "Main");
    EXPECT_EQ(first.Extras.dump(), R"({"store_layout":"cards"})");
    const PaymentReport& second = payments[1];
    EXPECT_FALSE(second.Success);
    EXPECT_EQ(second.Error, "user canceled");
    EXPECT_EQ(second.Special, std::nullopt);
    EXPECT_EQ(second.StoreSku, std::nullopt);
    EXPECT_EQ(second.GameSku, std::nullopt);
    EXPECT_EQ(second.Context, std::nullopt);
    EXPECT_EQ(second.Extras.dump(), "{}");
    EXPECT_TRUE(sent.empty());  // no custom event beside the payment
}

TEST_F(DiceAnalyticsTest, AnInventoryUpdateSetsBothBalancesAndRefreshesContentOnlyWhenLoaded) {
    StartFully();
    // The inventory is not loaded yet, so the port gives no value. Neither balance is sent, and
    // the content refresh is held back too.
    DomainEvents::Raise(Duvevoze::Client::Services::InventoryUpdatedEvent{});
    EXPECT_TRUE(sent.empty());

    inventoryLoaded = true;
    // A key that is not held counts as 0, so the diamond balance is still sent. Both balances go
    // out before the refresh, and the comparison holds them to that order.
    inventory = {{"BonusRoll", 17}};  // no diamonds held
    DomainEvents::Raise(Duvevoze::Client::Services::InventoryUpdatedEvent{});
    const std::vector<Sent> expected = {{"property", "bonus_roll_balance", "17", true},
                                        {"property", "diamond_balance", "0", true},
                                        {"content_refresh", "", "", false}};
    EXPECT_EQ(sent, expected);
}

// GameResult is called directly with the local id 42, so no start-up or sign-in is needed.
TEST_F(DiceAnalyticsTest, GameResultsByStatusAndIds) {
    struct Row {
        GameStatus status;
        std::optional<int32_t> winner, resigner;
        int32_t player2;
        const char* result;
    };
    // Which id decides depends on the status. Rejected looks at the second player: 42 gives
    // "you_declined", 7 gives "opponent_declined". Won compares the winner with 42, and Resigned
    // compares the resigner with 42. The statuses of unfinished or expired games give "unknown"
    // whatever the ids are.
    const Row rows[] = {
        {GameStatus::Rejected, {}, {}, 42, "you_declined"},
        {GameStatus::Rejected, {}, {}, 7, "opponent_declined"},
        {GameStatus::Won, 42, {}, 7, "player_won"},
        {GameStatus::Won, 7, {}, 7, "player_lost"},
        {GameStatus::Won, {}, {}, 7, "player_lost"},  // no winner id at all
        {GameStatus::Tied, {}, {}, 7, "tied"},
        {GameStatus::Resigned, {}, 42, 7, "player_forfeited"},
        {GameStatus::Resigned, {}, 7, 7, "opponent_forfeited"},
        {GameStatus::Requested, {}, {}, 7, "unknown"},
        {GameStatus::Playing, {}, {}, 7, "unknown"},
        {GameStatus::Expired, {}, {}, 7, "unknown"},
        {GameStatus::Searching, {}, {}, 7, "unknown"},
        {GameStatus::Finalizing, {}, {}, 7, "unknown"},
    };
    for (const Row& row : rows) {
        // Each row gets a fresh game, so no winner or resigner carries over from the row before.
        auto game = PvPGame(row.status);
        game->WinningPlayerId = row.winner;
        game->ResigningPlayerId = row.resigner;
        game->Player2->UserId = row.player2;
        EXPECT_EQ(DiceAnalytics::GameResult(GameOverEvent(game, nullptr, nullptr), 42), row.result)
            << static_cast<int>(row.status);
    }
    auto won = PvPGame(GameStatus::Won);
    // With this winner a plain game would give "player_won". The DMS type turns it into "unknown",
    // so the game type outranks the status.
    won->WinningPlayerId = 42;
    EXPECT_EQ(DiceAnalytics::GameResult(GameOverEvent(won, nullptr, nullptr, GameType::DMS), 42), "unknown");
    // An event without a game is accepted and gives "unknown"; the null pointer must be checked
    // before the status is read.
    EXPECT_EQ(DiceAnalytics::GameResult(GameOverEvent(nullptr, nullptr, nullptr), 42), "unknown");
}

TEST_F(DiceAnalyticsTest, EndOfTurnActionNames) {
    // Indexed by the number of the action, so the order here is that of the enum: moving an action
    // or inserting one in the middle shifts the names after it. The first and the last value both
    // give "unknown".
    const char* names[] = {"unknown",       "smart_match",          "aid_inbox",        "buddy_list",
                           "rematch",       "play_pvp_turn",        "play_single_player_turn",
                           "play_tournament_turn", "challenge",     "enter_tournament", "start_single_player",
                           "nudge",         "store",                "new_game_menu",    "unknown"};
    // Runs from 0 to 14 and so needs exactly fifteen names in the table above; the bound and the
    // table have to grow together.
    for (int value = 0; value <= 14; ++value)
        EXPECT_EQ(DiceAnalytics::GetEndOfTurnActionName(static_cast<EndOfTurnAction>(value)), names[value]) << value;
}

TEST_F(DiceAnalyticsTest, BonusRollGivesFourParametersWithoutATowerAndEightWithOne) {
    StartFully();
    Game game;
    // The tournament id alone makes is_tournament true. Without a type, is_premium_tournament is
    // sent as false and not as null.
    game.TournamentId = std::string("t-1");  // a premium tournament type left empty
    BonusRollUsedEvent plain;
    plain.WasFree = true;
    // Game and Tower are plain pointers to locals of this test, which stay alive until after the
    // last check.
    plain.Game = &game;
    DomainEvents::Raise(plain);

    Duvevoze::Zidavo::Common::TowerInfoModel tower;
    tower.Tower = std::make_shared<Duvevoze::Zidavo::Common::TowerModel>();
    tower.Tower->Id = std::string("tower-9");
    tower.Status = std::make_shared<Duvevoze::Zidavo::Common::TowerStatusModel>();
    // The tier goes out as the number 2, but the master challenge index 11 goes out as the text
    // "11". The level is never set and is sent as null. Without a tower these four keys are
    // absent, not null.
    tower.Status->SetTierIndex(2);
    tower.Status->SetMasterChallengeIndex(11);
    Game premium;
    premium.TournamentId = std::string("t-2");
    premium.TournamentType = Duvevoze::Common::TournamentType::Premium;
    BonusRollUsedEvent dms;
    dms.Game = &premium;
    dms.Tower = &tower;
    DomainEvents::Raise(dms);

    ASSERT_EQ(Events().size(), 2u);
    EXPECT_EQ(Events()[0].Value,
              R"({"action":"use_free","is_tournament":true,"is_premium_tournament":false,"is_dms":false})");
    EXPECT_EQ(Events()[1].Value,
              R"({"action":"use_inventory","is_tournament":true,"is_premium_tournament":true,"is_dms":true,)"
              R"("dms_tier":2,"dms_level":null,"dms_tower_id":"tower-9","dms_master_id":"11"})");
    EXPECT_FALSE(Events()[1].Marketing);
}

TEST_F(DiceAnalyticsTest, TrackEventBuildsItsMapFromPairsAndIgnoresALastKeyWithoutValue) {
    // The list is read in pairs. The second "a" replaces the value 1 but keeps the first place,
    // which gives {"a":"again","b":true}; "dangling" has no partner and is dropped. No start-up is
    // needed for a direct call.
    analytics->TrackEvent("e", false, {"a", 1, "b", true, "a", "again", "dangling"});
    // Without a list the parameters are an empty object, not null.
    analytics->TrackEvent("none", true);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Value, R"({"a":"again","b":true})");
    EXPECT_EQ(sent[1], (Sent{"event", "none", "{}", true}));
}

TEST_F(DiceAnalyticsTest, AnInactiveExperimentsServiceDoesNotHoldBackTheTableOnceSignedIn) {
    newBoard = true;
    analytics->Start();
    // The event is lost and not kept for later: the full list compared after sign-in has no trace
    // of it.
    DomainEvents::Raise(PvPGameStartedEvent{});  // before sign-in: not reported
    analytics->Update();
    // The app_active event has not gone out either: it has to wait for sign-in as the game events
    // do.
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(analytics->IsStartComplete());

    signedIn = true;
    // Experiments are neither active nor started, yet one Update after sign-in completes the
    // start. Waiting for a service that is not active would hold it back for good.
    analytics->Update();
    EXPECT_TRUE(analytics->IsStartComplete());
    EXPECT_TRUE(attributionRevenueOff);
    // The order counts. The profile gets the store as "Google" while the experiments attribute is
    // "google", and the last entry is there because newBoard is true.
    const std::vector<Sent> startUp = {
        {"user", "42", "", false},
        {"crash_user", "42", "", false},
        {"store", "Google", "", false},
        {"experiments", "sys.store", R"("google")", false},
        {"property", "shorthand_app_name", R"("Vuzezuv")", false},
        {"event", "app_active", "{}", true},
        {"property", "GameboardStyle", R"("SingleScreen")", false},
    };
    EXPECT_EQ(sent, startUp);
    sent.clear();
    DomainEvents::Raise(PvPGameStartedEvent{});
    // Exactly one event: the handlers are in place now, and the repeated Update calls did not
    // register them twice.
    EXPECT_EQ(Events().size(), 1u);
}

TEST_F(DiceAnalyticsTest, AnActiveExperimentsServiceIsWaitedForAndTheTokenIsHandedOverOnce) {
    experimentsActive = true;
    signedIn = true;
    socialConnected = true;
    analytics->Start();
    // Signed in, but the active experiments service has not started, so the start stays open. The
    // device token is still empty and is not handed over.
    analytics->Update();
    EXPECT_FALSE(analytics->IsStartComplete());
    EXPECT_TRUE(servicesToken.empty());
    token = "tok-1";
    // The token goes out as soon as there is one, while the start is still waiting for the
    // experiments.
    analytics->Update();
    EXPECT_EQ(servicesToken, "tok-1");
    // A later token is ignored: after this Update the services still hold "tok-1".
    token = "tok-2";
    experimentsStarted = true;
    analytics->Update();
    EXPECT_EQ(servicesToken, "tok-1");
    EXPECT_TRUE(analytics->IsStartComplete());
    // The account was connected before the start, so the marks are set during start-up without a
    // FacebookConnectedEvent. Searching the list leaves the other start-up calls out of this
    // check.
    EXPECT_NE(std::find(sent.begin(), sent.end(), Sent{"property", "fb_connected", "true", false}), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), Sent{"experiments", "fb_connected", "true", false}), sent.end());
    // The device token must not appear in the log. Both test tokens begin with "tok-", so one
    // search covers them.
    for (const std::string& line : log) EXPECT_EQ(line.find("tok-"), std::string::npos);
}

TEST_F(DiceAnalyticsTest, AResumeCountsAsAnAppOpenFromNinetySeconds) {
    // Without a pause there is nothing to measure from, so this resume sends nothing and leaves no
    // breadcrumb.
    analytics->OnApplicationResume(true);  // never paused
    analytics->OnApplicationPause();
    now += 89.9;
    analytics->OnApplicationResume(true);
    EXPECT_TRUE(sent.empty());
    // Now 90.0 seconds after the pause, and the limit itself counts. The time is still measured
    // from the single pause, because the short resume at 89.9 did not clear it.
    now += 0.1;
    analytics->OnApplicationResume(false);  // not playing
    EXPECT_TRUE(sent.empty());
    // The resume while not playing did not use up the pause either, so this one counts. It sends
    // the app name and app_active again, as start-up does, with the app open before them.
    analytics->OnApplicationResume(true);
    const std::vector<Sent> opened = {{"app_open", "", "", false},
                                      {"property", "shorthand_app_name", R"("Vuzezuv")", false},
                                      {"event", "app_active", "{}", true}};
    EXPECT_EQ(sent, opened);
    // Four resumes leave only one "App unpaused", so a resume does not always leave a breadcrumb.
    EXPECT_EQ(breadcrumbs, (std::vector<std::string>{"App paused", "App unpaused"}));
}

TEST_F(DiceAnalyticsTest, FlushEventsFlushesAndSaysSo) {
    analytics->FlushEvents();
    EXPECT_EQ(flushes, 1);
    // The list is compared whole, so this also holds the constructor to logging nothing.
    EXPECT_EQ(log, std::vector<std::string>{"Events flushed"});
}

}  // namespace
}  // namespace Zidavo::Client

#include "analytics/UserAttributeStore.h"

namespace Talvion {
namespace {

// AttributesRecord sorts each attribute by the type of its JSON value into one of three maps, and
// AttributesAsJson puts the maps together again.
TEST(UserAttributeStoreTest, AttributesFileByTypeAndComeBackMerged) {
    // Five attributes, of which three can be filed: 12 as an integer, 0.5 as a float, "google" as
    // a text. The list and the null fit none of the maps.
    const AnyValue attributes = AnyValue::parse(R"({"level":12,"ratio":0.5,"store":"google","list":[1],"none":null})");
    const auto record = AttributesRecord(attributes);
    // The maps are optional parts of the record, so all three are checked before they are read
    // through.
    ASSERT_TRUE(record->IntAttributes && record->FloatAttributes && record->StringAttributes);
    EXPECT_EQ(record->IntAttributes->at("level"), 12);
    // 0.5 has an exact binary form, so the float can be compared for equality; a value like 0.1
    // would differ from its double.
    EXPECT_EQ(record->FloatAttributes->at("ratio"), 0.5f);
    EXPECT_EQ(record->StringAttributes->at("store"), "google");
    // The sum shows that the list and the null were dropped and not filed under some other type.
    EXPECT_EQ(record->IntAttributes->size() + record->FloatAttributes->size() + record->StringAttributes->size(), 3u);
    const AnyValue back = AttributesAsJson(*record);
    EXPECT_EQ(back["level"], 12);
    EXPECT_EQ(back["ratio"], 0.5f);
    EXPECT_EQ(back["store"], "google");
    // The way back can't restore what was dropped: five attributes went in and three come out.
    EXPECT_EQ(back.size(), 3u);
}

}  // namespace
}  // namespace Talvion

namespace Zidavo::Client {
namespace {

TEST_F(DiceAnalyticsTest, WeeklyRewardsAreOneItemTransactionsOfTheirTier) {
    Duvevoze::Common::WeeklyChallengeGoalEarnedEvent early;
    early.RewardTier = "tier1";
    early.FeaturedItemCommodityKey = "Early.VanityDice";
    // Not signed in yet, so this leaves the start incomplete and the reward raised next finds no
    // handler.
    analytics->Start();
    DomainEvents::Raise(early);  // registered with the rest of the table, once signed in and started
    EXPECT_TRUE(transactions.empty());
    signedIn = experimentsActive = experimentsStarted = true;
    // Completes the start and registers the handlers. The early reward is not made up for: the
    // final list holds nothing for "Early.VanityDice".
    analytics->Update();
    ASSERT_TRUE(analytics->IsStartComplete());
    Duvevoze::Common::WeeklyChallengeRewardReceivedEvent noBox;
    noBox.RewardTier = "tier1";
    DomainEvents::Raise(noBox);  // the developer's event without a box: not recorded
    Duvevoze::Common::WeeklyChallengeRewardReceivedEvent box;
    // For a received reward the item is the id of the box; for an earned goal it is the commodity
    // key. Both have quantity 1 and carry the tier as an extra pair of name and value.
    box.PrizeBox = std::make_shared<Duvevoze::Common::PrizeBoxes::PrizeBoxDto>();
    box.PrizeBox->Id = "box-7";
    box.RewardTier = "tier3";
    DomainEvents::Raise(box);
    Duvevoze::Common::WeeklyChallengeGoalEarnedEvent goal;
    goal.RewardTier = "tier2";
    goal.FeaturedItemCommodityKey = "Rainbow.VanityDice";
    DomainEvents::Raise(goal);
    EXPECT_EQ(transactions, (std::vector<std::string>{"game_transaction_item|WeeklyChallenge|box-7|1|tier|tier3",
                                                      "game_transaction_item|WeeklyChallenge|Rainbow.VanityDice|1|tier|tier2"}));
}

TEST_F(DiceAnalyticsTest, DuplicateDiceGiftsAreTransactionsOfTheDice) {
    StartFully();
    Duvevoze::Common::DuplicateDiceGiftEvent received;
    // The quantity keeps its sign, so -1 and 1 reach the transaction as they are. Gifts carry no
    // extras, and the line ends with the quantity.
    received.Quantity = -1;
    received.DuplicateDiceItem = "Rainbow.VanityDice";
    DomainEvents::Raise(received);
    Duvevoze::Common::DuplicateDiceGiftEvent given;
    given.Quantity = 1;  // no key held: no item (nil, not an empty text)
    DomainEvents::Raise(given);
    EXPECT_EQ(transactions, (std::vector<std::string>{"game_transaction_item|DuplicateDiceGift|Rainbow.VanityDice|-1",
                                                      "game_transaction_item|DuplicateDiceGift|<nil>|1"}));
}

}  // namespace
}  // namespace Zidavo::Client
