/*
 * Holds the signed-in player's profile and pictures, remembers the last opponent and maps user ids
 * to cache files. The last opponent is worked out from the game summaries when the games manager
 * announces "Games", or handed in through SetLatestPlayers. A held latest player makes the first
 * way stop, and a logout clears it and so opens that way again. The cache methods settle the file
 * path first and leave the reading and writing to LocalStorage.
 */
#include "games/players/PlayerInfoManager.h"

#include "services/net/NetworkService.h"
#include <charconv>
#include <filesystem>

#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/World.h"
#include "games/store/GamesManager.h"
#include "records/local/DataTransferObjectShims.h"
#include "services/accounts/UserEvents.h"
#include "services/storage/LocalStorage.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Common::CommonServiceFactory;

namespace {

// Asked for at each use: the installed factory may change (tests capture the lines).
std::shared_ptr<Duvevoze::Common::ILogger> Log() { return Duvevoze::Common::LogManager::GetLogger("PlayerInfoManager"); }

}  // namespace

void PlayerInfoManager::Describe(Engine::ClassBuilder<PlayerInfoManager>& c)
{
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

void RegisterPlayerInfoTypes()
{
    Engine::TypeRegistry::Instance().Register<PlayerInfoManager>(Bootstrap::SingletonLibrary);
}

void PlayerInfoManager::OnCreated()
{
    PropertyNotifyingComponent::OnCreated();
    CommonServiceFactory::Register<PlayerInfoManager>(*this);
    // The same object is entered a second time under the interface, for code that knows only
    // IKnownPlayers. OnTeardown has to take both entries out.
    CommonServiceFactory::Register<IKnownPlayers>(*this);
    // The next account must not be shown this one's players. [dc:player-info-sign-out]
    _onLoggedOut = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedOutEvent>(
        [self = Engine::Ref<PlayerInfoManager>(this)](const Duvevoze::Client::Services::UserLoggedOutEvent&) {
            if (!self) return;
            self->_latestPlayerData = nullptr;
            // Goes through the setter so that listeners hear the opponent is gone; the latest
            // player above has no announcement of its own.
            self->SetLastOpponentAdded(nullptr);
        });
}

void PlayerInfoManager::OnFirstFrame()
{
    PropertyNotifyingComponent::OnFirstFrame();
    // A routine, because the games manager may be registered later than this component's first
    // frame.
    StartRoutine(ListenToGames());
}

void PlayerInfoManager::OnTeardown()
{
    PropertyNotifyingComponent::OnTeardown();
    _onGames = {};
    _onLoggedOut = {};
    // The interface entry is removed only while it still points to this object, so a successor
    // that has taken it over stays registered. ServiceExists is asked first because GetService is
    // used as a reference here.
    if (CommonServiceFactory::ServiceExists<IKnownPlayers>() && &CommonServiceFactory::GetService<IKnownPlayers>() == this)
        CommonServiceFactory::Unregister<IKnownPlayers>(*this);
    CommonServiceFactory::Unregister<PlayerInfoManager>(*this);
}

Engine::Routine PlayerInfoManager::ListenToGames()
{
    auto registered = Engine::WaitUntil([] { return CommonServiceFactory::ServiceExists<GamesManager>(); });
    co_await registered;
    GamesManager& games = CommonServiceFactory::GetService<GamesManager>();
    // Either side can go before the other, so both Refs are tested before use. Changes of
    // properties other than "Games" are passed over.
    _onGames = games.ListenOnPropertyChanged([self = Engine::Ref<PlayerInfoManager>(this), ref = Engine::Ref<GamesManager>(&games)](
                                                 const std::string& name) {
        if (self && ref && name == "Games") self->OnGamesChanged(*ref);
    });
}

void PlayerInfoManager::OnGamesChanged(const GamesManager& games)
{
    if (_latestPlayerData) return;  // a game built since decides the opponent
    // One pass keeps the summary with the newest move. With last moves at 10:00, 12:00 and 12:00
    // the second summary wins.
    Ptr<Duvevoze::Zidavo::Common::GameInfoDto> latest;
    for (const auto& summary : games.GameSummaries()) {
        // A summary without a move date cannot be ranked. Skipping it here is what lets the
        // comparison below dereference both dates.
        if (!summary || !summary->LastMoveDate) continue;
        // Among equal dates the first keeps its place.
        if (!latest || *summary->LastMoveDate > *latest->LastMoveDate) latest = summary;
    }
    Ptr<PlayerDto> opponent;
    if (latest) {
        try {
            opponent = ::DataTransferObjectShims::GameInfoOpponentToPlayerDto(latest.get());
        } catch (const std::exception& error) {
            // A summary without its players names no opponent. [dc:last-opponent-without-players]
            Duvevoze::Common::LoggerExtensions::Warn(*Log(), std::string("No last opponent from the summary of game ") +
                                                                 latest->GameId.value_or("") + ": " + error.what());
        }
    }
    // Runs even when no opponent was found: a null then replaces the former one and is announced
    // like any other.
    SetLastOpponentAdded(std::move(opponent));
}

void PlayerInfoManager::SetUserInfo(Ptr<Duvevoze::Common::UserGetResponse> userInfo)
{
    _userInfo = std::move(userInfo);
    _isPlayerLoaded = true;
}

std::string PlayerInfoManager::PlayerName() const { return _userInfo ? _userInfo->DisplayName.value_or("") : ""; }
std::string PlayerInfoManager::PlayerEmail() const { return _userInfo ? _userInfo->Email.value_or("") : ""; }
int PlayerInfoManager::BonusRolls() const { return _userInfo ? _userInfo->BonusRollCount : 0; }

SpritePtr PlayerInfoManager::PictureOrDefault(const SpritePtr& held) const
{
    // The default is looked up at each call and not stored, so a picture set later takes over at
    // once.
    if (held) return held;
    return BoardScreenPorts().Content.StaticSprite(DefaultProfilePictureName(_userInfo ? _userInfo->UserId : -1));
}

SpritePtr PlayerInfoManager::SmallProfilePicture() const { return PictureOrDefault(_profilePictures.SmallProfilePicture); }
SpritePtr PlayerInfoManager::MediumProfilePicture() const { return PictureOrDefault(_profilePictures.MediumProfilePicture); }
SpritePtr PlayerInfoManager::LargeProfilePicture() const { return PictureOrDefault(_profilePictures.LargeProfilePicture); }

void PlayerInfoManager::SetLastOpponentAdded(Ptr<PlayerDto> player)
{
    // Stored before it is announced, so a listener that reads the property gets the new player.
    // There is no test for an equal value, and setting the same player again raises the change
    // again.
    _lastOpponentAdded = std::move(player);
    RaisePropertyChanged("LastOpponentAdded");
}

void PlayerInfoManager::SetLatestPlayers(Ptr<PlayerDto> latestPlayerData, Ptr<PlayerDto> lastOpponent)
{
    // The latest player is set first, so a listener to "LastOpponentAdded" finds both values new.
    // If it is not null, OnGamesChanged leaves the opponent alone from here on.
    _latestPlayerData = std::move(latestPlayerData);
    SetLastOpponentAdded(std::move(lastOpponent));
}

std::optional<int32_t> PlayerInfoManager::ParsePlayerId(std::string_view id)
{
    int32_t value = 0;
    // from_chars stops at the first character that does not fit, so the end has to be compared as
    // well: "12a" parses 12 but is refused. "2147483648" is refused as out of range, and " 5" and
    // "+5" because neither a space nor a plus is accepted. "-5" is a valid id here.
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
    if (error != std::errc() || end != id.data() + id.size() || id.empty()) return std::nullopt;
    return value;
}

std::string PlayerInfoManager::GetPlayerDtoCacheFilename(int32_t id)
{
    std::string name(CacheFilePrefix);
    name += std::to_string(id);
    name += CacheFileSuffix;
    return GamesManager::CacheFilePath(name);
}

std::optional<std::string> PlayerInfoManager::GetPlayerDtoCacheFilename(const std::string& id)
{
    const std::optional<int32_t> parsed = ParsePlayerId(id);
    if (!parsed) {
        // Only a number may name a file: any other text could reach outside the data folder.
        Duvevoze::Common::LoggerExtensions::Error(*Log(), "Refused player id \"" + id + "\": not a whole number");
        return std::nullopt;
    }
    // The name is built from the parsed number and not from the text, so "007" and "7" lead to the
    // same file.
    return GetPlayerDtoCacheFilename(*parsed);
}

bool PlayerInfoManager::IsPlayerCached(const std::string& id)
{
    const auto path = GetPlayerDtoCacheFilename(id);
    // With an error code, a failure of the file system answers false where the other overload
    // would throw.
    std::error_code ignored;
    return path && std::filesystem::exists(*path, ignored);
}

void PlayerInfoManager::AddPlayerToCache(const Ptr<PlayerDto>& player)
{
    if (!player) return;
    // The user id is a number already, so this takes the overload that cannot refuse.
    LocalStorage::SaveObjectAsync(GetPlayerDtoCacheFilename(player->UserId), player);
}

void PlayerInfoManager::GetPlayerFromCacheFromId(const std::string& id, std::function<void(Ptr<PlayerDto>)> callback)
{
    const auto path = GetPlayerDtoCacheFilename(id);
    if (!path) {
        // A refused id is answered before this method returns, so callers must be ready for the
        // callback to run inside their own call.
        if (callback) callback(nullptr);
        return;
    }
    LocalStorage::GetObjectAsync<PlayerDto>(*path, std::move(callback));
}

}  // namespace Zidavo::Client
