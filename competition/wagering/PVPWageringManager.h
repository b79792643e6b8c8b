#pragma once
// PVPWageringManager: wagering games ("Ziru Zurudud"), in which both players
// stake BonusRoll fixed by a server tier. It holds the server's configuration
// and tiers ("pvp-wagering/config": on wake, after a sign-in, a wagering game
// over, a wagering forfeit and a level-up), answers the screens' questions
// about tiers (featured, free, highest affordable, newly unlocked), tracks a
// suspension for unusual activity (its alert once per suspension), and keeps
// the one challenge being prepared or answered: its tier, its opponent and
// its game. Sending a challenge (the confirmation dialog, the affordability
// test, POST "games/pvp-wagering", the local charge once the server created
// the game, the download and the board with the pre-game screen) and
// answering one are its operations too.
//
//   auto* wagering = FindService<PVPWageringManager>();
//   if (wagering && wagering->IsLobbyAvailable()) wagering->SetSelectedTier(tier);
//
// Free entry has one rule everywhere (`IsFreeTier`, `CanCreateFreeGame`): the
// configuration offers it with a house opponent, none was played in this run,
// the tier is the first, and the challenge comes from the lobby's selection.
// [dc:wagering-one-free-rule]
//
// Announces "Configuration", "SelectedTier", "GameStarted", "WageringTiers"
// (once, when the art took the tiers) and a change of everything after
// `Refresh`. A registered singleton behind the feature "PvPWagering"; it
// registers the games manager's, the game cells' and the legacy board's
// wagering ports. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "records/competition/WageringRecords.h"
#include "records/game/GameDto.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}
namespace Duvevoze::Common {
class Error;
}
namespace Duvevoze::Zidavo::Common {
struct GameGetResponse;
struct GameInfoDto;
}

namespace Zidavo::Client {

class Game;
class PortsRegistration;
class SelectBuddiesChallengeManager;

using WageringTierPtr = std::shared_ptr<Duvevoze::Zidavo::Common::PvPWageringTierDto>;
using WageringBuddyPtr = std::shared_ptr<Duvevoze::Zidavo::Common::PvPWageringBuddy>;
using WageringConfigPtr = std::shared_ptr<Duvevoze::Zidavo::Common::PvPWageringConfigDto>;
using WageringTiers = RecordModel::List<WageringTierPtr>;

class PVPWageringManager : public PropertyNotifyingComponent, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(PVPWageringManager, PropertyNotifyingComponent)
public:
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;

    static constexpr const char* FeatureName = "PvPWagering";
    // The opponent picker's name in `Views`.
    static constexpr const char* SelectOpponentView = "SelectBuddyPVPWageringView";
    static constexpr const char* WagerCommodity = "BonusRoll";
    static constexpr const char* PvPWageringLatestUnlockedTier = "PvPWageringLatestUnlockedTier";
    static constexpr const char* ShowNewUnlockedTierMessage = "ShowNewUnlockedTierMessage";
    static constexpr const char* UnusualActivityDetectedKey = "UnusualActivityDetectedKey";

    static void Describe(Engine::ClassBuilder<PVPWageringManager>& c);
    // Where the requests go (the network service by default; none restores it).
    static void SetRequestQueue(RequestQueue queue);
    // Whether the manager may ask the server (services up and the player ready; none restores it).
    static void SetReadyToPlayTest(std::function<bool()> test);
    // What opening the lobby does (nothing until a lobby screen sets it).
    static void SetLobbyOpener(std::function<void()> opener);
    static bool HasLobbyOpener();
    static void QueueRequest(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request);

    // ---- configuration and tiers ----
    const WageringConfigPtr& Configuration() const { return _configuration; }
    void SetConfiguration(WageringConfigPtr configuration);
    const WageringTiers& Tiers() const { return _tiers; }
    void SetTiers(WageringTiers tiers) { _tiers = std::move(tiers); }
    bool IsPvpWageringReady() const { return _isPvpWageringReady; }
    bool IsFreeEntryAvailable() const;
    bool IsWageringEnabled() const;
    bool IsPlayerSuspended() const;
    bool IsLobbyAvailable() const;
    bool IsUnusualActivityDetected() const;
    std::optional<std::string> LatestUnlockedTier() const;
    void SetLatestUnlockedTier(const std::optional<std::string>& name);
    bool ShowNewUnlockedTier() const;
    void SetShowNewUnlockedTier(bool show);
    std::optional<std::string> HighestAffordableTier() const;
    bool HasUnlockedNewTier() const;
    bool IsFeaturedTier(const std::string& tierKey) const;
    bool IsFreeTier(const std::string& tierKey) const;
    std::optional<std::string> GetLatestUnlockedTier() const;
    // The tier of the key, null when the configuration has none.
    WageringTierPtr TierByKey(const std::string& tierKey) const;
    // The stake of the tier in BonusRoll (0 without a line of it).
    static int WagerOf(const Duvevoze::Zidavo::Common::PvPWageringTierDto* tier);

    void RequestConfiguration();
    void HandleReceivedWageringConfiguration(const std::shared_ptr<Duvevoze::Zidavo::Common::PvPWageringConfigResponse>& data);
    void OnUnusualActivityDetected();
    void RemoveUnusualActivityDetectedFlag();
    void OpenCustomerSupportPage();
    // Calls back with the refetched statistics when a wagering game ended since the last fetch.
    void UpdateStatsIfNeeded(std::function<void(bool fetched)> onStatsUpdated);
    bool IsStatsUpdateNeeded() const { return _isStatsUpdateNeeded; }
    void Refresh();
    // Asks the lobby, or the opponent picker, to open when its screen is in;
    // otherwise nothing happens.
    void OnWageringLobbyOpen();
    void OnSelectOpponentOpen();
    // The opponent picker's service, once the registry holds it (null before).
    SelectBuddiesChallengeManager* SelectBuddyManager() const;

