#pragma once
// The five-of-a-kind celebration's decoration, built around its words: each
// time the celebration shows, its parts come in one after another and the
// words fade in while the rays turn, the glow pulses, the stars twinkle, a
// sparkle plays and the five dice appear one by one.
//
//   Engine::GameObject& celebration = AddRectChild(world, popups, "FiveOfAKindCelebration", ...);
//   celebration.AddComponent<Engine::UI::Text>();
//   AddFiveOfAKindCelebrationEffects(world, celebration);
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Zidavo::Client {

// The celebration's animator: the trigger set each time it shows, the state
// it enters and how long that burst lasts (its end is broadcast).
inline constexpr const char* CelebrationBurstTrigger = "Celebrate";
inline constexpr const char* CelebrationBurstState = "Burst";
inline constexpr float CelebrationBurstSeconds = 1.0f;
// The parts come in this far apart.
inline constexpr float CelebrationPartSeconds = 0.1f;
inline constexpr float CelebrationFlashSeconds = 0.3f;
inline constexpr float CelebrationStarsSeconds = 1.5f;
inline constexpr float CelebrationStarBlinkSeconds = 0.25f;
inline constexpr float CelebrationRaysDegreesPerSecond = 90.0f;
inline constexpr float CelebrationGlowPerSecond = 2.0f;
inline constexpr float CelebrationSparkleFramesPerSecond = 12.0f;
inline constexpr int CelebrationSparkleFrames = 4;
// The part of the screen (percent) the sparkle jumps about: over the words,
// which stand 200 above the middle of the 2000-high board.
inline constexpr int CelebrationSparkleLeftPercent = 20;
inline constexpr int CelebrationSparkleRightPercent = 80;
inline constexpr int CelebrationSparkleBottomPercent = 52;
inline constexpr int CelebrationSparkleTopPercent = 68;

void AddFiveOfAKindCelebrationEffects(Engine::World& world, Engine::GameObject& celebration);

// The restart-turn banner's animator slides it in each time it shows.
inline constexpr const char* BannerSlideInState = "SlideIn";
void AddBannerSlideIn(Engine::GameObject& banner);

}  // namespace Zidavo::Client
