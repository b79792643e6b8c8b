// The gifting game's screens before the game: the buddy picker's order,
// search and feeling lucky, the gift-duplicate panel's buddy slot, pips and
// candidate fetch, the forfeit alert it raises, and the recipient's request
// popup on its two roads.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/registry/CommonServiceFactory.h"
#include "engine/ui/controls/Assets.h"
#include "events/gifting/GiftDuplicateManager.h"
#include "events/gifting/GiftingScreens.h"
#include "gameplay/ports/IGamesManager.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/game/GameDto.h"
#include "records/game/GameReplies.h"
#include "social/buddies/SelectBuddiesChallengeManager.h"
#include "tests/events/EventsFixture.h"
#include "tests/support/FeatureSet.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/alerts/CustomAlertPayload.h"
#include "ui/widgets/alerts/AlertForVMEvent.h"
#include "ui/widgets/alerts/AlertManager.h"

namespace GiftingScreensTests {

using namespace EventsTests;
using Duvevoze::Zidavo::Common::DiceCreateGiftingGameRequest;
using Duvevoze::Zidavo::Common::GameDto;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Duvevoze::Zidavo::Common::GameInfoDto;
using Duvevoze::Zidavo::Common::GiftingGame::SuggestedGiftingGameUserDto;
using Duvevoze::Zidavo::Common::GiftingGame::SuggestedGiftingGameUsersResponse;
using Zidavo::Client::GiftDuplicateManager;
using Zidavo::Client::IGamesManager;
using Zidavo::Client::RecurringChallengeGiftDuplicateViewModel;
using Zidavo::Client::RecurringChallengeGiftForfeitAlertViewModel;
using Zidavo::Client::RecurringChallengeGiftingGameChallengeRequestViewModel;
using Zidavo::Client::SelectBuddiesChallengeManager;
using Zidavo::Client::SelectBuddyGiftDuplicateViewModel;
using Zidavo::Client::SelectBuddyGitfDuplicateCellViewModel;

constexpr const char* CandidatesRoute = "suggested-users/gifting-game/Rainbow.VanityDice";
constexpr const char* CreateRoute = "games/gifting-game";

struct Candidate {
    int32_t id;
    const char* name;
    int32_t played;
};

Ptr<SuggestedGiftingGameUsersResponse> CandidateList(const std::vector<Candidate>& candidates) {
    auto reply = std::make_shared<SuggestedGiftingGameUsersResponse>();
    for (const Candidate& c : candidates) {
        auto user = std::make_shared<SuggestedGiftingGameUserDto>();
        user->User = std::make_shared<UserInfo>();
        user->User->UserId = c.id;
        user->User->Name = std::string(c.name);
        user->GamesPlayed = c.played;
        reply->SuggestedUsers->push_back(user);
    }
    return reply;
}

// Holds the one download asked for, until the test answers it.
class HeldDownloads final : public IGamesManager {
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
    void DownloadGame(const std::string& gameId, TurnReplyHandler handler) override {
        downloads.push_back(gameId);
        pending = std::move(handler);
    }
    void DeclineGameRequest(const std::string&, TurnReplyHandler) override {}
    void UpdateCachedLocalGame(Ptr<GameDto>, bool) override {}
    bool TryToOpenGame(const GameResponsePtr& response) override {
        opened.push_back(response && response->Game ? response->Game->GameId.value_or("") : "");
        return true;
    }
    void Deliver(bool failed) {
        ASSERT_TRUE(pending) << "no download held";
        auto handler = std::move(pending);
        pending = nullptr;
        if (failed) {
            handler(std::make_shared<Duvevoze::Common::Error>(500, std::string("Server error"), Duvevoze::Common::HttpStatusCode{500}),
                    nullptr);
            return;
        }
        auto reply = std::make_shared<GameGetResponse>();
        reply->Game = std::make_shared<GameDto>();
        reply->Game->GameId = downloads.back();
        handler(nullptr, reply);
    }
    std::vector<std::string> downloads;
    std::vector<std::string> opened;
    TurnReplyHandler pending;
};

class GiftingScreensTest : public EventManagerTest {
protected:
    DiceTests::FeatureSet features{{"RecurringChallenges"}};
    HeldDownloads games;
    GiftDuplicateManager* gift = nullptr;
    SelectBuddiesChallengeManager* buddies = nullptr;
    SelectBuddyGiftDuplicateViewModel* picker = nullptr;
    RecurringChallengeGiftDuplicateViewModel* panel = nullptr;
    std::vector<KivoGUI::AlertEvent> alerts;
    Duvevoze::Client::Services::DomainEventSubscription onAlert;

