// The assembled client's sounds and packed files: the main scene carries the
// audio manager (registered for the framework's sound triggers too) and the
// event sound player, whose table's event types the client registered; the
// streaming-assets folder is the data folder's "StreamingAssets".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ClientFolders.h"
#include "app/ClientSounds.h"
#include "content/audio/AudioManager.h"
#include "content/audio/EventSoundPlayer.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/ui/controls/AudioSource.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "tests/app/WokenClient.h"
#include "ui/framework/bindings/effect/EffectBindings.h"

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::AudioManager;
using Zidavo::Client::EventSoundPlayer;

class ClientSounds : public DiceTests::WokenClient {};

TEST_F(ClientSounds, GameEventsPlayTheirClipsThroughTheMainScenesAudioManager) {
    for (int i = 0; i < 5; ++i) World().Step(1.0f / 60);
    ASSERT_EQ(World().FindObjectsOfType<AudioManager>().size(), 1u);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<AudioManager>());
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<KivoGUI::IAudioManager>());
    auto* player = World().FindObjectOfType<EventSoundPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsInitialised());
    for (const char* type : {"GameOverEvent", "PlayedTurnEvent"}) EXPECT_TRUE(EventSoundPlayer::IsEventTypeKnown(type)) << type;

    Zidavo::Client::GameOverEvent over(nullptr, nullptr, nullptr);
    DomainEvents::Raise(over);
    Zidavo::Client::PlayedTurnEvent turn;
    DomainEvents::Raise(turn);
    auto* source = CommonServiceFactory::GetService<AudioManager>().GetComponent<Engine::UI::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->OneShots(), (std::vector<std::string>{"game_over", "turn_played"}));
    EXPECT_FALSE(World().GetConsole().Contains(Engine::LogChannel::Warning, "EventSoundPlayer"));
}

TEST_F(ClientSounds, TheStreamingAssetsFolderIsTheDataFoldersStreamingAssets) {
    const auto& app = World().GetApplication();
    EXPECT_EQ(app.StreamingAssetsPath(), app.PersistentDataPath() / "StreamingAssets");
}

}  // namespace
