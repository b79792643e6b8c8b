// The gifting game's screens before the game: the buddy picker's order,
// search and feeling lucky, the gift-duplicate panel's buddy slot, pips and
// candidate fetch, the forfeit alert it raises, and the recipient's request
// popup on its two roads.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/ui/controls/Assets.h"
#include "events/gifting/GiftCompleteScreens.h"
#include "events/gifting/GiftDuplicateManager.h"
#include "events/gifting/RecurringChallengeGiftCompleteManager.h"
#include "gameplay/consequence/ConsequencePorts.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/ISignedInUser.h"
#include "games/lobby/SeenGiftingGames.h"
#include "games/players/PlayerInfoManager.h"
#include "tutorial/nux/NewUserExperienceManager.h"
#include "events/gifting/GiftingScreens.h"
#include "events/weekly/WeeklyChallengePictures.h"
#include "gameplay/ports/IGamesManager.h"
#include "records/economy/CommodityRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/game/GameDto.h"
#include "records/game/GameReplies.h"
#include "services/economy/CommodityService.h"
#include "services/economy/CommodityStringHelper.h"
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

// The route ends in the duplicate's commodity key, so it matches only while the gift manager holds
// Rainbow.VanityDice, as SetUp leaves it.
constexpr const char* CandidatesRoute = "suggested-users/gifting-game/Rainbow.VanityDice";
constexpr const char* GiftingScreensCreateRoute = "games/gifting-game";

// One suggested buddy in short form; `played` is the number the picker sorts by.
struct Candidate {
    int32_t id;
    const char* name;
    int32_t played;
};

// Builds the server's answer and keeps the candidates in the order given. That order matters,
// because buddies with equal games played stay in it.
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
    // Null at once, so nothing under test is left waiting for a turn.
    void GetGameTurnDto(const std::string&, std::function<void(Ptr<Zidavo::Client::LocalDtos::GameTurnDto>)> callback) override {
        callback(nullptr);
    }
    void UpdateCachedGameTurnDtos(Ptr<Zidavo::Client::LocalDtos::GameTurnDto>) override {}
    void RemoveCachedGameTurnDtos(const std::string&) override {}
    void SubmitTurn(const Zidavo::Client::GameData&, bool, bool, bool, bool, TurnReplyHandler) override {}
    void ActivatePvPTripleReplay(const std::string&, Ptr<Zidavo::Client::PlayerDto>, TripleReplayCallback) override {}
    void ActivateDMSTripleReplay(const std::string&, const std::string&, Ptr<Zidavo::Client::PlayerDto>,
                                 std::function<void(Ptr<Duvevoze::Zidavo::Common::MutateGameResponse>, ErrorPtr)>) override {}
    // Remembers every id but only the latest handler; a second download replaces the handler of an
    // unanswered one.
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
    // Answers with an error, or with a game that carries the id asked for last. `downloads` cannot
    // be empty at that point, because DownloadGame adds the id whenever it sets `pending`.
    void Deliver(bool failed) {
        ASSERT_TRUE(pending) << "no download held";
        // Emptied before the call, so a handler that starts another download keeps the new one
        // held.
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

// Runs the picker and the panel together with the real managers between them. Only the network,
// the game downloads and the feature gate are replaced, so a test acts on one screen and reads the
// result on the other or in the held requests.
class GiftingScreensTest : public EventManagerTest {
protected:
    DiceTests::FeatureSet features{{"RecurringChallenges"}};
    HeldDownloads games;
    Zidavo::Client::PlayerInfoManager* players = nullptr;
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
        // Both managers get a copy of this function, so the candidate fetch and the game creation
        // land in the same lists. The name is taken before the move empties `r`.
        const auto hold = [this](std::shared_ptr<NetworkRequest> r) {
            sent.push_back(r->MethodName);
            requests.push_back(std::move(r));
        };
        GiftDuplicateManager::SetRequestQueue(hold);
        SelectBuddiesChallengeManager::SetRequestQueue(hold);
        // The managers are added before the two screens, so they already exist when the screens
        // start during the frames below.
        auto& singletons = world->CreateObject("Singletons");
        players = &singletons.AddComponent<Zidavo::Client::PlayerInfoManager>();
        gift = &singletons.AddComponent<GiftDuplicateManager>();
        buddies = &singletons.AddComponent<SelectBuddiesChallengeManager>();
        picker = &world->CreateObject("Picker").AddComponent<SelectBuddyGiftDuplicateViewModel>();
        panel = &world->CreateObject("Panel").AddComponent<RecurringChallengeGiftDuplicateViewModel>();
        Step(2);
        picker->OnLoaded();
        panel->OnLoaded();
        // The key decides both the candidate route and the commodity named in the creation, so it
        // has to be set before any test opens the picker.
        gift->SetDuplicateItemCommodityKey("Rainbow.VanityDice");
        // Subscribed last, so `alerts` holds only what the test itself causes.
        onAlert = Duvevoze::Client::Services::DomainEvents::Subscribe<KivoGUI::AlertEvent>(
            [this](const KivoGUI::AlertEvent& alert) { alerts.push_back(alert); });
    }
    // The world goes before the hooks and services, so that no manager or screen is left to use
    // one that has been taken away.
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
    // The names in the order the rows are shown, after any search; a buddy without a name reads as
    // "".
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& row : picker->SelectBuddyCellChallengeData()) names.push_back(row.buddy->User->Name.value_or(""));
        return names;
    }
    // Creates a new cell at every call, even for the same index, so calling it twice binds two
    // separate rows and starts their downloads twice. The cell shares its buddy with the picker's
    // list and lives until the world is destroyed. An index past the list throws.
    SelectBuddyGitfDuplicateCellViewModel& Row(std::size_t index) {
        auto& cell = world->CreateObject("Row").AddComponent<SelectBuddyGitfDuplicateCellViewModel>();
        cell.SetData(Engine::Value::Box(picker->SelectBuddyCellChallengeData().at(index)));
        Step(1);
        return cell;
    }
    // Finds the first creation sent, or null when there is none or its record has another type.
    std::shared_ptr<const DiceCreateGiftingGameRequest> CreationBody() {
        for (const auto& r : requests)
            if (r->MethodName == GiftingScreensCreateRoute) return std::dynamic_pointer_cast<const DiceCreateGiftingGameRequest>(r->RequestRecord());
        return nullptr;
    }
};

