/*
 * Backs the ranked play screens: the duel confirmation, the duel details, the ranked cell with its
 * cost and countdown, the rank-up dialog and the game-over toast. A dialog is found or loaded,
 * given its actions and data, and only then pushed on the root view stack; its buttons pop it
 * again. Texts are worked out when they are read, from the season or game the screen holds and
 * from the RankedPlayManager's current state, so a setter mainly has to announce the change.
 * Pictures arrive later through callbacks: defaults go in first, and a request counter drops
 * deliveries that belong to an earlier load.
 */
#include "competition/ranked/RankedScreens.h"

#include <vector>

#include "competition/CompetitionSupport.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "content/localization/LocalizationManager.h"
#include "core/config/FeatureGate.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ComponentExtensions.h"
#include "core/text/StringExtensions.h"
#include "gameplay/endofgame/EndOfGameCardViews.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "games/players/PlayerDtoExtensions.h"
#include "games/players/PlayerInfoManager.h"
#include "records/game/GameReplies.h"
#include "services/economy/CommodityStringHelper.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/text/TimeSpanExtensions.h"
#include "vanity/PlayerPortrait.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

using Competition::Localized;
using Competition::TextValue;
using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::CommodityAndQuantityModel;
using Duvevoze::Zidavo::Common::GameInfoDto;

namespace {

// Looked up at each use and not held, so callers have to test the result for null before they read
// a season or a tier from it.
RankedPlayManager* RankedScreensManager() { return FindService<RankedPlayManager>(); }
StaticImages* RankedScreensImages() { return FindService<StaticImages>(); }

// A commodity without a sprite yields an empty string, so an amount built on it shows the bare
// number.
std::string RankedIcon(const std::optional<std::string>& key) { return CommodityStringHelper::GetSprite(key, "", std::nullopt).value_or(""); }

// Number and icon are joined without a space: a quantity of 25 gives "25" followed directly by the
// sprite text.
std::string RankedAmount(const CommodityAndQuantityModel& commodity) {
    return std::to_string(commodity.Quantity) + RankedIcon(commodity.CommodityKey);
}

// The signed-in user's seat and the other one; the game's own reading without a signed-in user.
Ptr<Duvevoze::Zidavo::Common::PlayerDto> RankedDeviceSeat(Game& game) {
    // The game's own reading also answers when a user is signed in but sits in neither seat, so
    // the result is not certain to be the signed-in user's seat.
    auto* user = FindService<ISignedInUser>();
    if (const auto me = user ? user->SignedInUserId() : std::nullopt)
        for (const auto& seat : {game.Player1, game.Player2})
            if (seat && seat->UserId == *me) return seat;
    return game.DevicePlayer();
}

// Mirrors RankedDeviceSeat: it finds the signed-in user's seat and hands back the opposite one.
// Change both together, or a dialog could show the same player on both sides.
Ptr<Duvevoze::Zidavo::Common::PlayerDto> RankedOpponentSeat(Game& game) {
    auto* user = FindService<ISignedInUser>();
    if (const auto me = user ? user->SignedInUserId() : std::nullopt) {
        // The other seat is returned even when it is null. That null is the answer "nobody has
        // joined yet", which OpponentName turns into the searching text, so it must not fall
        // through to the game's own reading.
        if (game.Player1 && game.Player1->UserId == *me) return game.Player2;
        if (game.Player2 && game.Player2->UserId == *me) return game.Player1;
    }
    return game.OpponentPlayer();
}

// Pops whatever is on top, not a given dialog. Callers therefore pop before they run an action
// that may push a screen of its own.
void RankedPopTop() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

}  // namespace

// Joins the amounts with " + ". The separator depends on the text so far and not on the position,
// so null entries leave no gap: 5 of one commodity, a null and 3 of another give two amounts with
// one " + " between them. A null list gives an empty string.
std::string RankedCommodityList(const RecordModel::Array<std::shared_ptr<CommodityAndQuantityModel>>& list) {
    std::string text;
    if (!list) return text;
    for (const auto& entry : *list) {
        if (!entry) continue;
        if (!text.empty()) text += " + ";
        text += RankedAmount(*entry);
    }
    return text;
}

// Turns a rank picture's name into sprite text. An empty key gives an empty string, so no sprite
// without a name gets into the text.
std::string RankedRankSprite(const std::string& key) {
    if (key.empty()) return {};
    // The rank icons are pictures of the text atlas by their own names, no commodities of the manifest.
    const auto& pictures = CommodityStringHelper::Sprites();
    // A key the sprite table lacks is used as the sprite name itself: "Rank_2_1" without an entry
    // still asks for a sprite called "Rank_2_1".
    const auto picture = pictures.find(key);
    return "<sprite name=\"" + (picture == pictures.end() ? key : picture->second) + "\">";
}

