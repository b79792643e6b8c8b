// The notice of a save that failed: the alert every screen and the terminal
// show, once per spell of failures, and the kept writes made again every few
// seconds until they are in.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "app/FailedWriteNotices.h"
#include "core/events/DomainEvents.h"
#include "engine/DurableFile.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/alerts/AlertEvent.h"

namespace {

std::system_error Failure(int error) { return std::system_error(error, std::generic_category(), "cannot write x.tmp"); }

TEST(FailedWriteNotices, AFullDiskIsToldOnceAndTheKeptWriteIsMadeAgainUntilItIsIn) {
    Engine::World world(DiceTests::QuietWorld());
    world.CreateObject("Bootstrap").AddComponent<Zidavo::Client::FailedWriteNotices>();
    std::vector<std::string> alerts;
    auto onAlert = Duvevoze::Client::Services::DomainEvents::Subscribe<KivoGUI::AlertEvent>(
        [&](const KivoGUI::AlertEvent& alert) { alerts.push_back(alert.Title + " / " + alert.Message); });

    int attempts = 0;
    bool room = false;
    const std::function<void()> again = [&] {
        ++attempts;
        if (room) Engine::ForgetFailedWrite("/data/PurchaseJournal-v1.json");
    };
    Engine::ReportFailedWrite("/data/PurchaseJournal-v1.json", Failure(ENOSPC), "your purchase", again);
    Engine::ReportFailedWrite("/data/GameTurnDtos-v1.dat", Failure(ENOSPC), "your games and account");
    DiceTests::StepFrames(world, 2);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "Not enough space / There is not enough space to save your purchase. Free some space on this "
                         "device: it is saved as soon as there is room.");

    // Every few seconds the kept write is made again; still full, nothing more is said.
    DiceTests::StepFrames(world, static_cast<int>(Zidavo::Client::FailedWriteNotices::RetrySeconds * 60) + 2);
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(alerts.size(), 1u);
    room = true;
    DiceTests::StepFrames(world, static_cast<int>(Zidavo::Client::FailedWriteNotices::RetrySeconds * 60) + 2);
    EXPECT_EQ(attempts, 2);
    EXPECT_FALSE(Engine::HasFailedWrites());
    DiceTests::StepFrames(world, static_cast<int>(Zidavo::Client::FailedWriteNotices::RetrySeconds * 60) + 2);
    EXPECT_EQ(attempts, 2) << "nothing kept, nothing retried";

    // A later failure of another kind starts a new spell and says why.
    Engine::ReportFailedWrite("/data/PlayerPrefs.json", Failure(EROFS), "your settings", [] {});
    DiceTests::StepFrames(world, 1);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[1], std::string("Cannot save / The client cannot save your settings (") + std::strerror(EROFS) +
                             "). It tries again every few seconds.");
}

}  // namespace
