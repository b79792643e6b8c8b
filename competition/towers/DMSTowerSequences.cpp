// The tower screen's timed sequences: the start-up five frames after it is
// enabled, the focus that puts every tier and master into its state (and
// animates the change after a game), the one-second texts, the streak handed
// to the overlay, the player's picture and frame, the first-use prompt, the
// re-layout blink and the link "/dicemaster/open".
#include "competition/towers/DMSTowerViewModel.h"

#include <cctype>
#include <string_view>
#include <typeinfo>

#include "competition/CompetitionSupport.h"
#include "competition/towers/DMSElementTargets.h"
#include "competition/towers/DMSHelpScreenViewModel.h"
#include "competition/towers/DMSPrePostViewModel.h"
#include "competition/towers/DMSTowerCells.h"
#include "competition/towers/TowersManager.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ComponentExtensions.h"
#include "accounts/PlayerReadiness.h"
#include "engine/ui/controls/Animator.h"
#include "engine/ui/controls/Assets.h"
#include "gameplay/ports/Registry.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "platform/ScreenManager.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "tutorial/lessons/FtueManager.h"
#include "tutorial/nux/NewUserExperienceManager.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/bindings/scroll/ScrollToMeFinishedEvent.h"
#include "ui/framework/navigation/NavigationEvents.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

using Competition::Filled;
using Competition::TextValue;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;
using TowerFocusState = DMSElementTarget::State;

// Outside the anonymous namespace: a routine's frame holds it.
namespace DMSTowerSequencesDetail {

// Clears a flag when the routine that set it ends, however it ends: a routine
// stopped while it waits (the screen enabled again, its object deactivated)
// destroys its frame, and this with it.
class TowerSequencesFlagReset {
public:
    // Only remembers which flag to clear. The routine sets the flag itself before it makes this
    // object.
    TowerSequencesFlagReset(Engine::Ref<DMSTowerViewModel> owner, bool DMSTowerViewModel::*flag)
        : _owner(std::move(owner)), _flag(flag) {}
    // A copy would clear the flag at its own end, while the routine that set it is still waiting.
    TowerSequencesFlagReset(const TowerSequencesFlagReset&) = delete;
    TowerSequencesFlagReset& operator=(const TowerSequencesFlagReset&) = delete;
    ~TowerSequencesFlagReset() {
        // The screen may be destroyed before the routine's frame is, so the handle is asked first
        // and a missing owner leaves nothing to clear.
        if (DMSTowerViewModel* owner = _owner.Get()) owner->*_flag = false;
    }

private:
    Engine::Ref<DMSTowerViewModel> _owner;
    // A pointer to member rather than a `bool*`: it holds no address inside the screen, so it is
    // only followed once `_owner` has answered.
    bool DMSTowerViewModel::*_flag;
};

}  // namespace DMSTowerSequencesDetail

