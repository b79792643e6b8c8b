#pragma once
// The entry screen of the scripted tutorial. Once the services library is
// ready it decides whether the tutorial is offered: never to a logged-in
// player (whose login step is then complete), always to a player who is not.
// Offered, it is pushed on the root view stack, isolated and without back
// navigation, with two commands: start the tutorial on the board of the
// board mode in use, or skip it for the login screen. Either way it removes
// itself once it is no longer shown; after the first start or skip of the
// process every entry screen ignores both commands.
//
//   entry.StartTutorial();   // the tutorial board's scene loads, the board is shown
//   entry.Skip();            // the login screen, guest login allowed

#include <functional>
#include <optional>

#include "core/events/DomainEvents.h"
#include "engine/Routine.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class TutorialGameboardViewModel;

// Loads the scene of the tutorial board of the board mode in use and hands
// the board over (at once when the scene is in). Until the new board's script
// is installed, the legacy tutorial board stands in on every board mode.
void LoadTutorialBoardScene(std::function<void(TutorialGameboardViewModel&)> handler);

class TutorialViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TutorialViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TutorialViewModel>& c);

    bool DisplayTutorialCheck();
    void StartTutorial();
    void LoadTutorialView(TutorialGameboardViewModel& board);
    void Skip();
    void Delete();
    static bool HasScheduledDelete();
    // A new process: the start or skip of an earlier one is forgotten.
    static void ResetForNewProcess();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine PushAfterRootViewIsPopulated();
    static Engine::Routine DeleteWhenFinished(Engine::Ref<TutorialViewModel> viewModel);

    std::optional<Duvevoze::Client::Services::DomainEventSubscription> _initEventHandler;
    bool _deleted = false;
};

}  // namespace Zidavo::Client
