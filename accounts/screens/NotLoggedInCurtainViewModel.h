#pragma once
// NotLoggedInCurtainViewModel: a curtain placed over a scene's content so
// that nothing behind it is seen or touched while nobody is signed in. It
// destroys its object at the first frame that finds a player signed in and
// never comes back by itself (a later sign-out leaves the scene uncovered).
// Placed in scenes; no code creates it.
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class NotLoggedInCurtainViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(NotLoggedInCurtainViewModel, KivoGUI::ViewModel)
public:
    // Scenes place it by its full name, "Zidavo.Client.NotLoggedInCurtainViewModel".
    static void Describe(Engine::ClassBuilder<NotLoggedInCurtainViewModel>& c) { c.Namespace("Zidavo.Client"); }

protected:
    void OnFirstFrame() override;

private:
    Engine::Routine DismissOnLogin();
};

}  // namespace Zidavo::Client
