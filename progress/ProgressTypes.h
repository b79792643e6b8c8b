#pragma once
// The progress layer's classes created by name: the awards manager and the
// stats manager, registered singletons of the start-up.
namespace Zidavo::Client {

void RegisterProgressTypes();

}  // namespace Zidavo::Client
