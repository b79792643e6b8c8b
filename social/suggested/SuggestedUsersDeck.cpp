/*
 * Runs the swipe deck of suggested opponents and builds its objects. The manager's promoted
 * suggestions reach the deck through the "PromotedUsers" property; a play or pass, by button or by
 * drag, starts the front card's fade-out. Once that card has left it raises an event, and a frame
 * later the screen starts a game or an invitation if it was a play, pops the card and describes
 * the new front one. An empty deck runs a one-second countdown to the next refresh. Late pictures,
 * traits and scores are told apart by request numbers.
 */
#include "social/suggested/SuggestedUsersDeck.h"

#include <algorithm>
#include <cmath>

#include "content/images/StaticImages.h"
#include "core/config/FeatureGate.h"
#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Vec3.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Animator.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/LocalizedText.h"
#include "games/create/CreateGameViewModel.h"
#include "games/create/NewGameServices.h"
#include "games/create/RematchBuddyViewModel.h"
#include "games/lobby/GameCellServices.h"
#include "games/store/GamesManager.h"
#include "progress/stats/StatsManager.h"
#include "records/social/FriendRecords.h"
#include "records/social/SuggestedUsersCacheClock.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkService.h"
#include "social/SocialSupport.h"
#include "social/suggested/SuggestedMatchCells.h"
#include "social/suggested/SuggestedUserCardTexts.h"
#include "social/suggested/SuggestedUsersManager.h"
#include "social/suggested/SwipeDeckScene.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/commands/Drag.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"
#include "ui/widgets/scrolling/DragEffects.h"
#include "ui/widgets/text/TimeSpanExtensions.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::LoggerExtensions;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Duvevoze::Zidavo::Common::SuggestedUser;
using Duvevoze::Zidavo::Common::SuggestedUserType;
using LocalDtos::SuggestedUsersCacheClock;
using Modules::Networking::DiceNetworkRequestFactory;

std::string DeckText(std::string_view key, std::string_view english) {
    return GetLocalizedString(key, english, "The suggested opponents' deck");
}

// The countdown, the online test and the last-seen label all take their time from here, so they
// agree with one another and do not follow the device's clock directly.
DateTime ServerNow() { return SuggestedUsersCacheClock::Now(); }

std::shared_ptr<Duvevoze::Common::ILogger> DeckLog() { return Duvevoze::Common::LogManager::GetLogger("SuggestedUsersViewModel"); }

// Used where this code itself finds that an invitation or its game could not be started. An
// ordinary game's failure is not reported through here, because the games manager shows its own
// alert for that.
void CreateError() {
    KivoGUI::RaiseAlert(DeckText("GameCreateError", "Sorry!"),
               DeckText("GameCreateErrorMessage",
                    "We ran into an error while starting your game on our servers. Please try again in a moment."));
}

Engine::Value DeckDefaultPicture(int userId) {
    auto* images = FindService<StaticImages>();
    return images ? Engine::Value(images->GetDefaultProfilePicture(userId)) : Engine::Value();
}

// The card's x on the screen, 0 at the left edge and 1 at the right.
float ViewportX(Engine::GameObject& card) {
    // With a main camera the position goes through its viewport; without one it is taken as
    // pixels, so 500 on a screen 1000 wide gives 0.5. A width of zero also gives 0.5, which counts
    // as on the screen, so OnFrame does not take the card for gone.
    Engine::World& world = card.GetWorld();
    const Engine::Vec2 at = card.GetTransform().Position();
    if (Engine::UI::Camera* camera = Engine::UI::Camera::Main(world))
        return camera->WorldToViewportPoint(Engine::UI::Vec3{at.x, at.y, 0}).x;
    const int width = world.GetScreen().Width();
    return width > 0 ? at.x / static_cast<float>(width) : 0.5f;
}

}  // namespace

// ---- SuggestedUserViewModel ----

void SuggestedUserViewModel::Describe(Engine::ClassBuilder<SuggestedUserViewModel>& c) {
    // The names here are looked up as text: the property names must match those passed to
    // RaisePropertyChanged, and "OnPassFadeAnimationComplete" must match the clip event set in
    // DeckBuildCard. Renaming one side alone breaks the link without a compile error.
    c.Namespace("Zidavo.Client")
        .Property("ProfilePicture", &SuggestedUserViewModel::ProfilePicture)
        .Property("UserVanityFrame", &SuggestedUserViewModel::UserVanityFrame)
        .Property("Name", &SuggestedUserViewModel::Name)
        .Property("Level", &SuggestedUserViewModel::Level)
        .Property("LevelImage",
                  [](const SuggestedUserViewModel& card) {
                      auto* images = FindService<StaticImages>();
                      return images ? Engine::Value(images->LevelBadgeImageSprite(card.Level())) : Engine::Value();
                  })
        .Property("BadgeTitleColor",
                  [](const SuggestedUserViewModel& card) {
                      auto* images = FindService<StaticImages>();
                      return images ? images->GetBadgeTitleColorForLevel(card.Level()) : Engine::Color::White();
                  })
        .Property("SuggestedUser", [](const SuggestedUserViewModel& card) { return Engine::Value::From(card.SuggestedUser()); })
        .Method("HandleParentSegueComplete", &SuggestedUserViewModel::HandleParentSegueComplete)
        .Method("OnPassFadeAnimationComplete", &SuggestedUserViewModel::OnPassFadeAnimationComplete);
}

std::string SuggestedUserViewModel::Name() const {
    return _suggestedUser ? Social::EscapeRichText(_suggestedUser->DisplayName.value_or("")) : std::string();
}

// Takes the suggestion the deck assigns to this card. Data of another type is treated like no
// data: the card then has no user, and its name is empty.
void SuggestedUserViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    auto user = data.TryAs<User>().value_or(nullptr);
    if (!user) {
        _suggestedUser = nullptr;
        return;
    }
    // Compares the shared pointers, not the user ids: the same object again keeps its picture,
    // while a new record of the same user loads it anew. An inactive card only notes that a
    // picture is due, and OnActivated loads it.
    if (user != _suggestedUser) {
        _suggestedUser = std::move(user);
        if (GetGameObject().ActiveInHierarchy()) LoadPicture(true);
        else _loadImagePending = true;
    }
    _opponentLevel = _suggestedUser->StarLevel;
}

