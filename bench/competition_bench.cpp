// The tournament lobby's pending cells: one frame of twenty bound
// pending-tournament cells, each checking its "Results in: ..." text every
// frame (goal: under 10 us a frame). The text changes once a second: a cell
// builds it again only when the second left changed, and raises (the bound
// text rewritten) only when it reads otherwise. About 3.5 us on the record
// (clang release build; 8 us when the text was built every frame).
//
// The tournament lobby's walk of its eight lists over 500 game summaries (100
// finished tournament games in 20 tournaments), 10 fast-play tiers, 50
// entries and 30 history records in a running season (goal: under 0.5 ms;
// 10 to 15 us on the record), and a further leaderboard page of 10 appended
// to 200 held rows (goal: under 1 ms; 2 to 3 us), clang release builds on a
// loaded machine.
//
// Ranked play's main tab: one frame of twenty bound recent-duel cells whose
// turn clocks run (goal: under 10 us a frame), and the tab's pick of the
// recent duels out of 500 summaries (goal: under 0.2 ms). About 1.4 us a
// frame and 9 us on the record (clang release build).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "competition/fastplay/FastPlayManager.h"
#include "competition/leaderboards/LeaderboardPages.h"
#include "competition/ranked/RankedMenu.h"
#include "competition/tournaments/TournamentCells.h"
#include "competition/tournaments/TournamentLobbyViewModel.h"
#include "competition/tournaments/TournamentManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/ports/ServerClock.h"
#include "games/store/GamesManager.h"
#include "records/envelope/Response.h"
#include "records/game/GameReplies.h"
#include "records/local/ClientTournamentDto.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkRequest.h"
#include "services/storage/LocalStorage.h"
#include "ui/framework/bindings/text/TextBindings.h"

