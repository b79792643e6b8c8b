/*
 * Drives two overlays that end in different ways. The five-of-a-kind one subscribes to the
 * tutorial's and the ordinary game-over event on its first frame, and both handlers go through the
 * same Dismiss that is exposed to the view. The fresh-start one offers itself as a service once
 * loaded, then adds up frame time from each activation until it switches its own object off.
 */
#include "gameplay/views/BoardOverlays.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/ports/BoardPopupPorts.h"
#include "gameplay/support/LocalizedText.h"
#include "gameplay/views/GameboardViewEvents.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
namespace E = GameboardEvents;

}  // namespace

// ---------------------------------------------------------------- five of a kind

void FiveOfKindOverlayViewModel::Describe(Engine::ClassBuilder<FiveOfKindOverlayViewModel>& c)
{
    using V = FiveOfKindOverlayViewModel;
    c.Property("KeepPlayingText", &V::KeepPlayingText).Method("Dismiss", &V::Dismiss).Method("InfoButton", &V::InfoButton);
}

std::string FiveOfKindOverlayViewModel::KeepPlayingText() const
{
    return GetLocalizedString("KeepPlaying", "Keep Playing!",
                              "Message shown on keep playing button after scoring an additinal 5 of a Kind.");
}

void FiveOfKindOverlayViewModel::OnFirstFrame()
{
    // Each handler tests this reference when its event arrives, since the overlay may be gone by
    // then.
    const Engine::Ref<FiveOfKindOverlayViewModel> self(this);
    _subscriptions.push_back(DomainEvents::Subscribe<E::TutorialGameOverEvent>([self](const auto&) {
        if (self) self->Dismiss();
    }));
    _subscriptions.push_back(DomainEvents::Subscribe<GameOverEvent>([self](const auto&) {
        if (self) self->Dismiss();
    }));
}

void FiveOfKindOverlayViewModel::Dismiss() { TransitionOut(false); }

void FiveOfKindOverlayViewModel::InfoButton() { HelpDesk().ShowArticle(HelpArticle, {}); }

// ---------------------------------------------------------------- fresh start

void FreshStartViewModel::Describe(Engine::ClassBuilder<FreshStartViewModel>& c)
{
    c.Method("OnLoaded", &FreshStartViewModel::OnLoaded);
}

void FreshStartViewModel::OnLoaded()
{
    // The first overlay to load keeps the service slot. A later one leaves _registered false, so
    // its teardown does not unregister the first.
    if (_registered || CommonServiceFactory::ServiceExists<FreshStartViewModel>()) return;
    CommonServiceFactory::Register<FreshStartViewModel>(*this);
    _registered = true;
}

void FreshStartViewModel::OnTeardown()
{
    if (_registered) CommonServiceFactory::Unregister<FreshStartViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

void FreshStartViewModel::OnActivated()
{
    ViewModel::OnActivated();
    // Without this reset a second showing would start at the old total and vanish on its first
    // frame.
    waitTimer = 0.0f;
}

void FreshStartViewModel::OnFrame()
{
    ViewModel::OnFrame();
    waitTimer += GetWorld().GetTime().DeltaTime();
    // With frames of 0.5 s the fifth brings the timer to 2.5 and hides the overlay.
    if (waitTimer >= timeToWait) GetGameObject().SetActive(false);
}

}  // namespace Zidavo::Client
