// The tower screen's skin: the tower's skin colours as bindable colours, and
// its images loaded through the texture manager with the shared default
// images where the skin gives none, counting the downloads still out.
#include "competition/towers/DMSTowerViewModel.h"

#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "engine/ui/controls/Assets.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {

using DiceMasters::TowerSkinColorSettings;
using DiceMasters::TowerSkinImagePaths;
using Image = DMSTowerViewModel::ThemeImage;

namespace {

// One row of the loading pass: the image, its skin path and its default.
struct TowerSkinRow {
    Image Target;
    // Names the field to read, not its value, so one table serves every tower's paths.
    DiceMasters::Text TowerSkinImagePaths::*Path;
    // Null when the image has no shared default; `TowerSkinDefault` turns that into an empty
    // value.
    const Engine::Value& (StaticImages::*Default)() const;
};

// Images without a row, such as `ArrowImage` and `TierBackgroundImage`, are not loaded by the pass
// in `DownloadImages`. A new skin image needs a row here as well as a name in `ThemeImageName`.
const std::vector<TowerSkinRow>& TowerSkinRows() {
    using P = TowerSkinImagePaths;
    using S = StaticImages;
    // Built on the first call and shared from then on, which works because the rows hold only
    // member pointers and nothing of one tower or screen.
    static const std::vector<TowerSkinRow> rows{
        {Image::TowerBackground, &P::HeaderBackgroundImagePath, &S::DefaultHeaderBackgroundSprite},
        {Image::HeaderTitle, &P::HeaderTitleImagePath, nullptr},
        {Image::HeaderBackButton, &P::HeaderBackButtonImagePath, &S::DefaultBackArrowSprite},
        {Image::HeaderBackButtonHighlight, &P::HeaderBackButtonHighlightImagePath, nullptr},
        {Image::InfoImage, &P::HeaderHelpButtonImagePath, &S::DefaultInfoIconSprite},
        {Image::InfoImageHighlight, &P::HeaderHelpButtonHighlightImagePath, nullptr},
        {Image::TierHeaderChevronImage, &P::SectionHeaderChevronImagePath, &S::DefaultDMSTierHeaderChevronSprite},
        {Image::ChallengeButtonBackground, &P::ChallengeButtonImagePath, &S::DefaultChallengeButtonSprite},
        {Image::ChallengeButtonBackgroundHighlight, &P::ChallengeButtonHighlightImagePath, &S::DefaultChallengeButtonSprite},
        {Image::ProfileHubImage, &P::AvatarSlotImagePath, &S::DefaultAvatarSlotImageSprite},
        {Image::ProfileHubImageComplete, &P::AvatarSlotCompletedImagePath, &S::DefaultAvatarSlotImageSprite},
        {Image::HighestReachedBanner, &P::HighestReachedBannerImagePath, &S::DefaultDMSHighestReachedBannerSprite},
        {Image::WinStreakBanner, &P::WinStreakBannerImagePath, &S::DefaultDMSWinStreakBannerSprite},
        {Image::FtueImage1, &P::FtuePage1ImagePath, nullptr},
        {Image::FtueImageAd, &P::FtueAdvertisementImagePath, nullptr},
        {Image::FtuePage2Image, &P::FtuePage2ImagePath, nullptr},
        {Image::FtueImage3, &P::FtuePage3ImagePath, nullptr},
        {Image::TowerCellTitleHeaderImage, &P::TowerCellTitleHeaderImagePath, nullptr},
        {Image::TowerCellParticleImagePath, &P::TowerCellParticleImagePath, nullptr},
    };
    return rows;
}

// Gives an empty value when the image has no default or the static images are not registered, so
// callers need no check of their own.
Engine::Value TowerSkinDefault(const Engine::Value& (StaticImages::*image)() const) {
    const auto* images = FindService<StaticImages>();
    return images && image ? (images->*image)() : Engine::Value();
}

}  // namespace

