// The games manager's start: the board choice over first runs, stored modes
// and experiments; a missing wagering switch counts as off; game pushes by
// type and origin; sign-ins before the first sync and after a sign-out; the
// random-game link asks first.
#include "tests/games/GamesOnlineFixture.h"
#include "games/ports/GamesFeaturePorts.h"
#include "games/startup/StartUpEvents.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/board/GameData.h"
#include "gameplay/support/AlertEvent.h"
#include "services/accounts/UserEvents.h"
#include "records/competition/WageringRecords.h"
#include "devserver/FakeCodec.h"

#include <map>

namespace GamesTests {
namespace {

using Mode = GamesManager::GameboardMode;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Duvevoze::Zidavo::Common::PushMessageType;
using ErrorPtr = Zidavo::Client::IGamesManager::ErrorPtr;

// As the platform's experiments service: only a defined variable has a value.
class Experiments : public Zidavo::Client::IExperimentVariables {
public:
    bool loaded = true;
    // Handed out only for the board style variable, and only once that variable has been defined.
    std::optional<std::string> style;
    std::map<std::string, std::string> defined;  // name -> default
    bool AreVariablesLoaded() const override { return loaded; }
    void DefineVariable(const std::string& name, const std::string& defaultValue) override { defined[name] = defaultValue; }
    std::optional<std::string> Value(const std::string& name) const override {
        // A read before DefineVariable gets nothing even when style is set, so the manager has to
        // define the variable first.
        if (!defined.count(name)) return std::nullopt;
        return name == GamesManager::GameboardStyleOverrideVariable ? style : std::nullopt;
    }
};

// An unset enabled means the switch has not decided yet. The listener is dropped, so a change of
// enabled is noticed only by asking IsFeatureEnabled again.
class Activation : public Zidavo::Client::IPvPWageringActivation {
public:
    std::optional<bool> enabled;
    std::optional<bool> IsFeatureEnabled() const override { return enabled; }
    Engine::Subscription ListenOnActivationChanged(std::function<void()>) override { return {}; }
};

// The experiments object is only held here. A test that wants it in play registers it before
// starting the manager.
class StartUpTest : public GamesOnlineTest {
public:
    std::shared_ptr<Experiments> experiments = std::make_shared<Experiments>();
    // Gives -1 when nothing is stored, so a missing choice shows up as a failed comparison rather
    // than as a mode.
    int StoredMode() { return world.GetPrefs().GetInt(GamesManager::GameboardModePrefsKey, -1); }
};

TEST_F(StartUpTest, BoardChoiceOverFirstRunsStoredModesAndExperiments) {
    // stored is the preference before the start, and none means a first run. signedInFirst tells
    // whether the guest exists before the manager wakes, which decides the default of a first run.
    struct Row {
        const char* label;
        std::optional<Mode> stored;
        bool signedInFirst;
        std::optional<std::string> experiment;  // none: the variables never load
        Mode expected;
    };
    const std::vector<Row> rows = {
        {"first run, guest to come, None", std::nullopt, false, "None", Mode::newGameboard},
        {"first run, guest to come, Classic", std::nullopt, false, "Classic", Mode::legacyGameboard},
        {"first run, signed in, None", std::nullopt, true, "None", Mode::legacyGameboard},
        {"first run, signed in, SingleScreen", std::nullopt, true, "singlescreen", Mode::newGameboard},
        {"stored new, None", Mode::newGameboard, true, "None", Mode::newGameboard},
        {"stored legacy, SingleScreen", Mode::legacyGameboard, true, "SingleScreen", Mode::newGameboard},
        {"stored new, variables never load", Mode::newGameboard, true, std::nullopt, Mode::newGameboard},
    };
    CommonServiceFactory::Register<Zidavo::Client::IExperimentVariables>(experiments);
    // All rows run in one world, so each first puts back the preference, the session, the
    // experiment and the defined variables that the row before it left behind.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // Deleted before the optional write, or a first-run row would inherit the mode stored by
        // the previous row and not be a first run at all.
        world.GetPrefs().DeleteKey(GamesManager::GameboardModePrefsKey);
        if (row.stored) world.GetPrefs().SetInt(GamesManager::GameboardModePrefsKey, static_cast<int>(*row.stored));
        experiments->loaded = row.experiment.has_value();
        experiments->style = row.experiment;
        if (UserService::Instance().IsLoggedIn()) UserService::Instance().Logout();
        PumpFor(0.1);
        if (row.signedInFirst) SignInGuest();
        // Emptied so that the check after the start proves this manager defined the variable, not
        // the one of the previous row.
        experiments->defined.clear();
        GamesManager& games = StartGamesManager();
        // Defined on waking, with the default that changes nothing.
        EXPECT_EQ(experiments->defined, (std::map<std::string, std::string>{{"GameboardStyleOverride", "None"}}));
        // One frame lets the start routine begin while nobody is signed in yet.
        world.Step(0.01f);
        if (!row.signedInFirst) {
            // The first-run choice is made as soon as the user service exists.
            if (!row.stored) {
                // Holds for the Classic row too: the first run stores the new board at once, and
                // the experiment turns it to legacy only later, after the sign-in.
                EXPECT_EQ(StoredMode(), static_cast<int>(Mode::newGameboard));
            }
            SignInGuest();
        }
        ASSERT_TRUE(Pump([&] { return games.IsStarted(); }));
        // The experiment waits at most 5 s for its variables.
        for (int i = 0; i < 7; ++i) world.Step(1.0f);
        // Seven steps of one second take the world's time past that limit, so the row whose
        // variables never load is settled as well and must still hold its stored mode. The
        // preference and the manager's own answer have to agree.
        EXPECT_EQ(StoredMode(), static_cast<int>(row.expected));
        EXPECT_EQ(games.CurrentGameBoardMode(), row.expected);
        manager->GetGameObject().Destroy();
        // TearDown destroys the manager whenever this pointer is set, so it must not keep pointing
        // at one already destroyed.
        manager = nullptr;
        world.Step(0.01f);
    }
}

// Without a wagering switch the start goes on to the experiment; with one it
// waits until the switch has decided.
TEST_F(StartUpTest, AMissingWageringSwitchCountsAsOff) {
    // The experiment asks for the new board while the legacy one is stored, so a change of the
    // stored mode is the sign that the start has reached the experiment.
    experiments->style = "SingleScreen";
    CommonServiceFactory::Register<Zidavo::Client::IExperimentVariables>(experiments);
    world.GetPrefs().SetInt(GamesManager::GameboardModePrefsKey, static_cast<int>(Mode::legacyGameboard));
    SignInGuest();
    // Registered while still undecided, before the manager starts, so the start finds a switch it
    // has to wait for.
    auto activation = std::make_shared<Activation>();
    CommonServiceFactory::Register<Zidavo::Client::IPvPWageringActivation>(activation);
    GamesManager& games = StartGamesManager();
    ASSERT_TRUE(Pump([&] { return games.IsStarted(); }));
    // Time enough for the experiment to show if the start did not wait. Its variables are already
    // loaded, so only the switch can hold it back.
    PumpFor(0.2);
    EXPECT_EQ(StoredMode(), static_cast<int>(Mode::legacyGameboard)) << "waits for the undecided switch";
    // A decision of off is enough to go on, since the wait is for an answer and not for the
    // feature to be enabled.
    activation->enabled = false;
    ASSERT_TRUE(Pump([&] { return StoredMode() == static_cast<int>(Mode::newGameboard); }));

    // No switch at all: no wait.
    manager->GetGameObject().Destroy();
    manager = nullptr;
    world.Step(0.01f);
    CommonServiceFactory::Unregister<Zidavo::Client::IPvPWageringActivation>();
    // The first half left the new board stored. Without going back to legacy the last condition
    // would be true before the second manager had done anything.
    world.GetPrefs().SetInt(GamesManager::GameboardModePrefsKey, static_cast<int>(Mode::legacyGameboard));
    GamesManager& again = StartGamesManager();
    ASSERT_TRUE(Pump([&] { return again.IsStarted() && StoredMode() == static_cast<int>(Mode::newGameboard); }));
}

TEST_F(StartUpTest, GamePushesByTypeAndOrigin) {
    SignInGuest();
    // The turn updates counted below belong to the new board, so it is stored before the manager
    // starts.
    world.GetPrefs().SetInt(GamesManager::GameboardModePrefsKey, static_cast<int>(Mode::newGameboard));
    GamesManager& games = StartedAndSynced();
    // The outer optional tells a callback that has not come yet from one that came with a null
    // error.
    std::optional<ErrorPtr> created;
    Ptr<GameGetResponse> reply;
    games.CreateRandomGame(Duvevoze::Common::StartContext::Random, false, false, [&](ErrorPtr e, Ptr<GameGetResponse> r) {
        created = e;
        reply = r;
    });
    ASSERT_TRUE(Pump([&] { return created.has_value(); }));
    const std::string id = *reply->Game->GameId;
    // The new board hears of the opponent's turn only from a push that did
    // not open the app (one that did opens the game instead).
    int turnUpdates = 0;
    auto onUpdate = DomainEvents::Subscribe<Zidavo::Client::GameDataUpdateEvent>(
        [&](const Zidavo::Client::GameDataUpdateEvent& e) {
            // Adds one only for this game and this context, so updates raised for other reasons do
            // not disturb the count.
            turnUpdates += e.GameData && e.GameData->GameId == id &&
                           e.UpdateContext == Zidavo::Client::GameDataUpdateContext::NewOpponentTurn;
        });
    // downloads tells whether the push makes the manager fetch the game, unreadAdded how far the
    // unread count rises, updates how many opponent turn events the board hears.
    struct Row {
        PushMessageType type;
        bool fromAppOpen;
        bool downloads;
        int unreadAdded;
        int updates;
    };
    const std::vector<Row> rows = {
        {PushMessageType::MessageNew, false, false, 1, 0}, {PushMessageType::MessageNew, true, true, 1, 0},
        {PushMessageType::Turn, false, true, 0, 1},        {PushMessageType::Nudge, true, true, 0, 0},
        {PushMessageType::PvPWageringYourTurn, false, true, 0, 1}, {PushMessageType::TournamentInvite, true, false, 0, 0},
        {PushMessageType::Expiring, false, false, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        // Requests and unread messages add up over the rows, so each row is measured against the
        // values just before its push.
        const std::size_t before = RequestsTo("games/" + id);
        const int unread = games.FindGameSummary(id)->UnreadMessageCount;
        turnUpdates = 0;
        Zidavo::Client::PushMessageReceivedEvent push;
        push.Message.Type = row.type;
        push.Message.GameId = id;
        push.IsFromAppOpen = row.fromAppOpen;
        DomainEvents::Raise(push);
        // Waiting for the road to be idle as well lets the reply arrive before the counts are
        // read. A row without a download gets a short while in which an unwanted request would
        // show.
        if (row.downloads) ASSERT_TRUE(Pump([&] { return RequestsTo("games/" + id) == before + 1 && Idle(); }));
        else PumpFor(0.1);
        EXPECT_EQ(RequestsTo("games/" + id), before + (row.downloads ? 1 : 0));
        EXPECT_EQ(games.FindGameSummary(id)->UnreadMessageCount, unread + row.unreadAdded);
        // Turn and PvPWageringYourTurn while the app was open give one update. The nudge that
        // opened the app downloads the game too, but gives none.
        EXPECT_EQ(turnUpdates, row.updates);
    }
    // A native chat screen open on a game shows its messages as they come:
    // they are not unread there, but are for every other game.
    struct OpenNativeChat final : Zidavo::Client::INativeChat {
        std::string game;
        bool open = true;
        bool IsOpen() const override { return open; }
        std::string GameId() const override { return game; }
    };
    auto nativeChat = std::make_shared<OpenNativeChat>();
    nativeChat->game = id;
    Duvevoze::Common::CommonServiceFactory::Register<Zidavo::Client::INativeChat>(nativeChat);
    struct ChatRow {
        std::string chatGame;
        bool open;
        int unreadAdded;
    };
    // A message stays read only if the chat is open and shows this very game. The second row
    // breaks the one condition, the third the other, and both add one unread message.
    for (const ChatRow& row : std::vector<ChatRow>{{id, true, 0}, {"another", true, 1}, {id, false, 1}}) {
        SCOPED_TRACE(row.chatGame + (row.open ? " open" : " ended"));
        nativeChat->game = row.chatGame;
        nativeChat->open = row.open;
        const int unread = games.FindGameSummary(id)->UnreadMessageCount;
        Zidavo::Client::PushMessageReceivedEvent push;
        push.Message.Type = PushMessageType::MessageNew;
        push.Message.GameId = id;
        DomainEvents::Raise(push);
        // Read straight after Raise with no frame between, so the count must change while the
        // event is being handled.
        EXPECT_EQ(games.FindGameSummary(id)->UnreadMessageCount, unread + row.unreadAdded);
    }
    // Taken out again by the test that put it in, so that the open chat does not go on deciding
    // what counts as unread.
    Duvevoze::Common::CommonServiceFactory::Unregister<Zidavo::Client::INativeChat>();
}

TEST_F(StartUpTest, ALoginReloadsTheGamesOnlyAfterTheFirstMergedSync) {
    SignInGuest();
    // The first games list fails: started, but nothing merged yet.
    server.PushReply("games", Dice::Testing::ScriptedReply::Html(404));
    GamesManager& games = StartGamesManager();
    // The failed list still counts as one request. Waiting for the store to be read gives the next
    // check a true value that a reload would turn to false.
    ASSERT_TRUE(Pump([&] { return games.IsStarted() && RequestsTo("games") == 1 && games.IsStoreRead() && Idle(); }));
    ASSERT_FALSE(games.SummariesLoaded());
    // Raised by hand, with the same guest still signed in, so that only the manager's answer to
    // the event is under test.
    DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedInEvent{});
    EXPECT_TRUE(games.IsStoreRead()) << "no reload before the first merged sync";
    PumpFor(0.2);
    EXPECT_EQ(RequestsTo("games"), 1u);

    // Asks for the list a second time, now without the scripted failure, which gives the first
    // merged sync.
    games.UpdateGameSummaries();
    ASSERT_TRUE(Pump([&] { return games.SummariesLoaded() && Idle(); }));
    DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedInEvent{});
    EXPECT_FALSE(games.IsStoreRead()) << "the cache files are read again";
    // Three requests in all: the failed one, the update asked for above, and the reload caused by
    // the login event.
    ASSERT_TRUE(Pump([&] { return games.IsStoreRead() && RequestsTo("games") == 3 && Idle(); }));
}

