#pragma once
// The opponents the server suggests for the player, and the match of the day:
// one of them, offered once a day for a reward. The list is fetched from
// "suggested-users", kept in "SuggestedUsers-v4.dat" (used at start while it
// is under an hour old and holds three or more entries), handed out one at a
// time, and shortened when a game against one of them is created. After a
// match-of-the-day game the match of the day rests for 24 hours (the time of
// that game is the preference "LastMatchOfTheDayTime").
//
// Announced by name: "SuggestedUsers" (the list or the current suggestion),
// "MatchOfTheDayUser" (the match of the day may have changed) and
// "SuggestedUsersUpdated" (a server reply was taken in).
//
//   auto& suggested = CommonServiceFactory::GetService<SuggestedUsersManager>();
//   if (suggested.AreSuggestedUsersAvailable()) show(suggested.GetSuggestedUser());
//   suggested.StartMatchOfTheDayGame([](auto reply) { ... });
//
// It registers itself under the main menu's `IMenuSuggestedUsers` and the
// end-of-turn cards' `ISuggestedOpponents`. Main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/events/DomainEvents.h"
#include "gameplay/endofturn/PromotionPorts.h"
#include "games/lobby/MainMenuServices.h"
#include "records/game/GameDto.h"
#include "records/social/SuggestedUserRecords.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Zidavo::Client {

class SuggestedUsersManager : public PropertyNotifyingComponent, public IMenuSuggestedUsers {
    ENGINE_CLASS(SuggestedUsersManager, PropertyNotifyingComponent)
public:
    using User = std::shared_ptr<Duvevoze::Zidavo::Common::SuggestedUser>;
    using GameReply = std::shared_ptr<Duvevoze::Zidavo::Common::GameGetResponse>;
    // Creates the match-of-the-day game: handler(error or none, reply or none) runs once.
    using MatchOfTheDayCreator = std::function<void(int32_t userId, std::function<void(GameReply)> handler)>;

    static constexpr int MinRefreshMinutes = 60;
    static constexpr int MinRefreshUsers = 3;
    static constexpr std::string_view MatchOfTheDayTimePrefsKey = "LastMatchOfTheDayTime";
    static constexpr std::string_view SuggestedUsersProperty = "SuggestedUsers";
    static constexpr std::string_view MatchOfTheDayUserProperty = "MatchOfTheDayUser";
    static constexpr std::string_view SuggestedUsersUpdatedProperty = "SuggestedUsersUpdated";

    static void Describe(Engine::ClassBuilder<SuggestedUsersManager>& c);

    bool AreSuggestedUsersAvailable() const override { return !_suggestedUsers->empty(); }
    bool HasMatchOfTheDayUser() const override { return MatchOfTheDayUser() != nullptr; }
    INotifyPropertyChanged& Notifier() override { return *this; }
    // The current list object (server order, without the chosen match of the
    // day): removals and insertions show through it, while a reply or the
    // cache replaces it, so one taken earlier keeps the old list.
    std::shared_ptr<const std::vector<User>> SuggestedUsers() const { return _suggestedUsers; }
    // The entries that are neither the match of the day nor promoted, in list order.
    std::vector<User> NonPromotedUsers() const;
    // The match of the day while it is not resting, else none.
    User MatchOfTheDayUser() const;
    std::optional<Duvevoze::Common::DateTime> NextRefresh() const { return _nextTimeAvailable; }
    User CurrentPromotedUser() const { return _currentPromotedUser; }
    void SetCurrentPromotedUser(User user) { _currentPromotedUser = std::move(user); }

    // Asks the server (with its "refresh" header when `refresh`); onComplete
    // runs after a successful reply was taken in, never after a failure.
    void UpdateSuggestedUsers(bool refresh, std::function<void()> onComplete);
    // The next suggestion in rotation (the first one first); none on an empty list.
    User GetSuggestedUser();
    // Announces "SuggestedUsers" unchanged, so that a cell showing one suggestion moves on.
    void SuggestNewUser() override;
    // Takes `user` (the same object) out of the list after a game against them was created.
    void ChallengedUser(const User& user);
    // Creates the match-of-the-day game; onComplete(reply or none) runs once.
    void StartMatchOfTheDayGame(std::function<void(GameReply)> onComplete);
    // Starts the match of the day's 24-hour rest.
    void ConsumeMatchOfTheDay();

    // Replaces the games manager as the creator of match-of-the-day games (tests).
    void SetMatchOfTheDayCreator(MatchOfTheDayCreator creator) { _creator = std::move(creator); }
    // A reply as the request's callback hands it over (an error or missing data changes nothing).
    void HandleReceivedSuggestedUsers(const std::shared_ptr<const Duvevoze::Common::Error>& error,
                                      const std::shared_ptr<Duvevoze::Zidavo::Common::SuggestedUsersResponse>& data,
                                      const std::function<void()>& onComplete);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    // The end-of-turn cards' view of the manager.
    class OpponentsPort final : public ISuggestedOpponents {
    public:
        explicit OpponentsPort(SuggestedUsersManager& owner) : _owner(owner) {}
        Engine::Subscription ListenOnPropertyChanged(Handler handler) override {
            return _owner.ListenOnPropertyChanged(std::move(handler));
        }
        int SubscribeOnPropertyChanged(Handler handler) override {
            return _owner.SubscribeOnPropertyChanged(std::move(handler));
        }
        void UnsubscribeOnPropertyChanged(int id) override { _owner.UnsubscribeOnPropertyChanged(id); }
        Ptr<Duvevoze::Zidavo::Common::SuggestedUser> MatchOfTheDayUser() const override { return _owner.MatchOfTheDayUser(); }
        std::vector<Ptr<Duvevoze::Zidavo::Common::SuggestedUser>> NonPromotedUsers() const override {
            return _owner.NonPromotedUsers();
        }
        void StartMatchOfTheDayGame(std::function<void(IGamesManager::GameResponsePtr)> handler) override {
            _owner.StartMatchOfTheDayGame(std::move(handler));
        }

    private:
        SuggestedUsersManager& _owner;
    };

    Engine::Routine Start();
    void ParseSuggestedUsers();
    void UpdateUsers();
    void Save();
    void Forget();

    std::shared_ptr<std::vector<User>> _suggestedUsers = std::make_shared<std::vector<User>>();
    User _matchOfTheDayUser;
    std::optional<Duvevoze::Common::DateTime> _nextTimeAvailable;
    User _currentPromotedUser;
    int32_t _currentSuggestedUser = -1;
    bool _creatingMatchOfTheDay = false;
    int _generation = 0;  // a sign-out's: replies and loads asked for before it are dropped
    MatchOfTheDayCreator _creator;
    OpponentsPort _opponents{*this};
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedOut;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedIn;
};

}  // namespace Zidavo::Client
