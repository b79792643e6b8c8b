// Every text the client asks for in English is in its English table: the
// assembled client loads every scene it builds and opens the screens whose
// texts are asked for only when shown (the storefront, the shortage screen),
// and no key may be missing. A missing key shows its default (or nothing),
// never the text its Part gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "accounts/screens/LoginViewModel.h"
#include "accounts/screens/SettingsViewModel.h"
#include "app/LobbyWiring.h"
#include "app/NewGameWiring.h"
#include "app/StoreScreens.h"
#include "app/TabletLayoutWiring.h"
#include "app/WakeUpClient.h"
#include "content/localization/EnglishTable.h"
#include "content/localization/LocalizationManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "gameplay/consequence/ConsequenceScene.h"
#include "gameplay/endofgame/EndOfGameScene.h"
#include "gameplay/endofturn/EndOfTurnScene.h"
#include "gameplay/legacy/LegacyGameboardScene.h"
#include "gameplay/views/GameboardScene.h"
#include "store/catalogue/StorefrontsManager.h"
#include "store/ports/EconomyPorts.h"
#include "tests/app/WokenClient.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::Modules::Localization::LocalizationManager;
using EnglishTexts = DiceTests::WokenClient;

std::string Listed(const std::vector<std::string>& keys) {
    std::set<std::string> unique(keys.begin(), keys.end());
    std::string text;
    for (const auto& key : unique) text += " " + key;
    return text;
}

void StepFrames(Engine::World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.Step(1.0f / 30);
}

TEST_F(EnglishTexts, EveryKeyOfEveryScreenIsInTheEnglishTable) {
    ASSERT_EQ(LocalizationManager::CurrentLanguageCode(), "en");
    // Every scene the client builds but the start's own, which are in already
    // (the launch scene would start the client over).
    using namespace Zidavo::Client;
    for (const char* scene : {LobbySceneName, NewGameSceneName, StoreScreensSceneName, TabletLayoutSceneName,
                              SettingsViewModel::SceneName, LoginViewModel::SceneName, GameboardSceneName,
                              LegacyGameboardSceneName, EndOfGameSceneName, EndOfTurnOverlaySceneName,
                              GameConsequenceSceneName}) {
        ASSERT_TRUE(World().HasScene(scene)) << scene;
        if (World().FindScene(scene)) continue;
        ASSERT_TRUE(World().LoadScene(scene, Engine::LoadSceneMode::Additive)) << scene;
        StepFrames(World(), 5);
    }
    // The store's screens ask for their texts when shown.
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::StorefrontsManager>());
    CommonServiceFactory::GetService<Zidavo::Client::StorefrontsManager>().ShowMainStorefront("BonusRollStore");
    StepFrames(World(), 60);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IStorefrontOpener>());
    auto& store = CommonServiceFactory::GetService<Zidavo::Client::IStorefrontOpener>();
    store.ShowStorefrontWithMessage(3, "ZizizevEdud", "play", "BonusRollStore");
    StepFrames(World(), 60);
    EXPECT_TRUE(LocalizationManager::MissingKeys().empty()) << "missing English texts:" << Listed(LocalizationManager::MissingKeys());
}

// The texts the terminal showed by their keys or defaults before, each as its
// screen quotes it; and a key is in the table once.
TEST(EnglishTable, HoldsTheScreensTextsOnceEach) {
    std::set<std::string_view> keys;
    for (const auto& [key, text] : Zidavo::Client::EnglishStrings()) EXPECT_TRUE(keys.insert(key).second) << key;
    const auto text = [](std::string_view key) {
        for (const auto& [k, t] : Zidavo::Client::EnglishStrings())
            if (k == key) return std::string(t);
        return std::string("<missing>");
    };
    EXPECT_EQ(text("StorefrontTitleBonusRollStore"), "Bonus Rolls");
    EXPECT_EQ(text("YouNeedAdditionalDiamonds"), "You need an additional {0:n0} {1}");
    EXPECT_EQ(text("YouNeedAdditionalv2"), "You need an additional {0:n0} {1} to {2}. Get some now!");
    EXPECT_EQ(text("PleaseWait"), "Please Wait...");
    EXPECT_EQ(text("BuyMoreItemInStore"), "Buy more {0} in the store");
    EXPECT_EQ(text("FriendlyTimeSpanDays"), "{0:n0}d {1:D2}h {2:D2}m");
    EXPECT_EQ(text("FriendlyTimeSpanDaysV2"), "~d ~h ~m");
    EXPECT_EQ(text("FriendlyTimeSpanSecondsV2"), "~s");
    EXPECT_EQ(text("AutoLoginTitle"), "Welcome back, {0}");
}

}  // namespace