// Shows the default picture when there is no address or no texture service; otherwise the picture
// stays as it is until the download answers. Each call takes a new request number, which makes
// answers to earlier calls stale.
void SuggestedUserViewModel::LoadPicture(bool withFrame) {
    const User user = _suggestedUser;
    if (!user) return;
    const int request = ++_pictureRequest;
    const std::string url = user->PictureLarge.value_or("");
    auto* textures = FindService<ICellTextures>();
    if (url.empty() || !textures) {
        SetProfilePicture(DeckDefaultPicture(user->Id), false);
    } else {
        const Engine::Ref<SuggestedUserViewModel> self(this);
        textures->GetSprite(url, [self, request, user](CellSprite sprite) {
            if (!self || self->_pictureRequest != request) {
                // A card that went, or moved on to another user, gives the late picture back at once.
                // [dc:suggested-card-pictures-released]
                if (auto* release = FindCellService<INewGamePictureRelease>(); release && !sprite.IsNull()) release->ReleaseSprite(sprite);
                return;
            }
            // A failed download arrives as a null sprite and is replaced by the default picture.
            // The flag must then be false, or the shared default would later be handed to the
            // release service.
            const bool downloaded = !sprite.IsNull();
            self->SetProfilePicture(downloaded ? std::move(sprite) : DeckDefaultPicture(user->Id), downloaded);
        });
    }
    // Comes after the request number was raised, because the frame's callback remembers that
    // number and is dropped if it changes.
    if (withFrame) LoadVanityFrame();
}

// Asks for the frame the user wears. The frame shown stays in place when they wear none, when the
// service is absent, or when the answer is null or belongs to an earlier picture request.
void SuggestedUserViewModel::LoadVanityFrame() {
    if (!_suggestedUser || !_suggestedUser->EquippedVanityItems) return;
    auto* vanity = FindService<VanityItemManager>();
    if (!vanity) return;
    const Engine::Ref<SuggestedUserViewModel> self(this);
    const int request = _pictureRequest;
    vanity->LoadVanityFrameSprite(_suggestedUser->EquippedVanityItems, [self, request](Engine::Value sprite) {
        if (!self || self->_pictureRequest != request || sprite.IsNull()) return;
        self->_userVanityFrame = std::move(sprite);
        self->RaisePropertyChanged("UserVanityFrame", self->_userVanityFrame);
    });
}

// The card owns a downloaded picture until it is replaced or torn down, and the flag records that
// ownership. The old picture is given back before the new one and its flag overwrite the only note
// of it.
void SuggestedUserViewModel::SetProfilePicture(Engine::Value picture, bool downloaded) {
    // The shared default pictures are never given back.
    if (_profilePictureDownloaded && !_profilePicture.IsNull())
        if (auto* release = FindCellService<INewGamePictureRelease>()) release->ReleaseSprite(_profilePicture);
    _profilePicture = std::move(picture);
    _profilePictureDownloaded = downloaded;
    RaisePropertyChanged("ProfilePicture", _profilePicture);
}

// A card the deck destroys gives its downloaded picture back.
// [dc:suggested-card-pictures-released]
void SuggestedUserViewModel::OnTeardown() {
    // Makes downloads still under way stale, so that a picture arriving after this point is
    // released by the callback in LoadPicture instead of being stored on a card that is going
    // away.
    ++_pictureRequest;
    if (_profilePictureDownloaded && !_profilePicture.IsNull())
        if (auto* release = FindCellService<INewGamePictureRelease>()) release->ReleaseSprite(_profilePicture);
    // Clearing the picture and its flag after the release keeps it from being given back a second
    // time.
    _profilePicture = Engine::Value();
    _profilePictureDownloaded = false;
    ViewModel::OnTeardown();
}

void SuggestedUserViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Catches up on the picture that SetData put off while the card was inactive. The frame is
    // left out here because it is requested below, after the default frame is set; asking for both
    // would load it twice.
    if (_loadImagePending && _suggestedUser) {
        _loadImagePending = false;
        LoadPicture(false);
    }
    // The default frame goes in first, so a card used again does not keep the previous user's
    // frame while the new one loads or when the new user wears none.
    if (auto* images = FindService<StaticImages>()) _userVanityFrame = images->DefaultVanityFrameSprite();
    RaisePropertyChanged("UserVanityFrame", _userVanityFrame);
    LoadVanityFrame();
    // Readies the card to report one more exit. Frame count -1 keeps the screen-edge test in
    // OnFrame off until HandleParentSegueComplete records the entry frame.
    _hasExited = false;
    _entryFrameCount = -1;
}

void SuggestedUserViewModel::OnDeactivated() {
    if (_fadeOutAnimator) _fadeOutAnimator->SetTrigger("Reset");
    ViewModel::OnDeactivated();
}

// Starts the edge test's waiting period, so that a card still moving with the screen's transition
// is not mistaken for one that was swiped away.
void SuggestedUserViewModel::HandleParentSegueComplete() { _entryFrameCount = GetWorld().GetTime().FrameCount(); }

// The played flag has two readers: PlayOrPass refuses a second play or pass of the same card, and
// OnFrame watches the screen's edges only once it is set. The direction is kept for the end of the
// animation, which does not say which trigger ran.
void SuggestedUserViewModel::PlayFadeOutAnimation(bool isPlay) {
    _playedAnimation = true;
    _wasPlay = isPlay;
    if (_fadeOutAnimator) _fadeOutAnimator->SetTrigger(isPlay ? "PlayFadeOut" : "PassFadeOut");
}

// The card tells once that it left, whichever comes first: the end of its
// fade-out or its passing the screen's edge. A card built after the screen's
// transition has no entry frame and leaves by the end of its fade-out.
// [dc:suggested-card-leaves-once]
void SuggestedUserViewModel::OnPassFadeAnimationComplete() {
    if (_hasExited) return;
    Leave(_wasPlay);
}

// The exit flag is set before the event is raised, so whatever the listeners do in response cannot
// make this card report a second exit.
void SuggestedUserViewModel::Leave(bool isPlay) {
    _hasExited = true;
    _wasPlay = isPlay;
    PassFadeOutAnimationCompleteEvent left;
    left.IsPlay = isPlay;
    DomainEvents::Raise(left);
}

