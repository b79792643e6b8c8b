#pragma once
// What the legacy PvP board needs of the features above gameplay: the
// wagering manager's stores and pre-game screen, the scratchers' refresh, the
// first-time help, ranked play's standing, the daily awards, the native chat screen and the stats
// screen. Each feature registers its implementation in the service registry;
// without one the board does without (nothing stored, refreshed or shown).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/model/Types.h"

namespace Duvevoze::Common {
struct AchievementWithProgress;
struct EquippedVanityItems;
}

namespace Duvevoze::Zidavo::Common {
struct PlayerDto;
}

namespace KivoGUI {
class ViewModel;
}

namespace Engine::UI {
class Sprite;
}

namespace Zidavo::Client {

class Game;

// Players' pictures by address (the content's texture manager): the handler
// runs once, with the picture or none; each picture delivered is given back
// with ReleasePicture when the board lets it go.
class IBoardPictures {
public:
    virtual ~IBoardPictures() = default;
    virtual void GetPicture(const std::string& url, std::function<void(std::shared_ptr<Engine::UI::Sprite>)> handler) = 0;
    virtual void ReleasePicture(std::shared_ptr<Engine::UI::Sprite> picture) = 0;
};

// The frame another player wears, by their equipped vanity items (the vanity
// items' frame pictures): handler(the frame, or none when it cannot be had) runs once.
class IOpponentVanityFrames {
public:
    virtual ~IOpponentVanityFrames() = default;
    virtual void LoadVanityFrameSprite(const std::shared_ptr<Duvevoze::Common::EquippedVanityItems>& equipped,
                                       std::function<void(std::shared_ptr<Engine::UI::Sprite>)> handler) = 0;
};

// The wagering manager: plain stores its screens read, and the pre-game screen.
class IPvpWageringBoard {
public:
    virtual ~IPvpWageringBoard() = default;
    virtual void SetCurrentNotCompletedGameId(const std::string& gameId) = 0;
    virtual void SetGame(std::shared_ptr<Game> game) = 0;
    // The wagering pre-game screen; null when the feature has none.
    virtual KivoGUI::ViewModel* PreGameView() = 0;
};

// The wagering art: the board's turn slider of a wagering tier (null when
// the tier has none filed).
class IWageringTurnSliders {
public:
    virtual ~IWageringTurnSliders() = default;
    virtual std::shared_ptr<Engine::UI::Sprite> TurnSliderOfTier(const std::string& tierKey) const = 0;
};

// The scratchers: refreshed when a game ends; the end of a game may also
// open a card.
class IScratchersRefresh {
public:
    virtual ~IScratchersRefresh() = default;
    virtual void UpdateScratchers() = 0;
    // Whether the switch between the two card versions has been evaluated:
    // a refresh asked before then would reach the wrong version's server.
    virtual bool IsVersionDecided() const { return true; }
    // Opens the card screen; a refresh-only owner opens nothing.
    virtual void PresentScratcher() {}
    // The scratchers the player holds now; a refresh-only owner knows none.
    virtual int ScratchersCount() const { return 0; }
};

// Ranked play: the board hands it the game of a turn whose reply ended a
// ranked game, for the standing's update before the next download.
class IRankedGameTurns {
public:
    virtual ~IRankedGameTurns() = default;
    virtual void OnTurnPosted(const std::shared_ptr<Game>& game) = 0;
};

// The first-time help of the PvP board (shown once by the tutorial layer).
class IPvpBoardFtue {
public:
    virtual ~IPvpBoardFtue() = default;
    virtual void CheckPvPGameboardFtue() = 0;
};

// The awards manager's daily awards.
class IDailyAwards {
public:
    virtual ~IDailyAwards() = default;
    virtual bool AwardsPopulated() const = 0;
    virtual std::vector<RecordModel::Ptr<Duvevoze::Common::AchievementWithProgress>> DailyAwards() const = 0;
    // Fetches the awards again (force: even when fetched lately); a finished
    // game on the legacy board asks for it.
    virtual void UpdateAwards(bool force) = 0;
};

// A player's presence as the games layer shows it: the inline presence icon
// text when the presence feature is on and the player has one, else "".
class IPlayerPresenceText {
public:
    virtual ~IPlayerPresenceText() = default;
    virtual std::string PresenceString(const Duvevoze::Zidavo::Common::PlayerDto& player) const = 0;
};

// The native chat screen.
class INativeChat {
public:
    virtual ~INativeChat() = default;
    virtual bool IsOpen() const = 0;
    // The game whose chat is open.
    virtual std::string GameId() const = 0;
};

// The stats screen and its header's settings; the players shown (none: the
// screen's own choice, the signed-in player first).
struct StatsSettings {
    bool IsPvpMode = false;
    bool EnableRivals = true;
    RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto> FirstPlayer;
    RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto> SecondPlayer;
    int MenuState = 0;
    bool IsFromTournamentCell = false;
    bool ShouldShowName = true;
};
// The signed-in player's own page, as an event lobby opens it: no rivals,
// the name shown.
inline StatsSettings OwnStatsPageSettings() {
    StatsSettings settings;
    settings.EnableRivals = false;
    return settings;
}
class IStatsScreen {
public:
    virtual ~IStatsScreen() = default;
    // The stats view; null when the screen is not loaded.
    virtual KivoGUI::ViewModel* StatsView() = 0;
    virtual void SetStatsSettings(const StatsSettings& settings) = 0;
    // The next showing scrolls to the rival section (that rival's, when given).
    virtual void SetPendingScrollToRival(RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto> rival) = 0;
    // Opens the rival statistics of the page `delay` seconds after it shows.
    virtual void OpenRivalStats(float delay) { (void)delay; }
};

}  // namespace Zidavo::Client