    void SetUp() override {
        EventManagerTest::SetUp();
        CommonServiceFactory::Register<Duvevoze::Client::Services::IFeatureGate>(features);
        CommonServiceFactory::Register<IGamesManager>(games);
        const auto hold = [this](std::shared_ptr<NetworkRequest> r) {
            sent.push_back(r->MethodName);
            requests.push_back(std::move(r));
        };
        GiftDuplicateManager::SetRequestQueue(hold);
        SelectBuddiesChallengeManager::SetRequestQueue(hold);
        auto& singletons = world->CreateObject("Singletons");
        gift = &singletons.AddComponent<GiftDuplicateManager>();
        buddies = &singletons.AddComponent<SelectBuddiesChallengeManager>();
        picker = &world->CreateObject("Picker").AddComponent<SelectBuddyGiftDuplicateViewModel>();
        panel = &world->CreateObject("Panel").AddComponent<RecurringChallengeGiftDuplicateViewModel>();
        Step(2);
        picker->OnLoaded();
        panel->OnLoaded();
        gift->SetDuplicateItemCommodityKey("Rainbow.VanityDice");
        onAlert = Duvevoze::Client::Services::DomainEvents::Subscribe<KivoGUI::AlertEvent>(
            [this](const KivoGUI::AlertEvent& alert) { alerts.push_back(alert); });
    }
    void TearDown() override {
        onAlert = {};
        world.reset();
        GiftDuplicateManager::SetRequestQueue(nullptr);
        SelectBuddiesChallengeManager::SetRequestQueue(nullptr);
        CommonServiceFactory::Unregister<IGamesManager>(games);
        CommonServiceFactory::Unregister<Duvevoze::Client::Services::IFeatureGate>(features);
        EventManagerTest::TearDown();
    }
    // The picker opened from the panel, its candidates answered.
    void OpenPicker(const std::vector<Candidate>& candidates) {
        panel->CallSelectFriend();
        Answer(CandidatesRoute, CandidateList(candidates));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& row : picker->SelectBuddyCellChallengeData()) names.push_back(row.buddy->User->Name.value_or(""));
        return names;
    }
    SelectBuddyGitfDuplicateCellViewModel& Row(std::size_t index) {
        auto& cell = world->CreateObject("Row").AddComponent<SelectBuddyGitfDuplicateCellViewModel>();
        cell.SetData(Engine::Value::Box(picker->SelectBuddyCellChallengeData().at(index)));
        Step(1);
        return cell;
    }
    std::shared_ptr<const DiceCreateGiftingGameRequest> CreationBody() {
        for (const auto& r : requests)
            if (r->MethodName == CreateRoute) return std::dynamic_pointer_cast<const DiceCreateGiftingGameRequest>(r->RequestRecord());
        return nullptr;
    }
};

TEST_F(GiftingScreensTest, ThePickerOrdersByGamesPlayedAndSearchesByNameInAnyCase) {
    OpenPicker({{1, "Dan", 5}, {2, "ANNA", 12}, {3, "Bob", 5}});
    EXPECT_EQ(Names(), (std::vector<std::string>{"ANNA", "Dan", "Bob"})) << "12 first, the two 5s in the server's order";

    picker->SetSearchTerm("an");
    EXPECT_EQ(Names(), (std::vector<std::string>{"ANNA", "Dan"}));
    EXPECT_TRUE(buddies->HasEnteredSearchTerm());
    picker->SetSearchTerm("zed");
    picker->SearchBuddies();
    EXPECT_TRUE(Names().empty()) << "candidates but no match: an empty list";
    EXPECT_TRUE(alerts.empty()) << "and no alert";

    picker->SetSearchTerm("");
    EXPECT_EQ(Names(), (std::vector<std::string>{"ANNA", "Dan", "Bob"}));
    EXPECT_FALSE(buddies->HasEnteredSearchTerm());

    auto& row = Row(1);
    EXPECT_EQ(row.BuddyName(), "Dan");
    EXPECT_EQ(row.GamesPlayed(), "5");
}