TEST_F(GiftingScreensTest, ThePickerOrdersByGamesPlayedAndSearchesByNameInAnyCase) {
    OpenPicker({{1, "Dan", 5}, {2, "ANNA", 12}, {3, "Bob", 5}});
    EXPECT_EQ(Names(), (std::vector<std::string>{"ANNA", "Dan", "Bob"})) << "12 first, the two 5s in the server's order";
    // The collection view binds the rows by name.
    const auto bound = picker->GetType().FindProperty("SelectBuddyCellChallengeData");
    ASSERT_NE(bound, nullptr);
    // The binding hides two layers: the property gives a list of values, and each value holds one
    // row model. A view can unpack the rows only if both layers keep these types.
    const auto rows = bound->Get(*picker).TryAs<std::vector<Engine::Value>>();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    const auto first = (*rows)[0].TryAs<Zidavo::Client::SelectGiftDuplicateBuddyCellChallengeModel>();
    ASSERT_TRUE(first && first->buddy && first->buddy->User);
    EXPECT_EQ(first->buddy->User->Name, std::optional<std::string>("ANNA"));

    // "an" is found in ANNA and Dan but not in Bob, and the two keep their sorted order.
    picker->SetSearchTerm("an");
    EXPECT_EQ(Names(), (std::vector<std::string>{"ANNA", "Dan"}));
    EXPECT_TRUE(buddies->HasEnteredSearchTerm());
    // The search field writes the term through its binding.
    const auto field = picker->GetType().FindProperty("SearchTerm");
    ASSERT_NE(field, nullptr);
    // Writing through the property must filter just as SetSearchTerm does. "BO" finds Bob, so the
    // case of the term is ignored as well as the case of the name.
    field->Set(*picker, Engine::Value(std::string("BO")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bob"}));
    picker->SetSearchTerm("an");
    // The term before this one matched two rows, so the empty list shows that the old matches were
    // removed.
    picker->SetSearchTerm("zed");
    picker->SearchBuddies();
    EXPECT_TRUE(Names().empty()) << "candidates but no match: an empty list";
    EXPECT_TRUE(alerts.empty()) << "and no alert";

    // An empty term counts as no search: the full list comes back in its sorted order and the flag
    // is cleared.
    picker->SetSearchTerm("");
    EXPECT_EQ(Names(), (std::vector<std::string>{"ANNA", "Dan", "Bob"}));
    EXPECT_FALSE(buddies->HasEnteredSearchTerm());

    // Index 1 is Dan, because ANNA with 12 games sorts first. The cell gives the number of games
    // as text.
    auto& row = Row(1);
    EXPECT_EQ(row.BuddyName(), "Dan");
    EXPECT_EQ(row.GamesPlayed(), "5");
}

TEST_F(GiftingScreensTest, SearchingWithNoCandidatesAlertsWithTheTermQuotedAndClearsTheField) {
    // The request is answered with an empty list, not left open. Having no candidates at all is
    // what makes the search alert; with candidates but no match there is none.
    OpenPicker({});
    picker->SetSearchTerm("zed");
    picker->SearchBuddies();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Title, "No Buddies Found");
    EXPECT_EQ(alerts[0].Message, "\"zed\" could not be found");
    // The term is cleared after the alert was built, since the message still quotes "zed".
    EXPECT_EQ(picker->SearchTerm(), "");
}

TEST_F(GiftingScreensTest, AFailedCandidateRequestKeepsTheRowsAsTheyWere) {
    OpenPicker({{1, "Dan", 5}});
    panel->Transition(nullptr, false);  // a new showing: the next opening asks again
    panel->CallSelectFriend();
    // The failure comes for a second request. The rows from the first answer must survive it, so
    // the list may be replaced only when a new answer arrives.
    Fail(CandidatesRoute);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Dan"}));
}

TEST_F(GiftingScreensTest, ChoosingABuddyFillsThePanelsSlotAndFeelingLuckySendsNoOpponent) {
    EXPECT_EQ(panel->SelectedFriendDisplayName(), "SELECT A BUDDY");
    EXPECT_FALSE(panel->IsFriendSelectedOrFeelingLucky());
    OpenPicker({{44, "Dan", 5}});
    // One tap does three things: the manager gets id 44, the panel's slot shows the name in upper
    // case, and the picker closes.
    Row(0).SelectBuddy();
    EXPECT_EQ(gift->SelectedFriendId(), 44);
    EXPECT_TRUE(panel->IsFriendSelected());
    EXPECT_EQ(panel->SelectedFriendDisplayName(), "DAN");
    EXPECT_FALSE(picker->IsShown()) << "the pick returns to the panel";

    // Feeling lucky ignores the buddy chosen before.
    panel->CallSelectFriend();
    // Creates the game straight away, with no further step on the panel. Buddy 44 is still chosen
    // at this point, so the missing opponent in the body comes from feeling lucky.
    picker->SelectRandomBuddy();
    EXPECT_EQ(panel->SelectedFriendDisplayName(), "FEELING LUCKY");
    const auto body = CreationBody();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->OpponentUserId.has_value());
    EXPECT_EQ(body->CommodityKey, "Rainbow.VanityDice");
}

TEST_F(GiftingScreensTest, ThePanelFetchesTheCandidatesOncePerShowing) {
    // Neither call is answered, so the second is held back because the fetch was already asked for
    // in this showing, not because candidates had arrived.
    panel->CallSelectFriend();
    panel->CallSelectFriend();
    EXPECT_EQ(RequestsTo(CandidatesRoute), 1);
    // Leaving and coming in again starts a new showing, and the next opening asks once more: two
    // requests in all.
    panel->TransitionOut(false);
    panel->Transition(nullptr, false);
    panel->CallSelectFriend();
    EXPECT_EQ(RequestsTo(CandidatesRoute), 2);
}

TEST_F(GiftingScreensTest, AFaceOfEightByEightLogsAndLeavesTheFacesEmpty) {
    std::vector<Engine::Value> faces;
    // Only face 3 has a texture of 8 by 8; the others are 64 by 64. All six sprites use the same 8
    // by 8 rectangle, so the check has to look at the texture's size and not at the sprite's.
    for (int i = 0; i < 6; ++i)
        faces.push_back(Engine::Value::BoxShared(Engine::UI::Sprite::Create(
            Engine::UI::Texture2D::Create(i == 3 ? 8 : 64, i == 3 ? 8 : 64, "face" + std::to_string(i)), {0, 0, 8, 8},
            {0.5f, 0.5f}, 100, {})));
    panel->SetDiceFaces(faces);
    EXPECT_TRUE(log->Has("Failed to load texture face3 so vanity dice won't be visible"));
    // One bad face empties all six, so the dice is shown complete or not at all.
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(panel->DiceTexture(n).IsNull()) << n;
    EXPECT_FALSE(panel->IsGiftGameStarted());
}

TEST_F(GiftingScreensTest, ClosingThePanelRaisesTheGiftForfeitAlertForTheGifter) {
    // Close asks first: it raises the alert, and the action it carries in OnAccept is what closes
    // the panel.
    panel->Close();
    ASSERT_EQ(alerts.size(), 1u);
    ASSERT_TRUE(alerts[0].CustomData);
    EXPECT_EQ(alerts[0].CustomData->Type, KivoGUI::CustomAlertPayload::AlertType::GiftForfeit);
    // TryAs gives no value for another type, so the comparison fails for a wrong type as well as
    // for a wrong flag; `at` throws if the entry is missing.
    EXPECT_EQ(alerts[0].CustomData->Data.at("IsGiftGameForfeit").TryAs<bool>(), true);
    EXPECT_EQ(alerts[0].CustomData->Data.at("IsGiftGameRecipientPlayer").TryAs<bool>(), false);
    EXPECT_TRUE(alerts[0].OnAccept) << "accepting closes the panel";
}

TEST_F(GiftingScreensTest, TheForfeitAlertTakesOnlyGiftForfeitAlertsAndReadsTheRecipientFlag) {
    // The alert event does not reach the forfeit alert directly. This manager takes it and passes
    // it on, so it has to exist before the first event is raised.
    auto& manager = world->CreateObject("Alerts").AddComponent<Zidavo::Client::AlertManager>();
    auto& alert = world->CreateObject("ForfeitAlert").AddComponent<RecurringChallengeGiftForfeitAlertViewModel>();
    Step(2);
    // An event without a custom payload belongs to the ordinary alert, so this one must refuse it
    // and not read data that is not there.
    Zidavo::Client::AlertForVMEvent plain;
    EXPECT_FALSE(alert.EventIsForMe(plain));
    struct Case {
        const char* name;
        std::map<std::string, Engine::Value> data;
        bool recipient;
    };
    // The third case leaves out the recipient entry: a missing flag is read as false, and the
    // player is treated as the gifter.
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
        // Accept runs the action kept from the event. `accepted` belongs to this pass of the loop,
        // so an action left over from an earlier case would not raise it.
        alert.Accept();
        EXPECT_EQ(accepted, 1) << "the kept action runs once";
        // Gives the accepted alert some frames to finish before the next case raises its own.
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
    // The last argument tells the two ways in apart. With false the popup relies on the callback:
    // Accept passes it the game's id and starts no download.
    popup.SetDataVM(summary, [&](const std::string& id) { started.push_back(id); }, false);
    EXPECT_EQ(popup.SubTitle(), "Ann sent you Mistery Varo!");
    popup.Accept();
    EXPECT_EQ(started, (std::vector<std::string>{"g-7"}));
    EXPECT_TRUE(games.downloads.empty()) << "the list's road never downloads";

    // From a push: accepting before the download opens nothing; after it, the game.
    popup.SetDataVM(summary, nullptr, true);
    // The download starts as soon as the popup is filled, before the player accepts. Accept then
    // opens the game that has already arrived.
    ASSERT_EQ(games.downloads, (std::vector<std::string>{"g-7"}));
    games.Deliver(false);
    popup.Accept();
    EXPECT_EQ(games.opened, (std::vector<std::string>{"g-7"}));
    // Accepting clears the push flag, so the popup does not carry it over to its next use.
    EXPECT_FALSE(popup.IsOpenedFromPushNotification());

    // A failed download alerts; one answered after the popup was dismissed does nothing.
    popup.SetDataVM(summary, nullptr, true);
    games.Deliver(true);
    ASSERT_EQ(alerts.size(), 1u);
    // Here the popup is gone when the failure arrives. The download cannot be taken back, so its
    // handler has to notice the dismissal and stay silent; the alert count remains 1.
    popup.SetDataVM(summary, nullptr, true);
    popup.Dismiss();
    games.Deliver(true);
    EXPECT_EQ(alerts.size(), 1u);
}

