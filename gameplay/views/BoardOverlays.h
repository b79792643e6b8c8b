#pragma once
// Two small overlays of the boards: the five-of-a-kind overlay after an
// additional five of a kind (a keep-playing text, a dismissal, a help article;
// it leaves by itself when a game ends) and the fresh-start overlay of a
// tower game's fresh start, which hides itself 2.5 s after each enabling.

#include <string>

#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class FiveOfKindOverlayViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(FiveOfKindOverlayViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<FiveOfKindOverlayViewModel>& c);
    static constexpr const char* HelpArticle = "262";

    std::string KeepPlayingText() const;
    void Dismiss();
    void InfoButton();

protected:
    // Only its two handlers: the framework's own first-frame step is not run.
    void OnFirstFrame() override;

private:
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _subscriptions;
};

class FreshStartViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(FreshStartViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<FreshStartViewModel>& c);

    float timeToWait = 2.5f;  // seconds the overlay stays visible
    float waitTimer = 0.0f;   // seconds since it was last enabled

    // When its scene part has loaded ("OnLoaded"): joins the service registry.
    void OnLoaded();

protected:
    void OnActivated() override;
    void OnFrame() override;
    void OnTeardown() override;

private:
    bool _registered = false;
};

}  // namespace Zidavo::Client
