/*
 * Wraps the four competition managers in small adapters, so that other layers read tournaments,
 * fast play, ranked play and wagering through narrow interfaces. An adapter holds its manager by
 * an `Engine::Ref` and tests it before use; once the manager is gone, queries give a neutral value
 * and commands do nothing. An Install function builds one adapter and hands it to a
 * `Registration`, which publishes that one object under several interfaces and withdraws them when
 * it is destroyed. The adapters keep no data of their own, so an answer reflects the manager's
 * state at the moment of the call.
 */
#include "competition/CompetitionPorts.h"

#include "competition/tournaments/TournamentLobbyViewModel.h"

#include "competition/CompetitionSupport.h"
#include "competition/fastplay/FastPlayManager.h"
#include "competition/ranked/RankedPlayManager.h"
#include "competition/tournaments/TournamentManager.h"
#include "competition/wagering/PVPWageringManager.h"
#include "competition/wagering/PvpWageringPreGameViewModel.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "progress/WageringPorts.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/consequence/ConsequencePorts.h"
#include "gameplay/endofturn/PromotionPorts.h"
#include "gameplay/ports/ITournamentBoardFacts.h"
#include "gameplay/ports/Registry.h"
#include "social/buddies/SelectBuddiesChallengeManager.h"
#include "games/create/NewGameServices.h"
#include "games/lobby/GameCellServices.h"
#include "games/ports/GamesFeaturePorts.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

namespace {

// A notifier for the time the manager is gone: nothing is ever announced.
class SilentNotifier final : public INotifyPropertyChanged {
public:
    Engine::Subscription ListenOnPropertyChanged(Handler) override { return {}; }
    // Zero is also the id the tournament and ranked ports give when their manager is gone, and
    // unsubscribing with it here has no effect.
    int SubscribeOnPropertyChanged(Handler) override { return 0; }
    void UnsubscribeOnPropertyChanged(int) override {}
};

// `Notifier()` has to return a reference even without a manager, so the fallback must outlive its
// callers. The static is built on first use and shared by all the adapters.
SilentNotifier& Silent() {
    static SilentNotifier notifier;
    return notifier;
}

// One object serves the game cell, the end-of-turn promotion and the new board. The board's
// questions also cover fast play games, which are answered by the fast play manager and not by
// `_manager`.
class TournamentPorts final : public ICellTournaments, public ITournamentsPromotion, public ITournamentBoardFacts {
public:
    explicit TournamentPorts(TournamentManager& manager) : _manager(&manager) {}

    // --- the game cell
    INotifyPropertyChanged& Notifier() override { return _manager ? static_cast<INotifyPropertyChanged&>(*_manager) : Silent(); }
    // No current tournament, no metadata and metadata without a name all come back as nullopt, so
    // the cell can't tell them apart.
    std::optional<std::string> CurrentTournamentName(Duvevoze::Common::TournamentType type) const override {
        const auto dto = _manager ? _manager->GetCurrentTournament(type) : nullptr;
        return dto && dto->TournamentMetadata ? dto->TournamentMetadata->Name : std::nullopt;
    }
    // The caller learns only whether the tournament was found, not its data. When the manager is
    // gone the callback is never run, so no caller may wait on it to finish its own work.
    void GetDto(const std::string& tournamentId, std::function<void(bool)> callback) override {
        if (!_manager) return;
        _manager->GetDto(tournamentId, [callback](const TournamentPtr& dto) {
            if (callback) callback(dto != nullptr);
        });
    }
    void EnterTournamentStandings(const std::string& tournamentId, std::shared_ptr<Game> game) override {
        if (!_manager) return;
        // This overload returns at once with what the manager has under the id; if that is null,
        // no standings open.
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
        // The id and the end both come from the metadata, so a tournament without it counts as no
        // free daily at all.
        if (!dto || !dto->TournamentMetadata) return std::nullopt;
        FreeDailyTournament daily;
        daily.Id = dto->TournamentMetadata->Id.value_or("");
        daily.End = dto->TournamentMetadata->End;
        // Only the first standing is read. Without one, `FirstStandingRewards` is left as
        // constructed; with one that has no reward list, it is assigned an empty vector. Null
        // rewards inside the list are skipped.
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
        // A tournament id takes precedence over a tier id. If it is set and the manager is gone,
        // the answer is an empty name; the code does not go on to try the tier.
        if (tournamentId) return _manager ? _manager->GetTournamentName(*tournamentId) : std::string();
        // Looked up on each call, because this adapter's lifetime is tied to the tournament
        // manager and says nothing about whether fast play is up.
        auto* fastPlay = FindService<FastPlayManager>();
        return fastPlay && sitAndGoTierId ? fastPlay->GetFastPlayTournamentName(*sitAndGoTierId) : std::string();
    }
    int OpponentScore(const std::optional<std::string>& tournamentId, const std::optional<int>& sitAndGoTierId) const override {
        // Same precedence as in `TournamentName`, so the name and the score shown on the board
        // come from the same kind of game.
        if (tournamentId) return _manager ? static_cast<int>(_manager->GetTournamentScore(*tournamentId)) : 0;
        auto* fastPlay = FindService<FastPlayManager>();
        return fastPlay && sitAndGoTierId ? fastPlay->GetFastPlayScore(*sitAndGoTierId).value_or(0) : 0;
    }

