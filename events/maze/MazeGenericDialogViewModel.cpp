/*
 * Fills the maze's general message box with one of three sets of texts: too few coins, maze over,
 * or coins earned. ShowReason picks a set on request, and the subscriptions made in OnLoaded
 * switch sets when the maze ends or the earned coins change. Each set also installs the action
 * OnClose runs, so the texts and what closing does change together. The box borrows its own art
 * holder while it is active, apart from the one its host holds.
 */
#include "events/maze/MazeGenericDialogViewModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/text/CompositeFormat.h"
#include "events/maze/MazeManager.h"
#include "events/maze/MazeTexts.h"
#include "gameplay/ports/Registry.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;

namespace {

// A channel as two upper-case hexadecimal digits (0 to 1 → "00" to "FF").
std::string MazeGenericHexChannel(float channel) {
    // Clamped first, so the result stays within two digits: 0.5 gives 127.5, rounded to 128, which
    // is "80". The buffer's third character is the terminator.
    const int value = static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", value);
    return digits;
}

void MazeGenericPop(KivoGUI::ViewModel* popTo) {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(popTo);
}

}  // namespace

void MazeGenericDialogViewModel::Describe(Engine::ClassBuilder<MazeGenericDialogViewModel>& c) {
    using V = MazeGenericDialogViewModel;
    c.Namespace("Zidavo.Client")
        .Property("Title", [](const V& vm) { return vm.Title(); })
        .Property("Message", [](const V& vm) { return vm.Message(); })
        .Property("ButtonText", [](const V& vm) { return vm.ButtonText(); })
        .Property("CoinsEarned", [](const V& vm) { return vm.CoinsEarned(); })
        .Property("IsMazeEnded", &V::IsMazeEnded)
        .Property("TitleColor", &V::TitleColor)
        .Property("MessageColor", &V::MessageColor)
        .Property("ButtonTextColor", &V::ButtonTextColor)
        .Property("BasicPopupExtraCoinsColor", &V::BasicPopupExtraCoinsColor)
        .Property("MazeOverPopupImage", &V::MazeOverPopupImage)
        .Property("CurrencyIcon", &V::CurrencyIcon)
        .Method("OnClose", &V::OnClose)
        .Method("OnLoaded", &V::OnLoaded);
}

void MazeGenericDialogViewModel::OnLoaded() {
    // Loading twice would put the box back to the too-few-coins texts and subscribe again.
    if (_loaded) return;
    _loaded = true;
    // Set before the subscriptions, because EnterCoinsEarned writes this colour into its message
    // when no art is held.
    DefaultBasicPopupExtraCoinsColor() = Engine::Color::Black();
    // A first set is entered at once, so the box has texts and a close action before a reason is
    // given.
    EnterNotEnoughCoins();
    const Engine::Ref<MazeGenericDialogViewModel> self(this);
    // The events change the box whether or not it is on screen, so a later Show without a reason
    // presents the set entered last.
    _onMazeEnded = DomainEvents::Subscribe<MazeEndedEvent>([self](const MazeEndedEvent&) {
        if (self) self->EnterMazeOver();
    });
    _onCoinsEarned = DomainEvents::Subscribe<MazeCoinsEarnedEvent>([self](const MazeCoinsEarnedEvent& e) {
        if (self) self->EnterCoinsEarned(e.CoinsEarned);
    });
}

void MazeGenericDialogViewModel::OnClose() {
    // The action may replace itself (the coins-earned reset re-enters its set).
    const auto action = OnCloseAction;
    if (action) action();
}

void MazeGenericDialogViewModel::ShowReason(MazeGeneralReason reason) {
    switch (reason) {
        case MazeGeneralReason::ShortOfCoins:
            EnterNotEnoughCoins();
            break;
        case MazeGeneralReason::MazeEnded:
            EnterMazeOver();
            break;
        case MazeGeneralReason::CoinsEarned: {
            auto* maze = FindService<MazeManager>();
            // The service's current count is preferred; the last announced amount serves only when
            // there is no service.
            EnterCoinsEarned(maze ? maze->CoinsEarned() : _lastCoinsEarned);
            break;
        }
    }
}

