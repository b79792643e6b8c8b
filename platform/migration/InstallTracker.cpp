#include "platform/migration/InstallTracker.h"

#include "platform/migration/NativeMigrator.h"
#include "platform/talvion/TalvionPlatform.h"
#include "records/user/AccountRecords.h"

namespace Talvion {

void InstallTracker::OnCreated() {
    Component::OnCreated();
    const bool migratedBefore = NativeMigrator::HasMigratedAccount(GetWorld());
    migratedUser = NativeMigrator::MigrateAccountIfNeeded(GetWorld());
    // An update from the earlier app is no new install.
    if (migratedBefore || migratedUser) TalvionPlatform::ShouldTrackInstall = false;
}

}  // namespace Talvion
