#pragma once
// What the tower's legacy board asks of the features above gameplay: the
// overlay around a master challenge (the towers feature), the board's
// first-use lessons (the tutorial), the awards a turn completed (the
// awards manager) and the tower's skin (the towers feature). The app registers them; without one the board shows no
// overlay before the first turn, no lessons and no award toasts.
//
//   if (auto* overlay = FindService<IDmsBoardOverlay>()) overlay->SetPreGameData(game, tower, false);
//
// Main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Value.h"
#include "records/competition/TowerRecords.h"
#include "records/progress/AchievementRecords.h"
#include "records/tower/TowerGameModels.h"

namespace Zidavo::Client {

// The overlay before and after a master challenge.
class IDmsBoardOverlay {
public:
    virtual ~IDmsBoardOverlay() = default;
    // New data for the game about to begin: shown before the first turn, or
    // closing itself after a fresh start.
    virtual void SetPreGameData(const std::shared_ptr<Duvevoze::Zidavo::Common::GameModel>& game,
                                const std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel>& tower, bool isFreshStart) = 0;
    // Shows the overlay over the board (isolated, no back) unless it is shown already.
    virtual void ShowPreGame() = 0;
    // The streak as the overlay words it; none without its data.
    virtual std::optional<std::string> StreakText() const = 0;
    // The chest of the overlay's streak (none when it has no data).
    virtual Engine::Value StreakPrizeBannerTexture() const = 0;
};

// The tower's skin as the board shows it: the end-of-game blur tint, the
// difficulty box's background and the master's background picture (a gradient
// from the master's bottom colour to its top colour).
struct DmsBoardSkin {
    Engine::Color BlurColor{0, 0, 0, 0};
    Engine::Color DifficultyContainerBackgroundColor{0, 0, 0, 0};
    Engine::Value MasterBackgroundTexture;
};

class IDmsBoardSkin {
public:
    virtual ~IDmsBoardSkin() = default;
    // The skin of the tower the board plays; the default colours for a tower
    // no longer held.
    virtual DmsBoardSkin SkinOf(const Duvevoze::Zidavo::Common::TowerInfoModel& tower) = 0;
};

// The board's first-use lessons.
class IDmsBoardLessons {
public:
    virtual ~IDmsBoardLessons() = default;
    // The board's own lesson ends (a roll, the back key).
    virtual void CompleteBoardLesson() = 0;
    // The lessons of the board screen are looked up.
    virtual void CheckBoardLessons() = 0;
    virtual void StartFreshStartLesson() = 0;
    virtual void CompleteFreshStartLesson() = 0;
};

// The awards manager, after a tower turn that granted rewards or completed achievements.
class IDmsBoardAwards {
public:
    virtual ~IDmsBoardAwards() = default;
    // The awards asked for again (forced); the completed daily and vanity-die
    // achievements recorded, and the first three of them toasted.
    virtual void HandleTurnAwards(
        const std::vector<std::shared_ptr<Duvevoze::Common::AchievementWithProgress>>& completed) = 0;
};

}  // namespace Zidavo::Client
