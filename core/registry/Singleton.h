#pragma once
// Base of library services reached through the registry: created on first use
// and replaceable by registering another instance.
//
//   class FeatureService : public Singleton<FeatureService> { ... };
//   FeatureService::Instance().HasFeature("Maze");

#include "core/registry/CommonServiceFactory.h"

namespace Duvevoze::Common {

template <class T>
class Singleton {
public:
    static T& Instance() { return CommonServiceFactory::GetService<T>(); }

protected:
    Singleton() = default;
};

}  // namespace Duvevoze::Common