namespace {

constexpr const char* TowerSequencesLogName = "DMSTowerViewModel";

// Byte by byte, so it suits plain ASCII such as link paths: "/DiceMaster/Open" equals
// "/dicemaster/open".
bool TowerSequencesSameIgnoringCase(std::string_view a, std::string_view b) {
    // Must come first: the loop reads `b` with indices bounded only by the size of `a`.
    if (a.size() != b.size()) return false;
    // The casts to `unsigned char` matter because `std::tolower` is undefined for negative values,
    // which a plain `char` above 127 can give.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Places one tier by comparing it with where the player stands now and where they stood before.
// Climbing from tier 1 to tier 2 gives tier 0 AlreadyCompleted, tier 1 Completed, tier 2 Reached
// and tier 3 NotYetReached. Falling from 2 to 1 gives tier 1 Reached, tier 2 Lost and tier 3
// NotYetReached. With both positions equal, only the AlreadyCompleted, AlreadyReached and
// NotYetReached states come out.
TowerFocusState TowerSequencesTierState(int32_t tier, int32_t current, int32_t previous) {
    if (tier < current) return tier == previous ? TowerFocusState::Completed : TowerFocusState::AlreadyCompleted;
    if (tier == current) return previous == current ? TowerFocusState::AlreadyReached : TowerFocusState::Reached;
    // Above the current tier, what counts is whether the player had been that high: a previous
    // tier at or above this one makes it Lost.
    return previous < tier ? TowerFocusState::NotYetReached : TowerFocusState::Lost;
}

// Refines the tier's state for one of its masters, so `tierState` must come from
// `TowerSequencesTierState` with the same positions. The states that speak of a change, such as
// Completed and Lost, go to the master the player stood at before, and the others in that tier get
// the settled state.
TowerFocusState TowerSequencesMasterState(TowerFocusState tierState, int32_t tier, int32_t master, int32_t currentMaster,
                                       int32_t previousTier, int32_t previousMaster) {
    switch (tierState) {
    case TowerFocusState::NotYetReached: return TowerFocusState::NotYetReached;
    case TowerFocusState::AlreadyCompleted: return TowerFocusState::AlreadyCompleted;
    // The tier was finished by beating the previous master, so that one is newly Completed and the
    // rest of the tier was beaten before.
    case TowerFocusState::Completed: return master == previousMaster ? TowerFocusState::Completed : TowerFocusState::AlreadyCompleted;
    // The player fell out of this tier: the master they stood at is Lost, and the others show as
    // not reached.
    case TowerFocusState::Lost: return master == previousMaster ? TowerFocusState::Lost : TowerFocusState::NotYetReached;
    // The tier did not change, so the master indices compare directly. Moving from master 1 to 2
    // gives 0 AlreadyCompleted, 1 Completed, 2 Reached and 3 NotYetReached. Moving from 2 back to
    // 1 gives 1 Reached, 2 Lost and 3 NotYetReached.
    case TowerFocusState::AlreadyReached:
        if (master == currentMaster)
            return previousMaster == currentMaster ? TowerFocusState::AlreadyReached : TowerFocusState::Reached;
        if (master > currentMaster) return master == previousMaster ? TowerFocusState::Lost : TowerFocusState::NotYetReached;
        return master == previousMaster ? TowerFocusState::Completed : TowerFocusState::AlreadyCompleted;
    // The player has just come into this tier, from below or from above, so the previous tier
    // decides how the masters around the current one are read.
    case TowerFocusState::Reached:
        if (master == currentMaster) return TowerFocusState::Reached;
        if (master > currentMaster) {
            // Coming from below, nothing above the current master has been reached yet, whatever
            // index the previous master had in its own tier.
            if (previousTier < tier) return TowerFocusState::NotYetReached;
            return previousMaster < master ? TowerFocusState::NotYetReached : TowerFocusState::Lost;
        }
        // Coming down from a higher tier, the masters below the current one had been beaten
        // before.
        if (previousTier > tier) return TowerFocusState::AlreadyCompleted;
        return master == previousMaster ? TowerFocusState::Completed : TowerFocusState::AlreadyCompleted;
    }
    // Covers a state the switch does not name.
    return TowerFocusState::NotYetReached;
}

// Takes an empty pointer too, so callers can pass on whatever they hold or were handed. Without a
// texture manager the reference is merely dropped.
void TowerSequencesRelease(std::shared_ptr<Engine::UI::Sprite> sprite) {
    if (!sprite) return;
    if (auto* textures = FindService<TextureManager>()) textures->ReleaseSprite(sprite);
}

}  // namespace

// The pictures the texture manager handed out go back to it.
void DMSTowerViewModel::ReleaseSequencePictures() {
    // The prompt's picture needs no flag, since it is set only from a texture manager download.
    // The profile picture can also be the shared default, hence its flag.
    TowerSequencesRelease(Engine::UI::SpriteOf(_dmsNUXMasterImage));
    _dmsNUXMasterImage = Engine::Value();
    if (_profilePictureFromTextures) TowerSequencesRelease(Engine::UI::SpriteOf(_profilePicture));
    _profilePictureFromTextures = false;
    // Emptied so that the next read of `ProfilePicture` starts from the default picture again, not
    // from one already given back.
    _profilePicture = Engine::Value();
}

// Builds one target per tier, with master index -1, followed by one per master of that tier,
// lowest index first. Two tiers of 3 and 2 masters give 7 targets: (0,-1), (0,0), (0,1), (0,2),
// (1,-1), (1,0), (1,1). `SendElementStates` raises them in this order.
std::vector<DMSElementTarget> DMSTowerViewModel::ElementStates(const Duvevoze::Zidavo::Common::TowerInfoModel& tower,
                                                               int32_t previousTier, int32_t previousMaster) {
    std::vector<DMSElementTarget> targets;
    // Without a position or tiers there is nothing to compare, and the caller gets an empty list.
    if (!tower.Status || !tower.Tower || !tower.Tower->Tiers) return targets;
    const int32_t currentTier = tower.Status->TierIndex();
    const int32_t currentMaster = tower.Status->MasterChallengeIndex();
    const auto& tiers = *tower.Tower->Tiers;
    for (int32_t t = 0; t < static_cast<int32_t>(tiers.size()); ++t) {
        const TowerFocusState tierState = TowerSequencesTierState(t, currentTier, previousTier);
        targets.push_back({t, -1, tierState});
        const auto& tier = tiers[t];
        // An absent tier or master list counts as 0 masters. The tier's own target has already
        // been added, so the tier indices stay in step.
        const int32_t count = tier && tier->MasterChallenges ? static_cast<int32_t>(tier->MasterChallenges->size()) : 0;
        for (int32_t m = 0; m < count; ++m)
            targets.push_back({t, m, TowerSequencesMasterState(tierState, t, m, currentMaster, previousTier, previousMaster)});
    }
    return targets;
}

// ---- the events the sequences follow ----

void DMSTowerViewModel::SubscribeToSequenceEvents() {
    // The handlers hold a handle rather than `this`, so an event that arrives after the screen is
    // destroyed finds it empty and does nothing.
    const Engine::Ref<DMSTowerViewModel> self(this);
    _onRootViewChanged = DomainEvents::Subscribe<KivoGUI::RootViewChangedEvent>([self](const KivoGUI::RootViewChangedEvent& e) {
        // Every root view change arrives here, but only the one that brings this screen to the
        // front refreshes it, and not while it is disabled.
        if (self && e.NewView == self.Get() && self->IsActiveAndEnabled()) self->Refresh();
    });
    _onLayoutChanged = DomainEvents::Subscribe<ScreenLayoutChangedEvent>([self](const ScreenLayoutChangedEvent&) {
        // On the application's host: deactivating the screen does not stop it.
        if (self && self->IsActiveAndEnabled()) KivoGUI::KivoApplication::StartApplicationRoutine(Blink(self));
    });
    // Other scrolls raise the same event, so the tag picks out the tower's own. The flag ends the
    // first wait in `ShowNUXDeferred`.
    _onScrolledToMe = DomainEvents::Subscribe<KivoGUI::ScrollToMeFinishedEvent>([self](const KivoGUI::ScrollToMeFinishedEvent& e) {
        if (self && e.eventTriggerTag == "DMSTower") self->_hasFinishedScrollToMe = true;
    });
    // Unlike the handlers for the root view and the layout, this one asks for no active screen: a
    // link may have to bring the screen up.
    _onLink = DomainEvents::Subscribe<DeepLinkRequestedEvent>([self](const DeepLinkRequestedEvent& link) {
        if (self) self->HandleTowerLink(link);
    });
}

// ---- the start-up after the screen is enabled ----

Engine::Routine DMSTowerViewModel::DeferLoadDependentUpdates() {
    // The checks below run after these frames, so a screen left or disabled in the meantime starts
    // none of the work.
    for (int frame = 0; frame < 5; ++frame) co_await Engine::WaitFrame();
    if (IsCurrentRootView() && IsActiveAndEnabled()) {
        StartRoutine(UpdateStreakWhenReady());
        // Restarted through the `_timings` handle, because enabling the screen again must not
        // leave two one-second loops running.
        Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _timings, UpdateTimings());
        // A focus already under way is left to finish; starting a second would send the element
        // states twice.
        if (_tower && _tower->Status && !_isCoreographing) {
            if (auto* help = FindService<DMSHelpScreenViewModel>()) help->UpdateTowerData(_tower);
            LoadNUXFirstMasterImage();
            StartFocus();
            StartRoutine(UpdateUserProfileImages());
            NewUserExperienceManager::LoadDMSTowerInfo(_tower);
        }
        // A player who is through the prompt gets the lesson check for this screen; anyone else
        // gets the prompt, which waits for the scroll first.
        if (NewUserExperienceManager::HasFinishedDMSTowerNUX()) {
            if (auto* lessons = FindService<FtueManager>()) lessons->CheckFtue(FtueManager::Trigger::DMSHub, false);
        } else {
            StartRoutine(ShowNUXDeferred());
        }
    }
    // From here on the routine runs even when the block above was skipped, so the loading state is
    // still cleared at the end.
    co_await Engine::WaitFrame();
    auto settled = Engine::WaitWhile([this] { return IsTransitioning(); });
    co_await settled;
    // The downloads are looked at only after the transition and this quarter second, which gives
    // them time to start and be counted.
    co_await Engine::WaitSeconds(0.25);
    auto loaded = Engine::WaitWhile([this] { return IsLoadingThemeImages(); });
    co_await loaded;
    SetIsLoadingThemeAndCells(false);
}