    // Tests false once the manager is gone, which is what lets a port be held longer than its
    // manager.
    Engine::Ref<TournamentManager> _manager;
};

// Translates the manager's entries into plain `FastPlayStanding` values, so the cells hold a copy
// and not the manager's own object.
class FastPlayPorts final : public ICellFastPlay {
public:
    explicit FastPlayPorts(FastPlayManager& manager) : _manager(&manager) {}

    // The cast gives both branches a common type: the manager and the silent notifier are related
    // only through `INotifyPropertyChanged`, and the conditional would not compile without it.
    INotifyPropertyChanged& Notifier() override { return _manager ? static_cast<INotifyPropertyChanged&>(*_manager) : Silent(); }
    std::optional<FastPlayStanding> GetModelForRoomId(const std::string& roomId) const override {
        // An empty room id is not looked up at all and gives nullopt, like an unknown room.
        const auto entry = _manager && !roomId.empty() ? _manager->GetModelForRoomId(roomId) : nullptr;
        if (!entry) return std::nullopt;
        FastPlayStanding standing;
        standing.Rank = entry->Rank;
        // An entry without its tier still gives a standing, with 0 as the player limit and no tier
        // name.
        standing.MaxPlayers = entry->SitAndGoTier ? entry->SitAndGoTier->MaxPlayers : 0;
        if (entry->SitAndGoTier) standing.TierName = entry->SitAndGoTier->TierName;
        standing.Score = entry->Score;
        // Taken from the argument, so that `EnterFastPlayStandings` can later find the same entry
        // with it.
        standing.RoomId = roomId;
        return standing;
    }
    std::optional<std::string> TierNameForTierId(int32_t tierId) const override {
        const auto tier = _manager ? _manager->GetModelForTierId(tierId) : nullptr;
        return tier && tier->TierMetadata ? tier->TierMetadata->TierName : std::nullopt;
    }
    void EnterFastPlayStandings(const FastPlayStanding& standing) override {
        if (!_manager) return;
        // The standing is only a copy, so the entry is fetched again by room id. If the manager
        // has dropped the room in the meantime, nothing opens.
        if (const auto entry = _manager->GetModelForRoomId(standing.RoomId)) _manager->EnterFastPlayStandings(entry);
    }

