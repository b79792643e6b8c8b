#pragma once
// The store's screens, built in code: the storefront and the storefront
// popup, current and legacy, each with its listings drawn by one entry per
// listing (the template "StorefrontEntry"), the thanks popup and the
// insufficient-inventory screens. The holder of the screens broadcasts
// "OnLoaded" when it wakes; each screen tells the scene loader it exists, so
// that the catalogue's openers find it by its class name.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Zidavo::Client {

inline constexpr const char* StorefrontEntryTemplateName = "StorefrontEntry";
inline constexpr const char* StorefrontEntryLegacyTemplateName = "StorefrontEntryLegacy";
inline constexpr const char* StorePromoBannerTemplateName = "StorePromoBanner";
// The current storefront screens' scroll view of cards: two rows of regular
// cards fit.
inline constexpr float StorefrontListingsViewWidth = 600.0f;
inline constexpr float StorefrontListingsViewHeight = 250.0f;

class StoreScreensRoot : public Engine::Component {
    ENGINE_CLASS(StoreScreensRoot, Engine::Component)
protected:
    void OnCreated() override;
};

// The entries' and the promotion banner's templates, registered once per world.
void RegisterStorefrontEntryTemplate(Engine::World& world);
// The storefront screens under `parent`, with the thanks popup and the
// insufficient-inventory screens.
void BuildStorefrontScreens(Engine::World& world, Engine::GameObject& parent);
// The two insufficient-inventory screens; the legacy one holds a legacy
// storefront of its own.
void BuildInsufficientInventoryScreens(Engine::World& world, Engine::GameObject& parent);
// The properties of an entry that its template binds to texts.
const std::vector<std::string>& StorefrontEntryTextProperties();
// The properties of an entry that its template binds to colours.
const std::vector<std::string>& StorefrontEntryColourProperties();

}  // namespace Zidavo::Client