// `done` runs only when a sprite really arrives. With no address, no texture manager or a failed
// load it is not called at all, so the caller has to put a default picture in place first and must
// not wait for an answer.
void RankedLoadPicture(const std::optional<std::string>& url, std::function<void(Engine::Value)> done) {
    auto* textures = FindService<TextureManager>();
    if (!url || url->empty() || !textures || !done) return;
    textures->GetSpriteAsync(*url, [done = std::move(done)](TextureManager::Sprite sprite) {
        if (sprite) done(Engine::Value::BoxShared(std::move(sprite)));
    });
}

// Same contract as RankedLoadPicture: a null frame is swallowed, and the default the caller set
// beforehand stays.
void RankedLoadFrame(const std::shared_ptr<Duvevoze::Common::EquippedVanityItems>& equipped, std::function<void(Engine::Value)> done) {
    auto* vanity = FindService<VanityItemManager>();
    if (!vanity || !done) return;
    vanity->LoadVanityFrameSprite(equipped, [done = std::move(done)](Engine::Value frame) {
        if (!frame.IsNull()) done(std::move(frame));
    });
}

// ---- the confirmation ----

void ConfirmDiceDuelDialogViewModel::Describe(Engine::ClassBuilder<ConfirmDiceDuelDialogViewModel>& c) {
    using V = ConfirmDiceDuelDialogViewModel;
    using Action = std::function<void()>;
    // An action is boxed; null (or an empty action) is none.
    const auto boxed = [](const Action& action) { return action ? Engine::Value::Box(action) : Engine::Value(); };
    // A value that holds no action of this type becomes an empty action, which OnOK and OnCancel
    // test for before calling.
    const auto unboxed = [](const Engine::Value& value) { return value.TryAs<Action>().value_or(Action()); };
    c.Namespace("Zidavo.Client")
        .Property("ActiveSeason", &V::ActiveSeason, &V::SetActiveSeason)
        .Property("OnOkCallback", [boxed](const V& v) { return boxed(v.OnOkCallback); },
                  [unboxed](V& v, Engine::Value value) { v.OnOkCallback = unboxed(value); })
        .Property("OnCancelCallback", [boxed](const V& v) { return boxed(v.OnCancelCallback); },
                  [unboxed](V& v, Engine::Value value) { v.OnCancelCallback = unboxed(value); })
        .Property("HasFreeBuyIn", &V::HasFreeBuyIn)
        .Property("BuyInText", &V::BuyInText)
        .Property("ForfeitRules", &V::ForfeitRules)
        .Property("RewardText", &V::RewardText)
        .Property("ButtonText", &V::ButtonText)
        .Method("OnOK", &V::OnOK)
        .Method("OnCancel", &V::OnCancel)
        .Method("OnPressBack", &V::OnPressBack)
        .Method("OnLoaded", &V::OnLoaded);
}

// Shows the dialog at once when the registry has it, otherwise loads its scene and calls itself
// again from the callback. The season and both actions are copied into that callback, so they
// outlive the caller's frame.
void ConfirmDiceDuelDialogViewModel::ShowConfirmDialog(RankedSeasonPtr season, std::function<void()> onOk,
                                                       std::function<void()> onCancel) {
    auto* dialog = KivoGUI::Views::FromRegistry<ConfirmDiceDuelDialogViewModel>();
    if (!dialog) {
        // The scene comes in on demand; without a loader that lists it nothing shows
        // and neither action runs. [dc:ranked-dialogs-scene-on-demand]
        Competition::LoadScreen("ConfirmDiceDuelDialogViewModel", [season, onOk, onCancel](KivoGUI::ViewModel& loaded) mutable {
            // Both tests are needed before the second call: it looks in the registry again, and if
            // the dialog were still not there it would start another load, and so on without end.
            if (dynamic_cast<ConfirmDiceDuelDialogViewModel*>(&loaded) && KivoGUI::Views::FromRegistry<ConfirmDiceDuelDialogViewModel>())
                ShowConfirmDialog(std::move(season), std::move(onOk), std::move(onCancel));
        });
        // Returns with nothing shown yet; the callback above does the rest when the scene is in.
        return;
    }
    // The actions go in before the season because SetActiveSeason announces all properties, the
    // two callbacks among them. The push comes last, so the dialog appears already filled.
    dialog->OnOkCallback = std::move(onOk);
    dialog->OnCancelCallback = std::move(onCancel);
    dialog->SetActiveSeason(std::move(season));
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(dialog, /*isIsolated=*/true, /*allowBack=*/true);
}

// The free buy-in, the button text and the forfeit rule all hang on the season, so everything is
// announced and not just ActiveSeason.
void ConfirmDiceDuelDialogViewModel::SetActiveSeason(RankedSeasonPtr season) {
    _activeSeason = std::move(season);
    RaiseAllPropertiesChanged();
}

