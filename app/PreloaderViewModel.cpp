/*
 * Runs the loading screen as one coroutine, started on the first frame. The scene loader's
 * announcement only sets a flag; the coroutine waits on that flag, does the timing, transitions
 * out and then reports the start-up time to the log and, when a platform object exists, as a
 * custom event.
 */
#include "app/PreloaderViewModel.h"

#include <cstdio>

#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/scenes/SceneLoader.h"
#include "engine/World.h"
#include "platform/talvion/TalvionPlatform.h"
#include "vanity/themes/ThemesDatabase.h"

namespace Zidavo::Client {

void PreloaderViewModel::Describe(Engine::ClassBuilder<PreloaderViewModel>& c) {
    c.Property("IsCurrentThemeDice", &PreloaderViewModel::IsCurrentThemeDice)
        .Property("IsCurrentThemeVuzezuv", &PreloaderViewModel::IsCurrentThemeVuzezuv)
        .Property("IsCurrentThemeOrvik", &PreloaderViewModel::IsCurrentThemeOrvik);
}

// The "Dice" property stands for the theme the database calls Varo; the other two keep the
// database's names.
bool PreloaderViewModel::IsCurrentThemeDice() const { return ThemesDatabase::CurrentTheme() == ThemesDatabase::Themes::Varo; }
bool PreloaderViewModel::IsCurrentThemeVuzezuv() const { return ThemesDatabase::CurrentTheme() == ThemesDatabase::Themes::Vuzezuv; }
bool PreloaderViewModel::IsCurrentThemeOrvik() const { return ThemesDatabase::CurrentTheme() == ThemesDatabase::Themes::Orvik; }

void PreloaderViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    StartRoutine(Display());
}

Engine::Routine PreloaderViewModel::Display() {
    const Engine::Clock& clock = GetWorld().GetTime();
    const double start = clock.UnscaledTime();
    // A loader that announced already calls the new subscriber at once.
    _mainScenesLoaded = SceneLoader::SubscribeMainScenesLoaded(
        [self = Engine::Ref<PreloaderViewModel>(this)] { if (self) self->HandleAllScenesLoaded(); });
    // The flag may be set before this wait begins, because the subscription can call back at once;
    // testing a stored flag means that early call is not lost.
    auto loaded = Engine::WaitUntil([this] { return _areAllScenesLoaded; });
    co_await loaded;

    const double shown = clock.UnscaledTime() - start;
    // Only the remainder is waited: scenes ready after 0.2 s wait 0.3 s more and then linger,
    // while scenes ready after 2 s go straight to the linger.
    if (shown < MinimumShowSeconds) co_await Engine::WaitRealSeconds(MinimumShowSeconds - shown);
    co_await Engine::WaitRealSeconds(LingerSeconds);

    TransitionOut(false);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", clock.RealtimeSinceStartup());
    const auto log = Duvevoze::Common::LogManager::GetLogger("PreloaderViewModel");
    Duvevoze::Common::LoggerExtensions::Info(*log, "Started up in {0} seconds", std::string(seconds));
    if (Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing())
        platform->TrackCustomEvent("startup_complete", Talvion::AnyValue{{"framecount", clock.FrameCount()},
                                                                          {"timesincestartup", clock.RealtimeSinceStartup()}});
}

}  // namespace Zidavo::Client