    Engine::Ref<FastPlayManager> _manager;
};


// Six interfaces on one object. Where two of them declare the same method with the same signature,
// the single override here answers for both.
class RankedPlayPorts final : public IRankedSeasons,
                              public INewGameRankedPlay,
                              public ICellRankedPlay,
                              public IRankedStanding,
                              public IRankedPlayPromotion,
                              public IRankedGameTurns {
public:
    explicit RankedPlayPorts(RankedPlayManager& manager) : _manager(&manager) {}

    // --- the seasons
    void UpdateSeasons(bool force) override {
        if (_manager) _manager->UpdateSeasons(force);
    }

    // --- the notices the cells, the new-game screen and the screens follow
    INotifyPropertyChanged& Notifier() override { return _manager ? static_cast<INotifyPropertyChanged&>(*_manager) : Silent(); }
    Engine::Subscription ListenOnPropertyChanged(Handler handler) override {
        return _manager ? _manager->ListenOnPropertyChanged(std::move(handler)) : Engine::Subscription();
    }
    int SubscribeOnPropertyChanged(Handler handler) override {
        return _manager ? _manager->SubscribeOnPropertyChanged(std::move(handler)) : 0;
    }
    void UnsubscribeOnPropertyChanged(int id) override {
        if (_manager) _manager->UnsubscribeOnPropertyChanged(id);
    }

    bool HasActiveSeason() const override { return _manager && _manager->ActiveSeason(); }

    // --- the new-game screen
    bool HasFreeAnte() const override {
        const auto season = _manager ? _manager->ActiveSeason() : nullptr;
        // A season the player has no record in counts as having no free ante.
        return season && season->Player && season->Player->HasFreeAnte;
    }
    std::optional<CellCommodity> CurrentAnte() const override {
        const auto tier = _manager ? _manager->GetCurrentTier() : nullptr;
        // A tier without a cost gives nullopt. A cost without a commodity key still gives a value,
        // with an empty key and its quantity.
        if (!tier || !tier->AnteCost) return std::nullopt;
        return CellCommodity{tier->AnteCost->CommodityKey.value_or(""), tier->AnteCost->Quantity};
    }
    std::optional<CellCommodity> FirstWinReward() const override {
        const auto tier = _manager ? _manager->GetCurrentTier() : nullptr;
        // Only the first win reward is reported; an absent list, an empty one and a null first
        // element all read as no reward.
        if (!tier || !tier->WinRewards || tier->WinRewards->empty() || !tier->WinRewards->front()) return std::nullopt;
        const auto& reward = *tier->WinRewards->front();
        return CellCommodity{reward.CommodityKey.value_or(""), reward.Quantity};
    }
    void CreateRankedGame() override {
        if (_manager) _manager->CreateRankedGame(Duvevoze::Common::StartContext::RankedPlayNewGame);
    }

    // --- the game cell
    CellSprite ActiveSeasonRankImage() const override {
        const auto rank = ActiveSeasonRank();
        // No active season gives an empty sprite, but a season without a rank still asks for the
        // image of a default `Rank`, because `ActiveSeasonRank` returns one in that case.
        return _manager && rank ? _manager->GetRankImage(rank->Wins, rank->MasterWinStreak) : CellSprite();
    }
    std::optional<CellCommodity> CurrentTierFirstWinReward() const override { return FirstWinReward(); }

    // --- the ranked consequence screen
    std::optional<Rank> ActiveSeasonRank() const override {
        const auto season = _manager ? _manager->ActiveSeason() : nullptr;
        // Two cases are kept apart: no season gives nullopt, while a season in which the player
        // has no rank yet gives a default-constructed `Rank`.
        if (!season) return std::nullopt;
        const auto& rank = season->Player ? season->Player->Rank : nullptr;
        return rank ? Rank{rank->Wins, rank->MasterWinStreak} : Rank{};
    }
    SpritePtr GetRankImage(int wins, int masterWinStreak) const override {
        return _manager ? AsSprite(_manager->GetRankImage(wins, masterWinStreak)) : nullptr;
    }
    SpritePtr GetNextRankImage() const override { return _manager ? AsSprite(_manager->GetNextRankImage()) : nullptr; }
    int WinsThisRank() const override { return _manager ? _manager->WinsThisRank() : 0; }
    // One and not zero: with the manager gone the progress reads 0 wins of 1, so a caller dividing
    // the two gets 0 and does not divide by zero.
    int WinsToProgress() const override { return _manager ? _manager->WinsToProgress() : 1; }
    float GamesToNextRank() const override { return _manager ? _manager->GamesToNextRank() : 0.0f; }

    // --- the end-of-turn card
    std::optional<Duvevoze::Common::DateTime> ActiveSeasonEnd() const override {
        const auto season = _manager ? _manager->ActiveSeason() : nullptr;
        if (!season || !season->Season) return std::nullopt;
        return season->Season->EndDate;
    }
    RecordModel::Array<Ptr<Duvevoze::Zidavo::Common::CommodityAndQuantityModel>> CurrentTierWinRewards() const override {
        const auto tier = _manager ? _manager->GetCurrentTier() : nullptr;
        // Hands out the tier's whole list, unlike `FirstWinReward`; null means there is no tier or
        // no list.
        return tier ? tier->WinRewards : nullptr;
    }
    void CreateRankedGame(Duvevoze::Common::StartContext startContext) override {
        if (_manager) _manager->CreateRankedGame(startContext);
    }

    // --- the PvP board, after the reply to a turn that ended a ranked game
    void OnTurnPosted(const std::shared_ptr<Game>& game) override {
        if (!_manager || !game) return;
        // The manager sees each posted game, ranked or not, and it does so before the refresh.
        // Only a ranked game that is over forces the seasons to be fetched again, since that is
        // when the standing can have changed.
        _manager->OnTurnPosted(*game);
        if (game->IsRanked && game->IsGameOver()) _manager->UpdateSeasons(true);
    }

private:
    // A value that holds something other than a sprite becomes null instead of failing.
    static SpritePtr AsSprite(const Engine::Value& value) { return value.TryAs<SpritePtr>().value_or(nullptr); }

    Engine::Ref<RankedPlayManager> _manager;
};

// Serves the games manager, the game cells, the legacy board and the stats pages from one wagering
// manager.
class PvPWageringPorts final : public IPvPWageringManager, public ICellWagering, public IPvpWageringBoard, public IProgressWagering {
public:
    explicit PvPWageringPorts(PVPWageringManager& manager) : _manager(&manager) {}