// ---- the end-of-game decision ----

class GiftingDeviceUser final : public Zidavo::Client::ISignedInUser {
public:
    std::optional<int> SignedInUserId() const override { return id; }
    int id = 1;
};

// GiftingGame seats the gifter as Player1 and the recipient as Player2, so the signed-in id alone
// decides which side the screen shows.
constexpr int GifterId = 1;
constexpr int RecipientId = 2;

using GiftBoxContents = std::vector<std::pair<std::string, int32_t>>;

// Builds a finished, accepted game. The gifter receives a box with `contents` and the recipient
// one Rainbow.VanityDice. With `gifting` false both gifts stay null and everything else is the
// same, so it is the gifts that mark a gifting game.
std::shared_ptr<Zidavo::Client::Game> GiftingGame(const std::string& id, bool gifting = true,
                                                  const GiftBoxContents& contents = {{"XP", 250}, {"BonusRolls", 3}}) {
    GameDto dto;
    dto.GameId = id;
    dto.Player1 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
    dto.Player1->UserId = GifterId;
    dto.Player1->Name = std::string("Ann");
    dto.Player2 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
    dto.Player2->UserId = RecipientId;
    dto.Player2->Name = std::string("Bo");
    // 0 is neither player's id, so the finished game is nobody's turn.
    dto.CurrentPlayerId = 0;
    dto.Status = Duvevoze::Common::GameStatus::Won;
    dto.IsGameAccepted = true;
    if (gifting) {
        auto box = std::make_shared<Duvevoze::Common::PrizeBoxes::PrizeBoxDto>();
        box->Contents = RecordModel::MakeList<Ptr<Duvevoze::Common::PrizeBoxes::PrizeBoxContentDto>>();
        for (const auto& [key, quantity] : contents) {
            auto content = std::make_shared<Duvevoze::Common::PrizeBoxes::PrizeBoxContentDto>();
            content->CommodityKey = key;
            content->Quantity = quantity;
            box->Contents->push_back(content);
        }
        dto.Player1Gift = std::make_shared<Duvevoze::Zidavo::Common::GiftingGame::GiftRewardDto>();
        dto.Player1Gift->PrizeBox = box;
        dto.Player2Gift = std::make_shared<Duvevoze::Zidavo::Common::GiftingGame::GiftRewardDto>();
        dto.Player2Gift->CommodityKey = std::string("Rainbow.VanityDice");
        dto.Player2Gift->Quantity = 1;
    }
    // `dto` is a local that is gone once this returns, so the Game has to take what it needs from
    // it during construction.
    return std::make_shared<Zidavo::Client::Game>(&dto, nullptr, nullptr);
}

// Adds the gift-complete manager, the screen and the mystery dice reveal to the gifting screens. A
// finished game is handed to the screen's OnGameOver, which shows the screen, starts the reveal or
// does nothing.
class GiftCompleteDecisionTest : public GiftingScreensTest {
protected:
    GiftingDeviceUser user;
    Zidavo::Client::RecurringChallengeGiftCompleteManager* completeManager = nullptr;
    Zidavo::Client::RecurringChallengeGiftCompleteViewModel* complete = nullptr;
    Zidavo::Client::RecurringChallengeMysteryDiceSequenceViewModel* sequence = nullptr;
    std::vector<int32_t> giftEvents;
    Duvevoze::Client::Services::DomainEventSubscription onGift;

    void SetUp() override {
        GiftingScreensTest::SetUp();
        CommonServiceFactory::Register<Zidavo::Client::ISignedInUser>(user);
        completeManager = &world->CreateObject("Complete").AddComponent<Zidavo::Client::RecurringChallengeGiftCompleteManager>();
        auto& screen = world->CreateObject("GiftComplete");
        complete = &screen.AddComponent<Zidavo::Client::RecurringChallengeGiftCompleteViewModel>();
        // The screen and the reveal both begin inactive, so ShownCount and IsRevealing report what
        // a test sets off and not the setup.
        screen.SetActive(false);
        auto& reveal = world->CreateObject("Sequence");
        sequence = &reveal.AddComponent<Zidavo::Client::RecurringChallengeMysteryDiceSequenceViewModel>();
        sequence->OnLoaded();
        reveal.SetActive(false);
        // The checks in this handler run for every gift event in every test of this fixture; the
        // quantities are kept for the tests that compare them.
        onGift = Duvevoze::Client::Services::DomainEvents::Subscribe<Zidavo::Client::DuplicateDiceGiftEvent>(
            [this](const Zidavo::Client::DuplicateDiceGiftEvent& e) {
                giftEvents.push_back(e.Quantity);
                EXPECT_EQ(e.Context, "DuplicateDiceGift");
                EXPECT_EQ(e.DuplicateDiceItem, "Rainbow.VanityDice") << "the gifting manager's key";
            });
        Step(2);
    }
    void TearDown() override {
        onGift = {};
        // The tutorial flag is static. It is cleared here too, so a test that stops early cannot
        // leave the next one in the tutorial.
        Zidavo::Client::NewUserExperienceManager::SetIsTutorial(false);
        CommonServiceFactory::Unregister<Zidavo::Client::ISignedInUser>(user);
        GiftingScreensTest::TearDown();
    }
    // Copies the set of seen games inside Read's callback. The two frames run before the return,
    // so a callback that comes a little later still finds `seen` alive.
    std::set<std::string> Seen() {
        std::set<std::string> seen;
        Zidavo::Client::SeenGiftingGames::Instance().Read([&](const std::set<std::string>& ids) { seen = ids; });
        Step(2);
        return seen;
    }
};

