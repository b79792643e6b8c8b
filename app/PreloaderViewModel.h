#pragma once
// The loading screen of the start: stays up until the main scenes are loaded
// (at least 0.5 s), lingers 0.5 s more, then transitions out and logs how
// long the start took.
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class PreloaderViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(PreloaderViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<PreloaderViewModel>& c);

    // Which theme the screen dresses in (bound by its views).
    bool IsCurrentThemeDice() const;
    bool IsCurrentThemeVuzezuv() const;
    bool IsCurrentThemeOrvik() const;

    // The minimum time on screen before the main scenes may take it down, and
    // the time it lingers after.
    static constexpr double MinimumShowSeconds = 0.5;
    static constexpr double LingerSeconds = 0.5;

protected:
    void OnFirstFrame() override;

private:
    Engine::Routine Display();
    void HandleAllScenesLoaded() { _areAllScenesLoaded = true; }

    bool _areAllScenesLoaded = false;
    Engine::Subscription _mainScenesLoaded;
};

}  // namespace Zidavo::Client
