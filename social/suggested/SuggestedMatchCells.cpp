/*
 * Puts two cells in the main menu, one offering a suggested opponent and one the match of the day,
 * and starts a game from either. Each cell takes its user from the suggested users manager at its
 * first frame and again when the manager announces a change. A new user goes through the cell's
 * setter, which shows or hides the cell and starts the picture loads. Pictures arrive later
 * through callbacks, and a request number shared with them rejects replies meant for an earlier
 * user. A cell that is inactive in the hierarchy postpones its loads until it is activated.
 */
#include "social/suggested/SuggestedMatchCells.h"

#include "core/config/AppConfig.h"
#include "content/images/StaticImages.h"
#include "core/text/StringExtensions.h"
#include "engine/World.h"
#include "records/progress/StatisticsRecords.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/LocalizedText.h"
#include "games/create/CreateGameViewModel.h"
#include "games/lobby/GameCellServices.h"
#include "games/lobby/MainMenuCellsOrderingManager.h"
#include "games/lobby/MainMenuScene.h"
#include "games/lobby/MainMenuViewModel.h"
#include "games/store/GamesManager.h"
#include "services/economy/CommodityStringHelper.h"
#include "services/features/FeatureService.h"
#include "social/SocialSupport.h"
#include "social/suggested/SuggestedUsersManager.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Client::Services::FeatureService;
using Duvevoze::Common::Presence::PresenceDto;
using Duvevoze::Zidavo::Common::SuggestedUser;

// Empty both without presence data and with the "presence" feature off, so callers can put the
// mark before a name unconditionally.
std::string PresenceMark(const std::shared_ptr<PresenceDto>& presence) {
    if (!presence || !FeatureService::Instance().HasFeature("presence")) return "";
    return CommodityStringHelper::GetPresenceSprite(presence->Status);
}

// The shown name of another player, never read as style tags.
std::string ShownName(const SuggestedUser& user) {
    // The fallback to Name happens when DisplayName is absent; a display name that is present but
    // empty is shown as empty.
    return Social::EscapeRichText(user.DisplayName.value_or(user.Name.value_or("")));
}

// "{0}" of a localized text filled with the first reward: its quantity, a space and its sprite.
std::string RewardLine(const SuggestedUser* user, std::string_view key, std::string_view english, Engine::Color color) {
    // Every link down to the first reward may be missing; any gap gives an empty line instead of a
    // text with a hole in it.
    if (!user || !user->Incentives || user->Incentives->empty() || !user->Incentives->front()) return "";
    const auto& reward = *user->Incentives->front();
    // A quantity of 5 gives "5 " plus the sprite, so "Earn {0}" reads "Earn 5" followed by the
    // sprite. Without a sprite for the commodity the number still shows.
    const std::string prize = std::to_string(reward.Quantity) + " " +
                              CommodityStringHelper::GetColoredSprite(reward.CommodityKey, color).value_or("");
    return FormatShownText(GetLocalizedString(key, english, "The reward for playing a suggested opponent"), prize);
}

// The id goes to the image service to pick the picture; -1 stands in when there is no user.
// Without the service the value is empty, which bindings must tolerate.
Engine::Value DefaultPicture(const SuggestedUser* user) {
    auto* images = FindService<StaticImages>();
    return images ? images->GetDefaultProfilePicture(user ? user->Id : -1) : Engine::Value();
}

Engine::Value DefaultFrame() {
    auto* images = FindService<StaticImages>();
    return images ? images->DefaultVanityFrameSprite() : Engine::Value();
}

