/*
 * Builds the rematch screen's rows from the buddies the server sends or from the social network's
 * friends, and starts a game with the row the player taps. The screen keeps the fetched buddies
 * and a display list made from them: each change of source, mode or search term filters, sorts and
 * adds headers again, then announces the new list. A row takes one entry of that list, works out
 * its texts, picture, frame and rivalry from it, and on a tap creates a game, downloads it and
 * hands it to the board. Requests and service callbacks hold weak references, so a reply that
 * outlives its screen or row finds nothing to act on. Services are looked up at each use and may
 * be absent, in which case the feature stays quiet or falls back to a default.
 */
#include "games/create/RematchBuddyViewModel.h"

#include <algorithm>
#include <typeindex>

#include "content/images/StaticImages.h"
#include "core/config/FeatureGate.h"
#include "core/logging/LoggerExtensions.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/CaseFold.h"
#include "core/text/StringExtensions.h"
#include "core/text/Utf8.h"
#include "engine/Reflection.h"
#include "games/create/CreateGameViewModel.h"
#include "gameplay/endofgame/EndOfGameCardViews.h"
#include "games/players/BuddyPresence.h"
#include "games/lobby/GameCellOpening.h"
#include "games/lobby/GameCellTexts.h"
#include "games/store/GamesManager.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkService.h"
#include "ui/framework/bindings/SupportedDataTypes.h"
#include "ui/framework/bindings/effect/EffectBindings.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Common::BuddyListItem;
using Duvevoze::Common::BuddyListItemsResponse;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::FriendDto;
using Duvevoze::Common::InvitableFriendDto;
using Duvevoze::Common::LoggerExtensions;
using Duvevoze::Common::StartContext;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Modules::Networking::DiceNetworkRequestFactory;
using ErrorPtr = IGamesManager::ErrorPtr;

std::shared_ptr<Duvevoze::Common::ILogger> Log() { return Duvevoze::Common::LogManager::GetLogger("RematchBuddy"); }

// Looked up at each call and not kept, so callers must test the result for null.
KivoGUI::RootViewStack* RematchStack() { return FindCellService<KivoGUI::RootViewStack>(); }
DiceNetworkRequestFactory* Factory() { return FindCellService<DiceNetworkRequestFactory>(); }

// Gives an empty text when the service, the key or the sprite is absent, so callers can append the
// result without a test.
std::string SpriteOf(const std::optional<std::string>& commodityKey) {
    auto* sprites = FindCellService<ICellCommoditySprites>();
    return sprites && commodityKey ? sprites->GetSprite(*commodityKey).value_or("") : std::string();
}

// The entries of `all` that pass the filter, sorted by name (stable).
template <class T>
std::vector<Ptr<T>> Filtered(const std::vector<Ptr<T>>& all, const std::string& searchTerm) {
    // Null entries are dropped here, which is what lets the sort below dereference both of its
    // arguments. The search term is folded once, before the loop, and not again for each entry.
    std::vector<Ptr<T>> kept;
    // Case folds beyond ASCII by the Latin, Greek and Cyrillic tables; the
    // client has no culture data for other scripts. [dc:rematch-case-fold-blocks]
    const std::string term = CaseFold::FoldText(searchTerm);
    for (const auto& entry : all)
        if (entry && CaseFold::ContainsFolded(entry->Name.value_or(""), term)) kept.push_back(entry);
    // Stable, so entries that NameLess holds equal, such as two buddies of the same name or two
    // nameless ones, keep the order their source gave them and do not swap places between
    // rebuilds.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Ptr<T>& a, const Ptr<T>& b) { return RematchBuddyViewModel::NameLess(a->Name, b->Name); });
    return kept;
}

// The name of an entry that takes letter headers (a buddy or an invitable friend).
std::optional<std::optional<std::string>> LetteredName(const Engine::Value& entry) {
    // The two optionals mean different things. An empty outer one says the entry takes no letter
    // header (a header text or a friend); an outer one holding an empty inner one is an entry
    // without a name, which does take a header, the nameless one.
    if (auto buddy = entry.TryAs<Ptr<BuddyListItem>>().value_or(nullptr)) return buddy->Name;
    if (auto invitable = entry.TryAs<Ptr<InvitableFriendDto>>().value_or(nullptr)) return invitable->Name;
    return std::nullopt;
}

// A null sprite when the image service is absent.
CellSprite DefaultFrame() {
    const auto* images = FindCellService<StaticImages>();
    return images ? images->DefaultVanityFrameSprite() : CellSprite();
}

void Alert(std::string title, std::string message) { RaiseAlert(std::move(title), std::move(message)); }

}  // namespace

// ---- RematchBuddyViewModel ----

void RematchBuddyViewModel::Describe(Engine::ClassBuilder<RematchBuddyViewModel>& c) {
    // The quoted names are what bindings look up, so renaming one here breaks the views that use
    // it, while the C++ members may be renamed freely. SearchBuddies has two overloads; the cast
    // picks the one without arguments, as its address would otherwise be ambiguous.
    c.Namespace("Zidavo.Client")
        .Property("RematchBuddiesList", &RematchBuddyViewModel::RematchBuddiesList)
        .Property("SearchTerm", &RematchBuddyViewModel::SearchTerm, &RematchBuddyViewModel::SetSearchTerm)
        .Property("FacebookOnly", &RematchBuddyViewModel::FacebookOnly)
        .Property("HeaderTitle", &RematchBuddyViewModel::HeaderTitle)
        .Property("HasEnteredSearchTerm", &RematchBuddyViewModel::HasEnteredSearchTerm)
        .Property("ShowFacebookConnect", &RematchBuddyViewModel::ShowFacebookConnect)
        .Method("RefreshBuddiesList", &RematchBuddyViewModel::RefreshBuddiesList)
        .Method("GenerateBuddiesList", &RematchBuddyViewModel::GenerateBuddiesList)
        .Method("SearchBuddies", static_cast<void (RematchBuddyViewModel::*)()>(&RematchBuddyViewModel::SearchBuddies))
        .Method("AttemptFacebookLogin", &RematchBuddyViewModel::AttemptFacebookLogin)
        .Method("NavigateBack", &RematchBuddyViewModel::NavigateBack)
        .Method("OnLoaded", &RematchBuddyViewModel::OnLoaded);
}

