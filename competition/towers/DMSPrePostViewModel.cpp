/*
 * Drives the overlay around a tower game from one data object, whose state decides which texts,
 * streak and buttons apply. Data comes in through SetData, either from a caller or from the
 * end-of-game port defined here, which turns a finished game into a win or a loss and pushes the
 * overlay. Continuing after a win steps the state from master to tier to tower before the overlay
 * closes. Fresh start and reset go through the towers manager and finish in callbacks that first
 * check that the overlay still exists. OnLoaded installs the registrations and subscriptions and
 * OnTeardown removes them.
 */
#include "competition/towers/DMSPrePostViewModel.h"

#include <algorithm>
#include <cctype>

#include "competition/CompetitionPorts.h"
#include "competition/CompetitionSupport.h"
#include "competition/towers/DMSSeasonManager.h"
#include "competition/towers/DMSTowerViewModel.h"
#include "competition/towers/TowerRules.h"
#include "competition/towers/TowersManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/StringExtensions.h"
#include "core/config/FeatureGate.h"
#include "gameplay/board/DmsGameData.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/Registry.h"
#include "services/economy/CommodityStringHelper.h"
#include "store/catalogue/StoreListing.h"
#include "services/economy/InventoryService.h"
#include "tutorial/nux/NewUserExperienceManager.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace Zidavo::Client {

using Competition::Filled;
using Competition::Localized;
using DiceMasters::TowerInfoModelExtensions;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;
using namespace Duvevoze::Zidavo::Common;
using State = DMSPrePostViewModel::DisplayState;

