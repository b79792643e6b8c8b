// The aid manager and its screen against the loopback game server with
// scripted "aid" routes: the inbox's order and the screen's buttons by its
// size, the disconnected network, a failed fetch that keeps the gift count, a
// cancelled or failed gift dialog, accepting one entry and sending aid back
// with the replies in either order, accepting everything (every reward
// credited on the device), and the cell's texts.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "devserver/FakeCodec.h"
#include "progress/menu/AwardsAid.h"
#include "records/economy/CommodityRecords.h"
#include "records/social/FacebookEvents.h"
#include "services/economy/InventoryService.h"
#include "social/aid/AidManager.h"
#include "social/aid/AidScreens.h"
#include "tests/games/GamesOnlineFixture.h"
#include "ui/framework/alerts/AlertEvent.h"

namespace {

using namespace Duvevoze::Client::Services;
using namespace Duvevoze::Zidavo::Common;
using Dice::Testing::RecordedRequest;
using Dice::Testing::ScriptedReply;
using Zidavo::Client::AidCellViewModel;
using Zidavo::Client::AidManager;
using Zidavo::Client::AidViewModel;
using Zidavo::Client::GiftMessageResult;

// The name pair is the same whatever the key, so a "Diamond" credit also calls itself a Bonus
// Roll. That does no harm while the tests read Diamonds by key and quantity; a test of a Diamond's
// text would need its own names. Both forms are set because the cell's subtitle picks between them
// by quantity.
std::shared_ptr<Duvevoze::Common::CommodityCredit> Credit(const std::string& key, int quantity) {
    auto credit = std::make_shared<Duvevoze::Common::CommodityCredit>();
    credit->SetCommodityKey(key);
    credit->SetQuantity(quantity);
    credit->SetName(std::string("Bonus Roll"));
    credit->PluralName = "Bonus Rolls";
    return credit;
}

// The first letter of the request id decides the kind: "q1" becomes a friend asking for aid, while
// "r1", or an id with another first letter, becomes aid already sent. The Facebook id is "fb-"
// plus the name, which is what the tests later look for among a gift dialog's recipients.
std::shared_ptr<AidInboxEntry> Friend(const std::string& request, const std::string& name, int quantity = 2) {
    auto entry = std::make_shared<AidInboxEntry>();
    entry->FacebookRequestId = request;
    entry->FriendName = name;
    entry->FriendFacebookUserId = "fb-" + name;
    entry->Type = request[0] == 'q' ? FacebookRequestType::RequestAid : FacebookRequestType::SendAid;
    entry->CommodityCredit = Credit("BonusRoll", quantity);
    return entry;
}

// The social network: connected or not; gift dialogs answered at once or held.
class GiftDialogs final : public Zidavo::Client::IAidSocialNetwork {
public:
    // Read again on every IsConnected call, so a test can flip it halfway.
    bool connected = true;
    bool hold = false;
    // In order: cancelled, the error, the request id. The default is a gift that went out as
    // "request-1"; a test that changes it changes the later dialogs of that test too.
    GiftMessageResult answer{false, std::nullopt, std::string("request-1")};
    // Recorded before the answer is chosen, so cancelled, failed and held dialogs are listed here
    // as well as sent ones.
    std::vector<std::vector<std::string>> asked;
    // One slot: a second dialog opened while holding replaces the first callback, which then can't
    // be answered.
    std::function<void(const GiftMessageResult&)> held;
    bool IsConnected() const override { return connected; }
    // Without hold the callback runs inside this call, so the caller must cope with its answer
    // arriving before SendGiftMessage returns.
    void SendGiftMessage(const std::vector<std::string>& to, std::function<void(const GiftMessageResult&)> done) override {
        asked.push_back(to);
        if (hold) held = std::move(done);
        else done(answer);
    }
};

// Scripted replies go in through Inbox or the replies map, Fetch brings an inbox into the manager,
// and what comes out is read from the manager, the server's request log, the recorded dialogs and
// the alerts.
class Aid : public GamesTests::GamesOnlineTest {
protected:
    std::shared_ptr<GiftDialogs> dialogs = std::make_shared<GiftDialogs>();
    // The next reply of each aid route; a route without one answers an empty record.
    std::map<std::string, std::vector<ScriptedReply>> replies;
    // Owned by its game object in the world, not by the fixture; a test that destroys the object
    // must stop using this pointer.
    AidManager* aid = nullptr;
    std::vector<KivoGUI::AlertEvent> alerts;
    DomainEventSubscription onAlert;