void DMSTowerViewModel::SetIsLoadingThemeAndCells(bool value) {
    _isLoadingThemeAndCells = value;
    RaisePropertyChanged("IsLoadingThemeAndCells", value);
}

// Has no end of its own: it runs until its routine is stopped or restarted. The first texts go out
// one second after the start.
Engine::Routine DMSTowerViewModel::UpdateTimings() {
    while (true) {
        co_await Engine::WaitSeconds(1.0);
        RaisePropertyChanged("ChallengeEndTimer", TextValue(ChallengeEndTimer()));
        RaisePropertyChanged("ChallengeButtonText", TextValue(ChallengeButtonText()));
        RaisePropertyChanged("ChallengeButtonInteractive", ChallengeButtonInteractive());
    }
}

// Turns the screen's object off for one frame and on again to force a new layout. It takes a
// handle because nothing else keeps the screen alive across that frame.
Engine::Routine DMSTowerViewModel::Blink(Engine::Ref<DMSTowerViewModel> screen) {
    if (!screen) co_return;
    // Set before the object goes off and cleared only after the call that turns it on returns, so
    // code run by either call can tell a blink from a real opening.
    screen->_onEnableFromBlink = true;
    screen->GetGameObject().SetActive(false);
    co_await Engine::WaitFrame();
    if (!screen) co_return;
    screen->GetGameObject().SetActive(true);
    screen->_onEnableFromBlink = false;
}