namespace {

constexpr const char* PrePostLogName = "DMSPrePostViewModel";

// Makes a list of its own, so RewardText can strike entries from it without changing the tier's
// record. The rewards themselves are shared, not copied; a missing array gives an empty list.
DiceMasters::RewardList PrePostListOf(const RecordModel::Array<std::shared_ptr<Duvevoze::Common::RewardModel>>& rewards) {
    auto list = RecordModel::MakeList<std::shared_ptr<Duvevoze::Common::RewardModel>>({});
    if (rewards) list->assign(rewards->begin(), rewards->end());
    return list;
}

// A finished tower game comes to the overlay after the last turn.
class OverlayEndOfGame final : public IDmsEndOfGame {
public:
    explicit OverlayEndOfGame(DMSPrePostViewModel& overlay) : _overlay(&overlay) {}
    // The end-of-game overlay tells a tower game's result once it is switched
    // on for tower games; until then the tower's own overlay does.
    bool IsNewEndOfGameOverlayActive() const override {
        // With the overlay gone, the tower has nothing of its own to show, so the answer is that
        // the new overlay is in charge.
        if (!_overlay) return true;
        const auto* manager = FindService<EndGameManager>();
        // The feature gate and the manager both have to agree; without a manager the answer is no.
        return Duvevoze::Client::Services::FeatureGate::IsOn("EndOfGameOverlay") && manager && manager->IsNewEogoActive(GameType::DMS);
    }
    void ShowPostGameScreen(const Ptr<GameModel>& gameModel) override {
        if (!_overlay || !gameModel) return;
        // Starts from the data already on the overlay, so the tower, tier, master and entry streak
        // set before the game carry over and only the game and the state are replaced.
        auto data = _overlay->Data() ? *_overlay->Data() : DMSPrePostViewModel::DMSPrePostDto{};
        data.gameModel = gameModel;
        // Whatever is not a win counts as a loss here, a tie included; IsTie later tells the two
        // apart by the game's status.
        data.state = gameModel->Status == PvEGameStatus::Won ? State::PostWinMaster : State::PostLoss;
        // The data is set before the push, so OnActivated already finds the finished game.
        _overlay->SetData(std::move(data));
        if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(_overlay.Get(), /*isIsolated=*/true, /*allowBack=*/false);
    }

private:
    Engine::Ref<DMSPrePostViewModel> _overlay;
};

// Ties the port's registration to this object's life: it registers when built and unregisters when
// destroyed, so resetting _ports is all that teardown needs.
class PrePostRegistration final : public PortsRegistration {
public:
    explicit PrePostRegistration(std::shared_ptr<OverlayEndOfGame> port) : _port(std::move(port)) {
        // The pointer handed to the registry shares ownership with _port, so both refer to the
        // same object and Unregister can name it.
        CommonServiceFactory::Register<IDmsEndOfGame>(std::shared_ptr<IDmsEndOfGame>(_port, _port.get()));
    }
    ~PrePostRegistration() override { CommonServiceFactory::Unregister<IDmsEndOfGame>(*_port); }

private:
    std::shared_ptr<OverlayEndOfGame> _port;
};

std::string PrePostUpper(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for letters beyond ASCII.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void DMSPrePostViewModel::DMSPrePostDto::SetTower(TowerPtr value) {
    _tower = std::move(value);
    // The streak is copied when the tower is set. A later change to the status does not move it,
    // which StreakLength relies on when it adds the win itself. Without a tower or status it is 0.
    _entryStreak = _tower && _tower->Status ? _tower->Status->StreakCount : 0;
}

// Turns the indexes of the tower's status into records. With tier index 1 and master index 2 it
// takes the second tier and that tier's third master. An index outside its list leaves the field
// empty, and a missing tier leaves the master empty too. Both pointers come from the tower's own
// lists, which the completion tests depend on.
DMSPrePostViewModel::DMSPrePostDto DMSPrePostViewModel::DataAtPosition(DisplayState state, const TowerPtr& tower, GamePtr game) {
    DMSPrePostDto data;
    data.state = state;
    data.gameModel = std::move(game);
    data.SetTower(tower);
    if (tower && tower->Tower && tower->Tower->Tiers && tower->Status) {
        const auto& tiers = *tower->Tower->Tiers;
        const int32_t t = tower->Status->TierIndex();
        if (t >= 0 && t < static_cast<int32_t>(tiers.size()) && tiers[static_cast<size_t>(t)]) {
            data.tier = tiers[static_cast<size_t>(t)];
            const auto& masters = data.tier->MasterChallenges;
            const int32_t m = tower->Status->MasterChallengeIndex();
            if (masters && m >= 0 && m < static_cast<int32_t>(masters->size())) data.master = (*masters)[static_cast<size_t>(m)];
        }
    }
    return data;
}

void DMSPrePostViewModel::Describe(Engine::ClassBuilder<DMSPrePostViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("DisplayState", [](const DMSPrePostViewModel& vm) { return static_cast<int>(vm.GetDisplayState()); })
        .Property("StreakLength", &DMSPrePostViewModel::StreakLength)
        .Property("StreakText", &DMSPrePostViewModel::StreakText)
        .Property("BotName", &DMSPrePostViewModel::BotName)
        .Property("BotNameWon", &DMSPrePostViewModel::BotNameWon)
        .Property("PlayerScore", &DMSPrePostViewModel::PlayerScore)
        .Property("TierName", &DMSPrePostViewModel::TierName)
        .Property("RewardText", &DMSPrePostViewModel::RewardText)
        .Property("FreshStartAvailable", &DMSPrePostViewModel::FreshStartAvailable)
        .Property("FreshStartCost", &DMSPrePostViewModel::FreshStartCost)
        .Property("PayAheadText", &DMSPrePostViewModel::PayAheadText)
        .Property("PlayerWon", &DMSPrePostViewModel::PlayerWon)
        .Property("IsTie", &DMSPrePostViewModel::IsTie)
        .Property("WatchVideo", &DMSPrePostViewModel::WatchVideo)
        .Method("Back", &DMSPrePostViewModel::Back)
        .Method("PreContinue", &DMSPrePostViewModel::PreContinue)
        .Method("PostContinue", &DMSPrePostViewModel::PostContinue)
        .Method("RequestDmsFreshStart", &DMSPrePostViewModel::RequestDmsFreshStart)
        .Method("RequestWatchVideo", &DMSPrePostViewModel::RequestWatchVideo)
        .Method("ResetDmsGame", &DMSPrePostViewModel::ResetDmsGame)
        .Method("PayAhead", &DMSPrePostViewModel::PayAhead)
        .Method("OnLoaded", &DMSPrePostViewModel::OnLoaded);
    // The figures and pictures are described beside their code and join the same builder here.
    DescribeFigures(c);
}

DMSPrePostViewModel::DMSPrePostViewModel() = default;
DMSPrePostViewModel::~DMSPrePostViewModel() = default;

void DMSPrePostViewModel::OnLoaded() {
    // A view that loads again must not register or subscribe a second time.
    if (_registered) return;
    CommonServiceFactory::Register<DMSPrePostViewModel>(*this);
    _registered = true;
    _ports = std::make_shared<PrePostRegistration>(std::make_shared<OverlayEndOfGame>(*this));
    // The handlers hold a reference that is tested at each call, so an event that arrives after
    // the overlay is gone does nothing.
    const Engine::Ref<DMSPrePostViewModel> self(this);
    // Whether a video can be watched comes from the ads service and not from a field, so the view
    // has to be told to read it again.
    _onAds = DomainEvents::Subscribe<AdsAvailabilityChangedEvent>([self](const AdsAvailabilityChangedEvent&) {
        if (self) self->RaiseAllPropertiesChanged();
    });
    _onBack = DomainEvents::Subscribe<KivoGUI::HardwareBackEvent>([self](const KivoGUI::HardwareBackEvent&) {
        if (self) self->OnHardwareBack();
    });
}

// The back key acts in two states only. Before a game it returns to the main menu, provided that
// the overlay is on top; on the streak page it ends the tower screen's loading state. After a game
// it does nothing, so a result cannot be skipped this way.
void DMSPrePostViewModel::OnHardwareBack() {
    if (!IsActiveAndEnabled()) return;
    auto* stack = FindService<KivoGUI::RootViewStack>();
    const State state = GetDisplayState();
    if (state == State::Pre && stack && stack->Current() == this) {
        if (auto* views = FindService<KivoGUI::Views>(); views && views->MainMenu()) stack->Pop(views->MainMenu());
    } else if (state == State::StreakInfo) {
        if (auto* screen = FindService<DMSTowerViewModel>()) screen->SetIsLoading(false);
    }
}

void DMSPrePostViewModel::OnTeardown() {
    // Subscriptions and the port go before the base class is torn down, so neither an event nor a
    // finished game can reach a half-dismantled overlay.
    _onAds = {};
    _onBack = {};
    _ports.reset();
    _busy.reset();
    if (_registered) CommonServiceFactory::Unregister<DMSPrePostViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

void DMSPrePostViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Each showing allows one new press of PayAhead.
    _payAheadPressed = false;
    RaiseAllPropertiesChanged();
    // Refresh ignores an inactive overlay, so data set before the push gets its pictures here.
    Refresh();
    LoadPlayerFrame();
    // A scene that builds the overlay and puts it away before its first frame
    // (it waits hidden until it is pushed) says nothing: the board would take
    // its own dialog for closed. [dc:tower-overlay-modal-when-shown]
    if (_started) RaiseModalActive(true);
}

void DMSPrePostViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    // The first showing is announced here and later ones by OnActivated, so each showing is told
    // once.
    _started = true;
    RaiseModalActive(true);
}

void DMSPrePostViewModel::OnDeactivated() {
    // Only an announced showing is taken back, which keeps the true and false events in pairs.
    if (_modalRaised) RaiseModalActive(false);
    ViewModel::OnDeactivated();
}

void DMSPrePostViewModel::RaiseModalActive(bool active) {
    _modalRaised = active;
    KivoGUI::ModalActiveEvent modal;
    modal.IsActive = active;
    DomainEvents::Raise(modal);
}

void DMSPrePostViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    // Any other kind of value is passed to the base class and otherwise ignored, and the present
    // data stays.
    if (const auto dto = data.TryAs<DMSPrePostDto>()) SetData(*dto);
}

