// The weekly challenge entry's place in the assembled client's main menu
// carries the position driver a passenger beside it follows: a passenger
// that starts level with it stays while the driver rises by less than the
// passenger's height and goes down with it.
#include <gtest/gtest.h>

#include <cmath>

#include "app/EventsWiring.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "games/lobby/MainMenuViewModel.h"
#include "tests/app/WokenClient.h"
#include "ui/widgets/layout/CameraPlacement.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using namespace Zidavo::Client;

using WeeklyChallengeEntryDriver = DiceTests::WokenClient;

TEST_F(WeeklyChallengeEntryDriver, APassengerBesideTheEntryFollowsItsDriver) {
    Engine::World& world = World();
    for (int i = 0; i < 90 && !CommonServiceFactory::ServiceExists<MainMenuViewModel>(); ++i) world.Step(1.0f / 60);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<MainMenuViewModel>());
    Engine::GameObject* place = nullptr;
    for (int i = 0; i < 30 && !place; ++i) {
        place = world.FindObject("WeeklyChallengeEntry");
        world.Step(1.0f / 60);
    }
    ASSERT_NE(place, nullptr);
    Engine::GameObject* driverObject = place->Find("WeeklyChallengePositionDriver");
    ASSERT_NE(driverObject, nullptr);
    ASSERT_NE(driverObject->GetComponent<PositionDriver>(), nullptr);
    driverObject->SetActive(true);  // as while the entry shows

    auto& passengerObject = world.CreateObject("Passenger", place);
    auto& rect = passengerObject.AddComponent<Engine::UI::RectTransform>();
    rect.SetSizeDelta({100, 50});
    passengerObject.GetTransform().SetLocalPosition({10, 0});  // level with the driver, beside it
    auto& passenger = passengerObject.AddComponent<PositionPassenger>();
    for (int i = 0; i < 30 && !passenger.IsInitialised(); ++i) world.Step(1.0f / 60);
    ASSERT_TRUE(passenger.IsInitialised()) << "it found the entry's driver";
    auto& driver = driverObject->GetTransform();
    const Engine::Vec2 start = passengerObject.GetTransform().Position();
    const Engine::Vec2 driverStart = driver.Position();

    struct Row {
        float driverRise;
        float passengerY;  // relative to where it started
    };
    const Row rows[] = {{20, 0}, {49, 0}, {80, 30}, {-40, -40}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.driverRise);
        driver.SetPosition({driverStart.x, driverStart.y + row.driverRise});
        world.Step(1.0f / 60);
        EXPECT_NEAR(passengerObject.GetTransform().Position().y, start.y + row.passengerY, 0.01f);
        EXPECT_NEAR(passengerObject.GetTransform().Position().x, driverStart.x, 0.01f) << "it keeps to the driver's x";
    }
}

TEST_F(WeeklyChallengeEntryDriver, TheEntryTheClientMakesIsThePassengerOfItsPlacesDriver) {
    Engine::World& world = World();
    for (int i = 0; i < 90 && !world.FindObject("WeeklyChallengeEntry"); ++i) world.Step(1.0f / 60);
    Engine::GameObject* place = world.FindObject("WeeklyChallengeEntry");
    ASSERT_NE(place, nullptr);
    Engine::GameObject* driverObject = place->Find("WeeklyChallengePositionDriver");
    ASSERT_NE(driverObject, nullptr);
    // As the entry's maker does once a challenge is ready: the entry under its place, the driver shown.
    Engine::GameObject* entry = world.Instantiate(WeeklyChallengeMenuEntryTemplate, place);
    ASSERT_NE(entry, nullptr);
    driverObject->SetActive(true);
    auto* passenger = entry->GetComponent<PositionPassenger>();
    ASSERT_NE(passenger, nullptr) << "the weekly entry follows its place's driver";
    auto& rect = *entry->GetComponent<Engine::UI::RectTransform>();
    rect.SetSizeDelta({600, 120});
    // Away from the origin, which counts as not yet measured.
    place->GetTransform().SetPosition({200, 700});
    for (int i = 0; i < 30 && !passenger->IsInitialised(); ++i) world.Step(1.0f / 60);
    ASSERT_TRUE(passenger->IsInitialised());
    const float height = std::abs(rect.GetWorldCorners()[2].y - rect.GetWorldCorners()[0].y);
    ASSERT_GT(height, 0.0f);
    const Engine::Vec2 start = entry->GetTransform().Position();
    auto& driver = driverObject->GetTransform();
    const Engine::Vec2 driverStart = driver.Position();

    struct Row {
        float driverRise;  // in entry heights
        float entryRise;
    };
    const Row rows[] = {{0.5f, 0}, {1.5f, 0.5f}, {-1, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.driverRise);
        driver.SetPosition({driverStart.x, driverStart.y + row.driverRise * height});
        world.Step(1.0f / 60);
        EXPECT_NEAR(entry->GetTransform().Position().y, start.y + row.entryRise * height, 0.01f);
    }
}

}  // namespace