// ---- the focus ----

void DMSTowerViewModel::StartFocus() { StartRoutine(CoreographFocus()); }

// Waits three frames, sends the states, and one frame later announces that the tower view is
// ready. The flag holds off a second start from `DeferLoadDependentUpdates` until the states are
// sent.
Engine::Routine DMSTowerViewModel::CoreographFocus() {
    _isCoreographing = true;
    for (int frame = 0; frame < 3; ++frame) co_await Engine::WaitFrame();
    // The handle is checked after sending, because the triggers run listeners that may destroy the
    // screen, and the next line writes to a member.
    const Engine::Ref<DMSTowerViewModel> self(this);
    SendElementStates();
    if (!self) co_return;
    _isCoreographing = false;
    co_await Engine::WaitFrame();
    DomainEvents::Raise(TowerViewReadyEvent{});
}

// Outside the routine's frame, which holds nothing of it across a wait.
void DMSTowerViewModel::SendElementStates() {
    // Cleared before the checks, so an early return leaves an empty list and not the targets of
    // the last focus.
    _elementStatesSent.clear();
    if (!_tower || !_tower->Status) return;
    // Holds its own reference, so the model stays alive even if a listener gives the screen
    // another tower during the loop.
    const auto tower = _tower;
    const int32_t currentTier = tower->Status->TierIndex();
    const int32_t currentMaster = tower->Status->MasterChallengeIndex();
    // Starting with the previous position equal to the current one means no change: the current
    // tier and master come out AlreadyReached and nothing is Completed or Lost.
    int32_t previousTier = currentTier;
    int32_t previousMaster = currentMaster;
    if (_shouldCoreographStatus) {
        // Only a screen that shows the change after a game reads the position stored by
        // `RememberGameStartPosition`. When no parent supplies it, tier 0 and master 0 are used.
        previousTier = GetParentViewModelValue<int32_t>("CurrentGameInitialMasterTierIndex", 0);
        previousMaster = GetParentViewModelValue<int32_t>("CurrentGameInitialMasterIndex", 0);
    }
    // The current master's cell carries whether its button pays ahead.
    Engine::UI::Animator* currentAnimator = nullptr;
    // Looks through active cells only. When the current master has no such cell, or the cell has
    // no animator, the pointer stays null and the flag is not touched.
    for (DMSMasterCellViewModel* cell : GetGameObject().GetComponentsInChildren<DMSMasterCellViewModel>(false))
        if (cell->MasterTierIndex() == currentTier && cell->MasterIndex() == currentMaster) {
            currentAnimator = cell->GetComponent<Engine::UI::Animator>();
            break;
        }
    // The raw pointer becomes a handle because a trigger raised in the loop may destroy the cell.
    const Engine::Ref<Engine::UI::Animator> animator(currentAnimator);
    const Engine::Ref<DMSTowerViewModel> self(this);
    _elementStatesSent = ElementStates(*tower, previousTier, previousMaster);
    // The loop walks a copy, since a listener could cause `_elementStatesSent` to be cleared or
    // refilled while the targets are being raised.
    const auto targets = _elementStatesSent;
    for (const DMSElementTarget& target : targets) {
        // Tier targets carry master index -1 and leave the animator alone.
        if (target.TargetMasterIndex >= 0 && animator) {
            if (target.CurrentState == TowerFocusState::Reached) animator->SetBool(PayAheadNecessaryFlag, true);
            else if (target.CurrentState == TowerFocusState::AlreadyReached || target.CurrentState == TowerFocusState::Lost)
                animator->SetBool(PayAheadNecessaryFlag, !CanPlay());
        }
        RaiseTrigger(DMSElementTarget::TriggerName, Engine::Value::Box(target));
        // A listener may have destroyed the screen, in which case the next `RaiseTrigger` would
        // run on a dead object.
        if (!self) return;
    }
}