// A strict order for the sort: named entries come before nameless ones, and null and empty names
// count as the same. Two nameless entries compare false both ways, as std::stable_sort requires of
// equal elements.
bool RematchBuddyViewModel::NameLess(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    const bool aNameless = !a || a->empty();
    const bool bNameless = !b || b->empty();
    // This also guards the dereferences below: past this line both names are present and not
    // empty.
    if (aNameless || bNameless) return !aNameless && bNameless;
    // In any case first ("émile" with "Élodie"), in code point order.
    const std::string foldedA = CaseFold::FoldText(*a);
    // Comparing the folded texts first keeps "anna" and "Anna" next to each other, ahead of "Ben".
    // Comparing the raw texts would put the capitals of ASCII before the small letters and split
    // the letter groups.
    const std::string foldedB = CaseFold::FoldText(*b);
    if (foldedA != foldedB) return foldedA < foldedB;
    // Same letters: at the first difference, lower case first, as the
    // culture-aware order has it.
    for (std::size_t atA = 0, atB = 0; atA < a->size() && atB < b->size();) {
        // Decode moves the index past the character it reads, so the loop header has no step of
        // its own. The two indexes are kept apart because a letter and its other case can differ
        // in byte length.
        const char32_t charA = Utf8::Decode(*a, atA);
        const char32_t charB = Utf8::Decode(*b, atB);
        // For "anna" and "Anna" the first difference is 'a' against 'A'. Folding 'a' leaves it
        // unchanged, so "anna" is less; with the arguments swapped, 'A' folds to 'a' and the
        // answer is false.
        if (charA != charB) return CaseFold::Fold(charA) == charA;
    }
    // No difference was found, so neither name goes before the other.
    return false;
}

// The same test Filtered applies to an entry, here for a single name; a missing name is matched as
// an empty one.
bool RematchBuddyViewModel::PassesFilter(const std::optional<std::string>& name, const std::string& searchTerm) {
    return CaseFold::ContainsFolded(name.value_or(""), CaseFold::FoldText(searchTerm));
}

// Null and empty names share one header. NameLess puts those entries together at the end, so that
// header appears once in a run of sorted entries.
std::string RematchBuddyViewModel::HeaderLetter(const std::optional<std::string>& name) {
    if (!name || name->empty()) return NamelessHeader;
    return CaseFold::UpperFirst(*name);
}

// Read anew from the texts at each call, so the title follows the mode set last.
std::string RematchBuddyViewModel::HeaderTitle() {
    _headerTitle = _facebookOnly
                       ? CellTexts::Get("FacebookTitle", "Facebook", "The word facebook at the top of the Facebook Buddies screen.")
                       : CellTexts::Get("RematchTitle", "Rematch", "The word Rematch at the top of the Rematch buddies page.");
    return _headerTitle;
}

// An absent social service counts as not connected, so the connect prompt shows in that case too.
bool RematchBuddyViewModel::ShowFacebookConnect() const {
    auto* social = FindCellService<INewGameSocialNetwork>();
    return _facebookOnly && !(social && social->IsConnected());
}

// The flag is set first because the title, the connect prompt and the list are all worked out from
// it. Nothing is fetched: the list is rebuilt from what the screen and the social service already
// hold.
void RematchBuddyViewModel::SetFacebookOnly(bool facebookOnly) {
    _facebookOnly = facebookOnly;
    RaisePropertyChanged("HeaderTitle", HeaderTitle());
    RaisePropertyChanged("FacebookOnly", _facebookOnly);
    RaisePropertyChanged("ShowFacebookConnect", ShowFacebookConnect());
    GenerateBuddiesList();
}

// Asks the server for the buddies and leaves the rest to OnBuddies. The callback holds a weak
// reference, so a reply for a screen that is gone is dropped. A reply without an envelope is
// passed on as null data, which OnBuddies treats as an empty list.
void RematchBuddyViewModel::RefreshBuddiesList() {
    auto* factory = Factory();
    if (!factory) return;
    auto request = factory->GetBuddies([self = Engine::Ref<RematchBuddyViewModel>(this)](const ErrorPtr& error,
                                                                                         const auto& envelope) {
        if (self) self->OnBuddies(error, envelope ? envelope->Data : nullptr);
    });
    NetworkService::QueueNetworkRequest(request);
}