// The action is copied first because Close empties both callbacks. It runs after the pop, so a
// screen it opens lands on the stack once this dialog has left and is not the one popped.
void ConfirmDiceDuelDialogViewModel::OnOK() {
    auto action = OnOkCallback;
    Close();
    if (action) action();
}

// The same order as OnOK: copy, close, then run.
void ConfirmDiceDuelDialogViewModel::OnCancel() {
    auto action = OnCancelCallback;
    Close();
    if (action) action();
}

// Going back counts as a cancel, so the caller's cancel action runs this way too.
void ConfirmDiceDuelDialogViewModel::OnPressBack() { OnCancel(); }

void ConfirmDiceDuelDialogViewModel::Close() {
    // The actions are the caller's once: a second press finds none.
    OnOkCallback = nullptr;
    // Both are dropped whichever button was pressed, so at most one of the two actions runs for
    // each showing.
    OnCancelCallback = nullptr;
    RankedPopTop();
}

// A missing season or player record reads as "no free ante". The season is the one handed to this
// dialog, whereas the ante below comes from the manager's current tier; the two agree only while
// the dialog was given the manager's active season.
bool ConfirmDiceDuelDialogViewModel::HasFreeBuyIn() const {
    return _activeSeason && _activeSeason->Player && _activeSeason->Player->HasFreeAnte;
}

// Empty when the duel is free, and also when there is no current tier or the tier has no ante.
std::string ConfirmDiceDuelDialogViewModel::BuyInText() const {
    if (HasFreeBuyIn()) return {};
    const auto* manager = RankedScreensManager();
    const auto tier = manager ? manager->GetCurrentTier() : nullptr;
    if (!tier || !tier->AnteCost) return {};
    return StringExtensions::LeanFormat(Localized("DiceDuelConfirmDialogBuyIn", "Starting a Varo Duel costs ~~"),
                                        tier->AnteCost->Quantity, RankedIcon(tier->AnteCost->CommodityKey));
}

std::string ConfirmDiceDuelDialogViewModel::ForfeitRules() const {
    // Without a season the rule is still written, with 0 minutes. The minutes are not turned into
    // hours: 1440 reads as "1440m" in the fallback text.
    const int minutes = _activeSeason && _activeSeason->Season ? _activeSeason->Season->ForfeitTimeMinutes : 0;
    return StringExtensions::LeanFormat(Localized("DiceDuelForfeitRules", "Forfeits occur after ~m of inactivity"), minutes);
}

// Without a tier the reward list is null and the sentence ends after "earns", since an empty list
// gives an empty string.
std::string ConfirmDiceDuelDialogViewModel::RewardText() const {
    const auto* manager = RankedScreensManager();
    const auto tier = manager ? manager->GetCurrentTier() : nullptr;
    return StringExtensions::LeanFormat(Localized("ConfirmDiceDuelRewardText", "Winning a Varo Duel earns ~"),
                                        RankedCommodityList(tier ? tier->WinRewards : nullptr));
}

// The free case is tested first, so a free ante hides the tier's price. Otherwise the two marks
// take the quantity and the icon; with no tier or no ante the button still has a text, with 0 and
// no icon.
std::string ConfirmDiceDuelDialogViewModel::ButtonText() const {
    if (HasFreeBuyIn()) return Localized("ConfirmDiceDuelButtonFree", "Confirm - <b>FREE!</b>");
    const auto* manager = RankedScreensManager();
    const auto tier = manager ? manager->GetCurrentTier() : nullptr;
    const int quantity = tier && tier->AnteCost ? tier->AnteCost->Quantity : 0;
    const std::string icon = tier && tier->AnteCost ? RankedIcon(tier->AnteCost->CommodityKey) : std::string();
    return StringExtensions::LeanFormat(Localized("ConfirmDiceDuelButton", "Confirm: ~~"), quantity, icon);
}

// May run more than once: the flag keeps the service registration single, while the entry in Views
// is set again at each call.
void ConfirmDiceDuelDialogViewModel::OnLoaded() {
    if (!_registered) {
        _registered = true;
        CommonServiceFactory::Register<ConfirmDiceDuelDialogViewModel>(*this);
    }
    if (auto* views = FindService<KivoGUI::Views>()) views->Set<ConfirmDiceDuelDialogViewModel>(this);
}

