/*
 * Keeps one account's suggested opponents and match of the day in step between memory, a cache
 * file and the server. Start waits for the player, reads the cache and uses it or asks the server.
 * Usable data from either source goes through ParseSuggestedUsers, which picks the match of the
 * day, and then UpdateUsers, which takes that user out of the list, saves and announces; the order
 * matters, as the second works on the first one's choice. Forget raises a generation number that
 * waiting callbacks compare with their own, so an answer for the previous account is dropped.
 */
#include "social/suggested/SuggestedUsersManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/World.h"
#include "games/store/GamesManager.h"
#include "gameplay/ports/Registry.h"
#include "records/social/SuggestedUsersCacheClock.h"
#include "services/accounts/UserEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkService.h"
#include "services/storage/LocalStorage.h"
#include "social/SocialSupport.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::DateTime;
using Duvevoze::Zidavo::Common::SuggestedUsersResponse;
using Duvevoze::Zidavo::Common::SuggestedUserType;
using LocalDtos::SuggestedUsersCache;
using LocalDtos::SuggestedUsersCacheClock;
using Modules::Networking::DiceNetworkRequestFactory;

std::string SuggestedFilePath() { return Social::CacheFilePath(SuggestedUsersCache::StorageFileName); }

// The approximate server time, the clock of the cache's age and of the match of the day's rest.
DateTime SuggestedServerNow() { return SuggestedUsersCacheClock::Now(); }

// A new list object holding the entries given (none counts as empty).
template <class Records>
std::shared_ptr<std::vector<SuggestedUsersManager::User>> ListOf(const Records& records) {
    // Null entries are left out here, which lets the loops over the list read user->Type without a
    // test.
    auto users = std::make_shared<std::vector<SuggestedUsersManager::User>>();
    if (records)
        for (const auto& user : *records)
            if (user) users->push_back(user);
    return users;
}

// Null while no world is current. Writers then skip the preference, and MatchOfTheDayUser treats
// the missing time as no rest.
Engine::PlayerPrefs* SuggestedPrefs() {
    Engine::World* world = Engine::World::Current();
    return world ? &world->GetPrefs() : nullptr;
}

}  // namespace

void SuggestedUsersManager::Describe(Engine::ClassBuilder<SuggestedUsersManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

void SuggestedUsersManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    CommonServiceFactory::Register<SuggestedUsersManager>(*this);
    CommonServiceFactory::Register<IMenuSuggestedUsers>(*this);
    // The manager does not derive from ISuggestedOpponents itself, so the cards are given the
    // member that forwards to it.
    CommonServiceFactory::Register<ISuggestedOpponents>(_opponents);
}

