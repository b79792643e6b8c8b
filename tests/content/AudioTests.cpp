// The audio manager and its player over the engine's recording audio source,
// and the event sound player's subscriptions by configured event names.
#include <gtest/gtest.h>

#include "content/audio/AudioManager.h"
#include "content/audio/EventSoundPlayer.h"
#include "core/config/AppConfig.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "tests/ui/framework/FrameworkFixture.h"

namespace {

using namespace Zidavo::Client;
using Duvevoze::Client::Services::DomainEvents;

// The event types carry no data; a test tells them apart by type alone. All three are registered
// by name in SetUp, which lets a test leave a known type unmapped.
struct DiceRolledEvent : Duvevoze::Common::IDomainEvent {};
struct TurnPassedEvent : Duvevoze::Common::IDomainEvent {};
struct ChatOpenedEvent : Duvevoze::Common::IDomainEvent {};

// Gives a test an audio source that records what it is told to play, so results are read from
// OneShots and from the console's warnings. The source and audio pointers stay null until
// MakeAudio, which lets a test run events with no manager present.
class AudioTest : public KivoGUI::Testing::FrameworkTest {
protected:
    Engine::UI::AudioSource* source = nullptr;
    AudioManager* audio = nullptr;

    void SetUp() override {
        AppConfig::SetIsAudioEnabled(true);
        // The name table and the sound setting are reached through static calls and so outlast one
        // test. They are put back here and again in TearDown, so neither an earlier test nor a
        // later one is affected.
        EventSoundPlayer::ResetEventTypesForTests();
        EventSoundPlayer::RegisterEventType<DiceRolledEvent>("DiceRolledEvent");
        EventSoundPlayer::RegisterEventType<TurnPassedEvent>("TurnPassedEvent");
        EventSoundPlayer::RegisterEventType<ChatOpenedEvent>("ChatOpenedEvent");
    }
    void TearDown() override {
        EventSoundPlayer::ResetEventTypesForTests();
        AppConfig::SetIsAudioEnabled(true);
    }

    // Puts the source on the object before the manager that plays through it, and fills in the
    // clip names before any frame. The manager registers itself when it starts, so callers must
    // step the world before it can be found as a service.
    void MakeAudio(std::vector<std::string> clips) {
        Engine::World::BuildScope scope(world);
        auto& object = world.CreateObject("Audio");
        source = &object.AddComponent<Engine::UI::AudioSource>();
        audio = &object.AddComponent<AudioManager>();
        for (auto& name : clips) audio->_clips.push_back({name});
    }
    // Matches whole lines, not fragments; the comparison adds 1 or 0.
    std::size_t Warnings(const std::string& text) {
        std::size_t n = 0;
        for (const auto& line : world.GetConsole().Lines(Engine::LogChannel::Warning)) n += line.text == text;
        return n;
    }
    std::size_t AllWarnings() { return world.GetConsole().Lines(Engine::LogChannel::Warning).size(); }
    using Plays = std::vector<std::string>;
};

TEST_F(AudioTest, ClipsPlayByNameOnceEachAndTheLaterOfTwoNamesakesPlays) {
    MakeAudio({"roll", "click", "roll"});
    world.Step(0.016f);
    // The clips are only names here; the later "roll" entry is the one kept.
    audio->Play("roll");
    audio->Play("click");
    audio->Play("roll");
    EXPECT_EQ(source->OneShots(), (Plays{"roll", "click", "roll"}));
    EXPECT_EQ(AllWarnings(), 0u);
    // The one manager is registered under its own type and under the framework's interface, so
    // code that knows just one of them can find it.
    EXPECT_TRUE(Duvevoze::Common::CommonServiceFactory::ServiceExists<AudioManager>());
    EXPECT_TRUE(Duvevoze::Common::CommonServiceFactory::ServiceExists<KivoGUI::IAudioManager>());
}

TEST_F(AudioTest, SoundOffPlaysNothingSilentlyAndAnUnknownNameWarnsEitherWay) {
    MakeAudio({"roll"});
    world.Step(0.016f);
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "sound on" : "sound off");
        AppConfig::SetIsAudioEnabled(on);
        const std::size_t warnings = AllWarnings();
        const std::size_t plays = source->OneShots().size();
        audio->Play("roll");
        EXPECT_EQ(source->OneShots().size(), plays + (on ? 1 : 0));
        EXPECT_EQ(AllWarnings(), warnings);
        // An unknown name must warn even with the sound off, so the name has to be looked up
        // before the setting can end the call. The two bad names add two warnings and no plays in
        // either pass.
        audio->Play("boom");
        audio->Play("");
        EXPECT_EQ(source->OneShots().size(), plays + (on ? 1 : 0));
        EXPECT_EQ(AllWarnings(), warnings + 2);
        EXPECT_EQ(world.GetConsole().Lines(Engine::LogChannel::Warning).back().text,
                  "Failed to find audo clip named [] to play");
    }
    // One warning from the pass with sound on and one from the pass with sound off.
    EXPECT_EQ(Warnings("Failed to find audo clip named [boom] to play"), 2u);
}