    // The order matters: the handler must stand before the guest signs in, because sign-in
    // requests pass through it to the games server, and the dialogs are registered before the
    // manager that uses them is created. The last step gives the manager its first frame.
    void SetUp() override {
        GamesOnlineTest::SetUp();
        server.SetHandler([this](const RecordedRequest& request) {
            // Indexing creates an empty queue for a route not seen before, so an unscripted route
            // simply falls through to the defaults below.
            auto& queued = replies[request.Route()];
            if (!queued.empty()) {
                ScriptedReply reply = queued.front();
                // A scripted reply serves one request. With a single error queued for "aid", the
                // first fetch fails and the next gets the empty record.
                queued.erase(queued.begin());
                return reply;
            }
            // A prefix test: "aid", "aid/send" and "aid/accept" all match and get an empty record,
            // which the manager takes as success. Other routes go on to the games server.
            if (request.Route().rfind("aid", 0) == 0) return Dice::Testing::DataReply(std::make_shared<FacebookClientRequestsResponse>());
            return games.Handle(request);
        });
        SignInGuest();
        world.CreateObject("Authentication").AddComponent<Zidavo::Client::AuthenticationManager>().SetHasCompletedLogin(true);
        Duvevoze::Common::CommonServiceFactory::Register<Zidavo::Client::IAidSocialNetwork>(dialogs);
        onAlert = DomainEvents::Subscribe<KivoGUI::AlertEvent>([this](const KivoGUI::AlertEvent& e) { alerts.push_back(e); });
        aid = &world.CreateObject("Aid").AddComponent<AidManager>();
        world.Step(0.01f);
    }
    // The alert subscription goes first because its handler writes into this fixture. The factory
    // outlives the test, so the dialogs have to be taken out of it by hand before the base fixture
    // is torn down.
    void TearDown() override {
        onAlert = {};
        Duvevoze::Common::CommonServiceFactory::Unregister<Zidavo::Client::IAidSocialNetwork>();
        GamesOnlineTest::TearDown();
    }
    // Queues one reply for the next fetch and asks for nothing itself. Calling it twice before a
    // Fetch leaves the second inbox waiting for a later one.
    void Inbox(std::vector<std::shared_ptr<AidInboxEntry>> received, std::vector<std::shared_ptr<AidInboxEntry>> requested,
               std::vector<std::shared_ptr<InvitableAidInboxEntry>> invitable = {}) {
        auto inbox = std::make_shared<AidInboxResponse>();
        inbox->AidReceived = RecordModel::MakeList<std::shared_ptr<AidInboxEntry>>();
        inbox->AidReceived->assign(received.begin(), received.end());
        inbox->AidRequested = RecordModel::MakeList<std::shared_ptr<AidInboxEntry>>();
        inbox->AidRequested->assign(requested.begin(), requested.end());
        // The third list is assigned when it has entries; otherwise the response keeps its own
        // default, so most tests also cover an inbox without invitable friends.
        if (!invitable.empty()) {
            inbox->InvitableAidRequested = RecordModel::MakeList<std::shared_ptr<InvitableAidInboxEntry>>();
            inbox->InvitableAidRequested->assign(invitable.begin(), invitable.end());
        }
        replies["aid"].push_back(Dice::Testing::DataReply(inbox));
    }
    // Fetched and taken in.
    void Fetch() {
        // The server's log grows through the whole test, so the count is compared with its value
        // before this fetch.
        const std::size_t before = RequestsTo("aid");
        int loaded = 0;
        // The handler holds a reference to the local counter, so the subscription must end with
        // this function, as it does here by scope.
        auto listen = aid->ListenOnPropertyChanged([&](const std::string& name) { loaded += name == "GiftsLoaded"; });
        aid->RefreshGiftList();
        // A failed assertion leaves this helper but not the calling test, which runs on with
        // whatever list the manager holds.
        ASSERT_TRUE(Pump([&] { return loaded > 0; }));
        // The loopback server may log the request just after its reply left.
        EXPECT_TRUE(Pump([&] { return RequestsTo("aid") >= before + 1; }, 5.0));
        EXPECT_EQ(RequestsTo("aid"), before + 1);
    }
    std::size_t InventoryRequests() const {
        std::size_t n = 0;
        // Matches the word anywhere in the route, and each match adds one.
        for (const auto& r : server.Requests()) n += r.Route().find("inventory") != std::string::npos;
        return n;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : aid->AidList()) names.push_back(entry->FriendName.value_or(""));
        return names;
    }
};