// Withdraws only what OnLoaded registered, so a dialog torn down before it loaded unregisters
// nothing. Clearing the flag lets a later load register again.
void ConfirmDiceDuelDialogViewModel::OnTeardown() {
    if (_registered) CommonServiceFactory::Unregister<ConfirmDiceDuelDialogViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

// ---- the details ----

void DiceDuelDetailsViewModel::Describe(Engine::ClassBuilder<DiceDuelDetailsViewModel>& c) {
    using V = DiceDuelDetailsViewModel;
    // The picture properties read their fields directly. Their names here must match the names
    // LoadImages passes to its deliveries, or a picture that arrives late would be stored without
    // its own property being announced.
    c.Namespace("Zidavo.Client")
        .Property("Game", &V::GetGame, &V::SetGame)
        .Property(
            "OnOkCallback", [](const V& vm) { return vm.OnOkCallback ? Engine::Value::Box(vm.OnOkCallback) : Engine::Value(); },
            [](V& vm, std::function<void()> action) { vm.OnOkCallback = std::move(action); })
        .Property("PlayerName", &V::PlayerName)
        .Property("OpponentName", &V::OpponentName)
        .Property("HasOpponent", &V::HasOpponent)
        .Property("BothPlayerReward", &V::BothPlayerReward)
        .Property("WinnerReward", &V::WinnerReward)
        .Property("PlayerProfilePicture", [](const V& vm) { return vm._playerProfilePicture; })
        .Property("PlayerVanityFrame", [](const V& vm) { return vm._playerVanityFrame; })
        .Property("PlayerRankImage", [](const V& vm) { return vm._playerRankImage; })
        .Property("OpponentProfilePicture", [](const V& vm) { return vm._opponentProfilePicture; })
        .Property("OpponentVanityFrame", [](const V& vm) { return vm._opponentVanityFrame; })
        .Property("OpponentRankImage", [](const V& vm) { return vm._opponentRankImage; })
        .Method("OnOk", &V::OnOk)
        .Method("OnLoaded", &V::OnLoaded);
}

// Goes through LoadScreen every time, without first asking the registry as the confirmation does.
// The callback holds the game by shared pointer, so it stays alive until the scene is in.
void DiceDuelDetailsViewModel::ShowDetailsView(std::shared_ptr<Game> game, std::function<void()> onOk) {
    Competition::LoadScreen("DiceDuelDetailsViewModel", [game, onOk](KivoGUI::ViewModel& loaded) {
        auto* dialog = dynamic_cast<DiceDuelDetailsViewModel*>(&loaded);
        if (!dialog) return;
        // Set before SetGame, which announces all properties, so the action is in place when
        // OnOkCallback is read again.
        dialog->OnOkCallback = onOk;
        dialog->SetGame(game);
        if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(dialog, /*isIsolated=*/true, /*allowBack=*/true);
    });
}

// Pictures are loaded before the announcement, so the defaults for the new game are already in the
// fields when the properties are read again. Later arrivals announce themselves one by one.
void DiceDuelDetailsViewModel::SetGame(std::shared_ptr<Game> game) {
    _game = std::move(game);
    LoadImages();
    RaiseAllPropertiesChanged();
}

// The flag works as in the confirmation dialog: registered once, set in Views at each load.
void DiceDuelDetailsViewModel::OnLoaded() {
    if (!_registered) {
        _registered = true;
        CommonServiceFactory::Register<DiceDuelDetailsViewModel>(*this);
    }
    if (auto* views = FindService<KivoGUI::Views>()) views->Set<DiceDuelDetailsViewModel>(this);
}

void DiceDuelDetailsViewModel::OnTeardown() {
    if (_registered) CommonServiceFactory::Unregister<DiceDuelDetailsViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

// Only the opponent's name is announced on this event; it carries the presence text, which is
// worked out again at each read. The pictures are not reloaded here.
void DiceDuelDetailsViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    RegisterVersionChangeHandler<Duvevoze::Client::Services::VersionUpdatedEvent>(
        [self = Engine::Ref<DiceDuelDetailsViewModel>(this)](const Duvevoze::Client::Services::VersionUpdatedEvent&) {
            // The handler holds an engine reference and tests it, since the event may come after
            // the dialog is gone.
            if (self) self->RaisePropertyChanged("OpponentName", self->OpponentName());
        });
}

// Loads once more when the transition is over, so a standing that changed since SetGame is picked
// up. An inactive or disabled dialog skips this and starts no downloads.
void DiceDuelDetailsViewModel::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    if (!GetGameObject().ActiveInHierarchy() || !IsEnabled()) return;
    LoadImages();
    RaiseAllPropertiesChanged();
}

// The action is taken out and cleared before it runs, so a second press pops but does not run it
// again. As in the confirmation, the pop comes first.
void DiceDuelDetailsViewModel::OnOk() {
    auto action = OnOkCallback;
    OnOkCallback = nullptr;
    RankedPopTop();
    if (action) action();
}

