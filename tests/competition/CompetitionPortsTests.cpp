// The managers as the layers below read them: the game cell's tournaments and
// fast play, the free daily's promotion card and the new board's facts; the
// ports come and go with their managers.
#include "CompetitionFixture.h"

#include "gameplay/endofturn/PromotionPorts.h"
#include "gameplay/ports/ITournamentBoardFacts.h"
#include "games/lobby/GameCellServices.h"

namespace CompetitionTests {
namespace {

using Zidavo::Client::FastPlayManager;
using Zidavo::Client::TournamentManager;

// Every test calls Start() first and then looks the ports up through the service factory, so what
// is checked is the registered interface and not the manager behind it.
class CompetitionPortsTest : public CompetitionTest {
protected:
    // Null until Start() runs. Both managers sit on the one "Singletons" object, so destroying
    // that object ends the two of them and leaves these pointers unusable.
    TournamentManager* tournaments = nullptr;
    FastPlayManager* fastPlay = nullptr;

    // Brings both managers to a loaded state. They are created first, then the player is made
    // ready and frames run, and the replies are answered after that.
    void Start() {
        auto& singletons = world->CreateObject("Singletons");
        tournaments = &singletons.AddComponent<TournamentManager>();
        fastPlay = &singletons.AddComponent<FastPlayManager>();
        ready = true;
        Step(3);
        Answer("tournaments/me/seasons", std::make_shared<TournamentSeasons::TournamentSeasonsResponse>());
        // d1 is the daily without a cost and p1 the premium one costing 2 BonusRoll. No weekly
        // tournament is listed, which the std::nullopt check on Weekly relies on. The 250 on p1 is
        // the score that OpponentScore has to beat.
        Answer("tournaments", List({Model("d1", TournamentType::Daily, clock->Now, {}, true),
                                    Model("p1", TournamentType::Premium, clock->Now, {Cost("BonusRoll", 2)}, false, 250)}));
        auto tiers = std::make_shared<SitAndGoListModel>();
        auto tier = std::make_shared<SitAndGoTierModel>();
        tier->TierMetadata = std::make_shared<SitAndGoTierMetadataModel>();
        tier->TierMetadata->TierId = 12;
        tier->TierMetadata->TierName = "Quick Five";
        tier->TierMetadata->MaxPlayers = 3;
        // Kept apart from the entry's score of 210 below, so a port that mixed up the two sources
        // would show it.
        tier->AverageScore = 180;
        tiers->ActiveTiers = RecordModel::MakeList<Ptr<SitAndGoTierModel>>({tier});
        Answer("sit-and-go", tiers);
        auto entries = std::make_shared<SitAndGoPlayerEntriesModel>();
        auto entry = std::make_shared<SitAndGoPlayerModel>();
        entry->RoomId = "room-1";
        entry->Rank = 2;
        entry->Score = 210;
        // The entry carries the tier's own metadata object, so a standing's name and player limit
        // come from tier 12.
        entry->SitAndGoTier = tier->TierMetadata;
        entries->Entries = RecordModel::MakeList<Ptr<SitAndGoPlayerModel>>({entry});
        Answer("sit-and-go/entries/recent", entries);
        // Forgets the start-up traffic, so a test sees just the requests made after this point.
        requests.clear();
        sent.clear();
    }
    template <class T>
    T* Port() const {
        // Gives null for a port that is not registered, which the tests check before they use the
        // pointer.
        return CommonServiceFactory::FindService<T>();
    }
};

TEST_F(CompetitionPortsTest, TheGameCellReadsTheManagers) {
    Start();
    auto* cellTournaments = Port<Zidavo::Client::ICellTournaments>();
    ASSERT_NE(cellTournaments, nullptr);
    EXPECT_EQ(cellTournaments->CurrentTournamentName(TournamentType::Premium), "Tournament p1");
    EXPECT_EQ(cellTournaments->CurrentTournamentName(TournamentType::Weekly), std::nullopt);
    std::vector<bool> found;
    // The result is checked without a frame in between, so a tournament already held has to be
    // answered within the call.
    cellTournaments->GetDto("p1", [&](bool f) { found.push_back(f); });
    EXPECT_EQ(found, std::vector<bool>{true});
    std::vector<std::string> names;
    auto listening = cellTournaments->Notifier().ListenOnPropertyChanged([&](const std::string& n) { names.push_back(n); });
    // A second list arrives after the first load. Other property names may be raised as well,
    // since the check counts "Tournaments" alone and wants it exactly once.
    tournaments->UpdateTournaments(true);
    Answer("tournaments", List({Model("p1", TournamentType::Premium, clock->Now)}));
    EXPECT_EQ(std::count(names.begin(), names.end(), "Tournaments"), 1);

    auto* cellFastPlay = Port<Zidavo::Client::ICellFastPlay>();
    ASSERT_NE(cellFastPlay, nullptr);
    // The standing joins two records: rank and score from the entry, player limit and tier name
    // from the tier's metadata.
    const auto standing = cellFastPlay->GetModelForRoomId("room-1");
    ASSERT_TRUE(standing);
    EXPECT_EQ(standing->Rank, 2);
    EXPECT_EQ(standing->MaxPlayers, 3);
    EXPECT_EQ(standing->TierName, "Quick Five");
    EXPECT_EQ(standing->Score, 210);
    EXPECT_EQ(cellFastPlay->TierNameForTierId(12), "Quick Five");
    EXPECT_EQ(cellFastPlay->GetModelForRoomId(""), std::nullopt);
    // The port is given its own copy of a standing, and the manager has to end up on the entry it
    // holds for that room.
    cellFastPlay->EnterFastPlayStandings(*standing);
    EXPECT_EQ(fastPlay->CurrentStandings(), fastPlay->GetModelForRoomId("room-1")) << "the room the standing is of";
}

TEST_F(CompetitionPortsTest, ThePromotionCardAndTheBoardReadTheManagers) {
    Start();
    auto* promotion = Port<Zidavo::Client::ITournamentsPromotion>();
    ASSERT_NE(promotion, nullptr);
    const auto daily = promotion->GetFreeDaily();
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->Id, "d1");
    ASSERT_TRUE(daily->FirstStandingRewards);
    ASSERT_EQ(daily->FirstStandingRewards->size(), 1u);
    EXPECT_EQ(daily->FirstStandingRewards->front().Key, "BonusRoll");

