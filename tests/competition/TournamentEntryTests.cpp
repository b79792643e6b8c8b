// Entering a tournament: a free entry goes at once, a paid one through the
// confirm dialog, a shortage to the store; the device is charged after the
// server created the game, and not when a video paid.
#include "CompetitionFixture.h"

#include "competition/tournaments/TournamentRules.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace CompetitionTests {
namespace {

using Duvevoze::Zidavo::Common::DiceCreateTournamentGameRequest;
using Zidavo::Client::TournamentConfirmViewModel;
using Zidavo::Client::TournamentManager;

// Used to find the request in CreateBody as well as to answer it, so both always mean the same
// call.
constexpr const char* TournamentCreateRoute = "games/tournament";

// Runs the tournament manager against caught requests, with or without the confirm dialog in the
// world. Holdings, alerts, store calls and entered events come from the base fixture.
class TournamentEntryTest : public CompetitionTest {
protected:
    TournamentManager* manager = nullptr;
    TournamentConfirmViewModel* dialog = nullptr;

    // Brings the manager to the point where its tournaments are loaded, then forgets the traffic
    // that took. A test can therefore claim that no request was sent without counting the startup
    // ones.
    void StartWith(std::vector<Ptr<TournamentModel>> models, bool withDialog = true) {
        if (withDialog) {
            auto& object = world->CreateObject("TournamentConfirm");
            object.AddComponent<Engine::UI::RectTransform>();
            dialog = &object.AddComponent<TournamentConfirmViewModel>();
            // Called by hand, since no view loader runs here to do it.
            dialog->OnLoaded();
        }
        manager = &world->CreateObject("Singletons").AddComponent<TournamentManager>();
        // Set before the steps, so the startup requests are out by the time the three answers
        // below look for them.
        ready = true;
        Step(2);
        Answer("tournaments/me/seasons", std::make_shared<TournamentSeasons::TournamentSeasonsResponse>());
        Answer("tournaments", List(std::move(models)));
        Answer("tournaments/history", std::make_shared<TournamentHistoryResponse>());
        requests.clear();
        sent.clear();
    }
    // Returns the body of the first creation request still in the list, or null when there is
    // none. The tests call it before they answer the request.
    std::shared_ptr<const DiceCreateTournamentGameRequest> CreateBody() const {
        for (const auto& r : requests)
            if (r->MethodName == TournamentCreateRoute) return std::dynamic_pointer_cast<const DiceCreateTournamentGameRequest>(r->RequestRecord());
        return nullptr;
    }
};

// The tournament has a price of 1 and the player holds 4, so a charge would be possible. The free
// entry must win over the price in the request, in the holdings and in the reported event.
TEST_F(TournamentEntryTest, AFreeEntryWithAPriceSendsNoCostAndChargesNothing) {
    SetHoldings({{"BonusRoll", 4}});
    StartWith({Model("daily1", TournamentType::Daily, clock->Now, {Cost("BonusRoll", 1)}, /*freeEntry=*/true)});
    manager->EnterTournament("daily1", StartContext::TournamentEventLobby);
    const auto body = CreateBody();
    ASSERT_NE(body, nullptr) << "no dialog for a free entry";
    EXPECT_EQ(body->ExpectedEntryCost, 0);
    EXPECT_FALSE(body->ExpectedEntryCommodityKey.has_value()) << "a free entry names no commodity";
    EXPECT_FALSE(body->IncentivizedVideoOverrideCost);
    Answer(TournamentCreateRoute, CreatedGame("g1"));
    EXPECT_EQ(Held("BonusRoll"), 4);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].CostQuantity, 0);
    EXPECT_EQ(entered[0].CostKey, std::nullopt);
    EXPECT_EQ(entered[0].TournamentType, "daily");
    EXPECT_EQ(entered[0].StartContext, "tournamenteventlobby");
    EXPECT_EQ(RequestsTo("tournaments"), 1) << "the list is refreshed after the entry";
}

