#pragma once

#include "core/registry/CommonServiceFactory.h"

namespace Zidavo::Client {

// The registered service of an interface, or nullptr when none is registered.
// Gameplay reaches the layers above it through such optional services.
template <class T>
T* FindService()
{
    using Duvevoze::Common::CommonServiceFactory;
    return CommonServiceFactory::FindService<T>();
}

}  // namespace Zidavo::Client
