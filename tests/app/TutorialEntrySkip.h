#pragma once
// A fresh client with nobody signed in offers the tutorial over the lobby.
// A test of the lobby's screens skips it as a player does, then closes the
// login screen the skip leads to (no server to sign in to here), so the
// lobby is on top again, as it was before anyone was offered anything.
#include "accounts/screens/LoginViewModel.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "tutorial/scripted/TutorialViewModel.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace DiceTests {

// Steps until `view` is on top of the stack and done moving; false when it never got there.
template <typename View>
bool StepUntilOnTop(Engine::World& world, int frames) {
    using Duvevoze::Common::CommonServiceFactory;
    for (int i = 0; i < frames; ++i) {
        auto* stack = CommonServiceFactory::FindService<KivoGUI::RootViewStack>();
        auto* view = CommonServiceFactory::FindService<View>();
        if (stack && view && stack->Current() == view && !view->IsTransitioningInHierarchy()) return true;
        world.Step(1.0f / 60);
    }
    return false;
}

// False when the entry or the login screen never came up, or the lobby did not come back.
inline bool SkipTutorialEntry(Engine::World& world) {
    using Duvevoze::Common::CommonServiceFactory;
    if (!StepUntilOnTop<Zidavo::Client::TutorialViewModel>(world, 600)) return false;
    // Each test's client stands for a process of its own: a skip of an
    // earlier test in this one does not count.
    Zidavo::Client::TutorialViewModel::ResetForNewProcess();
    CommonServiceFactory::GetService<Zidavo::Client::TutorialViewModel>().Skip();
    if (!StepUntilOnTop<Zidavo::Client::LoginViewModel>(world, 300)) return false;
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    stack.Pop(nullptr);
    for (int i = 0; i < 300 && (stack.Count() == 0 || stack.Current()->IsTransitioningInHierarchy()); ++i)
        world.Step(1.0f / 60);
    return stack.Count() > 0 && stack.Current() != &CommonServiceFactory::GetService<Zidavo::Client::LoginViewModel>() &&
           !stack.Current()->IsTransitioningInHierarchy();
}

}  // namespace DiceTests
