// The decorative, timed and count-up behaviours as the client's own screens
// place them: the board's five-of-a-kind celebration and restart banner, and
// the end-of-game tally's final scores and winner badge. Each row is a moment
// after the screen shows it and what the behaviour has done by then.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Animator.h"
#include "engine/ui/controls/Assets.h"
#include "engine/ui/controls/StyledText.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/board/LocalGameRecord.h"
#include "gameplay/endofgame/EndOfGameViewModel.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/views/CelebrationEffects.h"
#include "gameplay/views/GameboardScene.h"
#include "gameplay/views/GameplayPopups.h"
#include "services/features/FeatureService.h"
#include "tests/app/WokenClient.h"
#include "ui/widgets/animation/LoopingEffects.h"
#include "ui/widgets/animation/TimedBehaviours.h"
#include "ui/widgets/text/IntLerpAnimation.h"

namespace {

using Engine::GameObject;

// One frame of the simulated clock. Time moves only when a test steps the world, so the same
// number of frames passes on a fast or a slow machine.
constexpr float EffectsFrame = 1.0f / 60;

// A moment of a screen's timeline and what must hold then.
struct EffectsMoment {
    // Seconds since Play was called, not since the previous moment.
    float at;
    const char* what;
    std::function<void()> check;
};

// Adds a frame-stepped timeline and a few look-ups to the woken client. The look-ups return
// values, and gtest's ASSERT macros need a void function, so they record a failure with EXPECT and
// hand back something the caller can still use.
class ScreenEffectsWiringTest : public DiceTests::WokenClient {
protected:
    // Steps the fake clock through the moments, in order, from now.
    void Play(const std::vector<EffectsMoment>& moments)
    {
        float now = 0;
        for (const EffectsMoment& m : moments) {
            // The half frame absorbs float rounding, so the loop stops on the frame nearest the
            // wanted time. For 0.05 it steps at 0, 0.0167 and 0.0333, then stops at 0.05, three
            // frames in. A moment whose time has already passed steps nothing and is checked on
            // the current frame.
            while (now + EffectsFrame / 2 < m.at) {
                World().Step(EffectsFrame);
                now += EffectsFrame;
            }
            SCOPED_TRACE(m.what);
            m.check();
        }
    }

    // The popups host of the board's scene as the client builds it.
    std::vector<Zidavo::Client::GameplayPopupsViewModel*> BoardPopups()
    {
        std::vector<Zidavo::Client::GameplayPopupsViewModel*> found;
        Engine::Scene* board = World().LoadScene(Zidavo::Client::GameboardSceneName, Engine::LoadSceneMode::Additive);
        EXPECT_NE(board, nullptr);
        World().Step(EffectsFrame);
        // A failed load leaves the list empty, and the callers' check for exactly one host then
        // ends the test. The search passes true to take in inactive objects too, as a popup may be
        // hidden until it is shown.
        if (board)
            for (GameObject* root : board->RootObjects())
                for (auto* popups : root->GetComponentsInChildren<Zidavo::Client::GameplayPopupsViewModel>(true))
                    found.push_back(popups);
        return found;
    }

    static GameObject& Part(GameObject& root, const char* path)
    {
        GameObject* part = root.Find(path);
        EXPECT_NE(part, nullptr) << path;
        // Falling back to the root keeps the reference valid after a missing part. The test has
        // already failed by then, so later checks against the wrong object only add noise.
        return part ? *part : root;
    }