// Fills the defaults, then starts the loads that may replace them. It can run several times for
// one game, from SetGame and again after the transition.
void DiceDuelDetailsViewModel::LoadImages() {
    if (!_game) return;
    auto* images = RankedScreensImages();
    const auto* manager = RankedScreensManager();
    const auto me = RankedDeviceSeat(*_game);
    const auto opponent = RankedOpponentSeat(*_game);
    // The defaults matter because the loaders do not call back when nothing arrives. A missing
    // seat uses user id 0 to choose its default picture.
    if (images) {
        _playerProfilePicture = images->GetDefaultProfilePicture(me ? me->UserId : 0);
        _playerVanityFrame = images->DefaultVanityFrameSprite();
        _opponentProfilePicture = images->GetDefaultProfilePicture(opponent ? opponent->UserId : 0);
        _opponentVanityFrame = images->DefaultVanityFrameSprite();
    }
    // A later game's pictures replace these: the earlier deliveries are dropped.
    const uint64_t request = ++_imagesRequest;
    const Engine::Ref<DiceDuelDetailsViewModel> self(this);
    // Builds one callback for each picture: the slot says which field to fill, the name which
    // property to announce.
    const auto deliver = [self, request](Engine::Value DiceDuelDetailsViewModel::*slot, const char* name) {
        // A load that took number 1 is outdated once a second load has raised the counter to 2:
        // its picture finds 1 against 2 and is dropped, so it cannot overwrite the newer game's.
        // The reference covers a dialog destroyed in the meantime.
        return [self, request, slot, name](Engine::Value picture) {
            if (!self || self->_imagesRequest != request) return;
            (*self).*slot = std::move(picture);
            self->RaisePropertyChanged(name);
        };
    };
    if (me) RankedLoadPicture(me->PictureUrlMedium, deliver(&DiceDuelDetailsViewModel::_playerProfilePicture, "PlayerProfilePicture"));
    // The player's frame is asked for without naming a user; the opponent's comes from the vanity
    // items on the seat and is requested only when there is an opponent.
    PlayerPortrait::LoadEquippedFrame(deliver(&DiceDuelDetailsViewModel::_playerVanityFrame, "PlayerVanityFrame"));
    if (opponent) {
        RankedLoadPicture(opponent->PictureUrlMedium,
                          deliver(&DiceDuelDetailsViewModel::_opponentProfilePicture, "OpponentProfilePicture"));
        RankedLoadFrame(opponent->EquippedVanityItems, deliver(&DiceDuelDetailsViewModel::_opponentVanityFrame, "OpponentVanityFrame"));
    }
    if (opponent && opponent->RankedPlayRank && manager)
        _opponentRankImage = manager->GetRankImage(opponent->RankedPlayRank->Wins, opponent->RankedPlayRank->MasterWinStreak);
    // The opponent's standing travels with the seat, but the player's own is taken from the
    // manager's active season. A season found here implies a manager, so the call below needs no
    // further test.
    const auto season = manager ? manager->ActiveSeason() : nullptr;
    if (season && season->Player && season->Player->Rank)
        _playerRankImage = manager->GetRankImage(season->Player->Rank->Wins, season->Player->Rank->MasterWinStreak);
}

// Both names go into rich text: escaped, so a name cannot restyle the
// dialog. [dc:ranked-names-escaped]
std::string DiceDuelDetailsViewModel::PlayerName() const {
    // The signed-in name wins over the seat's, so the dialog has a name even before a game is set.
    if (auto* user = FindService<ISignedInUser>(); user && user->SignedInUserId())
        if (const auto name = user->SignedInUserName()) return EscapeMarkup(*name);
    // From the seat, DisplayName is preferred, then Name, then an empty string.
    const auto me = _game ? RankedDeviceSeat(*_game) : nullptr;
    return me ? EscapeMarkup(me->DisplayName.value_or(me->Name.value_or(""))) : std::string();
}

// No seat at all gives the searching text directly. With a seat, the presence text stands ahead of
// the name and the whole goes through SwapSearchingText.
std::string DiceDuelDetailsViewModel::OpponentName() const {
    const auto opponent = _game ? RankedOpponentSeat(*_game) : nullptr;
    if (!opponent) return Localized("VizaDidavSearching", "Searching...");
    return Modules::Localization::LocalizationManager::SwapSearchingText(PlayerDtoExtensions::GetPresenceString(*opponent) +
                                                  EscapeMarkup(opponent->DisplayName.value_or(opponent->Name.value_or(""))));
}

// A seat may be there and still hold nobody: user id -1 counts as no opponent. Id 42 gives true;
// -1 or an empty seat gives false.
bool DiceDuelDetailsViewModel::HasOpponent() const {
    const auto opponent = _game ? RankedOpponentSeat(*_game) : nullptr;
    return opponent && opponent->UserId != -1;
}

// The incentive is the same for both players, so it is read from the creator's record whichever
// seat the user has. Without a game or record the sentence stays, with nothing filled in.
std::string DiceDuelDetailsViewModel::BothPlayerReward() const {
    const auto& record = _game ? _game->PlayerCreatedRankedPlayAnteRewards : nullptr;
    return StringExtensions::LeanFormat(Localized("RankedDetailsTwoIncentives", "Both players receive ~"),
                                        RankedCommodityList(record ? record->CompleteGameIncentive : nullptr));
}

