/*
 * Runs the maze pop-up: switches its content and keeps the model those contents read. OnLoaded
 * subscribes to the maze events, which lead to Show or, after a reward unlock, to
 * CompleteMazeReward. The setters change one shared model in place and AnnounceModel hands it on
 * again, so callers can fill the model and then call Show. Show sets the kind and the coins, puts
 * the dialog on the view stack and asks for the art holder, which goes back once the dialog has
 * transitioned out or is torn down.
 */
#include "events/maze/MazeDialogViewModel.h"

#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/CompositeFormat.h"
#include "events/maze/CelebrationAnimationEvent.h"
#include "events/maze/MazeGenericDialogViewModel.h"
#include "events/maze/MazeManager.h"
#include "events/maze/MazeOutOfCoinsViewModel.h"
#include "events/maze/MazeTexts.h"
#include "gameplay/ports/Registry.h"
#include "services/economy/CommodityDefinitions.h"
#include "services/economy/InventoryService.h"
#include "services/net/NetworkService.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

namespace Maze = Duvevoze::Zidavo::Common::Maze;
using Duvevoze::Client::Services::CommodityDefinitions;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Common::CommonServiceFactory;

namespace {

void MazeDialogLog(Duvevoze::Common::LogLevel level, const std::string& message) {
    Duvevoze::Common::LogManager::GetLogger("MazeDialogViewModel")->Log(level, message);
}

// The vanity domain a reward key belongs to: a die's, else a frame's.
const char* MazeDialogDomainOf(const std::string& key) {
    // Whatever is not a die counts as a frame, so a key of neither kind is looked up among the
    // frames.
    return CommodityDefinitions::IsVanityDie(key) ? VanityItemManager::VanityDiceDomain : VanityItemManager::VanityFrameDomain;
}

}  // namespace

void MazeDialogViewModel::Describe(Engine::ClassBuilder<MazeDialogViewModel>& c) {
    using V = MazeDialogViewModel;
    // The RaisePropertyChanged calls below use these same names as strings, so a rename has to be
    // made in both places. MazeCoin and MazeCurrencyIcon are two names for one getter. DiceFace
    // takes an argument, hence a lambda for each face.
    c.Namespace("Zidavo.Client")
        .Property("Model", [](const V& vm) { return Engine::Value::BoxShared(vm._model); })
        .Property("IsCompleteReward", &V::IsCompleteReward)
        .Property("IsIncompleteReward", &V::IsIncompleteReward)
        .Property("IsGeneralDialog", &V::IsGeneralDialog)
        .Property("IsOutOfCoins", &V::IsOutOfCoins)
        .Property("Coins", &V::Coins)
        .Property("IsCoinsDisplayed", &V::IsCoinsDisplayed)
        .Property("IsCoinStoreActive", &V::IsCoinStoreActive)
        .Property("IsCountdownSaleVisible", &V::IsCountdownSaleVisible)
        .Property("BannerTitle", &V::BannerTitle)
        .Property("MazeCurrencyIcon", &V::MazeCurrencyIcon)
        .Property("MazeCoin", &V::MazeCurrencyIcon)
        .Property("Background", &V::Background)
        .Property("Banner", &V::Banner)
        .Property("HeaderHighTextColor", &V::HeaderHighTextColor)
        .Property("HeaderLowTextColor", &V::HeaderLowTextColor)
        .Property("GetMorePopupTitleTextColor", &V::GetMorePopupTitleTextColor)
        .Property("BannerTextColor", &V::BannerTextColor)
        .Property("VanityFrame", &V::VanityFrame)
        .Property("VanityName", &V::VanityName)
        .Property("VanityItemComplete", &V::VanityItemComplete)
        .Property("IsVanityDice", &V::IsVanityDice)
        .Property("IsVanityFrame", &V::IsVanityFrame)
        .Property("DiceFace1", [](const V& vm) { return vm.DiceFace(1); })
        .Property("DiceFace2", [](const V& vm) { return vm.DiceFace(2); })
        .Property("DiceFace3", [](const V& vm) { return vm.DiceFace(3); })
        .Property("DiceFace4", [](const V& vm) { return vm.DiceFace(4); })
        .Property("DiceFace5", [](const V& vm) { return vm.DiceFace(5); })
        .Property("DiceFace6", [](const V& vm) { return vm.DiceFace(6); })
        .Method("OnClose", &V::OnClose)
        .Method("OnLoaded", &V::OnLoaded);
}

