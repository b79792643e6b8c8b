// The second version's scratch cards on the developer server, over loopback
// HTTP as the client sends its requests: a new account's three cards, pages
// by "limit" and "before", cards by id, single and batch redeems crediting
// the economy once per card (and refusing whole), the two type routes, bad
// input, the asked-for failures, a finished game's card, the cards kept
// across a restart, and a granted card announced on the realtime channel.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/EconomyServerFake.h"
#include "devserver/FakeCodec.h"
#include "devserver/LoopbackPusherServer.h"
#include "devserver/ScratchersV2ServerFake.h"
#include "devserver/ServerEvents.h"
#include "records/events/GachaAndScratcherRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/realtime/Connection.h"
#include "services/realtime/ServerEvents.h"
#include "tests/app/ExecutableRun.h"
#include "tests/devserver/InProcessDevServer.h"
#include "tests/devserver/ReplyRecords.h"
#include "tests/support/ScriptedTurnPlayer.h"

#include <nlohmann/json.hpp>

namespace {

using namespace Dice::Testing;
using namespace Duvevoze::Zidavo::Common::ScratchersV2;
using Duvevoze::Common::PrizeBoxes::PrizeBoxDto;
using Fake = ScratchersV2ServerFake;

// Each test drives the server as a signed-in client through the small request helpers here, then
// compares the decoded reply with the server's own card list and the economy's holdings. The
// helpers return null on a refusal and pass the error code out, so one call checks both. Card ids
// come newest first in pages and in HeldIds alike, and the tests lean on that: for a new account
// index 0 is the common card, 1 the super and 2 the mega. The last test leaves the fixture out and
// wires the fakes by hand to watch the realtime channel.
class ScratchersV2Fake : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::optional<InProcessDevServer> dev;
    // Optional because it can only be built once the server has a port. Declared after `dev`, it
    // is also destroyed before it.
    std::optional<ScriptedTurnPlayer> player;
    int user = 0;

    void Start() { dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false)); }
    // For tests content with the default cards. A test that changes the server's settings before
    // the account exists calls Start and signs up by itself.
    void StartSignedIn() {
        Start();
        player.emplace(dev->Port());
        user = player->SignUp();
        player->Send("GET", "inventory/me/inventory", {}, false);
    }
    // Looked up through `dev` at each call, so it reaches the new server after a restart, where a
    // stored reference would dangle.
    Fake& Cards() { return dev->scratchers.SecondVersion(); }

    // `query` brings its own question mark, or is empty to send no parameters.
    std::shared_ptr<ScratchersResponse> Page(const std::string& query, int* error = nullptr) {
        return DataOf<ScratchersResponse>(player->Send("GET", std::string(Fake::CardsRoute) + query, {}, false), error);
    }
    // A null page gives an empty list, so a refusal looks like a page without cards; pass `error`
    // to Page to tell them apart. A null card still takes a place, as "(null)", and so cannot hide
    // from a size check.
    static std::vector<std::string> Ids(const std::shared_ptr<ScratchersResponse>& page) {
        std::vector<std::string> ids;
        if (page && page->Scratchers)
            for (const auto& card : *page->Scratchers) ids.push_back(card ? card->Id.value_or("") : "(null)");
        return ids;
    }
    std::shared_ptr<PrizeBoxDto> RedeemOne(const std::string& id, int* error = nullptr) {
        return DataOf<PrizeBoxDto>(
            player->Send("POST", std::string(Fake::RedeemPrefix) + id + "?context=ManualScratch", {}, false), error);
    }
    // The ids travel in the body, unlike the single redeem, which has its id in the path. An empty
    // `ids` still sends a request, which the refusal test needs.
    std::shared_ptr<ScratchersResponse> RedeemBatch(const std::vector<std::string>& ids, int* error = nullptr) {
        auto body = std::make_shared<RedeemScratchersRequest>();
        body->Ids = RecordModel::MakeList<std::string>();
        for (const auto& id : ids) body->Ids->push_back(id);
        const auto bytes = FakeCodec().Serialize(body);
        return DataOf<ScratchersResponse>(player->Send("POST", std::string(Fake::RedeemRoute) + "?context=RedeemAll",
                                                       std::vector<std::uint8_t>(bytes.begin(), bytes.end()), false),
                                          error);
    }
    // Each content of a card as "key quantity" with " match" for the match prize.
    static std::vector<std::string> Contents(const PrizeBoxDto& card) {
        std::vector<std::string> lines;
        if (card.Contents)
            for (const auto& content : *card.Contents) {
                // Exactly one tag, and that one "Match": a content with a second tag would print
                // without " match" and fail the comparison.
                const bool match = content->Tags && content->Tags->size() == 1 && (*content->Tags)[0] == "Match";
                lines.push_back(content->CommodityKey.value_or("") + " " + std::to_string(content->Quantity) +
                                (match ? " match" : ""));
            }
        return lines;
    }
};

