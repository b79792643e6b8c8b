// The rematch screen's work on one search keystroke with 1,000 buddies: the
// display list cleared and refilled in place (the filter by name, the
// culture-aware order, the one-letter headers) and announced. The buddies
// arrive as the reply to the screen's own "me/buddies" request, answered
// here without a server; nothing is bound to the list, so only the rebuild
// is measured.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "content/localization/EnglishTable.h"
#include "content/localization/LocalizationManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "games/create/RematchBuddyViewModel.h"
#include "records/envelope/Response.h"
#include "records/social/FriendRecords.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkRequest.h"
#include "services/net/NetworkService.h"
#include "ui/framework/app/KivoApplication.h"

namespace {

using namespace Zidavo::Client;
using Duvevoze::Client::Services::NetworkRequest;
using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Common::BuddyListItem;
using Duvevoze::Common::BuddyListItemsResponse;
using Duvevoze::Common::CommonServiceFactory;

Engine::WorldOptions Quiet() {
    Engine::WorldOptions o;
    o.echoConsole = false;
    return o;
}

// Names of mixed case over the whole alphabet, a few without a name.
Ptr<BuddyListItem> Buddy(int i) {
    static const char* const stems[] = {"anna", "Bob", "carla", "Dmitri", "eve", "Farid", "gus", "Hana", "ivo", "June",
                                        "kai", "Lena", "milo", "Nora", "otto", "Pia", "quinn", "Rafa", "sol", "Tomas",
                                        "uma", "Vik", "wren", "Xena", "yuri", "Zoe"};
    auto buddy = std::make_shared<BuddyListItem>();
    buddy->Id = 10000 + i;
    if (i % 97 != 0) buddy->Name = std::string(stems[(i * 7) % 26]) + std::to_string(i);
    buddy->PictureUrlLarge = "https://pictures.example/" + std::to_string(i) + ".png";
    return buddy;
}

struct RematchScreen {
    Engine::World world{Quiet()};
    RematchBuddyViewModel* screen = nullptr;

    RematchScreen() {
        KivoGUI::KivoApplication::ResetForNewWorld();
        PackEnglishTable(world.GetResources());
        Modules::Localization::LocalizationManager::Initialize("en");
        CommonServiceFactory::Register<Modules::Networking::DiceNetworkRequestFactory>(
            std::make_shared<Modules::Networking::DiceNetworkRequestFactory>());
        auto& object = world.CreateObject("Rematch");
        object.AddComponent<Engine::UI::RectTransform>();
        screen = &object.AddComponent<RematchBuddyViewModel>();
        world.Step(0.01f);

        // The screen's fetch is caught as it is queued and answered at once.
        std::shared_ptr<NetworkRequest> fetch;
        NetworkService::AutoFlush = false;
        NetworkService::IncludeQueueTimeForRequestHandlers = true;
        NetworkService::NetworkRequestStarted.push_back([&fetch](const auto& started) { fetch = started.Request; });
        screen->RefreshBuddiesList();
        NetworkService::NetworkRequestStarted.clear();
        auto reply = std::make_shared<Duvevoze::Common::Response<BuddyListItemsResponse>>();
        reply->Data = std::make_shared<BuddyListItemsResponse>();
        reply->Data->Items = std::make_shared<RecordModel::ListOf<Ptr<BuddyListItem>>>();
        for (int i = 0; i < 1000; ++i) reply->Data->Items->push_back(Buddy(i));
        if (fetch) fetch->OnComplete(reply);
        NetworkService::Reset();
        world.Step(0.01f);
    }
    ~RematchScreen() {
        world.Shutdown();
        KivoGUI::KivoApplication::ResetForNewWorld();
        CommonServiceFactory::Unregister<Modules::Networking::DiceNetworkRequestFactory>();
        Modules::Localization::LocalizationManager::ResetForTests();
    }
};

// One keystroke: the search text grows by a letter (a narrow match), or the
// last letter is deleted back to an empty text (every buddy listed).
void BM_RematchListKeystroke1000(benchmark::State& state) {
    RematchScreen rematch;
    if (rematch.screen->Buddies().size() != 1000) {
        state.SkipWithError("the buddies did not arrive");
        return;
    }
    const bool narrow = state.range(0) == 1;
    const std::string typed = narrow ? "an" : "";
    const std::string before = narrow ? "a" : "e";
    for (auto _ : state) {
        state.PauseTiming();
        rematch.screen->SetSearchTerm(before);
        state.ResumeTiming();
        rematch.screen->SetSearchTerm(typed);
        benchmark::DoNotOptimize(rematch.screen->RematchBuddiesList().size());
    }
    state.counters["rows"] = static_cast<double>(rematch.screen->RematchBuddiesList().size());
}
BENCHMARK(BM_RematchListKeystroke1000)->Arg(0)->Arg(1)->ArgName("narrow")->Unit(benchmark::kMicrosecond);

}  // namespace