    // --- the games manager
    bool IsPvpWageringReady() const override { return _manager && _manager->IsPvpWageringReady(); }

    // --- the stats pages
    bool IsLobbyAvailable() const override { return _manager && _manager->IsLobbyAvailable(); }
    void FindSuggestedBuddy(const std::string& displayName, std::function<void(Buddy)> found) override {
        const auto tiers = _manager ? _manager->Tiers() : nullptr;
        auto* buddies = FindService<SelectBuddiesChallengeManager>();
        // Suggestions are asked for by the first tier's key, so without tiers or the buddies
        // manager there is nothing to ask. `found` is then never called.
        if (!tiers || tiers->empty() || !tiers->front() || !buddies) return;
        buddies->UpdateSuggestedUsers(tiers->front()->TierKey.value_or(""), [displayName, found = std::move(found)] {
            Buddy match;
            // The answer can arrive later, so the buddies manager is looked up again here; the
            // pointer used for the request may no longer be valid.
            if (auto* answered = FindService<SelectBuddiesChallengeManager>())
                for (const auto& buddy : answered->SuggestedUsers())
                    if (buddy && buddy->DisplayName == std::optional<std::string>(displayName)) {
                        // The first buddy with exactly this display name wins. Null entries and
                        // buddies without a name never match.
                        match = buddy;
                        break;
                    }
            // Runs even when nobody matched, with a default-constructed `Buddy`.
            if (found) found(match);
        });
    }
    void OnWageringLobbyOpen() override {
        if (_manager) _manager->OnWageringLobbyOpen();
    }
    std::optional<int32_t> FirstTierRequiredLevel() const override {
        const auto tiers = _manager ? _manager->Tiers() : nullptr;
        // nullopt covers missing tiers as well as a first tier that states no level.
        if (!tiers || tiers->empty() || !tiers->front()) return std::nullopt;
        return tiers->front()->RequiredXpLevel;
    }