// The player is short of A, with 3 of 10, but covers B, with 7 of 5. So B must be shown, sent and
// charged, leaving 7 - 5 = 2 and A untouched.
TEST_F(TournamentEntryTest, APaidEntryIsConfirmedThenChargedAfterTheServer) {
    SetHoldings({{"A", 3}, {"B", 7}});
    StartWith({Model("prem1", TournamentType::Premium, clock->Now, {Cost("A", 10), Cost("B", 5)})});
    manager->EnterTournament("prem1", StartContext::DeepLink);
    EXPECT_TRUE(requests.empty()) << "waits for the player's yes";
    ASSERT_EQ(dialog->TournamentData(), manager->GetDto("prem1"));
    const auto* bound = TournamentConfirmViewModel::StaticType().FindProperty("TournamentData");
    ASSERT_NE(bound, nullptr) << "the dialog's view binds the record by name";
    EXPECT_EQ(bound->Get(*dialog).TryAs<Zidavo::Client::TournamentPtr>().value_or(nullptr), manager->GetDto("prem1"));
    // The dialog shows what is charged: B, the first option the player affords.
    ASSERT_TRUE(dialog->TournamentBuyIn());
    EXPECT_NE(dialog->TournamentBuyIn()->find("Tournament buy-in: 5"), std::string::npos);
    ASSERT_TRUE(dialog->GrandPrize());
    EXPECT_NE(dialog->GrandPrize()->find("Grand Prize: 20"), std::string::npos);

    // The yes makes the manager enter again, this time as confirmed, and the request goes out
    // within this call.
    dialog->OnOK();
    const auto body = CreateBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->ExpectedEntryCommodityKey, "B");
    EXPECT_EQ(body->ExpectedEntryCost, 5);
    EXPECT_FALSE(manager->TournamentIsConfirmed()) << "cleared once the game is asked for";
    EXPECT_EQ(Held("B"), 7) << "nothing charged before the server's answer";
    Answer(TournamentCreateRoute, CreatedGame("g1"));
    EXPECT_EQ(Held("B"), 2);
    EXPECT_EQ(Held("A"), 3);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].StartContext, "tournamenteventlobby") << "a confirmed entry reports the lobby";
    EXPECT_EQ(entered[0].CostKey, "B");
    EXPECT_EQ(entered[0].CostQuantity, 5);
    EXPECT_EQ(entered[0].TournamentType, "premium");
}

// The 30 held would cover the price of 10, so only the cancelled dialog keeps the request from
// being sent.
TEST_F(TournamentEntryTest, CancelEntersNothing) {
    SetHoldings({{"A", 30}});
    StartWith({Model("prem1", TournamentType::Premium, clock->Now, {Cost("A", 10)})});
    manager->EnterTournament("prem1", StartContext::TournamentEventLobby);
    dialog->OnCancel();
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(manager->TournamentIsConfirmed());
    EXPECT_EQ(Held("A"), 30);
}

// With no dialog to ask, the manager must not take silence for a yes: the entry is dropped even
// though the player can pay.
TEST_F(TournamentEntryTest, WithoutTheDialogThePaidEntryStops) {
    SetHoldings({{"A", 30}});
    StartWith({Model("prem1", TournamentType::Premium, clock->Now, {Cost("A", 10)})}, /*withDialog=*/false);
    manager->EnterTournament("prem1", StartContext::TournamentEventLobby);
    EXPECT_TRUE(requests.empty());
}

// Neither option is covered: A lacks 10 - 3 = 7 and B lacks 5 - 2 = 3. The store is asked for A,
// the first option, not for the one with the smaller gap.
TEST_F(TournamentEntryTest, AShortageAsksTheStore) {
    SetHoldings({{"A", 3}, {"B", 2}});
    StartWith({Model("prem1", TournamentType::Premium, clock->Now, {Cost("A", 10), Cost("B", 5)})});
    manager->EnterTournament("prem1", StartContext::TournamentEventLobby);
    EXPECT_TRUE(requests.empty());
    ASSERT_EQ(store->Calls.size(), 1u);
    EXPECT_EQ(store->Calls[0].Lacking, 7);
    EXPECT_EQ(store->Calls[0].Key, "A");
    EXPECT_EQ(store->Calls[0].Action, "enter this tournament");
    EXPECT_EQ(store->Calls[0].Context, "BonusRollStore");
    ASSERT_EQ(shortages.size(), 1u);
    EXPECT_EQ(shortages[0].Context, "Tournament");
    EXPECT_EQ(shortages[0].CostQuantity, 10);
    EXPECT_EQ(shortages[0].CostShortBy, 7);
}