void SuggestedUserViewModel::OnFrame() {
    ViewModel::OnFrame();
    // The edge counts only for a card that has not left, that is already fading out, and whose
    // entry frame is known. A card merely dragged past the edge is therefore not an exit.
    if (_hasExited || !_playedAnimation || _entryFrameCount < 1) return;
    // Waits for more than 10 frames after the entry: with entry at frame 100, frame 110 still
    // returns and frame 111 is the first to be tested.
    if (GetWorld().GetTime().FrameCount() - _entryFrameCount <= 10) return;
    const float x = ViewportX(GetGameObject());
    // The range on the screen is 0 up to but not including 1, so a card exactly at the right edge
    // has left.
    if (x < 1.0f && x >= 0.0f) return;
    // A finger may still hold the card as it crosses the edge; the drag is ended before the exit
    // is announced, since the screen pops the card afterwards.
    if (auto* drag = GetComponent<KivoGUI::Drag>()) drag->ForceEndDrag();
    // The side crossed decides the outcome, whichever fade-out was running: right is a play, left
    // is a pass. This matches the placing of the buttons in AddSuggestedUsersDeck.
    Leave(x >= 1.0f);
}

// ---- PlayerAvatarPlayPassIcon ----

bool PlayerAvatarPlayPassIcon::TakeTargets() {
    // The icon sits inside a card, so it finds the two buttons through the screen above it.
    // Without such a screen both targets stay as they were and the caller stops.
    auto* screen = GetGameObject().GetComponentInParent<SuggestedUsersViewModel>(true);
    if (!screen) return false;
    PlayTarget = screen->_playButton;
    PassTarget = screen->_passButton;
    return true;
}

void PlayerAvatarPlayPassIcon::OnFirstFrame() {
    Component::OnFirstFrame();
    if (!TakeTargets()) return;
    auto* fade = GetComponent<ChangeAlphaWithDragDistance>();
    if (!fade) return;
    // The fade measures the drag against these two buttons and reports whichever is closest; the
    // handler below then picks the matching sprites. The connection is kept in a member, as the
    // other listeners in this code are.
    fade->Targets = {PlayTarget, PassTarget};
    const Engine::Ref<PlayerAvatarPlayPassIcon> self(this);
    _onClosest = fade->OnClosestTargetDidChange.Connect([self](Engine::GameObject* target) {
        if (self) self->OnClosestTargetDidChange(target);
    });
}

void PlayerAvatarPlayPassIcon::OnClosestTargetDidChange(Engine::GameObject* target) {
    // Anything but the play button, including no target at all, shows the pass sprites.
    const bool play = target != nullptr && target == PlayTarget.Get();
    BackgroundShown = play ? PlayBackgroundSprite : PassBackgroundSprite;
    IconShown = play ? PlayIconSprite : PassIconSprite;
}

// ---- SuggestedUsersViewModel ----

void SuggestedUsersViewModel::Describe(Engine::ClassBuilder<SuggestedUsersViewModel>& c) {
    // Bindings and messages reach the screen by these names. Values that change without a
    // RaisePropertyChanged of the same name are not announced, so a new property needs both its
    // entry here and a raise where it changes.
    c.Namespace("Zidavo.Client")
        .Property("PromotedUsers", &SuggestedUsersViewModel::PromotedUsers)
        .Property("SuggestedUsersAvailable", &SuggestedUsersViewModel::SuggestedUsersAvailable)
        .Property("SuggestedUserTimeAvailable", &SuggestedUsersViewModel::SuggestedUserTimeAvailable)
        .Property("SuggestedUserTimeAvailableString",
                  [](const SuggestedUsersViewModel& s) {
                      auto text = s.SuggestedUserTimeAvailableString();
                      return text ? Engine::Value(*text) : Engine::Value();
                  })
        .Property("IsCreatingGame", &SuggestedUsersViewModel::IsCreatingGame)
        .Property("Name", &SuggestedUsersViewModel::Name)
        .Property("AverageScore", &SuggestedUsersViewModel::AverageScore)
        .Property("HasTraitOne", &SuggestedUsersViewModel::HasTraitOne)
        .Property("HasTraitTwo", &SuggestedUsersViewModel::HasTraitTwo)
        .Property("TraitOneTapped", [](const SuggestedUsersViewModel& s) { return s.TraitOneTapped; })
        .Property("TraitTwoTapped", [](const SuggestedUsersViewModel& s) { return s.TraitTwoTapped; })
        .Property("TraitOneText", [](const SuggestedUsersViewModel& s) { return s._traitOneText; })
        .Property("TraitTwoText", [](const SuggestedUsersViewModel& s) { return s._traitTwoText; })
        .Property("TraitOneIcon", [](const SuggestedUsersViewModel& s) { return s._traitOneIcon; })
        .Property("TraitTwoIcon", [](const SuggestedUsersViewModel& s) { return s._traitTwoIcon; })
        .Property("ShowFirstTimeRivalryState", &SuggestedUsersViewModel::ShowFirstTimeRivalryState)
        .Property("CurrentUserOnline", &SuggestedUsersViewModel::CurrentUserOnline)
        .Property("CurrentUserLastSeenOnlineLabel", &SuggestedUsersViewModel::CurrentUserLastSeenOnlineLabel)
        .Property("CurrentUserNearbyNow", &SuggestedUsersViewModel::CurrentUserNearbyNow)
        .Property("RivalryStateText", &SuggestedUsersViewModel::RivalryStateText)
        .Property("NumberOfGamesLeftForFirstTimeRivalry", &SuggestedUsersViewModel::NumberOfGamesLeftForFirstTimeRivalry)
        .Property("SuggestedUsersNeedReload", &SuggestedUsersViewModel::SuggestedUsersNeedReload)
        .Property("RivalryStateTemplate",
                  [](const SuggestedUsersViewModel& s) {
                      auto name = s.RivalryStateTemplate();
                      return name ? Engine::Value(*name) : Engine::Value();
                  })
        .Property("PlayButton", [](const SuggestedUsersViewModel& s) { return Engine::Value::From(s.PlayButton()); })
        .Property("PassButton", [](const SuggestedUsersViewModel& s) { return Engine::Value::From(s.PassButton()); })
        .Property("SuggestedUsers",
                  [](const SuggestedUsersViewModel& s) {
                      std::vector<Engine::Value> users;
                      for (const auto& user : s.SuggestedUsers()) users.push_back(Engine::Value::From(user));
                      return users;
                  })
        .Method("PlayCurrent", &SuggestedUsersViewModel::PlayCurrent)
        .Method("PassCurrent", &SuggestedUsersViewModel::PassCurrent)
        .Method("Reset", &SuggestedUsersViewModel::Reset)
        .Method("TapTraitOne", &SuggestedUsersViewModel::TapTraitOne)
        .Method("TapTraitTwo", &SuggestedUsersViewModel::TapTraitTwo)
        .RawMethod("HandleSuggestedUserEndDrag", 1, [](SuggestedUsersViewModel& s, std::span<const Engine::Value> args) {
            // Receives the message a card's Drag sends upward when the drag ends. An argument that
            // is not a game object becomes null here, and the handler ignores it.
            s.HandleSuggestedUserEndDrag(dynamic_cast<Engine::GameObject*>(args[0].AsObject()));
            return Engine::Value();
        });
}

