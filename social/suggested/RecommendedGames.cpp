/*
 * Runs a deck of suggested opponents: cards show a player, and the module above them decides which
 * cards to offer and what happens when one leaves. Clicks travel upwards as messages to the
 * module, which starts the card's swipe; the end of the swipe raises an event, and the module then
 * starts a game or queues the player, pops the card and works out the next position. The position
 * and the queue of deferred players are kept on the device and dropped at sign-out. When
 * suggestions and queue are both used up, the module asks the suggestions manager for more.
 */
#include "social/suggested/RecommendedGames.h"

#include <algorithm>
#include <cmath>

#include "content/dlc/DownloadableContentManager.h"
#include "content/images/StaticImages.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Animator.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/LocalizedText.h"
#include "games/create/CreateGameViewModel.h"
#include "games/lobby/GameCellServices.h"
#include "games/store/GamesManager.h"
#include "records/social/SuggestedUsersCacheClock.h"
#include "services/accounts/UserEvents.h"
#include "services/economy/CommodityStringHelper.h"
#include "services/storage/LocalStorage.h"
#include "social/SocialSupport.h"
#include "social/suggested/SuggestedUserCardTexts.h"
#include "social/suggested/SuggestedUsersManager.h"
#include "social/suggested/SwipeDeckScene.h"
#include "ui/framework/commands/Drag.h"
#include "ui/widgets/scrolling/DragEffects.h"
#include "vanity/EquippedVanityItemsExtensions.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Zidavo::Common::SuggestedUser;
using Duvevoze::Zidavo::Common::SuggestedUserType;

std::string RecommendedText(std::string_view key, std::string_view english) {
    return GetLocalizedString(key, english, "A recommended game's card");
}

std::string QueuePath() { return Social::CacheFilePath(RecommendedGamesModuleViewModel::QueueFileName); }

// Null when no world is running; the index then reads as 0 and writes to it are skipped.
Engine::PlayerPrefs* RecommendedPrefs() {
    Engine::World* world = Engine::World::Current();
    return world ? &world->GetPrefs() : nullptr;
}

// Falls back to white when there is no colour service or no such entry, and to an empty string
// when the sprite can't be built, so the texts that embed it still come out.
std::string BonusRollSprite() {
    Engine::Color color = Engine::Color::White();
    if (const auto* colors = FindService<ICellColorDatabase>())
        color = colors->GetEntry("BVThemeColorLightTextOnLightBackgroundContrast").value_or(color);
    return CommodityStringHelper::GetColoredSprite(std::string("BonusRolls"), color).value_or("");
}

}  // namespace

// ---- RecommendedGamesCardViewModel ----

void RecommendedGamesCardViewModel::Describe(Engine::ClassBuilder<RecommendedGamesCardViewModel>& c) {
    using V = RecommendedGamesCardViewModel;
    // The title flags for dice and score use the same getters as the values they head, so a title
    // is never shown without its value being active. LevelImage is read from the image service at
    // each request and is empty without it.
    c.Namespace("Zidavo.Client")
        .Property("ProfilePicture", &V::ProfilePicture)
        .Property("CardType", [](const V& v) { return static_cast<int>(v.CardType()); })
        .Property("CardTitle", &V::CardTitle)
        .Property("TopContentText", &V::TopContentText)
        .Property("FullContentText", &V::FullContentText)
        .Property("BottomContentText", &V::BottomContentText)
        .Property("AvgScoreValue", &V::AvgScoreValue)
        .Property("WinRateValue", &V::WinRateValue)
        .Property("TopContentTextActive", &V::TopContentTextActive)
        .Property("FullContextTextActive", &V::FullContextTextActive)
        .Property("BottomContentTextActive", &V::BottomContentTextActive)
        .Property("VanityDiceActive", &V::VanityDiceActive)
        .Property("ScoreActive", &V::ScoreActive)
        .Property("VanityDiceTitleActive", &V::VanityDiceActive)
        .Property("ScoreTitleActive", &V::ScoreActive)
        .Property("UserVanityFrame", &V::UserVanityFrame)
        .Property("UserVanityDice", &V::UserVanityDice)
        .Property("VanityDiceName", &V::VanityDiceName)
        .Property("LevelImage",
                  [](const V& v) {
                      auto* images = FindService<StaticImages>();
                      return images ? Engine::Value(images->LevelBadgeImageSprite(v.Level())) : Engine::Value();
                  })
        .Property("SuggestedUser", [](const V& v) { return Engine::Value::From(v.SuggestedUser()); })
        .Property("Level", &V::Level)
        .Method("ClickPlay", &V::ClickPlay)
        .Method("ClickLater", &V::ClickLater)
        .Method("Cancel", &V::Cancel)
        .Method("OnPassFadeAnimationComplete", &V::OnPassFadeAnimationComplete);
}

