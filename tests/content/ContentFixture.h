/*
 * Gives each test that derives from it a world of its own and resets the localization manager's
 * static state before and after. A test packs its string tables as JSON text resources and sets
 * the device locale through the native bridge before running the code that reads them. Problems
 * are then checked by counting the warnings logged on that world's console.
 */
#pragma once
// A quiet world with string tables packed by the test, and the localization
// manager back at its first-use state around each test.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/localization/LocalizationContent.h"
#include "content/localization/LocalizationManager.h"
#include "engine/World.h"
#include "platform/EngineDeviceInfo.h"
#include "tests/support/QuietWorld.h"

namespace ContentTests {

using Zidavo::Client::Modules::Localization::LocalizationManager;

class ContentTest : public ::testing::Test {
protected:
    Engine::World world{DiceTests::QuietWorld()};

    ContentTest() {
        LocalizationManager::ResetForTests();
        LocalizationManager::SetThemes({"Varo", "Vuzezuv", "Orvik", "Swapped"}, [] { return 1; });
    }
    ~ContentTest() override {
        LocalizationManager::ResetForTests();
        LocalizationManager::SetThemes({}, nullptr);
    }

    // Packs a table of (key, text) rows in this order (a key may repeat).
    void Pack(const std::string& language, const std::vector<std::pair<std::string, std::string>>& rows) {
        // Builds two parallel arrays matched by position: rows (a, x) and (b, y) become
        // "_keys":["a","b"] and "_values":["x","y"].
        std::string keys, values;
        JoinRows(rows, keys, values);
        world.GetResources().SetText(Zidavo::Client::LocalizationContent::ResourcePath(language),
                                     "{\"_keys\":[" + keys + "],\"_values\":[" + values + "]}");
    }
    void DeviceLocale(const char* locale) {
        world.GetNativeBridge().Answer(Zidavo::Client::EngineDeviceInfo::NativeClass, "getLocale", locale);
    }
    std::size_t Warnings(const char* fragment) {
        std::size_t n = 0;
        for (const auto& line : world.GetConsole().Lines(Engine::LogChannel::Warning))
            if (line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
    static std::string Text(const std::string* answer) { return answer ? *answer : std::string("<null>"); }

private:
    static void JoinRows(const std::vector<std::pair<std::string, std::string>>& rows, std::string& keys,
                              std::string& values) {
        // Text is copied as it stands, so a quote or backslash must come already escaped for JSON.
        // Testing only keys for the comma is enough, since even an empty key adds two quotes.
        for (const auto& [k, v] : rows) {
            if (!keys.empty()) keys += ',', values += ',';
            keys += '"' + k + '"';
            values += '"' + v + '"';
        }
    }
};

}  // namespace ContentTests