TEST_F(Aid, TheInboxInOrderAndTheScreensButtonsByItsSize) {
    auto& screen = world.CreateObject("AidScreen").AddComponent<AidViewModel>();
    // Disconnected: the list empties, nothing is asked, and before any fetch no empty notice.
    dialogs->connected = false;
    world.Step(0.01f);
    // Nothing is expected to happen, so there is no condition to wait for; the time is given so
    // that a stray request could show up.
    PumpFor(0.2);
    EXPECT_EQ(RequestsTo("aid"), 0u);
    EXPECT_FALSE(screen.ShowEmptyNotice());
    dialogs->connected = true;
    struct Case {
        int received, requested;
        bool acceptAll, empty;
    };
    // The accept-all button needs at least two entries of either kind: one received gives none,
    // one received and one asking make two, and three asking show it with no gift at all.
    for (const Case c : {Case{0, 0, false, true}, Case{1, 0, false, false}, Case{1, 1, true, false}, Case{0, 3, true, false}}) {
        SCOPED_TRACE(std::to_string(c.received) + " received, " + std::to_string(c.requested) + " asking");
        std::vector<std::shared_ptr<AidInboxEntry>> received, requested;
        for (int i = 0; i < c.received; ++i) received.push_back(Friend("r" + std::to_string(i), "sent" + std::to_string(i)));
        for (int i = 0; i < c.requested; ++i) requested.push_back(Friend("q" + std::to_string(i), "asks" + std::to_string(i)));
        Inbox(received, requested);
        Fetch();  // the screen follows the manager
        EXPECT_EQ(screen.AidInbox().size(), static_cast<std::size_t>(c.received + c.requested));
        EXPECT_EQ(screen.Cells().size(), screen.AidInbox().size());
        EXPECT_EQ(screen.ShowAcceptAllButton(), c.acceptAll);
        EXPECT_EQ(screen.ShowEmptyNotice(), c.empty);
        // The count takes in the gifts received, not the list's length: in the last case the
        // screen has three cells and the count is 0.
        EXPECT_EQ(aid->GiftCount(), c.received);
        // The same number as seen by the awards menu, which reaches the manager through the
        // service registry.
        EXPECT_EQ(Duvevoze::Common::CommonServiceFactory::GetService<Zidavo::Client::IAwardsAid>().GiftCount(), c.received);
    }
    // Received first, then those asking, then the friends who do not play, in the server's order.
    auto invitable = std::make_shared<InvitableAidInboxEntry>();
    invitable->FacebookRequestId = "i1";
    invitable->Type = FacebookRequestType::RequestAid;
    invitable->FriendName = "robin";
    // This friend has an invite token and no Facebook user id, so the token is what Address has to
    // return for it.
    invitable->FriendFacebookInviteToken = "token-robin";
    Inbox({Friend("r1", "ann")}, {Friend("q1", "bo"), Friend("q2", "cy")}, {invitable});
    Fetch();
    EXPECT_EQ(Names(), (std::vector<std::string>{"ann", "bo", "cy", "robin"}));
    EXPECT_EQ(AidManager::Address(aid->AidList()[3]).value_or(""), "token-robin");
    // The network disconnects: the screen empties its copy.
    DomainEvents::Raise(Duvevoze::Common::FacebookDisconnectedEvent{});
    EXPECT_TRUE(screen.AidInbox().empty());
    // The contrast with the first check of this test: an empty list shows the notice once a fetch
    // has been handled, and shows nothing before that.
    EXPECT_TRUE(screen.ShowEmptyNotice()) << "a fetch was handled earlier";
}