// Only suggestions of the promoted kind go into the deck; null entries and the other kinds in the
// manager's list are skipped. SuggestedUsers below returns the list unfiltered.
std::vector<Engine::Value> SuggestedUsersViewModel::PromotedUsers() const {
    std::vector<Engine::Value> promoted;
    if (SuggestedUsersManager* manager = Manager())
        for (const auto& user : *manager->SuggestedUsers())
            if (user && user->Type == SuggestedUserType::PromotedBuddy) promoted.push_back(Engine::Value::From(user));
    return promoted;
}

std::optional<std::string> SuggestedUsersViewModel::RivalryStateTemplate() const {
    auto* rivalries = FindCellService<INewGameRivalries>();
    return rivalries ? rivalries->SwipeoMatchCardRivalryStateTemplate() : std::nullopt;
}

// Returns a copy of the list, empty without a manager or a list, so callers can iterate it without
// a null check.
std::vector<SuggestedUsersViewModel::User> SuggestedUsersViewModel::SuggestedUsers() const {
    SuggestedUsersManager* manager = Manager();
    const auto list = manager ? manager->SuggestedUsers() : nullptr;
    return list ? *list : std::vector<User>{};
}

// False only when the deck has received data and used it up. Before the first data it counts as
// available, so the countdown does not start while the suggestions are still on their way.
bool SuggestedUsersViewModel::SuggestedUsersAvailable() const {
    FadeStack* deck = Deck();
    return !deck || !deck->HasReceivedData() || deck->HasValuesRemaining();
}

bool SuggestedUsersViewModel::SuggestedUserTimeAvailable() const {
    SuggestedUsersManager* manager = Manager();
    return manager && manager->NextRefresh().has_value();
}

// Has three outcomes: no value without a refresh time, "Now" when that time is reached or past,
// else the remaining time in words. UpdateTimer raises the result once a second.
std::optional<std::string> SuggestedUsersViewModel::SuggestedUserTimeAvailableString() const {
    SuggestedUsersManager* manager = Manager();
    if (!manager || !manager->NextRefresh()) return std::nullopt;
    const DateTime now = ServerNow();
    if (!(*manager->NextRefresh() > now)) return DeckText("BuddiesAvailableNow", "Now");
    return TimeSpanExtensions::FriendlyText(*manager->NextRefresh() - now);
}

std::string SuggestedUsersViewModel::Name() const {
    if (!_currentUser) return "";
    // Another player's name is never read as style tags. [dc:social-text-escaped]
    return SuggestedUserPresenceString(*_currentUser) + Social::EscapeRichText(_currentUser->DisplayName.value_or(""));
}

bool SuggestedUsersViewModel::ShowFirstTimeRivalryState() const { return Client::ShowFirstTimeRivalryState(_currentUser.get()); }

int SuggestedUsersViewModel::NumberOfGamesLeftForFirstTimeRivalry() const {
    return Client::NumberOfGamesLeftForFirstTimeRivalry(_currentUser.get());
}

// While the state is hidden the count is 0 and the text is still built; ShowFirstTimeRivalryState
// tells whether to display it.
std::string SuggestedUsersViewModel::RivalryStateText() const {
    return FirstTimeRivalryStateText(NumberOfGamesLeftForFirstTimeRivalry());
}

bool SuggestedUsersViewModel::CurrentUserOnline() const {
    return _currentUser && IsSuggestedUserOnline(*_currentUser, ServerNow());
}

std::string SuggestedUsersViewModel::CurrentUserLastSeenOnlineLabel() const {
    return SuggestedUserLastSeenLabel(_currentUser.get(), ServerNow());
}

void SuggestedUsersViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    if (auto* manager = FindService<SuggestedUsersManager>()) _suggestedUsersManager = Engine::Ref<SuggestedUsersManager>(manager);
    const Engine::Ref<SuggestedUsersViewModel> self(this);
    if (SuggestedUsersManager* manager = Manager()) {
        // The promoted users are collected before the hand-over, because OnSuggestedUsersReady
        // passes on the stored list and does not fetch it. Other property changes of the manager
        // are ignored.
        _onManager = manager->ListenOnPropertyChanged([self](const std::string& name) {
            if (!self || name != SuggestedUsersManager::SuggestedUsersProperty) return;
            self->_newPromotedUsers = self->PromotedUsers();
            self->OnSuggestedUsersReady();
        });
    }
    // The card reports its exit through a global event rather than a direct call; the rest of the
    // swap happens in the routine started here.
    _onCardLeft = DomainEvents::Subscribe<SuggestedUserViewModel::PassFadeOutAnimationCompleteEvent>(
        [self](const SuggestedUserViewModel::PassFadeOutAnimationCompleteEvent& left) {
            if (self) self->StartRoutine(self->AfterCardLeft(left.IsPlay));
        });
    // The name carries the presence marker, whose text follows the text version.
    RegisterVersionChangeHandler<Duvevoze::Client::Services::VersionUpdatedEvent>(
        [self](const Duvevoze::Client::Services::VersionUpdatedEvent&) {
            if (self) self->RaisePropertyChanged("Name", self->Name());
        });
    // Suggestions that were there before the listener was connected raise no further change, so
    // they are handed over here. Otherwise the bindings get their starting values and the listener
    // does the work later.
    if (Manager() && Manager()->AreSuggestedUsersAvailable()) {
        _newPromotedUsers = PromotedUsers();
        OnSuggestedUsersReady();
    } else {
        RaiseAllPropertiesChanged();
    }
}