// The position the game starts from, for a screen that animates the change
// once the game is over; no board view binds it here. [dc:tower-focus-game-start]
void DMSTowerViewModel::RememberGameStartPosition() {
    // The values stay on the parent component, where `SendElementStates` reads them by name later.
    // Without that component or a position, whatever was stored before remains.
    auto* states = GetComponent<DmsTowerStatesParentViewModel>();
    if (!states || !_tower || !_tower->Status) return;
    states->CurrentGameInitialMasterTierIndex = _tower->Status->TierIndex();
    states->CurrentGameInitialMasterIndex = _tower->Status->MasterChallengeIndex();
}

// ---- the streak and the player's pictures ----

Engine::Routine DMSTowerViewModel::UpdateStreakWhenReady() {
    // The overlay may register later than this screen, so the routine waits for it instead of
    // giving up.
    auto registered = Engine::WaitUntil([] { return FindService<DMSPrePostViewModel>() != nullptr; });
    co_await registered;
    // Looked up again after the wait, so no pointer is carried across frames.
    auto* overlay = FindService<DMSPrePostViewModel>();
    if (!overlay) co_return;
    using State = DMSPrePostViewModel::DisplayState;
    if (auto* held = overlay->HeldData()) {
        // Changed where it stands: the overlay is not on show, nothing replays.
        held->SetTower(_tower);
        held->state = State::StreakInfo;
    } else {
        // Nothing is held yet, so the overlay gets its first data through `SetData`, already in
        // the streak state.
        DMSPrePostViewModel::DMSPrePostDto data;
        data.SetTower(_tower);
        data.state = State::StreakInfo;
        overlay->SetData(std::move(data));
    }
    RaiseAllPropertiesChanged();
}