TEST_F(ScratchersV2Fake, ANewAccountHoldsACommonASuperAndAMegaCardNewestFirst) {
    StartSignedIn();
    const auto page = Page("?limit=100");
    ASSERT_TRUE(page && page->Scratchers);
    ASSERT_EQ(page->Scratchers->size(), 3u);
    EXPECT_FALSE(page->HasMore);
    const auto& cards = *page->Scratchers;
    EXPECT_EQ(cards[0]->PrizeBoxTypeId, "CommonScratcher");
    EXPECT_EQ(Contents(*cards[0]), (std::vector<std::string>{"BonusRoll 5 match", "Stars 10"}));
    EXPECT_EQ(cards[1]->PrizeBoxTypeId, "SuperScratcher");
    EXPECT_EQ(Contents(*cards[1]), (std::vector<std::string>{"ZizizevEdud 2 match"}));
    EXPECT_EQ(cards[2]->PrizeBoxTypeId, "MegaScratcher");
    EXPECT_EQ(Contents(*cards[2]), (std::vector<std::string>{"Paws.VanityDice 1 match"}));
    // Strictly older, not equal: the paging test uses a card's date as its cursor, and equal dates
    // could not tell two neighbours apart.
    EXPECT_TRUE(cards[1]->Date < cards[0]->Date);
    EXPECT_TRUE(cards[2]->Date < cards[1]->Date);
    for (const auto& card : cards) EXPECT_FALSE(card->Claimed);
    // Ties the HTTP order to HeldIds, which other tests use in place of a page.
    EXPECT_EQ(Ids(page), Cards().HeldIds(user));
}

TEST_F(ScratchersV2Fake, PagesFollowTheLimitAndBeforeAsTheClientWritesIt) {
    Start();
    // Set before the sign-up, so that the new account gets seven cards: enough for two full pages
    // of three and a last one of one.
    dev->scratchers.SecondVersion().SetCardsPerAccount(7);
    player.emplace(dev->Port());
    user = player->SignUp();
    const auto all = Ids(Page(""));
    ASSERT_EQ(all.size(), 7u) << "100 when no limit is given";
    const auto first = Page("?limit=3");
    EXPECT_EQ(Ids(first), std::vector<std::string>(all.begin(), all.begin() + 3));
    EXPECT_TRUE(first->HasMore);
    // "before" as the client's request factory writes the last card's date.
    const std::string before =
        Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory::RoundTripText((*first->Scratchers)[2]->Date);
    // The cursor is exclusive: the page after all[2] starts at all[3], neither repeating the card
    // whose date was sent nor skipping one.
    const auto second = Page("?limit=3&before=" + before);
    EXPECT_EQ(Ids(second), std::vector<std::string>(all.begin() + 3, all.begin() + 6));
    EXPECT_TRUE(second->HasMore);
    const auto last = Page("?limit=3&before=" +
                           Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory::RoundTripText((*second->Scratchers)[2]->Date));
    EXPECT_EQ(Ids(last), std::vector<std::string>{all[6]});
    EXPECT_FALSE(last->HasMore);
    // Three types over seven cards: index 6 is 6 % 3 = 0, the common card again.
    EXPECT_EQ((*last->Scratchers)[0]->PrizeBoxTypeId, "CommonScratcher") << "the types repeat in their order";

    // Two limits out of range, one that is no number and a date that cannot be read: each is
    // refused outright, not clamped or ignored.
    for (const char* bad : {"?limit=0", "?limit=501", "?limit=ten", "?before=yesterday"}) {
        int error = 0;
        EXPECT_FALSE(Page(bad, &error)) << bad;
        EXPECT_EQ(error, Fake::BadRequest) << bad;
    }
}