TEST_F(GiftCompleteDecisionTest, WhoSeesTheRevealTheScreenOrNothing) {
    enum class Shows { Nothing, Screen, Reveal };
    struct Row {
        const char* name;
        int me;
        bool gifting = true;
        bool tutorial = false;
        std::optional<int32_t> resignedBy;
        bool accepted = true;
        Shows shows;
    };
    // Every row that shows nothing differs from the last row, the recipient's reveal, in exactly
    // one value. Each of those conditions is therefore enough on its own to stop the reveal.
    const Row rows[] = {
        {"the scripted tutorial", RecipientId, true, true, std::nullopt, true, Shows::Nothing},
        {"not a gifting game", RecipientId, false, false, std::nullopt, true, Shows::Nothing},
        {"resigned by the player", RecipientId, true, false, RecipientId, true, Shows::Nothing},
        {"resigned by the opponent", GifterId, true, false, RecipientId, true, Shows::Screen},
        {"never accepted", RecipientId, true, false, std::nullopt, false, Shows::Nothing},
        {"the gifter", GifterId, true, false, std::nullopt, true, Shows::Screen},
        {"the recipient", RecipientId, true, false, std::nullopt, true, Shows::Reveal},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own id, g-1 to g-7, because a game once marked seen is not revealed
        // again. The recipient's reveal is the seventh, the id used after the loop.
        const std::string id = "g-" + std::to_string(++n);
        user.id = row.me;
        Zidavo::Client::NewUserExperienceManager::SetIsTutorial(row.tutorial);
        auto game = GiftingGame(id, row.gifting);
        game->IsGameAccepted = row.accepted;
        if (row.resignedBy) {
            game->Status = Duvevoze::Common::GameStatus::Resigned;
            game->ResigningPlayerId = row.resignedBy;
        }
        // The count grows through the whole test, so each row compares the difference with its own
        // start.
        const int shownBefore = complete->ShownCount();
        complete->OnGameOver(game, nullptr);
        Step(3);
        // A reveal counts 0 here: the screen waits until the dice sequence has ended.
        EXPECT_EQ(complete->ShownCount() - shownBefore, row.shows == Shows::Screen ? 1 : 0);
        EXPECT_EQ(sequence->IsRevealing(), row.shows == Shows::Reveal);
        EXPECT_EQ(Seen().count(id), row.shows == Shows::Reveal ? 1u : 0u) << "only a reveal marks the game seen";
        // Ending the reveal also leaves the sequence idle, ready for whatever the test does next.
        if (sequence->IsRevealing()) {
            // The reveal's end hands over to the gift-complete screen.
            Duvevoze::Client::Services::DomainEvents::Raise(Zidavo::Client::MisteryDiceRevealAnimationReadyForRemovalEvent{});
            EXPECT_EQ(complete->ShownCount() - shownBefore, 1);
            EXPECT_FALSE(completeManager->MisteryDiceRevealAnimationShowing());
        }
    }
    Zidavo::Client::NewUserExperienceManager::SetIsTutorial(false);

    // The recipient's second end of a game already revealed: the screen at once.
    user.id = RecipientId;
    const int shownBefore = complete->ShownCount();
    // This is a new Game object with the same id, so the reveal is remembered by id and not by
    // object.
    complete->OnGameOver(GiftingGame("g-7"), nullptr);
    Step(3);
    EXPECT_FALSE(sequence->IsRevealing());
    EXPECT_EQ(complete->ShownCount() - shownBefore, 1);
    // Hidden from the games list, the game's reveal would show again.
    Zidavo::Client::SeenGiftingGames::Instance().Remove("g-7");
    // Checks only that the id has left the seen set, which is the condition for another reveal.
    EXPECT_EQ(Seen().count("g-7"), 0u);
}

TEST_F(GiftCompleteDecisionTest, TheGiftersBoxAndTheRecipientsDice) {
    user.id = GifterId;
    // The gifter sees the box at once. XP comes first and is the main gift, so the line lists only
    // what follows it, the BonusRolls.
    complete->OnGameOver(GiftingGame("g-1"), nullptr);
    Step(3);
    ASSERT_EQ(complete->Gifts().size(), 2u);
    EXPECT_EQ(complete->Gifts()[0]->CommodityKey, "XP");
    ASSERT_TRUE(complete->GiftsLine().has_value());
    // The view reads the line by property name, so the bound value must equal the getter's.
    EXPECT_EQ(complete->GetType().FindProperty("GiftsLine")->Get(*complete).TryAs<std::string>(), complete->GiftsLine());
    EXPECT_TRUE(complete->ShowReceiveMegaBoxUI());
    EXPECT_TRUE(complete->ShowReceiveOnlyPrices());
    EXPECT_FALSE(complete->HasDice());
    EXPECT_EQ(complete->Subtitle(), "You've received a Bonus Box for your generosity!");
    EXPECT_TRUE(completeManager->RcGiftCompleteShowing());

    user.id = RecipientId;
    complete->OnGameOver(GiftingGame("g-2"), nullptr);
    Step(3);
    // The recipient's gifts can be checked only after this event, because until then the reveal is
    // showing and not the screen.
    Duvevoze::Client::Services::DomainEvents::Raise(Zidavo::Client::MisteryDiceRevealAnimationReadyForRemovalEvent{});
    ASSERT_EQ(complete->Gifts().size(), 1u);
    EXPECT_TRUE(complete->HasDice());
    EXPECT_TRUE(complete->ShowPlayerReceiveDiceUI());
    EXPECT_FALSE(complete->HasSeveralGifts());
    EXPECT_FALSE(complete->GiftsLine().has_value());
    ASSERT_NE(complete->GetType().FindProperty("GiftsLine"), nullptr) << "the view binds it by name";
    // With one gift there is nothing after the main one. The property still exists but gives an
    // empty value, so the view's binding finds it and shows no line.
    EXPECT_TRUE(complete->GetType().FindProperty("GiftsLine")->Get(*complete).IsNull());
    EXPECT_EQ(complete->Subtitle(), "Don't forget to thank Ann\nfor your new Varo!");
    EXPECT_EQ(giftEvents, (std::vector<int32_t>{1, -1})) << "+1 on the gifter's device, -1 on the recipient's";

    // Closing flips both flags together: showing goes off and showed goes on.
    complete->Close();
    EXPECT_TRUE(completeManager->RcGiftCompleteShowed());
    EXPECT_FALSE(completeManager->RcGiftCompleteShowing());

    // Enabled again, the screen reads the game it holds afresh for the player signed in.
    user.id = GifterId;
    // The screen still holds g-2, shown a moment ago to the recipient. Now that the gifter is
    // signed in, the same game gives the two gifts of the box, so nothing worked out for the
    // earlier showing may be reused.
    complete->GetGameObject().SetActive(false);
    complete->GetGameObject().SetActive(true);
    EXPECT_FALSE(complete->IsRecipientPlayer());
    EXPECT_EQ(complete->Gifts().size(), 2u) << "the gifter's box";
}

// The gifts after the main one on one line: a frame or a die as its sprite
// alone, any other gift as its quantity in the short thousands form and its sprite.
TEST_F(GiftCompleteDecisionTest, TheGiftsLineShowsFramesBySpriteAndQuantitiesInThousands) {
    user.id = GifterId;
    // XP is the main gift and stays off the line. The frame gives its sprite without the quantity
    // 1, and 1500 rolls become 1.5K followed by their sprite, with " + " between the two.
    complete->OnGameOver(GiftingGame("g-3", true, {{"XP", 250}, {"Gold.VanityFrames", 1}, {"BonusRolls", 1500}}), nullptr);
    Step(3);
    ASSERT_EQ(complete->Gifts().size(), 3u);
    const auto sprite = [](const char* key) { return Duvevoze::Client::Services::CommodityStringHelper::GetSprite(key).value_or(""); };
    EXPECT_EQ(complete->GiftsLine(), std::optional<std::string>(sprite("Gold.VanityFrames") + " + 1.5K" + sprite("BonusRolls")));
}

TEST_F(GiftCompleteDecisionTest, ARankedGiftingGameNeverSetsTheScreenShowing) {
    user.id = GifterId;
    auto game = GiftingGame("g-r");
    // The game still carries its gifts and the signed-in player is the gifter, who would otherwise
    // see the screen. Being ranked is enough to keep it closed.
    game->IsRanked = true;
    complete->OnGameOver(game, nullptr);
    Step(3);
    EXPECT_EQ(complete->ShownCount(), 0);
    EXPECT_FALSE(completeManager->RcGiftCompleteShowing());
}

TEST_F(GiftCompleteDecisionTest, TheDeveloperCommandShowsTheMysteryDiceSequence) {
    auto& registry = Duvevoze::Common::CommandRegistry::Instance();
    ASSERT_TRUE(registry.Find("loadmisterydiceanim").has_value());
    // Runs without a finished game, so the sequence must be able to show with no gift behind it.
    registry.Execute("loadmisterydiceanim");
    EXPECT_TRUE(sequence->IsRevealing());
    EXPECT_TRUE(completeManager->MisteryDiceRevealAnimationShowing());
    ASSERT_NE(sequence->Reveal(), nullptr);
}

TEST_F(GiftCompleteDecisionTest, ARevealEventWithNoRevealShowingOpensNothing) {
    // The event normally hands the finished game on to the screen. With no reveal running there is
    // no game to hand on, and the screen must stay closed.
    Duvevoze::Client::Services::DomainEvents::Raise(Zidavo::Client::MisteryDiceRevealAnimationReadyForRemovalEvent{});
    EXPECT_EQ(complete->ShownCount(), 0);
}

