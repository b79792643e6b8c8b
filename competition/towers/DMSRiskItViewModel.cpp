/*
 * Backs a fresh start prompt whose state is read from the current board each time it is asked for,
 * so the getters need no refresh step of their own. Streak text and chest picture are borrowed
 * from the registered DMSPrePostViewModel, which is looked up on demand. The two buttons first
 * complete the new user tutorial step, then pass the decision to the board. With no board or no
 * overlay the getters fall back to plain values instead of failing.
 */
#include "competition/towers/DMSRiskItViewModel.h"

#include "competition/CompetitionSupport.h"
#include "competition/towers/DMSPrePostViewModel.h"
#include "competition/towers/TowerRules.h"
#include "content/images/StaticImages.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/StringExtensions.h"
#include "gameplay/board/DmsGameData.h"
#include "gameplay/ports/Registry.h"
#include "services/economy/CommodityStringHelper.h"
#include "tutorial/nux/NewUserExperienceManager.h"

namespace Zidavo::Client {

using Competition::Filled;
using Competition::Localized;
using Duvevoze::Common::CommonServiceFactory;

void DMSRiskItViewModel::Describe(Engine::ClassBuilder<DMSRiskItViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("IsRequestingFreshStart", &DMSRiskItViewModel::IsRequestingFreshStart)
        .Property("CanFreshStart", &DMSRiskItViewModel::CanFreshStart)
        .Property("IsFreeFreshStartAvailable", &DMSRiskItViewModel::IsFreeFreshStartAvailable)
        .Property("FreshStartCost", &DMSRiskItViewModel::FreshStartCost)
        .Property("FreshStartNuxText", &DMSRiskItViewModel::FreshStartNuxText)
        .Property("StreakText", &DMSRiskItViewModel::StreakText)
        .Property("StreakPrizeBannerTexture", &DMSRiskItViewModel::StreakPrizeBannerTexture)
        .Property("OpponentProfilePicture", [](const DMSRiskItViewModel&) { return Engine::Value(); })
        .Method("PressRiskIt", &DMSRiskItViewModel::PressRiskIt)
        .Method("RequestFreshStartDMSGame", &DMSRiskItViewModel::RequestFreshStartDMSGame)
        .Method("OnLoaded", &DMSRiskItViewModel::OnLoaded);
}

void DMSRiskItViewModel::OnLoaded() {
    CommonGameboardViewModel::OnLoaded();
    // The first instance to load holds the registry entry; a later one stays unregistered and
    // keeps _registered false. OnTeardown relies on that flag, so a second prompt going away does
    // not remove the first one's entry.
    if (_registered || CommonServiceFactory::ServiceExists<DMSRiskItViewModel>()) return;
    CommonServiceFactory::Register<DMSRiskItViewModel>(*this);
    _registered = true;
}

void DMSRiskItViewModel::OnTeardown() {
    if (_registered) CommonServiceFactory::Unregister<DMSRiskItViewModel>(*this);
    _registered = false;
    CommonGameboardViewModel::OnTeardown();
}

DMSPrePostViewModel* DMSRiskItViewModel::PrePost() const {
    // Looks the overlay up again as long as the reference is empty, because the overlay may
    // register after this prompt. Callers must still handle null.
    if (!_prePost) _prePost = Engine::Ref<DMSPrePostViewModel>(FindService<DMSPrePostViewModel>());
    return _prePost.Get();
}

bool DMSRiskItViewModel::CanFreshStart() const {
    const Gameboard* board = Board();
    return board && board->ShowFreshStartPrompt();
}

// A missing board counts as free. FreshStartCost depends on this: once past its free branch, it
// uses the board without a null check.
bool DMSRiskItViewModel::IsFreeFreshStartAvailable() const {
    const Gameboard* board = Board();
    return !board || board->FreshStartCost() == 0;
}

// With the English fallbacks, a cost of 0 gives "Fresh Start:Free", and a cost of 3 with a
// commodity key gives "Fresh Start:3 " followed by the commodity's sprite, or by nothing when it
// has none. A missing or empty key, or a negative cost, leaves the bare label.
std::string DMSRiskItViewModel::FreshStartCost() const {
    const std::string label = Localized("LabelFreshStart", "Fresh Start");
    if (IsFreeFreshStartAvailable()) return StringExtensions::LeanFormat("~:~", label, Localized("Free", "Free"));
    const Gameboard* board = Board();
    const auto key = board->FreshStartCostKey();
    if (key && !key->empty() && board->FreshStartCost() >= 1)
        return StringExtensions::LeanFormat("~:~ ~", label, std::to_string(board->FreshStartCost()),
                                            Duvevoze::Client::Services::CommodityStringHelper::GetSprite(key).value_or(""));
    return label;
}

std::string DMSRiskItViewModel::FreshStartNuxText() const {
    const Gameboard* board = Board();
    return Filled("FreeFreshStartTextBolded",
                  "Oh no, <b>{0}</b> is pulling ahead! Use a <b>Fresh Start!</b> to save your Streak Chest!",
                  {board ? board->OpponentPlayerName() : std::string()});
}

std::string DMSRiskItViewModel::StreakText() const {
    const DMSPrePostViewModel* overlay = PrePost();
    return overlay ? overlay->StreakText() : std::string();
}

Engine::Value DMSRiskItViewModel::StreakPrizeBannerTexture() const {
    const DMSPrePostViewModel* overlay = PrePost();
    return overlay && overlay->Data() ? overlay->StreakPrizeBannerTexture() : Engine::Value();
}

void DMSRiskItViewModel::PressRiskIt() {
    NewUserExperienceManager::CompleteDMSGameboardFreshStartNUX();
    if (Gameboard* board = Board()) board->DMSRiskIt();
    // Raised after the board has handled the choice, so listeners get the newly read value;
    // without a board that is false.
    RaisePropertyChanged("CanFreshStart", CanFreshStart());
}

void DMSRiskItViewModel::RequestFreshStartDMSGame() {
    // A press that arrives while the board is still handling the first one is dropped here, before
    // it can submit a second fresh start.
    if (_isRequestingFreshStart) return;
    NewUserExperienceManager::CompleteDMSGameboardFreshStartNUX();
    SetIsRequestingFreshStart(true);
    // The board call can lead to this view model being destroyed, so the flag is cleared only
    // through a reference that is checked again afterwards.
    const Engine::Ref<DMSRiskItViewModel> self(this);
    if (Gameboard* board = Board()) board->FreshStartDMSGame();
    // The submitter has taken the fresh start; its reply updates the board.
    if (self) SetIsRequestingFreshStart(false);
}

void DMSRiskItViewModel::SetIsRequestingFreshStart(bool value) {
    if (_isRequestingFreshStart == value) return;
    _isRequestingFreshStart = value;
    RaisePropertyChanged("IsRequestingFreshStart", value);
}

void RegisterDMSRiskItTypes() { Engine::TypeRegistry::Instance().Register<DMSRiskItViewModel>(); }

}  // namespace Zidavo::Client
