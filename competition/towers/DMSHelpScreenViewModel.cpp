/*
 * Fills a three-page help popup with the texts and pictures of one tower's skin and reports
 * through a domain event whether it is ready to open. UpdateTowerData reads the skin and starts
 * LoadImages, whose answers come back to PageArrived; each answer updates one page and raises the
 * event again. A load number separates the current answers from those of an earlier tower, and
 * sprites that are not shown are returned to the texture manager. Paging is left to the marquee,
 * so the current page is derived from its focused slide.
 */
#include "competition/towers/DMSHelpScreenViewModel.h"

#include "competition/CompetitionSupport.h"
#include "competition/towers/TowerRules.h"
#include "competition/towers/skins/TowerSkins.h"
#include "content/textures/TextureManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/ports/Registry.h"
#include "services/economy/CommodityStringHelper.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/scrolling/Marquee.h"
#include "vanity/themes/ActiveColorDatabase.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;

namespace {

constexpr const char* HelpLogName = "DMSHelpScreenViewModel";

// Any page other than 1 or 2 gives the third path, so callers keep to 1 through 3. The reference
// points into paths and lasts no longer than it does.
const std::optional<std::string>& HelpPageImagePath(const DiceMasters::TowerSkinImagePaths& paths, int page) {
    return page == 1 ? paths.FtuePage1ImagePath : page == 2 ? paths.FtuePage2ImagePath : paths.FtuePage3ImagePath;
}

// One loader shared by all instances of the screen. While it is empty, LoadImages goes through the
// texture manager.
DMSHelpScreenViewModel::ImageLoader& HelpImageLoader() {
    static DMSHelpScreenViewModel::ImageLoader loader;
    return loader;
}

// The texture manager's road: without the manager the page answers as a failed picture.
void HelpLoadThroughTextures(const std::string& url, std::function<void(DMSHelpScreenViewModel::SpritePtr)> handler) {
    auto* textures = FindService<TextureManager>();
    // This answer comes before the call returns, so PageArrived can run while LoadImages is still
    // in its request loop.
    if (!textures) return handler(nullptr);
    textures->GetSpriteAsync(url, std::move(handler));
}

std::string HelpTowerName(const DMSHelpScreenViewModel::TowerPtr& tower) {
    return tower && tower->Tower && tower->Tower->Name ? *tower->Tower->Name : std::string();
}

}  // namespace

void DMSHelpScreenViewModel::Describe(Engine::ClassBuilder<DMSHelpScreenViewModel>& c) {
    using V = DMSHelpScreenViewModel;
    c.Namespace("Zidavo.Client")
        .Property("IsMenuReady", &V::IsMenuReady)
        .Property("PagesInFtue", &V::PagesInFtue)
        .Property("Page1Title", [](const V& vm) { return vm.PageTitle(1); })
        .Property("Page1Body", [](const V& vm) { return vm.PageBody(1); })
        .Property("Page2Title", [](const V& vm) { return vm.PageTitle(2); })
        .Property("Page2Body", [](const V& vm) { return vm.PageBody(2); })
        .Property("Page3Title", [](const V& vm) { return vm.PageTitle(3); })
        .Property("Page3Body", [](const V& vm) { return vm.PageBody(3); })
        .Property("Page1Image", [](const V& vm) { return vm.PageImage(1) ? Engine::Value::From(vm.PageImage(1)) : Engine::Value(); })
        .Property("Page2Image", [](const V& vm) { return vm.PageImage(2) ? Engine::Value::From(vm.PageImage(2)) : Engine::Value(); })
        .Property("Page3Image", [](const V& vm) { return vm.PageImage(3) ? Engine::Value::From(vm.PageImage(3)) : Engine::Value(); })
        .Method("NextPage", &V::NextPage)
        .Method("PreviousPage", &V::PreviousPage)
        .Method("HidePopup", &V::HidePopup)
        .Method("OnLoaded", &V::OnLoaded);
}

// Takes effect with the next load, as a load in progress works with its own copy. Passing an empty
// loader brings back the texture manager.
void DMSHelpScreenViewModel::SetImageLoader(ImageLoader loader) { HelpImageLoader() = std::move(loader); }

DMSHelpScreenViewModel::DMSHelpScreenViewModel() = default;
DMSHelpScreenViewModel::~DMSHelpScreenViewModel() = default;