// Holds the head-to-head fetch the screen asks for, until the test answers it.
class HeldPvpStatistics final : public Zidavo::Client::IPvpStatistics {
public:
    void FetchPvPStats(int userId, int opponentId, bool forceRefresh, Handler handler) override {
        asked.push_back({userId, opponentId, forceRefresh});
        pending = std::move(handler);
    }
    void Answer(Ptr<Duvevoze::Zidavo::Common::DicePvPStatisticsDocument> document) {
        ASSERT_TRUE(pending) << "no fetch held";
        // Taken out before the call, so a fetch started by the handler is not cleared away.
        auto handler = std::move(pending);
        pending = nullptr;
        handler(std::move(document));
    }
    struct Asked {
        int user;
        int opponent;
        bool force;
    };
    std::vector<Asked> asked;
    Handler pending;
};

TEST_F(GiftCompleteDecisionTest, TheScreenFetchesTheHeadToHeadAfreshAndKeepsTheHandedOverOneWhenNoneComes) {
    HeldPvpStatistics stats;
    CommonServiceFactory::Register<Zidavo::Client::IPvpStatistics>(stats);
    user.id = GifterId;
    const auto handedOver = std::make_shared<Duvevoze::Zidavo::Common::DicePvPStatisticsDocument>();
    // The handed-over document gives the screen figures to show while the fetch is under way. The
    // fetch is forced, because the game just finished changes the head-to-head.
    complete->OnGameOver(GiftingGame("g-1"), handedOver);
    Step(3);
    ASSERT_EQ(stats.asked.size(), 1u);
    EXPECT_EQ(stats.asked[0].user, GifterId);
    EXPECT_EQ(stats.asked[0].opponent, RecipientId);
    EXPECT_TRUE(stats.asked[0].force);
    stats.Answer(nullptr);
    // Both documents are empty and alike, so the test compares pointers to tell which one the
    // screen holds.
    EXPECT_EQ(complete->PvpStatsData(), handedOver) << "a fetch that brings nothing leaves the earlier figures";

    complete->Close();
    complete->OnGameOver(GiftingGame("g-2"), handedOver);
    Step(3);
    // The count goes from 1 to 2: each showing asks again, even though the first fetch was
    // answered.
    ASSERT_EQ(stats.asked.size(), 2u);
    const auto fresh = std::make_shared<Duvevoze::Zidavo::Common::DicePvPStatisticsDocument>();
    stats.Answer(fresh);
    EXPECT_EQ(complete->PvpStatsData(), fresh);
    // `stats` is local to this test, so it leaves the registry before it is destroyed.
    CommonServiceFactory::Unregister<Zidavo::Client::IPvpStatistics>(stats);
}

// Twelve sprites named face0 to face11, all with textures of 64 by 64 except the one at
// `placeholderAt`, which is 8 by 8. With -1 no index matches and every face is good.
std::vector<Engine::Value> GiftingFaces(int placeholderAt) {
    std::vector<Engine::Value> faces;
    for (int i = 0; i < 12; ++i) {
        const int size = i == placeholderAt ? 8 : 64;
        faces.push_back(Engine::Value::BoxShared(Engine::UI::Sprite::Create(
            Engine::UI::Texture2D::Create(size, size, "face" + std::to_string(i)), {0, 0, 8, 8}, {0.5f, 0.5f}, 100, {})));
    }
    return faces;
}

// The challenge's picture loads, answering every dice skin asked for with `faces`.
struct GiftingSkins {
    std::vector<std::string> asked;
    std::vector<Engine::Value> faces = GiftingFaces(-1);
    GiftingSkins() {
        Zidavo::Client::WeeklyChallengePictures table;
        // Calls `done` before it returns, so the faces are already set when a screen's call to
        // load them comes back.
        table.FetchDiceFaces = [this](const std::string& key, std::function<void(std::vector<Engine::Value>)> done) {
            asked.push_back(key);
            done(faces);
        };
        Zidavo::Client::WeeklyChallengePictures::Set(table);
    }
    ~GiftingSkins() { Zidavo::Client::WeeklyChallengePictures::Set(std::nullopt); }
};

TEST_F(GiftCompleteDecisionTest, TheGiftedDiceFacesAndTheGeneralPictureOrNoneForAPlaceholderFace) {
    GiftingSkins skins;
    user.id = RecipientId;
    complete->OnGameOver(GiftingGame("g-1"), nullptr);
    Step(3);
    Duvevoze::Client::Services::DomainEvents::Raise(Zidavo::Client::MisteryDiceRevealAnimationReadyForRemovalEvent{});
    ASSERT_TRUE(complete->HasDice());
    ASSERT_FALSE(skins.asked.empty());
    // The last key is compared, since only the latest skin asked for matters here.
    EXPECT_EQ(skins.asked.back(), "Rainbow.VanityDice") << "the gifted dice's skin";
    // Texture numbers start at 1 and the list at 0: texture 1 shows face0 and texture 6 shows
    // face5. Of the twelve sprites, the second six are not shown by these properties.
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(Engine::UI::SpriteOf(complete->DiceTexture(n)), Engine::UI::SpriteOf(skins.faces[n - 1])) << n;
    EXPECT_EQ(Engine::UI::SpriteOf(complete->GiftGeneralPicture()), Engine::UI::SpriteOf(skins.faces[0])) << "face 1";

    // A selected face of 8 by 8 (the tenth sprite) is a failed download too: none of the faces show.
    complete->SetDiceFaces(GiftingFaces(9));
    EXPECT_TRUE(log->Has("Failed to load texture face9 so vanity dice won't be visible"));
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(complete->DiceTexture(n).IsNull()) << n;
    EXPECT_TRUE(complete->GiftGeneralPicture().IsNull());

    // The gifter's box holds no dice: no skin is asked for.
    const std::size_t asked = skins.asked.size();
    complete->Close();
    user.id = GifterId;
    complete->OnGameOver(GiftingGame("g-2"), nullptr);
    Step(3);
    EXPECT_FALSE(complete->HasDice());
    EXPECT_EQ(skins.asked.size(), asked);
}

TEST_F(GiftingScreensTest, ThePanelShowsTheSixFacesOfTheDuplicatesSkinEachTimeItComesIn) {
    GiftingSkins skins;
    // Switching the object off and on counts as coming in again. One key in the list means one
    // skin load for one showing.
    panel->GetGameObject().SetActive(false);
    panel->GetGameObject().SetActive(true);
    ASSERT_EQ(skins.asked, (std::vector<std::string>{"Rainbow.VanityDice"}));
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(Engine::UI::SpriteOf(panel->DiceTexture(n)), Engine::UI::SpriteOf(skins.faces[n - 1])) << n;
}

// The panel's rarity pips, as the view binds them: one pip per step of the
// duplicate's store rarity up to four; none or 0 leaves the pips as they were.
TEST_F(GiftingScreensTest, ThePanelsRarityPipsFollowTheDuplicatesStoreRarity) {
    using Dice = Duvevoze::Zidavo::Common::DiceCommodityDto;
    using DiceCommodities = Duvevoze::Client::Services::CommodityService<Dice>;
    // The manifest shares this object, so changing its StoreRarity inside the loop is enough; the
    // panel reads the new value at its next showing.
    auto dice = std::make_shared<Dice>();
    dice->Key = std::string("Rainbow.VanityDice");
    auto all = RecordModel::MakeMap<std::string, Ptr<Dice>>();
    (*all)["Rainbow.VanityDice"] = dice;
    DiceCommodities::Instance().SetCommodityManifest(std::make_shared<Duvevoze::Client::Services::CommodityManifest<Dice>>(all));
    // Reads the four pips by the names the view binds and writes them as digits: three lit pips
    // are "1110". A property that gives no bool counts as unlit.
    const auto pips = [this] {
        std::string shown;
        for (int n = 1; n <= 4; ++n)
            shown += panel->GetType().FindProperty("RarityIcon" + std::to_string(n))->Get(*panel).TryAs<bool>().value_or(false) ? '1' : '0';
        return shown;
    };
    struct Row {
        std::optional<int32_t> storeRarity;
        const char* pips;
    };
    // The order of the rows matters. 3 lights three pips, then none and 0 must leave those three
    // as they are. 1 shows that pips are also turned off, and 6 is limited to the four there are.
    for (const Row& row : {Row{3, "1110"}, Row{std::nullopt, "1110"}, Row{0, "1110"}, Row{1, "1000"}, Row{6, "1111"}}) {
        dice->StoreRarity = row.storeRarity;
        panel->GetGameObject().SetActive(false);
        panel->GetGameObject().SetActive(true);
        EXPECT_EQ(pips(), row.pips) << (row.storeRarity ? std::to_string(*row.storeRarity) : "none");
    }
    // The commodity service is one shared instance, so the manifest is taken out again for the
    // tests that follow.
    DiceCommodities::Instance().SetCommodityManifest(nullptr);
}