// --- The three sets of texts -------------------------------------------------------

void MazeGenericDialogViewModel::EnterNotEnoughCoins() {
    _reason = MazeGeneralReason::ShortOfCoins;
    SetTitle(MazeText("MazeCoinGetMore", "", nullptr));
    SetMessage(MazeText("MazeGetMoreCoinsByPlaying", "Win coins by playing other game modes available in the main lobby.",
                        "When the user tries to buy a maze tile, and the maze store is inactive."));
    SetButtonText(MazeText("GotItButton", "", nullptr));
    SetIsMazeEnded(false);
    OnCloseAction = [] { MazeGenericPop(nullptr); };
}

void MazeGenericDialogViewModel::EnterMazeOver() {
    auto* maze = FindService<MazeManager>();
    const auto& record = maze ? maze->MazeEventDto() : nullptr;
    // Without the maze's name the box keeps the texts it has.
    if (!record || !record->Name) return;
    // The check above comes before the first change, so without a record or name the reason, flag
    // and close action stay together with the old texts.
    _reason = MazeGeneralReason::MazeEnded;
    const std::string& name = *record->Name;
    SetTitle(Duvevoze::Common::Format(MazeText("MazeOverDialogTitle", "", nullptr), name));
    SetMessage(Duvevoze::Common::Format(MazeText("MazeOverDialogMessage", "", nullptr), name));
    SetButtonText(MazeText("Continue", "Continue", "Used for Maze Dialog Button"));
    SetIsMazeEnded(true);
    OnCloseAction = [] {
        // The main menu is looked up when the box is closed, not when the texts are set. Closing
        // goes to the menu, while the other two sets pass no target.
        auto* views = FindService<KivoGUI::Views>();
        MazeGenericPop(views ? views->MainMenu() : nullptr);
    };
}

void MazeGenericDialogViewModel::EnterCoinsEarned(int coinsEarned) {
    _reason = MazeGeneralReason::CoinsEarned;
    _lastCoinsEarned = coinsEarned;
    _coinsEarned = std::to_string(coinsEarned);
    // The colour is read now and becomes part of the message text. Black gives "#000000"; the
    // alpha channel is not used.
    const Engine::Color color = BasicPopupExtraCoinsColor();
    const std::string colorText =
        Duvevoze::Common::Format("#{0}{1}{2}", MazeGenericHexChannel(color.r), MazeGenericHexChannel(color.g), MazeGenericHexChannel(color.b));
    // The styled amount is built first and then inserted as a single argument, so the translated
    // sentence needs only its {0}.
    const std::string amount = Duvevoze::Common::Format("<size=+12><color={0}><b>{1}</b></color></size>", colorText, _coinsEarned);
    auto* maze = FindService<MazeManager>();
    const auto& record = maze ? maze->MazeEventDto() : nullptr;
    // The title is the name of the maze's currency, and empty without a record.
    SetTitle(record ? record->CurrencyName.value_or("") : "");
    SetIsMazeEnded(false);
    SetMessage(Duvevoze::Common::Format(
        MazeText("MazeEarnedCoins", "You've gained {0} since the last time you visited!",
                 "When the user enters the maze event, this message informs them of how many coins they have earned since their last visit"),
        amount));
    SetButtonText(MazeText("GotItButton", "", nullptr));
    OnCloseAction = [] {
        if (auto* service = FindService<MazeManager>()) {
            MazeCoinsDeltaEvent delta;
            // The order matters: the delta is read and raised before the count is reset. With 30
            // coins earned, the screen is told 30 and then the service goes to 0; after a reset
            // the delta would be 0.
            delta.CoinsDelta = service->CoinsEarned();
            DomainEvents::Raise(delta);
            service->SetCoinsEarned(0);
        }
        MazeGenericPop(nullptr);
    };
}

// --- Properties --------------------------------------------------------------------