TEST_F(Aid, AFailedFetchEmptiesTheListButKeepsTheGiftCount) {
    Inbox({Friend("r1", "ann"), Friend("r2", "bo")}, {});
    Fetch();
    ASSERT_EQ(aid->GiftCount(), 2);
    replies["aid"].push_back(Dice::Testing::ErrorReply(500, "Refused"));
    // Fetch waits for "GiftsLoaded", so this passes only if the manager announces the end of a
    // failed fetch as well.
    Fetch();
    EXPECT_TRUE(aid->AidList().empty());
    // The list is gone but the count still says 2, the number from the last fetch that worked.
    EXPECT_EQ(aid->GiftCount(), 2);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Title, "Sorry!");
}

TEST_F(Aid, TheGiftDialogDecidesWhetherTheServerHearsOfIt) {
    // The last three fields are what one dialog should cause: requests to "aid/send", alerts
    // raised, and entries left in the list.
    struct Case {
        const char* name;
        GiftMessageResult answer;
        std::size_t sends, alerts, left;
    };
    const Case cases[] = {
        {"cancelled", {true, std::nullopt, std::nullopt}, 0, 0, 1},
        {"failed", {false, std::string("no network"), std::nullopt}, 0, 1, 1},
        {"sent", {false, std::nullopt, std::string("request-9")}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inbox({}, {Friend("q1", "bo")});
        Fetch();
        alerts.clear();
        const std::size_t before = RequestsTo("aid/send");
        dialogs->answer = c.answer;
        aid->HelpAndAsk(aid->AidList().front());
        // Two of the three cases send nothing, so the test gives a fixed time instead of waiting
        // for a request that should not come.
        PumpFor(0.3);
        ASSERT_EQ(dialogs->asked.back(), (std::vector<std::string>{"fb-bo"}));
        EXPECT_EQ(RequestsTo("aid/send") - before, c.sends);
        EXPECT_EQ(alerts.size(), c.alerts);
        EXPECT_EQ(aid->AidList().size(), c.left);
    }
    // The cancelled and failed dialogs reached no server, so the last logged send belongs to the
    // third case and carries its request id.
    const auto body = Dice::Testing::DecodeBody<AidRequestCreatedRequest>(server.RequestsTo("aid/send").back());
    ASSERT_TRUE(body && body->FacebookUserIds);
    EXPECT_EQ(body->RequestId.value_or(""), "request-9");
    EXPECT_EQ(*body->FacebookUserIds, (RecordModel::ArrayOf<std::string>{"fb-bo"}));
}

TEST_F(Aid, AcceptingOneAndSendingBackInEitherOrder) {
    // With false the dialog is answered inside ReceiveAidAndSend, ahead of the accept's reply.
    // With true it is held until that reply has been handled, so the entry must survive in
    // between.
    for (bool dialogLate : {false, true}) {
        SCOPED_TRACE(dialogLate ? "the accept's reply first" : "the send first");
        Inbox({Friend("r1", "ann"), Friend("r2", "bo")}, {});
        Fetch();
        ASSERT_EQ(aid->GiftCount(), 2);
        // A shared pointer of its own, because the entry leaves the manager's list before the test
        // has finished with it.
        const auto entry = aid->AidList().front();
        auto& cell = world.CreateObject("Cell").AddComponent<AidCellViewModel>();
        cell.SetData(Engine::Value::From(std::shared_ptr<BaseAidInboxEntry>(entry)));
        EXPECT_EQ(cell.AwardTextSubtitle(), "Sent 2 Bonus Rolls");
        const std::size_t inventoryBefore = InventoryRequests();
        dialogs->hold = dialogLate;
        aid->ReceiveAidAndSend(entry);
        // The cleared credit is the sign that the accept's reply was handled. No reply is scripted
        // for "aid/accept", so the empty record stands for success here.
        ASSERT_TRUE(Pump([&] { return entry->CommodityCredit == nullptr; }));
        // The badge follows the accept at once.
        EXPECT_EQ(aid->GiftCount(), 1);
        EXPECT_FALSE(aid->IsReceivedAid(entry));
        EXPECT_EQ(cell.AwardTextSubtitle(), "Sent") << "a cleared credit shows no amount";
        ASSERT_TRUE(Pump([&] { return InventoryRequests() > inventoryBefore; }, 5.0)) << "the inventory is asked for again";
        if (dialogLate) {
            ASSERT_TRUE(dialogs->held);
            // Answers the held dialog by hand; this second half completes the pair and lets the
            // entry leave the list.
            dialogs->held(dialogs->answer);
            dialogs->held = nullptr;
            dialogs->hold = false;
        }
        // Both orders must end alike: the first entry is removed once its aid is accepted and aid
        // is sent back, and the second is untouched.
        ASSERT_TRUE(Pump([&] { return aid->AidList().size() == 1; }));
        EXPECT_EQ(Names(), (std::vector<std::string>{"bo"}));
        const auto accept = Dice::Testing::DecodeBody<AcceptAidRequest>(server.RequestsTo("aid/accept").back());
        ASSERT_TRUE(accept && accept->RequestIds);
        EXPECT_EQ(*accept->RequestIds, (RecordModel::ArrayOf<std::string>{"r1"}));
        cell.GetGameObject().Destroy();
    }
}

TEST_F(Aid, AcceptingEverythingCreditsEveryRewardAndEmptiesTheList) {
    auto inventory = std::make_shared<Inventory>();
    inventory->Create("BonusRoll")->Quantity = 3;
    inventory->Create("Diamond")->Quantity = 10;
    // Set before the accept so that the rewards add to known amounts; the sums checked below start
    // from 3 and 10.
    InventoryService::Instance().SetInventory(inventory);
    Inbox({Friend("r1", "ann"), Friend("r2", "bo")}, {Friend("q1", "cy")});
    Fetch();
    auto results = std::make_shared<AcceptAidResults>();
    auto first = std::make_shared<AcceptAidResult>();
    first->Rewards->push_back(Credit("BonusRoll", 2));
    first->Rewards->push_back(Credit("Diamond", 5));
    auto second = std::make_shared<AcceptAidResult>();
    second->Rewards->push_back(Credit("BonusRoll", 4));
    auto none = std::make_shared<AcceptAidResult>();
    // A result may come without a reward list at all. Accepting a friend's request earns nothing,
    // and crediting has to step over the null.
    none->Rewards = nullptr;
    (*results->Results)["r1"] = first;
    (*results->Results)["r2"] = second;
    (*results->Results)["q1"] = none;
    replies["aid/accept"].push_back(Dice::Testing::DataReply(results));
    // The accept and the aid sent back are answered in either order, each emptying the list: both
    // are waited for, so the late one cannot meet the next fetch.
    int emptied = 0;
    auto listen = aid->ListenOnPropertyChanged([&](const std::string& name) { emptied += name == "GiftsLoaded"; });
    aid->AcceptAll();
    ASSERT_TRUE(Pump([&] { return emptied >= 2; }));
    listen = {};
    EXPECT_TRUE(aid->AidList().empty());
    // 3 + 2 + 4 Bonus Rolls, 10 + 5 Diamonds.
    EXPECT_EQ(InventoryService::Instance().Inventory()->GetQuantity("BonusRoll"), 9);
    EXPECT_EQ(InventoryService::Instance().Inventory()->GetQuantity("Diamond"), 15);
    EXPECT_EQ(aid->GiftCount(), 0);
    const auto accept = Dice::Testing::DecodeBody<AcceptAidRequest>(server.RequestsTo("aid/accept").back());
    ASSERT_TRUE(accept && accept->RequestIds);
    // Those asking are accepted along with the gifts, in the list's order: received first, then
    // requests.
    EXPECT_EQ(*accept->RequestIds, (RecordModel::ArrayOf<std::string>{"r1", "r2", "q1"}));
    // Aid went to everyone at once, in one gift request.
    ASSERT_FALSE(dialogs->asked.empty());
    EXPECT_EQ(dialogs->asked.back(), (std::vector<std::string>{"fb-ann", "fb-bo", "fb-cy"}));
    // A failed accept-all: its alert, and the list stays.
    Inbox({Friend("r3", "di")}, {});
    Fetch();
    alerts.clear();
    replies["aid/accept"].push_back(Dice::Testing::ErrorReply(500, "Refused"));
    // A cancelled dialog sends nothing back, so the refused accept is the one thing left that
    // could change the list.
    dialogs->answer.Cancelled = true;
    aid->AcceptAll();
    ASSERT_TRUE(Pump([&] { return !alerts.empty(); }));
    EXPECT_EQ(alerts[0].Message, "There was an error while accepting your aid requests. Please try again soon.");
    EXPECT_EQ(Names(), (std::vector<std::string>{"di"}));
}

TEST_F(Aid, TheCellsTexts) {
    Inbox({Friend("r1", "<b>ann", 1)}, {Friend("q1", "bo", 3)});
    Fetch();
    struct Case {
        std::size_t at;
        std::string name, subtitle;
        bool received;
    };
    // The "<" of the friend's name is wrapped so that the text renderer shows it instead of
    // reading a bold tag. The first case has quantity 1 and takes the singular name, the second
    // has 3 and takes the plural; received aid reads "Sent", a request reads "Needs".
    for (const Case& c : {Case{0, "<noparse><</noparse>b>ann", "Sent 1 Bonus Roll", true}, Case{1, "bo", "Needs 3 Bonus Rolls", false}}) {
        auto& cell = world.CreateObject("Cell").AddComponent<AidCellViewModel>();
        cell.SetData(Engine::Value::From(aid->AidList()[c.at]));
        EXPECT_EQ(cell.PlayerName(), c.name);
        EXPECT_EQ(cell.AwardTextSubtitle(), c.subtitle);
        EXPECT_EQ(cell.IsReceivedAid(), c.received);
    }
}

TEST_F(Aid, RepliesAfterTheManagerIsGoneAreDropped) {
    Inbox({Friend("r1", "ann")}, {Friend("q1", "bo")});
    Fetch();
    const auto entry = aid->AidList().front();
    aid->ReceiveAidAndSend(entry);
    // Started while the first accept is still under way, so several replies are outstanding when
    // the manager is destroyed.
    aid->AcceptAll();
    aid->GetGameObject().Destroy();
    world.Step(0.01f);
    // The object has been destroyed and the pointer with it; from here the test may use the
    // server's log but not the manager.
    aid = nullptr;
    PumpFor(0.5);
    // Shows that an accept did reach the server, so there was a reply to drop. That a late reply
    // touches no destroyed manager is shown by the test getting this far.
    EXPECT_GE(server.RequestsTo("aid/accept").size(), 1u);
}

}  // namespace
