#pragma once
// LevelUpOverlayViewModel: congratulates the device player on a new level:
// the banner, a headline with the level, the badge, the level's rewards and,
// when the level rewards a frame, the frame with its name (in the player's
// picture, with a check mark, when it upgrades the frame the player wears).
//
// It waits in its scene part; "OnLoaded" follows LeveledUpEvent, and a level
// above the highest one shown pushes the overlay onto the root view stack.
// A higher level that arrives while it is showing is kept and shown once
// Continue has closed the overlay. Main thread.
#include <memory>
#include <optional>
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "records/progress/AchievementRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "vanity/VanityItem.h"

namespace Zidavo::Client {

enum class LevelUpOverlayType : int32_t { NoVanityItem = 1, UnlockFrame = 2, UpgradedUnequipped = 3, UpgradedEquipped = 4 };

class LevelUpOverlayViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(LevelUpOverlayViewModel, KivoGUI::ViewModel)
public:
    using Achievement = std::shared_ptr<const Duvevoze::Common::AchievementWithProgress>;

    static void Describe(Engine::ClassBuilder<LevelUpOverlayViewModel>& c);

    virtual void OnLoaded();
    // The level-up handler: true when the level is shown now.
    bool LeveledUp(int level, Achievement achievement);
    void Continue();
    void HandleSegueComplete() override;

    std::string BannerTitle() const;
    std::string PlayerLevel() const;
    std::string Level() const { return std::to_string(_levelReached); }
    Engine::Value PlayerBadgeRank() const;
    Engine::Color BadgeTitleColor() const { return _badgeTitleColor; }
    Engine::Value ProfilePicture() const;
    Engine::Value ProfileVanityFrame() const { return _profileVanityFrame; }
    // The rewarded frame's name, "<" escaped; empty without one.
    std::string FrameName() const;
    bool ShowCheckmark() const { return _usedOverlayType == LevelUpOverlayType::UpgradedEquipped; }
    bool ShowProfilePicture() const { return ShowCheckmark(); }
    std::string Rewards() const;

    LevelUpOverlayType OverlayType() const { return _usedOverlayType; }
    int LastLevelShown() const { return _lastLevelShown; }
    bool IsShowing() const;

private:
    void DecideOverlayType();
    Engine::Routine LoadImages();

    int _levelReached = 1;
    Achievement _achievement;
    int _lastLevelShown = 0;
    // [dc:level-up-kept] The highest level announced while the overlay showed.
    std::optional<std::pair<int, Achievement>> _pending;
    Engine::Value _profilePicture;
    Engine::Value _profileVanityFrame;
    LevelUpOverlayType _usedOverlayType{};
    std::shared_ptr<VanityItem> _newVanityFrame;
    Engine::Color _badgeTitleColor = Engine::Color::Black();
    Duvevoze::Client::Services::DomainEventSubscription _onLeveledUp;
    bool _loaded = false;
};

// The scene part that holds the overlay, and its place among the main scene's parts.
constexpr const char* LevelUpOverlaySceneName = "LevelUpOverlay";
void RegisterLevelUpOverlayScene(Engine::World& world);

// Rich text safe to hold a name from outside: every "<" becomes a look-alike
// that opens no tag.
std::string EscapeRichText(const std::string& text);

}  // namespace Zidavo::Client