RecommendedGamesCardType RecommendedGamesCardViewModel::CardType() const {
    // A kind other than Unknown therefore proves that a user is set, which lets the text getters
    // dereference the user inside their cases.
    if (!_suggestedUser) return RecommendedGamesCardType::Unknown;
    switch (_suggestedUser->Type) {
        case SuggestedUserType::Facebook: return RecommendedGamesCardType::FacebookFriends;
        case SuggestedUserType::Buddy: return RecommendedGamesCardType::Buddies;
        case SuggestedUserType::FacebookFriendsWithoutAccounts: return RecommendedGamesCardType::PhantomGames;
        case SuggestedUserType::PromotedBuddy: return RecommendedGamesCardType::SmartMatch;
        case SuggestedUserType::MatchOfTheDay: return RecommendedGamesCardType::MatchOfTheDay;
        default: return RecommendedGamesCardType::Unknown;
    }
}

// Each read sets the flags from the card's kind; without a user they keep
// their values.
const RecommendedGamesCardViewModel::Visibility& RecommendedGamesCardViewModel::Flags() const {
    if (!_suggestedUser) return _flags;
    // The values stand in the order bottom, dice, score, full, top, as ActivateBindings lists
    // them. A Facebook card thus shows the full text alone, a buddy card the top and bottom texts,
    // and a smart match the dice, the score and the top text.
    switch (CardType()) {
        case RecommendedGamesCardType::FacebookFriends:
        case RecommendedGamesCardType::PhantomGames: _flags = {false, false, false, true, false}; break;
        case RecommendedGamesCardType::Buddies:
        case RecommendedGamesCardType::MatchOfTheDay: _flags = {true, false, false, false, true}; break;
        case RecommendedGamesCardType::SmartMatch: _flags = {false, true, true, false, true}; break;
        default: _flags = {}; break;
    }
    return _flags;
}

void RecommendedGamesCardViewModel::ActivateBindings(bool fullText, bool topText, bool bottomText, bool vanityDice,
                                                     bool avgScore) {
    // The parameters come in another order than the struct's fields, so they are placed by hand
    // here. Once a user is set, the next read through Flags replaces these values with those of
    // the card's kind.
    _flags = {bottomText, vanityDice, avgScore, fullText, topText};
}

// Another player's name, never read as style tags. [dc:social-text-escaped]
std::string RecommendedGamesCardViewModel::Name() const {
    return _suggestedUser ? Social::EscapeRichText(_suggestedUser->Name.value_or("")) : std::string();
}

std::string RecommendedGamesCardViewModel::CardTitle() const {
    switch (CardType()) {
        case RecommendedGamesCardType::MatchOfTheDay:
            // The leading space goes in with the sprite as one argument, so it is part of what
            // replaces the placeholder.
            return FormatShownText(RecommendedText("RecommendedGamesCardMatchOfTheDayTitle", "{0} Match of the Day"), " " + BonusRollSprite());
        case RecommendedGamesCardType::FacebookFriends:
        case RecommendedGamesCardType::PhantomGames: return BonusRollSprite() + " " + Name();
        default: return Name();
    }
}

std::string RecommendedGamesCardViewModel::TopContentText() const {
    switch (CardType()) {
        case RecommendedGamesCardType::MatchOfTheDay:
            return FormatShownText(RecommendedText("RecommendedGamesCardMatchOfTheDayDescription", "Start a game with <b>{0}</b>"), " " + Name());
        // The user can be dereferenced here because CardType gives SmartMatch only when one is
        // set.
        case RecommendedGamesCardType::SmartMatch:
            // Only what is known of the player: online now, or nothing. [dc:recommended-no-invented-figures]
            return IsSuggestedUserOnline(*_suggestedUser, LocalDtos::SuggestedUsersCacheClock::Now()) ? "Online now" : "";
        case RecommendedGamesCardType::Buddies: return "Extend your rivalry to rank 2";
        default: return "";
    }
}

std::string RecommendedGamesCardViewModel::FullContentText() const {
    switch (CardType()) {
        case RecommendedGamesCardType::PhantomGames:
            return FormatShownText(
                RecommendedText("RecommendedGamesCardPhantomGamesFullContextText", "Play with {0} and earn 3 {1} bonus rolls when the player plays back"),
                Name(), BonusRollSprite());
        case RecommendedGamesCardType::FacebookFriends:
            return RecommendedText("RecommendedGamesCardFacebookGamesFullContextText", "Start a rivalry with your Facebook Friend");
        default: return "";
    }
}

std::string RecommendedGamesCardViewModel::BottomContentText() const {
    switch (CardType()) {
        case RecommendedGamesCardType::Buddies: return "Rank Information";
        case RecommendedGamesCardType::MatchOfTheDay:
            return FormatShownText(RecommendedText("RecommendedGamesCardMatchOfTheDayBottomText", "Earn 2 {0} for playing!"), " " + BonusRollSprite());
        default: return Name();
    }
}

