#pragma once
// DMSHelpScreenViewModel: the help slides of a tower, up to three pages of an
// image, a title and a body, all from the tower's skin. The tower screen
// hands it the tower and offers it once `DMSHelpLoadedEvent` says that every
// page is in; the pages turn through the carousel.
//
//   help.UpdateTowerData(tower);       // the skin's texts, and its images loaded
//   if (help.IsMenuReady()) stack->Push(&help, /*isIsolated=*/true, /*allowBack=*/true);
//   help.NextPage();
//
// It stores itself in the registry when its view has loaded. Main thread.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Value.h"
#include "records/competition/TowerRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine::UI {
class Sprite;
}

namespace Zidavo::Client {

class Marquee;
namespace DiceMasters {
class TowerSkinImagePaths;
class TowerSkinTextSettings;
}  // namespace DiceMasters

class DMSHelpScreenViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(DMSHelpScreenViewModel, KivoGUI::ViewModel)
public:
    using TowerPtr = std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel>;
    using SpritePtr = std::shared_ptr<Engine::UI::Sprite>;
    static constexpr int PageCount = 3;
    static constexpr const char* MainTextColorKey = "BVThemeColorDarkTextOnLightCell";
    // How a page's picture is fetched: the texture manager's road unless a test sets one (none restores it).
    using ImageLoader = std::function<void(const std::string& url, std::function<void(SpritePtr)> handler)>;
    static void SetImageLoader(ImageLoader loader);

    static void Describe(Engine::ClassBuilder<DMSHelpScreenViewModel>& c);

    DMSHelpScreenViewModel();
    ~DMSHelpScreenViewModel() override;

    // Set with the scene: the page carousel.
    Engine::Ref<Marquee> _marquee;

    void UpdateTowerData(TowerPtr tower);
    const TowerPtr& Tower() const { return _tower; }
    bool IsMenuReady() const;
    bool HasLoadingError() const { return _loadingError; }
    // Page 1 to 3: the skin's title and body in the main text colour, empty without texts.
    std::string PageTitle(int page) const;
    std::string PageBody(int page) const;
    const SpritePtr& PageImage(int page) const;
    int PagesInFtue() const;
    // The page the carousel shows, 1 to 3 (1 without a carousel).
    int CurrentPage() const;

    void NextPage();
    void PreviousPage();
    void HidePopup();
    void OnLoaded();

protected:
    void OnActivated() override;
    void HandleSegueComplete() override;
    void OnTeardown() override;

private:
    void LoadImages();
    void PageArrived(int page, uint64_t load, SpritePtr sprite);
    void RaiseLoaded() const;
    void ReleaseImages();

    TowerPtr _tower;
    std::shared_ptr<DiceMasters::TowerSkinImagePaths> _imagePaths;
    std::shared_ptr<const DiceMasters::TowerSkinTextSettings> _textSettings;
    Engine::Color _mainTextColor = Engine::Color::White();
    std::array<bool, PageCount> _pageLoaded{};
    std::array<SpritePtr, PageCount> _pageImages;
    bool _loadingError = false;
    // A newer load outdates the images of an earlier one still on their way.
    uint64_t _load = 0;
    bool _registered = false;
};

void RegisterDMSHelpScreenTypes();

}  // namespace Zidavo::Client