// The name is both the property that `DescribeSkin` registers and the one raised when the image
// changes, so bindings depend on the two agreeing.
const char* DMSTowerViewModel::ThemeImageName(ThemeImage image) {
    static constexpr const char* names[] = {
        "TowerBackground", "ChallengeButtonBackground", "ChallengeButtonBackgroundHighlight", "HighestReachedBanner",
        "WinStreakBanner", "ProfileHubImage", "ProfileHubImageComplete", "FtueImage1", "FtueImage2", "FtueImage3",
        "TowerCellTitleHeaderImage", "TowerCellParticleImagePath", "FtueImageAd", "FtuePage2Image", "ArrowImage",
        "ArrowHighlight", "InfoImage", "InfoImageHighlight", "HeaderTitle", "HeaderBackButton", "HeaderBackButtonHighlight",
        "TierBackgroundImage", "TierPrizesBackgroundImage", "TierHeaderImage", "TierHeaderChevronImage",
        "TierHeaderBackgroundImage", "AvatarSlotImage"};
    // Catches a missing or extra name, but not a wrong order: the names must follow the order of
    // the `ThemeImage` enum, because the value is used as the index.
    static_assert(std::size(names) == ThemeImageCount);
    return names[static_cast<size_t>(image)];
}

void DMSTowerViewModel::DescribeSkin(Engine::ClassBuilder<DMSTowerViewModel>& c) {
    using V = DMSTowerViewModel;
    using C = TowerSkinColorSettings;
    // Pairs a bindable name with the settings field behind it. The two need not match:
    // `VSButtonColor` reads `VsButtonBackgroundColor`.
    const std::pair<const char*, Engine::Color C::*> colors[] = {
        {"ChallengeButtonBackgroundColor", &C::ChallengeButtonBackgroundColor},
        {"ChallengeButtonTextColor", &C::ChallengeButtonTextColor},
        {"TowerBackgroundColor", &C::TowerBackgroundColor},
        {"TimerBackgroundColor", &C::TimerBackgroundColor},
        {"TimerTextColor", &C::TimerTextColor},
        {"SectionHeaderBackgroundColor", &C::SectionHeaderBackgroundColor},
        {"PrimaryTextColor", &C::PrimaryTextColor},
        {"SecondaryTextColor", &C::SecondaryTextColor},
        {"AvgScoreTextColor", &C::AvgScoreTextColor},
        {"DifficultyContainerBackgroundColor", &C::DifficultyContainerBackgroundColor},
        {"VSButtonColor", &C::VsButtonBackgroundColor},
        {"PrizesBackgroundColor", &C::PrizesBackgroundColor},
        {"HighestReachedTextColor", &C::HighestReachedTextColor},
        {"WinStreakTextColor", &C::WinStreakTextColor},
        {"TierRewardsBackgroundColor", &C::TierRewardsBackgroundColor},
        {"EndGameBlurTintColor", &C::EndGameBlurTintColor},
        {"TowerCellInfoBackgroundColor", &C::TowerCellInfoBackgroundColor},
        {"ProgressBarPrimaryColor", &C::ProgressBarPrimaryColor},
        {"ProgressTextColor", &C::ProgressTextColor},
        {"ProgressBarBackgroundColor", &C::ProgressBarBackgroundColor},
        {"ProgressBarEmptyColor", &C::ProgressBarEmptyColor},
        {"StreakBackgroundPrimaryColor", &C::StreakBackgroundPrimaryColor},
        {"TowerCellTitleTextColor", &C::TowerCellTitleTextColor},
        {"StreakStrokeColor", &C::StreakStrokeColor},
    };
    for (const auto& entry : colors) {
        // Copied out of the entry because the getter outlives this function, and the table is a
        // local array.
        const auto field = entry.second;
        c.Property(entry.first, [field](const V& vm) { return vm.ThemeColor(field); });
    }
    c.Property("TowerGradient", &V::TowerGradient)
        .Property("StreakCircleGradient", &V::StreakCircleGradient)
        .Property("IsLoadingThemeImages", &V::IsLoadingThemeImages)
        .Method("ApplyTowerTheme", &V::ApplyTowerTheme)
        .Method("RefreshChallengeButtonImages", &V::RefreshChallengeButtonImages);
    // Registers every value of the enum, including images the loading pass has no row for; those
    // read whatever their slot holds.
    for (size_t i = 0; i < ThemeImageCount; ++i) {
        const auto image = static_cast<ThemeImage>(i);
        c.Property(ThemeImageName(image), [image](const V& vm) { return vm.ThemeImageValue(image); });
    }
}

