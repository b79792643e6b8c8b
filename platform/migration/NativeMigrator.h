#pragma once
// NativeMigrator: the two one-time migrations from the earlier native app of
// the game, read through its native storage class on the device:
//
//   auto user = NativeMigrator::MigrateAccountIfNeeded(world);   // once per install
//   NativeMigrator::MigrateIfNeeded(world);   // tutorial progress, until it completes once
//
// The account record of the earlier app holds the session secret: neither
// the record nor any of its fields is ever logged; a failure logs only the
// error text. A migrated social-network token is held in memory only (never
// written), until the start-up takes it.
//
// Without an earlier app the native class answers nothing (or fails, on a
// host that has none): no user. Main thread; the native calls are synchronous.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class World;
}
namespace Duvevoze::Common {
struct DeviceUserDto;
}

namespace Talvion {

class NativeMigrator {
public:
    static constexpr const char* LegacyStorageClass = "com.dice.client.LegacyStorage";
    static constexpr const char* HasMigratedAccountKey = "HasMigratedAccount";
    static constexpr const char* HasMigratedKey = "HasMigrated";
    static constexpr std::string_view LessonSuffix = ".ftue_lesson_completed";
    // The earlier app's prefix before each tutorial-state key (as long as "bv_limited_events").
    static constexpr std::size_t LimitedEventPrefixLength = 17;
    // Fields of the earlier app's user record, separated by '|'.
    static constexpr std::size_t UserRecordFields = 17;

    // Null when the migration ran before (whatever its outcome) or found no
    // user; marks it as run.
    static std::shared_ptr<Duvevoze::Common::DeviceUserDto> MigrateAccountIfNeeded(Engine::World& world);
    static bool HasMigratedAccount(Engine::World& world);
    static void SetHasMigratedAccount(Engine::World& world, bool done);

    // The tutorial progress, marked done only once it completed; waits (for
    // a later start) while no tutorial manager is registered.
    static void MigrateIfNeeded(Engine::World& world);
    static bool HasMigrated(Engine::World& world);
    static void SetHasMigrated(Engine::World& world, bool done);

    // The social-network token of a migrated non-guest user. Taking it
    // leaves none behind.
    static const std::optional<std::string>& MigratedFacebookAccessToken() { return migratedFacebookAccessToken; }
    static std::optional<std::string> TakeMigratedFacebookAccessToken();

    // The earlier app kept no lesson state the tutorial manager can read.
    static bool HasMigratedAccountSeenFtueLessonId(const std::string&) { return false; }

    static void ResetForTests() { migratedFacebookAccessToken.reset(); }

private:
    static std::shared_ptr<Duvevoze::Common::DeviceUserDto> MigrateAccount(Engine::World& world);
    static bool Migrate(Engine::World& world);
    static void HandleOccurences(Engine::World& world, const std::string& key, int count);

    static inline std::optional<std::string> migratedFacebookAccessToken;
};

}  // namespace Talvion