// Fills `pictures` for `user` through the cell `self`, raising each property
// (named by `names`: picture, frame, first trait, second trait) as it arrives.
// The traits are read only when `traits`.
template <class Cell>
void LoadCellPictures(Cell& cell, SuggestedCellPictures& pictures, const std::shared_ptr<SuggestedUser>& user, bool traits,
                      void (*raise)(Cell&, int which)) {
    // Each load takes a new number, and every callback compares its captured number with the
    // current one. If load 1 for one user is still running when load 2 starts for the next, the
    // replies of load 1 find 2 and are dropped, so a late picture can't land on the wrong
    // opponent.
    const int request = ++pictures.Request;
    // Frame and traits are reset before anything is requested, because the steps below may deliver
    // nothing for this user and the previous user's images would otherwise stay.
    pictures.VanityFrame = DefaultFrame();
    pictures.TraitOne = pictures.TraitTwo = Engine::Value();
    raise(cell, 1);
    if (traits) raise(cell, 2), raise(cell, 3);
    // Leaving here rather than earlier means that a null user still clears the frame and traits
    // and invalidates replies under way.
    if (!user) return;
    const Engine::Ref<Cell> self(&cell);
    auto* textures = FindService<ICellTextures>();
    const std::string url = user->PictureMedium.value_or("");
    // Without a url or a texture service no reply would ever come, so the default picture is set
    // and raised at once.
    if (url.empty() || !textures) {
        pictures.ProfilePicture = DefaultPicture(user.get());
        raise(cell, 0);
    } else {
        textures->GetSprite(url, [self, request, user, raise](CellSprite sprite) {
            if (!self || self->Pictures().Request != request) return;
            // Pictures() returns a const reference; the cast lets the reply write into the cell's
            // own set.
            auto& held = const_cast<SuggestedCellPictures&>(self->Pictures());
            // A failed download arrives as a null sprite and is replaced by the user's default
            // picture, so the property is raised with a usable fallback either way.
            held.ProfilePicture = sprite.IsNull() ? DefaultPicture(user.get()) : std::move(sprite);
            raise(*self, 0);
        });
    }
    // At most the first two behaviors are read, and a slot follows the position in the list: if
    // the first has no image and the second has one, slot one stays empty and slot two is filled.
    if (traits && textures && user->Behaviors)
        for (std::size_t at = 0; at < 2 && at < user->Behaviors->size(); ++at) {
            const auto& behavior = (*user->Behaviors)[at];
            if (!behavior || behavior->MainMenuImage.value_or("").empty()) continue;
            textures->GetSprite(*behavior->MainMenuImage, [self, request, at, raise](CellSprite sprite) {
                if (!self || self->Pictures().Request != request) return;
                auto& held = const_cast<SuggestedCellPictures&>(self->Pictures());
                (at == 0 ? held.TraitOne : held.TraitTwo) = std::move(sprite);
                raise(*self, at == 0 ? 2 : 3);
            });
        }
    if (user->EquippedVanityItems)
        if (auto* vanity = FindService<VanityItemManager>())
            vanity->LoadVanityFrameSprite(user->EquippedVanityItems, [self, request, raise](Engine::Value sprite) {
                // A null sprite is ignored here, which leaves the default frame set at the start
                // of the load.
                if (!self || self->Pictures().Request != request || sprite.IsNull()) return;
                const_cast<SuggestedCellPictures&>(self->Pictures()).VanityFrame = std::move(sprite);
                raise(*self, 1);
            });
}

template <class Cell>
void AddCell(Engine::World& world, MainMenuViewModel& menu, const char* objectName) {
    // Falls back to the menu object itself as parent when the menu has no cell list, so the cell
    // is created in either case.
    Engine::GameObject* list = menu.GetGameObject().Find(MainMenuFeatureCellsName);
    auto& cell = world.CreateObject(objectName, list ? list : &menu.GetGameObject());
    cell.AddComponent<Engine::UI::RectTransform>();
    cell.AddComponent<MainMenuPositionSetter>().featureName = Cell::FeatureName;
    // Active so that it starts; it goes out at its first frame when it has no opponent.
    cell.AddComponent<Cell>();
}

}  // namespace

// Needs the app's presence setting as well as the feature checked in PresenceMark; the UserInfo
// variant below depends on the feature alone.
std::string SuggestedUserPresenceString(const SuggestedUser& user) {
    if (!AppConfig::IsPresenceEnabled()) return "";
    return PresenceMark(user.Presence);
}

std::string UserInfoPresenceString(const Duvevoze::Common::UserInfo& user) { return PresenceMark(user.Presence); }

// ---- SuggestedMatchViewModel ----

void SuggestedMatchViewModel::Describe(Engine::ClassBuilder<SuggestedMatchViewModel>& c) {
    // The names here must match the strings passed to RaisePropertyChanged in the picture
    // callbacks; renaming one side alone would leave a binding without updates.
    c.Namespace("Zidavo.Client")
        .Property("UserDisplayName", &SuggestedMatchViewModel::UserDisplayName)
        .Property("Level", &SuggestedMatchViewModel::Level)
        .Property("LevelImage",
                  [](const SuggestedMatchViewModel& cell) {
                      // No badge without an opponent, even though Level() can still be read.
                      auto* images = FindService<StaticImages>();
                      return images && cell.SuggestedMatch() ? Engine::Value(images->LevelBadgeImageSprite(cell.Level())) : Engine::Value();
                  })
        .Property("BadgeTitleColor",
                  [](const SuggestedMatchViewModel& cell) {
                      auto* images = FindService<StaticImages>();
                      return images ? images->GetBadgeTitleColorForLevel(cell.Level()) : Engine::Color::White();
                  })
        .Property("SuggestedMatch", [](const SuggestedMatchViewModel& cell) { return Engine::Value::From(cell.SuggestedMatch()); })
        .Property("RewardText", &SuggestedMatchViewModel::RewardText)
        .Property("UserProfilePicture", [](const SuggestedMatchViewModel& cell) { return cell._pictures.ProfilePicture; })
        .Property("UserVanityFrame", [](const SuggestedMatchViewModel& cell) { return cell._pictures.VanityFrame; })
        .Method("StartSuggestedMatch", &SuggestedMatchViewModel::StartSuggestedMatch);
}

