// The gifting game's manager: who the creation names as opponent, what each
// reply to it does, which pushes open the recipient's popup, the server's
// offer, and the developer commands (outside release builds, logging counts);
// the end-of-game hand-over to the gift-complete screen and its flags.
#include <gtest/gtest.h>

#include <map>

#include "core/commands/CommandRegistry.h"
#include "events/gifting/GiftDuplicateManager.h"
#include "events/gifting/RecurringChallengeGiftCompleteManager.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/PushMessageEvents.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/game/GameDto.h"
#include "records/game/GameReplies.h"
#include "records/user/AccountRecords.h"
#include "services/realtime/ServerEvents.h"
#include "services/accounts/UserService.h"
#include "tests/events/EventsFixture.h"
#include "tests/support/FeatureSet.h"
#include "ui/framework/alerts/AlertEvent.h"

namespace EventsTests {
namespace {

using Duvevoze::Zidavo::Common::DiceCreateGiftingGameRequest;
using Duvevoze::Zidavo::Common::GameDto;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Duvevoze::Zidavo::Common::GameInfoDto;
using Duvevoze::Zidavo::Common::GameListResponse;
using Duvevoze::Zidavo::Common::PushMessageType;
using Duvevoze::Zidavo::Common::GiftingGame::GiftingGameAvailableEvent;
using Zidavo::Client::GiftDuplicateManager;
using Zidavo::Client::IGamesManager;
using Zidavo::Client::PushMessageReceivedEvent;

constexpr const char* CreateRoute = "games/gifting-game";

// Holds each download until the test answers it; counts the boards opened.
class HeldGames final : public IGamesManager {
public:
    // Answers null inside the call itself, so a caller that waits on this callback goes on at once
    // with no turn.
    void GetGameTurnDto(const std::string&, std::function<void(Ptr<Zidavo::Client::LocalDtos::GameTurnDto>)> callback) override {
        callback(nullptr);
    }
    void UpdateCachedGameTurnDtos(Ptr<Zidavo::Client::LocalDtos::GameTurnDto>) override {}
    void RemoveCachedGameTurnDtos(const std::string&) override {}
    // The overrides with empty bodies drop the handler they are given. A path that came to wait
    // for a reply from one of them would stop silently here, not fail.
    void SubmitTurn(const Zidavo::Client::GameData&, bool, bool, bool, bool, TurnReplyHandler) override {}
    void ActivatePvPTripleReplay(const std::string&, Ptr<Zidavo::Client::PlayerDto>, TripleReplayCallback) override {}
    void ActivateDMSTripleReplay(const std::string&, const std::string&, Ptr<Zidavo::Client::PlayerDto>,
                                 std::function<void(Ptr<Duvevoze::Zidavo::Common::MutateGameResponse>, ErrorPtr)>) override {}
    // Keeps a single handler: a second download asked for before Deliver replaces the first one,
    // whose reply is then lost, although `downloads` still lists both ids. The tests therefore
    // answer each download before starting the next.
    void DownloadGame(const std::string& gameId, TurnReplyHandler handler) override {
        downloads.push_back(gameId);
        pending = std::move(handler);
    }
    void DeclineGameRequest(const std::string&, TurnReplyHandler) override {}
    void UpdateCachedLocalGame(Ptr<GameDto>, bool) override {}
    // Records "" for a reply without a game or a game without an id, so an attempt to open nothing
    // still shows in `opened`. It reports success whatever it was given.
    bool TryToOpenGame(const GameResponsePtr& response) override {
        opened.push_back(response && response->Game ? response->Game->GameId.value_or("") : "");
        return true;
    }
    // Read from `mode` at every call, so a test can switch boards halfway, as the creation test
    // does before "g-4".
    BoardMode CurrentBoardMode() override { return mode; }