void DMSPrePostViewModel::SetData(DMSPrePostDto data) {
    _data = std::move(data);
    // Data that shows nothing closes the overlay.
    if (_data->state == State::None) {
        auto* stack = FindService<KivoGUI::RootViewStack>();
        // Only the overlay on top closes itself; one that is not showing just keeps the empty
        // state, and no trigger or refresh follows.
        if (stack && stack->Current() == this) Back();
        return;
    }
    RaiseTrigger("Show/Idle");
    RaiseAllPropertiesChanged();
    Refresh();
}

// ---- derived values ----

int32_t DMSPrePostViewModel::StreakLength() const {
    if (!_data) return 0;
    switch (_data->state) {
    case State::PostWinMaster:
    case State::PostWinTier:
    // All three winning states add the same single win; stepping from master to tier to tower does
    // not count it again.
    case State::PostWinTower: return _data->EntryStreak() + 1;
    case State::PostLoss: return FreshStartAvailable() ? _data->EntryStreak() : 0;
    default: return _data->EntryStreak();
    }
}

bool DMSPrePostViewModel::IsTierComplete() const {
    if (!_data || !_data->Tower() || !_data->tier || !_data->tier->MasterChallenges || !_data->master) return false;
    const auto& masters = *_data->tier->MasterChallenges;
    // Compares pointers and not contents: the master must be the very object that ends the tier's
    // list. In a tier of three masters only the third completes it. A copied record would not
    // match.
    return !masters.empty() && masters.back() == _data->master;
}