SuggestedUsersManager* SuggestedMatchViewModel::Manager() const { return _manager.Get(); }

void SuggestedMatchViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    _pictures.ProfilePicture = DefaultPicture(_suggestedMatch.get());
    // Defaults go in before the manager is looked up, so the cell has something to show even if no
    // manager or user is found.
    _pictures.VanityFrame = DefaultFrame();
    if (auto* manager = FindService<SuggestedUsersManager>()) _manager = Engine::Ref<SuggestedUsersManager>(manager);
    SuggestedUsersManager* manager = Manager();
    // Hiding does not end the setup: the subscription below is still made, so a list that arrives
    // later can bring the cell back.
    if (!manager || !manager->AreSuggestedUsersAvailable()) GetGameObject().SetActive(false);
    if (!manager) return;
    const Engine::Ref<SuggestedMatchViewModel> self(this);
    _onManager = manager->ListenOnPropertyChanged([self](const std::string& name) {
        if (!self || name != SuggestedUsersManager::SuggestedUsersProperty) return;
        SuggestedUsersManager* users = self->Manager();
        // A change that leaves no suggestions is ignored here, and the cell keeps the opponent it
        // has.
        if (users && users->AreSuggestedUsersAvailable()) self->SetSuggestedMatch(users->GetSuggestedUser());
    });
    // The subscription reports later changes only, so suggestions that are already there have to
    // be taken explicitly.
    if (manager->AreSuggestedUsersAvailable()) SetSuggestedMatch(manager->GetSuggestedUser());
}

void SuggestedMatchViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Catches up on the load that SetSuggestedMatch put off while the cell was inactive; an
    // ordinary reactivation without a pending load costs nothing.
    if (!_isLoadImagesPending) return;
    LoadPictures();
    RaiseAllPropertiesChanged();
}

void SuggestedMatchViewModel::LoadPictures() {
    _isLoadImagesPending = false;
    // The callback's number picks the property: 0 is the picture, 1 the frame. With traits passed
    // as false, 2 and 3 are not raised for this cell.
    LoadCellPictures<SuggestedMatchViewModel>(*this, _pictures, _suggestedMatch, false, [](SuggestedMatchViewModel& cell, int which) {
        if (which == 0) cell.RaisePropertyChanged("UserProfilePicture", cell._pictures.ProfilePicture);
        if (which == 1) cell.RaisePropertyChanged("UserVanityFrame", cell._pictures.VanityFrame);
    });
}

void SuggestedMatchViewModel::OnTeardown() {
    _onManager = {};
    ViewModel::OnTeardown();
}

void SuggestedMatchViewModel::SetSuggestedMatch(User user) {
    // Compares pointers, not contents: the same object again causes no transition or reload, while
    // a fresh object for the same person does.
    if (user == _suggestedMatch) return;
    _suggestedMatch = std::move(user);
    if (!_suggestedMatch) return TransitionOut(false);
    Transition(nullptr, false);
    // Asked after Transition, since the cell can still be inactive then, for instance under an
    // inactive parent. The opponent is already stored, so OnActivated can load the right pictures.
    if (!GetGameObject().ActiveInHierarchy()) {
        _isLoadImagesPending = true;
        return;
    }
    LoadPictures();
    RaiseAllPropertiesChanged();
}

std::string SuggestedMatchViewModel::UserDisplayName() const {
    if (!_suggestedMatch) return "";
    // The presence mark is added after the name is escaped; escaping the joined text would also
    // hit the mark's own sprite markup.
    return SuggestedUserPresenceString(*_suggestedMatch) + ShownName(*_suggestedMatch);
}

std::string SuggestedMatchViewModel::RewardText() const {
    return RewardLine(_suggestedMatch.get(), "SuggestedMatchReward", "Earn {0}", Engine::Color{0, 1, 0, 1});
}