void RematchBuddyViewModel::OnBuddies(const ErrorPtr& error, const Ptr<BuddyListItemsResponse>& data) {
    auto* social = FindCellService<INewGameSocialNetwork>();
    // Its "Friends" and "InvitableFriends" changes rebuild the list.
    if (social && social->IsConnected()) social->UpdateFriends([](bool) {});
    // Emptied before the error test, so buddies of an earlier fetch do not outlive a failed one,
    // and a good reply replaces the list and does not add to it.
    _rematchBuddiesList.clear();
    if (error) {
        LoggerExtensions::Error(*Log(), "Error fetching rivals from API: " + error->Message.value_or(""));
        constexpr const char* comment = "Shown when a request to get buddes to rematch has failed";
        Alert(CellTexts::Get("FetchRivalsErrorTitle", "Sorry!", comment),
              CellTexts::Get("FetchRivalsErrorMessage",
                             "We could not find any buddies to rematch at this time. Please try again in a moment.",
                             comment));
        return;
    }
    // Null items are left out, so later code can read the buddies it keeps without testing them.
    if (data && data->Items)
        for (const auto& item : *data->Items)
            if (item) _rematchBuddiesList.push_back(item);
    GenerateBuddiesList();
}

// Makes the display list from scratch out of the current sources, without a fetch, so it can be
// called after any change. The entries are of mixed types: strings are headers, the others are
// rows, and each cell class declares which of them it shows.
void RematchBuddyViewModel::GenerateBuddiesList() {
    auto& list = _pregeneratedRematchBuddiesList;
    list.clear();
    if (!_facebookOnly) {
        for (const auto& buddy : Filtered(_rematchBuddiesList, _searchTerm)) list.push_back(Engine::Value::BoxShared(buddy));
    } else if (auto* social = FindCellService<INewGameSocialNetwork>()) {
        // The header goes in only when at least one friend passes the search, so it never stands
        // above an empty section.
        const auto friends = Filtered(social->Friends(), _searchTerm);
        if (!friends.empty()) {
            list.push_back(Engine::Value(CellTexts::Get("DiceBuddiesHeaderAny", "Your Buddies",
                                                        "Header for any buddies section in Facebook matching view")));
            for (const auto& entry : friends) list.push_back(Engine::Value::BoxShared(entry));
        }
        // Invitable friends come after the friends and are sorted apart from them. They get letter
        // headers from the step below, while friends stay under their one section header.
        for (const auto& entry : Filtered(social->InvitableFriends(), _searchTerm))
            list.push_back(Engine::Value::BoxShared(entry));
    }
    // Headers must go in before the list is announced, and after sorting, since the pass below
    // compares an entry only with the letter before it.
    InsertLetterHeaders();
    RaisePropertyChanged("RematchBuddiesList", Engine::Value::From(list));
}

// Puts a header before each run of entries that share a first letter. The entries must be sorted:
// with "Anna", "Ben", "Adam" in that order the header "A" would appear twice.
void RematchBuddyViewModel::InsertLetterHeaders() {
    auto& list = _pregeneratedRematchBuddiesList;
    // A value no header is expected to equal, so the first lettered entry gets its header even
    // though nothing stands before it.
    std::string current(1, '\0');
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto name = LetteredName(list[i]);
        if (!name) continue;  // a header text or a friend
        std::string letter = HeaderLetter(*name);
        if (letter == current) continue;
        current = letter;
        // With "Anna" and "Ben", "A" goes in at 0 and pushes "Anna" to 1. The step after it moves
        // to 1 and the loop to 2, which is "Ben"; "B" goes in there, giving "A", "Anna", "B",
        // "Ben". The name was returned by value, so moving the list's elements does not disturb
        // it.
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), Engine::Value(std::move(letter)));
        ++i;  // the entry, now one place down, matches
    }
}

// The term is stored before anything is raised, since HasEnteredSearchTerm and the filter both
// read the stored one.
void RematchBuddyViewModel::SetSearchTerm(std::string term) {
    _searchTerm = std::move(term);
    RaisePropertyChanged("HasEnteredSearchTerm", HasEnteredSearchTerm());
    RaisePropertyChanged("SearchTerm", _searchTerm);
    GenerateBuddiesList();
}

void RematchBuddyViewModel::SearchBuddies(const std::string& searchTerm) {
    if (!searchTerm.empty() && _rematchBuddiesList.empty()) {
        // The message quotes the stored term, so it has to be put together before the term is
        // reset below; the other way round it would quote an empty name.
        Alert(CellTexts::Get("NoRematchBuddiesFoundError", "No Buddies Found",
                             "Shown when the user searches for a user that does not exist"),
              "\"" + _searchTerm + "\" " +
                  CellTexts::Get("AccessBonusRollErrorMessage", "could not be found",
                                 "This message is preceded by the players search term and is when no buddies are found."));
        SetSearchTerm("");
    }
    GenerateBuddiesList();
}

// Asks the server to remove the buddy and takes nothing out of the local list itself. A null buddy
// or an absent request factory ends the call before the popup is made.
void RematchBuddyViewModel::RemoveBuddyFromList(const BuddyPtr& buddy) {
    auto* factory = Factory();
    if (!buddy || !factory) return;
    // The callback holds a share of the popup, which keeps it alive until the reply has come.
    auto popup = std::make_shared<IndeterminateOperationPopup>(std::string(), true);
    auto request = factory->RemoveBuddy(
        std::to_string(buddy->Id), [self = Engine::Ref<RematchBuddyViewModel>(this), popup](const ErrorPtr& error, const auto&) {
            // Released ahead of the tests below, so the popup goes away on success, on failure and
            // when the screen is already gone.
            popup->ReleaseReservation();
            if (!error) {
                // On success the whole list is fetched again, so the screen shows what the server
                // now holds.
                if (self) self->RefreshBuddiesList();
                return;
            }
            // Reached on failure even when the screen is gone: the log line and the alert need
            // nothing from it.
            LoggerExtensions::Error(*Log(), "Error removing buddy from API: " + error->Message.value_or(""));
            constexpr const char* comment = "Shown when a request to get remove a buddy has failed";
            Alert(CellTexts::Get("RemoveBuddyErrorTitle", "Sorry!", comment),
                  CellTexts::Get("RemoveBuddyErrorMessage", "We were unable to remove this buddy. Please try again in a moment.",
                                 comment));
        });
    NetworkService::QueueNetworkRequest(request);
}