// The suggestion's own average score; without one the score is hidden. [dc:recommended-no-invented-figures]
std::string RecommendedGamesCardViewModel::AvgScoreValue() const {
    if (!_suggestedUser || !_suggestedUser->Stats || !_suggestedUser->Stats->AverageScore) return "";
    return std::to_string(*_suggestedUser->Stats->AverageScore);
}

// Needs both the card's kind and a known figure: a smart match with an average of 250 shows it,
// one without an average hides both the score and its title.
bool RecommendedGamesCardViewModel::ScoreActive() const { return Flags().score && !AvgScoreValue().empty(); }

void RecommendedGamesCardViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    // A die that arrives in the vanity maps later shows its name and art.
    if (auto* vanity = FindService<VanityItemManager>(); vanity && !_onVanity)
        _onVanity = vanity->ListenOnPropertyChanged([self = Engine::Ref<RecommendedGamesCardViewModel>(this)](const std::string& name) {
            if (self && name == "VanityMaps") self->RaiseAllPropertiesChanged();
        });
    auto user = data.TryAs<User>().value_or(nullptr);
    // Compares the pointers, not the players: the same object again leaves the pictures alone,
    // while a new object for the same player loads them afresh. Data that holds no user keeps the
    // former one.
    if (user && user != _suggestedUser) {
        _suggestedUser = std::move(user);
        _leaving = false;
        if (GetGameObject().ActiveInHierarchy()) LoadPictures();
    }
    // Read even when the user object is unchanged, since the level in the shared record may have
    // moved on.
    if (_suggestedUser) _opponentLevel = _suggestedUser->StarLevel;
}

void RecommendedGamesCardViewModel::LoadPictures() {
    const User user = _suggestedUser;
    // Each load gets a new number, and every callback compares its own with the current one. If
    // the card goes from player A (request 1) to player B (request 2), A's picture arriving late
    // carries 1 and is dropped instead of covering B's. The caller must have set a user first.
    const int request = ++_request;
    auto* images = FindService<StaticImages>();
    const std::string url = user->PictureLarge.value_or("");
    auto* textures = FindService<ICellTextures>();
    // Without an address or a texture service the default picture for the player's id is shown at
    // once, with no callback to wait for.
    if (url.empty() || !textures) {
        _profilePicture = images ? Engine::Value(images->GetDefaultProfilePicture(user->Id)) : Engine::Value();
        RaisePropertyChanged("ProfilePicture", _profilePicture);
    } else {
        textures->GetSprite(url, [self = Engine::Ref<RecommendedGamesCardViewModel>(this), request](CellSprite sprite) {
            // An empty sprite is ignored too, so a failed load leaves the picture that is already
            // there.
            if (!self || self->_request != request || sprite.IsNull()) return;
            self->_profilePicture = std::move(sprite);
            self->RaisePropertyChanged("ProfilePicture", self->_profilePicture);
        });
    }
    // Both calls reuse the request number raised above, so they belong after it; started earlier,
    // their replies would count as stale.
    LoadVanityFrame();
    LoadVanityDice();
}

void RecommendedGamesCardViewModel::LoadVanityFrame() {
    const auto& equipped = _suggestedUser->EquippedVanityItems;
    auto* vanity = FindService<VanityItemManager>();
    // The frame is loaded only if the service, the equipped items and a frame key are all there;
    // otherwise the default frame is set and announced below.
    if (vanity && equipped && !EquippedVanityItemsExtensions::GetCommodityKeyForVanityFrame(equipped.get()).empty()) {
        const int request = _request;
        vanity->LoadVanityFrameSprite(equipped, [self = Engine::Ref<RecommendedGamesCardViewModel>(this), request](Engine::Value sprite) {
            if (!self || self->_request != request || sprite.IsNull()) return;
            self->_userVanityFrame = std::move(sprite);
            self->RaisePropertyChanged("UserVanityFrame", self->_userVanityFrame);
        });
        return;
    }
    auto* images = FindService<StaticImages>();
    _userVanityFrame = images ? Engine::Value(images->DefaultVanityFrameSprite()) : Engine::Value();
    RaisePropertyChanged("UserVanityFrame", _userVanityFrame);
}

