/*
 * Feeds the out-of-coins content from three sources: the dialog model handed to SetData, the event
 * record of the maze service, and the shared maze art. Each can arrive at its own time, so the
 * getters work without any of them and all properties are raised again when one turns up. The art
 * is borrowed: it is requested with the first data, given back on deactivation or teardown, and
 * requested again on the next activation. Confirming leaves the maze dialog and opens the coin
 * store.
 */
#include "events/maze/MazeOutOfCoinsViewModel.h"

#include "core/registry/ServiceUtility.h"
#include "core/text/CompositeFormat.h"
#include "events/maze/MazeDialogViewModel.h"
#include "events/maze/MazeManager.h"
#include "events/maze/MazeTexts.h"
#include "gameplay/ports/Registry.h"
#include "store/catalogue/StorefrontsManager.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

void MazeOutOfCoinsViewModel::Describe(Engine::ClassBuilder<MazeOutOfCoinsViewModel>& c) {
    using V = MazeOutOfCoinsViewModel;
    c.Namespace("Zidavo.Client")
        .Property("Message", &V::Message)
        .Property("CurrentTileData", [](const V& vm) {
            const auto tile = vm.CurrentTileData();
            // No model, or a model without a cell, is passed on as an empty value.
            return tile ? Engine::Value::Box(*tile) : Engine::Value{};
        })
        .Property("ExplorableSprite", &V::ExplorableSprite)
        .Property("MazeCoin", &V::MazeCoin)
        .Property("TileImage", &V::TileImage)
        .Property("CloseButton", &V::CloseButton)
        .Property("ConfirmationButton", &V::ConfirmationButton)
        .Property("DismissButton", &V::DismissButton)
        .Property("TitleTextColor", &V::TitleTextColor)
        .Property("SubtitleTextColor", &V::SubtitleTextColor)
        .Property("MessageTextColor", &V::MessageTextColor)
        .Property("ConfirmationButtonTextColor", &V::ConfirmationButtonTextColor)
        .Property("DismissButtonTextColor", &V::DismissButtonTextColor)
        .Method("OnConfirmation", &V::OnConfirmation)
        .Method("OnLoaded", &V::OnLoaded);
}

void MazeOutOfCoinsViewModel::OnLoaded() {
    // Message is empty while there is no maze service, so everything is raised again once it
    // exists. The reference is tested because the answer may come after this view model has gone.
    Duvevoze::Common::ServiceUtility::WaitForService<MazeManager>([self = Engine::Ref<MazeOutOfCoinsViewModel>(this)](MazeManager&) {
        if (self) self->RaiseAllPropertiesChanged();
    });
}

void MazeOutOfCoinsViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    // A box that holds a null model is passed over too, so an earlier model stays in use.
    if (auto model = data.TryAs<std::shared_ptr<MazeDialogModel>>(); model && *model) _model = *model;
    // The flag keeps further data from starting a second request while the first is still on its
    // way. It stays set from then on, and OnActivated reads it to know that art is wanted.
    if (!_mazeAssets && !_assetsRequested) RequestMazeAssets();
    RaiseAllPropertiesChanged();
}

void MazeOutOfCoinsViewModel::OnConfirmation() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    auto* dialog = MazeDialogViewModel::Find();
    // Pop takes off whatever is on top, so the dialog must be the current view first; otherwise
    // another view would be closed. The store is opened either way.
    if (stack && dialog && stack->Current() == dialog) stack->Pop(nullptr);
    if (auto* storefronts = FindService<StorefrontsManager>()) storefronts->ShowStorefrontPopup(StoreContext);
}

std::string MazeOutOfCoinsViewModel::Message() const {
    auto* maze = FindService<MazeManager>();
    // The conditional yields a temporary, which the reference keeps alive until the method
    // returns.
    const auto& record = maze ? maze->MazeEventDto() : nullptr;
    if (!record) return "";
    // With the default text, a CoinDifference of 3 and a currency named "Coins" give "You need an
    // additional 3 Coins to explore this tile." and the rest. A missing model counts as 0 and a
    // missing name as empty text.
    return Duvevoze::Common::Format(
        MazeText("MazeGetMoreCoinsMessage",
                 "You need an additional {0} {1} to explore this tile. Get more now in the store or by playing more Varo Games!",
                 "The label on the Maze pop up Message to get more Maze Coins"),
        _model ? _model->CoinDifference : 0, record->CurrencyName.value_or(""));
}

std::optional<Zidavo::Client::TileData> MazeOutOfCoinsViewModel::CurrentTileData() const {
    return _model ? _model->Cell : std::nullopt;
}

// --- Art -----------------------------------------------------------------------