// Connects the account and, once the token is attached, asks for the friends. The screen is not
// touched here; the change announcement it listens to from its first frame rebuilds the list and
// the connect prompt.
void RematchBuddyViewModel::AttemptFacebookLogin() {
    auto* social = FindCellService<INewGameSocialNetwork>();
    if (!social) return;
    social->ConnectCurrentAccount([] {
        // The account (and the world) may have gone meanwhile: read it again.
        if (auto* now = FindCellService<INewGameSocialNetwork>()) now->UpdateFriends([](bool) {});
    });
}

void RematchBuddyViewModel::NavigateBack() {
    if (auto* stack = RematchStack()) stack->Pop(nullptr);
}

// Joins the registry, where a row finds the screen to have a buddy removed. The flag makes a
// second call harmless and tells OnTeardown whether there is an entry to take back.
void RematchBuddyViewModel::OnLoaded() {
    if (_registered) return;
    _registered = true;
    CommonServiceFactory::Register<RematchBuddyViewModel>(*this);
}

void RematchBuddyViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    RaisePropertyChanged("HeaderTitle", HeaderTitle());
    // Both subscriptions below capture this weak reference and test it before use, so they do not
    // keep the screen alive.
    const Engine::Ref<RematchBuddyViewModel> self(this);
    // Without the social service there is nothing to listen to, and the subscription stays empty.
    if (auto* social = FindCellService<INewGameSocialNetwork>())
        _onSocial = social->Notifier().ListenOnPropertyChanged([self](const std::string& name) {
            // Other property names are ignored, so the list is rebuilt only for the two changes it
            // depends on.
            if (!self || (name != "Friends" && name != "InvitableFriends")) return;
            self->GenerateBuddiesList();
            self->RaisePropertyChanged("ShowFacebookConnect", self->ShowFacebookConnect());
        });
    _onDeepLink = DomainEvents::Subscribe<DeepLinkRequestedEvent>([self](const DeepLinkRequestedEvent& link) {
        if (!self || !IsChallengeOpenLink(link)) return;
        auto* stack = RematchStack();
        // If the screen is already on top, the link is left alone, as pushing it again would stack
        // it over itself.
        if (!stack || stack->Current() == self.Get()) return;
        // Done before the push, so the screen comes in with the social title and list already set.
        self->SetFacebookOnly(true);
        // The create-game screen answered the same link a moment ago and is
        // still coming in: this screen goes over it rather than being dropped.
        stack->Push(self.Get(), false, true, true);
    });
}

// Fetches each time the screen comes in, not just the first, so returning to it after a game shows
// the current buddies.
void RematchBuddyViewModel::OnWillTransitionIn() {
    ViewModel::OnWillTransitionIn();
    RefreshBuddiesList();
}

// The subscriptions are dropped first, so no event reaches a screen that is being taken down.
// Unregistering follows the flag because a screen whose scene never loaded has no entry.
void RematchBuddyViewModel::OnTeardown() {
    _onSocial = {};
    _onDeepLink = {};
    if (_registered) CommonServiceFactory::Unregister<RematchBuddyViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

// ---- RematchBuddyHeaderViewModel ----

void RematchBuddyHeaderViewModel::Describe(Engine::ClassBuilder<RematchBuddyHeaderViewModel>& c) {
    // The display list's header texts are its strings.
    c.Mark<KivoGUI::SupportedDataTypes>(std::vector<std::type_index>{typeid(std::string)});
    c.Namespace("Zidavo.Client")
        .Property("HeaderTitle", &RematchBuddyHeaderViewModel::HeaderTitle, &RematchBuddyHeaderViewModel::SetHeaderTitle);
}

// Data that is not a string gives an empty title, so a reused cell does not keep the text of its
// former header.
void RematchBuddyHeaderViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    SetHeaderTitle(data.TryAs<std::string>().value_or(""));
}

void RematchBuddyHeaderViewModel::SetHeaderTitle(std::string title) {
    _headerTitle = std::move(title);
    RaisePropertyChanged("HeaderTitle", _headerTitle);
}

// ---- RematchBuddyListCellViewModel ----

