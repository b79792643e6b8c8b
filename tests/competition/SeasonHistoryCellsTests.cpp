// The season's history cells: the pending tournament's next standing and its
// texts, a completed fast play without a rank, and the cells' icons.
#include "CompetitionFixture.h"

#include "competition/tournaments/SeasonHistoryCells.h"
#include "content/images/StaticImages.h"
#include "content/localization/EnglishTable.h"
#include "content/localization/LocalizationManager.h"

namespace CompetitionTests {
namespace {

using Zidavo::Client::SeasonsTournamentCompletedFastPlayViewModel;
using Zidavo::Client::SeasonsTournamentCompletedViewModel;
using Zidavo::Client::SeasonsTournamentPendingFastPlayCellViewModel;
using Zidavo::Client::SeasonsTournamentPendingTournamentCellViewModel;

// The texts are the English table's while it lives, as the client shows them:
// the label of first place and the subtitle's template come from the
// resources only. The texts are forgotten again after.
struct EnglishTableLoaded {
    // The reset comes before the loop so that the table is not mixed with texts an earlier test
    // left behind. Each key then goes through GetString together with its English text, which is
    // how the manager gets to hold the whole table before a cell asks for a text.
    EnglishTableLoaded() {
        Manager::ResetForTests();
        for (const auto& [key, text] : Zidavo::Client::EnglishStrings())
            Manager::GetString(key, std::string(text), std::string("English table"));
    }
    // Tied to the object's scope, so the reset also runs when a test leaves early on a failed
    // ASSERT, and the next test does not inherit the English texts.
    ~EnglishTableLoaded() { Manager::ResetForTests(); }
    using Manager = Zidavo::Client::Modules::Localization::LocalizationManager;
};

// Runs one cell through three scores against the same standings of 900, 700 and 500. The cell aims
// at the nearest standing above the player's score: 750 has passed 700 and needs 900 - 750 = 150
// more. At 950 nothing is left above, and without a score the lowest standing is the aim, with all
// of its 500 points to go.
TEST_F(CompetitionTest, APendingTournamentNamesItsNextStandingAndThePointsToIt) {
    // It needs a name: an unnamed temporary would be destroyed at the end of this statement, and
    // its destructor would drop the table before the first subtitle is read.
    const EnglishTableLoaded english;
    auto& cell = world->CreateObject("Pending").AddComponent<SeasonsTournamentPendingTournamentCellViewModel>();
    struct Case {
        std::optional<int64_t> high;
        std::optional<int64_t> next;  // the score of the next standing, none when winning
        const char* subtitle;
    };
    // The same cell takes all the cases in turn, so each one also shows that nothing of the one
    // before stays in its texts. The winning case stands in the middle for that reason: the last
    // case has to find a next standing again after there was none.
    for (const Case& c : std::vector<Case>{{750, 900, "150 points to 1st Place"},
                                           {950, std::nullopt, "You're winning!\nStay in the lead!"},
                                           {std::nullopt, 500, "500 points to Top 25"}}) {
        auto model = Model("t1", TournamentType::Premium, clock->Now);
        // The scores run from best to worst, and the thresholds set below go with them by
        // position: 900 is rank 1, 700 is top 10, 500 is top 25. The threshold decides the label,
        // so 1 reads "1st Place" where 25 reads "Top 25"; reordering one list without the other
        // changes the expected subtitles.
        model->Standings = RecordModel::MakeList<Ptr<TournamentRankStanding>>({Standing(900), Standing(700), Standing(500)});
        (*model->Standings)[0]->RankThreshold = 1;
        (*model->Standings)[1]->RankThreshold = 10;
        (*model->Standings)[2]->RankThreshold = 25;
        model->PlayerData = std::make_shared<ActiveTournamentV4PlayerModel>();
        // Copied as an optional: the third case leaves the high score unset, which is not the same
        // input as a score of 0.
        model->PlayerData->HighScore = c.high;
        auto dto = std::make_shared<::ClientTournamentDto>();
        // The cell is handed a ClientTournamentDto while the fixture's values are in the model.
        // The cast picks the base class's assignment, so the TournamentModel part is copied and
        // the fields the derived type adds keep their defaults.
        static_cast<TournamentModel&>(*dto) = *model;
        cell.SetData(Engine::Value::BoxShared(dto));
        // NextStanding gives null when there is none. Turning that into an empty optional lets one
        // comparison serve both outcomes without reading through a null pointer. The -1 in the
        // message only marks the case without a score.
        EXPECT_EQ(cell.NextStanding() ? std::optional<int64_t>(cell.NextStanding()->RankScore) : std::nullopt, c.next)
            << (c.high ? *c.high : -1);
        EXPECT_EQ(cell.Subtitle(), c.subtitle);
    }
}

// One record feeds both cells, since the pending and the completed cell read the same
// SitAndGoPlayerModel. Its rank is left unset on purpose, so the texts have to cope with the gap
// while the other figures are there.
TEST_F(CompetitionTest, FastPlayHistoryTextsWithoutARank) {
    auto entry = std::make_shared<SitAndGoPlayerModel>();
    entry->Score = 212;
    entry->NumEntries = 2;
    entry->SitAndGoTier = std::make_shared<SitAndGoTierMetadataModel>();
    entry->SitAndGoTier->TierName = "Quick";
    // The figure after the slash in both cells: "Rank: /3" for the completed one and "2/3" for the
    // pending one, where the 2 is NumEntries.
    entry->SitAndGoTier->MaxPlayers = 3;
    auto& completed = world->CreateObject("Completed").AddComponent<SeasonsTournamentCompletedFastPlayViewModel>();
    completed.SetData(Engine::Value::BoxShared(entry));
    EXPECT_EQ(completed.Name(), "Quick Fast Play");
    EXPECT_EQ(completed.FastPlaySubtitle(), "Score: 212 Rank: /3") << "no rank: empty before the slash";
    auto& pending = world->CreateObject("Pending").AddComponent<SeasonsTournamentPendingFastPlayCellViewModel>();
    pending.SetData(Engine::Value::BoxShared(entry));
    EXPECT_EQ(pending.PlayersCompleted(), "Players Completed: 2/3");
    // The label stays, with its trailing space, when there is no rank to put after it.
    EXPECT_EQ(pending.Standing(), "Standing: ");
    // Clearing the cell must drop the earlier record's texts. The name falls back to a general one
    // in place of "Quick Fast Play", and the count becomes no text at all, not "0/0".
    pending.SetData(Engine::Value());
    EXPECT_EQ(pending.Name(), "Fast Play Tournament");
    EXPECT_EQ(pending.PlayersCompleted(), std::nullopt);
}

// Each history cell names its icon: without a picture address the default of
// its kind (the premium tournament's own), with one nothing until it comes (the
// waiting fast play shows the default meanwhile); a cell handed a record without
// an address drops the earlier record's icon.
TEST_F(CompetitionTest, HistoryCellsShowTheirIconsOrTheDefaults) {
    auto& images = world->CreateObject("Images").AddComponent<Zidavo::Client::StaticImages>();
    // Three different strings take the place of sprites, so reading an icon back tells which
    // default was picked.
    images._defaultFastPlayIconSprite = Engine::Value(std::string("fast-play"));
    images._defaultTournamentIconSprite = Engine::Value(std::string("tournament"));
    images._defaultPremiumTournamentIconSprite = Engine::Value(std::string("premium"));
    // Gives the images component a frame before any cell asks it for a default.
    Step();
    // Reads a property by its name, the way a view binds it. The three bracketed results keep a
    // missing property, an empty value and a value of another type apart, so a misspelt name
    // cannot pass for "no icon".
    const auto read = [](KivoGUI::ViewModel& cell, const char* property) {
        const auto* info = cell.GetType().FindProperty(property);
        if (!info) return std::string("(no property)");
        const Engine::Value value = info->Get(cell);
        if (value.IsNull()) return std::string("(none)");
        const std::string* text = value.AsStringExact();
        return text ? *text : std::string("(other)");
    };
    // The address is optional so that a test can hand over both forms of "no address": none at all
    // and an empty string.
    const auto entry = [](std::optional<std::string> iconUrl) {
        auto model = std::make_shared<SitAndGoPlayerModel>();
        model->SitAndGoTier = std::make_shared<SitAndGoTierMetadataModel>();
        model->SitAndGoTier->TierName = "Quick";
        model->SitAndGoTier->TierIconUrl = std::move(iconUrl);
        return model;
    };
    // The type picks the default icon and the address takes precedence over it, so both are left
    // to the caller.
    const auto finished = [](TournamentType type, std::optional<std::string> iconUrl) {
        auto history = std::make_shared<Duvevoze::Common::TournamentHistoryModel>();
        history->TournamentMetadata = std::make_shared<Duvevoze::Common::TournamentMetadataModel>();
        history->TournamentMetadata->Type = type;
        history->TournamentMetadata->IconUrl = std::move(iconUrl);
        return history;
    };
    const std::string remote = "https://icons/quick.png";

    auto& pending = world->CreateObject("Pending").AddComponent<SeasonsTournamentPendingFastPlayCellViewModel>();
    auto& completed = world->CreateObject("Completed").AddComponent<SeasonsTournamentCompletedFastPlayViewModel>();
    auto& tournament = world->CreateObject("Tournament").AddComponent<SeasonsTournamentCompletedViewModel>();
    pending.SetData(Engine::Value::BoxShared(entry(remote)));
    completed.SetData(Engine::Value::BoxShared(entry(remote)));
    tournament.SetData(Engine::Value::BoxShared(finished(TournamentType::Premium, remote)));
    // All three cells got an address whose picture has not arrived, yet they differ: only the
    // pending cell fills the wait with a default.
    EXPECT_EQ(read(pending, "FastPlayIcon"), "fast-play") << "the default until the tier's icon comes";
    EXPECT_EQ(read(completed, "FastPlayIcon"), "(none)") << "nothing until the tier's icon comes";
    EXPECT_EQ(read(tournament, "TournamentIcon"), "(none)");

    // The cells are used again, not made anew, because the point is that the earlier record's
    // address no longer counts. The pending cell gets no address and the completed one an empty
    // string, and both must end at the same default.
    pending.SetData(Engine::Value::BoxShared(entry(std::nullopt)));
    completed.SetData(Engine::Value::BoxShared(entry(std::string())));
    EXPECT_EQ(read(pending, "FastPlayIcon"), "fast-play");
    EXPECT_EQ(read(completed, "FastPlayIcon"), "fast-play") << "an empty address is no address";
    for (const auto& [type, icon] : std::vector<std::pair<TournamentType, std::string>>{
             {TournamentType::Premium, "premium"}, {TournamentType::Daily, "tournament"}}) {
        tournament.SetData(Engine::Value::BoxShared(finished(type, std::nullopt)));
        EXPECT_EQ(read(tournament, "TournamentIcon"), icon);
    }
    // No record is a different case from a record without an address: the latter shows the default
    // of its kind, as just checked, the former shows nothing.
    tournament.SetData(Engine::Value());
    completed.SetData(Engine::Value());
    EXPECT_EQ(read(tournament, "TournamentIcon"), "(none)") << "no record, no icon";
    EXPECT_EQ(read(completed, "FastPlayIcon"), "(none)");
}

}  // namespace
}  // namespace CompetitionTests