TEST_F(GiftingScreensTest, SearchingWithNoCandidatesAlertsWithTheTermQuotedAndClearsTheField) {
    OpenPicker({});
    picker->SetSearchTerm("zed");
    picker->SearchBuddies();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Title, "No Buddies Found");
    EXPECT_EQ(alerts[0].Message, "\"zed\" could not be found");
    EXPECT_EQ(picker->SearchTerm(), "");
}

TEST_F(GiftingScreensTest, AFailedCandidateRequestKeepsTheRowsAsTheyWere) {
    OpenPicker({{1, "Dan", 5}});
    panel->Transition(nullptr, false);  // a new showing: the next opening asks again
    panel->CallSelectFriend();
    Fail(CandidatesRoute);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Dan"}));
}

TEST_F(GiftingScreensTest, ChoosingABuddyFillsThePanelsSlotAndFeelingLuckySendsNoOpponent) {
    EXPECT_EQ(panel->SelectedFriendDisplayName(), "SELECT A BUDDY");
    EXPECT_FALSE(panel->IsFriendSelectedOrFeelingLucky());
    OpenPicker({{44, "Dan", 5}});
    Row(0).SelectBuddy();
    EXPECT_EQ(gift->SelectedFriendId(), 44);
    EXPECT_TRUE(panel->IsFriendSelected());
    EXPECT_EQ(panel->SelectedFriendDisplayName(), "DAN");
    EXPECT_FALSE(picker->IsShown()) << "the pick returns to the panel";

    // Feeling lucky ignores the buddy chosen before.
    panel->CallSelectFriend();
    picker->SelectRandomBuddy();
    EXPECT_EQ(panel->SelectedFriendDisplayName(), "FEELING LUCKY");
    const auto body = CreationBody();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->OpponentUserId.has_value());
    EXPECT_EQ(body->CommodityKey, "Rainbow.VanityDice");
}

TEST_F(GiftingScreensTest, ThePanelFetchesTheCandidatesOncePerShowing) {
    panel->CallSelectFriend();
    panel->CallSelectFriend();
    EXPECT_EQ(RequestsTo(CandidatesRoute), 1);
    panel->TransitionOut(false);
    panel->Transition(nullptr, false);
    panel->CallSelectFriend();
    EXPECT_EQ(RequestsTo(CandidatesRoute), 2);
}

TEST_F(GiftingScreensTest, AFaceOfEightByEightLogsAndLeavesTheFacesEmpty) {
    std::vector<Engine::Value> faces;
    for (int i = 0; i < 6; ++i)
        faces.push_back(Engine::Value::BoxShared(Engine::UI::Sprite::Create(
            Engine::UI::Texture2D::Create(i == 3 ? 8 : 64, i == 3 ? 8 : 64, "face" + std::to_string(i)), {0, 0, 8, 8},
            {0.5f, 0.5f}, 100, {})));
    panel->SetDiceFaces(faces);
    EXPECT_TRUE(log->Has("Failed to load texture face3 so vanity dice won't be visible"));
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(panel->DiceTexture(n).IsNull()) << n;
    EXPECT_FALSE(panel->IsGiftGameStarted());
}

