// The main of every test executable: GoogleTest with one listener that
// resets process-wide state around each test (see TestIsolation.h).
#include <gtest/gtest.h>

#include <vector>

#include "core/commands/CommandRegistry.h"
#include "core/config/AppConfig.h"
#include "core/events/DomainEvents.h"
#include "core/registry/ApplicationRoutines.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ServiceUtility.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/WakeUpSteps.h"
#include "core/time/DateTimeExtensions.h"
#include "engine/Assert.h"
#include "engine/DurableFile.h"
#include "engine/Reflection.h"
#include "tests/main/TestIsolation.h"

namespace DiceTests {

namespace {

std::vector<Reset>& Resets() {
    static std::vector<Reset> resets;
    return resets;
}

void ResetCore() {
    // Services first: their destructors may still unregister handlers or commands.
    Duvevoze::Common::CommonServiceFactory::UnregisterAll();
    Duvevoze::Client::Services::DomainEvents::Reset();
    Duvevoze::Common::CommandRegistry::Instance().Clear();
    Duvevoze::Common::ApplicationRoutines::SetHost(nullptr);
    Duvevoze::Common::ServiceUtility::ResetWaits();
    Zidavo::Client::WakeUpProviders::ClearForTests();
    Zidavo::Client::Bootstrap::ResetForTests();
    Zidavo::Client::AppConfig::ResetForTests();
    Zidavo::Client::SceneLoader::ResetForTests();
    Zidavo::Client::TimeTextSources::Reset();
    // The engine's: classes found by name, and assertions that the start-up turns into exceptions.
    Engine::TypeRegistry::Instance().ClearForTests();
    Engine::Assert::SetRaiseExceptions(false);
    // Writes a test left failing, and the notice of them.
    Engine::FileLayer::SetCurrent(nullptr);
    Engine::ResetFailedWritesForTests();
}

class IsolatingListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { ResetProcessState(); }
    void OnTestEnd(const testing::TestInfo&) override { ResetProcessState(); }
};

}  // namespace

bool AddReset(Reset reset) {
    Resets().push_back(reset);
    return true;
}

void ResetProcessState() {
    // Higher layers first: their state may hold services of the core.
    for (Reset reset : Resets()) reset();
    ResetCore();
}

}  // namespace DiceTests

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new DiceTests::IsolatingListener);
    return RUN_ALL_TESTS();
}