    // Answers the held download with the game `id` (none: no game), or with an error.
    void Deliver(std::optional<std::string> id, bool failed = false) {
        // A failed ASSERT leaves only this helper; the calling test records the failure and runs
        // on.
        ASSERT_TRUE(pending) << "no download held";
        // The handler is moved out and `pending` cleared before the call. If the handler asks for
        // another download, DownloadGame stores the new handler in `pending`; clearing afterwards
        // would wipe it out.
        auto handler = std::move(pending);
        pending = nullptr;
        if (failed) {
            handler(std::make_shared<Duvevoze::Common::Error>(500, std::string("Server error"), Duvevoze::Common::HttpStatusCode{500}),
                    nullptr);
            return;
        }
        auto reply = std::make_shared<GameGetResponse>();
        // Deliver("g-3") gives a reply whose game is g-3, while Deliver(nullopt) gives a reply
        // that is not null but holds no game. With `failed` set the id is ignored and the handler
        // gets an error and a null reply.
        if (id) {
            reply->Game = std::make_shared<GameDto>();
            reply->Game->GameId = *id;
        }
        handler(nullptr, reply);
    }

    std::vector<std::string> downloads;
    std::vector<std::string> opened;
    TurnReplyHandler pending;
    BoardMode mode = BoardMode::New;
};

// With no id the reply exists but its Game stays null, which is the case the manager logs as null
// data. The autoplay test uses the same reply and adds the two players' scores to it.
Ptr<GameGetResponse> Created(std::optional<std::string> id) {
    auto reply = std::make_shared<GameGetResponse>();
    if (id) {
        reply->Game = std::make_shared<GameDto>();
        reply->Game->GameId = std::move(id);
    }
    return reply;
}

Ptr<GameInfoDto> Summary(const std::string& id) {
    auto summary = std::make_shared<GameInfoDto>();
    summary->GameId = id;
    return summary;
}

// Wires the manager to the test through its static hooks: queued requests, readiness, summaries,
// panels and popups all end in the members below. The manager itself is not created in SetUp,
// because one test needs it running before it is ready to play.
class GiftTest : public EventManagerTest {
protected:
    // The manager asks this same object each time, so changing `features.on` in the middle of a
    // test takes effect at the next command, offer or creation.
    DiceTests::FeatureSet features{{"RecurringChallenges"}};
    HeldGames games;
    GiftDuplicateManager* gift = nullptr;
    std::vector<std::string> alerts;
    int panels = 0;
    std::vector<std::string> popups;
    std::vector<Ptr<GameInfoDto>> summaries;
    Duvevoze::Client::Services::DomainEventSubscription onAlert;

