// The conversation and the block list against the loopback game server with
// the developer server's chat and block-list fake: the queries a download
// sends, a send racing a download, clearing, and the block list's replies,
// alerts, cache file and sign-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "devserver/FakeCodec.h"
#include "devserver/SocialServerFake.h"
#include "gameplay/ports/PushMessageEvents.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/AlertEvent.h"
#include "services/accounts/UserEvents.h"
#include "social/block/AddBlockedBuddyViewModel.h"
#include "social/block/BlockListViewModel.h"
#include "social/block/BlockUserDialogViewModel.h"
#include "social/block/BlockedManager.h"
#include "engine/ui/controls/InputField.h"
#include "social/chat/ChatEvents.h"
#include "social/chat/ChatViewModel.h"
#include "social/chat/ComplimentPopupViewModel.h"
#include "social/chat/NativeChatManager.h"
#include "social/chat/NativeChatPayloads.h"
#include "engine/NativeBridge.h"
#include "social/chat/Conversation.h"
#include "vanity/collection/VanityCollectionCellViewModel.h"
#include "tests/games/GamesOnlineFixture.h"

namespace {

using namespace Duvevoze::Client::Services;
namespace fs = std::filesystem;
using Zidavo::Client::BlockedManager;
using Zidavo::Client::Conversation;

// Runs conversations, the block list and their screens against a server inside the test, whose
// handler tries the social fake first and passes what that does not answer to the games fake. A
// typical test makes a game against Sam, starts an operation and pumps until a condition holds,
// then checks both the client's state and the requests the server recorded. Alerts raised as
// domain events gather in one list. Conversations are looked up by game id through a static
// function, so they are reset after each test, before the base fixture comes down.
class SocialOnline : public GamesTests::GamesOnlineTest {
protected:
    // Built on the base fixture's accounts and games, so a player or a game made through those
    // fakes is known to the chat and block-list fake too.
    Dice::Testing::SocialServerFake social{accounts, games};
    std::vector<KivoGUI::AlertEvent> alerts;
    // Declared after the list it writes to: members are destroyed in reverse order, so the
    // subscription ends before the list does.
    DomainEventSubscription onAlert;
    int opponentId = 0;
    // Downloads() builds its path from this, so a test must set it before counting requests.
    std::string gameId;

    void SetUp() override {
        GamesOnlineTest::SetUp();
        // Replaces the handler the base installed. The order decides who answers: only a request
        // the social fake returns nothing for reaches the games fake.
        server.SetHandler([this](const Dice::Testing::RecordedRequest& request) {
            if (auto reply = social.Handle(request)) return *reply;
            return games.Handle(request);
        });
        onAlert = DomainEvents::Subscribe<KivoGUI::AlertEvent>([this](const KivoGUI::AlertEvent& a) { alerts.push_back(a); });
        // Sam's account must exist before a game can be made against him by name; the returned id
        // is what the tests use as the opponent.
        opponentId = accounts.AddAccount("sam@example.com", "secret-1", "Sam");
        SignInGuest();
    }
    void TearDown() override {
        // Goes first, so no conversation kept from this test outlives the services the base
        // fixture takes down or turns up in the next test.
        Conversation::ResetForTests();
        GamesOnlineTest::TearDown();
    }

