/*
 * Feeds the cached rivals to a carousel and turns one entry into a card that can start a game. The
 * carousel keeps no copy of the list: it asks the manager each time a property is read, so raising
 * the properties is enough to refresh it. A card takes its entry boxed through SetData, which
 * hands it to SetRival. The avatar is worked out there once, while the level is read from the
 * entry on demand.
 */
#include "competition/rivalries/RivalCards.h"

#include <algorithm>

#include "engine/BoxedLists.h"
#include "competition/CompetitionSupport.h"
#include "competition/leaderboards/LeaderboardGames.h"
#include "core/registry/ServiceUtility.h"
#include "gameplay/ports/Registry.h"
#include "games/store/GamesManager.h"
#include "records/game/GameReplies.h"
#include "records/local/DataTransferObjectShims.h"
#include "services/features/FeatureService.h"

namespace Zidavo::Client {

// --- carousel ---

void RivalCarouselViewModel::Describe(Engine::ClassBuilder<RivalCarouselViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("ShowRivalriesCarousel", &RivalCarouselViewModel::ShowRivalriesCarousel)
        .Property("RivalryList", [](const RivalCarouselViewModel& vm) { return Engine::BoxEach(vm.RivalryList()); });
}

void RivalCarouselViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    const Engine::Ref<RivalCarouselViewModel> self(this);
    // The manager may turn up later than this frame, so the callback holds a Ref and tests it
    // before touching the view model. Until it has run, the list is empty and the carousel hidden.
    Duvevoze::Common::ServiceUtility::WaitForService<RivalriesManager>([self](RivalriesManager& manager) {
        if (!self) return;
        self->_rivalriesManager = &manager;
        self->RaiseAllPropertiesChanged();
    });
}

void RivalCarouselViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Nothing here listens for changes of the manager's list, so activation is what makes the
    // bindings read it again.
    RaiseAllPropertiesChanged();
}

std::vector<RivalUserPtr> RivalCarouselViewModel::RivalryList() const {
    return _rivalriesManager ? _rivalriesManager->GetRivalryList() : std::vector<RivalUserPtr>{};
}

bool RivalCarouselViewModel::ShowRivalriesCarousel() const {
    if (!_rivalriesManager) return false;
    if (!Duvevoze::Client::Services::FeatureService::Instance().HasFeature(RivalriesManager::FeatureName)) return false;
    const auto list = _rivalriesManager->GetRivalryList();
    // RivalryList does not filter, so two entries that both lack a Rivalry give a list of size 2
    // and still hide the carousel.
    return std::any_of(list.begin(), list.end(), [](const RivalUserPtr& rival) { return rival && rival->Rivalry; });
}

// --- card ---

void RivalCardViewModel::Describe(Engine::ClassBuilder<RivalCardViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("RivalryLevel", &RivalCardViewModel::RivalryLevel)
        .Property("OpponentAvatarData", [](const RivalCardViewModel& vm) { return Engine::Value::Box(vm.OpponentAvatarData()); })
        .Method("PlayUser", &RivalCardViewModel::PlayUser);
}

void RivalCardViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    const auto boxed = data.TryAs<RivalUserPtr>();
    SetRival(boxed ? *boxed : nullptr);
}

void RivalCardViewModel::SetRival(RivalUserPtr rival) {
    _rivalryDto = std::move(rival);
    // Cleared first, so that a rival without a User, or one whose conversion gives null, does not
    // keep the previous rival's avatar.
    _avatarData = {};
    if (_rivalryDto && _rivalryDto->User)
        if (const auto player = DataTransferObjectShims::UserInfoToPlayerDto(_rivalryDto->User.get()))
            _avatarData = AvatarData(player->UserId, player->Level, player->PictureUrlSmall, player->EquippedVanityItems, player->Name);
    RaiseAllPropertiesChanged();
}

int RivalCardViewModel::RivalryLevel() const {
    // 0 means no rival or no rivalry.
    return _rivalryDto && _rivalryDto->Rivalry ? _rivalryDto->Rivalry->Level : 0;
}

void RivalCardViewModel::PlayUser() {
    if (!_rivalryDto || !_rivalryDto->User) return;
    auto* games = FindService<GamesManager>();
    if (!games) return;
    // The games manager shows its own alert on a failure; a reply without a game is ignored.
    games->CreateGame(_rivalryDto->User->UserId, Duvevoze::Common::StartContext::PromotedBuddy,
                      [](IGamesManager::ErrorPtr error, IGamesManager::GameResponsePtr reply) {
                          Competition::OpenLeaderboardGame(error, reply);
                      });
}

}  // namespace Zidavo::Client