// White until a theme has been applied, so a binding read early still gets a usable colour.
Engine::Color DMSTowerViewModel::ThemeColor(Engine::Color TowerSkinColorSettings::*color) const {
    return _colorSettings ? (*_colorSettings).*color : Engine::Color::White();
}

// The secondary colour comes first here, the reverse of `StreakCircleGradient`. Without colour
// settings the value is empty rather than a white gradient.
Engine::Value DMSTowerViewModel::TowerGradient() const {
    if (!_colorSettings) return Engine::Value();
    return Engine::Value::Box(std::vector<Engine::Color>{_colorSettings->TowerBackgroundSecondaryColor, _colorSettings->TowerBackgroundColor});
}

Engine::Value DMSTowerViewModel::StreakCircleGradient() const {
    if (!_colorSettings) return Engine::Value();
    return Engine::Value::Box(
        std::vector<Engine::Color>{_colorSettings->StreakBackgroundPrimaryColor, _colorSettings->StreakBackgroundSecondaryColor});
}

// Colours first, then images. A skin without images has its slots reset to defaults before the
// rows are gone through; a skin with images keeps the old ones in place until each new one
// arrives.
void DMSTowerViewModel::ApplyTowerTheme() {
    if (!_tower || !_tower->Tower) return;
    // Cleared only once there is a tower to take the theme from, so a call made too early leaves
    // the theme marked as still to be applied.
    _themeDirty = false;
    _colorSettings = TowerSkinColorSettings::Get(_tower);
    const auto paths = TowerSkinImagePaths::Get(_tower);
    if (!paths || !paths->HasImages) SetDefaultTowerImages();
    // Runs for a skin without images too: each row with an empty path then takes its default and
    // raises its change, which fills slots that the reset left empty.
    if (paths) DownloadImages(*paths);
}

// Gives the picture back but leaves its value in the slot, so a call to `SetThemeImage` has to
// follow before the slot is read again.
void DMSTowerViewModel::ReleaseThemeImage(ThemeImage image) {
    const size_t i = static_cast<size_t>(image);
    // Only a picture the texture manager handed out goes back to it: the
    // defaults are the shared sprites of every screen. [dc:tower-skin-release-own]
    if (_themeImageFromTextures[i])
        if (auto* textures = FindService<TextureManager>()) {
            auto sprite = Engine::UI::SpriteOf(_themeImages[i]);
            textures->ReleaseSprite(sprite);
        }
    // Lowered so that a second call for the same slot does not give the picture back twice.
    _themeImageFromTextures[i] = false;
}

// Stores the picture together with where it came from, which is what `ReleaseThemeImage` goes by.
// It raises no change; `LoadThemeImage` does that itself.
void DMSTowerViewModel::SetThemeImage(ThemeImage image, Engine::Value value, bool fromTextures) {
    const size_t i = static_cast<size_t>(image);
    _themeImages[i] = std::move(value);
    _themeImageFromTextures[i] = fromTextures;
}

// Gives the background and both challenge button images their shared defaults and raises no change
// notices.
void DMSTowerViewModel::SetDefaultTowerImages() {
    ReleaseThemeImage(Image::TowerBackground);
    SetThemeImage(Image::TowerBackground, TowerSkinDefault(&StaticImages::DefaultHeaderBackgroundSprite), false);
    // The normal and the highlighted button use the same default sprite.
    for (Image button : {Image::ChallengeButtonBackground, Image::ChallengeButtonBackgroundHighlight}) {
        ReleaseThemeImage(button);
        SetThemeImage(button, TowerSkinDefault(&StaticImages::DefaultChallengeButtonSprite), false);
    }
    ReleaseThemeImage(Image::HighestReachedBanner);
    for (Image cleared : {Image::HighestReachedBanner, Image::WinStreakBanner, Image::ProfileHubImage, Image::ProfileHubImageComplete,
                          Image::FtueImage1, Image::FtueImage2, Image::FtueImage3, Image::TowerCellTitleHeaderImage,
                          Image::TowerCellParticleImagePath, Image::FtueImageAd, Image::ArrowImage, Image::ArrowHighlight,
                          Image::InfoImage, Image::InfoImageHighlight, Image::HeaderTitle, Image::HeaderBackButton,
                          Image::HeaderBackButtonHighlight, Image::TierBackgroundImage, Image::TierPrizesBackgroundImage,
                          Image::TierHeaderImage, Image::TierHeaderChevronImage, Image::TierHeaderBackgroundImage})
        SetThemeImage(cleared, Engine::Value(), false);
}

