/*
 * Gives the competition screens and managers their common helpers for texts, views, the tournament
 * board, shortages and log lines. Services are looked up at the moment of each call, and a missing
 * one leads to a fallback value or to nothing happening, not to an error. Screens are reached
 * through `WithScreen`, which tries `NamedView` first and falls back to `LoadScreen`.
 * `OpenOnTournamentBoard` only turns a server reply into a `Game` and leaves the rest to
 * `ShowOnTournamentBoard`.
 */
#include "competition/CompetitionSupport.h"

#include <filesystem>

#include "analytics/DiceAnalytics.h"

#include "content/localization/LocalizationManager.h"
#include "core/scenes/SceneLoader.h"
#include "core/text/StringExtensions.h"
#include "records/envelope/Error.h"
#include "competition/tournaments/TournamentGameBoardViewModel.h"
#include "engine/World.h"
#include "gameplay/game/Game.h"
#include "gameplay/legacy/BaseGameBoardViewModel.h"
#include "gameplay/legacy/LegacyBoardSlots.h"
#include "gameplay/ports/Registry.h"
#include "records/game/GameReplies.h"
#include "services/economy/CommodityStringHelper.h"
#include "services/storage/LocalStorage.h"
#include "store/ports/EconomyPorts.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client::Competition {

std::string Localized(std::string_view key, std::string_view english, std::string_view comment) {
    // An empty comment is passed on as no context at all, not as an empty context.
    const std::optional<std::string_view> context = comment.empty() ? std::nullopt : std::optional<std::string_view>(comment);
    if (const std::string* text = Modules::Localization::LocalizationManager::GetString(key, english, context)) return *text;
    return std::string(english);
}

std::string ResourceText(std::string_view key) {
    if (const std::string* text = Modules::Localization::LocalizationManager::GetString(key)) return *text;
    return std::string(key);
}

std::string Filled(std::string_view key, std::string_view english, std::initializer_list<std::string> values,
                   std::string_view comment) {
    return StringExtensions::FillPlaces(Localized(key, english, comment), values);
}

void Alert(const std::string& title, const std::string& message) { KivoGUI::RaiseAlert(title, message); }

std::string CommodityIcon(const std::optional<std::string>& commodityKey) {
    return Duvevoze::Client::Services::CommodityStringHelper::GetSprite(commodityKey).value_or("");
}

// An absent text becomes an empty `Value`, which a binding can tell from a text that is present
// but empty.
Engine::Value TextValue(const std::optional<std::string>& text) { return text ? Engine::Value(*text) : Engine::Value(); }

void PushToTop(KivoGUI::ViewModel* screen) {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    if (!stack || !screen) return;
    stack->Remove(screen, /*segueRemovedView=*/false);
    stack->Push(screen, /*isIsolated=*/false, /*allowBack=*/true);
}

KivoGUI::ViewModel* NamedView(const char* name) {
    auto* views = FindService<KivoGUI::Views>();
    return views ? views->GetNamed(name) : nullptr;
}

void LoadScreen(const std::string& viewModelClass, std::function<void(KivoGUI::ViewModel&)> use) {
    auto* loader = FindService<SceneLoader>();
    // A class the loader has no scene for ends here, and `use` is never called.
    if (!loader || !loader->FindOptionsForViewModel(viewModelClass)) return;
    loader->LoadSceneForViewModel(viewModelClass, [use = std::move(use)](Engine::Component& component) {
        // A loaded component that is not a view model is passed over silently.
        if (auto* screen = dynamic_cast<KivoGUI::ViewModel*>(&component)) use(*screen);
    });
}

void WithScreen(const char* viewName, const std::string& viewModelClass, std::function<void(KivoGUI::ViewModel&)> use) {
    // Here `use` runs before the function returns, while on the other path it can run later.
    // Whatever it captures must therefore survive until the scene is loaded.
    if (auto* screen = NamedView(viewName)) return use(*screen);
    LoadScreen(viewModelClass, std::move(use));
}

bool OpenOnTournamentBoard(const std::shared_ptr<Duvevoze::Zidavo::Common::GameGetResponse>& reply, bool fromStandings) {
    if (!reply) return false;
    return ShowOnTournamentBoard(std::make_shared<Game>(reply.get()), fromStandings);
}

bool ShowOnTournamentBoard(std::shared_ptr<Game> game, bool fromStandings) {
    BaseGameBoardViewModel* board = FindLegacyBoard(LegacyBoardKind::Tournament);
    // Not loaded yet: the board's scene comes in when it is first asked for.
    if (!board)
        if (Engine::World* world = Engine::World::Current(); world && world->HasScene(TournamentGameboardSceneName)) {
            world->LoadScene(TournamentGameboardSceneName, Engine::LoadSceneMode::Additive);
            // Asked again straight after the load, so the board must have registered itself by the
            // time `LoadScene` returns; otherwise the result is false.
            board = FindLegacyBoard(LegacyBoardKind::Tournament);
        }
    if (!board || !game) return false;
    // The board gets its game before it is shown, and the stack is unwound before the board is
    // removed and shown again, so the main menu lies beneath it when coming from the standings.
    board->SetGame(std::move(game));
    auto* stack = FindService<KivoGUI::RootViewStack>();
    auto* views = FindService<KivoGUI::Views>();
    if (fromStandings && stack && views && views->MainMenu()) stack->Pop(views->MainMenu());
    // Not on the stack twice.
    if (stack) stack->Remove(board, /*segueRemovedView=*/false);
    board->Show(/*ignoreOngoingTransition=*/fromStandings);
    return true;
}

void ShowEntryShortage(const char* context, const std::string& commodityKey, int32_t need, int32_t have,
                       const std::string& actionText) {
    EventNeedsInventoryEvent needs;
    needs.Context = context;
    needs.CostKey = commodityKey;
    needs.CostQuantity = need;
    // For a cost of 500 with 120 in hand this is 380, the same amount the store is asked to offer
    // below. The callers must make sure that `need` exceeds `have`; nothing here checks it.
    needs.CostShortBy = need - have;
    // Raised whether or not a store is registered to open afterwards.
    Duvevoze::Client::Services::DomainEvents::Raise(needs);
    if (auto* store = FindService<IStorefrontOpener>())
        store->ShowStorefrontWithMessage(need - have, commodityKey, actionText, "BonusRollStore");
}

void ManagerRoad::Queue(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request) const {
    _requests.Send(std::move(request));
}

std::string CacheFilePath(const std::string& fileName) {
    std::filesystem::path folder = Duvevoze::Client::Services::IOUtility::PersistentDataPath();
    // With neither a services folder nor a world the folder stays empty, and the result is the
    // bare file name, relative to the working directory.
    if (folder.empty())
        if (Engine::World* world = Engine::World::Current()) folder = world->GetApplication().PersistentDataPath();
    return (folder / fileName).string();
}

void Log(Duvevoze::Common::LogLevel level, const char* logger, const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger(logger)->Log(level, line);
}

std::string ErrorText(const std::shared_ptr<const Duvevoze::Common::Error>& error) {
    if (!error) return "";
    // An error with code 12 and no message reads "code 12". A message that is present but empty is
    // returned as it is, without the code.
    return error->Message.value_or("code " + std::to_string(error->ErrorCode));
}

}  // namespace Zidavo::Client::Competition
