#pragma once
// The screens that tell the player how much of a commodity an action lacks.
// The catalogue opens them by class name (ShowStorefrontWithMessage):
// InsufficientInventoryViewModel, of the current display, only for missing
// diamond dice; InsufficientInventoryLegacyViewModel, of the legacy display,
// for any commodity, with a storefront embedded below its sentence that it
// fills one frame after it is pushed (message "PopulateStorefront"), unless
// diamond dice are missing (those are not sold for money here).
//
// Main thread.
#include <string>

#include "engine/Routine.h"
#include "store/catalogue/StorefrontScreens.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

// The sentence "You need an additional {0:n0} {1}" for missing diamond dice.
std::string DiamondsNeededText(int quantityLacking);

// What both screens share: the transition flag, the dismissal, the scene
// loader's knowledge of the screen and the count of shows.
class InsufficientInventoryScreen : public KivoGUI::ViewModel, public IInsufficientInventoryViewModel {
    ENGINE_CLASS(InsufficientInventoryScreen, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<InsufficientInventoryScreen>& c);

    // Pops the screen when it is the top view (never a screen above it).
    void Dismiss();
    bool TransitionComplete() const { return !_segueInProgress; }
    // Shows so far.
    int ShowCount() const { return _shows; }

    void HandleSegueBegin() override;
    void HandleSegueComplete() override;

protected:
    void OnCreated() override;
    // Counts the show, announces every property and pushes the screen.
    void Present();

private:
    bool _segueInProgress = false;
    int _shows = 0;
};

class InsufficientInventoryLegacyViewModel : public InsufficientInventoryScreen {
    ENGINE_CLASS(InsufficientInventoryLegacyViewModel, InsufficientInventoryScreen)
public:
    static void Describe(Engine::ClassBuilder<InsufficientInventoryLegacyViewModel>& c);

    // Missing diamond dice, with the bonus-roll store named for the embedded
    // storefront (which diamond dice leave empty).
    void Show(int quantityLacking) override;
    void Show(int quantityLacking, const std::string& commodityKeyLacking, const std::string& actionText,
              const std::string& storefront) override;

    void Buy();

    std::string YourNeedsText() const;
    std::string BuyMoreText() const;
    bool ShowBuy() const { return _withBuy; }
    bool ShowDiamondPrompt() const;
    const std::string& Storefront() const { return _storefront; }

private:
    Engine::Routine PopulateNextFrame(Engine::Ref<InsufficientInventoryLegacyViewModel> self, std::string storefront);

    int _quantityLacking = 0;
    std::string _commodityKeyLacking;
    std::string _actionText;
    std::string _storefront;
    bool _withBuy = false;
};

class InsufficientInventoryViewModel : public InsufficientInventoryScreen {
    ENGINE_CLASS(InsufficientInventoryViewModel, InsufficientInventoryScreen)
public:
    static void Describe(Engine::ClassBuilder<InsufficientInventoryViewModel>& c);

    void Show(int quantityLacking) override;
    // Only the quantity counts: this screen is for diamond dice.
    void Show(int quantityLacking, const std::string&, const std::string&, const std::string&) override {
        Show(quantityLacking);
    }

    std::string YourNeedsText() const { return DiamondsNeededText(_quantity); }

private:
    int _quantity = 0;
};

}  // namespace Zidavo::Client