namespace {

using namespace Duvevoze::Common;

std::shared_ptr<ClientTournamentDto> Pending(int n) {
    auto dto = std::make_shared<ClientTournamentDto>();
    dto->TournamentMetadata = std::make_shared<TournamentMetadataModel>();
    dto->TournamentMetadata->Id = "t" + std::to_string(n);
    dto->TournamentMetadata->Name = "Tournament " + std::to_string(n);
    dto->TournamentMetadata->End = Zidavo::Client::ApproximateServerTime().AddHours(3 + n);
    return dto;
}

// The games list the lobby walks: the summaries the benchmark holds.
class CompetitionBenchGames : public Zidavo::Client::GamesManager {
    ENGINE_CLASS(CompetitionBenchGames, Zidavo::Client::GamesManager)
public:
    static void Describe(Engine::ClassBuilder<CompetitionBenchGames>&) {}
    std::vector<Ptr<Duvevoze::Zidavo::Common::GameInfoDto>> GameSummaries() const override { return held; }
    std::vector<Ptr<Duvevoze::Zidavo::Common::GameInfoDto>> held;
};

void BM_TwentyPendingCellsFrame(benchmark::State& state) {
    Engine::World world;
    Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(world, "Canvas");
    Engine::UI::Text* first = nullptr;
    for (int n = 0; n < 20; ++n) {
        Engine::GameObject& cell = world.CreateObject("EnteredTournamentCell", &canvas);
        cell.AddComponent<Engine::UI::RectTransform>();
        auto& viewModel = cell.AddComponent<Zidavo::Client::EnteredTournamentCellViewModel>();
        Engine::GameObject& text = world.CreateObject("TimeRemaining", &cell);
        text.AddComponent<Engine::UI::RectTransform>();
        auto& shown = text.AddComponent<Engine::UI::Text>();
        if (!first) first = &shown;
        text.AddComponent<KivoGUI::TextBinding>().propertyName = "TimeRemaining";
        viewModel.SetData(Engine::Value::BoxShared(Pending(n)));
    }
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    // The cells are bound and their timers run: the text is on the view.
    if (first->GetText().rfind("Results in: ", 0) != 0) state.SkipWithError("the timer text is not bound");
    for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(BM_TwentyPendingCellsFrame)->Unit(benchmark::kMicrosecond);

void BM_LobbyWalkOfItsEightLists(benchmark::State& state) {
    // The managers' files are not the walk's: nothing is written.
    Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
    Engine::World world;
    auto& singletons = world.CreateObject("Singletons");
    auto& tournaments = singletons.AddComponent<Zidavo::Client::TournamentManager>();
    auto& fastPlay = singletons.AddComponent<Zidavo::Client::FastPlayManager>();
    const DateTime now = Zidavo::Client::ApproximateServerTime();
    auto list = std::make_shared<TournamentResponseModel>();
    list->ActiveTournaments = RecordModel::MakeList<Ptr<TournamentModel>>({});
    for (int n = 0; n < 20; ++n) {
        auto model = std::make_shared<TournamentModel>();
        model->TournamentMetadata = std::make_shared<TournamentMetadataModel>();
        model->TournamentMetadata->Id = "t" + std::to_string(n);
        model->TournamentMetadata->Type = n % 2 ? TournamentType::Premium : TournamentType::Daily;
        model->TournamentMetadata->Status = TournamentStatus::Active;
        model->TournamentMetadata->Start = now.AddHours(-1);
        model->TournamentMetadata->LastEntry = now.AddHours(5);
        model->TournamentMetadata->End = now.AddHours(5);
        list->ActiveTournaments->push_back(model);
    }
    tournaments.HandleTournamentsReply(list, false);
    SitAndGoListModel tiers;
    tiers.ActiveTiers = RecordModel::MakeList<Ptr<SitAndGoTierModel>>({});
    for (int n = 0; n < 10; ++n) {
        auto tier = std::make_shared<SitAndGoTierModel>();
        tier->TierMetadata = std::make_shared<SitAndGoTierMetadataModel>();
        tier->TierMetadata->TierId = n;
        tier->NextEntryCommodityQuantity = (n * 7) % 5;
        tiers.ActiveTiers->push_back(tier);
    }
    fastPlay.HandleGetFastPlayResponse(tiers);
    SitAndGoPlayerEntriesModel entries;
    entries.Entries = RecordModel::MakeList<Ptr<SitAndGoPlayerModel>>({});
    for (int n = 0; n < 50; ++n) {
        auto entry = std::make_shared<SitAndGoPlayerModel>();
        entry->RoomId = "r" + std::to_string(n);
        entry->Status = n % 2 ? SitAndGoStatus::Completed : SitAndGoStatus::WaitingForPlayers;
        entry->EntryDate = now.AddHours(-n);
        entries.Entries->push_back(entry);
    }
    fastPlay.HandleGetRecentPlayerEntriesResponse(entries);
    // A season around now, and 30 finished tournaments in it.
    auto seasons = std::make_shared<TournamentSeasons::TournamentSeasonsResponse>();
    auto season = std::make_shared<TournamentSeasons::TournamentSeasonDto>();
    season->Season = std::make_shared<TournamentSeasons::TournamentSeasonInfoDto>();
    season->Season->SeasonKey = "s1";
    season->Season->StartDate = now.AddDays(-10);
    season->Season->EndDate = now.AddDays(10);
    seasons->ActiveSeasons = RecordModel::MakeList<Ptr<TournamentSeasons::TournamentSeasonDto>>({season});
    tournaments.HandleSeasonsReply(seasons, "", true);
    std::vector<std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>> asked;
    Zidavo::Client::TournamentManager::SetRequestQueue(
        [&asked](std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request) { asked.push_back(std::move(request)); });
    Duvevoze::Common::CommonServiceFactory::Register<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>(
        std::make_shared<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>());
    tournaments.GetTournamentHistory();
    auto history = std::make_shared<Response<TournamentHistoryResponse>>();
    history->Data = std::make_shared<TournamentHistoryResponse>();
    history->Data->TournamentHistory = RecordModel::MakeList<Ptr<TournamentHistoryModel>>({});
    for (int n = 0; n < 30; ++n) {
        auto record = std::make_shared<TournamentHistoryModel>();
        record->TournamentMetadata = std::make_shared<TournamentMetadataModel>();
        record->TournamentMetadata->Id = "h" + std::to_string(n);
        record->TournamentMetadata->Status = TournamentStatus::Ended;
        record->TournamentMetadata->Start = now.AddDays(-(n % 10));
        history->Data->TournamentHistory->push_back(record);
    }
    if (asked.size() == 1) asked[0]->CompletionHandler()(history);
    // The queue held `asked`: back to the network's own.
    Zidavo::Client::TournamentManager::SetRequestQueue(nullptr);
    Duvevoze::Common::CommonServiceFactory::Unregister<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>();
    // 500 summaries, 100 of them finished games of the 20 tournaments.
    auto& games = singletons.AddComponent<CompetitionBenchGames>();
    for (int n = 0; n < 500; ++n) {
        auto summary = std::make_shared<Duvevoze::Zidavo::Common::GameInfoDto>();
        summary->GameId = "g" + std::to_string(n);
        summary->Status = n % 3 ? GameStatus::Playing : GameStatus::Won;
        if (n < 100) {
            summary->TournamentId = "t" + std::to_string(n % 20);
            summary->Status = GameStatus::Won;
        }
        games.held.push_back(summary);
    }
    auto& lobby = world.CreateObject("TournamentLobby").AddComponent<Zidavo::Client::TournamentLobbyViewModel>();
    if (lobby.Tournaments().size() != 20 || lobby.FastPlay().size() != 10 || lobby.EnteredTournaments().size() != 100 ||
        lobby.CompletedTournaments().size() != 30 || lobby.CompletedFastPlays().size() != 25 || lobby.EnteredFastPlays().size() != 25) {
        std::fprintf(stderr, "held: %zu %zu %zu %zu %zu %zu\n", lobby.Tournaments().size(), lobby.FastPlay().size(),
                     lobby.EnteredTournaments().size(), lobby.CompletedTournaments().size(), lobby.CompletedFastPlays().size(),
                     lobby.EnteredFastPlays().size());
        state.SkipWithError("the lists are not held");
    }
    for (auto _ : state) {
        std::size_t walked = lobby.Marquees().size() + lobby.Tournaments().size() + lobby.FastPlay().size() +
                             lobby.Rewards().size() + lobby.CompletedFastPlays().size() + lobby.CompletedTournaments().size() +
                             lobby.EnteredTournaments().size() + lobby.EnteredFastPlays().size();
        benchmark::DoNotOptimize(walked);
    }
}
BENCHMARK(BM_LobbyWalkOfItsEightLists)->Unit(benchmark::kMicrosecond);

void BM_LeaderboardPageAppendedToTwoHundredRows(benchmark::State& state) {
    using Row = LeaderboardUserInfoEntry;
    using Pages = Zidavo::Client::LeaderboardPages<Row>;
    const auto rows = [](int64_t first, int64_t count) {
        Pages::Entries page;
        for (int64_t rank = first; rank < first + count; ++rank) {
            auto row = std::make_shared<Row>();
            row->UserId = static_cast<int32_t>(rank);
            row->Rank = rank;
            page.push_back(row);
        }
        return page;
    };
    const Pages::Entries held = rows(1, 200);
    const Pages::Entries next = rows(201, 10);
    for (auto _ : state) {
        state.PauseTiming();
        Pages pages;
        pages.Open();
        pages.ApplyTop(held, 0);
        state.ResumeTiming();
        pages.BeginLoad();
        pages.ApplyMoreTop(next, 0);
        benchmark::DoNotOptimize(pages.Top().size());
    }
}
BENCHMARK(BM_LeaderboardPageAppendedToTwoHundredRows)->Unit(benchmark::kMicrosecond);

void BM_TwentyRecentDuelCellsFrame(benchmark::State& state) {
    Engine::World world;
    Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(world, "Canvas");
    Engine::UI::Text* first = nullptr;
    const DateTime now = Zidavo::Client::ApproximateServerTime();
    for (int n = 0; n < 20; ++n) {
        Engine::GameObject& cell = world.CreateObject("RecentGameCell", &canvas);
        cell.AddComponent<Engine::UI::RectTransform>();
        auto& viewModel = cell.AddComponent<Zidavo::Client::RecentGameCellViewModel>();
        Engine::GameObject& text = world.CreateObject("TurnClock", &cell);
        text.AddComponent<Engine::UI::RectTransform>();
        auto& shown = text.AddComponent<Engine::UI::Text>();
        if (!first) first = &shown;
        text.AddComponent<KivoGUI::TextBinding>().propertyName = "Result";
        auto summary = std::make_shared<Duvevoze::Zidavo::Common::GameInfoDto>();
        summary->GameId = "g" + std::to_string(n);
        summary->IsRanked = true;
        summary->Status = GameStatus::Playing;
        summary->TimeLimitLastTurnDate = now.AddMinutes(-n);
        summary->TurnTimeLimitMinutes = 30;
        viewModel.SetData(Engine::Value::BoxShared(summary));
    }
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    // The cells are bound and their clocks run: the turn clock is on the view.
    if (first->GetText().empty()) state.SkipWithError("the turn clock is not bound");
    for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(BM_TwentyRecentDuelCellsFrame)->Unit(benchmark::kMicrosecond);

void BM_RecentDuelsOutOfFiveHundredSummaries(benchmark::State& state) {
    const DateTime now = Zidavo::Client::ApproximateServerTime();
    std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>> summaries;
    for (int n = 0; n < 500; ++n) {
        auto summary = std::make_shared<Duvevoze::Zidavo::Common::GameInfoDto>();
        summary->GameId = "g" + std::to_string(n);
        summary->IsRanked = n % 2 == 0;
        if (n % 7) summary->LastMoveDate = now.AddMinutes(-((n * 37) % 500));
        summaries.push_back(summary);
    }
    if (Zidavo::Client::VizaDidavMainTabViewModel::RecentRanked(summaries).size() != 20) state.SkipWithError("not the twenty latest");
    for (auto _ : state) benchmark::DoNotOptimize(Zidavo::Client::VizaDidavMainTabViewModel::RecentRanked(summaries));
}
BENCHMARK(BM_RecentDuelsOutOfFiveHundredSummaries)->Unit(benchmark::kMicrosecond);

}  // namespace