void RecommendedGamesCardViewModel::LoadVanityDice() {
    const auto& equipped = _suggestedUser->EquippedVanityItems;
    const std::string key = equipped ? EquippedVanityItemsExtensions::GetCommodityKeyForVanityDice(equipped.get()) : std::string();
    if (equipped && key.empty()) return;
    // A player with no equipped items at all is treated like one with the classic die. The null
    // handle says that nothing was downloaded, so SetUserVanityDice releases an earlier download
    // and has nothing to give back for this one.
    if (!equipped || key == VanityItemManager::ClassicVanityDiceCommodityKey) {
        // The classic die is shared art, shown without a notification.
        auto* images = FindService<StaticImages>();
        SetUserVanityDice(images ? Engine::Value(images->DefaultDieSprite()) : Engine::Value(), nullptr);
        return;
    }
    auto* content = FindService<DownloadableContentManager>();
    const auto item = content ? content->GetContentManifestItem(key) : nullptr;
    auto* textures = FindService<TextureManager>();
    // The picture's address comes from the content manifest, so without an entry for the key, or
    // without the texture manager, the die stays as it is.
    if (!item || !textures) return;
    const int request = _request;
    textures->GetSpriteAsync(item->ThumbnailLargeUrl.value_or(""),
                             [self = Engine::Ref<RecommendedGamesCardViewModel>(this), request](TextureManager::Sprite sprite) {
                                 if (!sprite) return;
                                 // A die for a card that went or moved on goes back at once.
                                 // [dc:suggested-card-pictures-released]
                                 if (!self || self->_request != request) {
                                     if (auto* textures = FindService<TextureManager>()) textures->ReleaseSprite(sprite);
                                     return;
                                 }
                                 // The sprite is passed twice: boxed as the value that bindings
                                 // show, and as the handle that must be released when the die is
                                 // replaced.
                                 self->SetUserVanityDice(Engine::Value::BoxShared(sprite), sprite);
                                 self->RaisePropertyChanged("UserVanityDice", self->_userVanityDice);
                             });
}

// The downloaded die it replaces goes back to the texture manager.
void RecommendedGamesCardViewModel::SetUserVanityDice(Engine::Value die, TextureManager::Sprite downloaded) {
    // A sprite set again is not released, as it is still the one on show. Each other downloaded
    // die goes back before its handle is overwritten, which would otherwise lose track of it.
    if (_downloadedDie && _downloadedDie != downloaded)
        if (auto* textures = FindService<TextureManager>()) textures->ReleaseSprite(_downloadedDie);
    _downloadedDie = std::move(downloaded);
    _userVanityDice = std::move(die);
}

void RecommendedGamesCardViewModel::OnTeardown() {
    // Makes all requests still under way stale, so a die that arrives after this is released by
    // its callback instead of being stored. The next line gives back the die already held.
    ++_request;
    SetUserVanityDice(Engine::Value(), nullptr);
    _onVanity = {};
    ViewModel::OnTeardown();
}

std::string RecommendedGamesCardViewModel::VanityDiceName() const {
    auto* vanity = FindService<VanityItemManager>();
    // Empty until the list of dice has loaded; the VanityMaps notice handled in SetData then makes
    // the bindings read the name again.
    if (!vanity || vanity->GetAllVanityItemsList(VanityItemManager::VanityDiceDomain).empty()) return "";
    const auto item = vanity->GetEquippedVanityItemForSuggestedUser(_suggestedUser.get(), VanityItemManager::VanityDiceDomain);
    return item ? item->CommodityName() : "";
}

bool RecommendedGamesCardIcon::TakeTargets() {
    auto* module = GetGameObject().GetComponentInParent<RecommendedGamesModuleViewModel>(true);
    // Outside a module the targets are left untouched and the caller learns it from the result.
    if (!module) return false;
    PlayTarget = module->_playButtonTransform;
    PassTarget = module->_passButtonTransform;
    return true;
}

void RecommendedGamesCardViewModel::PlayFadeOutAnimation(RecommendedGameAction action) {
    // The end of the animation brings no argument, so the action is kept here until
    // OnPassFadeAnimationComplete puts it into the event.
    _action = action;
    _leaving = true;
    if (_recommendedGamesCardAnimator) {
        // The animator is enabled before it gets its trigger. Play has a swipe of its own; every
        // other action uses the later swipe.
        _recommendedGamesCardAnimator->SetEnabled(true);
        _recommendedGamesCardAnimator->SetTrigger(action == RecommendedGameAction::Play ? "PlaySwipe" : "LaterSwipe");
    }
}

void RecommendedGamesCardViewModel::OnPassFadeAnimationComplete() {
    PassFadeOutAnimationCompleteEvent left;
    left.Action = _action;
    // The module listens for this event and only then removes the card, so the swipe is seen to
    // its end.
    DomainEvents::Raise(left);
}

void RecommendedGamesCardViewModel::ClickPlay() {
    // Reaches the module by the name under which its Describe registers the method. No receiver is
    // required, so a name changed on one side alone would go unnoticed and the button would do
    // nothing.
    GetGameObject().SendMessageUpwards("ReceivedClickPlay", {}, Engine::SendMessageOptions::DontRequireReceiver);
}
void RecommendedGamesCardViewModel::ClickLater() {
    GetGameObject().SendMessageUpwards("ReceivedClickDefer", {}, Engine::SendMessageOptions::DontRequireReceiver);
}
void RecommendedGamesCardViewModel::Cancel() {
    GetGameObject().SendMessageUpwards("DismissCurrent", {}, Engine::SendMessageOptions::DontRequireReceiver);
}