void MazeOutOfCoinsViewModel::RequestMazeAssets() {
    _assetsRequested = true;
    MazeManager::GetMazeAssets([self = Engine::Ref<MazeOutOfCoinsViewModel>(this)](Engine::Ref<MazeAssetsManager> assets) {
        // A holder that can't be used is handed back at once, or nobody would release it. That is
        // so when the view is gone or inactive, or already has art: closing and reopening the view
        // before the first answer leaves two requests running, and the second answer finds the
        // place taken.
        if (!self || !self->IsActiveAndEnabled() || self->_mazeAssets) {
            MazeManager::ReleaseMazeAssets(assets);
            return;
        }
        self->_mazeAssets = std::move(assets);
        self->RaiseAllPropertiesChanged();
    });
}

void MazeOutOfCoinsViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Covers both art given back by OnDeactivated and an answer turned away while the view was
    // inactive. Before the first SetData the flag is still false and nothing is requested.
    if (_assetsRequested && !_mazeAssets) RequestMazeAssets();
}

void MazeOutOfCoinsViewModel::OnDeactivated() {
    ReleaseHeldMazeAssets();
    ViewModel::OnDeactivated();
}

void MazeOutOfCoinsViewModel::OnTeardown() {
    // Teardown may follow a deactivation; the holder is cleared after its release, so this second
    // call then does nothing.
    ReleaseHeldMazeAssets();
    ViewModel::OnTeardown();
}

void MazeOutOfCoinsViewModel::ReleaseHeldMazeAssets() {
    // Clearing the reference afterwards limits each holder to one release and sends the getters
    // below back to their empty answers.
    if (_mazeAssets) MazeManager::ReleaseMazeAssets(_mazeAssets);
    _mazeAssets = nullptr;
}

MazeAssetsManager* MazeOutOfCoinsViewModel::HeldMazeAssets() const { return _mazeAssets.Get(); }

namespace {

// The caller names the accessor and the null test stays in one place. The result is a copy, so it
// does not refer into the holder.
Engine::Value MazeOutOfCoinsSprite(const Engine::Ref<MazeAssetsManager>& assets, const Engine::Value& (MazeAssetsManager::*sprite)() const) {
    return assets ? ((*assets.Get()).*sprite)() : Engine::Value{};
}

Engine::Color MazeOutOfCoinsColor(const Engine::Ref<MazeAssetsManager>& assets, Engine::Color (MazeAssetsManager::*color)() const) {
    return assets ? ((*assets.Get()).*color)() : MazeManager::EmptyColor;
}

}  // namespace

Engine::Value MazeOutOfCoinsViewModel::ExplorableSprite() const { return MazeOutOfCoinsSprite(_mazeAssets, &MazeAssetsManager::ExplorableTile); }
Engine::Value MazeOutOfCoinsViewModel::MazeCoin() const { return MazeOutOfCoinsSprite(_mazeAssets, &MazeAssetsManager::MazeCurrencyIcon); }
Engine::Value MazeOutOfCoinsViewModel::TileImage() const { return MazeOutOfCoinsSprite(_mazeAssets, &MazeAssetsManager::GetMorePopupTile); }
Engine::Value MazeOutOfCoinsViewModel::CloseButton() const {
    return MazeOutOfCoinsSprite(_mazeAssets, &MazeAssetsManager::GetMorePopupCloseButton);
}
Engine::Value MazeOutOfCoinsViewModel::ConfirmationButton() const {
    return MazeOutOfCoinsSprite(_mazeAssets, &MazeAssetsManager::GetMoreConfirmationButton);
}
Engine::Value MazeOutOfCoinsViewModel::DismissButton() const {
    return MazeOutOfCoinsSprite(_mazeAssets, &MazeAssetsManager::GetMoreDismissButton);
}
Engine::Color MazeOutOfCoinsViewModel::TitleTextColor() const {
    return MazeOutOfCoinsColor(_mazeAssets, &MazeAssetsManager::GetMorePopupTitleTextColor);
}
Engine::Color MazeOutOfCoinsViewModel::SubtitleTextColor() const {
    return MazeOutOfCoinsColor(_mazeAssets, &MazeAssetsManager::GetMorePopupSubtitleTextColor);
}
Engine::Color MazeOutOfCoinsViewModel::MessageTextColor() const {
    return MazeOutOfCoinsColor(_mazeAssets, &MazeAssetsManager::GetMorePopupMessageTextColor);
}
Engine::Color MazeOutOfCoinsViewModel::ConfirmationButtonTextColor() const {
    return MazeOutOfCoinsColor(_mazeAssets, &MazeAssetsManager::GetMorePopupConfirmationButtonTextColor);
}
Engine::Color MazeOutOfCoinsViewModel::DismissButtonTextColor() const {
    return MazeOutOfCoinsColor(_mazeAssets, &MazeAssetsManager::GetMorePopupDismissButtonTextColor);
}

}  // namespace Zidavo::Client