    static std::string SpriteName(const Engine::UI::Image& image)
    {
        auto sprite = image.Sprite().TryAs<std::shared_ptr<Engine::UI::Sprite>>();
        // An image with no sprite, or with a null one, gives an empty name. That cannot pass the
        // sparkle's prefix check below.
        return sprite && *sprite ? (*sprite)->name : std::string();
    }
};

TEST_F(ScreenEffectsWiringTest, TheBoardsFiveOfAKindCelebrationBringsItsPartsInEachTimeItShows)
{
    auto popups = BoardPopups();
    ASSERT_EQ(popups.size(), 1u) << "the board's popups host";
    GameObject& host = popups.front()->GetGameObject();
    GameObject& celebration = Part(host, "FiveOfAKindCelebration");
    auto& words = *celebration.GetComponent<Engine::UI::Text>();
    auto& animator = *celebration.GetComponent<Engine::UI::Animator>();
    GameObject& rays = Part(celebration, "Rays");
    GameObject& glow = Part(celebration, "Glow");
    GameObject& flash = Part(celebration, "Flash");
    GameObject& stars = Part(celebration, "Stars");
    GameObject& sparkle = Part(celebration, "Sparkle");
    GameObject& dice = Part(celebration, "Dice");
    ASSERT_TRUE(stars.GetComponent<Zidavo::Client::Blink2dRectMask>()) << "the stars' rectangle is what blinks";
    // Writes one digit per direct child, in child order: 1 if its own active flag is set, 0 if
    // not. With six parts, "100000" means only the first is switched on. A child's own flag can be
    // 1 while its parent is hidden.
    auto shown = [](GameObject& parent) {
        std::string s;
        for (GameObject* child : parent.Children()) s += child->ActiveSelf() ? '1' : '0';
        return s;
    };
    // These two carry a reading from an early moment to a later one in the same showing. They are
    // captured by reference and taken afresh in each showing, so the second showing does not
    // compare against the first.
    float raysAt = 0;
    std::string sparkleFrame;

    // The second pass shows that the behaviours start over each time the celebration is shown, not
    // just once. The last moment of the first pass requires it to be hidden, so the second starts
    // from an inactive object.
    for (const int showing : {1, 2}) {
        SCOPED_TRACE("showing " + std::to_string(showing));
        popups.front()->ShowFiveOfAKind(showing == 1);
        Play({
            {0.05f, "SequencedChildActivate: every part hidden at once; FadeInOnEnable: the words start faint",
             [&] {
                 EXPECT_TRUE(celebration.ActiveInHierarchy());
                 EXPECT_EQ(shown(celebration), "000000");
                 EXPECT_GT(words.GetColor().a, 0.0f);
                 EXPECT_LT(words.GetColor().a, 0.5f);
             }},
            {0.06f, "TriggerReanimateOnEnable: the burst plays",
             [&] { EXPECT_EQ(animator.CurrentState(), Zidavo::Client::CelebrationBurstState); }},
            {0.15f, "the rays come first",
             [&] {
                 EXPECT_EQ(shown(celebration), "100000");
                 raysAt = rays.GetTransform().LocalRotation();
             }},
            {0.35f, "DisableAfter: the flash is up", [&] { EXPECT_TRUE(flash.ActiveSelf()); }},
            {0.55f, "ImageAnimator: the sparkle plays its frames",
             [&] {
                 EXPECT_TRUE(sparkle.ActiveSelf());
                 sparkleFrame = SpriteName(*sparkle.GetComponent<Engine::UI::Image>());
             }},
            {0.75f, "DisableAfter: the flash has gone after its 0.3 s; SequencedChildActivate: the dice come one by one",
             [&] {
                 // The flash was still off at 0.15 and up at 0.35, so with 0.3 s of life it is
                 // gone by 0.65 at the latest, before this check.
                 EXPECT_FALSE(flash.ActiveSelf());
                 EXPECT_EQ(shown(dice), "10000");
                 EXPECT_NE(SpriteName(*sparkle.GetComponent<Engine::UI::Image>()), sparkleFrame);
                 // Searching backwards from position 0 can match only at the start, so this is a
                 // prefix test: any frame of the sparkle passes, whatever follows the prefix.
                 EXPECT_EQ(SpriteName(*sparkle.GetComponent<Engine::UI::Image>()).rfind("CelebrationSparkle", 0), 0u);
             }},
            {0.7f, "BlinkObjectEffect: the stars, up since 0.4 s, blinked off after 0.25 s",
             [&] {
                 // The blink switches the children and leaves the Stars object itself active. Up
                 // at 0.4 and off after 0.25 s puts the change at 0.65.
                 EXPECT_TRUE(stars.ActiveSelf());
                 for (GameObject* star : stars.Children()) EXPECT_FALSE(star->ActiveSelf());
             }},
            {0.95f, "BlinkObjectEffect: and on again", [&] {
                 for (GameObject* star : stars.Children()) EXPECT_TRUE(star->ActiveSelf());
             }},
            {1.2f, "AnimationBroadcaster: the burst's end puts the sparkle away; all five dice are up",
             [&] {
                 EXPECT_FALSE(sparkle.ActiveSelf());
                 EXPECT_EQ(shown(dice), "11111");
             }},
            {1.5f, "SimpleRotor: the rays turn; DrivenColor: with the words' colour; Strobe: the glow pulses",
             [&] {
                 // The angle was read at 0.15, so 1.35 s have passed; at 90 degrees a second that
                 // is 121.5 degrees. One frame turns the rays 1.5 degrees, so the tolerance of 3
                 // allows two frames of drift.
                 EXPECT_NEAR(rays.GetTransform().LocalRotation() - raysAt, 90.0f * 1.35f, 3.0f);
                 EXPECT_EQ(rays.GetComponent<Engine::UI::Image>()->GetColor(), words.GetColor());
                 // The glow pulses from its first frame only: it keeps its colour afterwards.
                 if (showing == 1) {
                     EXPECT_GT(glow.GetComponent<Engine::UI::Image>()->GetColor().a, 0.5f);
                 }
             }},
            {2.0f, "DeactivateWithDelay: the stars have gone 1.5 s after they came; the words are in",
             [&] {
                 // Up at 0.4 plus 1.5 s gives 1.9, just before this moment.
                 EXPECT_FALSE(stars.ActiveSelf());
                 EXPECT_GT(words.GetColor().a, 0.9f);
             }},
            {2.6f, "the celebration has hidden", [&] { EXPECT_FALSE(celebration.ActiveSelf()); }},
        });
    }
}

TEST_F(ScreenEffectsWiringTest, TheBoardsRestartBannerSlidesInEachTimeItShows)
{
    auto popups = BoardPopups();
    ASSERT_EQ(popups.size(), 1u) << "the board's popups host";
    GameObject& banner = Part(popups.front()->GetGameObject(), "TripleReplay");
    auto& animator = *banner.GetComponent<Engine::UI::Animator>();
    // Counts the "OnEnable" entries in the animator's trigger list. The test compares this with
    // the count taken just before each showing, so entries left by an earlier showing do not
    // matter.
    const auto enables = [&] { return std::count(animator.Triggers().begin(), animator.Triggers().end(), "OnEnable"); };
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing));
        const auto before = enables();
        popups.front()->ShowTripleReplay();
        Play({{0.1f, "EnableAnimatorTrigger: the banner's animator got \"OnEnable\" as it showed",
               [&] {
                   EXPECT_TRUE(banner.ActiveSelf());
                   EXPECT_EQ(animator.CurrentState(), Zidavo::Client::BannerSlideInState);
                   EXPECT_EQ(enables(), before + 1);
               }},
              {5.0f, "and nothing more while it stays", [&] { EXPECT_EQ(enables(), before + 1); }}});
    }
}

