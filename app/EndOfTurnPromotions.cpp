/*
 * Answers whether there is something to promote at the end of a turn, asking the managers afresh
 * on each call and taking a missing manager as "no". Changes travel the other way: notices from
 * four managers are passed on through one notifier, to which the listeners subscribe. The managers
 * are looked up whenever a listener is added, not at construction.
 */
#include "app/EndOfTurnPromotions.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "competition/ranked/RankedPlayManager.h"
#include "competition/towers/TowerRules.h"
#include "competition/towers/TowersManager.h"
#include "competition/tournaments/TournamentManager.h"
#include "engine/Object.h"
#include "gameplay/endofturn/EndOfTurnPromotions.h"
#include "gameplay/ports/Registry.h"
#include "records/competition/RankedPlayRecords.h"
#include "social/suggested/SuggestedUsersManager.h"
#include "ui/framework/notify/PropertyNotifier.h"

namespace Zidavo::Client {
namespace {

class ManagerPromotions final : public IEndOfTurnPromotions {
public:
    bool AnyTowerCanPlay() const override {
        const auto* towers = FindService<TowersManager>();
        if (!towers) return false;
        const auto list = towers->Towers();
        // An empty list gives false, and the search stops at the first playable tower.
        return std::any_of(list.begin(), list.end(),
                           [](const auto& tower) { return DiceMasters::TowerInfoModelExtensions::CanPlay(tower.get()); });
    }
    bool RankedHasFreeAnte() const override {
        const auto* ranked = FindService<RankedPlayManager>();
        if (!ranked) return false;
        const auto& season = ranked->ActiveSeason();
        // There may be no active season, or a season without a player; both are tested before the
        // ante is read.
        return season && season->Player && season->Player->HasFreeAnte;
    }
    bool HasFreeDailyTournament() const override {
        const auto* tournaments = FindService<TournamentManager>();
        return tournaments && tournaments->GetFreeDaily() != nullptr;
    }
    bool HasMatchOfTheDayUser() const override {
        const auto* suggested = FindService<SuggestedUsersManager>();
        return suggested && suggested->MatchOfTheDayUser() != nullptr;
    }
    bool HasNonPromotedUsers() const override {
        const auto* suggested = FindService<SuggestedUsersManager>();
        return suggested && !suggested->NonPromotedUsers().empty();
    }

    // The overlay listens once its scene is up, after the managers' wake-up;
    // a manager made again later (a new sign-in) is followed from the next
    // listener on.
    Engine::Subscription ListenOnPropertyChanged(Handler handler) override {
        // Goes first, so that the managers present now are already followed when the new listener
        // joins.
        FollowManagers();
        return _notices.ListenOnPropertyChanged(std::move(handler));
    }
    int SubscribeOnPropertyChanged(Handler handler) override {
        FollowManagers();
        return _notices.SubscribeOnPropertyChanged(std::move(handler));
    }
    void UnsubscribeOnPropertyChanged(int id) override { _notices.UnsubscribeOnPropertyChanged(id); }

private:
    // One slot per manager: the ref tells whether the manager followed is still the current one,
    // and the subscription carries its notices.
    struct Followed {
        Engine::Ref<Engine::Component> Manager;
        Engine::Subscription Notices;
    };

    // A missing manager leaves the slot untouched, to be tried again with the next listener. If
    // the same manager is found, its subscription is kept; if a different one is found, both the
    // ref and the subscription are replaced. So two listeners added in a row subscribe to a
    // manager once.
    template <class Manager>
    void Follow(Followed& followed) {
        auto* manager = FindService<Manager>();
        if (!manager) return;
        if (followed.Manager && followed.Manager.Get() == manager) return;
        followed.Manager = Engine::Ref<Engine::Component>(manager);
        followed.Notices = manager->ListenOnPropertyChanged(
            [notices = std::weak_ptr<PropertyNotifier>(_self)](const std::string& notice) {
                if (auto self = notices.lock()) self->RaisePropertyChanged(notice);
            });
    }

    // Each manager type has a fixed slot, so following another one needs a new index and a larger
    // array.
    void FollowManagers() {
        Follow<TowersManager>(_followed[0]);
        Follow<RankedPlayManager>(_followed[1]);
        Follow<TournamentManager>(_followed[2]);
        Follow<SuggestedUsersManager>(_followed[3]);
    }

    // Must stay declared before _notices: members are initialised in declaration order, and the
    // reference binds to what this points to.
    std::shared_ptr<PropertyNotifier> _self = std::make_shared<PropertyNotifier>();
    PropertyNotifier& _notices = *_self;
    std::array<Followed, 4> _followed;
};

}  // namespace

// Each call makes a separate object with its own notifier and its own followed managers.
std::shared_ptr<IEndOfTurnPromotions> MakeEndOfTurnPromotions() { return std::make_shared<ManagerPromotions>(); }

}  // namespace Zidavo::Client