MazeDialogViewModel* MazeDialogViewModel::Find() {
    auto* views = FindService<KivoGUI::Views>();
    // The cast also gives nullptr when a view of another type is stored under the name.
    return views ? dynamic_cast<MazeDialogViewModel*>(views->GetNamed(MazeDialogViewName)) : nullptr;
}

// --- Loading ------------------------------------------------------------------

void MazeDialogViewModel::OnLoaded() {
    // A second load must stop here: it would subscribe again and replace the model with an empty
    // one, losing the reward set on it.
    if (_registered) return;
    _registered = true;
    CommonServiceFactory::Register<MazeDialogViewModel>(*this);
    if (auto* views = FindService<KivoGUI::Views>()) views->SetNamed(MazeDialogViewName, this);
    const Engine::Ref<MazeDialogViewModel> self(this);
    _onShow = DomainEvents::Subscribe<MazeDialogShowEvent>([self](const MazeDialogShowEvent& e) {
        if (self) self->Show(e.ScreenId, e.Reason);
    });
    // Only remembers the purchase; OnClose reads the flag to decide whether a celebration has to
    // be reported as done.
    _onPurchased = DomainEvents::Subscribe<MazeRewardPurchasedEvent>([self](const MazeRewardPurchasedEvent&) {
        if (self) self->_purchased = true;
    });
    _onRewardReady = DomainEvents::Subscribe<GetMazeRewardResponseReadyEvent>([self](const GetMazeRewardResponseReadyEvent&) {
        if (self) self->CompleteMazeReward();
    });
    // Loading starts from a fresh model, so values set before it are dropped. Set the reward, cell
    // or coin difference after OnLoaded.
    _model = std::make_shared<MazeDialogModel>();
}

void MazeDialogViewModel::OnTeardown() {
    // The flag tells whether OnLoaded ran, so an instance torn down before loading does not
    // unregister what it never registered.
    if (_registered) CommonServiceFactory::Unregister<MazeDialogViewModel>(*this);
    _registered = false;
    ReleaseHeldMazeAssets();
    ViewModel::OnTeardown();
}

// --- Showing --------------------------------------------------------------------

void MazeDialogViewModel::Show(Dialogs dialog, std::optional<MazeGeneralReason> reason) {
    SetKind(dialog);
    auto* maze = FindService<MazeManager>();
    SetCoins(maze ? maze->CoinsToDisplay() : 0);
    if (dialog == Dialogs::General && reason) {
        // The box takes the texts of the reason it is shown for. [dc:maze-general-reason]
        _generalReason = reason;
        // Inactive children are searched too, because the box may not be active yet when its texts
        // are chosen.
        for (auto* box : GetGameObject().GetComponentsInChildren<MazeGenericDialogViewModel>(/*includeInactive=*/true))
            box->ShowReason(*reason);
    }
    AnnounceModel();
    // The dialog comes on screen at once and takes its art when the holder
    // arrives: a holder that is slow, or never comes (its package not yet
    // downloaded), must not keep the dialog away. [dc:maze-dialog-art-later]
    Present();
    // One holder at a time: nothing is requested while one is held or an answer is still due,
    // however often Show is called.
    if (_mazeAssets || _assetsRequested) return;
    // Set before the call. If the callback ran inside GetMazeAssets, a flag set afterwards would
    // stay true and block later requests.
    _assetsRequested = true;
    MazeManager::GetMazeAssets([self = Engine::Ref<MazeDialogViewModel>(this)](Engine::Ref<MazeAssetsManager> assets) {
        // The answer may come after the dialog was closed. Keeping the holder then would leave it
        // held by a hidden dialog, since the release in HandleSegueComplete has already passed.
        // With the flag cleared, the next Show asks again.
        if (!self || !self->GetGameObject().ActiveInHierarchy()) {
            // Gone, or closed meanwhile: the holder goes back at once.
            if (self) self->_assetsRequested = false;
            MazeManager::ReleaseMazeAssets(assets);
            return;
        }
        self->_assetsRequested = false;
        // No holder: the dialog stays without art. [dc:maze-failed-holder-answers]
        if (!assets) return;
        self->ReleaseHeldMazeAssets();
        self->_mazeAssets = std::move(assets);
        // The picture and colour getters read the holder directly, so their bindings have to be
        // told to read them again.
        self->RaiseAllPropertiesChanged();
    });
}

void MazeDialogViewModel::Present() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    // A dialog already on top is not pushed again; the new kind only switches its content. That is
    // how an unlock turns an open incomplete-reward dialog into the completed one.
    if (stack == nullptr || stack->Current() == this) return;
    stack->Push(this, /*isIsolated=*/true, /*allowBack=*/true);
}