void SuggestedUsersViewModel::OnActivated() {
    ViewModel::OnActivated();
    // PlayOrPass switches the layout off until the card has left. Should the screen be deactivated
    // in between, this switches it on again.
    if (FadeStack* deck = Deck()) deck->AllowLayout(true);
    // OnDeactivated stopped the countdown; this starts it again if the deck is still empty.
    CheckTimerRoutine();
}

void SuggestedUsersViewModel::OnDeactivated() {
    // An opened trait does not stay open across a visit to another screen.
    TraitOneTapped = TraitTwoTapped = false;
    RaisePropertyChanged("TraitOneTapped", false);
    RaisePropertyChanged("TraitTwoTapped", false);
    // The handle is cleared along with the stop, so the next CheckTimerRoutine sees no running
    // timer and can start a new one.
    StopRoutine(_updateTimerRoutine);
    _updateTimerRoutine = {};
    ViewModel::OnDeactivated();
}

void SuggestedUsersViewModel::OnTeardown() {
    // Drops both listeners before the base teardown, so neither the manager nor a leaving card can
    // call into a screen that is being taken down.
    _onManager = {};
    _onCardLeft = {};
    ViewModel::OnTeardown();
}

// Hands the stored list to the deck. Every caller must refresh _newPromotedUsers first, or the
// deck gets the previous list again.
void SuggestedUsersViewModel::OnSuggestedUsersReady() {
    FadeStack* deck = Deck();
    if (deck && !deck->IsEnabled()) deck->SetEnabled(true);
    _handedOver = true;
    // This raise carries the cards' data: AddSuggestedUsersDeck gives the deck the same property
    // name to read from.
    RaisePropertyChanged("PromotedUsers", Engine::Value::From(_newPromotedUsers));
    // Counts the cards handed over, and AfterCardLeft lowers it by one for each card gone.
    // PostPassPlayUpdate reads it to decide when to fetch more.
    _promotedUsersCount = static_cast<int>(_newPromotedUsers.size());
    RaisePropertyChanged("SuggestedUsersAvailable", SuggestedUsersAvailable());
    RaisePropertyChanged("SuggestedUserTimeAvailable", SuggestedUserTimeAvailable());
    CheckTimerRoutine();
    if (IsActiveAndEnabled()) {
        CheckTimerRoutine();
        // UpdateCurrentUser reads the deck's front card, not the list just raised, so it is left
        // until the next frame. An inactive screen skips it, as it does the timer.
        StartRoutine(AfterOneFrame(&SuggestedUsersViewModel::UpdateCurrentUser));
    }
}

// Runs a member function on the next frame, for steps that depend on what the deck does with the
// current one.
Engine::Routine SuggestedUsersViewModel::AfterOneFrame(void (SuggestedUsersViewModel::*then)()) {
    co_await Engine::WaitFrame();
    (this->*then)();
}

// Null without a deck, with no current card, or when the current object is not a suggestion card;
// callers have to allow for it.
SuggestedUserViewModel* SuggestedUsersViewModel::FrontCard() const {
    FadeStack* deck = Deck();
    return deck ? dynamic_cast<SuggestedUserViewModel*>(deck->Current()) : nullptr;
}

// Makes the screen describe the card now in front: name, score, traits, rivalry and online state.
// With no front card the user becomes null and the same raises clear the display.
void SuggestedUsersViewModel::UpdateCurrentUser() {
    SuggestedUserViewModel* front = FrontCard();
    _currentUser = front ? front->SuggestedUser() : nullptr;
    RaisePropertyChanged("Name", Name());
    // Raised even when there is no user, so that replies for the previous front card are dropped
    // in that case too. The score here and the trait icons in LoadTrait both compare against it.
    const int request = ++_frontRequest;
    const Engine::Ref<SuggestedUsersViewModel> self(this);
    if (_currentUser) {
        if (auto* stats = FindService<StatsManager>())
            stats->FetchStatsAndXp(_currentUser->Id, true, [self, request](const StatsManager::StatsPtr& reply) {
                // A quick swipe can bring the next card to the front before this reply arrives;
                // without the test the old opponent's score would appear under the new name.
                if (!self || self->_frontRequest != request) return;
                // No reply counts as an average of 0.
                self->_averageScore = reply ? reply->GetIntStat("AverageScore") : 0;
                self->RaisePropertyChanged("AverageScore", self->_averageScore);
            });
    }
    // The traits are hidden before the new ones load. Their texts and icons keep the old values,
    // which the false flags cover until the new icon arrives.
    _hasTraitOne = _hasTraitTwo = TraitOneTapped = TraitTwoTapped = false;
    for (const char* name : {"HasTraitOne", "HasTraitTwo", "TraitOneTapped", "TraitTwoTapped"}) RaisePropertyChanged(name, false);
    RaisePropertyChanged("ShowFirstTimeRivalryState", ShowFirstTimeRivalryState());
    // At most the first two behaviors are shown; a third or later one is not looked at.
    if (_currentUser && _currentUser->Behaviors && !_currentUser->Behaviors->empty()) {
        if (_currentUser->Behaviors->size() > 1) LoadTrait(1);
        LoadTrait(0);
    }
    RaiseFrontCardProperties();
}

// The text is set at once, but the trait counts as present only when its icon has arrived. A
// behavior without an image address, or whose download gives null, thus stays hidden. The index
// must be 0 or 1 and within the list.
void SuggestedUsersViewModel::LoadTrait(std::size_t index) {
    const auto& behavior = (*_currentUser->Behaviors)[index];
    if (!behavior) return;
    std::string& text = index == 0 ? _traitOneText : _traitTwoText;
    text = behavior->Description.value_or("");
    RaisePropertyChanged(index == 0 ? "TraitOneText" : "TraitTwoText", text);
    auto* textures = FindService<ICellTextures>();
    const std::string url = behavior->NewGameImage.value_or("");
    if (!textures || url.empty()) return;
    const Engine::Ref<SuggestedUsersViewModel> self(this);
    const int request = _frontRequest;
    textures->GetSprite(url, [self, request, index](CellSprite sprite) {
        // The front card's number is compared, so an icon asked for the previous opponent does not
        // turn on a trait for the current one.
        if (!self || self->_frontRequest != request || sprite.IsNull()) return;
        (index == 0 ? self->_traitOneIcon : self->_traitTwoIcon) = std::move(sprite);
        (index == 0 ? self->_hasTraitOne : self->_hasTraitTwo) = true;
        self->RaisePropertyChanged(index == 0 ? "TraitOneIcon" : "TraitTwoIcon", index == 0 ? self->_traitOneIcon : self->_traitTwoIcon);
        self->RaisePropertyChanged(index == 0 ? "HasTraitOne" : "HasTraitTwo", true);
    });
}