bool DMSPrePostViewModel::IsTowerComplete() const {
    // IsTierComplete has already made sure of the data and the tower, so it must stay the first
    // test.
    if (!IsTierComplete() || !_data->Tower()->Tower || !_data->Tower()->Tower->Tiers) return false;
    const auto& tiers = *_data->Tower()->Tower->Tiers;
    return !tiers.empty() && tiers.back() == _data->tier;
}

bool DMSPrePostViewModel::FreshStartAvailable() const {
    if (!_data || !_data->Tower() || !_data->Tower()->Status || !_data->Tower()->Status->ResurrectionOption) return false;
    // After a loss there must also be a streak to save: with 0 at entry the offer is withheld even
    // if the tower has the option. In the other states the option alone decides.
    return _data->state != State::PostLoss || _data->EntryStreak() != 0;
}

bool DMSPrePostViewModel::PlayerWon() const {
    const State s = GetDisplayState();
    return s == State::PostWinMaster || s == State::PostWinTier || s == State::PostWinTower;
}

bool DMSPrePostViewModel::IsTie() const {
    // The data is read without a test because PostLoss is expected only when data has been set.
    return GetDisplayState() == State::PostLoss && _data->gameModel && _data->gameModel->Status == PvEGameStatus::Tied;
}

std::string DMSPrePostViewModel::StreakText() const { return Filled("Streak", "{0} Streak", {std::to_string(StreakLength())}); }

std::string DMSPrePostViewModel::BotName() const {
    return _data && _data->master && _data->master->Master && _data->master->Master->Name ? *_data->master->Master->Name : "???";
}

std::string DMSPrePostViewModel::BotNameWon() const {
    // Nobody won a tie, so the line stays empty.
    if (IsTie()) return std::string();
    return PrePostUpper(Filled("DMS2Won", "{0} Won", {BotName()}));
}

std::string DMSPrePostViewModel::PlayerScore() const {
    if (!_data || _data->state == State::Pre || !_data->gameModel || !_data->gameModel->Player1) return "???";
    return std::to_string(_data->gameModel->Player1->Score);
}

std::optional<int32_t> DMSPrePostViewModel::BotScore() const {
    if (!_data || !_data->gameModel || !_data->gameModel->Player2) return std::nullopt;
    // The figure is the opponent's projected score, unlike the player's, which is the score
    // itself.
    return _data->gameModel->Player2->ProjectedScore;
}

std::string DMSPrePostViewModel::TierName() const {
    if (!_data || !_data->tier || !_data->tier->Name) return std::string();
    // The record's name is both the key to look up and the text to fall back on, so a name without
    // a translation still shows.
    const std::string name = Localized(*_data->tier->Name, *_data->tier->Name);
    return Filled("TierName", "{0} Tier", {name});
}

std::string DMSPrePostViewModel::RewardText() const {
    if (!_data) return std::string();
    switch (_data->state) {
    case State::Pre:
        return _data->master ? TowerInfoModelExtensions::GetRewardString(PrePostListOf(_data->master->Rewards()), std::nullopt, -15) : "";
    case State::PostWinMaster:
        return _data->master ? TowerInfoModelExtensions::GetRewardString(PrePostListOf(_data->master->Rewards()), std::nullopt, -5) : "";
    case State::PostWinTier: {
        if (!_data->tier) return std::string();
        auto rewards = PrePostListOf(_data->tier->TierRewards());
        // Vanity items are listed on their own by VanityItemRewards, so they are struck here to
        // avoid naming them twice; null entries go with them.
        std::erase_if(*rewards, [](const auto& reward) {
            return !reward || StorefrontConstants::Credits::IsVanityItem(reward->CommodityKey().value_or(""));
        });
        return TowerInfoModelExtensions::GetRewardString(rewards, std::nullopt, -5);
    }
    case State::PostWinTower:
        // Only a tower with dynamic rewards has a text for its completion, taken for the streak
        // with this win counted.
        if (!_data->Tower() || !TowerInfoModelExtensions::HasDynamicRewards(*_data->Tower())) return std::string();
        return TowerInfoModelExtensions::GetRewardString(
            TowerInfoModelExtensions::GetRewardModelForStreak(*_data->Tower(), StreakLength()), std::nullopt, -5);
    default: return std::string();
    }
}

