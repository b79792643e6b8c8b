#pragma once
// PlayerInfoManager: what the client knows of the signed-in player and of
// the players it has met: the device player's record of the last game built
// (LatestPlayerData), the last opponent (LastOpponentAdded, announced as a
// property change), a profile handed in by a caller, and the known-players
// cache: one file per user id, "PlayerId+{id}-v3.dat" in the persistent data
// folder, written fire-and-forget on the background worker.
//
//   auto& players = CommonServiceFactory::GetService<PlayerInfoManager>();
//   players.AddPlayerToCache(game->Player2);
//   players.GetPlayerFromCacheFromId("42", [](Ptr<PlayerDto> player) { ... });
//   auto path = PlayerInfoManager::GetPlayerDtoCacheFilename("42");   // none for an id that is no number
//
// Cache ids are whole 32-bit numbers: any other text is refused with an
// error and touches no file. A sign-out forgets the latest player and the
// last opponent. A registered singleton; main thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/events/DomainEvents.h"
#include "engine/Routine.h"
#include "gameplay/game/GamePorts.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "records/user/UserRecords.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Zidavo::Client {

class GamesManager;

// The signed-in player's pictures by size; empty until something sets them.
struct PlayerProfilePictures {
    SpritePtr SmallProfilePicture;
    SpritePtr MediumProfilePicture;
    SpritePtr LargeProfilePicture;
};

class PlayerInfoManager : public PropertyNotifyingComponent, public IKnownPlayers {
    ENGINE_CLASS(PlayerInfoManager, PropertyNotifyingComponent)
public:
    static constexpr std::string_view CacheFilePrefix = "PlayerId+";
    static constexpr std::string_view CacheFileSuffix = "-v3.dat";

    static void Describe(Engine::ClassBuilder<PlayerInfoManager>& c);

    // The signed-in player's profile (only developer scenes hand one in).
    void SetUserInfo(Ptr<Duvevoze::Common::UserGetResponse> userInfo);
    bool IsPlayerLoaded() const { return _isPlayerLoaded; }
    std::string PlayerName() const;
    std::string PlayerEmail() const;
    int BonusRolls() const;
    // The held picture of that size, else the default picture of the
    // profile's user id (of -1 without a profile).
    SpritePtr SmallProfilePicture() const;
    SpritePtr MediumProfilePicture() const;
    SpritePtr LargeProfilePicture() const;
    PlayerProfilePictures& ProfilePictures() { return _profilePictures; }

    const Ptr<PlayerDto>& LatestPlayerData() const { return _latestPlayerData; }
    void SetLatestPlayerData(Ptr<PlayerDto> player) { _latestPlayerData = std::move(player); }
    const Ptr<PlayerDto>& LastOpponentAdded() const { return _lastOpponentAdded; }
    // Raises "LastOpponentAdded".
    void SetLastOpponentAdded(Ptr<PlayerDto> player);

    // The id as a whole 32-bit number, or none for any other text.
    static std::optional<int32_t> ParsePlayerId(std::string_view id);
    // The cache file of the id, or none (with an error logged) for an id
    // that is not a whole 32-bit number.
    static std::optional<std::string> GetPlayerDtoCacheFilename(const std::string& id);
    static std::string GetPlayerDtoCacheFilename(int32_t id);
    static bool IsPlayerCached(const std::string& id);
    // Starts writing the player under its user id; returns at once.
    void AddPlayerToCache(const Ptr<PlayerDto>& player) override;
    // The cached record, or none when missing, unreadable or refused; on the main thread.
    void GetPlayerFromCacheFromId(const std::string& id, std::function<void(Ptr<PlayerDto>)> callback);

    void SetLatestPlayers(Ptr<PlayerDto> latestPlayerData, Ptr<PlayerDto> lastOpponent) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine ListenToGames();
    // "Games" changed: until a game is built, the opponent of the most
    // recently moved game is the last opponent.
    void OnGamesChanged(const GamesManager& games);

    SpritePtr PictureOrDefault(const SpritePtr& held) const;

    Ptr<Duvevoze::Common::UserGetResponse> _userInfo;
    PlayerProfilePictures _profilePictures;
    bool _isPlayerLoaded = false;
    Ptr<PlayerDto> _latestPlayerData;
    Ptr<PlayerDto> _lastOpponentAdded;
    Engine::Subscription _onGames;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedOut;
};

// Registers PlayerInfoManager with the engine's type registry as a
// registered singleton of the game library.
void RegisterPlayerInfoTypes();

}  // namespace Zidavo::Client
