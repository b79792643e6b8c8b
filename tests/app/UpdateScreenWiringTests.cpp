// The assembled client's update screen: its two buttons' captions come from
// their keys through the post-processors placed beside them, and its store
// badge is the picture of the player's language, or the generic one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/PlatformPeriphery.h"
#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizedComponents.h"
#include "core/events/DomainEvents.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Assets.h"
#include "engine/ui/controls/StyledText.h"
#include "platform/update/AppUpdateDesiredEvent.h"
#include "platform/update/UpdateAppViewModel.h"
#include "records/envelope/ServiceRecords.h"
#include "tests/app/WokenClient.h"

namespace {

using namespace Zidavo::Client;
using Zidavo::Client::Modules::Localization::LocalizationManager;

class UpdateScreenWiring : public DiceTests::WokenClient {
protected:
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) World().Step(1.0f / 60);
    }
    UpdateAppViewModel& ShowOffer() {
        auto* screen = World().FindObjectOfType<UpdateAppViewModel>(true);
        EXPECT_NE(screen, nullptr);
        auto update = std::make_shared<Duvevoze::Common::ClientUpdate>();
        update->UpdateTitle = std::string("Update");
        update->UpdateMessage = std::string("A new version of the game is ready.");
        update->UpdateUrl = std::string("https://store.example.com/apps/dice");
        AppUpdateDesiredEvent e;
        e.UpdateData = update;
        Duvevoze::Client::Services::DomainEvents::Raise(e);
        Step(5);
        return *screen;
    }
};

TEST_F(UpdateScreenWiring, TheButtonsCaptionsComeFromTheirKeysThroughTheirPostProcessors) {
    UpdateAppViewModel& screen = ShowOffer();
    ASSERT_TRUE(screen.GetGameObject().ActiveInHierarchy());
    Engine::GameObject* update = screen.GetGameObject().Find("UpdateApp/Label");
    Engine::GameObject* later = screen.GetGameObject().Find("Dismiss/Label");
    ASSERT_TRUE(update && later);
    struct Row {
        Engine::GameObject* label;
        const char* key;
        std::string shown;    // the designed English text, post-processed
        const char* english;  // what the table keeps for the key
    } rows[] = {
        {update, UpdateAppCaptionKey, update->GetComponent<Engine::UI::Text>() ? update->GetComponent<Engine::UI::Text>()->GetText() : "",
         "Update"},
        {later, UpdateAppLaterCaptionKey,
         later->GetComponent<Engine::UI::StyledText>() ? later->GetComponent<Engine::UI::StyledText>()->GetText() : "", "later"},
    };
    EXPECT_EQ(rows[0].shown, "UPDATE") << "LocalizeText, then Uppercase";
    EXPECT_EQ(rows[1].shown, "Maybe Later") << "LocalizeRichText, then the prefix, then CapitalizeWords";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        auto* localize = row.label->GetComponent<LocalizedTextBase>();
        ASSERT_NE(localize, nullptr);
        EXPECT_EQ(localize->LocalizationKey(), row.key);
        EXPECT_FALSE(localize->LocalizationContext().empty()) << "a note for the translators";
        // A key no table has yet keeps its designed text as its English.
        const std::string* stored = LocalizationManager::GetString(row.key);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(*stored, row.english);
    }
    // The update caption's chain as placed: a translation's leading
    // courtesy word goes before the capitals (in the other order it would stay).
    EXPECT_EQ(update->GetComponent<LocalizedTextBase>()->PostProcess(std::string("Please update now")),
              std::optional<std::string>("UPDATE NOW"));
}

TEST_F(UpdateScreenWiring, TheStoreBadgeIsTheGenericPictureWhenTheLanguageHasNone) {
    UpdateAppViewModel& screen = ShowOffer();
    Engine::GameObject* badge = screen.GetGameObject().Find("StoreBadge");
    ASSERT_NE(badge, nullptr);
    auto* localize = badge->GetComponent<LocalizeImage>();
    ASSERT_NE(localize, nullptr);
    EXPECT_EQ(localize->ImageNameFormat(), "UpdateAppStoreBadge_{0}");
    auto sprite = Engine::UI::SpriteOf(badge->GetComponent<Engine::UI::Image>()->Sprite());
    ASSERT_NE(sprite, nullptr) << "no badge packed for " << LocalizationManager::CurrentLanguageCode();
    EXPECT_EQ(sprite->name, "UpdateAppStoreBadge");

    // A language change while shown picks again: still none packed, still the generic one.
    badge->GetComponent<Engine::UI::Image>()->SetSprite(Engine::Value());
    LocalizationManager::SetOverrideLanguage(std::string("fr"));
    Step(2);
    sprite = Engine::UI::SpriteOf(badge->GetComponent<Engine::UI::Image>()->Sprite());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "UpdateAppStoreBadge");
    LocalizationManager::SetOverrideLanguage(std::nullopt);
}

}  // namespace