// Goes through the rows in order, each with its own default. Only rows that really start a
// download are counted.
void DMSTowerViewModel::DownloadImages(const TowerSkinImagePaths& paths) {
    _numLoadingThemeImages = 0;
    for (const TowerSkinRow& row : TowerSkinRows()) LoadThemeImage(paths.*row.Path, row.Target, TowerSkinDefault(row.Default));
}

// Puts either the skin's picture or the default into the slot and raises the change. Without a
// path or a texture manager this happens at once; otherwise it happens when the download answers.
void DMSTowerViewModel::LoadThemeImage(const DiceMasters::Text& path, ThemeImage image, Engine::Value defaultTex) {
    auto* textures = path && !path->empty() ? FindService<TextureManager>() : nullptr;
    if (!textures) {
        // Marked as not from the texture manager, so the shared sprite is never handed back to it.
        SetThemeImage(image, defaultTex, false);
        RaisePropertyChanged(ThemeImageName(image), defaultTex);
        return;
    }
    // Raised before the request, so that an answer given immediately still finds its own count to
    // lower.
    ++_numLoadingThemeImages;
    const Engine::Ref<DMSTowerViewModel> self(this);
    // The default travels with the request, so a failed download can fall back without looking it
    // up again.
    textures->GetSpriteAsync(*path, [self, image, defaultTex](std::shared_ptr<Engine::UI::Sprite> sprite) {
        if (!self) {
            // The screen is gone and will never show the picture, so it goes straight back to the
            // texture manager.
            if (sprite)
                if (auto* manager = FindService<TextureManager>()) manager->ReleaseSprite(sprite);
            return;
        }
        const bool arrived = sprite != nullptr;
        // A failed download stores the default and marks it as shared, so the flag follows what
        // arrived and not what was asked for.
        self->SetThemeImage(image, arrived ? Engine::Value::From(sprite) : defaultTex, arrived);
        self->RaisePropertyChanged(ThemeImageName(image), self->ThemeImageValue(image));
        // Lowered for failures as well, or the wait in `DeferLoadDependentUpdates` would not end.
        // The check keeps the count from going below 0 when an answer belongs to a request made
        // before `DownloadImages` reset it.
        if (self->_numLoadingThemeImages > 0) --self->_numLoadingThemeImages;
    });
}

// Reloads the two button images and nothing else. It leaves the download count as it is and adds
// to it, since other images may still be on their way.
void DMSTowerViewModel::RefreshChallengeButtonImages() {
    if (!_tower || !_tower->Tower) return;
    const auto paths = TowerSkinImagePaths::Get(_tower);
    const Engine::Value button = TowerSkinDefault(&StaticImages::DefaultChallengeButtonSprite);
    // Without skin images, the old pictures are given back and the default put in first; the loads
    // below then raise the change.
    if (!paths || !paths->HasImages)
        for (Image image : {Image::ChallengeButtonBackground, Image::ChallengeButtonBackgroundHighlight}) {
            ReleaseThemeImage(image);
            SetThemeImage(image, button, false);
        }
    // With no skin paths an empty path is passed, which makes `LoadThemeImage` use the default
    // button at once.
    LoadThemeImage(paths ? paths->ChallengeButtonImagePath : std::nullopt, Image::ChallengeButtonBackground, button);
    LoadThemeImage(paths ? paths->ChallengeButtonHighlightImagePath : std::nullopt, Image::ChallengeButtonBackgroundHighlight, button);
}

}  // namespace Zidavo::Client