// The default is fetched on first read and is not marked as coming from the texture manager, so it
// is never given back. If the static images are missing, the result is empty and the next read
// tries again.
Engine::Value DMSTowerViewModel::ProfilePicture() {
    if (_profilePicture.IsNull())
        if (const auto* images = FindService<StaticImages>()) _profilePicture = images->GetDefaultProfilePicture(0);
    return _profilePicture;
}

// Works in stages so something is visible early: the default frame at once, the picture when the
// player is ready, and the equipped frame when the vanity items are known.
Engine::Routine DMSTowerViewModel::UpdateUserProfileImages() {
    if (_equippedVanityFrame.IsNull()) {
        if (const auto* images = FindService<StaticImages>()) _equippedVanityFrame = images->DefaultVanityFrameSprite();
        RaisePropertyChanged("EquippedVanityFrame", _equippedVanityFrame);
    }
    auto ready = Engine::WaitUntil([] { return PlayerReadyToPlay(); });
    co_await ready;
    // The callbacks below may answer after the screen is destroyed, so they hold this handle and
    // not `this`.
    const Engine::Ref<DMSTowerViewModel> self(this);
    using Duvevoze::Client::Services::UserService;
    const auto user = CommonServiceFactory::ServiceExists<UserService>() ? CommonServiceFactory::GetService<UserService>().User()
                                                                         : nullptr;
    // No service, no user, no picture record and no large path all end up as an empty optional,
    // which leads to the default picture.
    const std::optional<std::string> large = user && user->UserPicture ? user->UserPicture->Large : std::nullopt;
    auto* textures = large && !large->empty() ? FindService<TextureManager>() : nullptr;
    if (textures) {
        textures->GetSpriteAsync(*large, [self](std::shared_ptr<Engine::UI::Sprite> sprite) {
            // A picture that failed keeps the one shown.
            if (!self) return TowerSequencesRelease(std::move(sprite));
            if (!sprite) return;
            // The picture being replaced goes back only if it came from the texture manager, and
            // only now that its successor has arrived.
            if (self->_profilePictureFromTextures) TowerSequencesRelease(Engine::UI::SpriteOf(self->_profilePicture));
            self->_profilePicture = Engine::Value::From(sprite);
            self->_profilePictureFromTextures = true;
            self->RaisePropertyChanged("ProfilePicture", self->_profilePicture);
        });
    } else if (const auto* images = FindService<StaticImages>()) {
        // A picture downloaded earlier is given back before the default takes its place, and the
        // flag is lowered so the shared default is not released later.
        if (_profilePictureFromTextures) TowerSequencesRelease(Engine::UI::SpriteOf(_profilePicture));
        _profilePictureFromTextures = false;
        // The default is chosen by the user's id, with 0 standing in when there is no user.
        _profilePicture = images->GetDefaultProfilePicture(user ? user->Id : 0);
        RaisePropertyChanged("ProfilePicture", _profilePicture);
    }
    // Asking for the equipped frame before the items are set could not give the player's choice,
    // so this waits for both the manager and its data.
    auto equipped = Engine::WaitUntil([] {
        const auto* vanity = FindService<VanityItemManager>();
        return vanity && vanity->HasSetEquippedVanityItems();
    });
    co_await equipped;
    auto* vanity = FindService<VanityItemManager>();
    if (!vanity) co_return;
    // Two answers in a row: first the key of the equipped frame, then its sprite. An empty key or
    // an empty sprite leaves the frame that is already shown.
    vanity->GetEquippedCommodityKeyFromDomain("VanityFrames", [self](std::string key) {
        auto* manager = FindService<VanityItemManager>();
        if (!self || !manager || key.empty()) return;
        manager->LoadVanityFrameSpriteFromCommodityKey(key, [self](Engine::Value sprite) {
            if (!self || sprite.IsNull()) return;
            self->_equippedVanityFrame = std::move(sprite);
            self->RaisePropertyChanged("EquippedVanityFrame", self->_equippedVanityFrame);
        });
    });
}