// ---- RecommendedGamesModuleViewModel ----

void RecommendedGamesModuleViewModel::Describe(Engine::ClassBuilder<RecommendedGamesModuleViewModel>& c) {
    using V = RecommendedGamesModuleViewModel;
    // ReceivedClickPlay, ReceivedClickDefer and DismissCurrent are the names the cards send
    // upwards, so they must stay the same on both sides. The two Received methods play the swipe
    // first; PlayCurrent, DeferCurrent and DismissCurrent take the card away without it.
    c.Namespace("Zidavo.Client")
        .Property("RecommendedGames", &V::RecommendedGames)
        .Property("SuggestedUsersAvailable", &V::SuggestedUsersAvailable)
        .Property("IsCreatingGame", &V::IsCreatingGame)
        .Property("NoMoreLabelActive", &V::NoMoreLabelActive)
        .Property("PlayButtonTransform", [](const RecommendedGamesModuleViewModel& m) { return Engine::Value(m._playButtonTransform); })
        .Property("PassButtonTransform", [](const RecommendedGamesModuleViewModel& m) { return Engine::Value(m._passButtonTransform); })
        .Property("SuggestedUsersNeedReload", &V::SuggestedUsersNeedReload)
        .Property("PlayButtonTransform", [](const V& m) { return Engine::Value(m._playButtonTransform); })
        .Property("PassButtonTransform", [](const V& m) { return Engine::Value(m._passButtonTransform); })
        .Method("ReceivedClickPlay", &V::ReceivedClickPlay)
        .Method("ReceivedClickDefer", &V::ReceivedClickDefer)
        .Method("DismissCurrent", &V::DismissCurrent)
        .Method("PlayCurrent", &V::PlayCurrent)
        .Method("DeferCurrent", &V::DeferCurrent)
        .Method("Reset", &V::Reset)
        .Method("OpenGame", [](V&) {});
}

std::vector<RecommendedGamesModuleViewModel::User> RecommendedGamesModuleViewModel::ApplicableSuggestedUsers() const {
    std::vector<User> users;
    if (SuggestedUsersManager* manager = Manager())
        for (const auto& user : *manager->SuggestedUsers())
            if (user && user->Type == SuggestedUserType::PromotedBuddy) users.push_back(user);
    return users;
}

bool RecommendedGamesModuleViewModel::SuggestedUsersAvailable() const {
    FadeStack* deck = Deck();
    // A deck that is missing or has not been given data yet counts as having cards, so the module
    // isn't reported empty before its first fill. After that the deck must still hold a card.
    const bool cards = !deck || !deck->HasReceivedData() || deck->HasValuesRemaining();
    return cards && !ApplicableSuggestedUsers().empty();
}

RecommendedGamesCardViewModel* RecommendedGamesModuleViewModel::FrontCard() const {
    FadeStack* deck = Deck();
    // Null without a deck, and also when the deck has no front element or one of another type;
    // callers must check.
    return deck ? dynamic_cast<RecommendedGamesCardViewModel*>(deck->Current()) : nullptr;
}

int RecommendedGamesModuleViewModel::Index() const {
    Engine::PlayerPrefs* prefs = RecommendedPrefs();
    // The index is the number of suggestions already passed, and 0 when nothing has been saved.
    return prefs ? prefs->GetInt(IndexPrefsKey, 0) : 0;
}

void RecommendedGamesModuleViewModel::SetIndex(int index) {
    if (Engine::PlayerPrefs* prefs = RecommendedPrefs()) prefs->SetInt(IndexPrefsKey, index);
}

void RecommendedGamesModuleViewModel::LoadQueue() {
    // Replaces the queue in memory rather than adding to it, so loading again at sign-in can't
    // double its entries. Empty entries in the saved list are left out.
    _queuedGames.clear();
    if (const auto list = LocalStorage::GetList<SuggestedUser>(QueuePath()))
        for (const auto& user : *list)
            if (user) _queuedGames.push_back(user);
}

void RecommendedGamesModuleViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    Duvevoze::Common::CommonServiceFactory::Register<RecommendedGamesModuleViewModel>(*this);
    const Engine::Ref<RecommendedGamesModuleViewModel> self(this);
    _onCardLeft = DomainEvents::Subscribe<RecommendedGamesCardViewModel::PassFadeOutAnimationCompleteEvent>(
        [self](const RecommendedGamesCardViewModel::PassFadeOutAnimationCompleteEvent& left) {
            if (self) self->StartRoutine(self->AfterCardLeft(left.Action));
        });
    // The queue and the index are one account's: forgotten at sign-out, read
    // again for the next player. [dc:suggested-users-per-account]
    _onLoggedOut = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedOutEvent>([self](const auto&) {
        if (self) self->Forget();
    });
    _onLoggedIn = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedInEvent>([self](const auto&) {
        if (self) self->LoadQueue();
    });
    // Must come before the first OnRecommendedGamesReady below, which falls back on the queue when
    // the suggestions are used up.
    LoadQueue();
    if (auto* manager = FindService<SuggestedUsersManager>()) {
        _suggestedUsersManager = Engine::Ref<SuggestedUsersManager>(manager);
        _onManager = manager->ListenOnPropertyChanged([self](const std::string& name) {
            if (!self) return;
            // A notice for the list itself keeps the player's place in it, while the one for an
            // updated list starts again from the first suggestion.
            if (name == SuggestedUsersManager::SuggestedUsersProperty) self->OnRecommendedGamesReady();
            else if (name == SuggestedUsersManager::SuggestedUsersUpdatedProperty) {
                self->SetIndex(0);
                self->OnRecommendedGamesReady();
            }
        });
    }
    // A list that was there before the subscription won't be announced again, so the deck is
    // filled from it now.
    if (Manager() && Manager()->AreSuggestedUsersAvailable()) OnRecommendedGamesReady();
    else RaiseAllPropertiesChanged();
}

void RecommendedGamesModuleViewModel::OnTeardown() {
    if (Duvevoze::Common::CommonServiceFactory::ServiceExists<RecommendedGamesModuleViewModel>())
        Duvevoze::Common::CommonServiceFactory::Unregister<RecommendedGamesModuleViewModel>(*this);
    _onManager = {};
    _onCardLeft = {};
    _onLoggedOut = {};
    _onLoggedIn = {};
    ViewModel::OnTeardown();
}

void RecommendedGamesModuleViewModel::OnActivated() {
    ViewModel::OnActivated();
    if (FadeStack* deck = Deck()) deck->AllowLayout(true);
}

void RecommendedGamesModuleViewModel::Forget() {
    _queuedGames.clear();
    // Lets the next player's deck ask for suggestions even if this one's ask brought none.
    _askedForSuggestions = false;
    LocalStorage::DeleteObject(QueuePath());
    if (Engine::PlayerPrefs* prefs = RecommendedPrefs()) prefs->DeleteKey(IndexPrefsKey);
}

void RecommendedGamesModuleViewModel::OnRecommendedGamesReady() {
    FadeStack* deck = Deck();
    if (deck && !deck->IsEnabled()) deck->SetEnabled(true);
    const int index = Index();
    const auto applicable = ApplicableSuggestedUsers();
    if (!applicable.empty()) _askedForSuggestions = false;
    std::vector<Engine::Value> cards;
    // With five suggestions and an index of 2 the deck gets the last three. With an index of 5
    // they are used up, and the deferred players come back instead, or new suggestions are asked
    // for if there are none.
    if (index < static_cast<int>(applicable.size())) {
        if (index >= 0)
            for (std::size_t at = static_cast<std::size_t>(index); at < applicable.size(); ++at) cards.push_back(Engine::Value::From(applicable[at]));
    } else if (_queuedGames.empty()) {
        AskForSuggestions();
        // The next list is a new one and is to be shown from its start. The deck isn't touched
        // here; it is filled when the manager announces that list.
        SetIndex(0);
        return;
    } else {
        for (const auto& user : _queuedGames) cards.push_back(Engine::Value::From(user));
        // These players are now in the deck, so the queue starts empty; one who is deferred again
        // is added again and would otherwise be in it twice.
        _queuedGames.clear();
    }
    _currentRecommendedGames = std::move(cards);
    RaisePropertyChanged("RecommendedGames", Engine::Value::From(_currentRecommendedGames));
    RaisePropertyChanged("SuggestedUsersAvailable", SuggestedUsersAvailable());
    // Counts the cards that have yet to leave. AfterCardLeft takes one off each time and derives
    // the saved index from what remains.
    _recommendedGamesCount = static_cast<int>(_currentRecommendedGames.size());
    RaiseAllPropertiesChanged();
}

// One game per play: a play while a creation runs leaves the card where it is. [dc:suggested-deck-one-creation]
void RecommendedGamesModuleViewModel::ReceivedClickPlay() {
    if (!_isCreatingGame) MoveCurrentWithFadeOutAnimation(RecommendedGameAction::Play);
}
void RecommendedGamesModuleViewModel::ReceivedClickDefer() { MoveCurrentWithFadeOutAnimation(RecommendedGameAction::Defer); }

void RecommendedGamesModuleViewModel::MoveCurrentWithFadeOutAnimation(RecommendedGameAction action) {
    RecommendedGamesCardViewModel* card = FrontCard();
    if (!card) return;
    // The deck needs no check here, because FrontCard found the card through it.
    Deck()->AllowLayout(true);
    // Only starts the swipe. The card stays in the deck until its event comes back and starts
    // AfterCardLeft.
    card->PlayFadeOutAnimation(action);
    if (_animator) _animator->SetTrigger("FadeStackSwap");
}