    void SetUp() override {
        EventManagerTest::SetUp();
        CommonServiceFactory::Register<Duvevoze::Client::Services::IFeatureGate>(features);
        CommonServiceFactory::Register<IGamesManager>(games);
        // The name is copied before the request is moved; after the move `r` is empty and reading
        // MethodName from it would dereference null.
        GiftDuplicateManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) {
            sent.push_back(r->MethodName);
            requests.push_back(std::move(r));
        });
        // Reads the fixture's `ready` whenever the manager asks, so a test can turn it on after
        // the manager exists.
        GiftDuplicateManager::SetReadyToPlayTest([this] { return ready; });
        GiftDuplicateManager::SetSummariesSource([this] { return summaries; });
        GiftDuplicateManager::SetPanelOpener([this] { ++panels; });
        // Dereferences the summary without a check, so the manager must have found the game before
        // it opens the popup. A failed lookup has to end in the alert instead.
        GiftDuplicateManager::SetRequestPopupOpener(
            [this](const Ptr<GameInfoDto>& summary) { popups.push_back(summary->GameId.value_or("")); });
        onAlert = Duvevoze::Client::Services::DomainEvents::Subscribe<KivoGUI::AlertEvent>(
            [this](const KivoGUI::AlertEvent& alert) { alerts.push_back(alert.Title); });
    }
    void TearDown() override {
        // The order matters. The alert subscription goes first, then the world with the manager in
        // it, and only then the hooks and services the manager uses. The hooks are static and
        // capture `this`, so any left set would outlive the fixture and point at a destroyed
        // object.
        onAlert = {};
        world.reset();
        GiftDuplicateManager::SetRequestQueue(nullptr);
        GiftDuplicateManager::SetReadyToPlayTest(nullptr);
        GiftDuplicateManager::SetSummariesSource(nullptr);
        GiftDuplicateManager::SetPanelOpener(nullptr);
        GiftDuplicateManager::SetRequestPopupOpener(nullptr);
        CommonServiceFactory::Unregister<IGamesManager>(games);
        CommonServiceFactory::Unregister<Duvevoze::Client::Services::IFeatureGate>(features);
        EventManagerTest::TearDown();
    }
    // Adds the manager, turns on both readiness conditions and runs two frames, so that it notices
    // them and starts listening. Commands, pushes and offers are expected to work only after this.
    void StartGift() {
        gift = &world->CreateObject("Singletons").AddComponent<GiftDuplicateManager>();
        Zidavo::Client::AppConfig::SetIsDuvevozeServicesInitialized(true);
        ready = true;
        Step(2);
    }
    // Returns the first creation in `requests`, not the latest, so a test that creates several
    // games must clear the list between them. A request whose record has another type gives null,
    // which the caller's ASSERT_NE catches.
    std::shared_ptr<const DiceCreateGiftingGameRequest> CreationBody() {
        for (const auto& r : requests)
            if (r->MethodName == CreateRoute) return std::dynamic_pointer_cast<const DiceCreateGiftingGameRequest>(r->RequestRecord());
        return nullptr;
    }
    // The tests check `downloads` straight after this call with no Step between, so they rely on
    // Raise reaching the manager before it returns.
    void Push(PushMessageType type, bool fromAppOpen, const std::string& gameId = "g-push") {
        PushMessageReceivedEvent push;
        push.Message.Type = type;
        push.Message.GameId = gameId;
        push.IsFromAppOpen = fromAppOpen;
        Duvevoze::Client::Services::DomainEvents::Raise(push);
    }
};

TEST_F(GiftTest, TheCreationNamesTheBuddyUnlessFeelingLuckyAndNeedsTheFeature) {
    struct Row {
        const char* name;
        bool lucky;
        int32_t selected;
        bool featureOn;
        bool sent;
        std::optional<int32_t> opponent;
    };
    // An absent opponent and -1 are different requests: feeling lucky leaves the field unset even
    // with buddy 44 chosen, while no choice sends the number -1.
    const Row rows[] = {
        {"feeling lucky ignores the chosen buddy", true, 44, true, true, std::nullopt},
        {"the chosen buddy", false, 44, true, true, 44},
        {"no buddy chosen sends -1 as it stands", false, -1, true, true, -1},
        {"feature off: no request", false, 44, false, false, std::nullopt},
    };
    StartGift();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Leaves only this row's request for RequestsTo and CreationBody to find. None of these
        // creations is answered, so the rows also show that a waiting creation does not hold back
        // the next one.
        requests.clear();
        features.on = row.featureOn ? std::set<std::string>{"RecurringChallenges"} : std::set<std::string>{};
        gift->SetDuplicateItemCommodityKey("Rainbow.VanityDice");
        gift->SetSelectedFriendId(row.selected);
        gift->StartGiftGame(row.lucky);
        ASSERT_EQ(RequestsTo(CreateRoute), row.sent ? 1 : 0);
        if (!row.sent) continue;
        const auto body = CreationBody();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->OpponentUserId, row.opponent);
        EXPECT_EQ(body->CommodityKey, "Rainbow.VanityDice");
        EXPECT_TRUE(requests.front()->Obfuscated());
    }
}