// ---- the first-use prompt ----

void DMSTowerViewModel::SetShowDMSTowerNUX(bool show) {
    // The flag and the change notice go through even when no overlay is set.
    _showDMSTowerNUX = show;
    if (KivoGUI::ViewModel* overlay = _DMSTowerNUXVM.Get()) {
        // The transition runs only if the overlay is not already showing, so repeated calls with
        // true do not replay it.
        if (show && !(overlay->GetGameObject().ActiveSelf() && overlay->IsActiveAndEnabled())) overlay->Transition(nullptr, false);
        else if (!show && overlay->GetGameObject().ActiveSelf()) overlay->GetGameObject().SetActive(false);
    }
    RaisePropertyChanged("ShowDMSTowerNUX", show);
}

// Prepares the prompt from the first master of the first tier. Each level is checked for being
// absent or empty, and a gap leaves the prompt's text and picture as they were.
void DMSTowerViewModel::LoadNUXFirstMasterImage() {
    if (!_tower || !_tower->Tower || !_tower->Tower->Tiers || _tower->Tower->Tiers->empty()) return;
    const auto& first = _tower->Tower->Tiers->front();
    if (!first || !first->MasterChallenges || first->MasterChallenges->empty()) return;
    const auto& challenge = first->MasterChallenges->front();
    if (!challenge || !challenge->Master) return;
    // The text is set before the picture is requested, so the prompt can be read even if the
    // picture is late, fails or has no path. A missing name fills {0} with nothing.
    _dmsNUXPopupMessage = Filled("NUXDMSTowerDialogMessage", "Beat {0} to start your climb!", {challenge->Master->Name.value_or("")});
    RaisePropertyChanged("DMSNUXPopupMessage", _dmsNUXPopupMessage);
    const auto& path = challenge->Master->AvatarPathLarge;
    auto* textures = path && !path->empty() ? FindService<TextureManager>() : nullptr;
    if (!textures) return;
    const Engine::Ref<DMSTowerViewModel> self(this);
    textures->GetSpriteAsync(*path, [self](std::shared_ptr<Engine::UI::Sprite> sprite) {
        if (!self) return TowerSequencesRelease(std::move(sprite));
        if (!sprite) return;
        // Runs on each load, for instance when the screen is enabled again, so the picture from
        // the last load is given back first.
        TowerSequencesRelease(Engine::UI::SpriteOf(self->_dmsNUXMasterImage));
        self->_dmsNUXMasterImage = Engine::Value::From(sprite);
        self->RaisePropertyChanged("DMSNUXMasterImage", self->_dmsNUXMasterImage);
    });
}