std::string DMSPrePostViewModel::FreshStartCost() const {
    const auto& option = _data && _data->Tower() && _data->Tower()->Status ? _data->Tower()->Status->ResurrectionOption : nullptr;
    // The priced label needs both a currency key and a cost above zero; an option that is free or
    // has no key falls through to the plain label.
    if (option && option->CostKey && option->Cost > 0)
        return StringExtensions::LeanFormat("~ ~ ~", Localized("LabelFreshStartv2", "Fresh Start: "), std::to_string(option->Cost),
                                            Duvevoze::Client::Services::CommodityStringHelper::GetSprite(option->CostKey).value_or(""));
    return Localized("LabelFreshStart", "Fresh Start");
}

std::string DMSPrePostViewModel::PayAheadText() const {
    const auto& status = _data && _data->Tower() ? _data->Tower()->Status : nullptr;
    // Without a cost there is no offer and the text is empty. A cost of 3 gives "Use 3", the
    // currency's sprite and "to play now?" in the default wording.
    if (!status || !status->PayAheadCost) return std::string();
    return Filled("PayAheadDmsSnippet", "Use {0} to play now?",
                  {std::to_string(*status->PayAheadCost) + " " +
                   Duvevoze::Client::Services::CommodityStringHelper::GetSprite(status->PayAheadCostKey).value_or("")});
}

bool DMSPrePostViewModel::WatchVideo() const {
    // Asked anew at each read, so the answer follows the ads service; without that service there
    // is no video.
    auto* ads = FindService<IGameplayAds>();
    return ads && ads->IsIncentivizedVideoAvailable(TowersManager::ResurrectionVideoContext);
}

// ---- the buttons ----

void DMSPrePostViewModel::Close() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    // Pops only when the overlay is on top, so a repeated call, or one made while another view
    // covers it, does not remove a different view.
    if (stack && stack->Current() == this) stack->Pop(nullptr);
}

void DMSPrePostViewModel::Back() {
    if (GetDisplayState() == State::StreakInfo)
        if (auto* screen = FindService<DMSTowerViewModel>()) screen->SetIsLoading(false);
    Close();
}

void DMSPrePostViewModel::PreContinue() {
    RaiseTrigger("PreContinueButton");
    // The overlay leaves first, so the first-use steps start on the board and not beneath it.
    Close();
    NewUserExperienceManager::StartDMSGameboardNUX();
}

// One press moves one step. After the last master of the last tier, the first press shows the tier
// prize, the second the tower prize, and the third rebuilds the tower and closes. A master in the
// middle of a tier closes on the first press, as does a loss.
void DMSPrePostViewModel::PostContinue() {
    if (!_data) return Close();
    if (_data->state == State::PostWinMaster) {
        // Seasons and inventory are refreshed on leaving the master state only, so the later steps
        // of the same win do not ask again.
        if (auto* seasons = FindService<DMSSeasonManager>()) seasons->UpdateSeasons(true);
        TowersManager::QueueRequest(Duvevoze::Client::Services::InventoryService::Instance().UpdateInventory(
            nullptr, Duvevoze::Client::Services::NetworkRequestPriority::High));
        if (IsTierComplete()) {
            // The state changes before the properties and the trigger are raised, so the view
            // reads the tier's values when its animation starts. The return keeps the overlay
            // open.
            _data->state = State::PostWinTier;
            RaiseAllPropertiesChanged();
            RaiseTrigger("Show/Tier");
            return;
        }
    } else if (_data->state == State::PostWinTier && IsTowerComplete()) {
        _data->state = State::PostWinTower;
        RaiseAllPropertiesChanged();
        RaiseTrigger("Show/Tower");
        return;
    }
    if (_data->state == State::PostWinTower)
        if (auto* screen = FindService<DMSTowerViewModel>()) screen->RebuildTower();
    Close();
    RaiseTrigger("Show/Idle");
}

