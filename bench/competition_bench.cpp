// The tournament lobby's pending cells: one frame of twenty bound
// pending-tournament cells, each checking its "Results in: ..." text every
// frame (goal: under 10 us a frame). The text changes once a second: a cell
// builds it again only when the second left changed, and raises (the bound
// text rewritten) only when it reads otherwise. About 3.5 us on the record
// (clang release build; 8 us when the text was built every frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "competition/tournaments/TournamentCells.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/ports/ServerClock.h"
#include "records/local/ClientTournamentDto.h"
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

}  // namespace