void MazeGenericDialogViewModel::SetTitle(std::string text) {
    // Unchanged text is not announced, so entering the same set again leaves the bindings quiet.
    if (_title == text) return;
    _title = std::move(text);
    RaisePropertyChanged("Title", _title);
}

void MazeGenericDialogViewModel::SetMessage(std::string text) {
    if (_message == text) return;
    _message = std::move(text);
    RaisePropertyChanged("Message", _message);
}

void MazeGenericDialogViewModel::SetButtonText(std::string text) {
    if (_buttonText == text) return;
    _buttonText = std::move(text);
    RaisePropertyChanged("ButtonText", _buttonText);
}

void MazeGenericDialogViewModel::SetIsMazeEnded(bool value) {
    if (_isMazeEnded == value) return;
    _isMazeEnded = value;
    RaisePropertyChanged("IsMazeEnded", value);
    // The picture is announced with the flag, so a view turning to the maze-over look reads the
    // picture held at that moment.
    RaisePropertyChanged("MazeOverPopupImage", MazeOverPopupImage());
}

Engine::Color MazeGenericDialogViewModel::TitleColor() const {
    return _mazeAssets ? _mazeAssets->BasicPopupTitleColor() : MazeManager::EmptyColor;
}
Engine::Color MazeGenericDialogViewModel::MessageColor() const {
    return _mazeAssets ? _mazeAssets->BasicPopupMessageColor() : MazeManager::EmptyColor;
}
Engine::Color MazeGenericDialogViewModel::ButtonTextColor() const {
    return _mazeAssets ? _mazeAssets->BasicPopupButtonTextColor() : MazeManager::EmptyColor;
}
Engine::Color MazeGenericDialogViewModel::BasicPopupExtraCoinsColor() const {
    // The fallback is the default set in OnLoaded, not EmptyColor as in the other colours, because
    // this colour is written into the message.
    return _mazeAssets ? _mazeAssets->BasicPopupExtraCoinsColor() : DefaultBasicPopupExtraCoinsColor();
}
Engine::Value MazeGenericDialogViewModel::MazeOverPopupImage() const {
    return _mazeAssets ? _mazeAssets->BasicYouHaveEarnedCoinsImage() : Engine::Value{};
}
Engine::Value MazeGenericDialogViewModel::CurrencyIcon() const {
    return _mazeAssets ? _mazeAssets->MazeCurrencyIcon() : Engine::Value{};
}

// --- Art -----------------------------------------------------------------------

MazeAssetsManager* MazeGenericDialogViewModel::HeldMazeAssets() const { return _mazeAssets.Get(); }

void MazeGenericDialogViewModel::OnActivated() {
    ViewModel::OnActivated();
    MazeManager::GetMazeAssets([self = Engine::Ref<MazeGenericDialogViewModel>(this)](Engine::Ref<MazeAssetsManager> assets) {
        // Each activation asks for a holder without checking for a pending request, so quick
        // closing and reopening can bring two answers. The first one is kept, and a later one, or
        // one arriving at an inactive box, is given back.
        if (!self || !self->IsActiveAndEnabled() || self->_mazeAssets) {
            MazeManager::ReleaseMazeAssets(assets);
            return;
        }
        self->_mazeAssets = std::move(assets);
        self->RaiseAllPropertiesChanged();
    });
}

void MazeGenericDialogViewModel::OnDeactivated() {
    // Matches the request in OnActivated, so a hidden box holds no art.
    ReleaseHeldMazeAssets();
    ViewModel::OnDeactivated();
}

void MazeGenericDialogViewModel::OnTeardown() {
    // Covers a teardown with the holder still held; after a deactivation the reference is already
    // empty and nothing happens.
    ReleaseHeldMazeAssets();
    ViewModel::OnTeardown();
}

void MazeGenericDialogViewModel::ReleaseHeldMazeAssets() {
    if (_mazeAssets) MazeManager::ReleaseMazeAssets(_mazeAssets);
    _mazeAssets = nullptr;
}

}  // namespace Zidavo::Client