void DMSPrePostViewModel::RequestDmsFreshStart() { FreshStart(false); }
void DMSPrePostViewModel::RequestWatchVideo() { FreshStart(true); }

void DMSPrePostViewModel::FreshStart(bool video) {
    auto* towers = FindService<TowersManager>();
    // Offered only while the tower offers it. [dc:tower-fresh-start-offered]
    if (!towers || !FreshStartAvailable()) {
        Competition::Log(LogLevel::Warn, PrePostLogName, "No fresh start is offered for this tower");
        return;
    }
    _busy = std::make_unique<IndeterminateOperationPopup>(Localized("FreshStartRequestedPopup", "Refreshing your game..."));
    const Engine::Ref<DMSPrePostViewModel> self(this);
    // The data can be read here because FreshStartAvailable has already found it and its tower.
    const TowerPtr tower = _data->Tower();
    towers->RequestResurrectDMSGame(
        tower, video ? TowersManager::ResurrectionCostType::AdsVideoFree : TowersManager::ResurrectionCostType::Paid,
        [self](std::optional<bool> succeeded) {
            // The answer has three forms: no value, where neither an error nor a restart follows;
            // false, which shows the alert; and true, which goes on to the new game. The popup is
            // put away in all three, before anything else happens.
            if (!self) return;
            if (self->_busy) self->_busy->ReleaseReservation();
            self->_busy.reset();
            if (!succeeded) return;  // the store opened for what is missing
            if (!*succeeded) {
                Competition::Alert(Localized("FreshStartDMSErrorTitle", "Sorry!"),
                                   Localized("FreshStartDMSErrorMessage",
                                             "There was an error while trying to restart your tower. Please try again soon."));
                return;
            }
            self->RaiseTrigger("FreshStart");
            // The fresh-start animation has no view here: its end comes at
            // once. [dc:tower-fresh-start-at-once]
            self->OnFreshStartViewFinished();
        });
}

void DMSPrePostViewModel::OnFreshStartViewFinished() {
    // Acts only on a loss, so a second call after the state has moved on does nothing.
    if (GetDisplayState() != State::PostLoss || !_data->Tower()) return;
    // Holds the tower by itself, so the steps after Close do not depend on the overlay's data.
    const TowerPtr tower = _data->Tower();
    Close();
    if (auto* screen = FindService<DMSTowerViewModel>()) {
        // The tower screen needs the tower and a refresh before the challenge is issued, so that
        // the new game starts from the current tower.
        screen->SetTower(tower);
        screen->Refresh();
        screen->IssueDMSChallenge(false, true, true);
    }
}

// Unlike a fresh start this asks for no resurrection option, only for a tower. Success goes on
// through PostContinue, which closes the overlay after a loss; failure leaves it open under the
// alert.
void DMSPrePostViewModel::ResetDmsGame() {
    auto* towers = FindService<TowersManager>();
    if (!towers || !_data || !_data->Tower()) return;
    _busy = std::make_unique<IndeterminateOperationPopup>(Localized("FreshStartRequestedPopup", "Refreshing your game..."));
    const Engine::Ref<DMSPrePostViewModel> self(this);
    towers->RequestResetDMSGame(_data->Tower(), /*maintainPosition=*/false, [self](bool succeeded) {
        if (!self) return;
        if (self->_busy) self->_busy->ReleaseReservation();
        self->_busy.reset();
        if (succeeded) return self->PostContinue();
        Competition::Alert(Localized("ResetDMSErrorTitle", "Sorry!"),
                           Localized("ResetDMSErrorMessage", "There was an error while trying to rewind your tower. Please try again soon."));
    });
}

void DMSPrePostViewModel::PayAhead() {
    // A second tap before the next showing is ignored, so one showing cannot start two payments.
    if (_payAheadPressed) return;
    _payAheadPressed = true;
    Close();
    if (auto* screen = FindService<DMSTowerViewModel>()) screen->DMSPayAhead();
}

void RegisterDMSPrePostTypes() { Engine::TypeRegistry::Instance().Register<DMSPrePostViewModel>(); }

}  // namespace Zidavo::Client