TEST_F(ScratchersV2Fake, ASingleRedeemCreditsTheCardsContentsOnce) {
    StartSignedIn();
    const auto ids = Cards().HeldIds(user);
    ASSERT_EQ(ids.size(), 3u);
    const int rolls = dev->economy.Holding(user, "BonusRoll");
    const int stars = dev->economy.Holding(user, "Stars");
    const auto redeemed = RedeemOne(ids[0]);
    ASSERT_TRUE(redeemed);
    EXPECT_EQ(redeemed->Id, ids[0]);
    EXPECT_TRUE(redeemed->Claimed);
    EXPECT_EQ(Contents(*redeemed), (std::vector<std::string>{"BonusRoll 5 match", "Stars 10"}));
    EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), rolls + 5);
    EXPECT_EQ(dev->economy.Holding(user, "Stars"), stars + 10);

    // A card already redeemed and an id that never existed get the same code.
    for (const std::string& refused : {ids[0], std::string("scratcher-999")}) {
        int error = 0;
        EXPECT_FALSE(RedeemOne(refused, &error)) << refused;
        EXPECT_EQ(error, Fake::NotHeld) << refused;
    }
    EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), rolls + 5) << "credited once";
    EXPECT_EQ(Ids(Page("?limit=100")), std::vector<std::string>(ids.begin() + 1, ids.end()));
    EXPECT_EQ(Cards().Redeemed(user), 1);

    // Another account's card is not this one's to redeem.
    ScriptedTurnPlayer other(dev->Port());
    // A second account on the same server. RedeemOne still posts as the fixture's player, so the
    // request below names a card that exists but belongs to someone else.
    const int otherUser = other.SignUp();
    const auto theirs = Cards().HeldIds(otherUser);
    int error = 0;
    EXPECT_FALSE(RedeemOne(theirs[0], &error));
    EXPECT_EQ(error, Fake::NotHeld);
    EXPECT_EQ(Cards().HeldIds(otherUser), theirs);
}

TEST_F(ScratchersV2Fake, ABatchIsRedeemedWholeOrNotAtAll) {
    StartSignedIn();
    const auto ids = Cards().HeldIds(user);
    const int diamonds = dev->economy.Holding(user, "ZizizevEdud");
    struct Refused {
        const char* name;
        std::vector<std::string> ids;
        int error;
    };
    // The first two cases carry ids[1], a card that could be redeemed. A server that redeemed ids
    // one by one before meeting the bad one would have spent it, which the checks after the loop
    // would show.
    for (const Refused& r : std::vector<Refused>{{"an id not held", {ids[1], "scratcher-999"}, Fake::NotHeld},
                                                  {"an id twice", {ids[1], ids[1]}, Fake::NotHeld},
                                                  {"no ids", {}, Fake::BadRequest}}) {
        int error = 0;
        EXPECT_FALSE(RedeemBatch(r.ids, &error)) << r.name;
        EXPECT_EQ(error, r.error) << r.name;
    }
    EXPECT_EQ(Cards().HeldIds(user), ids) << "nothing redeemed";
    EXPECT_EQ(dev->economy.Holding(user, "ZizizevEdud"), diamonds);

    const auto paws = dev->economy.Holding(user, "Paws.VanityDice");
    const auto redeemed = RedeemBatch({ids[1], ids[2]});
    // The reply keeps the order of the request.
    EXPECT_EQ(Ids(redeemed), (std::vector<std::string>{ids[1], ids[2]}));
    for (const auto& card : *redeemed->Scratchers) EXPECT_TRUE(card->Claimed);
    EXPECT_EQ(dev->economy.Holding(user, "ZizizevEdud"), diamonds + 2);
    EXPECT_EQ(dev->economy.Holding(user, "Paws.VanityDice"), paws + 1);
    EXPECT_EQ(Cards().HeldIds(user), std::vector<std::string>{ids[0]});
    int error = 0;
    EXPECT_FALSE(RedeemBatch({ids[1]}, &error)) << "already redeemed";
    EXPECT_EQ(error, Fake::NotHeld);

    // The cards by id, in the order asked, the redeemed ones claimed.
    const auto got = DataOf<ScratchersResponse>(
        player->Send("GET", std::string(Fake::ByIdsRoute) + "?ids=" + ids[2] + "," + ids[0] + ",scratcher-999", {}, false));
    // Three ids asked, two cards back: the unknown id is left out and does not fail the request.
    ASSERT_EQ(Ids(got), (std::vector<std::string>{ids[2], ids[0]}));
    // A redeemed card is gone from the held list but can still be read by its id.
    EXPECT_TRUE((*got->Scratchers)[0]->Claimed);
    EXPECT_FALSE((*got->Scratchers)[1]->Claimed);
}