    // --- the game cells ("WageringTiers")
    INotifyPropertyChanged& Notifier() override { return _manager ? static_cast<INotifyPropertyChanged&>(*_manager) : Silent(); }
    void ShowAcceptOrDeclineChallengeDialog(std::shared_ptr<Game> game,
                                            Ptr<Duvevoze::Zidavo::Common::PvPWageringTierDto> tier) override {
        if (_manager) _manager->ShowAcceptOrDeclineChallengeDialog(std::move(game), std::move(tier));
    }
    void SetCurrentNotCompletedGameID(const std::string& gameId) override {
        if (_manager) _manager->SetCurrentNotCompletedGameID(gameId);
    }

    // --- the legacy board
    void SetCurrentNotCompletedGameId(const std::string& gameId) override { SetCurrentNotCompletedGameID(gameId); }
    void SetGame(std::shared_ptr<Game> game) override {
        if (_manager) _manager->SetGame(std::move(game));
    }
    // The pre-game screen once its scene is in; none before.
    KivoGUI::ViewModel* PreGameView() override { return PvpWageringPreGameViewModel::Registered(); }

private:
    Engine::Ref<PVPWageringManager> _manager;
};

}  // namespace

// Ties the registrations to an object's lifetime. `Interfaces` must all be bases of `Ports`, and
// one left out of the list can't be found in the registry although the class implements it.
template <class Ports, class... Interfaces>
class Registration final : public PortsRegistration {
public:
    // Registers once per interface, from left to right. Each pointer is built with the aliasing
    // constructor: it points at the interface part of the object but shares ownership with
    // `_ports`. Ranked play thus makes six registrations of one object with a single reference
    // count.
    explicit Registration(std::shared_ptr<Ports> ports) : _ports(std::move(ports)) {
        (CommonServiceFactory::Register<Interfaces>(std::shared_ptr<Interfaces>(_ports, _ports.get())), ...);
    }
    // Runs before `_ports` is released, so the object is still alive while it is withdrawn from
    // each interface.
    ~Registration() override { (CommonServiceFactory::Unregister<Interfaces>(*_ports), ...); }

private:
    std::shared_ptr<Ports> _ports;
};

// The caller has to keep the result: dropping it withdraws the ports at once. The same goes for
// the three functions below.
std::unique_ptr<PortsRegistration> InstallTournamentPorts(TournamentManager& manager) {
    return std::make_unique<Registration<TournamentPorts, ICellTournaments, ITournamentsPromotion, ITournamentBoardFacts>>(
        std::make_shared<TournamentPorts>(manager));
}

std::unique_ptr<PortsRegistration> InstallFastPlayPorts(FastPlayManager& manager) {
    return std::make_unique<Registration<FastPlayPorts, ICellFastPlay>>(std::make_shared<FastPlayPorts>(manager));
}

std::unique_ptr<PortsRegistration> InstallRankedPlayPorts(RankedPlayManager& manager) {
    return std::make_unique<Registration<RankedPlayPorts, IRankedSeasons, INewGameRankedPlay, ICellRankedPlay, IRankedStanding,
                                         IRankedPlayPromotion, IRankedGameTurns>>(std::make_shared<RankedPlayPorts>(manager));
}

std::unique_ptr<PortsRegistration> InstallPvPWageringPorts(PVPWageringManager& manager) {
    return std::make_unique<Registration<PvPWageringPorts, IPvPWageringManager, ICellWagering, IPvpWageringBoard, IProgressWagering>>(
        std::make_shared<PvPWageringPorts>(manager));
}

}  // namespace Zidavo::Client