TEST_F(GiftTest, EachReplyToTheCreationAlertsLogsOrOpensTheGame) {
    // The counts run on through the whole test. Alerts go to 1 after the error reply, stay at 1
    // for the reply without a game, reach 2 and 3 for the two bad downloads, and stay at 3 through
    // both boards.
    StartGift();
    gift->SetSelectedFriendId(44);

    // An error reply: the alert and "Failed", nothing downloaded.
    gift->StartGiftGame(false);
    Fail(CreateRoute);
    EXPECT_EQ(alerts, (std::vector<std::string>{"OpenGameErrorTitle"}));
    EXPECT_TRUE(log->Has("Failed"));
    EXPECT_TRUE(games.downloads.empty());

    // A reply without a game: only the log line.
    gift->StartGiftGame(false);
    Answer(CreateRoute, Created(std::nullopt));
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(log->Has("Got response with null data"));
    EXPECT_TRUE(games.downloads.empty());

    // A created game is downloaded; a failed download alerts and opens nothing.
    gift->StartGiftGame(false);
    // The id is followed from end to end: the creation's reply names g-1, the manager downloads
    // g-1, and a good download hands its game to TryToOpenGame.
    Answer(CreateRoute, Created("g-1"));
    EXPECT_EQ(games.downloads, (std::vector<std::string>{"g-1"}));
    games.Deliver(std::nullopt, /*failed=*/true);
    EXPECT_EQ(alerts.size(), 2u);
    EXPECT_TRUE(games.opened.empty());

    // A download without a game alerts the same way.
    gift->StartGiftGame(false);
    Answer(CreateRoute, Created("g-2"));
    games.Deliver(std::nullopt);
    EXPECT_EQ(alerts.size(), 3u);

    // The new board opens the downloaded game.
    gift->StartGiftGame(false);
    Answer(CreateRoute, Created("g-3"));
    games.Deliver("g-3");
    EXPECT_EQ(games.opened, (std::vector<std::string>{"g-3"}));

    // The legacy board with no board screen loaded: nothing opens, nothing alerts.
    games.mode = IGamesManager::BoardMode::Legacy;
    gift->StartGiftGame(false);
    Answer(CreateRoute, Created("g-4"));
    // Deliver fails the test if no download is held, so this line also shows that the legacy board
    // still downloads the game. The board mode decides only what happens to the reply.
    games.Deliver("g-4");
    EXPECT_EQ(games.opened.size(), 1u);
    EXPECT_EQ(alerts.size(), 3u);
    // The held dice and buddy are as they were.
    EXPECT_EQ(gift->SelectedFriendId(), 44);
}

TEST_F(GiftTest, OnlyTheGiftPushThatOpenedTheAppOpensTheRequestPopup) {
    // Added by hand, not through StartGift, so that the manager runs two frames while neither
    // readiness condition holds.
    gift = &world->CreateObject("Singletons").AddComponent<GiftDuplicateManager>();
    Step(2);
    // Not ready to play yet: the push handler is not listening.
    Push(PushMessageType::GiftGameChallengeForRecipient, true);
    EXPECT_TRUE(games.downloads.empty());
    Zidavo::Client::AppConfig::SetIsDuvevozeServicesInitialized(true);
    ready = true;
    Step(2);

    Push(PushMessageType::GiftGameChallengeForRecipient, false);  // while the app is open
    Push(PushMessageType::Turn, true);
    Push(PushMessageType::Invite, true);
    // Covers four pushes: the one raised before the manager was ready and the three above. The
    // first is therefore dropped, not kept and replayed once the manager starts listening.
    EXPECT_TRUE(games.downloads.empty());

    // The wanted game comes second, so a manager that took the first summary without comparing ids
    // would open "other" and fail.
    summaries = {Summary("other"), Summary("g-push")};
    Push(PushMessageType::GiftGameChallengeForRecipient, true);
    ASSERT_EQ(games.downloads, (std::vector<std::string>{"g-push"}));
    games.Deliver("g-push");
    EXPECT_EQ(popups, (std::vector<std::string>{"g-push"}));
    EXPECT_TRUE(alerts.empty());

    // A game missing from the summaries, and a failed download: the alert, no popup.
    Push(PushMessageType::GiftGameChallengeForRecipient, true, "g-gone");
    // The two cases fail for one reason each. "g-gone" downloads well but has no summary; "g-push"
    // has its summary but its download fails. Both must alert, and neither may reach the popup
    // opener.
    games.Deliver("g-gone");
    Push(PushMessageType::GiftGameChallengeForRecipient, true);
    games.Deliver(std::nullopt, /*failed=*/true);
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_EQ(alerts, (std::vector<std::string>{"OpenGameErrorTitle", "OpenGameErrorTitle"}));
}