    // A game against Sam, made through the games manager.
    std::string NewGame() {
        // An empty id means no reply yet. A reply without a game or without an id gives "?", which
        // ends the wait at once instead of letting it run out. The callback writes to a local,
        // which stays valid because the function pumps before it returns.
        auto& manager = StartedAndSynced();
        std::string id;
        manager.CreateGame("Sam", [&](const auto&, const auto& reply) {
            id = reply && reply->Game ? reply->Game->GameId.value_or("?") : "?";
        });
        EXPECT_TRUE(Pump([&] { return !id.empty(); }));
        return id;
    }
    // Sends go to the same path as downloads, so the method tells them apart. The result is in the
    // order the server received them.
    std::vector<Dice::Testing::RecordedRequest> Downloads() const {
        std::vector<Dice::Testing::RecordedRequest> gets;
        for (const auto& request : server.RequestsTo("messages/" + gameId))
            if (request.Method == "GET") gets.push_back(request);
        return gets;
    }
    // The world owns the manager. Tests that need its first read from the server complete the
    // login before calling this and then wait for the request.
    BlockedManager& StartBlockList() {
        auto& blocked = world.CreateObject("Singletons").AddComponent<BlockedManager>();
        return blocked;
    }
};

TEST_F(SocialOnline, ADownloadAsksForNewerMessagesOrAnOlderPageNeverBoth) {
    gameId = NewGame();
    auto chat = Conversation::GetForGameId(gameId, opponentId, "Sam");
    int done = 0;
    // With no date and an empty chat there is no newest message to start from, so the first query
    // carries neither AfterId nor BeforeDate.
    chat->DownloadMessages(std::nullopt, [&] { ++done; });
    ASSERT_TRUE(Pump([&] { return done == 1; }));
    chat->SendMessage("hello", nullptr);
    ASSERT_TRUE(Pump([&] { return chat->GetMessages().size() == 1; }));
    // Now one message is held, so the same call asks for what came after it and sends its id as
    // AfterId.
    chat->DownloadMessages(std::nullopt, [&] { ++done; });
    ASSERT_TRUE(Pump([&] { return done == 2; }));
    // A date asks for an older page. Although a message is held, its id must not be sent along, or
    // the query would limit both ends.
    const auto earlier = Duvevoze::Common::DateTime(2026, 3, 5, 14, 7, 9, 0, Duvevoze::Common::DateTimeKind::Utc);
    chat->DownloadMessages(earlier, [&] { ++done; });
    ASSERT_TRUE(Pump([&] { return done == 3; }));
    const auto gets = Downloads();
    ASSERT_EQ(gets.size(), 3u);
    EXPECT_FALSE(gets[0].QueryValue("AfterId"));
    EXPECT_FALSE(gets[0].QueryValue("BeforeDate"));
    EXPECT_EQ(gets[0].QueryValue("RecipientUserId"), std::to_string(opponentId));
    EXPECT_EQ(gets[1].QueryValue("AfterId"), std::to_string(chat->GetMessages().front()->MessageId));
    EXPECT_FALSE(gets[1].QueryValue("BeforeDate"));
    // The day has no leading zero: the fifth is written "5", not "05", while the clock keeps two
    // digits in each part.
    EXPECT_EQ(gets[2].QueryValue("BeforeDate"), "Thu Mar 5 2026 14:07:09");
    EXPECT_FALSE(gets[2].QueryValue("AfterId"));
    EXPECT_EQ(chat->GetMessages().size(), 1u) << "the download brought the sent message again: held once";
}

// The device's zone for one test (POSIX form), put back after it.
class DeviceZone {
public:
    // The old value is copied before setenv, because the pointer from getenv may not survive the
    // change. The C library takes up the new zone at tzset.
    explicit DeviceZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) _old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    // A variable that was not set is removed again rather than set to an empty text, since those
    // two mean different things to the C library.
    ~DeviceZone() {
        if (_old) setenv("TZ", _old->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    // No value means the variable did not exist when the object was made.
    std::optional<std::string> _old;
};

// A moment as the messages query writes it, "ddd MMM d yyyy HH:mm:ss" in UTC.
std::string QueryText(std::time_t seconds) {
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a %b ", &utc);
    // The day and year are written as plain numbers because strftime's %d would pad the day. For 5
    // March 2026 at 14:07:09 the parts are "Thu Mar ", "5", " ", "2026" and " 14:07:09"; tm_year
    // counts from 1900, so 126 gives 2026.
    return text + std::to_string(utc.tm_mday) + " " + std::to_string(utc.tm_year + 1900) +
           [&] {
               char clock[16];
               std::strftime(clock, sizeof clock, " %H:%M:%S", &utc);
               return std::string(clock);
           }();
}

TEST_F(SocialOnline, AnEmptyChatsTimesAreLocalAndAPageBeforeThemAsksInUtc) {
    using Duvevoze::Common::DateTime;
    gameId = NewGame();
    auto chat = Conversation::GetForGameId(gameId, opponentId, "Sam");
    // In the POSIX form the number is what is added to local time to get UTC, so 5 means five
    // hours behind. The name in angle brackets is only a label.
    const DeviceZone zone("<-05>5");
    const DateTime utcNow = DateTime::UtcNow();
    const std::time_t seconds = std::time(nullptr);
    // An empty chat has no message to take a time from, so both ends give the present moment. The
    // subtraction compares clock readings whatever their kind, hence a difference of 5 hours; the
    // tolerance of 0.01 hours is 36 seconds.
    for (const DateTime shown : {chat->OldestMessageTime(), chat->MostRecentMessageTime()}) {
        EXPECT_EQ(shown.Kind(), Duvevoze::Common::DateTimeKind::Local);
        EXPECT_NEAR((utcNow - shown).TotalHours(), 5.0, 0.01) << "five hours behind UTC";
    }
    int done = 0;
    // The local time goes in as it is. If it were written without conversion, the query would name
    // a moment five hours in the past.
    chat->DownloadMessages(chat->OldestMessageTime(), [&] { ++done; });
    ASSERT_TRUE(Pump([&] { return done == 1; }));
    const auto gets = Downloads();
    ASSERT_EQ(gets.size(), 1u);
    const auto before = gets[0].QueryValue("BeforeDate");
    ASSERT_TRUE(before);
    // The clock may tick between reading it above and writing the query, so the two following
    // seconds are accepted as well.
    EXPECT_TRUE(*before == QueryText(seconds) || *before == QueryText(seconds + 1) || *before == QueryText(seconds + 2))
        << *before << ": the moment now, in UTC";
}

// The latest message's time as the chat screen shows it: in the device's
// local time (a time not marked local is taken as UTC), with the months and
// AM/PM marks of the player's language.
TEST_F(SocialOnline, TheChatsTimestampIsLocalAndInThePlayersLanguage) {
    using Duvevoze::Common::DateTime;
    using Duvevoze::Common::DateTimeKind;
    using Zidavo::Client::ChatViewModel;
    // The sign is reversed in this form, so -2 means two hours ahead of UTC. It names no daylight
    // rule, so the offset is the same in March, August and December.
    const DeviceZone zone("<+02>-2");
    struct Case {
        DateTime time;
        const char* language;
        const char* shown;
    };
    // With the offset of two hours, 14:07 UTC shows as 4:07 PM, while the same reading marked
    // local stays 2:07 PM. 22:30 on 31 December becomes 12:30 AM on 1 January, so day, month and
    // year all move. A language that is not known, here "xx", falls back to the English names.
    const std::vector<Case> cases = {
        {DateTime(2026, 3, 5, 14, 7, 9, 0, DateTimeKind::Utc), "en", "05 Mar 2026 4:07 PM"},
        {DateTime(2026, 3, 5, 14, 7, 9, 0, DateTimeKind::Unspecified), "en", "05 Mar 2026 4:07 PM"},
        {DateTime(2026, 3, 5, 14, 7, 9, 0, DateTimeKind::Local), "en", "05 Mar 2026 2:07 PM"},
        {DateTime(2026, 12, 31, 22, 30, 0, 0, DateTimeKind::Utc), "en", "01 Jan 2027 12:30 AM"},
        {DateTime(2026, 3, 5, 9, 7, 0, 0, DateTimeKind::Utc), "de", "05 M\u00e4rz 2026 11:07 AM"},
        {DateTime(2026, 2, 5, 9, 7, 0, 0, DateTimeKind::Utc), "fr", "05 f\u00e9vr. 2026 11:07 AM"},
        {DateTime(2026, 8, 5, 20, 7, 0, 0, DateTimeKind::Utc), "es", "05 ago 2026 10:07 p.\u00a0m."},
        {DateTime(2026, 8, 5, 20, 7, 0, 0, DateTimeKind::Utc), "xx", "05 Aug 2026 10:07 PM"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChatViewModel::FormatTimestamp(c.time, c.language), c.shown) << c.language;
}

// The chat screen: one row view model per message (exactly one of the
// player's, the opponent's or the system's), the typed text mirrored in the
// text input, blanks alone never sent, a text with blanks sent as typed.
TEST_F(SocialOnline, TheChatScreensRowsAndTextInput) {
    using Zidavo::Client::ChatViewModel;
    gameId = NewGame();
    auto& object = world.CreateObject("Chat");
    // The input sits under the chat object and exists before the view model is added; the screen
    // is given no reference and must find it itself.
    auto& input = world.CreateObject("Input", &object).AddComponent<Engine::UI::InputField>();
    auto& screen = object.AddComponent<ChatViewModel>();
    // A few steps let the components start before the screen is shown.
    for (int i = 0; i < 3; ++i) world.Step(0.01f);
    screen.Show(gameId, opponentId, "Sam");
    EXPECT_EQ(screen.InputTextField(), &input);
    EXPECT_EQ(screen.Title(), "Chat with Sam");
    EXPECT_FALSE(screen.Timestamp()) << "no message yet";
    screen.SetUserMessage("   ");
    EXPECT_EQ(input.Text(), "   ");
    screen.Send();
    EXPECT_EQ(input.Text(), "   ") << "blanks alone are not sent";
    // Blanks around real text count as part of it: the check for an empty message must not trim
    // what is then sent, as the stored text shows below.
    screen.SetUserMessage("  hi there ");
    screen.Send();
    // The input is emptied as soon as the text is sent, before the server has answered.
    EXPECT_EQ(input.Text(), "");
    EXPECT_EQ(screen.UserMessage(), "");
    auto chat = screen.GetConversation();
    ASSERT_TRUE(Pump([&] { return chat->GetMessages().size() == 1; }));
    EXPECT_EQ(chat->GetMessages()[0]->Text, "  hi there ");
    // The received messages are dated 2099 so that they sort after the one just sent, which has
    // the present time. That fixes the row order the checks below rely on.
    auto theirs = std::make_shared<Duvevoze::Zidavo::Common::MessageDto>();
    theirs->MessageId = 900001;
    theirs->FromPlayerId = opponentId;
    theirs->Text = "hello";
    theirs->CreatedDate = Duvevoze::Common::DateTime(2099, 1, 1, 10, 0, 0, 0, Duvevoze::Common::DateTimeKind::Utc);
    auto system = std::make_shared<Duvevoze::Zidavo::Common::MessageDto>();
    system->MessageId = 900002;
    // The system message also carries the opponent's id, so the row must look at this mark before
    // the sender, or it would count as the opponent's.
    system->IsSystem = true;
    system->FromPlayerId = opponentId;
    system->Text = "game over";
    system->CreatedDate = Duvevoze::Common::DateTime(2099, 1, 1, 10, 1, 0, 0, Duvevoze::Common::DateTimeKind::Utc);
    // Goes straight into the conversation without a download; the open screen must follow the
    // change by itself.
    chat->ReceiveMessages({theirs, system});
    const auto rows = screen.Rows();
    ASSERT_EQ(rows.size(), 3u);
    // Each entry is user, opponent, system, for the rows in order. Exactly one is true in each, so
    // a row that claims two kinds fails.
    const std::vector<std::array<bool, 3>> kinds = {{true, false, false}, {false, true, false}, {false, false, true}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((std::array<bool, 3>{rows[i]->IsUser(), rows[i]->IsOpponent(), rows[i]->IsSystem()}), kinds[i]);
        // Compares pointers: a row refers to the conversation's own message object, not to a copy
        // of it.
        EXPECT_EQ(rows[i]->Data(), chat->GetMessages()[i]);
    }
    EXPECT_EQ(rows[1]->Message(), "hello");
    EXPECT_TRUE(screen.Timestamp());
}

// The native chat's picture addresses go as given: none as null, an empty
// one as the empty text; the iOS side's operations do nothing.
TEST_F(SocialOnline, TheNativeChatSendsThePictureAddressesAsGiven) {
    using Zidavo::Client::NativeChatInterfaceAndroid;
    gameId = NewGame();
    Engine::NativeBridge& bridge = world.GetNativeBridge();
    // Gives each Java method the chat may call an empty answer, before the manager that calls them
    // is created.
    bridge.Answer(NativeChatInterfaceAndroid::MainActivityClass, "startChat", Engine::Value());
    for (const char* method : {"messagesSent", "messagesSentFailed", "messagesLoaded", "messagesLoadedFailed"})
        bridge.Answer(NativeChatInterfaceAndroid::ChatClass, method, Engine::Value());
    auto& native = world.CreateObject("NativeChat").AddComponent<Zidavo::Client::NativeChatManager>();
    world.Step(0.01f);
    struct Case {
        std::optional<std::string> recipient, device;
        const char* shown;
    };
    // The cases come in pairs with the same input, one for each address. The comma at the end of
    // the expected piece makes sure the value ends there.
    const std::vector<Case> cases = {
        {std::string(""), std::nullopt, R"("DeviceImageUrl":null,)"},
        {std::string(""), std::nullopt, R"("RecipientImageUrl":"",)"},
        {std::nullopt, std::string("https://pictures.example/me.png"), R"("DeviceImageUrl":"https://pictures.example/me.png",)"},
        {std::nullopt, std::string("https://pictures.example/me.png"), R"("RecipientImageUrl":null,)"},
    };
    for (const auto& c : cases) {
        native.Show(gameId, std::to_string(opponentId), "Sam", c.recipient, c.device);
        // The payload is JSON in base64, so it is decoded before the search; a payload that does
        // not decode stops the test here.
        const auto json = Zidavo::Client::NativeChat::DecodeBase64(native.ConversationPayload());
        ASSERT_TRUE(json);
        EXPECT_NE(json->find(c.shown), std::string::npos) << *json;
    }
    // Forgets the calls the Android side made above, so the empty list at the end speaks only of
    // the iOS operations.
    bridge.ClearCalls();
    Zidavo::Client::NativeChatInterfaceiOS ios;
    ios.Show();
    ios.HandleMessageSendSucceeded("e30=");
    ios.HandleMessageSendFailed("m-1");
    ios.HandleMessagesLoadSucceeded("e30=");
    ios.HandleMessagesLoadFailed("Oops!", "no");
    EXPECT_TRUE(bridge.Calls().empty());
}

TEST_F(SocialOnline, OnlyANewMessagePushForTheGameDownloads) {
    using Duvevoze::Zidavo::Common::PushMessageType;
    gameId = NewGame();
    auto chat = Conversation::GetForGameId(gameId, opponentId, "Sam");
    struct Case {
        PushMessageType type;
        std::string game;
        std::size_t downloads;
    };
    // Each of the first two cases breaks one condition, the type or the game, and the third meets
    // both. The number is how many downloads the push should add.
    for (const Case& c : {Case{PushMessageType::SocialPush, gameId, 0}, Case{PushMessageType::MessageNew, "99999", 0},
                          Case{PushMessageType::MessageNew, gameId, 1}}) {
        // Earlier turns stay in the server's record, so only the difference counts.
        const std::size_t before = Downloads().size();
        Zidavo::Client::PushMessageReceivedEvent push;
        push.Message.Type = c.type;
        push.Message.GameId = c.game;
        DomainEvents::Raise(push);
        // That nothing is sent cannot be waited for with a condition, so the loop runs for a fixed
        // time before counting.
        PumpFor(0.3);
        EXPECT_EQ(Downloads().size() - before, c.downloads) << static_cast<int>(c.type) << " " << c.game;
    }
}

TEST_F(SocialOnline, ASendRacingADownloadIsHeldOnce) {
    gameId = NewGame();
    auto chat = Conversation::GetForGameId(gameId, opponentId, "Sam");
    int changes = 0;
    // Adds 1 for this game's event and 0 for another's, so changes counts how often this chat was
    // announced as changed.
    auto onChange = DomainEvents::Subscribe<Zidavo::Client::ChatMessagesReceivedEvent>(
        [&](const Zidavo::Client::ChatMessagesReceivedEvent& e) { changes += e.GameId == gameId; });
    int done = 0;
    // Both requests are under way together. The message may arrive first through the download or
    // first through the send's own reply; either way the second arrival must add nothing and
    // announce nothing.
    chat->SendMessage("first", nullptr);
    chat->DownloadMessages(std::nullopt, [&] { ++done; });  // may meet the message on the server
    ASSERT_TRUE(Pump([&] { return done == 1 && !chat->GetMessages().empty(); }));
    // Gives the slower of the two replies time to arrive, since a duplicate would show only after
    // that.
    PumpFor(0.2);
    EXPECT_EQ(chat->GetMessages().size(), 1u);
    EXPECT_EQ(changes, 1);
}

TEST_F(SocialOnline, ClearingEmptiesTheChatOnlyWhenTheServerDid) {
    gameId = NewGame();
    auto chat = Conversation::GetForGameId(gameId, opponentId, "Sam");
    chat->SendMessage("one", nullptr);
    ASSERT_TRUE(Pump([&] { return chat->GetMessages().size() == 1; }));
    // A game the player has not: the server refuses, the messages stay.
    auto other = Conversation::GetForGameId("99999", opponentId, "Sam", chat->GetMessages());
    int cleared = 0;
    other->ClearMessages([&] { ++cleared; });
    // The completion runs on a refusal too, so the counter tells that an answer came, not that the
    // chat was cleared. Only the message list shows the difference.
    ASSERT_TRUE(Pump([&] { return cleared == 1; }));
    EXPECT_EQ(other->GetMessages().size(), 1u);
    chat->ClearMessages([&] { ++cleared; });
    ASSERT_TRUE(Pump([&] { return cleared == 2; }));
    EXPECT_TRUE(chat->GetMessages().empty());
    int done = 0;
    // The chat is empty now, so this download has no newest id to start from. If the server still
    // held the old message for this player, it would come back here.
    chat->DownloadMessages(std::nullopt, [&] { ++done; });
    ASSERT_TRUE(Pump([&] { return done == 1; }));
    EXPECT_TRUE(chat->GetMessages().empty()) << "cleared on the server for this player";
}

TEST_F(SocialOnline, AnOlderPageGoesBeforeAndAReplyThatDoesNotReadKeepsTheChat) {
    using Duvevoze::Common::DateTime;
    using Duvevoze::Common::DateTimeKind;
    // Makes a message at 14:xx UTC on one fixed day, so the minute alone decides the order.
    const auto message = [](std::int64_t id, int minute) {
        auto m = std::make_shared<Duvevoze::Zidavo::Common::MessageDto>();
        m->MessageId = id;
        m->Text = "m" + std::to_string(id);
        m->CreatedDate = DateTime(2026, 3, 5, 14, minute, 0, 0, DateTimeKind::Utc);
        return m;
    };
    // The last argument fills the conversation at its creation, so this part of the test needs no
    // server.
    auto chat = Conversation::GetForGameId("70077", opponentId, "Sam", {message(10, 30), message(11, 31)});
    // Returns true because something was added. The minutes 10 and 12 lie before 30 and 31, so the
    // page must go in front; appending it would give 10, 11, 3, 4.
    EXPECT_TRUE(chat->ReceiveMessages({message(3, 10), message(4, 12)}));
    std::vector<std::int64_t> ids;
    for (const auto& m : chat->GetMessages()) ids.push_back(m->MessageId);
    EXPECT_EQ(ids, (std::vector<std::int64_t>{3, 4, 10, 11})) << "oldest first";
    EXPECT_EQ(chat->OldestMessageTime(), message(3, 10)->CreatedDate);
    // This is a new object with an id already held, so messages are matched by id and not by
    // pointer.
    EXPECT_FALSE(chat->ReceiveMessages({message(4, 12)})) << "held already: nothing added";

    // The server answers bytes that are no messages reply: the chat stays as it was.
    server.SetHandler([](const Dice::Testing::RecordedRequest&) {
        return Dice::Testing::ScriptedReply::Envelope({0x0A, 0x05, 0xFF, 0xFF});
    });
    int done = 0;
    chat->DownloadMessages(std::nullopt, [&] { ++done; });
    ASSERT_TRUE(Pump([&] { return done == 1; })) << "the completion is called all the same";
    EXPECT_EQ(chat->GetMessages().size(), 4u);
}

TEST_F(SocialOnline, AnOpponentIdThatIsNoNumberSendsNothing) {
    // Uses the overload that takes the opponent's id as text, which can hold something that is no
    // number.
    auto chat = Conversation::GetForGameId("70001", std::string("sam"), "Sam");
    bool called = false;
    chat->DownloadMessages(std::nullopt, [&] { called = true; });
    chat->SendMessage("hi", [&](const auto&, const auto&) { called = true; });
    chat->ClearMessages([&] { called = true; });
    // Waits a fixed time, since neither a callback nor a request is expected to end the wait.
    // Unlike after a failed reply, here not even the completions run.
    PumpFor(0.3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(server.RequestsTo("messages/70001").empty());
    // The second call gives another opponent for the same game id, and the conversation made first
    // is returned with its own name.
    EXPECT_EQ(Conversation::GetForGameId("70001", 5, "Other")->OpponentName(), "Sam") << "a known game keeps its values";
}

TEST_F(SocialOnline, BlockingTwiceAnUnknownNameAndASuccessThenTheReRead) {
    auto& authentication = world.CreateObject("Authentication").AddComponent<Zidavo::Client::AuthenticationManager>();
    // The login is completed before the block list starts, so that the manager reads the list from
    // the server.
    authentication.SetHasCompletedLogin(true);
    auto& blocked = StartBlockList();
    ASSERT_TRUE(Pump([&] { return RequestsTo("me/blocklist") >= 1; }));
    blocked.BlockBuddy("Sam");
    // An id counts as blocked once the server has accepted it, so the test waits for that and then
    // looks at the alert.
    ASSERT_TRUE(Pump([&] { return blocked.IsUserBlocked(opponentId); }));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Title, "Block Successful");
    EXPECT_EQ(alerts[0].Message, "You have successfully blocked Sam.");
    EXPECT_TRUE(blocked.IsUserBlocked(std::to_string(opponentId)));
    // The text form is compared as written, not turned into a number first, or "07" would match 7.
    EXPECT_FALSE(blocked.IsUserBlocked("0" + std::to_string(opponentId))) << "a leading zero never matches";
    // Blocks the same player again, now by id; the answer is a different alert rather than a
    // second success.
    blocked.BlockBuddyById(opponentId, "Sam");
    ASSERT_TRUE(Pump([&] { return alerts.size() == 2; }));
    EXPECT_EQ(alerts[1].Title, "User Already Blocked");
    blocked.BlockBuddy("Nobody<b>");
    ASSERT_TRUE(Pump([&] { return alerts.size() == 3; }));
    EXPECT_EQ(alerts[2].Title, "User Not Found");
    // The name goes into a rich-text message, so its "<" is wrapped in noparse tags and shown as a
    // character. "Nobody<b>" would otherwise switch on bold text.
    EXPECT_NE(alerts[2].Message.find("Nobody<noparse><</noparse>b>"), std::string::npos) << alerts[2].Message;
    // The file keeps the list for the next start; a sign-out forgets both.
    LocalStorage::WaitForAllPendingWrites();
    const auto file = data / "BlockList-v2.dat";
    EXPECT_TRUE(fs::exists(file));
    blocked.RemoveBuddy(opponentId);
    ASSERT_TRUE(Pump([&] { return !blocked.IsUserBlocked(opponentId); }));
    DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedOutEvent());
    // Waits again so that writes queued by the removal are finished before the file is looked for.
    LocalStorage::WaitForAllPendingWrites();
    EXPECT_TRUE(blocked.BlockList().empty());
    EXPECT_FALSE(fs::exists(file));
}

// The screens over the manager: the add-by-name screen blocks the name as
// typed, the list's cell for the player appears with the server's re-read,
// and the cell's command unblocks at once.
TEST_F(SocialOnline, TheBlockListScreensCellsAndTheAddByNameScreen) {
    world.CreateObject("Authentication").AddComponent<Zidavo::Client::AuthenticationManager>().SetHasCompletedLogin(true);
    auto& blocked = StartBlockList();
    auto& screenObject = world.CreateObject("BlockList");
    auto& screen = screenObject.AddComponent<Zidavo::Client::BlockListViewModel>();
    auto& add = world.CreateObject("AddBlockedBuddy").AddComponent<Zidavo::Client::AddBlockedBuddyViewModel>();
    ASSERT_TRUE(Pump([&] { return RequestsTo("me/blocklist") >= 1; }));
    int redrawn = 0;
    // Counts redraws of the rows. The check below asks for at least one, because the number of
    // notices depends on how many replies arrive.
    auto onRows = screen.ListenOnPropertyChanged("BlockedUsers", [&](KivoGUI::PropertyName, const Engine::Value&) { ++redrawn; });
    add.SetBuddyName("Sam");
    add.BlockBuddy();
    ASSERT_TRUE(Pump([&] { return screen.Cells().size() == 1; }));
    EXPECT_GE(redrawn, 1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Title, "Block Successful");
    auto* cell = screen.Cells()[0];
    EXPECT_EQ(cell->UserName(), "Sam");
    ASSERT_TRUE(cell->Item());
    EXPECT_EQ(cell->Item()->Id, opponentId);
    // One blocked player gives two rows: the header for the first letter, "S", and the player
    // under it.
    const auto rows = screen.BlockedUsers();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Header, "S");
    // The cell disappears once the list is read without Sam, so its pointer is not used after this
    // call.
    cell->UnblockBuddy();
    ASSERT_TRUE(Pump([&] { return screen.Cells().empty(); }));
    EXPECT_FALSE(blocked.IsUserBlocked(opponentId));
    EXPECT_EQ(alerts.size(), 1u) << "an unblock raises no alert";
}

// Both confirmations: the title holds the name as typed (none before a
// name is set), and OK and Cancel run their own action once.
TEST_F(SocialOnline, TheBlockAndUnblockConfirmations) {
    // Lets both dialogs go through the same steps: show calls the static function, add creates the
    // dialog, and the common base type gives access to name, title and buttons.
    struct Case {
        const char* shownTitle;
        std::function<void(std::function<void()>, std::function<void()>)> show;
        std::function<Zidavo::Client::BuddyConfirmDialogViewModel*()> add;
    };
    const std::vector<Case> cases = {
        {"Block b<noparse><</noparse>o>b?",
         [](auto ok, auto cancel) { Zidavo::Client::BlockUserDialogViewModel::ShowDialog("b<o>b", ok, cancel); },
         [&] { return &world.CreateObject("BlockedUserDialog").AddComponent<Zidavo::Client::BlockUserDialogViewModel>(); }},
        {"Unblock b<noparse><</noparse>o>b?",
         [](auto ok, auto cancel) { Zidavo::Client::UnblockUserDialogViewModel::ShowDialog("b<o>b", ok, cancel); },
         [&] { return &world.CreateObject("UnblockUserDialog").AddComponent<Zidavo::Client::UnblockUserDialogViewModel>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownTitle);
        int ok = 0, cancel = 0;
        // Shown while no dialog of this kind exists in the world. The call must return quietly and
        // must not keep the request for a dialog added later, whose title is still empty below.
        c.show([&] { ++ok; }, [&] { ++cancel; });
        EXPECT_EQ(ok + cancel, 0) << "no dialog registered: nothing happens";
        auto* dialog = c.add();
        EXPECT_EQ(dialog->Title(), "");
        c.show([&] { ++ok; }, [&] { ++cancel; });
        EXPECT_EQ(dialog->BuddyName(), "b<o>b");
        EXPECT_EQ(dialog->Title(), c.shownTitle);
        // Each button runs only its own action. OK has been pressed when Cancel is, and the second
        // check of ok shows that Cancel does not run it again.
        dialog->OnOK();
        EXPECT_EQ(ok, 1);
        dialog->OnCancel();
        EXPECT_EQ(cancel, 1);
        EXPECT_EQ(ok, 1);
    }
}

TEST_F(SocialOnline, TheCachedListAnswersBeforeTheServer) {
    // Writes the cache file a former run would have left, with a player the server does not have
    // on its list. That makes it plain which of the two sources an answer came from.
    auto item = std::make_shared<Duvevoze::Common::BlockListItem>();
    item->Id = 42;
    item->Name = "Cached";
    auto list = RecordModel::MakeList<std::shared_ptr<Duvevoze::Common::BlockListItem>>();
    list->push_back(item);
    LocalStorage::SaveListAsync<Duvevoze::Common::BlockListItem>((data / "BlockList-v2.dat").string(), list);
    // The save runs in the background; the file must be complete before the manager starts and
    // reads it.
    LocalStorage::WaitForAllPendingWrites();
    world.CreateObject("Authentication").AddComponent<Zidavo::Client::AuthenticationManager>().SetHasCompletedLogin(true);
    auto& blocked = StartBlockList();
    int announced = 0;
    auto onList = blocked.ListenOnPropertyChanged([&](const std::string& name) { announced += name == "BlockList"; });
    // Ends on either event, so an announcement that comes before the cached entry is reported by
    // the checks below at once and not by a wait that runs out.
    ASSERT_TRUE(Pump([&] { return blocked.IsUserBlocked("42") || announced > 0; }));
    EXPECT_TRUE(blocked.IsUserBlocked("42"));
    EXPECT_EQ(announced, 0) << "the cache is read without an announcement";
    // The one announcement comes with the server's reply; by then the cached entry must be gone,
    // since the lists are not merged.
    ASSERT_TRUE(Pump([&] { return announced == 1; }));
    EXPECT_FALSE(blocked.IsUserBlocked(42)) << "the server's list replaces the cached one";
}

TEST_F(SocialOnline, TheBlockListScreensRowsHaveAHeaderPerLetterEmptyNamesLast) {
    auto& blocked = StartBlockList();
    auto items = RecordModel::MakeList<BlockedManager::Item>();
    // Out of order, in mixed case and with an empty name, so that sorting, grouping and the last
    // header are all needed for the expected result.
    for (const char* name : {"bob", "", "Bea", "Al"}) {
        auto entry = std::make_shared<Duvevoze::Common::BlockListItem>();
        entry->Name = name;
        items->push_back(entry);
    }
    // Hands the list over as if the server had sent it; no login or request is involved.
    blocked.HandleBlockListResponse(items);
    std::vector<std::string> shown;
    // A row without a player is a header and is written in brackets here, so that headers and
    // names can be compared in one list.
    for (const auto& row : Zidavo::Client::BlockListRows(blocked.BlockList()))
        shown.push_back(row.Player ? row.Player->Name.value_or("") : "[" + row.Header + "]");
    // Letter case does not matter: "Bea" and "bob" share the header B, and "Bea" comes first. The
    // empty name has no letter, so it goes under "#" at the end.
    EXPECT_EQ(shown, (std::vector<std::string>{"[A]", "Al", "[B]", "Bea", "bob", "[#]", ""}));
}

TEST_F(SocialOnline, AComplimentGoesToTheLatestGameAgainstThePlayerOrSaysSorry) {
    auto& object = world.CreateObject("ComplimentPopup");
    auto& popup = object.AddComponent<Zidavo::Client::ComplimentPopupViewModel>();
    auto& cellObject = world.CreateObject("DetailedCell");
    // The cell must lie under the popup's object, since SetData is given no cell and has to find
    // it there.
    cellObject.SetParent(&object, false);
    auto& cell = cellObject.AddComponent<Zidavo::Client::VanityCollectionCellViewModel>();
    Zidavo::Client::ComplimentPopupViewModel::ComplimentDto data;
    data.item = std::make_shared<Zidavo::Client::VanityItem>("Paws.VanityDice");
    data.targetUser = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
    data.targetUser->UserId = opponentId;
    popup.SetData(data, true);
    EXPECT_EQ(cell.Item(), data.item) << "the detailed cell shows the item";
    EXPECT_TRUE(popup.ShowDetailedCell());
    // No item stands for the default one: the cell is emptied, but the popup still has a name to
    // show, "Classic", and the message sent later uses it.
    data.item = nullptr;
    popup.SetData(data, false);
    EXPECT_EQ(cell.Item(), nullptr);
    EXPECT_FALSE(popup.ShowDetailedCell());
    EXPECT_EQ(popup.ItemName(), "Classic");
    popup.Compliment();
    ASSERT_EQ(alerts.size(), 1u) << "no game against the player yet";
    EXPECT_EQ(alerts[0].Title, "Sorry!");
    EXPECT_FALSE(popup.HasComplimented());

    gameId = NewGame();
    auto& manager = *Zidavo::Client::FindService<Zidavo::Client::GamesManager>();
    // The new game has to appear in the manager's summaries first, because the popup picks its
    // game from the games the client knows.
    ASSERT_TRUE(Pump([&] {
        for (const auto& summary : manager.GameSummaries())
            if (summary && summary->GameId == gameId) return true;
        return false;
    }));
    // Changes the manager's own summary objects through shared pointers, so this game has a last
    // move date when the popup looks for the latest one.
    for (const auto& summary : manager.GameSummaries())
        if (summary && summary->GameId == gameId) summary->LastMoveDate = Duvevoze::Common::DateTime::UtcNow();
    popup.Compliment();
    // The mark is set as soon as a game is found and the message goes out; the server's record is
    // waited for only afterwards.
    EXPECT_TRUE(popup.HasComplimented());
    ASSERT_TRUE(Pump([&] { return !server.RequestsTo("messages/" + gameId).empty(); }));
    // Reads the first request for this game's messages and decodes it as a send, so the check
    // covers what went over the wire and not only the popup's state.
    const auto sent = Dice::Testing::DecodeBody<Duvevoze::Zidavo::Common::MessageCreateRequest>(
        server.RequestsTo("messages/" + gameId).front());
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Message, "I love your Classic Varo!");
    EXPECT_EQ(sent->RecipientPlayerId, opponentId);
}

}  // namespace