// A sign-out empties the store; the next sign-in fills it again as the start
// does, once that player is ready to play: the files, then the games list
// under the new player's session, once.
TEST_F(StartUpTest, ASignInAfterASignOutLoadsTheGamesAgain) {
    SignInGuest();
    GamesManager& games = StartedAndSynced();
    ASSERT_TRUE(Pump([&] { return games.IsStoreRead() && Idle(); }));
    ASSERT_EQ(RequestsTo("games"), 1u);

    UserService::Instance().Logout();
    // Checked before any frame runs, so the sign-out itself must clear the loaded state.
    EXPECT_FALSE(games.SummariesLoaded());
    SignInGuest();
    // Taken after the second sign-in, so it is the new guest's id that the request is compared
    // with below.
    const int second = DeviceUserId();
    ASSERT_TRUE(Pump([&] { return games.SummariesLoaded() && games.IsStoreRead() && Idle(); }));
    ASSERT_EQ(RequestsTo("games"), 2u) << "one games list for the new sign-in";
    // Finds the account from the session the request carried. A list fetched under the old session
    // would give the first guest's id, even though the number of requests was right.
    const auto asked = accounts.SignedInAs(server.RequestsTo("games").back());
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->Id, second);
    // A second list, set off by another step of the same sign-in, would turn up in this time.
    PumpFor(0.2);
    EXPECT_EQ(RequestsTo("games"), 2u);
}