Engine::Routine DMSTowerViewModel::ShowNUXDeferred() {
    // One prompt at a time: a second call while the first still runs ends here, before it creates
    // the object that clears the flag.
    if (_waitingToStartNUX) co_return;
    _waitingToStartNUX = true;
    // Stopped while it waits (the screen enabled again), the prompt routine
    // lets the next one start. [dc:tower-prompt-wait-cleared]
    const DMSTowerSequencesDetail::TowerSequencesFlagReset waiting(Engine::Ref<DMSTowerViewModel>(this), &DMSTowerViewModel::_waitingToStartNUX);
    NewUserExperienceManager::DisableDMSTowerScrollRect();
    auto scrolled = Engine::WaitUntil([this] { return _hasFinishedScrollToMe; });
    co_await scrolled;
    co_await Engine::WaitFrame();
    // The player may have left while the scroll was finishing, and the prompt belongs to this
    // screen alone.
    if (!IsCurrentRootView()) co_return;
    NewUserExperienceManager::StartDMSTowerNUX();
    // The prompt stays up while this screen or the help screen is on top. Any other screen, an
    // empty stack or no stack at all ends the wait.
    auto shown = Engine::WaitWhile([this] {
        auto* stack = FindService<KivoGUI::RootViewStack>();
        KivoGUI::ViewModel* top = stack ? stack->Current() : nullptr;
        // The help screen itself, not a screen made from it.
        return top == this || (top && typeid(*top) == typeid(DMSHelpScreenViewModel));
    });
    co_await shown;
    NewUserExperienceManager::HideDMSTowerNUX(true);
    // Gives scrolling back once the prompt is hidden, undoing `DisableDMSTowerScrollRect` above.
    if (auto* scroll = _towerScrollRect.Get()) {
        scroll->SetEnabled(true);
        scroll->vertical = true;
    }
}

// ---- the link ----

void DMSTowerViewModel::HandleTowerLink(const DeepLinkRequestedEvent& link) {
    // The host must match exactly, while the path may differ in case. Anything else is left alone
    // without a log entry.
    if (link.Host != "game" || !TowerSequencesSameIgnoringCase(link.AbsolutePath, "/dicemaster/open")) return;
    const auto& query = link.QueryParameters();
    const auto found = query.find("towerid");
    if (found == query.end()) return;
    auto* towers = FindService<TowersManager>();
    if (!towers) return;
    // Copied because the callback below may run after the link, which is only a reference here, is
    // gone.
    const std::string id = found->second;
    // The link opens the tower it names, never the first one held in its
    // place. [dc:tower-screen-link-exact]
    if (auto tower = towers->FindTower(id)) return OpenLinkedTower(tower);
    const Engine::Ref<DMSTowerViewModel> self(this);
    // The tower is not held yet, so the list is updated and searched once more. A second miss is
    // logged and the screen stays as it is.
    towers->UpdateTowers([self, id] {
        auto* manager = FindService<TowersManager>();
        if (!self || !manager) return;
        if (auto tower = manager->FindTower(id)) self->OpenLinkedTower(tower);
        else Competition::Log(LogLevel::Warn, TowerSequencesLogName, "Deeplink requested for tower that doesn't exist");
    });
}

// Without a view stack nothing happens, and the tower is not changed either.
void DMSTowerViewModel::OpenLinkedTower(const TowerPtr& tower) {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    if (!stack) return;
    // Read before `SetTower`, which replaces the tower compared here.
    const bool alreadyShown = stack->Current() == this && _tower == tower;
    // Set before the push, so the screen comes up with the linked tower. If the screen is already
    // on top, this alone switches it and nothing is pushed.
    SetTower(tower);
    if (!alreadyShown && stack->Current() != this) stack->Push(this, /*isIsolated=*/false, /*allowBack=*/true);
}

}  // namespace Zidavo::Client
