#pragma once
// What the store's openers ask of the store screens, which are found by
// their class names through the scene loader: a storefront screen shows a
// storefront (the popup also with a message about a missing commodity), an
// insufficient-inventory screen tells the player what is missing.
#include <string>

namespace Zidavo::Client {

// What the player lacks for an action, shown above a storefront.
struct InsufficientInventoryMessage {
    int QuantityLacking = 0;
    std::string ActionText;
    std::string CommodityKeyLacking;
};

class IStorefrontViewModel {
public:
    virtual ~IStorefrontViewModel() = default;
    virtual void Show(const std::string& storefront) = 0;
    // The popup's form: the storefront below the message.
    virtual void Show(const std::string& storefront, const InsufficientInventoryMessage& message) = 0;
};

class IInsufficientInventoryViewModel {
public:
    virtual ~IInsufficientInventoryViewModel() = default;
    // The current screen.
    virtual void Show(int quantityLacking) = 0;
    // The legacy screen.
    virtual void Show(int quantityLacking, const std::string& commodityKeyLacking, const std::string& actionText,
                      const std::string& context) = 0;
};

// The screen classes, by the display's legacy flag.
struct StorefrontScreenClasses {
    static constexpr const char* Main = "StorefrontViewModel";
    static constexpr const char* MainLegacy = "StorefrontLegacyViewModel";
    static constexpr const char* Popup = "StorefrontPopupViewModel";
    static constexpr const char* PopupLegacy = "StorefrontPopupLegacyViewModel";
    static constexpr const char* Embedded = "InsufficientInventoryViewModel";
    static constexpr const char* EmbeddedLegacy = "InsufficientInventoryLegacyViewModel";
};

}  // namespace Zidavo::Client