    // ---- the challenge in focus ----
    const WageringTierPtr& SelectedTier() const { return _selectedTier; }
    void SetSelectedTier(WageringTierPtr tier);
    const WageringBuddyPtr& SelectedOpponent() const { return _selectedOpponent; }
    void SetSelectedOpponent(WageringBuddyPtr opponent) { _selectedOpponent = std::move(opponent); }
    const std::shared_ptr<Game>& CurrentGame() const { return _game; }
    void SetGame(std::shared_ptr<Game> game) { _game = std::move(game); }
    const std::string& CurrentNotCompletedGameID() const { return _currentNotCompletedGameId; }
    void SetCurrentNotCompletedGameID(std::string gameId) { _currentNotCompletedGameId = std::move(gameId); }
    bool HasPlayedFreeEntry() const { return _hasPlayedFreeEntry; }
    void SetHasPlayedFreeEntry(bool played) { _hasPlayedFreeEntry = played; }
    bool GameStarted() const { return _gameStarted; }
    void SetGameStarted(bool started);
    // A create or accept request is on its way: further confirmations wait for it.
    bool IsRequestInFlight() const { return _requestInFlight; }
    // The lobby's loading indicator: on while a challenge is being created.
    bool IsLobbyLoading() const { return _lobbyLoading; }
    void SetLobbyLoading(bool loading);

    // ---- sending a challenge ----
    void OnOpponentSelection(WageringBuddyPtr user);
    void OnCreateGameConfirmed();
    void OnGameCreationCancelled() {}
    // What a created game's road ends with once the game is open: nothing more.
    void OnPVPGameCreationCompleted() {}
    // The client never sends a counter-challenge: both answer nothing.
    void OnCancelCounterChallenge() {}
    void OnGameConfirmed() {}
    bool CanCreateFreeGame() const;
    void Rematch(const Duvevoze::Zidavo::Common::PlayerDto& player, WageringTierPtr tier);
    void SelectOpponent(const Duvevoze::Zidavo::Common::PlayerDto& opponent);
    static WageringBuddyPtr ConvertPlayerToBuddy(const Duvevoze::Zidavo::Common::PlayerDto& player);
    static bool IsOpponentUnavailableError(int errorCode);
    static bool IsPlayerSuspiciousError(int errorCode);
    void ShowCreateGameError();

    // ---- answering a challenge ----
    void ShowAcceptOrDeclineChallengeDialog(std::shared_ptr<Game> game, WageringTierPtr tier);
    void OnChallengeAccepted();
    void HandleAcceptPvpWageringChallengeResponse(const std::shared_ptr<const Duvevoze::Common::Error>& error,
                                                  const std::shared_ptr<Duvevoze::Zidavo::Common::GameGetResponse>& data);
    void OnChallengeDeclined();
    // Gathers the open challenges again (the server's games list); `onComplete` runs in every case.
    void UpdatePvpWageringGames(std::function<void()> onComplete);
    // The open challenge of the opponent in the tier, none when there is none.
    std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto> PvpWageringRematchedGame(
        const Duvevoze::Zidavo::Common::PlayerDto& opponent, const Duvevoze::Zidavo::Common::PvPWageringTierDto& tier) const;

    // ---- developer commands: the dialog in each of its forms, answering nothing ----
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;
    void TestShow_gameStart();
    void TestShow_rematch();
    void TestShow_challengeReceived();
    void TestShow_challengeDeclined();

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    Engine::Routine StartUp();
    Engine::Routine InitialiseAssets();
    void CreatePVPWageringGame(std::function<void()> onComplete);
    void HandleCreatePVPWageringGame(const std::shared_ptr<const Duvevoze::Common::Error>& error,
                                     const std::shared_ptr<Duvevoze::Zidavo::Common::GameGetResponse>& reply, bool free,
                                     std::function<void()> onComplete);
    void OnCreatedGameDownloaded(const std::shared_ptr<const Duvevoze::Common::Error>& error,
                                 const std::shared_ptr<Duvevoze::Zidavo::Common::GameGetResponse>& reply, bool free,
                                 const std::function<void()>& onComplete);
    // Whether the board took the game (false: nothing more happens).
    bool OpenWageringGame(const std::shared_ptr<Duvevoze::Zidavo::Common::GameGetResponse>& reply);
    WageringTierPtr FirstTier() const;

    WageringConfigPtr _configuration;
    WageringTiers _tiers;
    WageringTierPtr _selectedTier;
    WageringBuddyPtr _selectedOpponent;
    std::shared_ptr<Game> _game;
    std::string _currentNotCompletedGameId;
    bool _isChallenger = false;
    bool _hasPlayedFreeEntry = false;
    bool _isPvpWageringReady = false;
    bool _assetsPending = false;
    bool _verifyNewUnlockedTier = false;
    bool _gameStarted = false;
    bool _isStatsUpdateNeeded = true;
    bool _requestInFlight = false;
    bool _lobbyLoading = false;
    std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>> _pvpWageringGames;
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _handlers;
    std::shared_ptr<PortsRegistration> _ports;
};

void RegisterPVPWageringTypes();

}  // namespace Zidavo::Client