void RecommendedGamesModuleViewModel::PlayCurrent() {
    // Takes the card away on the next frame without a swipe, under the same rule as a click: not
    // while a game is being created.
    if (!_isCreatingGame) StartRoutine(AfterCardLeft(RecommendedGameAction::Play));
}
void RecommendedGamesModuleViewModel::DismissCurrent() { StartRoutine(AfterCardLeft(RecommendedGameAction::Dismiss)); }
void RecommendedGamesModuleViewModel::DeferCurrent() { StartRoutine(AfterCardLeft(RecommendedGameAction::Defer)); }

void RecommendedGamesModuleViewModel::OnRecommendedDrag(Engine::Vec2 offset) {
    // Only the sideways distance counts, in either direction: 50 units push the next element half
    // way, 100 or more the whole way.
    if (FadeStack* deck = Deck()) deck->SetPushElementAmount(std::clamp(std::abs(offset.x) / 100.0f, 0.0f, 1.0f));
}

void RecommendedGamesModuleViewModel::Reset() { StartRoutine(FloatBack()); }

Engine::Routine RecommendedGamesModuleViewModel::FloatBack() {
    // Leaves the current frame to finish before the deck moves its front card back.
    co_await Engine::WaitFrame();
    if (FadeStack* deck = Deck()) deck->FloatFrameBackToFront();
}

Engine::Routine RecommendedGamesModuleViewModel::AfterCardLeft(RecommendedGameAction action) {
    co_await Engine::WaitFrame();
    // Read after the wait and before the Pop below, which changes the front card; the play and
    // defer steps need the one that is leaving.
    RecommendedGamesCardViewModel* card = FrontCard();
    if (action == RecommendedGameAction::Play) PostPlayUpdate(card);
    if (action == RecommendedGameAction::Defer && card && card->SuggestedUser()) {
        _queuedGames.push_back(card->SuggestedUser());
        // The save gets a list of its own, so later additions to the queue don't alter what is
        // being written. The whole queue is saved each time, not just the new entry.
        auto list = RecordModel::MakeList<std::shared_ptr<SuggestedUser>>();
        list->assign(_queuedGames.begin(), _queuedGames.end());
        LocalStorage::SaveListAsync(QueuePath(), list);
    }
    if (FadeStack* deck = Deck()) {
        deck->AllowLayout(true);
        deck->Pop();
    }
    --_recommendedGamesCount;
    // With five suggestions and an index of 2 the deck held three cards; when one leaves, two
    // remain and the index becomes 5 - 2 = 3, the next card to show after a restart.
    SetIndex(static_cast<int>(ApplicableSuggestedUsers().size()) - _recommendedGamesCount);
    PostPassPlayUpdate();
}

void RecommendedGamesModuleViewModel::PostPassPlayUpdate() {
    // Three outcomes: with no suggestion left, the deferred players are dealt out again; while
    // cards remain or players wait in the queue, nothing more is needed; only when both are used
    // up are new suggestions requested.
    if (!SuggestedUsersAvailable() && !_queuedGames.empty()) return OnRecommendedGamesReady();
    if ((_recommendedGamesCount > 0 && SuggestedUsersAvailable()) || !_queuedGames.empty()) return;
    AskForSuggestions();
    SetIndex(0);
}

void RecommendedGamesModuleViewModel::AskForSuggestions() {
    // A reply with nothing to offer announces the list again, and the deck
    // would ask again at once, for as long as the server has no one: one ask
    // until a list brings suggestions. [dc:recommended-one-ask]
    if (_askedForSuggestions) return;
    SuggestedUsersManager* manager = Manager();
    if (!manager) return;
    // Set before the request, so an announcement that comes while the call is still running can't
    // ask a second time. It is set only when there is a manager, so a missing one doesn't use up
    // the ask.
    _askedForSuggestions = true;
    manager->UpdateSuggestedUsers(true, nullptr);
}

void RecommendedGamesModuleViewModel::PostPlayUpdate(RecommendedGamesCardViewModel* card) { PlayUser(card); }