void RematchBuddyListCellViewModel::Describe(Engine::ClassBuilder<RematchBuddyListCellViewModel>& c) {
    // These types must match the branches of SetData. A type listed here without a branch there
    // would reach the row and be logged as illegal.
    c.Mark<KivoGUI::SupportedDataTypes>(
        std::vector<std::type_index>{typeid(BuddyListItem), typeid(FriendDto), typeid(InvitableFriendDto)});
    // CommodityCost, PlayerSubtitle and the rivalry values have no setter: they are worked out
    // from the row's entry, and SetData announces them all after a change.
    c.Namespace("Zidavo.Client")
        .Property("UserId", &RematchBuddyListCellViewModel::UserIdValue)
        .Property("PlayerName", &RematchBuddyListCellViewModel::PlayerName)
        .Property("PlayerSubtitle", &RematchBuddyListCellViewModel::PlayerSubtitle)
        .Property("AllowDelete", &RematchBuddyListCellViewModel::AllowDelete)
        .Property("IsInvitableFriend", &RematchBuddyListCellViewModel::IsInvitableFriend)
        .Property("CommodityCost", &RematchBuddyListCellViewModel::CommodityCost)
        .Property("PlayTextColor", &RematchBuddyListCellViewModel::PlayTextColor)
        .Property("SecondaryTextColor", &RematchBuddyListCellViewModel::SecondaryTextColor)
        .Property("PlayerProfilePicture", &RematchBuddyListCellViewModel::PlayerProfilePicture)
        .Property("PlayerVanityFrame", &RematchBuddyListCellViewModel::PlayerVanityFrame)
        .Property("Rival", &RematchBuddyListCellViewModel::RivalValue)
        .Property("RivalryStateTemplate", &RematchBuddyListCellViewModel::RivalryStateTemplate)
        .Property("ShowFirstTimeRivalryState", &RematchBuddyListCellViewModel::ShowFirstTimeRivalryState)
        .Property("NumberOfGamesLeftForFirstTimeRivalry",
                  &RematchBuddyListCellViewModel::NumberOfGamesLeftForFirstTimeRivalry)
        .Property("RivalryStateText", &RematchBuddyListCellViewModel::RivalryStateText)
        .Property("FirstTimeRivalryRewardText", &RematchBuddyListCellViewModel::FirstTimeRivalryRewardText)
        .Method("PlayBuddy", &RematchBuddyListCellViewModel::PlayBuddy)
        .Method("RemoveBuddyFromRematchList", &RematchBuddyListCellViewModel::RemoveBuddyFromRematchList);
}

// Fills the row from one entry. For an accepted type exactly one of the three pointers is set and
// the other two are cleared; the getters below test them in turn and rely on that.
void RematchBuddyListCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    // Kept even when it is null, because OnContentVisible reads it and shows the default picture
    // for a row without data.
    _rawInfo = data;
    if (data.IsNull()) return;
    if (auto buddy = data.TryAs<Ptr<BuddyListItem>>().value_or(nullptr)) {
        _cellType = CellType::Buddy;
        _buddy = buddy, _friend = nullptr, _invitable = nullptr;
    } else if (auto friendDto = data.TryAs<Ptr<FriendDto>>().value_or(nullptr)) {
        _cellType = CellType::Friend;
        _buddy = nullptr, _friend = friendDto, _invitable = nullptr;
    } else if (auto invitable = data.TryAs<Ptr<InvitableFriendDto>>().value_or(nullptr)) {
        _cellType = CellType::InvitableFriend;
        _buddy = nullptr, _friend = nullptr, _invitable = invitable;
        // Cleared first, as a refilled row may still hold the former friend's incentives. The
        // subtitle shows the first one, while CommodityCost gives the whole list.
        _cachedCommodityTexts.clear();
        if (invitable->Incentives)
            for (const auto& incentive : *invitable->Incentives)
                if (incentive) _cachedCommodityTexts.push_back({incentive->CommodityKey.value_or(""), incentive->Quantity});
    } else {
        LoggerExtensions::Error(*Log(), "This cell has been sent an illegal type: " + std::string(data.KindName()));
    }
    // The cached rivalry belongs to the former entry. Left in place, Rival would return it for the
    // new player without asking the service.
    _rival.reset();
    // Invitable friends have no equipped items here, so they take the default frame, as does a row
    // without the frame service.
    const auto& equipped = _buddy ? _buddy->EquippedVanityItems : _friend ? _friend->EquippedVanityItems : nullptr;
    auto* frames = FindCellService<ICellVanityFrames>();
    if (equipped && frames) {
        // The frame may arrive later, so the callback tests that the row still exists. A null
        // result falls back to the default frame.
        frames->LoadVanityFrameSprite(equipped, [self = Engine::Ref<RematchBuddyListCellViewModel>(this)](CellSprite sprite) {
            if (!self) return;
            if (sprite.IsNull()) sprite = DefaultFrame();
            self->SetPlayerVanityFrame(std::move(sprite));
        });
    } else {
        SetPlayerVanityFrame(DefaultFrame());
    }
    // Almost every bound value depends on the entry, so all are announced at once and not one by
    // one.
    RaiseAllPropertiesChanged();
}

// None for an invitable friend, and for a social-network friend whose record carries no user id.
// PlayBuddy uses this to choose between a buddy game and a phantom game.
std::optional<int32_t> RematchBuddyListCellViewModel::UserId() const {
    if (_buddy) return _buddy->Id;
    if (_friend) return _friend->UserId;
    return std::nullopt;
}

// Bindings get null when there is no id, not a number that could be taken for a real one.
Engine::Value RematchBuddyListCellViewModel::UserIdValue() const {
    const auto id = UserId();
    return id ? Engine::Value(*id) : Engine::Value();
}

// [dc:rematch-names-escaped] Other players' names go into rich text.
std::string RematchBuddyListCellViewModel::PlayerName() const {
    // Only the name is escaped. The presence string in front of it goes in unchanged, so escaping
    // the joined text would alter it.
    if (_buddy) return BuddyListItemExtensions::GetPresenceString(*_buddy) + EscapeMarkup(_buddy->Name.value_or(""));
    if (_friend) return FriendDtoExtensions::GetPresenceString(*_friend) + EscapeMarkup(_friend->Name.value_or(""));
    if (_invitable) return EscapeMarkup(_invitable->Name.value_or(""));
    return {};
}