TEST_F(GiftTest, TheServersOfferKeepsTheDiceAndShowsThePanel) {
    StartGift();
    std::vector<std::string> notices;
    // The subscription lasts as long as `listening`, so it has to stay in scope until the notices
    // are compared.
    auto listening = gift->ListenOnPropertyChanged([&](const std::string& name) { notices.push_back(name); });

    GiftingGameAvailableEvent offer;
    offer.CommodityKey = "Social.VanityDice";
    Duvevoze::Client::Services::DomainEvents::Raise(offer);
    EXPECT_EQ(gift->DuplicateItemCommodityKey(), "Social.VanityDice");
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(notices, (std::vector<std::string>{"DuplicateItemCommodityKey"}));

    // No key, or the feature off: nothing opens and the held dice stays.
    Duvevoze::Client::Services::DomainEvents::Raise(GiftingGameAvailableEvent{});
    // The offer raised after this carries a valid key that differs from the held one. The key
    // staying at Social.VanityDice thus shows that the feature check stopped the offer, not that
    // the same value was set again.
    features.on.clear();
    offer.CommodityKey = "Rainbow.VanityDice";
    Duvevoze::Client::Services::DomainEvents::Raise(offer);
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(gift->DuplicateItemCommodityKey(), "Social.VanityDice");
}

// The offer as the realtime channel hands it over: field 1 holding the key
// ("0A 03 'dup'") opens the panel; bytes that do not decode, and an empty
// message (no key), are logged and open nothing.
TEST_F(GiftTest, TheOfferFromTheRealtimeChannelDecodesIntoThePanelsDice) {
    using Duvevoze::Client::Services::Realtime::ServerEvents;
    // The channel's state is shared by the whole process, so it is reset before and after the
    // test. The serializer is registered before the first message is handled, since decoding
    // depends on it.
    ServerEvents::ResetForTests();
    CommonServiceFactory::Register<ISerializer>(
        std::make_shared<ProtobufSerializer>(std::make_shared<const Zidavo::Client::Serializers>()));
    ServerEvents::Install();
    StartGift();
    // 0x0a is (1 << 3) | 2, field 1 with a length-delimited value; 0x03 is its length, and the
    // three bytes after it are the key "dup".
    ServerEvents::Handle("GiftingGameAvailableEvent", {0x0a, 0x03, 'd', 'u', 'p'});
    EXPECT_EQ(gift->DuplicateItemCommodityKey(), "dup");
    EXPECT_EQ(panels, 1);

    // The length says 5 but one byte follows, so decoding fails and the channel logs the
    // exception. The manager receives no offer and keeps "dup".
    ServerEvents::Handle("GiftingGameAvailableEvent", {0x0a, 0x05, 'x'});  // a key cut short
    EXPECT_TRUE(log->Has("Exception forwarding server event for eventName GiftingGameAvailableEvent"));
    // Zero bytes are a valid protobuf message with every field unset. It decodes without error and
    // reaches the manager, which is why the log line differs from the one for the cut-off key.
    ServerEvents::Handle("GiftingGameAvailableEvent", {});
    EXPECT_TRUE(log->Has("Gifting game offer without a commodity key"));
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(gift->DuplicateItemCommodityKey(), "dup");
    ServerEvents::ResetForTests();
    CommonServiceFactory::Unregister<ISerializer>();
}