void SuggestedMatchViewModel::StartSuggestedMatch() {
    auto* games = FindService<GamesManager>();
    // One game per tap: a tap while a creation runs is ignored. [dc:suggested-cell-one-creation]
    if (!_suggestedMatch || !games || _isCreating) return;
    _isCreating = true;
    // Held by the callback through a shared pointer, so the popup outlives this method and, if
    // need be, the cell.
    auto popup = std::make_shared<IndeterminateOperationPopup>(std::string(), true);
    const Engine::Ref<SuggestedMatchViewModel> self(this);
    // The games manager calls back after a failure too, once its alert is
    // dismissed: the popup closes and the cell takes taps again on every callback.
    games->CreateGame(
        _suggestedMatch->Id, Duvevoze::Common::StartContext::PromotedBuddy,
        [self, popup](const auto&, const IGamesManager::GameResponsePtr& reply) {
            // Released before the cell is checked, so the popup closes even when the cell was
            // destroyed while the game was being created.
            popup->ReleaseReservation();
            if (!self) return;
            self->_isCreating = false;
            // On failure the same opponent stays in the cell, and since the flag is already
            // cleared the next tap tries again.
            if (!reply || !reply->Game) return;
            if (!OpenCreatedGame(std::make_shared<Game>(reply.get()), reply)) return;
            SuggestedUsersManager* users = self->Manager();
            if (!users) return;
            // The manager learns of the challenge before it is asked for the next suggestion; that
            // answer decides whether the cell moves on to another opponent or leaves.
            users->ChallengedUser(self->_suggestedMatch);
            if (users->AreSuggestedUsersAvailable()) self->SetSuggestedMatch(users->GetSuggestedUser());
            else self->TransitionOut(false);
        });
}

// ---- MatchOfDayViewModel ----

void MatchOfDayViewModel::Describe(Engine::ClassBuilder<MatchOfDayViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("UserDisplayName", &MatchOfDayViewModel::UserDisplayName)
        .Property("RewardText", &MatchOfDayViewModel::RewardText)
        .Property("IsLoading", &MatchOfDayViewModel::IsLoading)
        .Property("MatchOfTheDayUser", [](const MatchOfDayViewModel& cell) { return Engine::Value::From(cell.MatchOfTheDayUser()); })
        .Property("UserProfilePicture", [](const MatchOfDayViewModel& cell) { return cell._pictures.ProfilePicture; })
        .Property("UserVanityFrame", [](const MatchOfDayViewModel& cell) { return cell._pictures.VanityFrame; })
        .Property("TraitOnePicture", [](const MatchOfDayViewModel& cell) { return cell._pictures.TraitOne; })
        .Property("TraitTwoPicture", [](const MatchOfDayViewModel& cell) { return cell._pictures.TraitTwo; })
        .Property("HasTrait", &MatchOfDayViewModel::HasTrait)
        .Property("HasSecondTrait", &MatchOfDayViewModel::HasSecondTrait)
        .Method("StartMatchOfTheDayGame", &MatchOfDayViewModel::StartMatchOfTheDayGame);
}

SuggestedUsersManager* MatchOfDayViewModel::Manager() const { return _manager.Get(); }

void MatchOfDayViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    _pictures.ProfilePicture = DefaultPicture(_matchOfTheDayUser.get());
    _pictures.VanityFrame = DefaultFrame();
    if (auto* manager = FindService<SuggestedUsersManager>()) _manager = Engine::Ref<SuggestedUsersManager>(manager);
    SuggestedUsersManager* manager = Manager();
    // Availability here is simply whether the manager holds a user; as in the other cell, a hidden
    // cell still subscribes.
    if (!manager || !manager->MatchOfTheDayUser()) GetGameObject().SetActive(false);
    if (!manager) return;
    const Engine::Ref<MatchOfDayViewModel> self(this);
    _onManager = manager->ListenOnPropertyChanged([self](const std::string& name) {
        if (!self || name != SuggestedUsersManager::MatchOfTheDayUserProperty) return;
        // Passes a null user on as well, so withdrawing the match of the day takes the cell out.
        if (SuggestedUsersManager* users = self->Manager()) self->SetMatchOfTheDayUser(users->MatchOfTheDayUser());
    });
    if (auto user = manager->MatchOfTheDayUser()) SetMatchOfTheDayUser(std::move(user));
}

void MatchOfDayViewModel::OnActivated() {
    ViewModel::OnActivated();
    if (!_isLoadImagePending) return;
    LoadPictures();
    RaiseAllPropertiesChanged();
}