void DMSHelpScreenViewModel::OnLoaded() {
    // The first screen to load holds the service entry. A second one leaves _registered false, so
    // its teardown does not remove the first one's entry.
    if (_registered || CommonServiceFactory::ServiceExists<DMSHelpScreenViewModel>()) return;
    CommonServiceFactory::Register<DMSHelpScreenViewModel>(*this);
    _registered = true;
}

void DMSHelpScreenViewModel::OnActivated() {
    ViewModel::OnActivated();
    // PageTitle and PageBody put this colour into their text at each read; white serves when the
    // theme has no entry for the key.
    _mainTextColor = ActiveColorDatabase::ColorOr(GetWorld(), MainTextColorKey, Engine::Color::White());
}

void DMSHelpScreenViewModel::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    // Rewinds once the popup is hidden, not while it is shown, so the player does not see the jump
    // and the next opening starts at page 1.
    if (!IsActiveAndEnabled() && _marquee) _marquee->SetInitialSlide(0);
}

void DMSHelpScreenViewModel::OnTeardown() {
    // Outdates requests still on their way before the held pictures are released. A late answer
    // then counts as stale and is given back instead of being stored in a closed screen.
    ++_load;
    ReleaseImages();
    if (_registered) CommonServiceFactory::Unregister<DMSHelpScreenViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

void DMSHelpScreenViewModel::UpdateTowerData(TowerPtr tower) {
    _tower = std::move(tower);
    if (_tower) {
        // Read from the tower's skin as it is now, not the copy kept per tower id.
        _imagePaths = std::make_shared<DiceMasters::TowerSkinImagePaths>(_tower.get());
        _textSettings = std::make_shared<const DiceMasters::TowerSkinTextSettings>(_tower.get());
        // The texts are set before this call because it raises the loaded event, and a listener
        // may read titles or the page count at once.
        if (_imagePaths) LoadImages();
    }
    // Comes after LoadImages so that bound views also drop the pictures it has released, besides
    // reading the new texts.
    RaiseAllPropertiesChanged();
}

bool DMSHelpScreenViewModel::IsMenuReady() const {
    for (bool loaded : _pageLoaded)
        if (!loaded) return false;
    // An error on page 1 keeps the menu unready even when every page has been answered.
    return !_loadingError;
}

std::string DMSHelpScreenViewModel::PageTitle(int page) const {
    // Pages count from 1. No skin texts yet, or a page outside the range, gives an empty string
    // without colour markup.
    if (!_textSettings || page < 1 || page > PageCount) return std::string();
    const auto& text = page == 1 ? _textSettings->FtuePage1TitleText
                       : page == 2 ? _textSettings->FtuePage2TitleText
                                   : _textSettings->FtuePage3TitleText;
    return CommodityStringHelper::ColorString(text.value_or(""), _mainTextColor);
}

std::string DMSHelpScreenViewModel::PageBody(int page) const {
    if (!_textSettings || page < 1 || page > PageCount) return std::string();
    const auto& text = page == 1 ? _textSettings->FtuePage1BodyText
                       : page == 2 ? _textSettings->FtuePage2BodyText
                                   : _textSettings->FtuePage3BodyText;
    return CommodityStringHelper::ColorString(text.value_or(""), _mainTextColor);
}

const DMSHelpScreenViewModel::SpritePtr& DMSHelpScreenViewModel::PageImage(int page) const {
    // A lasting empty pointer, needed because the method returns a reference even for a page that
    // does not exist.
    static const SpritePtr none;
    return page >= 1 && page <= PageCount ? _pageImages[static_cast<size_t>(page - 1)] : none;
}

int DMSHelpScreenViewModel::PagesInFtue() const { return _textSettings ? _textSettings->PagesInFtue() : 0; }

int DMSHelpScreenViewModel::CurrentPage() const {
    const auto focused = _marquee ? _marquee->FocusedItemIndex() : std::nullopt;
    // The marquee counts slides from 0 and pages start at 1: slide 2 is page 3. With no marquee,
    // no focus or a negative index the answer is page 1.
    return focused && *focused >= 0 ? *focused + 1 : 1;
}

void DMSHelpScreenViewModel::NextPage() {
    if (_marquee) _marquee->FocusNextItem(1);
}

void DMSHelpScreenViewModel::PreviousPage() {
    if (_marquee) _marquee->FocusPreviousItem(1);
}

void DMSHelpScreenViewModel::HidePopup() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    // Pops only while this popup is on top; otherwise the call would close whichever screen covers
    // it.
    if (stack && stack->Current() == this) stack->Pop(nullptr);
}