TEST_F(GiftTest, DeveloperCommandsAskForTheOfferAndLogTheGamesListByCountsOnly) {
    StartGift();
    // The registry is one shared instance and the commands come from the started manager, so
    // StartGift has to run first.
    auto& registry = Duvevoze::Common::CommandRegistry::Instance();
    for (const char* verb : {"loadgiftduplicatepanel", "loadgiftcompletepanel", "getgames", "loadmisterydiceanim", "ggEvent",
                             "startgiftgame", "setselectedfriendid", "AutoplayGG", "AutoplayPvp"})
        EXPECT_TRUE(registry.Find(verb).has_value()) << verb;

    // The word after the command travels as a query parameter. The command only asks the server;
    // the panel would open later, when the server's offer event arrives.
    registry.Execute("ggEvent Social.VanityDice");
    auto asked = Take("debug-menu/test-gifting-game");
    ASSERT_NE(asked, nullptr);
    ASSERT_NE(asked->QueryParams, nullptr);
    EXPECT_EQ(asked->QueryParams->Get("commoditykey"), "Social.VanityDice");

    registry.Execute("getgames");  // no signed-in user: refused and logged
    EXPECT_EQ(RequestsTo("games"), 0);
    CommonServiceFactory::Register<Duvevoze::Client::Services::UserService>(
        std::make_shared<Duvevoze::Client::Services::UserService>());
    auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
    user->Id = 12;
    Duvevoze::Client::Services::UserService::Instance().SetUser(user);
    registry.Execute("getgames");
    auto list = std::make_shared<GameListResponse>();
    // The ids are chosen to be easy to find in the log. The reply must be logged as ShowGames=2,
    // and "secret-game" must not appear anywhere, which keeps game ids out of the log.
    list->ShowGames->push_back(Summary("secret-game-1"));
    list->ShowGames->push_back(Summary("secret-game-2"));
    Answer("games", list);
    EXPECT_TRUE(log->Has("ShowGames=2"));
    EXPECT_FALSE(log->Has("secret-game"));
    registry.Execute("getgames");
    Fail("games");
    EXPECT_TRUE(log->Has("Error getting games list from API: Server error"));
    Duvevoze::Client::Services::UserService::Instance().SetUser(nullptr);
    CommonServiceFactory::Unregister<Duvevoze::Client::Services::UserService>();

    // Besides showing the panel this command puts a sample dice into the manager, which is what
    // the next line reads back.
    registry.Execute("loadgiftcompletepanel");
    EXPECT_EQ(gift->DuplicateItemCommodityKey(), "Rainbow.VanityDice");
    registry.Execute("setselectedfriendid 7");
    EXPECT_EQ(gift->SelectedFriendId(), 7);
    registry.Execute("setselectedfriendid seven");  // not a number: logged, unchanged
    EXPECT_EQ(gift->SelectedFriendId(), 7);
}