// Unlike the shared incentive, the prize depends on the user's seat, as each side has its own
// reward record.
std::string DiceDuelDetailsViewModel::WinnerReward() const {
    if (!_game) return StringExtensions::LeanFormat(Localized("RankedDetailsWinnerPrize", "Winner receives ~"), std::string());
    const auto me = RankedDeviceSeat(*_game);
    // With seats 7 and 9, user 7 reads the creator's record and user 9 the second player's. No
    // seat of one's own also leads to the second record.
    const bool first = me && _game->Player1 && me->UserId == _game->Player1->UserId;
    const auto& record = first ? _game->PlayerCreatedRankedPlayAnteRewards : _game->Player2RankedPlayAnteRewards;
    return StringExtensions::LeanFormat(Localized("RankedDetailsWinnerPrize", "Winner receives ~"),
                                        RankedCommodityList(record ? record->WinRewards : nullptr));
}

// ---- the ranked cell ----

void RankedCellViewModel::Describe(Engine::ClassBuilder<RankedCellViewModel>& c) {
    using V = RankedCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("HasFreeEntry", &V::HasFreeEntry)
        .Property("EntryCost", [](const V& vm) { return TextValue(vm.EntryCost()); })
        .Property("EndTimer", [](const V& vm) { return TextValue(vm.EndTimer()); })
        .Method("EnterRankedMenu", &V::EnterRankedMenu);
}

void RankedCellViewModel::OnFirstFrame() {
    // Not the view model's own start: only the manager's notices are followed.
    Engine::Component::OnFirstFrame();
    // If the manager is missing at this moment no listener is set up, and the cell then refreshes
    // only through activation and its timer.
    if (auto* manager = RankedScreensManager())
        _onManager = manager->ListenOnPropertyChanged([self = Engine::Ref<RankedCellViewModel>(this)](const std::string& name) {
            // The manager announces other properties too; only this notice means that the season,
            // its ante or its end date may have changed.
            if (!self || name != "SeasonsUpdated") return;
            self->RaiseAllPropertiesChanged();
            // Restarted through the same handle that OnActivated uses, so the two starts do not
            // leave two countdown loops running side by side.
            Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*self, self->_updateTimerRoutine, self->UpdateTimer());
        });
}

// Starts the countdown whenever the cell becomes active, whether or not a season is known yet;
// EndTimer gives no text until one is.
void RankedCellViewModel::OnActivated() {
    ViewModel::OnActivated();
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _updateTimerRoutine, UpdateTimer());
}

// Has no end of its own and waits before it announces, so the first tick comes one second after
// the start. Only EndTimer is raised, which spares the other texts a refresh every second.
Engine::Routine RankedCellViewModel::UpdateTimer() {
    while (true) {
        co_await Engine::WaitSeconds(1.0);
        RaisePropertyChanged("EndTimer", TextValue(EndTimer()));
    }
}

bool RankedCellViewModel::HasFreeEntry() const {
    const auto* manager = RankedScreensManager();
    const auto season = manager ? manager->ActiveSeason() : nullptr;
    return season && season->Player && season->Player->HasFreeAnte;
}

// The tier's ante is tested before the free entry: a tier without an ante gives no text even if
// the player has a free one.
std::optional<std::string> RankedCellViewModel::EntryCost() const {
    const auto* manager = RankedScreensManager();
    const auto tier = manager ? manager->GetCurrentTier() : nullptr;
    if (!tier || !tier->AnteCost) return std::nullopt;
    if (HasFreeEntry()) return Localized("FreeEntry", "Free Entry!");
    return StringExtensions::LeanFormat(Localized("RankedCostv2", "Ante ~ to start!"), RankedAmount(*tier->AnteCost));
}

// Counts against the server's approximate time, so a wrongly set device clock does not shift the
// countdown. No season means no text, not a zero.
std::optional<std::string> RankedCellViewModel::EndTimer() const {
    const auto* manager = RankedScreensManager();
    const auto season = manager ? manager->ActiveSeason() : nullptr;
    if (!season || !season->Season) return std::nullopt;
    return Competition::Filled("CellEndTimer", "Ends in: {0}",
                               {TimeSpanExtensions::FriendlyText(season->Season->EndDate - ApproximateServerTime())});
}

// The trigger is raised on the cell first, while it is still the screen in front; then the menu is
// opened.
void RankedCellViewModel::EnterRankedMenu() {
    RaiseTrigger("DiceDuelButton");
    RankedPlayManager::OpenMenu();
}

// ---- the rank-up dialog ----

