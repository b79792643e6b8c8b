/*
 * Builds the list of recommended buddies on demand from SuggestedUsersManager and holds the flag
 * that says whether the shared tooltip shows. After the first frame a routine waits for the
 * manager and its suggestions, then subscribes and passes each change on to the bindings. No copy
 * of the suggestions is kept here.
 */
#include "social/buddies/BuddiesStrip.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/Reflection.h"
#include "gameplay/ports/Registry.h"
#include "social/suggested/SuggestedUsersManager.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::SuggestedUserType;

void BuddiesViewModel::Describe(Engine::ClassBuilder<BuddiesViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("RecommendedBuddies", &BuddiesViewModel::RecommendedBuddies)
        .Property("IsTooltipVisible", &BuddiesViewModel::IsTooltipVisible)
        .Method("ToggleTooltip", &BuddiesViewModel::ToggleTooltip);
}

BuddiesViewModel* BuddiesViewModel::Find() { return FindService<BuddiesViewModel>(); }

void BuddiesViewModel::OnCreated() {
    ViewModel::OnCreated();
    CommonServiceFactory::Register<BuddiesViewModel>(*this);
}

void BuddiesViewModel::OnTeardown() {
    // Drops the subscription first, so no change reaches the strip while it is being taken down.
    _onSuggestions = {};
    CommonServiceFactory::Unregister<BuddiesViewModel>(*this);
    ViewModel::OnTeardown();
}

void BuddiesViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    StartRoutine(FollowSuggestions());
}

Engine::Routine BuddiesViewModel::FollowSuggestions() {
    auto manager = Engine::WaitUntil([] { return FindService<SuggestedUsersManager>() != nullptr; });
    co_await manager;
    // The manager is looked up again on each check, and once more after the wait, because it may
    // disappear in between; a pointer kept across the wait could dangle.
    auto available = Engine::WaitUntil([] {
        const auto* suggested = FindService<SuggestedUsersManager>();
        return suggested && suggested->AreSuggestedUsersAvailable();
    });
    co_await available;
    auto* suggested = FindService<SuggestedUsersManager>();
    if (!suggested) co_return;
    _onSuggestions = suggested->ListenOnPropertyChanged([self = Engine::Ref<BuddiesViewModel>(this)](const std::string& name) {
        if (self && name == SuggestedUsersManager::SuggestedUsersProperty)
            self->RaisePropertyChanged("RecommendedBuddies", Engine::Value::Box(self->RecommendedBuddies()));
    });
}

std::vector<BuddiesViewModel::User> BuddiesViewModel::RecommendedBuddies() const {
    std::vector<User> list;
    const auto* suggested = FindService<SuggestedUsersManager>();
    if (!suggested) return list;
    if (User motd = suggested->MatchOfTheDayUser()) list.push_back(std::move(motd));
    // The outer loop runs over the types, which groups them while keeping the manager's order
    // inside each group. Promoted P1, friend F1 and promoted P2 come out as F1, P1, P2, after the
    // match of the day if there is one.
    for (SuggestedUserType type : {SuggestedUserType::FacebookFriendsWithoutAccounts, SuggestedUserType::PromotedBuddy})
        for (const auto& user : *suggested->SuggestedUsers())
            if (user && user->Type == type) list.push_back(user);
    return list;
}

void BuddiesViewModel::ToggleTooltip() {
    _isTooltipVisible = !_isTooltipVisible;
    RaisePropertyChanged("IsTooltipVisible", _isTooltipVisible);
}

void RegisterBuddiesStripTypes() { Engine::TypeRegistry::Instance().Register<BuddiesViewModel>("Social"); }

}  // namespace Zidavo::Client