void DMSHelpScreenViewModel::ReleaseImages() {
    auto* textures = FindService<TextureManager>();
    for (SpritePtr& image : _pageImages) {
        // Each held sprite is handed back once, and the reset that follows keeps a second call
        // from returning it again.
        if (image && textures) textures->ReleaseSprite(image);
        image.reset();
    }
}

void DMSHelpScreenViewModel::LoadImages() {
    // Raised before anything else, so answers to the previous load no longer match and cannot fill
    // the slots cleared below.
    const uint64_t generation = ++_load;
    _loadingError = false;
    _pageLoaded.fill(false);
    ReleaseImages();
    const Engine::Ref<DMSHelpScreenViewModel> self(this);
    std::array<bool, PageCount> requested{};
    // Pages without a picture are settled before any request goes out, because an answer may come
    // at once and IsMenuReady looks at every page. With a path for page 1 alone, the flags start
    // as false, true, true, and that one arrival makes the menu ready.
    for (int page = 1; page <= PageCount; ++page) {
        const auto& path = HelpPageImagePath(*_imagePaths, page);
        if (!path || path->empty()) {
            if (page == 1) {
                Competition::Log(LogLevel::Warn, HelpLogName,
                                 "No image was found for DMS Help slides page 1 on tower: " + HelpTowerName(_tower));
                // Page 1 must have a picture: its loaded flag also stays false, so this tower's
                // help does not become ready. Pages 2 and 3 may do without one.
                _loadingError = true;
            } else {
                _pageLoaded[static_cast<size_t>(page - 1)] = true;
            }
            continue;
        }
        requested[static_cast<size_t>(page - 1)] = true;
    }
    // Tells listeners the starting state, which withdraws an earlier tower's readiness while the
    // new pictures load.
    RaiseLoaded();
    // The conditional yields a copy of the loader that lives until the method ends, so replacing
    // the shared one during a callback does not affect this loop.
    const ImageLoader& load = HelpImageLoader() ? HelpImageLoader() : ImageLoader(HelpLoadThroughTextures);
    for (int page = 1; page <= PageCount; ++page) {
        if (!requested[static_cast<size_t>(page - 1)]) continue;
        load(*HelpPageImagePath(*_imagePaths, page), [self, page, generation](SpritePtr sprite) {
            // If the screen is gone by the time the answer comes, PageArrived cannot take the
            // sprite, so it is given back right here.
            if (self) self->PageArrived(page, generation, std::move(sprite));
            else if (sprite)
                if (auto* manager = FindService<TextureManager>()) manager->ReleaseSprite(sprite);
        });
        // A page's answer may have started another load: this one is over.
        if (!self || _load != generation) return;
    }
}

void DMSHelpScreenViewModel::PageArrived(int page, uint64_t load, SpritePtr sprite) {
    if (load != _load) {
        // An image of an earlier tower's load: not shown, so given back. [dc:tower-help-stale-pictures]
        if (sprite)
            if (auto* textures = FindService<TextureManager>()) textures->ReleaseSprite(sprite);
        return;
    }
    // Marked even when the picture failed, since the flag means answered. A failed page 2 or 3
    // thus shows no image but does not hold up the menu, while a failed page 1 sets the error
    // below.
    _pageLoaded[static_cast<size_t>(page - 1)] = true;
    if (sprite) {
        _pageImages[static_cast<size_t>(page - 1)] = std::move(sprite);
        RaisePropertyChanged("Page" + std::to_string(page) + "Image", Engine::Value::From(_pageImages[static_cast<size_t>(page - 1)]));
    } else if (page == 1) {
        Competition::Log(LogLevel::Warn, HelpLogName, "Failed to load page 1 image for DMS Help on tower: " + HelpTowerName(_tower));
        _loadingError = true;
    }
    RaiseLoaded();
}

void DMSHelpScreenViewModel::RaiseLoaded() const {
    DiceMasters::DMSHelpLoadedEvent loaded;
    // Worked out afresh for each event, so listeners may receive false several times before a
    // true.
    loaded.IsMenuReady = IsMenuReady();
    DomainEvents::Raise(loaded);
}

void RegisterDMSHelpScreenTypes() { Engine::TypeRegistry::Instance().Register<DMSHelpScreenViewModel>(); }

}  // namespace Zidavo::Client