// A sprite known by its texture's name, which the tests compare. At 64 by 64 it is large enough
// not to be taken for a failed 8 by 8 download.
Engine::Value GiftingSprite(const std::string& name) {
    return Engine::Value::BoxShared(
        Engine::UI::Sprite::Create(Engine::UI::Texture2D::Create(64, 64, name), {0, 0, 64, 64}, {0.5f, 0.5f}, 100, {}));
}

// An empty value, or a sprite without a texture, reads as "(none)", so a failed comparison prints
// something readable and does not crash.
std::string GiftingSpriteName(const Engine::Value& value) {
    const auto sprite = Engine::UI::SpriteOf(value);
    return sprite && sprite->texture ? sprite->texture->name : std::string("(none)");
}

// The player's picture and frame loads, each download held until the test answers it.
struct GiftingPlayerPictures {
    std::string frameKey = "VanityFrame.default";
    std::vector<std::string> pictures;
    std::vector<std::string> frames;
    std::function<void(Engine::Value)> picture;
    std::function<void(Engine::Value)> frame;
    // The vanity catalogue serves dice thumbnails by the same load as frames: kept apart here.
    std::vector<std::string> diceKeys;
    std::function<void(Engine::Value)> dice;
    std::vector<std::string> released;
    GiftingPlayerPictures() {
        Zidavo::Client::WeeklyChallengePictures table;
        // The user id is written into the name, so a test can tell whose default is shown: 12
        // gives "default-12", -1 gives "default--1" and no id gives "default-0".
        table.DefaultProfilePicture = [](std::optional<int> id) { return GiftingSprite("default-" + std::to_string(id.value_or(0))); };
        table.DefaultVanityFrame = [] { return GiftingSprite("default-frame"); };
        table.PlayerId = [] { return 12; };
        table.PlayerPictureUrl = [] { return std::string("https://pictures/12.png"); };
        table.FetchPicture = [this](const std::string& url, std::function<void(Engine::Value)> done) {
            pictures.push_back(url);
            picture = std::move(done);
        };
        // Answers at once with the current `frameKey`; a test changes that member to have the
        // player wear another frame at the next showing.
        table.FetchEquippedFrameKey = [this](std::function<void(std::string)> done) { done(frameKey); };
        table.FetchFrame = [this](const std::string& key, std::function<void(Engine::Value)> done) {
            // Any key containing "VanityDice" goes to the dice lists, such as "Ruby.VanityDice",
            // while "Gold.VanityFrames" goes on to the frames. Without the split, a row's dice
            // load would replace the frame callback that a test is about to answer.
            if (key.find("VanityDice") != std::string::npos) {
                diceKeys.push_back(key);
                dice = std::move(done);
                return;
            }
            frames.push_back(key);
            frame = std::move(done);
        };
        // Notes which pictures are given back, by name and in order.
        table.ReleasePicture = [this](const Engine::Value& picture) { released.push_back(GiftingSpriteName(picture)); };
        Zidavo::Client::WeeklyChallengePictures::Set(table);
    }
    ~GiftingPlayerPictures() { Zidavo::Client::WeeklyChallengePictures::Set(std::nullopt); }
};

// From the games list the popup shows the gifter: their defaults at once,
// then the first picture address they have and their own frame (the default
// frame is not loaded); a later game's popup never keeps the gifter before.
TEST_F(GiftingScreensTest, TheRequestPopupFromTheListShowsTheGiftersPictureAndFrame) {
    GiftingPlayerPictures loads;
    auto& popup = world->CreateObject("Popup").AddComponent<RecurringChallengeGiftingGameChallengeRequestViewModel>();
    Step(1);
    // Builds a games-list entry. A null picture or frame is left unset, so each call chooses which
    // addresses the gifter has. The name `gift` hides the fixture's manager inside this test.
    const auto gift = [](int gifter, const char* small, const char* medium, const char* frame) {
        auto summary = std::make_shared<GameInfoDto>();
        summary->GameId = "g-" + std::to_string(gifter);
        summary->OpponentUserId = gifter;
        summary->OpponentDisplayName = "Ann";
        if (small) summary->OpponentPictureUrlSmall = std::string(small);
        if (medium) summary->OpponentPictureUrlMedium = std::string(medium);
        // Player1 is somebody else and has no items; the gifter sits in Player2. The popup has to
        // find the frame by matching the opponent's id and not by taking the first player.
        summary->Player1 = std::make_shared<Duvevoze::Zidavo::Common::PlayerInfoDto>();
        summary->Player1->UserId = 1;
        summary->Player2 = std::make_shared<Duvevoze::Zidavo::Common::PlayerInfoDto>();
        summary->Player2->UserId = gifter;
        summary->Player2->EquippedVanityItems = std::make_shared<Duvevoze::Common::EquippedVanityItems>();
        if (frame) (*summary->Player2->EquippedVanityItems->Items)["VanityFrames"] = std::string(frame);
        return summary;
    };
    popup.SetDataVM(gift(40, "https://pictures/40-s.png", "https://pictures/40-m.png", "Gold.VanityFrame"), [](const std::string&) {}, false);
    // Checked before either download is answered: the popup shows the gifter's defaults at once
    // and is not blank while it waits.
    EXPECT_EQ(GiftingSpriteName(popup.GifterPicture()), "default-40");
    EXPECT_EQ(GiftingSpriteName(popup.GifterVanityFramePicture()), "default-frame");
    // Small and medium are both given and large is not, so the medium one is asked for, and it is
    // the only picture load.
    ASSERT_EQ(loads.pictures, (std::vector<std::string>{"https://pictures/40-m.png"})) << "the largest address first";
    ASSERT_EQ(loads.frames, (std::vector<std::string>{"Gold.VanityFrame"}));
    loads.picture(GiftingSprite("ann"));
    loads.frame(GiftingSprite("gold"));
    EXPECT_EQ(GiftingSpriteName(popup.GifterPicture()), "ann");
    EXPECT_EQ(GiftingSpriteName(popup.GifterVanityFramePicture()), "gold");

    // Another gifter with the default frame and a small picture whose download fails.
    popup.SetDataVM(gift(41, "https://pictures/41-s.png", nullptr, "VanityFrame.default"), [](const std::string&) {}, false);
    EXPECT_EQ(loads.pictures.back(), "https://pictures/41-s.png");
    EXPECT_EQ(loads.frames.size(), 1u) << "the default frame is not loaded";
    // An empty value is how a failed download arrives. The picture must be the default of gifter
    // 41, neither empty nor still "ann".
    loads.picture(Engine::Value());
    EXPECT_EQ(GiftingSpriteName(popup.GifterPicture()), "default-41");
    EXPECT_EQ(GiftingSpriteName(popup.GifterVanityFramePicture()), "default-frame");

    // From a push nothing is loaded and the sprites shown stay.
    popup.SetDataVM(gift(42, "https://pictures/42-s.png", nullptr, "Gold.VanityFrame"), nullptr, true);
    // Still two picture loads, one for each popup opened from the list. The one opened by a push
    // adds none.
    EXPECT_EQ(loads.pictures.size(), 2u);
    EXPECT_EQ(GiftingSpriteName(popup.GifterPicture()), "default-41");
}