// Sets the mappings inside the build scope, before the player runs a frame and subscribes from
// them. The world owns the player; the reference is valid as long as its object lives.
EventSoundPlayer& MakePlayer(Engine::World& world, std::vector<EventToAudioClipMapping> mappings) {
    Engine::World::BuildScope scope(world);
    auto& player = world.CreateObject("Sounds").AddComponent<EventSoundPlayer>();
    player._eventToAudioClipMappings = std::move(mappings);
    return player;
}

TEST_F(AudioTest, EventsPlayTheirMappedClipsOnceAndOtherTypesNothing) {
    MakeAudio({"X", "Y"});
    auto& player = MakePlayer(world, {{"DiceRolledEvent", "X"}, {"TurnPassedEvent", "Y"}});
    world.Step(0.016f);
    // The second step is needed: the manager registers in the first, and the player subscribes
    // when it next looks for it.
    world.Step(0.016f);
    ASSERT_TRUE(player.IsInitialised());
    DomainEvents::Raise(DiceRolledEvent{});
    EXPECT_EQ(source->OneShots(), Plays{"X"});
    DomainEvents::Raise(TurnPassedEvent{});
    EXPECT_EQ(source->OneShots(), (Plays{"X", "Y"}));
    // This type is registered but has no mapping, so raising it must neither play a clip nor warn.
    DomainEvents::Raise(ChatOpenedEvent{});
    EXPECT_EQ(source->OneShots(), (Plays{"X", "Y"}));
    EXPECT_EQ(AllWarnings(), 0u);
}

// Each mapping is its own subscription, while the table keeps one clip per
// type: a type listed twice plays the later clip twice.
TEST_F(AudioTest, ATypeListedTwicePlaysTheLaterClipTwice) {
    MakeAudio({"X", "Y"});
    // The second DiceRolledEvent entry replaces X with Y in the table but adds a subscription of
    // its own, so one roll gives Y, Y. The entry between them keeps its X and plays it once.
    auto& player = MakePlayer(world, {{"DiceRolledEvent", "X"}, {"TurnPassedEvent", "X"}, {"DiceRolledEvent", "Y"}});
    world.Step(0.016f);
    world.Step(0.016f);
    ASSERT_TRUE(player.IsInitialised());
    DomainEvents::Raise(DiceRolledEvent{});
    EXPECT_EQ(source->OneShots(), (Plays{"Y", "Y"}));
    DomainEvents::Raise(TurnPassedEvent{});
    EXPECT_EQ(source->OneShots(), (Plays{"Y", "Y", "X"}));
    EXPECT_EQ(AllWarnings(), 0u);
}

TEST_F(AudioTest, AnEmptyClipNameAsksForTheEmptyNameAndAnUnknownTypeIsNamed) {
    MakeAudio({"X"});
    // An empty clip name is not skipped: the event is subscribed and asks the manager for "",
    // which brings the manager's own warning. The unknown type is reported once and does not stop
    // the mapping beside it from working.
    MakePlayer(world, {{"ChatOpenedEvent", ""}, {"NoSuchEvent", "X"}});
    world.Step(0.016f);
    world.Step(0.016f);
    EXPECT_EQ(Warnings("EventSoundPlayer: Unknown event type NoSuchEvent"), 1u);
    DomainEvents::Raise(ChatOpenedEvent{});
    EXPECT_TRUE(source->OneShots().empty());
    EXPECT_EQ(Warnings("Failed to find audo clip named [] to play"), 1u);
}

TEST_F(AudioTest, EventsBeforeTheAudioManagerPlayNothingAndLaterOnesPlay) {
    auto& player = MakePlayer(world, {{"DiceRolledEvent", "X"}});
    for (int i = 0; i < 10; ++i) world.Step(0.016f);
    // Raised with no manager and so no subscription. The event is lost, not queued: OneShots is
    // still empty after the player has subscribed below.
    DomainEvents::Raise(DiceRolledEvent{});
    EXPECT_FALSE(player.IsInitialised());
    MakeAudio({"X"});
    world.Step(0.016f);  // the manager registers when it starts
    world.Step(0.016f);  // the player subscribes on its next check
    ASSERT_TRUE(player.IsInitialised());
    EXPECT_TRUE(source->OneShots().empty());
    DomainEvents::Raise(DiceRolledEvent{});
    EXPECT_EQ(source->OneShots(), Plays{"X"});
}

}  // namespace