void MazeDialogViewModel::SetKind(Dialogs dialog) {
    // Announces only flags that change. They change one after the other, so a handler can briefly
    // see two kinds on, or none: from IncompleteReward to CompleteReward the new flag goes up
    // before the old one goes down.
    const auto set = [this](bool& flag, bool value, const char* name) {
        if (flag == value) return;
        flag = value;
        RaisePropertyChanged(name, value);
    };
    // IsCoinsDisplayed is derived from the general and out-of-coins flags, so its old value has to
    // be taken before they change. From General to OutOfCoins it is true before and after, and is
    // not announced.
    const bool wasCoinsDisplayed = IsCoinsDisplayed();
    set(_isCompleteReward, dialog == Dialogs::CompleteReward, "IsCompleteReward");
    set(_isIncompleteReward, dialog == Dialogs::IncompleteReward, "IsIncompleteReward");
    set(_isGeneralDialog, dialog == Dialogs::General, "IsGeneralDialog");
    set(_isOutOfCoins, dialog == Dialogs::OutOfCoins, "IsOutOfCoins");
    if (wasCoinsDisplayed != IsCoinsDisplayed()) RaisePropertyChanged("IsCoinsDisplayed", IsCoinsDisplayed());
}

void MazeDialogViewModel::SetCoins(int coins) {
    if (_coins == coins) return;
    _coins = coins;
    RaisePropertyChanged("Coins", coins);
}

// The model is changed in place and the pointer stays the same, so it is announced without
// comparing. The out-of-coins contents also get it directly, inactive ones included.
void MazeDialogViewModel::AnnounceModel() {
    RaisePropertyChanged("Model", Engine::Value::BoxShared(_model));
    for (auto* content : GetGameObject().GetComponentsInChildren<MazeOutOfCoinsViewModel>(/*includeInactive=*/true))
        content->SetData(Engine::Value::BoxShared(_model));
}

// --- The model ------------------------------------------------------------------

std::shared_ptr<Maze::UserMazeRewardProgressDto> MazeDialogViewModel::Reward() const { return _model->Reward; }

void MazeDialogViewModel::SetModelReward(std::shared_ptr<Maze::UserMazeRewardProgressDto> reward) {
    _model->Reward = std::move(reward);
    AnnounceModel();
}

std::shared_ptr<VanityItem> MazeDialogViewModel::GetVanityItem() const { return _model->VanityItem; }

void MazeDialogViewModel::SetVanityItem(std::shared_ptr<VanityItem> item) {
    _model->VanityItem = std::move(item);
    AnnounceModel();
}

int MazeDialogViewModel::CoinDifference() const { return _model->CoinDifference; }

void MazeDialogViewModel::SetCoinDifference(int difference) {
    _model->CoinDifference = difference;
    AnnounceModel();
}

const std::optional<Zidavo::Client::TileData>& MazeDialogViewModel::Cell() const { return _model->Cell; }

void MazeDialogViewModel::SetCell(std::optional<Zidavo::Client::TileData> cell) {
    _model->Cell = std::move(cell);
    AnnounceModel();
}

bool MazeDialogViewModel::IsVanityDice() const { return _model->IsVanityDice; }

void MazeDialogViewModel::SetIsVanityDice(bool value) {
    // Setting the same value again is silent here, unlike the setters for the reward, item, name,
    // cell and coin difference, which announce on each call.
    if (_model->IsVanityDice == value) return;
    _model->IsVanityDice = value;
    AnnounceModel();
    RaisePropertyChanged("IsVanityDice", value);
}

bool MazeDialogViewModel::IsVanityFrame() const { return _model->IsVanityFrame; }

void MazeDialogViewModel::SetIsVanityFrame(bool value) {
    if (_model->IsVanityFrame == value) return;
    _model->IsVanityFrame = value;
    AnnounceModel();
    RaisePropertyChanged("IsVanityFrame", value);
}

std::string MazeDialogViewModel::VanityName() const { return _model->VanityName.value_or(""); }

void MazeDialogViewModel::SetVanityName(std::optional<std::string> name) {
    _model->VanityName = std::move(name);
    AnnounceModel();
    RaisePropertyChanged("VanityName", VanityName());
    // The completion message is built from the name, so it is announced along with it.
    RaisePropertyChanged("VanityItemComplete", VanityItemComplete());
}

// --- Filling the model ------------------------------------------------------------