// The player holds the one H that is asked for, yet with the flag set on that cost the entry ends
// in an alert and not in a request.
TEST_F(TournamentEntryTest, NoPriceToPayByIsSorry) {
    SetHoldings({{"H", 1}});
    StartWith({Model("prem1", TournamentType::Premium, clock->Now, {Cost("H", 1, true), Cost("A", 10)})});
    manager->EnterTournament("prem1", StartContext::TournamentEventLobby);
    EXPECT_TRUE(requests.empty());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Title, "Sorry!");
    EXPECT_EQ(alerts[0].Message, "There was a problem entering this tournament");
}

TEST_F(TournamentEntryTest, AFailedCreationChargesNothingAndSaysSo) {
    SetHoldings({{"A", 30}});
    StartWith({Model("prem1", TournamentType::Premium, clock->Now, {Cost("A", 10)})});
    // Confirming beforehand skips the dialog, so the request goes out at once and the test is only
    // about its failure.
    manager->SetTournamentIsConfirmed(true);
    manager->EnterTournament("prem1", StartContext::TournamentEventLobby);
    Fail(TournamentCreateRoute, 24001);
    EXPECT_EQ(Held("A"), 30);
    EXPECT_TRUE(entered.empty());
    EXPECT_EQ(RequestsTo("tournaments"), 0) << "no refresh after a failure";
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Title, "Tournament Creation Error");
}

// The player could pay the 10, so an unchanged 30 shows that the override reached the charge as
// well as the request.
TEST_F(TournamentEntryTest, AVideoPaidEntryChargesNothing) {
    SetHoldings({{"A", 30}});
    StartWith({Model("prem1", TournamentType::Premium, clock->Now, {Cost("A", 10)})});
    manager->EnterTournamentWithIncentivizedVideoOverride("prem1", StartContext::TournamentEventLobby);
    const auto body = CreateBody();
    ASSERT_NE(body, nullptr) << "no dialog: the video paid";
    EXPECT_TRUE(body->IncentivizedVideoOverrideCost);
    Answer(TournamentCreateRoute, CreatedGame("g1"));
    EXPECT_EQ(Held("A"), 30);
    ASSERT_EQ(entered.size(), 1u);
}

TEST_F(TournamentEntryTest, AnAnswerAfterTheManagerWentIsHarmless) {
    SetHoldings({{"A", 30}});
    StartWith({Model("prem1", TournamentType::Premium, clock->Now, {Cost("A", 10)})});
    manager->SetTournamentIsConfirmed(true);
    manager->EnterTournament("prem1", StartContext::TournamentEventLobby);
    // Takes the request out of the fixture so that its handler can still be called once the
    // manager is gone.
    auto request = Take(TournamentCreateRoute);
    manager->GetGameObject().Destroy();
    // Lets the destruction go through before the late answer comes.
    Step();
    auto reply = std::make_shared<Response<Duvevoze::Zidavo::Common::GameGetResponse>>();
    reply->Data = CreatedGame("g1");
    // A successful reply would normally charge 10. Here the handler has to notice that its owner
    // is gone and do nothing.
    request->CompletionHandler()(reply);
    EXPECT_EQ(Held("A"), 30) << "the controller went with the manager";
}

TEST_F(TournamentEntryTest, CommodityNeededShowsTheMissingQuantity) {
    SetHoldings({{"A", 3}});
    auto& object = world->CreateObject("Needed");
    auto& needed = object.AddComponent<Zidavo::Client::TournamentCommodityNeededViewModel>();
    EXPECT_EQ(needed.CommodityNeeded(), std::nullopt) << "the empty record it starts with";
    needed.SetTournamentData(Zidavo::Client::TournamentRules::FromModel(*Model("p", TournamentType::Premium, clock->Now, {Cost("A", 10)})));
    ASSERT_TRUE(needed.CommodityNeeded());
    // The amount is the price less what is held: 10 - 3 = 7. Searching backwards from position 0
    // can match only at the start, so this checks how the text begins and leaves the rest open.
    EXPECT_EQ(needed.CommodityNeeded()->rfind("You need an additional 7", 0), 0u);
}

}  // namespace
}  // namespace CompetitionTests
