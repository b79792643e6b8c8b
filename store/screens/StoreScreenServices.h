#pragma once
// Small look-ups shared by the store screens: optional services, localized
// texts with their English defaults, the catalogue and the purchase manager.
#include <string>
#include <string_view>

#include "content/localization/LocalizationManager.h"
#include "core/registry/CommonServiceFactory.h"

namespace Zidavo::Client::StoreScreens {

template <class T>
T* Find() {
    using Duvevoze::Common::CommonServiceFactory;
    return CommonServiceFactory::FindService<T>();
}

// The localized text, or the English default when the table has none.
inline std::string Localized(std::string_view key, std::string_view english, std::string_view context = {}) {
    using Modules::Localization::LocalizationManager;
    const std::string* text = context.empty() ? LocalizationManager::GetString(key, english)
                                              : LocalizationManager::GetString(key, english, context);
    return text ? *text : std::string(english);
}


}  // namespace Zidavo::Client::StoreScreens