// The two autoplay commands ask the server to play a game out: "AutoplayPvp"
// with the five values typed, "AutoplayGG" for the gifting game created last
// (or the one named) with the gifting range for both players; a command that
// cannot name a game, or scores that are not numbers, sends nothing.
TEST_F(GiftTest, TheAutoplayCommandsAskTheServerToPlayTheGameOut) {
    using Duvevoze::Zidavo::Common::AutoplayRequest;
    constexpr const char* AutoplayRoute = "/games/autoplay";
    StartGift();
    auto& registry = Duvevoze::Common::CommandRegistry::Instance();
    // Gives the autoplay request just sent, or null when there was none. Take also removes the
    // request from the held ones; without that, the rows that expect nothing would find the
    // request of the row before.
    const auto body = [&]() -> std::shared_ptr<const AutoplayRequest> {
        if (RequestsTo(AutoplayRoute) == 0) return nullptr;
        auto request = Take(AutoplayRoute);
        return request ? std::dynamic_pointer_cast<const AutoplayRequest>(request->RequestRecord()) : nullptr;
    };
    struct Row {
        const char* name;
        const char* command;
        std::optional<std::string> gameId;  // none: nothing sent
        int32_t min, max, opponentMin, opponentMax;
    };
    // These rows must run before any gifting game is created. Once the manager remembers one, the
    // bare "AutoplayGG" of the first row would send a request.
    const Row before[] = {
        {"no gifting game started yet", "AutoplayGG", std::nullopt, 0, 0, 0, 0},
        {"a named gifting game", "AutoplayGG g-7", "g-7", 100, 250, 100, 250},
        {"the five values as typed", "AutoplayPvp g-8 10 20 30 40", "g-8", 10, 20, 30, 40},
        {"too few values", "AutoplayPvp g-8 10 20 30", std::nullopt, 0, 0, 0, 0},
        {"a score that is no number", "AutoplayPvp g-8 10 twenty 30 40", std::nullopt, 0, 0, 0, 0},
    };
    for (const Row& row : before) {
        SCOPED_TRACE(row.name);
        registry.Execute(row.command);
        const auto sent = body();
        ASSERT_EQ(sent != nullptr, row.gameId.has_value());
        if (!sent) continue;
        EXPECT_EQ(sent->GameId, row.gameId);
        EXPECT_EQ(sent->MinScore, row.min);
        EXPECT_EQ(sent->MaxScore, row.max);
        EXPECT_EQ(sent->OpponentMinScore, row.opponentMin);
        EXPECT_EQ(sent->OpponentMaxScore, row.opponentMax);
    }
    EXPECT_TRUE(log->Has("AutoplayGG takes a game id when no gifting game was started here"));
    EXPECT_TRUE(log->Has("AutoplayPvp takes a game id and four scores"));

    // Once a gifting game is created, the bare command plays that one.
    gift->SetSelectedFriendId(44);
    gift->StartGiftGame(false);
    // The download this reply starts is left unanswered. The bare command still finds g-9, so the
    // manager remembers the id from the creation's reply and does not wait for the game to open.
    Answer(CreateRoute, Created("g-9"));
    registry.Execute("AutoplayGG");
    auto request = Take(AutoplayRoute);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<const AutoplayRequest>(request->RequestRecord())->GameId, "g-9");

    // The reply is logged with the totals; a refusal with its reason.
    registry.Execute("AutoplayGG");
    // The log line is built from the reply's two players in order: Player1's 175, then Player2's
    // 160, giving "175 to 160".
    auto played = Created("g-9");
    played->Game->Player1 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
    played->Game->Player1->Score = 175;
    played->Game->Player2 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
    played->Game->Player2->Score = 160;
    Answer(AutoplayRoute, played);
    EXPECT_TRUE(log->Has("Autoplayed game g-9: 175 to 160"));
    registry.Execute("AutoplayGG");
    Fail(AutoplayRoute);
    EXPECT_TRUE(log->Has("Autoplay of game g-9 failed"));

    // With the feature off the gifting command does nothing.
    features.on.clear();
    // The manager still remembers g-9 here, so the missing request is due to the feature alone and
    // not to an unknown game.
    registry.Execute("AutoplayGG");
    EXPECT_EQ(RequestsTo(AutoplayRoute), 0);
}

}  // namespace
}  // namespace EventsTests

namespace EventsTests {
namespace {

using Zidavo::Client::IGiftCompleteScreen;
using Zidavo::Client::RecurringChallengeGiftCompleteManager;

// Records the games handed to it, with the time each arrived.
class HandedGames final : public IGiftCompleteScreen {
public:
    // Both lists grow together, so games[i] and stats_[i] belong to the same hand-over.
    void OnGameOver(std::shared_ptr<Zidavo::Client::Game> game, RecurringChallengeGiftCompleteManager::Stats stats) override {
        games.push_back(game);
        stats_.push_back(stats);
    }
    std::vector<std::shared_ptr<Zidavo::Client::Game>> games;
    std::vector<RecurringChallengeGiftCompleteManager::Stats> stats_;
};

// Creates the manager with no screen registered. Each test registers one when it needs it, because
// whether a screen exists at the end of the game is part of what is tested.
class GiftCompleteTest : public EventManagerTest {
protected:
    HandedGames screen;
    RecurringChallengeGiftCompleteManager* complete = nullptr;

