#pragma once
// What the game cell reads of the features above the games manager that
// register their services later (tournaments, fast play, ranked play, the
// tree climb, wagering and its art, the weekly-challenge art, vanity frames,
// pictures, commodity sprites, the theme colours, the gift-request popup and
// the legacy boards). Each feature registers its implementation in the
// service registry; without one every value the cell shows takes its
// fallback (none, the empty text, white, the word "Tournament", the default
// frame), and the actions that need it do nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/registry/CommonServiceFactory.h"
#include "engine/Math.h"
#include "engine/Value.h"
#include "gameplay/game/Game.h"
#include "records/game/GameReplies.h"
#include "ui/framework/notify/INotifyPropertyChanged.h"

namespace KivoGUI {
class ViewModel;
}

namespace Zidavo::Client {

using CellSprite = Engine::Value;  // a shared sprite, or null for none

// The registered service, or null while its feature has not registered it.
template <class T>
T* FindCellService() {
    using Duvevoze::Common::CommonServiceFactory;
    return CommonServiceFactory::FindService<T>();
}

// A service whose changes the cell follows, announced by property name.
class ICellNotifying {
public:
    virtual ~ICellNotifying() = default;
    virtual INotifyPropertyChanged& Notifier() = 0;
};

// The tournaments ("Tournaments" announced when they change).
class ICellTournaments : public ICellNotifying {
public:
    // The name in the metadata of the first enterable tournament of the type;
    // none when there is none or it has no metadata name.
    virtual std::optional<std::string> CurrentTournamentName(Duvevoze::Common::TournamentType type) const = 0;
    // Calls back with whether the tournament came back.
    virtual void GetDto(const std::string& tournamentId, std::function<void(bool found)> callback) = 0;
    virtual void EnterTournamentStandings(const std::string& tournamentId, std::shared_ptr<Game> game) = 0;
    // The standings screen (compared with the current root view), or none.
    virtual const KivoGUI::ViewModel* StandingsView() const = 0;
};

// The player's standing in one fast-play room.
struct FastPlayStanding {
    std::optional<int32_t> Rank;
    int32_t MaxPlayers = 0;
    std::optional<std::string> TierName;  // none without the standing's tier
    int64_t Score = 0;
    std::string RoomId;  // the room the standing is of
};

// Fast play ("FastPlayTiers" and "RecentEntries").
class ICellFastPlay : public ICellNotifying {
public:
    virtual std::optional<FastPlayStanding> GetModelForRoomId(const std::string& roomId) const = 0;
    // The tier's metadata name; none without the tier or its metadata.
    virtual std::optional<std::string> TierNameForTierId(int32_t tierId) const = 0;
    virtual void EnterFastPlayStandings(const FastPlayStanding& standing) = 0;
};

// A commodity and its amount.
struct CellCommodity {
    std::string CommodityKey;
    int32_t Quantity = 0;
};

// Ranked play ("SeasonsUpdated").
class ICellRankedPlay : public ICellNotifying {
public:
    virtual bool HasActiveSeason() const = 0;
    // The season icon of the active season's player rank.
    virtual CellSprite ActiveSeasonRankImage() const = 0;
    // The first win reward of the current tier; none without a tier or rewards.
    virtual std::optional<CellCommodity> CurrentTierFirstWinReward() const = 0;
};

// The tree climb ("CurrentTreeName", "TreeClimbTimeLeftUpdate"); exists only
// with the feature "TreeClimb".
class ICellTreeClimb : public ICellNotifying {
public:
    virtual std::string CurrentTreeName() const = 0;
    virtual bool HasCurrentTreeClimb() const = 0;
    virtual std::string CurrentTreeClimbTimeLeft() const = 0;
    virtual CellSprite GameCellIconImage() const = 0;
    virtual bool IsUnfinalizedTreeClimbGame(const Duvevoze::Zidavo::Common::GameInfoDto& game) const = 0;
    virtual void EnterTreeClimbConsequence(std::shared_ptr<Game> game) = 0;
};

// The wagering manager as the cell uses it ("WageringTiers").
class ICellWagering : public ICellNotifying {
public:
    virtual void ShowAcceptOrDeclineChallengeDialog(std::shared_ptr<Game> game,
                                                    Ptr<Duvevoze::Zidavo::Common::PvPWageringTierDto> tier) = 0;
    virtual void SetCurrentNotCompletedGameID(const std::string& gameId) = 0;
};

// The wagering art.
class ICellWageringAssets {
public:
    virtual ~ICellWageringAssets() = default;
    virtual CellSprite WageringBackground() const = 0;
    virtual CellSprite HRLogo() const = 0;
    virtual CellSprite WagerDecline() const = 0;
    virtual CellSprite WagerTie() const = 0;
    virtual CellSprite WagerWinLose() const = 0;
    virtual CellSprite GetGameCellStrokes(const std::string& tierKey) const = 0;
    // The tier's banner and frame stroke on the cells of the end-of-turn list.
    virtual CellSprite GetGameTierBanner(const std::string& tierKey) const = 0;
    virtual CellSprite GetStroke(const std::string& tierKey) const = 0;
    // The colour-database key of the tier, none when it has no table.
    virtual std::optional<std::string> GetColorKey(const std::string& tierKey) const = 0;
};

// The active theme's colour database.
class ICellColorDatabase {
public:
    virtual ~ICellColorDatabase() = default;
    virtual std::optional<Engine::Color> GetEntry(const std::string& key) const = 0;
};

// The weekly-challenge art of gift games.
class ICellWeeklyChallengeImages {
public:
    virtual ~ICellWeeklyChallengeImages() = default;
    virtual CellSprite GiftGameCellBackground() const = 0;
    virtual CellSprite MegaBoxCircle() const = 0;
    virtual CellSprite MysteryDiceWithShadow() const = 0;
};

// Vanity frames: the sprite of the equipped frame, or none, to the handler.
class ICellVanityFrames {
public:
    virtual ~ICellVanityFrames() = default;
    virtual void LoadVanityFrameSprite(const Ptr<Duvevoze::Common::EquippedVanityItems>& equippedItems,
                                       std::function<void(CellSprite)> handler) = 0;
    // The same, for the frame's commodity key.
    virtual void LoadVanityFrameSpriteFromCommodityKey(const std::string& commodityKey,
                                                       std::function<void(CellSprite)> handler) = 0;
};

// Downloaded pictures: the sprite at the address, or none on failure.
class ICellTextures {
public:
    virtual ~ICellTextures() = default;
    virtual void GetSprite(const std::string& url, std::function<void(CellSprite)> handler) = 0;
};

// Inline sprite texts of commodities.
class ICellCommoditySprites {
public:
    virtual ~ICellCommoditySprites() = default;
    // `<sprite name="...">`; none before the manifest is loaded, empty without a sprite.
    virtual std::optional<std::string> GetSprite(const std::string& commodityKey) const = 0;
    // The same, coloured (with the commodity's exceptions).
    virtual std::string GetColoredSprite(const std::string& commodityKey, Engine::Color color) const = 0;
};

// The gift-request popup: accept calls `start` with the game id, decline
// forfeits the game itself.
class ICellGiftRequestPopup {
public:
    virtual ~ICellGiftRequestPopup() = default;
    virtual void Show(const Ptr<Duvevoze::Zidavo::Common::GameInfoDto>& summary,
                      std::function<void(const std::string& gameId)> start) = 0;
};

// The legacy boards, when the legacy board is in use.
class ICellLegacyBoards {
public:
    virtual ~ICellLegacyBoards() = default;
    enum class Board { PvP, Tournament, TreeClimb };
    virtual void ShowGame(Board board, std::shared_ptr<Game> game) = 0;
    // A new local game (none) or a stored one.
    virtual void ShowLocalGame(std::shared_ptr<Game> game) = 0;
};

}  // namespace Zidavo::Client