void MatchOfDayViewModel::LoadPictures() {
    // The check sits inside the load itself, so every caller is covered; OnActivated repeats the
    // call once the cell is visible.
    if (!GetGameObject().ActiveInHierarchy()) {
        _isLoadImagePending = true;
        return;
    }
    _isLoadImagePending = false;
    LoadCellPictures<MatchOfDayViewModel>(*this, _pictures, _matchOfTheDayUser, true, [](MatchOfDayViewModel& cell, int which) {
        if (which == 0) cell.RaisePropertyChanged("UserProfilePicture", cell._pictures.ProfilePicture);
        if (which == 1) cell.RaisePropertyChanged("UserVanityFrame", cell._pictures.VanityFrame);
        // Each trait raises its picture together with its Has flag, as the flag may change when
        // the image is cleared or arrives.
        if (which == 2) {
            cell.RaisePropertyChanged("TraitOnePicture", cell._pictures.TraitOne);
            cell.RaisePropertyChanged("HasTrait", cell.HasTrait());
        }
        if (which == 3) {
            cell.RaisePropertyChanged("TraitTwoPicture", cell._pictures.TraitTwo);
            cell.RaisePropertyChanged("HasSecondTrait", cell.HasSecondTrait());
        }
    });
}

void MatchOfDayViewModel::OnTeardown() {
    _onManager = {};
    ViewModel::OnTeardown();
}

void MatchOfDayViewModel::SetMatchOfTheDayUser(User user) {
    _matchOfTheDayUser = std::move(user);
    // Read before any transition, because it decides both ways: a visible cell isn't brought in a
    // second time, and a hidden one isn't sent out again. Unlike the other cell, setting the same
    // user again reloads everything.
    const bool active = GetGameObject().ActiveInHierarchy();
    if (_matchOfTheDayUser) {
        if (!active) Transition(nullptr, false);
        LoadPictures();
        RaiseAllPropertiesChanged();
    } else if (active) {
        TransitionOut(false);
    }
}

std::string MatchOfDayViewModel::UserDisplayName() const {
    if (!_matchOfTheDayUser) return "";
    // The name is escaped first, so escaping touches only the player's own text and not what
    // FormatString or the presence mark adds.
    const std::string name = SuggestedUserPresenceString(*_matchOfTheDayUser) +
                             CommodityStringHelper::FormatString(ShownName(*_matchOfTheDayUser), true, false, false);
    const std::string format = GetLocalizedString("MatchOfTheDayDynamicTextv2", "Start a game with: ~",
                                                  "The match of the day's opponent");
    return StringExtensions::LeanFormat(format, name);
}

std::string MatchOfDayViewModel::RewardText() const {
    // White remains both when the color database is missing and when it lacks this entry.
    Engine::Color color = Engine::Color::White();
    if (const auto* colors = FindService<ICellColorDatabase>())
        color = colors->GetEntry("BVThemeColorLightTextOnLightBackgroundContrast").value_or(color);
    return RewardLine(_matchOfTheDayUser.get(), "MatchOfTheDayRewardLabelv2", "Earn {0} for playing!", color);
}

void MatchOfDayViewModel::SetIsLoading(bool value) {
    _isLoading = value;
    RaisePropertyChanged("IsLoading", value);
}

void MatchOfDayViewModel::StartMatchOfTheDayGame() {
    SuggestedUsersManager* manager = Manager();
    // The loading flag doubles as the guard against a second tap: it is set before the request and
    // cleared by the reply.
    if (!_matchOfTheDayUser || _isLoading || !manager) return;
    SetIsLoading(true);
    const Engine::Ref<MatchOfDayViewModel> self(this);
    manager->StartMatchOfTheDayGame([self](const SuggestedUsersManager::GameReply& reply) {
        if (!self) return;
        // Cleared before the reply is examined, so a failed creation also ends the loading state
        // and leaves the cell ready for another try.
        self->SetIsLoading(false);
        if (!reply || !reply->Game) return;
        // The cell leaves once the game has actually opened; otherwise it stays with its user.
        if (OpenCreatedGame(std::make_shared<Game>(reply.get()), reply)) self->TransitionOut(false);
    });
}

void AddSuggestedMatchCells(Engine::World& world, MainMenuViewModel& menu) {
    AddCell<SuggestedMatchViewModel>(world, menu, "SuggestedMatchCell");
    AddCell<MatchOfDayViewModel>(world, menu, "MatchOfTheDayCell");
}

void RegisterSuggestedMatchCellTypes() {
    Engine::TypeRegistry::Instance().Register<SuggestedMatchViewModel>("Social");
    Engine::TypeRegistry::Instance().Register<MatchOfDayViewModel>("Social");
}

}  // namespace Zidavo::Client