void SuggestedUsersManager::OnTeardown() {
    CommonServiceFactory::Unregister<ISuggestedOpponents>(_opponents);
    CommonServiceFactory::Unregister<IMenuSuggestedUsers>(*this);
    CommonServiceFactory::Unregister<SuggestedUsersManager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

void SuggestedUsersManager::OnFirstFrame() {
    PropertyNotifyingComponent::OnFirstFrame();
    const Engine::Ref<SuggestedUsersManager> self(this);
    // The suggestions, the match of the day and its rest are one account's:
    // forgotten at sign-out and loaded again for the next player.
    // [dc:suggested-users-per-account]
    _onLoggedOut = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedOutEvent>([self](const auto&) {
        if (self) self->Forget();
    });
    _onLoggedIn = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedInEvent>([self](const auto&) {
        if (self) self->StartRoutine(self->Start());
    });
    StartRoutine(Start());
}

void SuggestedUsersManager::Forget() {
    // Raised before anything is cleared: a load, request or game creation begun earlier holds the
    // old number and can no longer write into the new state.
    _generation += 1;
    _suggestedUsers = std::make_shared<std::vector<User>>();
    _matchOfTheDayUser = nullptr;
    _nextTimeAvailable.reset();
    _currentPromotedUser = nullptr;
    _currentSuggestedUser = -1;
    // Must be reset here, because a creation reply from the old generation skips its own reset;
    // otherwise the next player could not start a match of the day.
    _creatingMatchOfTheDay = false;
    LocalStorage::DeleteObject(SuggestedFilePath());
    // The time is stored under a fixed key, so if it stayed, the next player's match of the day
    // could be hidden by this player's rest.
    if (auto* prefs = SuggestedPrefs()) prefs->DeleteKey(MatchOfTheDayTimePrefsKey);
    RaisePropertyChanged(std::string(SuggestedUsersProperty));
    RaisePropertyChanged(std::string(MatchOfTheDayUserProperty));
}

Engine::Routine SuggestedUsersManager::Start() {
    // Taken before the wait, so a sign-out while the player is not yet ready ends this routine at
    // the check below.
    const int generation = _generation;
    auto ready = Engine::WaitUntil(Social::PlayerReady);
    co_await ready;
    if (generation != _generation) co_return;
    const Engine::Ref<SuggestedUsersManager> self(this);
    LocalStorage::GetObjectAsync<SuggestedUsersCache>(SuggestedFilePath(), [self, generation](const auto& cache) {
        if (!self || generation != self->_generation) return;
        if (!cache) return self->UpdateSuggestedUsers(false, nullptr);
        self->_suggestedUsers = ListOf(cache->SuggestedUsers);
        const double age = (SuggestedServerNow() - cache->LastRefreshed).TotalMinutes();
        // Exactly 60 minutes with 3 entries still uses the cache; 61 minutes, or 2 entries at
        // whatever age, asks the server for a refresh.
        if (age > MinRefreshMinutes || self->_suggestedUsers->size() < static_cast<size_t>(MinRefreshUsers))
            return self->UpdateSuggestedUsers(true, nullptr);
        self->ParseSuggestedUsers();
        // UpdateUsers removes the chosen user from the list before saving, so the match of the day
        // normally comes back from its own field in the cache.
        if (!self->_matchOfTheDayUser && cache->MatchOfTheDay) self->_matchOfTheDayUser = cache->MatchOfTheDay;
        self->UpdateUsers();
    });
}

void SuggestedUsersManager::UpdateSuggestedUsers(bool refresh, std::function<void()> onComplete) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    const Engine::Ref<SuggestedUsersManager> self(this);
    const int generation = _generation;
    auto handler = [self, generation, onComplete](const auto& error, const auto& envelope) {
        if (!self || generation != self->_generation) return;
        self->HandleReceivedSuggestedUsers(error, envelope ? envelope->Data : nullptr, onComplete);
    };
    NetworkService::QueueNetworkRequest(refresh ? factory->RefreshSuggestedUsers(handler)
                                                : factory->GetSuggestedUsers(handler));
}

void SuggestedUsersManager::HandleReceivedSuggestedUsers(const std::shared_ptr<const Duvevoze::Common::Error>& error,
                                                         const std::shared_ptr<SuggestedUsersResponse>& data,
                                                         const std::function<void()>& onComplete) {
    // Leaves before onComplete, so a caller waiting on it hears nothing after a failure.
    if (error || !data) return;
    _nextTimeAvailable = data->NextRefresh;
    _suggestedUsers = ListOf(data->SuggestedUsers);
    ParseSuggestedUsers();
    UpdateUsers();
    RaisePropertyChanged(std::string(SuggestedUsersUpdatedProperty));
    if (onComplete) onComplete();
}

void SuggestedUsersManager::ParseSuggestedUsers() {
    // The last match-of-the-day entry wins; without one the previous match of the day stays.
    for (const auto& user : *_suggestedUsers)
        if (user->Type == SuggestedUserType::MatchOfTheDay) _matchOfTheDayUser = user;
}

void SuggestedUsersManager::UpdateUsers() {
    auto& users = *_suggestedUsers;
    if (_matchOfTheDayUser) {
        // Compares pointers, not ids. A match of the day from this reply is found and removed; one
        // kept from an earlier reply is a different object, so nothing is erased.
        const auto found = std::find(users.begin(), users.end(), _matchOfTheDayUser);
        if (found != users.end()) users.erase(found);
    }
    if (_currentPromotedUser) {
        users.insert(users.begin(), _currentPromotedUser);
        // Cleared once inserted at the front, so the next UpdateUsers does not insert the same
        // user again.
        _currentPromotedUser = nullptr;
    }
    Save();
    RaisePropertyChanged(std::string(SuggestedUsersProperty));
    RaisePropertyChanged(std::string(MatchOfTheDayUserProperty));
}

void SuggestedUsersManager::Save() {
    auto cache = std::make_shared<SuggestedUsersCache>();
    cache->SuggestedUsers->assign(_suggestedUsers->begin(), _suggestedUsers->end());
    // Goes through the rest check, so a resting match of the day is saved as none and does not
    // return from the cache at the next start.
    cache->MatchOfTheDay = MatchOfTheDayUser();
    LocalStorage::SaveObjectAsync(SuggestedFilePath(), cache);
}