TEST_F(ScratchersV2Fake, BothTypeRoutesDescribeTheThreeTypes) {
    StartSignedIn();
    const auto types = DataOf<ScratcherTypesResponse>(player->Send("GET", Fake::TypesRoute, {}, false));
    ASSERT_TRUE(types && types->ScratcherTypes);
    std::vector<std::string> ids;
    for (const auto& type : *types->ScratcherTypes) ids.push_back(type->Id.value_or(""));
    // The order is checked too, and is the one in which a new account's cards run from the newest.
    EXPECT_EQ(ids, (std::vector<std::string>{"CommonScratcher", "SuperScratcher", "MegaScratcher"}));
    const auto mega = DataOf<ScratcherTypeDto>(player->Send("GET", std::string(Fake::TypePrefix) + "MegaScratcher", {}, false));
    ASSERT_TRUE(mega && mega->Loot && mega->Loot->size() == 1);
    EXPECT_EQ((*mega->Loot)[0]->CommodityKey, "Paws.VanityDice");
    EXPECT_EQ((*mega->Loot)[0]->Min(), 1);
    EXPECT_EQ(mega->MatchCount, 3);
    int error = 0;
    EXPECT_FALSE(DataOf<ScratcherTypeDto>(player->Send("GET", std::string(Fake::TypePrefix) + "EventScratcher", {}, false), &error));
    EXPECT_EQ(error, Fake::UnknownType);
}

TEST_F(ScratchersV2Fake, FailNextAnswersTheNextRequestOfThatKindAndChangesNothing) {
    StartSignedIn();
    const auto ids = Cards().HeldIds(user);
    // Through the first version's fake, as the developer server's other callers reach it.
    dev->scratchers.FailNext(Fake::CardsRoute, 500);
    // The failure is armed with "any" as the id, yet the redeem of ids[0] below receives it:
    // single redeems are matched by kind, not by card.
    dev->scratchers.FailNext(std::string(Fake::RedeemPrefix) + "any", 501);
    dev->scratchers.FailNext(Fake::RedeemRoute, 502);
    int error = 0;
    EXPECT_FALSE(Page("?limit=100", &error));
    EXPECT_EQ(error, 500);
    EXPECT_EQ(Ids(Page("?limit=100")), ids);
    EXPECT_FALSE(RedeemOne(ids[0], &error));
    // Three different codes show which armed failure each request took. The 501 goes to the single
    // redeem while the batch's 502 stays waiting.
    EXPECT_EQ(error, 501);
    EXPECT_FALSE(RedeemBatch({ids[1]}, &error));
    EXPECT_EQ(error, 502);
    EXPECT_EQ(Cards().HeldIds(user), ids);
    EXPECT_TRUE(RedeemOne(ids[0])) << "one failure each";
}

TEST_F(ScratchersV2Fake, AFinishedGameGrantsACommonCardAndTheCardsOutliveARestart) {
    StartSignedIn();
    const auto before = Cards().HeldIds(user);
    // Redeemed before the game, so that the restart has both a spent and a new card to keep. The
    // count stays at three: 3 - 1 + 1.
    ASSERT_TRUE(RedeemOne(before[1]));
    player->NewGame();
    while (!player->GameOver()) player->PlayTurn();
    const auto page = Page("?limit=100");
    const auto after = Ids(page);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ((*page->Scratchers)[0]->PrizeBoxTypeId, "CommonScratcher");
    EXPECT_EQ(std::vector<std::string>(after.begin() + 1, after.end()), (std::vector<std::string>{before[0], before[2]}))
        << "the new card is the newest";

    const auto held = Cards().HeldIds(user);
    // The old server has to be gone before Start opens the same folder again.
    dev.reset();
    Start();
    player->Reconnect(dev->Port());
    EXPECT_EQ(Cards().HeldIds(user), held);
    EXPECT_EQ(Cards().Redeemed(user), 1);
    int error = 0;
    // The id is checked as well as the count, since a restart that dealt the starting cards afresh
    // could bring this one back.
    EXPECT_FALSE(RedeemOne(before[1], &error)) << "still redeemed after the restart";
    EXPECT_EQ(error, Fake::NotHeld);
}