// Friends get a fixed line, invitable friends their first incentive, and buddies a text based on
// the games in progress with them.
std::string RematchBuddyListCellViewModel::PlayerSubtitle() const {
    if (_friend) return CellTexts::Get("FBFriendRematchSubtitle", "Play me now", "Subtitle under a user's name in Rematch View.");
    if (_invitable) {
        // Without an incentive the subtitle is empty, which also guards the front() call below.
        if (_cachedCommodityTexts.empty()) return {};
        const CellCommodity& first = _cachedCommodityTexts.front();
        return StringExtensions::LeanFormat(
            CellTexts::Get("FBInviteRematchSubtitle", "Earn: ~~", "Subtitle under a name to Invite FB User"), first.Quantity,
            SpriteOf(first.CommodityKey));
    }
    if (!_buddy) return {};
    // Counts the unfinished games against this buddy; one on the player's turn is enough to pick
    // the first text. With three games, one of them over and one waiting for the player, the count
    // is 2 and the default text reads "Currently Playing 2 Games- Your Turn".
    int count = 0;
    bool yourTurn = false;
    if (auto* games = FindCellService<GamesManager>())
        for (const auto& summary : games->GameSummaries())
            if (summary && !summary->IsGameOver() && summary->OpponentUserId == _buddy->Id) {
                ++count;
                yourTurn = yourTurn || summary->IsYourTurn;
            }
    const std::string text =
        yourTurn ? CellTexts::Get("BuddyRematchSubtitleYourTurn", "Currently Playing {0} Games- Your Turn",
                                  "Subtitle under a buddy in rematch view, and it's your turn.")
                 : CellTexts::Get("StartNewGame", std::nullopt, std::nullopt);
    return FillFirstPlaceholder(text, std::to_string(count));
}

// Empty for buddies and friends, even if the row showed an invitable friend before: the cached
// incentives are not cleared for those types, so the type is tested here.
std::vector<CellCommodity> RematchBuddyListCellViewModel::CommodityCost() const {
    return IsInvitableFriend() ? _cachedCommodityTexts : std::vector<CellCommodity>{};
}

std::string RematchBuddyListCellViewModel::PictureUrl() const {
    if (_buddy) return _buddy->PictureUrlLarge.value_or("");
    if (_friend) return _friend->PictureUrlLarge.value_or("");
    if (_invitable) return _invitable->PictureUrl.value_or("");
    return {};
}

// A row without a user id asks with -1, so its default picture does not depend on a player.
CellSprite RematchBuddyListCellViewModel::DefaultPicture() const {
    const auto* images = FindCellService<StaticImages>();
    return images ? images->GetDefaultProfilePicture(UserId().value_or(-1)) : CellSprite();
}

// Shows a picture and keeps track of whether the row has to give it back. `isDefault` describes
// the new sprite, while the stored flag still describes the old one until the last line.
void RematchBuddyListCellViewModel::SetPlayerProfilePicture(CellSprite sprite, bool isDefault) {
    if (!(sprite == _playerProfilePicture)) {
        // A downloaded picture is released once it is no longer shown; a default one never.
        if (!_playerProfilePicture.IsNull() && !_isDefaultPlayerProfilePicture)
            if (auto* release = FindCellService<INewGamePictureRelease>()) release->ReleaseSprite(_playerProfilePicture);
        // The old sprite has to be released before this line, which overwrites the row's hold on
        // it. Going from a download to the default releases the download; going from the default
        // to a download releases nothing.
        _playerProfilePicture = std::move(sprite);
        RaisePropertyChanged("PlayerProfilePicture", _playerProfilePicture);
    }
    // Set after the release test, which needs the old value, and also when the sprite is
    // unchanged, so the flag matches the latest call.
    _isDefaultPlayerProfilePicture = isDefault;
}

void RematchBuddyListCellViewModel::SetPlayerVanityFrame(CellSprite sprite) {
    _playerVanityFrame = std::move(sprite);
    RaisePropertyChanged("PlayerVanityFrame", _playerVanityFrame);
}

// Pictures are loaded when the row comes into view, not when it is filled, so rows that are never
// scrolled to cost no download.
void RematchBuddyListCellViewModel::OnContentVisible() {
    ViewModel::OnContentVisible();
    const std::string url = PictureUrl();
    auto* textures = FindCellService<ICellTextures>();
    // A row without data, address or texture service shows the default at once and starts no
    // request.
    if (_rawInfo.IsNull() || url.empty() || !textures) return SetPlayerProfilePicture(DefaultPicture(), true);
    // Numbers the request so its reply can be told from a later one. If request 4 is pending and
    // the row is hidden, the counter goes to 5; the reply still carries 4 and is dropped.
    const int request = ++_pictureRequest;
    textures->GetSprite(url, [self = Engine::Ref<RematchBuddyListCellViewModel>(this), request](CellSprite sprite) {
        // A picture that arrives after the row was hidden or refilled is not
        // shown (nor held). [dc:rematch-late-picture]
        if (!self || self->_pictureRequest != request) return;
        if (sprite.IsNull()) return self->SetPlayerProfilePicture(self->DefaultPicture(), true);
        self->SetPlayerProfilePicture(std::move(sprite), false);
    });
}

void RematchBuddyListCellViewModel::OnContentHidden() {
    ViewModel::OnContentHidden();
    // Moves the counter on, so a picture still being fetched is ignored when it arrives. Setting
    // the default afterwards releases the downloaded picture, so hidden rows hold none.
    ++_pictureRequest;
    SetPlayerProfilePicture(DefaultPicture(), true);
}

void RematchBuddyListCellViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    // A colour that the database lacks, or an absent database, leaves the member at its initial
    // value.
    if (auto* colors = FindCellService<ICellColorDatabase>()) {
        if (auto c = colors->GetEntry("BVThemeColorAwardBackground")) _secondaryTextColor = *c;
        if (auto c = colors->GetEntry("BVThemeColorDarkTextOnLightCell")) _friendPlayColor = *c;
        if (auto c = colors->GetEntry("BVThemeColorLightTextOnLightBackgroundContrast")) _buddyPlayColor = *c;
    }
    // The name text starts with a presence string that is built at each call, so a version update
    // has the binding read it again. The other values are not announced here.
    RegisterVersionChangeHandler<Duvevoze::Client::Services::VersionUpdatedEvent>(
        [self = Engine::Ref<RematchBuddyListCellViewModel>(this)](const auto&) {
            if (self) self->RaisePropertyChanged("PlayerName", self->PlayerName());
        });
}

// ---- rivalry ----

const std::optional<NewGameRivalry>& RematchBuddyListCellViewModel::Rival() const {
    // Looked up on first use and kept until SetData clears it. A lookup that finds nothing is not
    // remembered, so the next call asks again. Rows without a user id, and those read while the
    // feature is off, do not ask at all.
    if (!_rival && Duvevoze::Client::Services::FeatureGate::IsOn("Rivalries"))
        if (auto* rivalries = FindCellService<INewGameRivalries>())
            if (const auto id = UserId()) _rival = rivalries->GetRivalryData(std::to_string(*id));
    return _rival;
}

Engine::Value RematchBuddyListCellViewModel::RivalValue() const {
    const auto& rival = Rival();
    return rival ? Engine::Value::Box(*rival) : Engine::Value();
}

// The rivalry badge's template, as the row's template part instantiates it.
Engine::Value RematchBuddyListCellViewModel::RivalryStateTemplate() const {
    // Null when there is no rivalry, no service or no art for the badge, so the template part has
    // nothing to instantiate.
    auto* rivalries = FindCellService<INewGameRivalries>();
    if (!Rival() || !rivalries) return {};
    const auto name = rivalries->BuddyListCardRivalryStateTemplate();
    return name ? Engine::Value::Box(KivoGUI::ObjectTemplate{*name}) : Engine::Value();
}

// True for a rivalry at level 0 whose first step is completed. The feature is tested again because
// a rivalry cached earlier stays in the row if the feature is switched off. The empty test must
// come before front(), which is undefined on an empty track.
bool RematchBuddyListCellViewModel::ShowFirstTimeRivalryState() const {
    const auto& rival = Rival();
    return rival && Duvevoze::Client::Services::FeatureGate::IsOn("Rivalries") && rival->Level == 0 &&
           !rival->Track.empty() && rival->Track.front();
}

int RematchBuddyListCellViewModel::NumberOfGamesLeftForFirstTimeRivalry() const {
    if (!ShowFirstTimeRivalryState()) return 0;
    const auto& track = Rival()->Track;
    // Steps not yet completed: a track of true, false, false has 3 steps with 1 done, which leaves
    // 2. Outside the first-time state the early return gives 0.
    return static_cast<int>(track.size() - std::count(track.begin(), track.end(), true));
}

std::string RematchBuddyListCellViewModel::RivalryStateText() const {
    if (!Rival()) return {};
    constexpr const char* comment = "Text displayed on the Buddy List Card about the state of the rivalry with the device player";
    const int left = NumberOfGamesLeftForFirstTimeRivalry();
    // Below 2 takes the singular text. A track with 2 of 3 steps done leaves 1 and by default
    // reads "1 more game to win"; with 1 of 3 done, 2 are left and the plural text is used.
    const std::string text = left < 2 ? CellTexts::Get("BuddyListCardRivalryState", "{0} more game to win", comment)
                                      : CellTexts::Get("BuddyListCardRivalryStatePlural", "{0} more games to win", comment);
    return FillFirstPlaceholder(text, std::to_string(left));
}

std::string RematchBuddyListCellViewModel::FirstTimeRivalryRewardText() const {
    const auto& rival = Rival();
    if (!rival) return {};
    // One piece for each bonus, each followed by a space, the last included. Bonuses of 50 and 3
    // give "+50", its sprite, a space, "+3", its sprite, a space. A bonus without a sprite shows
    // its quantity alone.
    std::string text;
    for (const auto& bonus : rival->CompletionBonus)
        text += "+" + std::to_string(bonus.Quantity) + SpriteOf(bonus.CommodityKey) + " ";
    return text;
}

// ---- playing ----