void SuggestedUsersViewModel::RaiseFrontCardProperties() {
    RaisePropertyChanged("CurrentUserOnline", CurrentUserOnline());
    // The label is raised only for someone offline, since it says when they were last seen.
    if (!CurrentUserOnline()) RaisePropertyChanged("CurrentUserLastSeenOnlineLabel", CurrentUserLastSeenOnlineLabel());
    RaisePropertyChanged("CurrentUserNearbyNow", CurrentUserNearbyNow());
    RaisePropertyChanged("SuggestedUsersAvailable", SuggestedUsersAvailable());
    RaisePropertyChanged("SuggestedUserTimeAvailable", SuggestedUserTimeAvailable());
    CheckTimerRoutine();
}

void SuggestedUsersViewModel::OnSuggestionDrag(Engine::Vec2 offset) {
    // Makes the drag push the cards behind in proportion to its length, whichever the direction:
    // 50 units left or right gives 0.5, and 100 or more gives the full 1.
    if (FadeStack* deck = Deck()) deck->SetPushElementAmount(std::clamp(std::abs(offset.x) / 100.0f, 0.0f, 1.0f));
}

// Only records what the release means; Reset carries it out. A card let go between the buttons
// means neither. With the pass button at x 100 and the play button at 900, 950 is a play, 50 a
// pass and 500 none.
void SuggestedUsersViewModel::HandleSuggestedUserEndDrag(Engine::GameObject* card) {
    if (!card) return;
    const float x = card->GetTransform().Position().x;
    if (_playButton && x > _playButton->GetTransform().Position().x) _resetPendingState = ResetDragPendingState::Play;
    else if (_passButton && x < _passButton->GetTransform().Position().x) _resetPendingState = ResetDragPendingState::Pass;
    else _resetPendingState = ResetDragPendingState::None;
}

void SuggestedUsersViewModel::Reset() {
    // The pending state is taken and cleared before acting, so one drag decides one swap and a
    // later Reset without a new drag merely floats the card back.
    const ResetDragPendingState pending = _resetPendingState;
    _resetPendingState = ResetDragPendingState::None;
    if (pending == ResetDragPendingState::Play) PlayCurrent();
    else if (pending == ResetDragPendingState::Pass) PassCurrent();
    else StartRoutine(AfterOneFrame(&SuggestedUsersViewModel::FloatBack));
}

void SuggestedUsersViewModel::FloatBack() {
    if (FadeStack* deck = Deck()) deck->FloatFrameBackToFront();
}

void SuggestedUsersViewModel::PlayCurrent() { PlayOrPass(true); }
void SuggestedUsersViewModel::PassCurrent() { PlayOrPass(false); }

// The buttons and the drag both end up here. This only starts the animations; the game is created
// and the card popped in AfterCardLeft, after the card has reported its exit.
void SuggestedUsersViewModel::PlayOrPass(bool play) {
    SuggestedUserViewModel* front = FrontCard();
    // A card already fading out ignores further presses, which would otherwise restart its
    // animation or turn a pass into a play.
    if (!front || front->PlayedAnimation()) return;
    // One game per play: while a creation runs the front card stays. [dc:suggested-deck-one-creation]
    if (play && _isCreatingGame) return;
    // The layout stays off while the card fades, and AfterCardLeft turns it on again. FrontCard
    // returned a card, so the deck exists here.
    Deck()->AllowLayout(false);
    front->PlayFadeOutAnimation(play);
    if (_animator) _animator->SetTrigger("FadeStackSwap");
}

// Completes the swap after a card's exit event. The one-frame wait lets the card finish the call
// that raised the event before the deck pops it.
Engine::Routine SuggestedUsersViewModel::AfterCardLeft(bool isPlay) {
    co_await Engine::WaitFrame();
    // Must come before the pop: until then the front card is still the one that left, and
    // afterwards the game would be started against the next opponent.
    if (isPlay) PostPlayUpdate(FrontCard());
    if (FadeStack* deck = Deck()) {
        deck->AllowLayout(true);
        deck->Pop();
    }
    --_promotedUsersCount;
    // Runs after the pop so that it picks up the new front card.
    UpdateCurrentUser();
    RaisePropertyChanged("SuggestedUsersAvailable", SuggestedUsersAvailable());
    RaisePropertyChanged("SuggestedUserTimeAvailable", SuggestedUserTimeAvailable());
    CheckTimerRoutine();
    PostPassPlayUpdate();
}

void SuggestedUsersViewModel::PostPassPlayUpdate() {
    SuggestedUsersManager* manager = Manager();
    if (!manager) return;
    // The deck has run out while the manager still lists promoted users, so that list is dealt
    // again and no request is made.
    if (!SuggestedUsersAvailable() && !PromotedUsers().empty()) {
        CheckTimerRoutine();
        _newPromotedUsers = PromotedUsers();
        OnSuggestedUsersReady();
        return;
    }
    // Enough cards are left and nothing needs fetching. Below the threshold the next suggestions
    // are requested while the player still has cards to swipe.
    if (_promotedUsersCount >= ReloadBelowCards && SuggestedUsersAvailable()) return;
    manager->UpdateSuggestedUsers(true, nullptr);
}

void SuggestedUsersViewModel::PostPlayUpdate(SuggestedUserViewModel* card) {
    if (!card || !card->SuggestedUser()) return;
    PlayUser(card->SuggestedUser());
}

void SuggestedUsersViewModel::SetIsCreatingGame(bool value) {
    _isCreatingGame = value;
    RaisePropertyChanged("IsCreatingGame", value);
}