TEST_F(GiftingScreensTest, ThePanelShowsThePlayersPictureAndFrameAsTheManagerLoadsThem) {
    GiftingPlayerPictures loads;
    // Off and on again makes a new showing, which is when the manager loads the player's picture
    // and frame.
    const auto showPanel = [this] {
        panel->GetGameObject().SetActive(false);
        panel->GetGameObject().SetActive(true);
    };
    showPanel();
    EXPECT_EQ(GiftingSpriteName(panel->PlayerProfilePicture()), "default-12") << "the default until the download";
    ASSERT_EQ(loads.pictures, (std::vector<std::string>{"https://pictures/12.png"}));
    // Answering the load replaces the default while the panel is open, with no new showing needed.
    loads.picture(GiftingSprite("mine"));
    EXPECT_EQ(GiftingSpriteName(panel->PlayerProfilePicture()), "mine");
    EXPECT_EQ(GiftingSpriteName(panel->PlayerVanityFramePicture()), "default-frame");
    EXPECT_TRUE(loads.frames.empty()) << "the default frame is never loaded";

    // A download that brings nothing leaves the default picture.
    showPanel();
    // The showing before this ended with "mine". The picture goes back to the default when a new
    // load brings nothing, and the old picture does not linger.
    loads.picture(Engine::Value());
    EXPECT_EQ(GiftingSpriteName(panel->PlayerProfilePicture()), "default-12");

    // Another frame: the default until it comes; unchanged, the loaded one stays.
    loads.frameKey = "Gold.VanityFrames";
    showPanel();
    EXPECT_EQ(GiftingSpriteName(panel->PlayerVanityFramePicture()), "default-frame");
    ASSERT_EQ(loads.frames, (std::vector<std::string>{"Gold.VanityFrames"}));
    loads.frame(GiftingSprite("gold"));
    EXPECT_EQ(GiftingSpriteName(panel->PlayerVanityFramePicture()), "gold");
    showPanel();
    // Still one frame load after another showing with the same key, so the manager compares keys
    // before it loads.
    EXPECT_EQ(loads.frames.size(), 1u);
    EXPECT_EQ(GiftingSpriteName(panel->PlayerVanityFramePicture()), "gold");
}

// Each showing of the panel announces its sub-title, the player's picture and
// the buddy slot's state first, before the pips and the managers' loads, so a
// view bound to them is right even before the gift manager has a picture.
TEST_F(GiftingScreensTest, EachShowingOfThePanelAnnouncesTheSubTitlePictureAndBuddyStateFirst) {
    GiftingPlayerPictures loads;
    // Run twice, because the first showing has no picture loaded by the manager yet and the second
    // follows an earlier one. The first four notices must be the same both times.
    for (int showing = 1; showing <= 2; ++showing) {
        // Switched off before the listener is added, so notices raised while hiding are not
        // recorded.
        panel->GetGameObject().SetActive(false);
        std::vector<std::string> raised;
        const Engine::Subscription heard = panel->ListenOnPropertyChanged(
            [&raised](KivoGUI::PropertyName name, const Engine::Value&) {
                // The faces come when the skin does, which may be at once.
                if (name && std::string_view(*name).rfind("DiceTexture", 0) != 0) raised.emplace_back(*name);
            });
        panel->GetGameObject().SetActive(true);
        // Stops the test before `begin() + 4` could run past the end of a shorter list.
        ASSERT_GE(raised.size(), 4u) << showing;
        EXPECT_EQ(std::vector<std::string>(raised.begin(), raised.begin() + 4),
                  (std::vector<std::string>{"GiftPanelSubTitle", "PlayerProfilePicture", "IsFriendSelected",
                                            "IsFriendSelectedOrFeelingLucky"}))
            << "showing " << showing;
    }
}

// Supplies a name as well as an id; the test leaves the name empty to stand for a signed-in user
// without one.
class GiftingPanelUser final : public Zidavo::Client::ISignedInUser {
public:
    std::optional<int> SignedInUserId() const override { return 12; }
    std::optional<std::string> SignedInUserName() const override { return name; }
    std::optional<std::string> name;
};

// The player's name is the gift manager's (the signed-in user's, as written);
// the panel shows it in upper case, and nobody signed in shows nothing.
TEST_F(GiftingScreensTest, ThePlayersNameIsTheGiftManagersAndThePanelShowsItInUpperCase) {
    struct Case {
        bool signedIn;
        std::optional<std::string> name;
        std::string managers;
        std::string panels;
    };
    // The first two cases differ in whether a user is registered at all; both must give an empty
    // name. The last name holds a letter outside ASCII, two bytes in UTF-8, so upper-casing byte
    // by byte would leave it small.
    const Case cases[] = {
        {false, std::nullopt, "", ""},
        {true, std::nullopt, "", ""},
        {true, std::string("Ann Lee"), "Ann Lee", "ANN LEE"},
        {true, std::string("b\u00f6rk 7"), "b\u00f6rk 7", "B\u00f6RK 7"},
    };
    for (const Case& c : cases) {
        // A new user for each case, unregistered before the loop body ends, because the registered
        // object is destroyed there.
        GiftingPanelUser user;
        user.name = c.name;
        if (c.signedIn) CommonServiceFactory::Register<Zidavo::Client::ISignedInUser>(user);
        // Both names are read with no new showing between the cases, so neither may be a value
        // kept from the user before.
        EXPECT_EQ(gift->PlayerDisplayName(), c.managers) << c.name.value_or("(none)");
        EXPECT_EQ(panel->PlayerDisplayName(), c.panels) << c.name.value_or("(none)");
        if (c.signedIn) CommonServiceFactory::Unregister<Zidavo::Client::ISignedInUser>(user);
    }
}

TEST_F(GiftingScreensTest, TheBuddySlotShowsTheDefaultsUntilAPickThenThePickedRowsPictureAndFrame) {
    GiftingPlayerPictures loads;
    const auto showPanel = [this] {
        panel->GetGameObject().SetActive(false);
        panel->GetGameObject().SetActive(true);
    };
    gift->LoadSelectedFriendPicture();
    EXPECT_EQ(GiftingSpriteName(gift->SelectedFriendProfilePicture()), "default--1") << "the manager's, with no buddy";
    showPanel();
    EXPECT_EQ(GiftingSpriteName(panel->SelectedFriendProfilePicture()), "default--1") << "no buddy: the picture of no user";
    EXPECT_EQ(GiftingSpriteName(panel->SelectedFriendFramePicture()), "default-frame");

    OpenPicker({{44, "Dan", 5}, {45, "Eve", 3}});
    // This is the candidate the picker holds, changed after the answer but before any row is
    // bound. A row reads the picture and the frame when it gets its data, so the changes must come
    // first.
    const auto& dan = picker->SelectBuddyCellChallengeData().at(0).buddy->User;
    dan->UserPicture = std::make_shared<Duvevoze::Common::UserPicture>();
    dan->UserPicture->Small = std::string("https://pictures/44-small.png");
    dan->EquippedVanityItems = std::make_shared<Duvevoze::Common::EquippedVanityItems>();
    (*dan->EquippedVanityItems->Items)["VanityFrames"] = std::string("Gold.VanityFrames");
    loads.pictures.clear();  // the player's own picture, asked when the panel came in

    // A reused row rebound before its downloads come drops them.
    auto& reused = Row(0);
    // Dan's two callbacks are saved before the row is bound to Eve. They are called afterwards, as
    // if the downloads had been slow.
    auto latePicture = loads.picture;
    auto lateFrame = loads.frame;
    reused.SetData(Engine::Value::Box(picker->SelectBuddyCellChallengeData().at(1)));
    latePicture(GiftingSprite("dan"));
    lateFrame(GiftingSprite("dan-frame"));
    // The default has id -1 and not Eve's 45. Dan's late picture must not appear on her row.
    EXPECT_EQ(GiftingSpriteName(reused.BuddyPicture()), "default--1") << "Eve has no picture of her own";
    EXPECT_EQ(GiftingSpriteName(reused.BuddyVanityFrame()), "default-frame");

    auto& row = Row(0);
    // Dan's address appears twice because two cells were bound to him, the reused one and this
    // one. Eve adds none.
    EXPECT_EQ(loads.pictures, (std::vector<std::string>{"https://pictures/44-small.png", "https://pictures/44-small.png"}));
    EXPECT_EQ(loads.frames.back(), "Gold.VanityFrames");
    loads.picture(GiftingSprite("dan"));
    loads.frame(GiftingSprite("dan-frame"));
    // The sprites the row has already downloaded go to the manager with the pick, so the panel's
    // slot shows them without loading them again.
    row.SelectBuddy();
    EXPECT_EQ(GiftingSpriteName(panel->SelectedFriendProfilePicture()), "dan") << "the slot fills without reopening the panel";
    EXPECT_EQ(GiftingSpriteName(panel->SelectedFriendFramePicture()), "dan-frame");

    // Shown again, the panel keeps the last buddy chosen.
    showPanel();
    // The picked sprites are kept by the manager, so a new showing does not put the defaults back.
    EXPECT_EQ(GiftingSpriteName(panel->SelectedFriendProfilePicture()), "dan");
    EXPECT_EQ(GiftingSpriteName(panel->SelectedFriendFramePicture()), "dan-frame");
}

