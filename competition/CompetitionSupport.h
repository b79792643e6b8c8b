#pragma once
// What the competition screens and managers share: localized texts, alerts,
// commodity icons and the root view stack. Main thread.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/PlayerReadiness.h"
#include "core/logging/LogManager.h"
#include "engine/Value.h"
#include "services/net/RequestRoad.h"

namespace Duvevoze::Common {
class Error;
}
namespace Duvevoze::Client::Services {
class NetworkRequest;
}
namespace Duvevoze::Zidavo::Common {
struct GameGetResponse;
}

namespace KivoGUI {
class ViewModel;
}

namespace Zidavo::Client {
class Game;
}

namespace Zidavo::Client::Competition {

// The localized text of the key, else the English default.
std::string Localized(std::string_view key, std::string_view english, std::string_view comment = {});
// A text that comes from the localization resources only: the key itself when they lack it.
std::string ResourceText(std::string_view key);
// The template's "{0}", "{1}"... filled in order.
std::string Filled(std::string_view key, std::string_view english, std::initializer_list<std::string> values,
                   std::string_view comment = {});
// Raises an alert with a title and a message.
void Alert(const std::string& title, const std::string& message);
// The commodity's inline icon text ("" when none stands for it).
std::string CommodityIcon(const std::optional<std::string>& commodityKey);
// A text that may be absent as the bindings read it.
Engine::Value TextValue(const std::optional<std::string>& text);
// Pushes the screen on the root view stack (not isolated, back allowed) after
// taking it out of the stack without a segue, so that it comes to the top once.
void PushToTop(KivoGUI::ViewModel* screen);
// The screen stored in `Views` under the name, or null.
KivoGUI::ViewModel* NamedView(const char* name);
// Hands the screen stored under `viewName` to `use`: at once when it is
// there, else once the scene loader has loaded the scene of its class
// `viewModelClass` (a scene listed lazily); never without either.
void WithScreen(const char* viewName, const std::string& viewModelClass, std::function<void(KivoGUI::ViewModel&)> use);
// The same for a screen found by its class alone (loaded on demand).
void LoadScreen(const std::string& viewModelClass, std::function<void(KivoGUI::ViewModel&)> use);
// Opens a created game on the legacy tournament board (when it is registered): the
// board takes the game, leaves the stack without a segue and shows itself.
// `fromStandings` first unwinds the stack to the main menu and shows the
// board over an ongoing transition. False without the board.
bool ShowOnTournamentBoard(std::shared_ptr<Game> game, bool fromStandings);
bool OpenOnTournamentBoard(const std::shared_ptr<Duvevoze::Zidavo::Common::GameGetResponse>& reply, bool fromStandings);
// An entry the player holds too little for: the shortage is announced
// (`context` names the mode, "Tournament" or "FastPlay") and the store opens
// with what is missing, the action text said, in the "BonusRollStore" context.
void ShowEntryShortage(const char* context, const std::string& commodityKey, int32_t need, int32_t have,
                       const std::string& actionText);
// What each competition manager keeps alike (one each, for the whole
// process): where its requests go, the network service unless a test holds
// them, and whether it may start, the services up and the player ready unless
// a test says otherwise.
class ManagerRoad {
public:
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;
    // None restores the network service.
    void SetRequestQueue(RequestQueue queue) { _requests.Set(std::move(queue)); }
    void Queue(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request) const;
    // None restores the real test.
    void SetReadyToPlayTest(std::function<bool()> test) { _ready.SetTest(std::move(test)); }
    bool Ready() const { return _ready(); }

private:
    Duvevoze::Client::Services::RequestRoad _requests;
    ReadyCheck _ready{ServicesUpAndPlayerReady};
};
// The path of a file in the persistent data folder (the world's when the
// services library has none yet).
std::string CacheFilePath(const std::string& fileName);
// A line of the named logger ("TournamentManager", "FastPlayManager").
void Log(Duvevoze::Common::LogLevel level, const char* logger, const std::string& line);
// The error's message, else its code.
std::string ErrorText(const std::shared_ptr<const Duvevoze::Common::Error>& error);

}  // namespace Zidavo::Client::Competition
