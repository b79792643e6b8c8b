#include "content/localization/LocalizeDirectManager.h"

#include "core/registry/CommonServiceFactory.h"

namespace Zidavo::Client {

void LocalizeDirectManager::OnFirstFrame() {
    Component::OnFirstFrame();
    Duvevoze::Common::CommonServiceFactory::Register<LocalizeDirectManager>(*this);
}

void LocalizeDirectManager::OnTeardown() {
    Duvevoze::Common::CommonServiceFactory::Unregister<LocalizeDirectManager>(*this);
    Component::OnTeardown();
}

}  // namespace Zidavo::Client
