#include "competition/CompetitionPorts.h"

#include "competition/tournaments/TournamentLobbyViewModel.h"

#include "competition/CompetitionSupport.h"
#include "competition/fastplay/FastPlayManager.h"
#include "competition/tournaments/TournamentManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/endofturn/PromotionPorts.h"
#include "gameplay/ports/ITournamentBoardFacts.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/GameCellServices.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

namespace {

// A notifier for the time the manager is gone: nothing is ever announced.
class SilentNotifier final : public INotifyPropertyChanged {
public:
    Engine::Subscription ListenOnPropertyChanged(Handler) override { return {}; }
    int SubscribeOnPropertyChanged(Handler) override { return 0; }
    void UnsubscribeOnPropertyChanged(int) override {}
};

SilentNotifier& Silent() {
    static SilentNotifier notifier;
    return notifier;
}

class TournamentPorts final : public ICellTournaments, public ITournamentsPromotion, public ITournamentBoardFacts {
public:
    explicit TournamentPorts(TournamentManager& manager) : _manager(&manager) {}

    // --- the game cell
    INotifyPropertyChanged& Notifier() override { return _manager ? static_cast<INotifyPropertyChanged&>(*_manager) : Silent(); }
    std::optional<std::string> CurrentTournamentName(Duvevoze::Common::TournamentType type) const override {
        const auto dto = _manager ? _manager->GetCurrentTournament(type) : nullptr;
        return dto && dto->TournamentMetadata ? dto->TournamentMetadata->Name : std::nullopt;
    }
    void GetDto(const std::string& tournamentId, std::function<void(bool)> callback) override {
        if (!_manager) return;
        _manager->GetDto(tournamentId, [callback](const TournamentPtr& dto) {
            if (callback) callback(dto != nullptr);
        });
    }
    void EnterTournamentStandings(const std::string& tournamentId, std::shared_ptr<Game> game) override {
        if (!_manager) return;
        if (const auto dto = _manager->GetDto(tournamentId)) _manager->EnterTournamentStandings(dto, game);
    }
    const KivoGUI::ViewModel* StandingsView() const override { return Competition::NamedView(TournamentManager::StandingsView); }

    // --- the end-of-turn promotion
    Engine::Subscription ListenOnPropertyChanged(Handler handler) override {
        return _manager ? _manager->ListenOnPropertyChanged(std::move(handler)) : Engine::Subscription();
    }
    int SubscribeOnPropertyChanged(Handler handler) override {
        return _manager ? _manager->SubscribeOnPropertyChanged(std::move(handler)) : 0;
    }
    void UnsubscribeOnPropertyChanged(int id) override {
        if (_manager) _manager->UnsubscribeOnPropertyChanged(id);
    }
    std::optional<FreeDailyTournament> GetFreeDaily() const override {
        const auto dto = _manager ? _manager->GetFreeDaily() : nullptr;
        if (!dto || !dto->TournamentMetadata) return std::nullopt;
        FreeDailyTournament daily;
        daily.Id = dto->TournamentMetadata->Id.value_or("");
        daily.End = dto->TournamentMetadata->End;
        if (dto->Standings && !dto->Standings->empty() && dto->Standings->front()) {
            std::vector<FreeDailyTournament::Reward> rewards;
            if (const auto& list = dto->Standings->front()->Rewards)
                for (const auto& reward : *list)
                    if (reward) rewards.push_back({reward->Key, reward->CategoryKey, reward->Quantity});
            daily.FirstStandingRewards = std::move(rewards);
        }
        return daily;
    }
    void EnterTournament(const std::string& tournamentId, Duvevoze::Common::StartContext startContext) override {
        if (_manager) _manager->EnterTournament(tournamentId, startContext);
    }
    // The lobby keeps the context its last opener set.
    void EnterTournamentLobby() override { TournamentLobbyViewModel::Open(std::nullopt); }

    // --- the new board
    std::string TournamentName(const std::optional<std::string>& tournamentId,
                               const std::optional<int>& sitAndGoTierId) const override {
        if (tournamentId) return _manager ? _manager->GetTournamentName(*tournamentId) : std::string();
        auto* fastPlay = FindService<FastPlayManager>();
        return fastPlay && sitAndGoTierId ? fastPlay->GetFastPlayTournamentName(*sitAndGoTierId) : std::string();
    }
    int OpponentScore(const std::optional<std::string>& tournamentId, const std::optional<int>& sitAndGoTierId) const override {
        if (tournamentId) return _manager ? static_cast<int>(_manager->GetTournamentScore(*tournamentId)) : 0;
        auto* fastPlay = FindService<FastPlayManager>();
        return fastPlay && sitAndGoTierId ? fastPlay->GetFastPlayScore(*sitAndGoTierId).value_or(0) : 0;
    }

    Engine::Ref<TournamentManager> _manager;
};

class FastPlayPorts final : public ICellFastPlay {
public:
    explicit FastPlayPorts(FastPlayManager& manager) : _manager(&manager) {}

    INotifyPropertyChanged& Notifier() override { return _manager ? static_cast<INotifyPropertyChanged&>(*_manager) : Silent(); }
    std::optional<FastPlayStanding> GetModelForRoomId(const std::string& roomId) const override {
        const auto entry = _manager && !roomId.empty() ? _manager->GetModelForRoomId(roomId) : nullptr;
        if (!entry) return std::nullopt;
        FastPlayStanding standing;
        standing.Rank = entry->Rank;
        standing.MaxPlayers = entry->SitAndGoTier ? entry->SitAndGoTier->MaxPlayers : 0;
        if (entry->SitAndGoTier) standing.TierName = entry->SitAndGoTier->TierName;
        standing.Score = entry->Score;
        standing.RoomId = roomId;
        return standing;
    }
    std::optional<std::string> TierNameForTierId(int32_t tierId) const override {
        const auto tier = _manager ? _manager->GetModelForTierId(tierId) : nullptr;
        return tier && tier->TierMetadata ? tier->TierMetadata->TierName : std::nullopt;
    }
    void EnterFastPlayStandings(const FastPlayStanding& standing) override {
        if (!_manager) return;
        if (const auto entry = _manager->GetModelForRoomId(standing.RoomId)) _manager->EnterFastPlayStandings(entry);
    }

    Engine::Ref<FastPlayManager> _manager;
};

}  // namespace

template <class Ports, class... Interfaces>
class Registration final : public PortsRegistration {
public:
    explicit Registration(std::shared_ptr<Ports> ports) : _ports(std::move(ports)) {
        (CommonServiceFactory::Register<Interfaces>(std::shared_ptr<Interfaces>(_ports, _ports.get())), ...);
    }
    ~Registration() override { (CommonServiceFactory::Unregister<Interfaces>(*_ports), ...); }

private:
    std::shared_ptr<Ports> _ports;
};

std::unique_ptr<PortsRegistration> InstallTournamentPorts(TournamentManager& manager) {
    return std::make_unique<Registration<TournamentPorts, ICellTournaments, ITournamentsPromotion, ITournamentBoardFacts>>(
        std::make_shared<TournamentPorts>(manager));
}

std::unique_ptr<PortsRegistration> InstallFastPlayPorts(FastPlayManager& manager) {
    return std::make_unique<Registration<FastPlayPorts, ICellFastPlay>>(std::make_shared<FastPlayPorts>(manager));
}

}  // namespace Zidavo::Client