// A row shows its candidate's equipped dice (the default dice without one),
// and gives each downloaded picture back to the texture cache when it moves
// on to another candidate, when a picture comes for a candidate it no longer
// shows, and when it goes.
TEST_F(GiftingScreensTest, APickerRowShowsTheCandidatesDiceAndGivesBackEachPictureItDownloaded) {
    GiftingPlayerPictures loads;
    OpenPicker({{44, "Dan", 5}, {45, "Eve", 3}});
    const auto& dan = picker->SelectBuddyCellChallengeData().at(0).buddy->User;
    dan->UserPicture = std::make_shared<Duvevoze::Common::UserPicture>();
    dan->UserPicture->Small = std::string("https://pictures/44-small.png");
    dan->EquippedVanityItems = std::make_shared<Duvevoze::Common::EquippedVanityItems>();
    (*dan->EquippedVanityItems->Items)["VanityDice"] = std::string("Ruby.VanityDice");
    // Binds an existing row to the second candidate, as a list does when it reuses a cell while
    // scrolling.
    const auto bindEve = [this](SelectBuddyGitfDuplicateCellViewModel& row) {
        row.SetData(Engine::Value::Box(picker->SelectBuddyCellChallengeData().at(1)));
    };

    auto& row = Row(0);
    // Binding one row asks for the dice once, by the key the candidate has equipped.
    ASSERT_EQ(loads.diceKeys, (std::vector<std::string>{"Ruby.VanityDice"}));
    loads.dice(GiftingSprite("ruby"));
    EXPECT_EQ(GiftingSpriteName(row.VanityDicePicture()), "ruby");
    EXPECT_EQ(GiftingSpriteName(row.GetType().FindProperty("VanityDicePicture")->Get(row)), "ruby") << "bound by name";
    loads.picture(GiftingSprite("dan"));
    // A picture may go back to the cache only when the row stops using it; giving it back here
    // would take it away while it is on display.
    EXPECT_TRUE(loads.released.empty()) << "the picture shown is kept";

    // Rebound to Eve, who wears nothing: Dan's picture goes back, the default dice is asked for.
    bindEve(row);
    EXPECT_EQ(loads.released, (std::vector<std::string>{"dan"}));
    EXPECT_EQ(loads.diceKeys.back(), "Classic.FakeVanityDice");
    EXPECT_EQ(GiftingSpriteName(row.BuddyPicture()), "default--1");
    // The row shows a default picture now, which it did not download. Binding it again must not
    // release that one, so the count stays at 1.
    bindEve(row);
    EXPECT_EQ(loads.released.size(), 1u) << "a default picture is nobody's to give back";

    // A picture that comes for a candidate the row no longer shows goes back at once.
    auto& reused = Row(0);
    // Saved as copies, because binding Eve starts a dice load of its own and replaces
    // `loads.dice`.
    const auto late = loads.picture;
    const auto lateDice = loads.dice;
    bindEve(reused);
    // This picture was never shown, yet the row must still give it back. The download belongs to
    // the row that asked for it, and nobody else would release it.
    late(GiftingSprite("dan-late"));
    lateDice(GiftingSprite("ruby-late"));
    EXPECT_EQ(loads.released.back(), "dan-late");
    EXPECT_EQ(GiftingSpriteName(reused.BuddyPicture()), "default--1");
    EXPECT_NE(GiftingSpriteName(reused.VanityDicePicture()), "ruby-late") << "nor shows Dan's dice on Eve's row";

    // A row that goes gives its picture back.
    auto& leaving = Row(0);
    loads.picture(GiftingSprite("dan-last"));
    // The object goes away during the frame after Destroy, so the release is checked only after a
    // Step.
    leaving.GetGameObject().Destroy();
    Step(1);
    EXPECT_EQ(loads.released.back(), "dan-last");
}

// For getters that return the sprite itself and not a value holding one; a missing sprite reads as
// "(none)" here too.
std::string GiftingSpriteName(const Zidavo::Client::SpritePtr& sprite) {
    return sprite && sprite->texture ? sprite->texture->name : std::string("(none)");
}

TEST_F(GiftCompleteDecisionTest, TheOpponentsPictureAndFrameFollowTheLastOpponentMet) {
    GiftingPlayerPictures loads;
    // The player gets no equipped items, so every opponent in this test falls back to the default
    // frame key.
    const auto opponent = [](int32_t id, const char* url) {
        auto player = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
        player->UserId = id;
        if (url) player->PictureUrlLarge = std::string(url);
        return player;
    };
    EXPECT_EQ(GiftingSpriteName(gift->OpponentProfilePicture()), "default--1") << "no opponent yet";
    EXPECT_EQ(GiftingSpriteName(gift->OpponentVanityFrame()), "default-frame");
    complete->GetGameObject().SetActive(true);  // the screen starts, as its first showing starts it
    Step(1);
    EXPECT_EQ(GiftingSpriteName(complete->OpponentProfilePicture()), "default--1");

    // Meeting an opponent is enough to start the loads. The screen shows the new default straight
    // away, before either download is answered.
    players->SetLastOpponentAdded(opponent(7, "https://pictures/7.png"));
    EXPECT_EQ(GiftingSpriteName(complete->OpponentProfilePicture()), "default-7");
    ASSERT_EQ(loads.pictures, (std::vector<std::string>{"https://pictures/7.png"}));
    // The opponent's frame is loaded even when it is the default one. The player's own frame on
    // the panel and the gifter's on the popup skip that load.
    ASSERT_EQ(loads.frames, (std::vector<std::string>{"VanityFrame.default"})) << "no equipped frame: the default key";
    loads.picture(GiftingSprite("seven"));
    loads.frame(GiftingSprite("plain-frame"));
    EXPECT_EQ(GiftingSpriteName(complete->OpponentProfilePicture()), "seven");
    EXPECT_EQ(GiftingSpriteName(complete->OpponentVanityFrame()), "plain-frame");

    // The next opponent has no picture of its own: its default, not the last one's. Its frame
    // key is the loaded one: no new load.
    players->SetLastOpponentAdded(opponent(9, "https://pictures/9.png"));
    // Opponent 9's callback is taken out and held while opponent 8 arrives, so that its picture
    // can come too late.
    auto late = std::move(loads.picture);
    players->SetLastOpponentAdded(opponent(8, nullptr));
    EXPECT_EQ(GiftingSpriteName(complete->OpponentProfilePicture()), "default-8");
    // Three opponents with the same key cost one load; the frame already loaded serves all of
    // them.
    EXPECT_EQ(loads.frames.size(), 1u);
    EXPECT_EQ(GiftingSpriteName(complete->OpponentVanityFrame()), "plain-frame");
    // The picture of 9 arrives while 8 is shown. The manager has to check whom a download was for,
    // or the screen would show the wrong player's face.
    late(GiftingSprite("nine"));
    EXPECT_EQ(GiftingSpriteName(complete->OpponentProfilePicture()), "default-8") << "a picture of an opponent gone";
}

}  // namespace GiftingScreensTests
