// The events and rewards screen answering one "Games" notice of the games
// manager: it re-announces the tournament in progress, the rewards flag and
// the tournaments entered, reading 500 game summaries (every tenth a finished
// game of one of 20 tournaments) and looking each such game's tournament up
// (aim: under 0.5 ms). About 16 µs on the record (gcc release build).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench/GamesStore.h"
#include "core/registry/CommonServiceFactory.h"
#include "events/hub/EventsRewardsViewmodel.h"
#include "events/hub/HubCompetitions.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::DateTime;
using Zidavo::Client::EventsRewardsViewmodel;
using Zidavo::Client::IHubCompetitions;

// Twenty tournaments, all running for a day more.
class BenchHubCompetitions final : public IHubCompetitions {
public:
    std::map<std::string, TournamentDtoPtr> dtos;

    BenchHubCompetitions() {
        for (int i = 0; i < 20; ++i) {
            auto dto = std::make_shared<ClientTournamentDto>();
            dto->TournamentMetadata = std::make_shared<Duvevoze::Common::TournamentMetadataModel>();
            dto->TournamentMetadata->Id = "t" + std::to_string(i);
            dto->TournamentMetadata->End = DateTime::UtcNow().AddDays(1);
            dtos["t" + std::to_string(i)] = dto;
        }
    }
    std::vector<TournamentDtoPtr> ActiveTournaments() const override {
        std::vector<TournamentDtoPtr> all;
        for (const auto& [id, dto] : dtos) all.push_back(dto);
        return all;
    }
    std::vector<TierPtr> FastPlayTiers() const override { return {}; }
    std::vector<EntryPtr> RecentEntries() const override { return {}; }
    TournamentDtoPtr GetDto(const std::string& id) const override {
        const auto found = dtos.find(id);
        return found == dtos.end() ? nullptr : found->second;
    }
    bool HasActiveSeason() const override { return false; }
    Engine::Subscription ListenOnChanges(std::function<void(const std::string&)>) override { return {}; }
    KivoGUI::ViewModel* TournamentLobby() const override { return nullptr; }
    void OpenTournamentLobby() override {}
    KivoGUI::ViewModel* DmsLobby() const override { return nullptr; }
};

void BM_HubAnswersAGamesNotice(benchmark::State& state) {
    DiceBench::GamesStore store("dice-bench-hub");
    CommonServiceFactory::Register<IHubCompetitions>(std::make_shared<BenchHubCompetitions>());
    for (int i = 0; i < 500; ++i) {
        auto summary = DiceBench::SampleSummary(i, 1);
        summary->TournamentId.reset();
        if (i % 10 == 0) {
            summary->TournamentId = "t" + std::to_string(i / 10 % 20);
            summary->Status = Duvevoze::Common::GameStatus::Won;
        }
        store.games->UpdateGameSummary(summary);
    }
    auto& hub = store.world->CreateObject("EventsRewards").AddComponent<EventsRewardsViewmodel>();
    int notices = 0;
    auto listening = hub.ListenOnPropertyChanged([&notices](KivoGUI::PropertyName name, const Engine::Value&) {
        if (name && *name == "EnteredTournaments") ++notices;
    });
    for (auto _ : state) store.games->RefreshGames();
    const std::size_t entered = hub.EnteredTournaments().size();
    if (entered != 50 || notices < 1) state.SkipWithError("expected 50 tournaments entered, announced");
    state.counters["entered"] = static_cast<double>(entered);
    listening = {};
    CommonServiceFactory::Unregister<IHubCompetitions>();
}
BENCHMARK(BM_HubAnswersAGamesNotice)->Unit(benchmark::kMicrosecond);

}  // namespace