// A realtime connection of the account's own channel, recording the server events it receives.
struct ScratchersV2ChannelListener {
    // Guards `events`, which the connection's handler fills while the test polls through Named.
    std::mutex lock;
    std::vector<Duvevoze::Client::Services::Realtime::PusherEvent> events;
    // Declared last and so destroyed first: its handler captures `this` and uses the lock and the
    // list above, which must still exist until the connection is gone.
    std::unique_ptr<Duvevoze::Client::Services::Realtime::Connection> connection;

    explicit ScratchersV2ChannelListener(const LoopbackPusherServer& server) {
        Duvevoze::Client::Services::Realtime::ConnectionOptions options;
        options.BackOffScale = 0.001;
        connection = std::make_unique<Duvevoze::Client::Services::Realtime::Connection>(
            "ws://" + server.Host() + "/app/key?protocol=5", options);
        // Attached before ConnectAsync, so that no early message is missed.
        connection->MessageRecieved.Add([this](auto&, const Duvevoze::Client::Services::Realtime::PusherEvent& e) {
            std::lock_guard<std::mutex> g(lock);
            events.push_back(e);
        });
        connection->ConnectAsync();
    }
    // Returns copies made under the lock, so the caller can read them while further events arrive.
    std::vector<Duvevoze::Client::Services::Realtime::PusherEvent> Named(const std::string& name) {
        std::lock_guard<std::mutex> g(lock);
        std::vector<Duvevoze::Client::Services::Realtime::PusherEvent> named;
        for (const auto& e : events)
            if (e.Event == name) named.push_back(e);
        return named;
    }
};

TEST(ScratchersV2FakeChannel, AGrantedCardIsAnnouncedAsAScratcherObtainedEvent) {
    LoopbackGameServer http;
    AccountServerFake accounts;
    // The declaration order matters: locals are destroyed in reverse, so the listener and the
    // cards go before the servers and fakes they were built from.
    EconomyServerFake economy(http, accounts);
    LoopbackPusherServer realtime;
    Fake cards(accounts, economy);
    cards.UseServerEvents(ServerEvents(realtime));
    ScratchersV2ChannelListener listener(realtime);
    // The authorization below is made from the socket id, so the connection must be up before it
    // is read.
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] {
        return listener.connection->State() == Duvevoze::Client::Services::Realtime::ConnectionState::Connected;
    }));
    const std::string channel = ServerEvents::UserChannel(42);
    const std::string auth = realtime.AnswerAuthorization(channel, listener.connection->SocketId().value_or(""));
    listener.connection->SendAsync(R"({"event":"pusher:subscribe","data":{"channel":")" + channel + R"(","auth":")" + auth +
                                   R"("}})");
    // Granting before the subscription is confirmed could send the event while nobody listens on
    // the channel, and the wait for it would then run out.
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return listener.Named("pusher_internal:subscription_succeeded").size() == 1; }));

    const std::string id = cards.Grant(42, Fake::CommonType);
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return listener.Named("ServerEvent").size() == 1; }));
    // The payload is wrapped three times: the event's data is a string that holds JSON, whose
    // Base64Data decodes to bytes, which the codec turns into the record.
    const auto data = nlohmann::json::parse(listener.Named("ServerEvent")[0].Data.get<std::string>());
    EXPECT_EQ(data["Type"], "ScratcherObtainedEvent");
    const auto bytes = Duvevoze::Client::Services::Realtime::ServerEvents::DecodeBase64(data["Base64Data"].get<std::string>());
    const auto obtained = FakeCodec().Deserialize<std::shared_ptr<ScratcherObtainedEvent>>(
        Duvevoze::Common::ByteBuffer(bytes.begin(), bytes.end()));
    ASSERT_TRUE(obtained && obtained->Scratchers && obtained->Scratchers->size() == 1);
    EXPECT_EQ((*obtained->Scratchers)[0]->Id, id);
    EXPECT_EQ((*obtained->Scratchers)[0]->PrizeBoxTypeId, "CommonScratcher");
    EXPECT_FALSE(obtained->FromStore);
    EXPECT_EQ(cards.HeldIds(42).front(), id) << "the account's three starting cards and the new one, newest first";
    // Account 42 never signed up here, yet it holds the three starting cards beside the granted
    // one: 3 + 1 = 4.
    EXPECT_EQ(cards.HeldIds(42).size(), 4u);
}

}  // namespace