    auto* facts = Port<Zidavo::Client::ITournamentBoardFacts>();
    ASSERT_NE(facts, nullptr);
    // A board is named by a tournament id or by a tier id. A tier has no listed opponent, so its
    // average score of 180 stands in, and with neither id the score is 0.
    EXPECT_EQ(facts->TournamentName(std::string("p1"), std::nullopt), "Tournament p1");
    EXPECT_EQ(facts->OpponentScore(std::string("p1"), std::nullopt), 500) << "the first-listed standing above 250";
    EXPECT_EQ(facts->TournamentName(std::nullopt, 12), "Quick Five");
    EXPECT_EQ(facts->OpponentScore(std::nullopt, 12), 180);
    EXPECT_EQ(facts->OpponentScore(std::nullopt, std::nullopt), 0);
}

TEST_F(CompetitionPortsTest, PortsGoWithTheirManagers) {
    Start();
    ASSERT_NE(Port<Zidavo::Client::ICellTournaments>(), nullptr);
    tournaments->GetGameObject().Destroy();
    // The ports are looked up after a frame has run, once the destruction has been carried
    // through.
    Step();
    EXPECT_EQ(Port<Zidavo::Client::ICellTournaments>(), nullptr);
    EXPECT_EQ(Port<Zidavo::Client::ITournamentsPromotion>(), nullptr);
    EXPECT_EQ(Port<Zidavo::Client::ITournamentBoardFacts>(), nullptr);
    EXPECT_EQ(Port<Zidavo::Client::ICellFastPlay>(), nullptr);
}

}  // namespace
}  // namespace CompetitionTests
