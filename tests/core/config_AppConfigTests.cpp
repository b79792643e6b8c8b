// App configuration: version parsing and ordering, player switches, and
// clearing all local data (with one file that refuses to go).
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/common/Exceptions.h"
#include "core/config/ClientVersion.h"
#include "core/config/Constants.h"
#include "core/config/FileSystem.h"
#include "tests/core/startup_Fixture.h"

using namespace Zidavo::Client;
using Duvevoze::Common::ClientVersion;
namespace fs = std::filesystem;

namespace StartupTests {
namespace {

TEST(ClientVersionTest, ParsesPartsAndKeepsMissingOnes) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {{"5", "5.0.0"}, {"4.24", "4.24.0"}, {"4.33.5.2", "4.33.5"}, {"4.22.0", "4.22.0"}, {"", "0.0.0"}};
    for (const auto& c : cases) EXPECT_EQ(ClientVersion(c.text).VersionString(), c.expected) << c.text;

    ClientVersion v(1, 2, 3);
    EXPECT_THROW(v.SetVersionString("4.x.1"), Duvevoze::Common::FormatException);
    EXPECT_EQ(v.VersionString(), "1.2.3") << "a bad text changes nothing";
    v.SetVersionString("7");
    EXPECT_EQ(v.VersionString(), "7.2.3") << "missing parts keep their value";
}

TEST(ClientVersionTest, OrdersPartByPartAndHashesLikeThePlatform) {
    EXPECT_GT(ClientVersion("4.33.5"), ClientVersion("4.33.0"));
    EXPECT_GT(ClientVersion("5.0.0"), ClientVersion("4.33.5"));
    EXPECT_LT(ClientVersion("4.23.9"), ClientVersion("4.24.0"));
    EXPECT_GE(ClientVersion("4.24"), ClientVersion(4, 24, 0));
    EXPECT_EQ(ClientVersion("4.24"), ClientVersion(4, 24));
    EXPECT_EQ(ClientVersion(4, 32, 3).GetHashCode(), ((4 * 397) ^ 32) * 397 ^ 3);
    EXPECT_EQ(ClientVersion::MinValue.VersionString(), "0.0.0");
}

class AppConfigTest : public StartupFixture {};

TEST_F(AppConfigTest, PlayerSwitchesOnAFreshInstallAndStoredValues) {
    EXPECT_TRUE(AppConfig::IsAudioEnabled());
    EXPECT_TRUE(AppConfig::IsNotificationSoundEnabled());
    EXPECT_TRUE(AppConfig::AreScratchersEnabled());
    EXPECT_TRUE(AppConfig::PromotedBuddiesActivated());
    EXPECT_FALSE(AppConfig::IsPresenceEnabled());

    world.GetPrefs().SetInt("GAME_SOUND_KEY", 2);
    EXPECT_FALSE(AppConfig::IsAudioEnabled()) << "only 1 is on";
    AppConfig::SetIsNotificationSoundEnabled(false);
    EXPECT_EQ(world.GetPrefs().GetInt("GAME_NOTIFS_SOUND_KEY", -1), 0);
}

TEST_F(AppConfigTest, PresenceIsReadOnceAndWritesAreSeenAtOnce) {
    world.GetPrefs().SetInt("GAME_PRESENCE_KEY", 1);
    EXPECT_TRUE(AppConfig::IsPresenceEnabled());
    world.GetPrefs().SetInt("GAME_PRESENCE_KEY", 0);
    EXPECT_TRUE(AppConfig::IsPresenceEnabled()) << "kept in memory after the first read";
    AppConfig::SetIsPresenceEnabled(false);
    EXPECT_FALSE(AppConfig::IsPresenceEnabled());
    EXPECT_EQ(world.GetPrefs().GetInt("GAME_PRESENCE_KEY", -1), 0);
}

TEST_F(AppConfigTest, PlayerPrefsExtrasRoundTripDates) {
    const auto date = Duvevoze::Common::DateTime::ParseIso("2026-12-27T18:00:00.0000000Z").value();
    PlayerPrefsExtras::SetDateTime("Last", date);
    EXPECT_EQ(PlayerPrefsExtras::GetDateTime("Last", {}), date);
    world.GetPrefs().SetString("Bad", "yesterday");
    EXPECT_EQ(PlayerPrefsExtras::GetDateTime("Bad", date), date);
    EXPECT_TRUE(PlayerPrefsExtras::GetBool("Missing", true));
}

// The process's time zone set to a fixed one for one test, then put back.
class FixedTimeZone {
public:
    explicit FixedTimeZone(const char* zone) {
        if (const char* before = std::getenv("TZ")) _before = before;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~FixedTimeZone() {
        if (_before) setenv("TZ", _before->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> _before;
};

TEST_F(AppConfigTest, PlayerPrefsExtrasKeepADatesKind) {
    using Duvevoze::Common::DateTime;
    using Duvevoze::Common::DateTimeKind;
    const FixedTimeZone eastern("EST5");  // UTC-5 all year
    struct Case {
        const char* what;
        DateTime written;
        const char* stored;
        DateTime read;
    };
    const Case cases[] = {
        {"a local date carries its offset", DateTime(2026, 7, 1, 12, 0, 0, 0, DateTimeKind::Local),
         "2026-07-01T12:00:00.0000000-05:00", DateTime(2026, 7, 1, 12, 0, 0, 0, DateTimeKind::Local)},
        {"a UTC date its Z", DateTime(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc), "2026-03-01T12:00:00.0000000Z",
         DateTime(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc)},
        {"an unspecified date nothing", DateTime(2026, 3, 1, 12, 0, 0, 0), "2026-03-01T12:00:00.0000000",
         DateTime(2026, 3, 1, 12, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        PlayerPrefsExtras::SetDateTime("Date", c.written);
        EXPECT_EQ(world.GetPrefs().GetString("Date", ""), c.stored) << c.what;
        const DateTime read = PlayerPrefsExtras::GetDateTime("Date", {});
        EXPECT_EQ(read.Ticks(), c.read.Ticks()) << c.what;
        EXPECT_EQ(read.Kind(), c.read.Kind()) << c.what;
    }
    // Written in another zone: the same instant on this device's clock
    // (12:00 at UTC+2 is 10:00 UTC, 05:00 here).
    world.GetPrefs().SetString("Date", "2026-03-01T12:00:00.0000000+02:00");
    const DateTime elsewhere = PlayerPrefsExtras::GetDateTime("Date", {});
    EXPECT_EQ(elsewhere.Ticks(), DateTime(2026, 3, 1, 5, 0, 0).Ticks());
    EXPECT_EQ(elsewhere.Kind(), DateTimeKind::Local);
    const DateTime fallback(2000, 1, 1);
    world.GetPrefs().SetString("Date", "2026-03-01T12:00:00.0000000Z+02:00");
    EXPECT_EQ(PlayerPrefsExtras::GetDateTime("Date", fallback).Ticks(), fallback.Ticks()) << "two zone marks";
}

// The real file system, except that deleting one named file fails (as a
// locked file would; tests run as root, where permissions never stop it).
class OneLockedFile : public IFileSystem {
public:
    explicit OneLockedFile(std::string lockedName) : _locked(std::move(lockedName)) {}
    bool DirectoryExists(const fs::path& p) const override { return fs::is_directory(p); }
    std::vector<fs::path> Files(const fs::path& d) const override { return List(d, false); }
    std::vector<fs::path> Directories(const fs::path& d) const override { return List(d, true); }
    void ResetAttributes(const fs::path&) override {}
    void DeleteFile(const fs::path& p) override {
        if (p.filename() == _locked) throw std::runtime_error("file is locked");
        fs::remove(p);
    }
    void DeleteEmptyDirectory(const fs::path& p) override {
        if (!fs::remove(p)) throw std::runtime_error("not removed");
    }

private:
    static std::vector<fs::path> List(const fs::path& d, bool dirs) {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(d))
            if (e.is_directory() == dirs) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string _locked;
};

void Touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

TEST_F(AppConfigTest, ClearAllDataSkipsALockedFileAndDeletesTheRest) {
    const fs::path data = world.GetApplication().PersistentDataPath();
    Touch(data / "LocalGames-v4.dat");
    Touch(data / "Settings-v2.dat");
    Touch(data / "Locked.dat");
    Touch(data / "DiskBasedCacheDirectory" / "User.1v4.dat");
    Touch(data / "RemoteContentCachev6" / "a1b2.png");
    Touch(data / "DownloadableContent" / "Store" / "manifest.json");
    world.GetPrefs().SetInt("GAME_SOUND_KEY", 0);

    IFileSystem::SetCurrent(std::make_shared<OneLockedFile>("Locked.dat"));
    AppConfig::ClearAllData();
    IFileSystem::SetCurrent(nullptr);

    EXPECT_FALSE(fs::exists(data / "LocalGames-v4.dat"));
    EXPECT_FALSE(fs::exists(data / "Settings-v2.dat"));
    EXPECT_TRUE(fs::exists(data / "Locked.dat"));
    EXPECT_FALSE(fs::exists(data / "DiskBasedCacheDirectory"));
    EXPECT_FALSE(fs::exists(data / "RemoteContentCachev6"));
    EXPECT_FALSE(fs::exists(data / "DownloadableContent"));
    EXPECT_FALSE(world.GetPrefs().HasKey("GAME_SOUND_KEY"));
    EXPECT_EQ(CountLogged("Failed to delete"), 1);
    EXPECT_TRUE(Logged("Failed to delete " + (data / "Locked.dat").string() + ": file is locked"));
}

TEST_F(AppConfigTest, ClearAllDataKeepsThePresenceSwitchItHasRead) {
    AppConfig::SetIsPresenceEnabled(true);
    world.GetPrefs().SetInt("GAME_SOUND_KEY", 0);
    AppConfig::ClearAllData();
    EXPECT_FALSE(world.GetPrefs().HasKey("GAME_PRESENCE_KEY")) << "the preference itself is deleted";
    EXPECT_TRUE(AppConfig::IsPresenceEnabled()) << "the value in memory stays";
    EXPECT_TRUE(AppConfig::IsAudioEnabled()) << "the other switches read their stored default again";
}

TEST_F(AppConfigTest, ClearingWithNothingThereSaysSo) {
    AppConfig::ClearDiskBasedCacheIfExists(true);
    EXPECT_TRUE(Logged("Nothing to clear at "));
    FileUtility::DeleteDirectory(world.GetApplication().PersistentDataPath() / "Absent");  // no throw, no log
}

}  // namespace
}  // namespace StartupTests

namespace StartupTests {
namespace {

TEST(Constants, TheWebPagesAreTheBuildSettingsTestAddresses) {
    // The documented test values of cmake/BuildSettings.cmake.
    EXPECT_STREQ(Zidavo::Client::Constants::privacyPolicyURL, "https://www.dice.test/privacy");
    EXPECT_STREQ(Zidavo::Client::Constants::termsOfServiceURL, "https://www.dice.test/terms");
    EXPECT_STREQ(Zidavo::Client::Constants::customerSupportURL, "https://support.dice.test/contact");
}

}  // namespace
}  // namespace StartupTests