void SuggestedUsersViewModel::PlayUser(const User& user) {
    // A friend without an account, or anyone with an invite token, cannot be challenged by user
    // id; they get an invitation, and the game follows from its recipient.
    if (user->Type == SuggestedUserType::FacebookFriendsWithoutAccounts || !user->InviteToken.value_or("").empty())
        return InviteFriend(user);
    auto* games = FindService<GamesManager>();
    if (!games) return;
    // Set before the request goes out. Until the callback clears it, PlayOrPass refuses further
    // plays, while passing remains possible.
    SetIsCreatingGame(true);
    const Engine::Ref<SuggestedUsersViewModel> self(this);
    // The games manager calls back after a failure too, once its alert is
    // dismissed: every callback ends the creation. [dc:suggested-deck-one-creation]
    games->CreateGame(user->Id, Duvevoze::Common::StartContext::PromotedBuddy,
                      [self, user](const IGamesManager::ErrorPtr& error, const IGamesManager::GameResponsePtr& reply) {
                          if (!self) return;
                          // Cleared ahead of the error test, because a failed creation must also
                          // let the player play again.
                          self->SetIsCreatingGame(false);
                          if (error || !reply || !reply->Game) return;
                          self->UpdateCurrentUser();
                          // Tells the manager only after the game exists, so a failed creation
                          // does not mark the opponent as challenged.
                          if (SuggestedUsersManager* manager = self->Manager()) manager->ChallengedUser(user);
                          self->OpenGame(reply);
                      });
}

void SuggestedUsersViewModel::OpenGame(const std::shared_ptr<GameGetResponse>& reply,
                                       const std::shared_ptr<Duvevoze::Common::InvitableFriendDto>& invited) {
    OpenCreatedGame(std::make_shared<Game>(reply.get()), reply, invited);
}

// Invites someone through the social network and, once the invitation has a recipient, starts a
// phantom game with them. The same invitable record travels through the whole chain to
// OpenCreatedGame, which gets it with the finished game.
void SuggestedUsersViewModel::InviteFriend(const User& user) {
    auto* social = FindService<INewGameSocialNetwork>();
    if (!social) return CreateError();
    auto invitable = std::make_shared<Duvevoze::Common::InvitableFriendDto>();
    invitable->InviteToken = user->InviteToken.value_or("");
    // What the invite-sent popup shows of the friend: the name, the picture and the rewards.
    invitable->Name = user->DisplayName ? user->DisplayName : user->Name;
    invitable->PictureUrl = user->PictureMedium;
    // The invitation gets a list of its own, empty when the user has no incentives, instead of
    // sharing the user's list.
    invitable->Incentives = RecordModel::MakeList<Ptr<Duvevoze::Common::IncentiveModel>>({});
    if (user->Incentives) invitable->Incentives->assign(user->Incentives->begin(), user->Incentives->end());
    const Engine::Ref<SuggestedUsersViewModel> self(this);
    social->InviteFriend(invitable, [self, invitable](const FriendInviteResult& result) {
        if (!self) return;
        if (result.Error || result.Cancelled) return CreateError();
        // Only the first recipient gets a game, as one card stands for one opponent. An answer
        // without recipients ends here quietly.
        if (!result.Recipients.empty()) self->StartPhantomGame(result.Recipients.front(), invitable);
    });
}

// Works in two requests: the first creates the phantom game, the second downloads it by its id,
// and only the downloaded game is opened. Each has its own waiting popup.
void SuggestedUsersViewModel::StartPhantomGame(const std::string& id, const std::shared_ptr<Duvevoze::Common::InvitableFriendDto>& invited) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return CreateError();
    auto popup = std::make_shared<IndeterminateOperationPopup>(std::string(), true);
    const Engine::Ref<SuggestedUsersViewModel> self(this);
    NetworkService::QueueNetworkRequest(factory->CreatePhantomGame(
        id, Duvevoze::Common::PhantomUserType::Facebook, Duvevoze::Common::StartContext::PhantomFacebookFriend,
        [self, popup, invited](const auto& error, const auto& envelope) {
            // Released before any test, so the popup goes away after an error and also when the
            // screen has disappeared in the meantime. The download's callback below keeps the same
            // order.
            popup->ReleaseReservation();
            if (!self) return;
            if (error) return CreateError();
            const auto data = envelope ? envelope->Data : nullptr;
            if (!data) return LoggerExtensions::Debug(*DeckLog(), "Got response with null data");
            if (!data->Game) return;
            auto* games = FindService<GamesManager>();
            if (!games) return;
            // The first popup is already released, so a second one covers the download.
            auto download = std::make_shared<IndeterminateOperationPopup>(std::string(), true);
            games->DownloadGame(data->Game->GameId.value_or(""),
                                [self, download, invited](const IGamesManager::ErrorPtr& failed, const IGamesManager::GameResponsePtr& game) {
                                    download->ReleaseReservation();
                                    if (!self) return;
                                    // All three must hold before opening: no error, a reply, and a
                                    // game in it. Whatever else happens ends in the alert below.
                                    if (!failed && game && game->Game) return self->OpenGame(game, invited);
                                    KivoGUI::RaiseAlert(DeckText("OpenGameErrorTitle", ""), DeckText("OpenGameErrorMessage", ""));
                                    // The alert covers both cases; the log entry is for the odd
                                    // one, where no error was reported and yet no game came.
                                    if (!failed)
                                        LoggerExtensions::Error(*DeckLog(),
                                                                "Null received for GetGame even though there was no error reported");
                                });
        }));
}

// At most one trait is open at a time. Tapping a trait that is already open announces false and
// then true, so bindings see a change and can show it again.
void SuggestedUsersViewModel::TapTraitOne() {
    if (TraitOneTapped) {
        TraitOneTapped = false;
        RaisePropertyChanged("TraitOneTapped", false);
    }
    TraitOneTapped = true;
    RaisePropertyChanged("TraitOneTapped", true);
    TraitTwoTapped = false;
    RaisePropertyChanged("TraitTwoTapped", false);
}

// The mirror image of TapTraitOne: it opens the second trait and closes the first.
void SuggestedUsersViewModel::TapTraitTwo() {
    if (TraitTwoTapped) {
        TraitTwoTapped = false;
        RaisePropertyChanged("TraitTwoTapped", false);
    }
    TraitTwoTapped = true;
    RaisePropertyChanged("TraitTwoTapped", true);
    TraitOneTapped = false;
    RaisePropertyChanged("TraitOneTapped", false);
}

