#pragma once
// The maze dialog's general content: a one-button message box with three sets
// of texts. Short of coins (the coin store off): maze coins are won by playing;
// the maze over: its name, and the button back to the main menu; coins earned:
// how many maze coins the games brought since the last visit, the amount in
// bold, larger, in the art's extra-coins colour.
//
//   box.ShowReason(MazeGeneralReason::ShortOfCoins);   // the host does this on Show(General)
//   box.OnClose();                                     // the button: runs the set's close action
//
// The host's reason picks the set each time the box is shown, so a box that
// told of the maze's end or of coins earned does not keep those texts for a
// tile that is too expensive. [dc:maze-general-reason] The art holder is asked
// for each time the box becomes active and given back when it goes; without
// it the extra-coins colour is the shared default (black, "#000000"). Main
// thread only.

#include <functional>
#include <memory>
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Value.h"
#include "events/maze/MazeArtHolders.h"
#include "events/maze/MazeEvents.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class MazeGenericDialogViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(MazeGenericDialogViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<MazeGenericDialogViewModel>& c);

    // Shared by every box; set to black when a box loads, and to the art's
    // colour by the maze service's loader.
    static Engine::Color& DefaultBasicPopupExtraCoinsColor() { return MazeDefaultBasicPopupExtraCoinsColor(); }

    // What the button does; set by the current set of texts.
    std::function<void()> OnCloseAction;

    void OnLoaded();
    void OnClose();
    // Enters the set of a reason (the host's Show(General)).
    void ShowReason(MazeGeneralReason reason);

    const std::string& Title() const { return _title; }
    const std::string& Message() const { return _message; }
    const std::string& ButtonText() const { return _buttonText; }
    const std::string& CoinsEarned() const { return _coinsEarned; }
    bool IsMazeEnded() const { return _isMazeEnded; }
    Engine::Color TitleColor() const;
    Engine::Color MessageColor() const;
    Engine::Color ButtonTextColor() const;
    Engine::Color BasicPopupExtraCoinsColor() const;
    Engine::Value MazeOverPopupImage() const;
    Engine::Value CurrencyIcon() const;
    MazeAssetsManager* HeldMazeAssets() const;
    // The set of texts shown now.
    MazeGeneralReason CurrentReason() const { return _reason; }

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnTeardown() override;

private:
    void EnterNotEnoughCoins();
    void EnterMazeOver();
    void EnterCoinsEarned(int coinsEarned);
    void SetTitle(std::string text);
    void SetMessage(std::string text);
    void SetButtonText(std::string text);
    void SetIsMazeEnded(bool value);
    void ReleaseHeldMazeAssets();

    Engine::Ref<MazeAssetsManager> _mazeAssets;
    std::string _title;
    std::string _message;
    std::string _buttonText;
    std::string _coinsEarned;
    bool _isMazeEnded = false;
    bool _loaded = false;
    int _lastCoinsEarned = 0;
    MazeGeneralReason _reason = MazeGeneralReason::ShortOfCoins;
    Duvevoze::Client::Services::DomainEventSubscription _onMazeEnded;
    Duvevoze::Client::Services::DomainEventSubscription _onCoinsEarned;
};

}  // namespace Zidavo::Client