TEST_F(ScreenEffectsWiringTest, TheEndOfGameTallyCountsBothFinalScoresUpAndTurnsTheWinnersBadge)
{
    auto& features = Duvevoze::Client::Services::FeatureService::Instance();
    features.SetVersion("4.33.0");
    // The overlay's feature is switched on first, and the client gets a few frames to respond
    // before the screen is looked up.
    features.HandleRefreshReply(Duvevoze::Client::Services::FeatureService::Manifest{"EndOfGameOverlay"});
    for (int i = 0; i < 3; ++i) World().Step(EffectsFrame);
    auto* screen = Zidavo::Client::FindService<Zidavo::Client::EndOfGameViewModel>();
    ASSERT_NE(screen, nullptr);
    GameObject& overlay = screen->GetGameObject();
    GameObject& player = Part(overlay, "Steps/PlayerScoreCountUp/PlayerScore");
    GameObject& opponent = Part(overlay, "Steps/OpponentScoreCountUp/OpponentScore");
    GameObject& badge = Part(overlay, "Steps/Winner/WinnerBadge");
    ASSERT_TRUE(player.GetComponent<Zidavo::Client::IntLerpAnimation>());
    ASSERT_TRUE(opponent.GetComponent<Zidavo::Client::IntLerpAnimationText>());
    const auto playerText = [&] { return player.GetComponent<Engine::UI::Text>()->GetText(); };
    const auto opponentText = [&] { return opponent.GetComponent<Engine::UI::StyledText>()->GetText(); };

    auto game = Zidavo::Client::PrepareLocalGame("Ann", "Bob");
    // The scores are set before the event is raised, since the event hands this game to the tally.
    // They differ so that swapped labels would fail the final checks.
    game->Player1->Score = 250;
    game->Player2->Score = 187;
    game->Status = Duvevoze::Common::GameStatus::Won;
    Duvevoze::Client::Services::DomainEvents::Raise(Zidavo::Client::GameOverEvent(game, nullptr, nullptr));

    // The tally runs its steps one after another; follow each label until it stops.
    std::vector<std::string> playerSeen, opponentSeen;
    float badgeTurned = 0;
    // Eight seconds of frames, enough for the steps to run one after another. The loop does not
    // stop early, so a label that moved on past its score would be caught.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        World().Step(EffectsFrame);
        if (player.ActiveInHierarchy() && (playerSeen.empty() || playerSeen.back() != playerText()))
            playerSeen.push_back(playerText());
        if (opponent.ActiveInHierarchy() && (opponentSeen.empty() || opponentSeen.back() != opponentText()))
            opponentSeen.push_back(opponentText());
        // Keeps the last angle seen while the badge is visible, so the reading survives if the
        // badge is hidden before the loop ends.
        if (badge.ActiveInHierarchy()) badgeTurned = badge.GetTransform().LocalEulerAngles().y;
    }
    const struct {
        const char* what;
        const std::vector<std::string>& seen;
        const char* final;
    } rows[] = {
        {"IntLerpAnimation: the device player's score on its plain label", playerSeen, "250"},
        {"IntLerpAnimationText: the opponent's score on its styled label", opponentSeen, "187"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Four entries mean the placeholder and at least three different numbers, so a label that
        // jumps straight to its score fails. Stopping here also keeps front and back from being
        // called on an empty list.
        ASSERT_GE(row.seen.size(), 4u) << "a placeholder, then a count";
        EXPECT_EQ(row.seen.front(), "???");
        EXPECT_EQ(row.seen.back(), row.final);
        // Starting below zero lets a count that begins at 0 pass the first comparison.
        int last = -1;
        for (std::size_t i = 1; i < row.seen.size(); ++i) {
            const int n = std::stoi(row.seen[i]);
            EXPECT_GE(n, last) << "it only counts up";
            EXPECT_LE(n, std::stoi(row.final)) << "it never passes the score";
            last = n;
        }
    }
    EXPECT_GT(badgeTurned, 0.0f) << "Rotor: the winner's badge turns about its upright axis while the winner shows";
}

}  // namespace