// Brings the timer in line with the deck and may be called at any time: it runs only while the
// deck is empty and the screen is active. Repeated calls do not start a second routine.
void SuggestedUsersViewModel::CheckTimerRoutine() {
    if (SuggestedUsersAvailable() || !IsActiveAndEnabled()) {
        if (_updateTimerRoutine.IsRunning()) StopRoutine(_updateTimerRoutine);
        _updateTimerRoutine = {};
        return;
    }
    if (!_updateTimerRoutine.IsRunning()) _updateTimerRoutine = StartRoutine(UpdateTimer());
}

// Renews the countdown text once a second until the refresh time is reached, then asks the manager
// for new suggestions and ends. The manager is fetched anew on each pass because it may go away
// during a wait.
Engine::Routine SuggestedUsersViewModel::UpdateTimer() {
    for (bool first = true;; first = false) {
        SuggestedUsersManager* manager = Manager();
        if (!manager) co_return;
        // The first pass skips this test. A refresh time already past therefore shows "Now" for a
        // second before the request, and starting the timer never sends one in the same step.
        if (!first && manager->NextRefresh() && !(*manager->NextRefresh() > ServerNow())) {
            // The handle is cleared before the manager is called: if new suggestions lead back to
            // CheckTimerRoutine during that call, it finds no running timer and does not stop the
            // routine it was called from.
            _updateTimerRoutine = {};
            manager->UpdateSuggestedUsers(false, nullptr);
            co_return;
        }
        // Without a refresh time there is nothing to count down to. A later CheckTimerRoutine can
        // start the timer again.
        if (!manager->NextRefresh()) {
            _updateTimerRoutine = {};
            co_return;
        }
        auto text = SuggestedUserTimeAvailableString();
        RaisePropertyChanged("SuggestedUserTimeAvailableString", text ? Engine::Value(*text) : Engine::Value());
        co_await Engine::WaitSeconds(1.0f);
    }
}

// ---- the screen's objects ----

namespace {

// Builds one card with its picture, fade-out, drag and the play or pass icon. It is registered as
// the template from which the deck makes its cards.
void DeckBuildCard(Engine::GameObject& card) {
    card.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({240, 320});
    card.AddComponent<Engine::UI::CanvasGroup>();
    card.AddComponent<Engine::UI::Image>();
    auto& animator = card.AddComponent<Engine::UI::Animator>();
    // Either fade-out tells the card at its end that it has left.
    for (const char* trigger : {"PlayFadeOut", "PassFadeOut"}) {
        animator.AddTriggerTransition(trigger, trigger);
        // At its end the clip calls the named method on the card, which then raises the exit
        // event. Without this call a card with no entry frame would not leave the deck.
        animator.SetClip(trigger, Engine::UI::AnimatorClip{SuggestedUserViewModel::FadeOutSeconds, "OnPassFadeAnimationComplete", ""});
    }
    auto& drag = card.AddComponent<KivoGUI::Drag>();
    drag._rotationWhenSwiping = true;
    // The message goes to the screen above the card, whose Describe registers a method of this
    // name; it notes whether the release means play or pass.
    drag._sendMessageUpwardOnEnd = "HandleSuggestedUserEndDrag";
    card.AddComponent<SuggestedUserCardGestures>();
    auto& vm = card.AddComponent<SuggestedUserViewModel>();
    // PlayFadeOutAnimation skips the trigger when this is unset, and the clip's end would then not
    // come.
    vm._fadeOutAnimator = &animator;
    auto& marker = card.GetWorld().CreateObject("PlayPassIcon", &card);
    marker.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({60, 60});
    marker.AddComponent<Engine::UI::CanvasGroup>();
    auto& fade = marker.AddComponent<ChangeAlphaWithDragDistance>();
    // The icon's fade follows the drag of the card it belongs to, while PlayerAvatarPlayPassIcon
    // supplies the two buttons as targets on its first frame.
    fade.Drag = &drag;
    fade.MaxDistanceIsInitialPosition = true;
    marker.AddComponent<PlayerAvatarPlayPassIcon>();
}

}  // namespace

void SuggestedUserCardGestures::OnDrag(Engine::UI::PointerEventData& e) {
    if (auto* screen = GetGameObject().GetComponentInParent<SuggestedUsersViewModel>())
        screen->OnSuggestionDrag(e.position - e.pressPosition);
}

void SuggestedUserCardGestures::OnEndDrag(Engine::UI::PointerEventData&) {
    // Reset acts on the state that HandleSuggestedUserEndDrag has noted for this drag; with none
    // noted the card floats back to the front.
    if (auto* screen = GetGameObject().GetComponentInParent<SuggestedUsersViewModel>()) screen->Reset();
}

SuggestedUsersViewModel& AddSuggestedUsersDeck(Engine::World& world, Engine::GameObject& parent) {
    // The template belongs to the world and is registered once, even if several decks are added.
    if (!world.HasTemplate(SuggestedUsersViewModel::CardTemplate)) world.RegisterTemplate(SuggestedUsersViewModel::CardTemplate, DeckBuildCard);
    const SwipeDeckScene scene = BuildSwipeDeckScene(
        world, parent, {"SuggestedUsers", {1000, 600}, "PassButton", "PlayButton", "PromotedUsers", SuggestedUsersViewModel::CardTemplate});
    auto& screen = scene.root.AddComponent<SuggestedUsersViewModel>();
    // The screen needs these links from the scene. The left target is the pass button and the
    // right one the play button, the same sides that OnFrame and HandleSuggestedUserEndDrag
    // assume.
    screen._animator = &scene.animator;
    screen._passButton = &scene.leftTarget;
    screen._playButton = &scene.rightTarget;
    screen._friendsStack = &scene.deck;
    return screen;
}

void RegisterSuggestedUsersDeckTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<SuggestedUsersViewModel>("Social");
    types.Register<SuggestedUserViewModel>("Social");
    types.Register<PlayerAvatarPlayPassIcon>("Social");
    types.Register<SuggestedUserCardGestures>("Social");
}

}  // namespace Zidavo::Client