void MazeDialogViewModel::SetReward(const std::shared_ptr<Maze::UserMazeRewardProgressDto>& reward) {
    // A missing reward, a reward without a commodity and a commodity without a key all give the
    // empty key.
    const std::string key = reward && reward->Reward ? reward->Reward->CommodityKey().value_or("") : "";
    const char* domain = MazeDialogDomainOf(key);
    // Compares pointers, not text. This holds because MazeDialogDomainOf returns one of the two
    // constants itself; a domain built as a new string would not match.
    SetIsVanityDice(domain == VanityItemManager::VanityDiceDomain);
    SetIsVanityFrame(domain != VanityItemManager::VanityDiceDomain);
    // Each setter announces the model by itself, up to five times in one call, so contents can see
    // the new reward with the old name or item. The vanity item comes last, and its announcement
    // carries the complete model.
    SetModelReward(reward);
    SetVanityName(reward ? reward->Name : std::nullopt);
    auto* vanity = FindService<VanityItemManager>();
    SetVanityItem(vanity ? vanity->GetVanityItem(domain, key) : nullptr);
}

// Starting from a key alone, the name comes from the vanity item rather than from a reward record.
// The model's Reward stays as it was, and CompleteMazeReward takes its cost from there.
void MazeDialogViewModel::SetReward(const std::string& commodityKey) {
    const char* domain = MazeDialogDomainOf(commodityKey);
    const bool isDie = domain == VanityItemManager::VanityDiceDomain;
    SetIsVanityDice(isDie);
    SetIsVanityFrame(!isDie);
    auto* vanity = FindService<VanityItemManager>();
    auto item = vanity ? vanity->GetVanityItem(domain, commodityKey) : nullptr;
    SetVanityItem(item);
    if (!item) {
        SetVanityName(std::nullopt);
    } else if (isDie) {
        SetVanityName(item->CommodityName());
    } else {
        // A frame's name sits in its metadata; without metadata the name is cleared.
        SetVanityName(item->VanityFramesMetadata ? std::optional<std::string>(item->VanityFramesMetadata->FrameName) : std::nullopt);
    }
}

void MazeDialogViewModel::SetVanitySprites(const std::vector<Engine::Value>& sprites) {
    // The kind decides how the sprites are read, so SetReward has to come first: a die takes the
    // whole list as its faces, a frame only the first sprite.
    if (IsVanityDice()) {
        _diceFaces = sprites;
        _vanityFrame = {};
        // All six faces are announced whatever the list's length, so faces the new die lacks are
        // cleared on screen too.
        for (int face = 1; face <= 6; ++face) RaisePropertyChanged("DiceFace" + std::to_string(face), DiceFace(face));
    } else {
        _diceFaces.clear();
        _vanityFrame = sprites.empty() ? Engine::Value{} : sprites.front();
    }
    RaisePropertyChanged("VanityFrame", _vanityFrame);
}

Engine::Value MazeDialogViewModel::DiceFace(int face) const {
    // Faces count from 1 and the list from 0. With four sprites, face 4 reads index 3, and faces 5
    // and 6 give an empty value.
    if (face < 1 || face > static_cast<int>(_diceFaces.size()) || face > 6) return {};
    return _diceFaces[static_cast<size_t>(face - 1)];
}

// --- A reward unlocked --------------------------------------------------------------

void MazeDialogViewModel::CompleteMazeReward() {
    // The unlock is paid in its cost's own commodity: that one is debited on
    // the device until the inventory refresh brings the server's counts.
    // Maze coins are no inventory item; the merged maze record carries them.
    // [dc:maze-unlock-debit]
    const auto& reward = _model->Reward;
    const auto& cost = reward ? reward->InstantUnlockCost : nullptr;
    const std::string costKey = cost ? cost->CommodityKey().value_or("") : "";
    // A cost of 50 is passed as -50. A refused debit is only logged: the refresh below is queued
    // and the dialog shown all the same.
    if (cost && cost->Quantity() > 0 && !costKey.empty() && costKey != MazeManager::MazeCurrencyKey)
        if (auto refused = InventoryService::Instance().AdjustInventoryLocally(costKey, -cost->Quantity()))
            MazeDialogLog(Duvevoze::Common::LogLevel::Warn, "The unlock's local debit of " + costKey + " was refused");
    // The dialog does not wait for this answer. On success the vanity items are updated from the
    // refreshed inventory; on an error they are left alone.
    Duvevoze::Client::Services::NetworkService::QueueNetworkRequest(InventoryService::Instance().UpdateInventory(
        [](const InventoryService::ErrorPtr& error) {
            if (error) return;
            if (auto* vanity = FindService<VanityItemManager>()) vanity->UpdateVanityItems();
        },
        Duvevoze::Client::Services::NetworkRequestPriority::High));
    Show(Dialogs::CompleteReward);
    CelebrationAnimationEvent celebration;
    celebration.Anim = CelebrationAnimationEvent::Anims::VanityItem;
    // Raised after Show, so the dialog has already turned to the completed reward when the
    // celebration is announced.
    DomainEvents::Raise(celebration);
}