void VizaDidavRankUpViewModel::Describe(Engine::ClassBuilder<VizaDidavRankUpViewModel>& c) {
    using V = VizaDidavRankUpViewModel;
    c.Namespace("Zidavo.Client")
        .Property("Rewards", &V::GetRewards, &V::SetRewards)
        .Property("RankAchieved", [](const V& vm) { return TextValue(vm.RankAchieved()); })
        .Property("Reward", [](const V& vm) { return TextValue(vm.Reward()); })
        .Property("PlayerProfilePicture", [](const V& vm) { return vm._playerProfilePicture; })
        .Property("PlayerVanityFrame", [](const V& vm) { return vm._playerVanityFrame; })
        .Property("PlayerRankImage", [](const V& vm) { return vm._playerRankImage; })
        .Method("ClickContinue", &V::ClickContinue)
        .Method("OnLoaded", &V::OnLoaded);
}

// Follows the confirmation's pattern: use the registered dialog or load the scene and try again.
// The rewards are copied into the callback, so they are still there when the scene arrives.
void VizaDidavRankUpViewModel::ShowRankUpDialog(Rewards rewards) {
    auto* dialog = KivoGUI::Views::FromRegistry<VizaDidavRankUpViewModel>();
    if (!dialog) {
        // [dc:ranked-dialogs-scene-on-demand]
        Competition::LoadScreen("VizaDidavRankUpViewModel", [rewards](KivoGUI::ViewModel& loaded) {
            // The registry is asked again before the retry, which keeps a load that brought no
            // registered dialog from starting the next one.
            if (dynamic_cast<VizaDidavRankUpViewModel*>(&loaded) && KivoGUI::Views::FromRegistry<VizaDidavRankUpViewModel>())
                ShowRankUpDialog(rewards);
        });
        return;
    }
    dialog->SetRewards(std::move(rewards));
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(dialog, /*isIsolated=*/true, /*allowBack=*/true);
}

// The new defaults and rank picture must be in the fields before everything is announced, hence
// the load first.
void VizaDidavRankUpViewModel::SetRewards(Rewards rewards) {
    _rewards = std::move(rewards);
    LoadImages();
    RaiseAllPropertiesChanged();
}

void VizaDidavRankUpViewModel::LoadImages() {
    const auto* manager = RankedScreensManager();
    const auto season = manager ? manager->ActiveSeason() : nullptr;
    const auto& rank = season && season->Player ? season->Player->Rank : nullptr;
    auto* players = FindService<PlayerInfoManager>();
    const auto& player = players ? players->LatestPlayerData() : nullptr;
    // Without a player record the defaults stand (the signed-in user's
    // picture, the default frame) beside the season's rank. [dc:ranked-rankup-defaults-without-player]
    if (auto* images = RankedScreensImages()) {
        auto* user = FindService<ISignedInUser>();
        // The player record's id comes first, then the signed-in user's, then 0, so a default
        // picture can be chosen in every case.
        const int id = player ? player->UserId : user ? user->SignedInUserId().value_or(0) : 0;
        _playerProfilePicture = images->GetDefaultProfilePicture(id);
        _playerVanityFrame = images->DefaultVanityFrameSprite();
    }
    // The same counter as in the details dialog: a later SetRewards makes the deliveries still
    // under way for the earlier one invalid.
    const uint64_t request = ++_imagesRequest;
    const Engine::Ref<VizaDidavRankUpViewModel> self(this);
    const auto deliver = [self, request](Engine::Value VizaDidavRankUpViewModel::*slot, const char* name) {
        return [self, request, slot, name](Engine::Value picture) {
            if (!self || self->_imagesRequest != request) return;
            (*self).*slot = std::move(picture);
            self->RaisePropertyChanged(name);
        };
    };
    if (player) RankedLoadPicture(player->PictureUrlMedium, deliver(&VizaDidavRankUpViewModel::_playerProfilePicture, "PlayerProfilePicture"));
    PlayerPortrait::LoadEquippedFrame(deliver(&VizaDidavRankUpViewModel::_playerVanityFrame, "PlayerVanityFrame"));
    // The rank picture comes straight from the manager and needs no delivery, so it is there for
    // the announcement in SetRewards.
    if (manager && rank) _playerRankImage = manager->GetRankImage(rank->Wins, rank->MasterWinStreak);
}

std::optional<std::string> VizaDidavRankUpViewModel::RankAchieved() const {
    const auto* manager = RankedScreensManager();
    const auto season = manager ? manager->ActiveSeason() : nullptr;
    // The standing of the season whose download found the new rank. [dc:ranked-rankup-season-rank]
    const auto& rank = season && season->Player ? season->Player->Rank : nullptr;
    // A rank can only be found through a manager's season, so past this test the manager is known
    // to be there and is used without another check.
    if (!rank) return std::nullopt;
    // The tier has to be found first, because the level is an index within that tier.
    const int tier = manager->GetTierIndex(rank->Wins, rank->MasterWinStreak);
    const int level = manager->GetLevelIndex(rank->Wins, rank->MasterWinStreak, tier);
    // The indices go into the name unchanged: tier 2 and level 1 ask for "Rank_2_1". The picture
    // names must follow the same counting as GetTierIndex and GetLevelIndex.
    const std::string icon = RankedRankSprite("Rank_" + std::to_string(tier) + "_" + std::to_string(level));
    return StringExtensions::LeanFormat(Localized("RankAchieved", "~achieved!"), icon);
}