TEST_F(StartUpTest, TheRandomGameLinkAsksBeforeCreatingAGame) {
    SignInGuest();
    GamesManager& games = StartedAndSynced();
    (void)games;
    std::vector<KivoGUI::AlertEvent> alerts;
    // The alerts are copied, so the test can answer them later, after Raise has returned.
    auto onAlert = DomainEvents::Subscribe<KivoGUI::AlertEvent>([&](const KivoGUI::AlertEvent& a) { alerts.push_back(a); });
    Zidavo::Client::DeepLinkRequestedEvent link;
    link.Host = "game";
    // Mixed case on purpose, so the link is also recognised without regard to case on its way
    // through the event.
    link.AbsolutePath = "/Random/Start";
    DomainEvents::Raise(link);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(alerts[0].IsConfirm);
    PumpFor(0.1);
    EXPECT_EQ(RequestsTo("games/pvp"), 0u) << "nothing is created without the player's yes";

    // The dismiss callback may be empty, since refusing needs no work. Either way no game may be
    // requested.
    if (alerts[0].OnDismiss) alerts[0].OnDismiss();
    PumpFor(0.1);
    EXPECT_EQ(RequestsTo("games/pvp"), 0u);

    // A refusal is not remembered: the same link must ask again, with a second alert.
    DomainEvents::Raise(link);
    ASSERT_EQ(alerts.size(), 2u);
    // Called without a check, unlike the dismissal, because a question that could not be accepted
    // would be useless here.
    alerts[1].OnAccept();
    ASSERT_TRUE(Pump([&] { return RequestsTo("games/pvp") == 1; }));
    // Decodes what the server received, so the check covers the request as it was sent and not
    // just the call that made it.
    auto body = Dice::Testing::DecodeBody<Duvevoze::Zidavo::Common::DiceCreatePvPGameRequest>(server.RequestsTo("games/pvp")[0]);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->OpponentUserId, -1);
    // The request carries the start context as a number, hence the cast before comparing.
    EXPECT_EQ(body->StartContext, static_cast<int>(Duvevoze::Common::StartContext::Random));
}

}  // namespace
}  // namespace GamesTests
