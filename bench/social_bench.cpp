// The chat's merge and the social network's name cache: 100 messages merged
// into a conversation of 1,000 (goal: under 0.5 ms), and a name added to a
// cache of 1,000, encoded on the main thread (goal: under 1 ms). The new-game
// screen's suggestions deck dealt again on one "SuggestedUsers" change of a
// list of 200 suggestions: the promoted filter and the deck's cards (goal:
// under 1 ms).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "services/storage/LocalStorage.h"
#include "social/suggested/SuggestedUsersDeck.h"
#include "social/suggested/SuggestedUsersManager.h"
#include "ui/framework/app/KivoApplication.h"
#include "social/chat/Conversation.h"
#include "social/facebook/FacebookManager.h"

namespace {

using Duvevoze::Common::DateTime;
using Duvevoze::Zidavo::Common::MessageDto;
using Zidavo::Client::Conversation;

// Ids run from first to first + count - 1, and the dates follow the ids one second apart.
// Messages(1, 1000) therefore ends with id 1000 and Messages(1001, 100) goes on with 1001 to 1100,
// so the arriving batch repeats no held id and is later than all of them.
Conversation::Messages Messages(std::int64_t first, int count) {
    Conversation::Messages messages;
    for (int i = 0; i < count; ++i) {
        auto message = std::make_shared<MessageDto>();
        message->MessageId = first + i;
        message->Text = "message " + std::to_string(first + i);
        message->CreatedDate = DateTime::FromUnixMilliseconds(1'700'000'000'000 + (first + i) * 1000);
        messages.push_back(message);
    }
    return messages;
}

void MergeHundredIntoThousand(benchmark::State& state) {
    const auto held = Messages(1, 1000);
    const auto arriving = Messages(1001, 100);
    for (auto _ : state) {
        state.PauseTiming();
        // The conversation is built anew for each iteration, with the clock stopped. A
        // conversation kept from the iteration before would already hold ids 1001 to 1100, and the
        // merge would then meet duplicates instead of new messages.
        Conversation chat("70001", "42", "Sam", held);
        state.ResumeTiming();
        benchmark::DoNotOptimize(chat.ReceiveMessages(arriving));
    }
}
BENCHMARK(MergeHundredIntoThousand)->Unit(benchmark::kMicrosecond);

void NameAddedToACacheOfThousand(benchmark::State& state) {
    std::map<std::string, std::string> names;
    // Adding 100000 to i keeps the keys equally long, from "10100000" to "10100999", so each of
    // the 1,000 entries adds the same key length to the encoded text.
    for (int i = 0; i < 1000; ++i) names["10" + std::to_string(100000 + i)] = "Friend number " + std::to_string(i);
    int next = 0;
    for (auto _ : state) {
        // The "20" prefix keeps these keys, "200" to "20999", apart from the "10" keys above. The
        // counter wraps at 1,000, so the map stops growing at 2,000 entries however many
        // iterations are run; from then on the assignment overwrites a name already there.
        names["20" + std::to_string(next++ % 1000)] = "A new friend";
        benchmark::DoNotOptimize(Zidavo::Client::FacebookManager::EncodeNameCache(names));
    }
}
BENCHMARK(NameAddedToACacheOfThousand)->Unit(benchmark::kMicrosecond);

void DeckDealtFromTwoHundredSuggestions(benchmark::State& state) {
    using Duvevoze::Zidavo::Common::SuggestedUser;
    using Duvevoze::Zidavo::Common::SuggestedUserType;
    // This flag is static and outlives the benchmark, so it is set back to true on the last line
    // for whatever runs next in the same process.
    Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
    KivoGUI::KivoApplication::ResetForNewWorld();
    Engine::WorldOptions options;
    options.echoConsole = false;
    Engine::World world{options};
    auto& users = world.CreateObject("SuggestedUsers").AddComponent<Zidavo::Client::SuggestedUsersManager>();
    auto& screen = world.CreateObject("CreateGame", &Engine::UI::Canvas::CreateRoot(world, "Canvas"));
    screen.AddComponent<Engine::UI::RectTransform>();
    auto& deck = Zidavo::Client::AddSuggestedUsersDeck(world, screen);
    world.Step(0.01f);
    auto reply = std::make_shared<Duvevoze::Zidavo::Common::SuggestedUsersResponse>();
    for (int i = 0; i < 200; ++i) {
        auto user = std::make_shared<SuggestedUser>();
        user->Id = 1000 + i;
        user->DisplayName = "Player " + std::to_string(i);
        // Every fourth user, from index 3 to 199, is a plain Buddy: 50 of them against 150
        // promoted ones. The promoted filter thus has entries to drop as well as to keep.
        user->Type = i % 4 == 3 ? SuggestedUserType::Buddy : SuggestedUserType::PromotedBuddy;
        reply->SuggestedUsers->push_back(user);
    }
    // The reply is handed straight to the manager's handler, so no request is made and the list of
    // 200 is in place before the loop starts.
    users.HandleReceivedSuggestedUsers(nullptr, reply, nullptr);
    world.Step(0.01f);
    for (auto _ : state) {
        users.SuggestNewUser();
        benchmark::DoNotOptimize(deck.PromotedUsersCount());
        state.PauseTiming();
        world.Step(0.01f);  // the front card read one frame later
        state.ResumeTiming();
    }
    world.Shutdown();
    // The world is shut down explicitly before this reset. Left to its destructor, it would go
    // only when the function returns, after the application state had been reset.
    KivoGUI::KivoApplication::ResetForNewWorld();
    Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = true;
}
BENCHMARK(DeckDealtFromTwoHundredSuggestions)->Unit(benchmark::kMicrosecond);

}  // namespace