std::vector<SuggestedUsersManager::User> SuggestedUsersManager::NonPromotedUsers() const {
    // Tests the type as well, because UpdateUsers removes just the one chosen entry; a second
    // match-of-the-day entry in a reply would still be in the list.
    std::vector<User> users;
    for (const auto& user : *_suggestedUsers)
        if (user->Type != SuggestedUserType::MatchOfTheDay && user->Type != SuggestedUserType::PromotedBuddy)
            users.push_back(user);
    return users;
}

SuggestedUsersManager::User SuggestedUsersManager::MatchOfTheDayUser() const {
    if (!_matchOfTheDayUser) return nullptr;
    auto* prefs = SuggestedPrefs();
    const std::string text = prefs ? prefs->GetString(MatchOfTheDayTimePrefsKey, "") : std::string();
    int64_t ticks = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // Missing, partly numeric or overflowing text counts as no rest, so a damaged preference
    // cannot hide the match of the day.
    if (text.empty() || failure != std::errc() || end != text.data() + text.size()) return _matchOfTheDayUser;
    // Checked before a DateTime is built from the number.
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks) return _matchOfTheDayUser;
    // A game 23 hours ago gives about 0.96 days and hides the user; at exactly 24 hours the result
    // is 1.0 and the user is offered again.
    return (SuggestedServerNow() - DateTime(ticks)).TotalDays() < 1.0 ? nullptr : _matchOfTheDayUser;
}

SuggestedUsersManager::User SuggestedUsersManager::GetSuggestedUser() {
    const auto& users = *_suggestedUsers;
    if (users.empty()) return nullptr;
    // With three users the index runs from -1 to 0, 1, 2 and then wraps to 0. The range test also
    // catches an index left past the end after the list has shrunk.
    _currentSuggestedUser += 1;
    if (_currentSuggestedUser < 0 || _currentSuggestedUser >= static_cast<int32_t>(users.size()))
        _currentSuggestedUser = 0;
    return users[static_cast<size_t>(_currentSuggestedUser)];
}

void SuggestedUsersManager::SuggestNewUser() { RaisePropertyChanged(std::string(SuggestedUsersProperty)); }

void SuggestedUsersManager::ChallengedUser(const User& user) {
    // Edits the shared list object in place, so holders of SuggestedUsers() see the removal. The
    // announcement and the save follow even when the user was not in the list.
    auto& users = *_suggestedUsers;
    const auto found = std::find(users.begin(), users.end(), user);
    if (found != users.end()) users.erase(found);
    RaisePropertyChanged(std::string(SuggestedUsersProperty));
    Save();
}

void SuggestedUsersManager::StartMatchOfTheDayGame(std::function<void(GameReply)> onComplete) {
    const User user = MatchOfTheDayUser();
    // One game per tap: a second start while the first creation runs is answered
    // at once with none. [dc:match-of-the-day-one-creation]
    if (!user || _creatingMatchOfTheDay) {
        if (onComplete) onComplete(nullptr);
        return;
    }
    const Engine::Ref<SuggestedUsersManager> self(this);
    const int generation = _generation;
    auto done = [self, generation, onComplete](GameReply reply) {
        // After a sign-out the reply touches no state here, but the caller below still gets its
        // answer.
        if (self && generation == self->_generation) {
            self->_creatingMatchOfTheDay = false;
            // The rest starts only when a game came back, so a failed creation leaves the match of
            // the day on offer.
            if (reply && reply->Game) self->ConsumeMatchOfTheDay();
        }
        if (onComplete) onComplete(reply);
    };
    if (_creator) {
        // Set before the call, since a creator may answer at once and done would then clear the
        // flag before it was set.
        _creatingMatchOfTheDay = true;
        return _creator(user->Id, std::move(done));
    }
    auto* games = FindService<GamesManager>();
    if (!games) {
        if (onComplete) onComplete(nullptr);
        return;
    }
    _creatingMatchOfTheDay = true;
    games->CreateMatchOfTheDayGame(user->Id, Duvevoze::Common::StartContext::MatchOfTheDay,
                                   [done](const auto&, const GameReply& reply) { done(reply); });
}

void SuggestedUsersManager::ConsumeMatchOfTheDay() {
    // Written as decimal ticks, the form MatchOfTheDayUser parses. The announcement comes
    // afterwards, so listeners who ask again already see the rest.
    if (auto* prefs = SuggestedPrefs()) prefs->SetString(MatchOfTheDayTimePrefsKey, std::to_string(SuggestedServerNow().Ticks()));
    RaisePropertyChanged(std::string(MatchOfTheDayUserProperty));
}

}  // namespace Zidavo::Client