void RematchBuddyListCellViewModel::PlayBuddy() {
    // Chooses one of three routes: an invitable friend is invited first and then gets a phantom
    // game, a player with a user id gets a buddy game, and a friend without one gets a phantom
    // game. They all end in EnterGame, which reports errors and opens the game.
    const Engine::Ref<RematchBuddyListCellViewModel> self(this);
    if (_cellType == CellType::InvitableFriend && _invitable) {
        auto* social = FindCellService<INewGameSocialNetwork>();
        if (!social) return;
        social->InviteFriend(_invitable, [self](const FriendInviteResult& result) {
            // The player backed out, so nothing is reported and no game is started.
            if (result.Cancelled) return;
            // Logged and told as a failed create (once: EnterGame writes the line).
            if (result.Error) {
                // The invitation's text is wrapped as an error so EnterGame can report it.
                // EnterGame tests the error first, so the null data is not looked at.
                if (self) self->EnterGame(Duvevoze::Client::Services::MakeError(0, *result.Error, 0), nullptr);
                return;
            }
            // One game is started, for the first recipient, even if several were invited. Without
            // a recipient nothing happens; the test also guards front().
            if (!result.Recipients.empty() && self) self->StartPhantomGame(result.Recipients.front());
        });
        return;
    }
    // Reached by buddies and by friends who have a user id. This has to come before the friend
    // branch below, or those friends would get a phantom game as well.
    if (const auto userId = UserId()) {
        auto* factory = Factory();
        if (!factory) return;
        auto popup = std::make_shared<IndeterminateOperationPopup>(std::string(), true);
        auto request = factory->CreatePvpBuddyGame(*userId, StartContext::RematchList, false,
                                                   [self, popup](const ErrorPtr& error, const auto& envelope) {
                                                       popup->ReleaseReservation();
                                                       if (self) self->EnterGame(error, envelope ? envelope->Data : nullptr);
                                                   });
        NetworkService::QueueNetworkRequest(request);
        return;
    }
    // A friend without a user id is known by the social-network id alone, which is what the
    // phantom game is created for.
    if (_friend) StartPhantomGame(std::to_string(_friend->FacebookUid));
}

// Creates a game for someone known by a social-network id, either an invited person or a friend
// without a user id. The popup is released before the row is tested, so it goes away even if the
// row is gone.
void RematchBuddyListCellViewModel::StartPhantomGame(const std::string& phantomUserId) {
    auto* factory = Factory();
    if (!factory) return;
    auto popup = std::make_shared<IndeterminateOperationPopup>(std::string(), true);
    auto request = factory->CreatePhantomGame(
        phantomUserId, Duvevoze::Common::PhantomUserType::Facebook, StartContext::PhantomFacebookFriend,
        [self = Engine::Ref<RematchBuddyListCellViewModel>(this), popup](const ErrorPtr& error, const auto& envelope) {
            popup->ReleaseReservation();
            if (self) self->EnterGame(error, envelope ? envelope->Data : nullptr);
        });
    NetworkService::QueueNetworkRequest(request);
}

// Handles the reply of a create request. It carries the id of the new game, which is then
// downloaded in full before a board opens it. The error is tested first, since a failed request
// may come without data.
void RematchBuddyListCellViewModel::EnterGame(const ErrorPtr& error, const Ptr<GameGetResponse>& data) {
    if (error) {
        LoggerExtensions::Error(*Log(), "Error creating game from API: " + error->Message.value_or(""));
        RaiseAlert(CellTexts::Get("GameCreateError", "Sorry!",
                                  "Shown when a game has failed to be created per failed response from the server"),
                   CellTexts::Get("GameCreateErrorMessage",
                                  "We ran into an error while starting your game on our servers. Please try again in a moment.",
                                  "Shown when a game has failed to be created per failed response from the server."));
        return;
    }
    // A reply without its game is as one without data: there is nothing to
    // download. [dc:rematch-reply-without-game]
    if (!data || !data->Game) {
        LoggerExtensions::Warn(*Log(), "Got response with null data");
        return;
    }
    auto* games = FindCellService<GamesManager>();
    if (!games) return;
    // A second wait with its own popup: the one for the create request was released before this
    // method was called.
    auto popup = std::make_shared<IndeterminateOperationPopup>(std::string(), true);
    games->DownloadGame(data->Game->GameId.value_or(""),
                        [self = Engine::Ref<RematchBuddyListCellViewModel>(this), popup](ErrorPtr e, Ptr<GameGetResponse> reply) {
                            popup->ReleaseReservation();
                            // If the row has gone meanwhile, the game is not opened from here, but
                            // a failed download is still told, as that needs nothing from the row.
                            if (self) self->OnDownloaded(e, reply);
                            else if (FetchFailed(e, reply)) ShowOpenGameError(e);
                        });
}

// Last step of playing a row: a failed fetch, or a games manager that is no longer there, ends in
// the error message, and otherwise the game goes to the board.
void RematchBuddyListCellViewModel::OnDownloaded(const ErrorPtr& error, const Ptr<GameGetResponse>& reply) {
    auto* games = FindCellService<GamesManager>();
    if (FetchFailed(error, reply) || !games) return ShowOpenGameError(error);
    // The friend is passed on only for an invitation row; a buddy or friend row passes null, even
    // though it may also have started a phantom game.
    const Ptr<InvitableFriendDto> invited = _cellType == CellType::InvitableFriend ? _invitable : nullptr;
    // As on the create-game screen: a board that refuses the game is told.
    OpenCreatedGame(std::make_shared<Game>(reply.get()), reply, invited);
}

// Does nothing for friends and invitable friends, which are not in the server's buddy list. The
// request is left to the screen because it fetches the list again afterwards; this row may be
// refilled by then.
void RematchBuddyListCellViewModel::RemoveBuddyFromRematchList() {
    if (_cellType != CellType::Buddy || !_buddy) return;
    if (auto* screen = FindCellService<RematchBuddyViewModel>()) screen->RemoveBuddyFromList(_buddy);
}

// Puts the screen and its two cell classes into the type registry. Another view model added here
// with its own Describe needs a line of its own below.
void RegisterRematchTypes() {
    Engine::TypeRegistry::Instance().Register<RematchBuddyViewModel>("Games");
    Engine::TypeRegistry::Instance().Register<RematchBuddyHeaderViewModel>("Games");
    Engine::TypeRegistry::Instance().Register<RematchBuddyListCellViewModel>("Games");
}

}  // namespace Zidavo::Client
