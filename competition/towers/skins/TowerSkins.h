#pragma once
// The typed settings of a tower's skin (the property group `TowerModel.Skin`)
// with fixed defaults, so that a tower without a skin, or a skin that leaves
// a value out, still draws: the tower screens' colours, image addresses and
// texts (`TowerSkinColorSettings`, `TowerSkinImagePaths`,
// `TowerSkinTextSettings`), the lobby entry's settings
// (`TowerMainMenuSettings`), and the holders of a master's colours and
// avatars and a tier's pictures (`TowerMasterImages`, `TowerTierImages`).
//
//   const auto& colors = TowerSkinColorSettings::Get(tower);   // one per tower id, for the process
//   Paint(colors->TimerTextColor);
//
// The tower screens' colours are written ARGB ("#80FF0000" is red at half
// alpha); the lobby entry's and the masters' are read as they stand. A section
// that is not a JSON object of texts reads as no section, with a warning.
// Main thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "records/competition/TowerRecords.h"

namespace Engine::UI {
class Sprite;
}

namespace Zidavo::Client::DiceMasters {

using Color = Engine::Color;
using TowerInfo = Duvevoze::Zidavo::Common::TowerInfoModel;
using Text = std::optional<std::string>;
using SpritePtr = std::shared_ptr<Engine::UI::Sprite>;

// An 8-bit colour.
constexpr Color Rgba(unsigned r, unsigned g, unsigned b, unsigned a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
// The named section of a property group (a tower's skin, a community
// event's settings) as texts by name, a JSON null kept as a name without a
// text: absent, read, present without a map (an empty text or "null"), or
// not a JSON object of texts.
enum class PropertyGroupSectionRead { Absent, Map, NoMap, Unreadable };
using PropertyGroupSection = std::map<std::string, Text>;
PropertyGroupSectionRead ReadPropertyGroupSection(const Duvevoze::Common::PropertyGroupApiModel* group, const char* name,
                                                  PropertyGroupSection& out);
// A text written ARGB rewritten RGBA ("#RRGGBB" and "RRGGBB" made opaque).
std::string ArgbToRgba(const std::string& text);

class TowerSkinColorSettings {
public:
    static constexpr Color DefaultTowerBackgroundColor = Rgba(0x2B, 0x4E, 0x65, 0xFF);
    static constexpr Color DefaultTimerBackgroundColor = Rgba(0x0E, 0x93, 0x00, 0xFF);
    static constexpr Color DefaultTimerTextColor = Rgba(0xF3, 0xFA, 0xFF, 0xFF);
    static constexpr Color DefaultSectionHeaderBackgroundColor = Rgba(0, 0, 0, 0);
    static constexpr Color DefaultPrimaryTextColor = Rgba(0x2B, 0x4E, 0x65, 0xFF);
    static constexpr Color DefaultSecondaryTextColor = Rgba(0x00, 0x59, 0x93, 0xFF);
    static constexpr Color DefaultAvgScoreTextColor = Rgba(0x00, 0x9D, 0xDE, 0xFF);
    static constexpr Color DefaultDifficultyContainerBackgroundColor = Rgba(0, 0, 0, 0);
    static constexpr Color DefaultVsButtonBackgroundColor = Rgba(0xE6, 0xF5, 0xFF, 0xFF);
    static constexpr Color DefaultChallengeButtonTextColor = Rgba(0xFF, 0xFF, 0xFF, 0xFF);
    static constexpr Color DefaultChallengeButtonBackgroundColor = Rgba(0x7C, 0xD4, 0x48, 0xFF);
    static constexpr Color DefaultPrizesBackgroundColor = Rgba(0x00, 0x9D, 0xDE, 0x7A);
    static constexpr Color DefaultHighestReachedTextColor = Rgba(0xE6, 0xF5, 0xFF, 0xFF);
    static constexpr Color DefaultWinStreakTextColor = Rgba(0x70, 0x58, 0x04, 0xFF);
    static constexpr Color DefaultTierRewardsBackgroundColor = Rgba(0xFF, 0xFF, 0xFF, 0x00);
    static constexpr Color DefaultEndGameBlurTintColor = Rgba(0x29, 0x38, 0x4B, 0xFF);
    static constexpr Color DefaultTowerCellTimerColor = Rgba(0xFF, 0xC4, 0x00, 0xFF);

    // The cached settings of the tower's id; of a tower without one, the defaults (not cached).
    static std::shared_ptr<const TowerSkinColorSettings> Get(const std::shared_ptr<TowerInfo>& tower);
    // Read afresh from the tower's skin.
    explicit TowerSkinColorSettings(const TowerInfo* tower);

    Color TowerBackgroundColor{0, 0, 0, 0}, TowerBackgroundSecondaryColor{0, 0, 0, 0}, TimerBackgroundColor{0, 0, 0, 0},
        TimerTextColor{0, 0, 0, 0}, SectionHeaderBackgroundColor{0, 0, 0, 0}, PrimaryTextColor{0, 0, 0, 0},
        SecondaryTextColor{0, 0, 0, 0}, AvgScoreTextColor{0, 0, 0, 0}, DifficultyContainerBackgroundColor{0, 0, 0, 0},
        VsButtonBackgroundColor{0, 0, 0, 0}, ChallengeButtonTextColor{0, 0, 0, 0}, ChallengeButtonBackgroundColor{0, 0, 0, 0},
        PrizesBackgroundColor{0, 0, 0, 0}, HighestReachedTextColor{0, 0, 0, 0}, WinStreakTextColor{0, 0, 0, 0},
        TierRewardsBackgroundColor{0, 0, 0, 0}, EndGameBlurTintColor{0, 0, 0, 0}, TowerCellInfoBackgroundColor{0, 0, 0, 0},
        ProgressBarPrimaryColor{0, 0, 0, 0}, ProgressTextColor{0, 0, 0, 0}, ProgressBarBackgroundColor{0, 0, 0, 0},
        ProgressBarEmptyColor{0, 0, 0, 0}, StreakBackgroundPrimaryColor{0, 0, 0, 0}, StreakBackgroundSecondaryColor{0, 0, 0, 0},
        StreakStrokeColor{0, 0, 0, 0}, TowerCellTitleTextColor{0, 0, 0, 0}, TowerCellTimerColor{0, 0, 0, 0};

private:
    void SetNoSectionValues();
};

class TowerSkinImagePaths {
public:
    static std::shared_ptr<TowerSkinImagePaths> Get(const std::shared_ptr<TowerInfo>& tower);
    explicit TowerSkinImagePaths(const TowerInfo* tower);
    // Every path but the cell's particle to null; HasImages stays.
    void ResetImagePaths();

    bool HasImages = false;
    Text HeaderBackgroundImagePath, HeaderTitleImagePath, HeaderBackButtonImagePath, HeaderBackButtonHighlightImagePath,
        HeaderHelpButtonImagePath, HeaderHelpButtonHighlightImagePath, SectionHeaderChevronImagePath, AvatarSlotImagePath,
        AvatarSlotCompletedImagePath, ChallengeButtonImagePath, ChallengeButtonHighlightImagePath,
        HighestReachedBannerImagePath, WinStreakBannerImagePath, FtuePage1ImagePath, FtueAdvertisementImagePath,
        FtuePage2ImagePath, FtuePage3ImagePath, TowerCellTitleHeaderImagePath, TowerCellParticleImagePath;
};

class TowerSkinTextSettings {
public:
    static std::shared_ptr<const TowerSkinTextSettings> Get(const std::shared_ptr<TowerInfo>& tower);
    explicit TowerSkinTextSettings(const TowerInfo* tower);

    int PagesInFtue() const { return _pagesInFtue; }
    Text LockedMasterName, MainMenuTitleFontPath, MainMenuTitleFontName, MainMenuSubtitleText, FtuePage1TitleText,
        FtuePage1BodyText, FtuePage2TitleText, FtuePage2BodyText, FtuePage3TitleText, FtuePage3BodyText,
        FtueAdvertisementTitleText, FtueAdvertisementTopText, FtueAdvertisementBottomText, TowerTimerText;

private:
    void SetPagesInFtue(int pages) { _pagesInFtue = pages; }
    int _pagesInFtue = 0;
};

struct TowerSkinImages {
    void ResetTowerImages() {}
};

class TowerMainMenuSettings {
public:
    static constexpr Color DefaultMainMenuTitleColor = Rgba(0x38, 0x70, 0x8B, 0xFF);
    static constexpr Color DefaultMainMenuSubtitleColor = Rgba(0x38, 0x70, 0x8B, 0xA0);
    static constexpr Color DefaultMainMenuBackgroundColor = Rgba(0xFA, 0xEB, 0xD7, 0xFF);
    static constexpr Color DefaultMainMenuBackgroundHighlightColor = Rgba(0x38, 0x70, 0x8B, 0xFF);
    using SpriteHandler = std::function<void(SpritePtr)>;

    // The cached settings of the tower's id; a tower without an id gets the
    // no-skin settings, not cached.
    static std::shared_ptr<const TowerMainMenuSettings> Get(const std::shared_ptr<TowerInfo>& tower);
    explicit TowerMainMenuSettings(const TowerInfo* tower);

    Color MainMenuTitleColor = DefaultMainMenuTitleColor;
    Color MainMenuSubtitleColor = DefaultMainMenuSubtitleColor;
    Color MainMenuBackgroundColor = DefaultMainMenuBackgroundColor;
    Color MainMenuBackgroundHighlightColor = DefaultMainMenuBackgroundHighlightColor;
    Color DmsLobbySubtitleTextColor = Color::White();
    Text DmsLobbySubtitleText;
    Text ButtonImagePath, ButtonHighlightImagePath, BackgroundImagePath, BackgroundHighlightImagePath,
        LobbyBackgroundImagePath, LobbyBackgroundHighlightImagePath, LobbyTitleImagePath;

    void GetDmsButtonTexture(SpriteHandler handler) const { Load(ButtonImagePath, std::move(handler)); }
    void GetDmsButtonHighlightTexture(SpriteHandler handler) const { Load(ButtonHighlightImagePath, std::move(handler)); }
    void GetDmsBackgroundTexture(SpriteHandler handler) const { Load(BackgroundImagePath, std::move(handler)); }
    void GetDmsBackgroundHighlightTexture(SpriteHandler handler) const { Load(BackgroundHighlightImagePath, std::move(handler)); }
    void GetDmsLobbyBackgroundImagePathTexture(SpriteHandler handler) const { Load(LobbyBackgroundImagePath, std::move(handler)); }
    void GetDmsLobbyBackgroundImageHighlightPath(SpriteHandler handler) const {
        Load(LobbyBackgroundHighlightImagePath, std::move(handler));
    }
    void GetDmsLobbyTitleImagePathTexture(SpriteHandler handler) const { Load(LobbyTitleImagePath, std::move(handler)); }

private:
    static void Load(const Text& address, SpriteHandler handler);
};

class TowerMasterImages {
public:
    // The colours of the master the player stands at; an absent tower, or a
    // position off the tower, changes nothing. [dc:tower-position-checked]
    void SetTower(const std::shared_ptr<TowerInfo>& tower);
    void SetMasterChallenge(const std::shared_ptr<Duvevoze::Zidavo::Common::MasterChallengeModel>& challenge);

    SpritePtr MasterAvatar;
    void SetLockedMasterAvatar(SpritePtr avatar) { _lockedMasterAvatar = std::move(avatar); }
    // The locked avatar when one is stored, else the master's.
    const SpritePtr& LockedMasterAvatar() const { return _lockedMasterAvatar ? _lockedMasterAvatar : MasterAvatar; }
    const Color& MasterBottomColor() const { return _bottom; }
    const Color& MasterTopColor() const { return _top; }
    const Color& MasterStrokeColor() const { return _stroke; }

private:
    void TakeColors(const Duvevoze::Zidavo::Common::MasterModel* master);
    SpritePtr _lockedMasterAvatar;
    Color _bottom{0, 0, 0, 0}, _top{0, 0, 0, 0}, _stroke{0, 0, 0, 0};
};

class TowerTierImages {
public:
    // The address under "MasterTowerBackgroundImagePath" of the tier skin's image paths, or null.
    void SetTierBackgroundPath(const std::map<std::string, std::string>& imagePaths);
    const Text& MasterTierBackgroundImagePath() const { return _path; }
    SpritePtr TierHeaderAvatar;
    SpritePtr MasterTierBackground;

private:
    Text _path;
};

}  // namespace Zidavo::Client::DiceMasters