    void SetUp() override {
        EventManagerTest::SetUp();
        complete = &world->CreateObject("Singletons").AddComponent<RecurringChallengeGiftCompleteManager>();
    }
    void TearDown() override {
        // Not every test registers the screen, so its presence is checked before it is removed.
        if (CommonServiceFactory::ServiceExists<IGiftCompleteScreen>()) CommonServiceFactory::Unregister<IGiftCompleteScreen>(screen);
        EventManagerTest::TearDown();
    }
    // Turns seconds into frames of 0.125: Seconds(2.5f) steps 20 frames and Seconds(1) steps 8.
    // The cast cuts off fractions, so times should be multiples of 0.125, which a float holds
    // exactly.
    void Seconds(float seconds) { Step(static_cast<int>(seconds / 0.125f)); }
};

TEST_F(GiftCompleteTest, TwoGamesWithinTheWaitAreEachDeliveredAfterFiveSeconds) {
    CommonServiceFactory::Register<IGiftCompleteScreen>(screen);
    auto first = std::make_shared<Zidavo::Client::Game>();
    auto second = std::make_shared<Zidavo::Client::Game>();
    auto stats = std::make_shared<Duvevoze::Zidavo::Common::DicePvPStatisticsDocument>();
    // The first game ends at 0 s and the second at 2 s. At 4.5 s nothing has arrived, at 5.5 s
    // only the first (due at 5), and at 7.5 s the second as well (due at 7), so the second does
    // not restart the first one's wait.
    complete->HandlerGameOver(first, stats);
    Seconds(2);
    complete->HandlerGameOver(second, nullptr);
    // LastGame changes at once while the first game is still waiting. Each wait must therefore
    // keep its own game and statistics; reading LastGame at delivery would hand over the second
    // game twice.
    EXPECT_EQ(complete->LastGame(), second);
    Seconds(2.5f);
    EXPECT_TRUE(screen.games.empty()) << "nothing before 5 seconds";
    Seconds(1);
    ASSERT_EQ(screen.games.size(), 1u);
    EXPECT_EQ(screen.games[0], first);
    EXPECT_EQ(screen.stats_[0], stats);
    Seconds(2);
    ASSERT_EQ(screen.games.size(), 2u);
    EXPECT_EQ(screen.games[1], second);
    EXPECT_EQ(screen.stats_[1], nullptr);
}

TEST_F(GiftCompleteTest, WithoutAGiftCompleteScreenNothingIsHandedOver) {
    complete->HandlerGameOver(std::make_shared<Zidavo::Client::Game>(), nullptr);
    // A screen that registers during the wait is not called for a hand-over that found none.
    CommonServiceFactory::Register<IGiftCompleteScreen>(screen);
    // Six seconds is past the five-second wait, so a hand-over that had merely been delayed would
    // have shown up by now.
    Seconds(6);
    EXPECT_TRUE(screen.games.empty());
    EXPECT_EQ(complete->RunningRoutineCount(), 0u);
}

TEST_F(GiftCompleteTest, EveryFlagIsAnnouncedEvenAtItsCurrentValue) {
    std::vector<std::string> notices;
    // Keeps the names in the order they are raised. The setters announce without comparing old and
    // new, so the four calls with false count as much as the last one with true: five calls, five
    // notices.
    auto listening = complete->ListenOnPropertyChanged([&](const std::string& name) { notices.push_back(name); });
    complete->SetRcGiftCompleteShowed(false);
    complete->SetRcGiftCompleteShowing(false);
    complete->SetMisteryDiceRevealAnimationShowing(false);
    complete->SetRcGiftCompleteRematch(false);
    complete->SetRcGiftCompleteShowing(true);
    EXPECT_EQ(notices, (std::vector<std::string>{"RcGiftCompleteShowed", "RcGiftCompleteShowing",
                                                 "MisteryDiceRevealAnimationShowing", "RcGiftCompleteRematch",
                                                 "RcGiftCompleteShowing"}));
    EXPECT_TRUE(complete->RcGiftCompleteShowing());
}

}  // namespace
}  // namespace EventsTests