void RecommendedGamesModuleViewModel::PlayUser(RecommendedGamesCardViewModel* card) {
    // A phantom card stands for a friend without an account, so no game is created for it; the
    // card still leaves the deck in AfterCardLeft.
    if (!card || !card->SuggestedUser() || card->CardType() == RecommendedGamesCardType::PhantomGames) return;
    auto* games = FindService<GamesManager>();
    if (!games) return;
    // Set before CreateGame, so that a callback which runs at once still leaves the flag off at
    // the end. Until then ReceivedClickPlay and PlayCurrent do nothing.
    _isCreatingGame = true;
    RaisePropertyChanged("IsCreatingGame", true);
    const User user = card->SuggestedUser();
    // Every callback of the games manager (a failure's too, after its alert)
    // ends the creation. [dc:suggested-deck-one-creation]
    games->CreateGame(user->Id, Duvevoze::Common::StartContext::PromotedBuddy,
                      [self = Engine::Ref<RecommendedGamesModuleViewModel>(this)](const IGamesManager::ErrorPtr& error,
                                                                                 const IGamesManager::GameResponsePtr& reply) {
                          // If the module is gone by the time the reply comes, the game is not
                          // opened from here.
                          if (!self) return;
                          // Cleared before the reply is examined, so the player can play the next
                          // card after a failure as well as after a success.
                          self->_isCreatingGame = false;
                          self->RaisePropertyChanged("IsCreatingGame", false);
                          if (error || !reply || !reply->Game) return;
                          OpenCreatedGame(std::make_shared<Game>(reply.get()), reply);
                      });
}

// ---- the module's objects ----

namespace {

void BuildCard(Engine::GameObject& card) {
    card.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({240, 320});
    card.AddComponent<Engine::UI::CanvasGroup>();
    card.AddComponent<Engine::UI::Image>();
    auto& animator = card.AddComponent<Engine::UI::Animator>();
    // The swipe tells the card at its end that it has left.
    for (const char* trigger : {"PlaySwipe", "LaterSwipe"}) {
        // The trigger names must match those that PlayFadeOutAnimation sets, and the clip's method
        // name the one that the card's Describe registers; otherwise the swipe would not report
        // its end and the card would stay in the deck.
        animator.AddTriggerTransition(trigger, trigger);
        animator.SetClip(trigger, Engine::UI::AnimatorClip{RecommendedGamesCardViewModel::SwipeSeconds, "OnPassFadeAnimationComplete", ""});
    }
    auto& drag = card.AddComponent<KivoGUI::Drag>();
    drag._rotationWhenSwiping = true;
    card.AddComponent<RecommendedGamesCardGestures>();
    // The animator sits on the same object as the card, which keeps a plain pointer to it. Without
    // it PlayFadeOutAnimation starts no swipe.
    card.AddComponent<RecommendedGamesCardViewModel>()._recommendedGamesCardAnimator = &animator;
    // The play-or-later marker fades in with the drag towards a target.
    auto& marker = card.GetWorld().CreateObject("PlayLaterIcon", &card);
    marker.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({60, 60});
    marker.AddComponent<Engine::UI::CanvasGroup>();
    auto& fade = marker.AddComponent<ChangeAlphaWithDragDistance>();
    fade.Drag = &drag;
    fade.MaxDistanceIsInitialPosition = true;
    marker.AddComponent<RecommendedGamesCardIcon>();
}

}  // namespace

void RecommendedGamesCardGestures::OnDrag(Engine::UI::PointerEventData& e) {
    // The offset is measured from where the press began, not from the last event, so the push
    // follows the whole distance and shrinks again when the card is drawn back.
    if (auto* module = GetGameObject().GetComponentInParent<RecommendedGamesModuleViewModel>())
        module->OnRecommendedDrag(e.position - e.pressPosition);
}

void RecommendedGamesCardGestures::OnEndDrag(Engine::UI::PointerEventData&) {
    if (auto* module = GetGameObject().GetComponentInParent<RecommendedGamesModuleViewModel>()) module->Reset();
}

RecommendedGamesModuleViewModel& AddRecommendedGamesModule(Engine::World& world, Engine::GameObject& parent) {
    // The template belongs to the world and is registered once; further modules in the same world
    // share it.
    if (!world.HasTemplate(RecommendedGamesModuleViewModel::CardTemplate))
        world.RegisterTemplate(RecommendedGamesModuleViewModel::CardTemplate, BuildCard);
    const SwipeDeckScene scene = BuildSwipeDeckScene(
        world, parent,
        {"RecommendedGames", {1000, 500}, "LaterTarget", "PlayTarget", "RecommendedGames", RecommendedGamesModuleViewModel::CardTemplate});
    auto& module = scene.root.AddComponent<RecommendedGamesModuleViewModel>();
    // The module works on parts built by the scene, so they are wired up here before it is
    // returned. The left target stands for passing and the right one for playing; the card icons
    // take both from the module.
    module._animator = &scene.animator;
    module._passButtonTransform = &scene.leftTarget;
    module._playButtonTransform = &scene.rightTarget;
    module._recommendedGamesStack = &scene.deck;
    return module;
}

void RegisterRecommendedGamesTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<RecommendedGamesModuleViewModel>("Social");
    types.Register<RecommendedGamesCardViewModel>("Social");
    types.Register<RecommendedGamesCardIcon>("Social");
    types.Register<RecommendedGamesCardGestures>("Social");
}

}  // namespace Zidavo::Client