TEST_F(GiftingScreensTest, ClosingThePanelRaisesTheGiftForfeitAlertForTheGifter) {
    panel->Close();
    ASSERT_EQ(alerts.size(), 1u);
    ASSERT_TRUE(alerts[0].CustomData);
    EXPECT_EQ(alerts[0].CustomData->Type, KivoGUI::CustomAlertPayload::AlertType::GiftForfeit);
    EXPECT_EQ(alerts[0].CustomData->Data.at("IsGiftGameForfeit").TryAs<bool>(), true);
    EXPECT_EQ(alerts[0].CustomData->Data.at("IsGiftGameRecipientPlayer").TryAs<bool>(), false);
    EXPECT_TRUE(alerts[0].OnAccept) << "accepting closes the panel";
}

TEST_F(GiftingScreensTest, TheForfeitAlertTakesOnlyGiftForfeitAlertsAndReadsTheRecipientFlag) {
    auto& manager = world->CreateObject("Alerts").AddComponent<Zidavo::Client::AlertManager>();
    auto& alert = world->CreateObject("ForfeitAlert").AddComponent<RecurringChallengeGiftForfeitAlertViewModel>();
    Step(2);
    Zidavo::Client::AlertForVMEvent plain;
    EXPECT_FALSE(alert.EventIsForMe(plain));
    struct Case {
        const char* name;
        std::map<std::string, Engine::Value> data;
        bool recipient;
    };
    const Case cases[] = {
        {"the recipient", {{"IsGiftGameForfeit", Engine::Value(true)}, {"IsGiftGameRecipientPlayer", Engine::Value(true)}}, true},
        {"the gifter", {{"IsGiftGameForfeit", Engine::Value(true)}, {"IsGiftGameRecipientPlayer", Engine::Value(false)}}, false},
        {"no recipient entry", {{"IsGiftGameForfeit", Engine::Value(true)}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int accepted = 0;
        KivoGUI::AlertEvent forfeit;
        forfeit.CustomData =
            std::make_shared<KivoGUI::CustomAlertPayload>(KivoGUI::CustomAlertPayload::AlertType::GiftForfeit, c.data);
        forfeit.OnAccept = [&accepted] { ++accepted; };
        Duvevoze::Client::Services::DomainEvents::Raise(forfeit);
        Step(2);
        EXPECT_EQ(alert.IsRecipientPlayer(), c.recipient);
        EXPECT_EQ(alert.ChallengeForfeitTitle(), "FORFEIT PRIZE?");
        EXPECT_TRUE(manager.HasAlert);
        alert.Accept();
        EXPECT_EQ(accepted, 1) << "the kept action runs once";
        Step(8);
    }
}

TEST_F(GiftingScreensTest, TheRequestPopupOpensFromTheListByItsCallbackAndFromAPushByItsDownload) {
    auto& popup = world->CreateObject("Popup").AddComponent<RecurringChallengeGiftingGameChallengeRequestViewModel>();
    Step(1);
    auto summary = std::make_shared<GameInfoDto>();
    summary->GameId = "g-7";
    summary->OpponentDisplayName = "Ann";

    std::vector<std::string> started;
    popup.SetDataVM(summary, [&](const std::string& id) { started.push_back(id); }, false);
    EXPECT_EQ(popup.SubTitle(), "Ann sent you Mistery Varo!");
    popup.Accept();
    EXPECT_EQ(started, (std::vector<std::string>{"g-7"}));
    EXPECT_TRUE(games.downloads.empty()) << "the list's road never downloads";

    // From a push: accepting before the download opens nothing; after it, the game.
    popup.SetDataVM(summary, nullptr, true);
    ASSERT_EQ(games.downloads, (std::vector<std::string>{"g-7"}));
    games.Deliver(false);
    popup.Accept();
    EXPECT_EQ(games.opened, (std::vector<std::string>{"g-7"}));
    EXPECT_FALSE(popup.IsOpenedFromPushNotification());

    // A failed download alerts; one answered after the popup was dismissed does nothing.
    popup.SetDataVM(summary, nullptr, true);
    games.Deliver(true);
    ASSERT_EQ(alerts.size(), 1u);
    popup.SetDataVM(summary, nullptr, true);
    popup.Dismiss();
    games.Deliver(true);
    EXPECT_EQ(alerts.size(), 1u);
}

}  // namespace GiftingScreensTests