// --- Closing ----------------------------------------------------------------------

void MazeDialogViewModel::OnClose() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    // Pops only when this dialog is on top, so a late close does not remove another view.
    if (stack && stack->Current() == this) stack->Pop(nullptr);
    // The flag is cleared before raising, so a second close reports nothing. Closing another kind
    // leaves the flag set until a completed reward is closed.
    if (_isCompleteReward && _purchased) {
        _purchased = false;
        DomainEvents::Raise(MazeCelebrationDoneEvent{});
    }
}

void MazeDialogViewModel::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    // The same hook ends both transitions, and the active state tells them apart. The art is
    // released here and not in OnClose, so the dialog keeps its pictures while it moves out.
    if (GetGameObject().ActiveInHierarchy()) {
        if (_isCompleteReward) DomainEvents::Raise(UpdateRewardsEvent{});
    } else {
        ReleaseHeldMazeAssets();
    }
}

void MazeDialogViewModel::ReleaseHeldMazeAssets() {
    // The reference is cleared after the release, so a holder is given back once even when both
    // the closing transition and the teardown come through here.
    if (_mazeAssets) MazeManager::ReleaseMazeAssets(_mazeAssets);
    _mazeAssets = nullptr;
}

// --- Art and the service's figures ------------------------------------------------

MazeAssetsManager* MazeDialogViewModel::HeldMazeAssets() const { return _mazeAssets.Get(); }

bool MazeDialogViewModel::IsCoinStoreActive() const {
    auto* maze = FindService<MazeManager>();
    return maze && maze->IsCoinStoreActive();
}

bool MazeDialogViewModel::IsCountdownSaleVisible() const {
    auto* maze = FindService<MazeManager>();
    // The countdown needs both the warning period and an open coin store; either one alone shows
    // nothing.
    return maze && maze->IsInWarningPeriod() && maze->IsCoinStoreActive();
}

std::string MazeDialogViewModel::BannerTitle() const {
    auto* maze = FindService<MazeManager>();
    // The conditional yields a value of its own, which the const reference keeps alive to the end
    // of the function.
    const auto& record = maze ? maze->MazeEventDto() : nullptr;
    return record ? record->Name.value_or("") : "";
}

std::string MazeDialogViewModel::VanityItemComplete() const {
    return Duvevoze::Common::Format(
        MazeText("MazeRewardCompletedMessage", "You Completed the {0}!", "Displayed in Maze Reward Complete Dialog"), VanityName());
}

// These getters ask the holder on each read and cache nothing, so they fall back by themselves
// once it is released.
Engine::Value MazeDialogViewModel::MazeCurrencyIcon() const { return _mazeAssets ? _mazeAssets->MazeCurrencyIcon() : Engine::Value{}; }
Engine::Value MazeDialogViewModel::Background() const { return _mazeAssets ? _mazeAssets->RewardPopUpBackground() : Engine::Value{}; }
Engine::Value MazeDialogViewModel::Banner() const { return _mazeAssets ? _mazeAssets->RewardBanner() : Engine::Value{}; }
Engine::Color MazeDialogViewModel::HeaderHighTextColor() const {
    return _mazeAssets ? _mazeAssets->RewardPopupHeaderHighTextColor() : MazeManager::EmptyColor;
}
Engine::Color MazeDialogViewModel::HeaderLowTextColor() const {
    return _mazeAssets ? _mazeAssets->RewardPopupHeaderLowTextColor() : MazeManager::EmptyColor;
}
Engine::Color MazeDialogViewModel::GetMorePopupTitleTextColor() const {
    return _mazeAssets ? _mazeAssets->GetMorePopupTitleTextColor() : MazeManager::EmptyColor;
}
Engine::Color MazeDialogViewModel::BannerTextColor() const {
    return _mazeAssets ? _mazeAssets->RewardPopupBannerTextColor() : MazeManager::EmptyColor;
}

}  // namespace Zidavo::Client