// Null entries are left out before the counting, so the wording follows the real rewards: 50 of
// one commodity plus a null entry takes the single-reward text.
std::optional<std::string> VizaDidavRankUpViewModel::Reward() const {
    std::vector<std::string> amounts;
    if (_rewards)
        for (const auto& entry : *_rewards)
            if (entry) amounts.push_back(RankedAmount(*entry));
    // No value instead of an empty sentence when there is nothing to win, or when the rewards were
    // never set.
    if (amounts.empty()) return std::nullopt;
    if (amounts.size() == 1) return StringExtensions::LeanFormat(Localized("RankUpDialogReward", "You win ~"), amounts[0]);
    return StringExtensions::LeanFormat(Localized("RankUpDialogMultipleRewards", "You win ~ + ~"), amounts[0], amounts[1]);
}

void VizaDidavRankUpViewModel::ClickContinue() { RankedPopTop(); }

// Same single registration as the other two dialogs; ShowRankUpDialog depends on finding the
// dialog after this.
void VizaDidavRankUpViewModel::OnLoaded() {
    if (!_registered) {
        _registered = true;
        CommonServiceFactory::Register<VizaDidavRankUpViewModel>(*this);
    }
    if (auto* views = FindService<KivoGUI::Views>()) views->Set<VizaDidavRankUpViewModel>(this);
}

void VizaDidavRankUpViewModel::OnTeardown() {
    if (_registered) CommonServiceFactory::Unregister<VizaDidavRankUpViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

// ---- the toast ----

RankedGameOverToast::RankedGameOverToast(std::shared_ptr<GameInfoDto> summary)
    : Toast(ToastType::RankedGameOver), _gameDto(std::move(summary)) {
    // Without a summary the toast keeps its type and nothing else is filled in.
    if (!_gameDto) return;
    const auto& rewards = _gameDto->PlayerCreatedRankedPlayAnteRewards;
    if (rewards && rewards->WinRewards && !rewards->WinRewards->empty() && rewards->WinRewards->front()) {
        // The toast has room for one prize, so the first reward supplies both the count and the
        // picture. The count is set even when no image service is there.
        const auto& first = *rewards->WinRewards->front();
        PrizeCount = first.Quantity;
        if (auto* images = RankedScreensImages()) PrizeTexture = images->CommodityImageSprite(first.CommodityKey.value_or(""), false, false);
    }
    // A missing seat scores 0, so the score line always has two numbers.
    const int64_t first = _gameDto->Player1 ? _gameDto->Player1->Score : 0;
    const int64_t second = _gameDto->Player2 ? _gameDto->Player2->Score : 0;
    // The order is first player, then second, not the user's own score first: 12 and 9 read "12-9"
    // on both devices.
    Description = std::to_string(first) + "-" + std::to_string(second);
    if (_gameDto->Status == Duvevoze::Common::GameStatus::Tied) {
        // A tie has no winner to name, so the constructor ends here, with prize and score already
        // filled in.
        Name = Localized("TiedGameOverToast", "You tied!");
        return;
    }
    // The winner named: the game's own winner, whichever side it is. [dc:ranked-toast-names-winner]
    std::string winner;
    // May be empty; then neither seat matches in the loop.
    const auto winnerId = _gameDto->WinningPlayerId;
    for (const auto* player : {_gameDto->Player1.get(), _gameDto->Player2.get()})
        if (player && winnerId && player->UserId == *winnerId) winner = player->Name.value_or("");
    if (winner.empty()) winner = _gameDto->OpponentName.value_or("");
    // The name is escaped because it goes into rich text. Only the first word is localized: with
    // the fallback text, a winner called X reads "Duel: X wins!".
    Name = Localized("NonTieGameOverToast", "Duel") + ": " + EscapeMarkup(winner) + " wins!";
}

// Makes the four view models known to the type registry under "Competition". A new view model for
// these screens needs its own line here; the toast is a plain object and has none.
void RegisterRankedScreenTypes() {
    auto& registry = Engine::TypeRegistry::Instance();
    registry.Register<ConfirmDiceDuelDialogViewModel>("Competition");
    registry.Register<DiceDuelDetailsViewModel>("Competition");
    registry.Register<RankedCellViewModel>("Competition");
    registry.Register<VizaDidavRankUpViewModel>("Competition");
}

}  // namespace Zidavo::Client
