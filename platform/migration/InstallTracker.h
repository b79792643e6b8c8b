#pragma once
// InstallTracker: runs the account migration from the earlier native app as
// it is created, keeps the migrated user for the start-up, and keeps an
// update from that app from being reported as a new install. The assembled
// client creates it in the start-up's migrated-user step, before reading
// MigratedUser():
//
//   world.CreateObject("InstallTracker").AddComponent<InstallTracker>();
//   if (auto user = InstallTracker::MigratedUser()) ...
//
// Main thread.
#include <memory>

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace Duvevoze::Common {
struct DeviceUserDto;
}

namespace Talvion {

class InstallTracker : public Engine::Component {
    ENGINE_CLASS(InstallTracker, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<InstallTracker>&) {}
    // The user migrated in this process; null otherwise (also on later starts).
    static const std::shared_ptr<Duvevoze::Common::DeviceUserDto>& MigratedUser() { return migratedUser; }
    static void ResetForTests() { migratedUser.reset(); }

protected:
    void OnCreated() override;

private:
    static inline std::shared_ptr<Duvevoze::Common::DeviceUserDto> migratedUser;
};

}  // namespace Talvion
