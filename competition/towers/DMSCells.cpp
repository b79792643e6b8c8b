/*
 * Turns season, defeated-master and tower records into the texts, colours and sprites of three
 * list cells. The two cells that hold a record take it in SetData and then announce their
 * properties; their getters read that stored record and answer with empty text, a zero count or no
 * sprite where part of it is absent. The season cell stores no record: its getters ask the season
 * manager at every read, and a subscription made on activation tells bound views when to read
 * again. The defeated master's avatar arrives later than its record, so a load number ties each
 * answer to the SetData call that asked for it.
 */
#include "competition/towers/DMSCells.h"

#include <algorithm>

#include "competition/CompetitionSupport.h"
#include "competition/towers/DMSSeasonManager.h"
#include "competition/towers/TowerRules.h"
#include "competition/towers/TowersManager.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "engine/HtmlColor.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {

using Competition::Filled;
using Competition::Localized;
using DiceMasters::TowerInfoModelExtensions;
using namespace Duvevoze::Zidavo::Common;

namespace {

// An HTML colour of a master's theme; transparent black when absent or unreadable.
Engine::Color DmsCellColor(const std::optional<std::string>& text) {
    Engine::Color color{0, 0, 0, 0};
    // The literal is returned instead of color, so a failed parse gives transparent black whatever
    // the parser left in its output.
    if (!text || !Engine::TryParseHtmlColor(*text, color)) return {0, 0, 0, 0};
    return color;
}

DiceMasters::RewardList DmsCellRewards(const RecordModel::List<std::shared_ptr<Duvevoze::Common::RewardModel>>& rewards) {
    // A null reward list becomes an empty one, so the reward text is built from a real list either
    // way. The new list has its own storage but shares the reward objects with the record.
    auto list = RecordModel::MakeList<std::shared_ptr<Duvevoze::Common::RewardModel>>({});
    if (rewards) list->assign(rewards->begin(), rewards->end());
    return list;
}

}  // namespace

// ---- the ladder's main-menu cell ----

void DMSLobbyMainMenuCellViewModel::Describe(Engine::ClassBuilder<DMSLobbyMainMenuCellViewModel>& c) {
    using V = DMSLobbyMainMenuCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("SeasonsTournamentName", &V::SeasonsTournamentName)
        .Property("SeasonsTournamentSubtitle", &V::SeasonsTournamentSubtitle);
}

void DMSLobbyMainMenuCellViewModel::OnActivated() {
    ViewModel::OnActivated();
    auto* seasons = FindService<DMSSeasonManager>();
    // A live subscription is kept across later activations, so one season change is not announced
    // twice. If the manager is not there yet, nothing is stored and the next activation tries
    // again.
    if (!seasons || _onSeasons) return;
    const Engine::Ref<DMSLobbyMainMenuCellViewModel> self(this);
    _onSeasons = seasons->ListenOnPropertyChanged([self](const std::string& name) {
        // The callback can outlive the cell, hence the check of self before any member is touched.
        // Changes of the manager's other properties are dropped here.
        if (!self || name != DMSSeasonManager::SeasonProperty) return;
        self->RaisePropertyChanged("SeasonsTournamentName", self->SeasonsTournamentName());
        self->RaisePropertyChanged("SeasonsTournamentSubtitle", self->SeasonsTournamentSubtitle());
    });
}

std::string DMSLobbyMainMenuCellViewModel::SeasonsTournamentName() const {
    const auto* seasons = FindService<DMSSeasonManager>();
    const auto season = seasons ? seasons->ActiveSeason() : nullptr;
    // Season manager, active season, its inner record and the name may each be missing; any gap
    // leads to the localized title.
    if (season && season->Season && season->Season->Name) return *season->Season->Name;
    return Localized("MainMenuDMSLobbyCellTitle", "DMS Season Lobby");
}

std::string DMSLobbyMainMenuCellViewModel::SeasonsTournamentSubtitle() const {
    const auto* seasons = FindService<DMSSeasonManager>();
    const auto season = seasons ? seasons->ActiveSeason() : nullptr;
    // Decided separately from the name: a season with a name but no subtitle shows its own title
    // above the localized "Play now" text.
    if (season && season->Season && season->Season->Subtitle) return *season->Season->Subtitle;
    return Localized("PlayNow", "Play now");
}

// ---- one defeated master ----

void DMSRewardCellViewModel::Describe(Engine::ClassBuilder<DMSRewardCellViewModel>& c) {
    using V = DMSRewardCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("DiceMasterIcon", &V::DiceMasterIcon)
        .Property("DiceMasterName", &V::DiceMasterName)
        .Property("DiceMasterScore", &V::DiceMasterScore)
        .Property("RewardString", &V::RewardString)
        .Property("ProfileBackgroundGradient", [](const V& vm) { return Engine::Value::Box(vm.ProfileBackgroundGradient()); })
        .Property("DMSProfileStroke", [](const V& vm) { return vm.DMSProfileStroke(); });
}

void DMSRewardCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    // A value of another type, like a null one, leaves _data null. The cell then shows empty texts
    // and transparent colours instead of keeping the previous master's.
    _data = data.TryAs<MasterPtr>().value_or(nullptr);
    // Dropped before the new request, so DiceMasterIcon falls back to the spinner and the previous
    // master's face does not stay beside the new name.
    _icon = Engine::Value();
    // Counted up even when the new record has no avatar, so an answer still on its way is outdated
    // too. Example: record A asks with load 1, record B raises _load to 2; A's sprite then arrives
    // with 1, differs from 2 and is ignored.
    const uint64_t load = ++_load;
    const auto* master = _data ? _data->Master.get() : nullptr;
    // A master without theme colours keeps them transparent.
    const auto* theme = master ? master->ThemeSettings.get() : nullptr;
    _stroke = DmsCellColor(theme ? theme->BackgroundStrokeColor : std::nullopt);
    _bottom = DmsCellColor(theme ? theme->BackgroundBottomColor : std::nullopt);
    _top = DmsCellColor(theme ? theme->BackgroundTopColor : std::nullopt);
    if (master && master->AvatarPath && !master->AvatarPath->empty())
        if (auto* textures = FindService<TextureManager>()) {
            const Engine::Ref<DMSRewardCellViewModel> self(this);
            textures->GetSpriteAsync(*master->AvatarPath, [self, load](std::shared_ptr<Engine::UI::Sprite> sprite) {
                // A failed load brings a null sprite and is ignored as well, which leaves the
                // spinner in place.
                if (!self || !sprite || load != self->_load) return;
                self->_icon = Engine::Value::From(sprite);
                self->RaisePropertyChanged("DiceMasterIcon", self->_icon);
            });
        }
    RaisePropertyChanged("ProfileBackgroundGradient", Engine::Value::Box(ProfileBackgroundGradient()));
    RaisePropertyChanged("DMSProfileStroke", Engine::Value::From(_stroke));
    RaiseAllPropertiesChanged();
}

Engine::Value DMSRewardCellViewModel::DiceMasterIcon() const {
    // The spinner stands in while no avatar is held: during loading, after a failed load, and for
    // a master without an avatar path.
    if (!_icon.IsNull()) return _icon;
    const auto* images = FindService<StaticImages>();
    return images ? images->LoadingSpinnerSprite() : Engine::Value();
}

std::string DMSRewardCellViewModel::DiceMasterName() const {
    return _data && _data->Master && _data->Master->Name ? *_data->Master->Name : std::string();
}

std::string DMSRewardCellViewModel::DiceMasterScore() const {
    if (!_data) return std::string();
    // The player's score comes first. With the fallback text, a player score of 3 and a master
    // score of 1 read "Won 3:1".
    return Filled("WonDMSSubtitle", "Won {0}:{1}", {std::to_string(_data->PlayerScore), std::to_string(_data->MasterScore)});
}

std::string DMSRewardCellViewModel::RewardString() const {
    // Without a record the text is empty; with a record but no rewards, the rules helper receives
    // an empty list and decides the wording.
    return _data ? TowerInfoModelExtensions::GetRewardString(DmsCellRewards(_data->Rewards)) : std::string();
}

// ---- one tower on the awards screen ----

void DMSAwardCellViewModel::Describe(Engine::ClassBuilder<DMSAwardCellViewModel>& c) {
    using V = DMSAwardCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("TowerName", &V::TowerName)
        .Property("SubStreakText", &V::SubStreakText)
        .Property("StreakChest", &V::StreakChest)
        .Method("OpenTower", &V::OpenTower);
}

void DMSAwardCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    _tower = data.TryAs<TowerPtr>().value_or(nullptr);
    RaiseAllPropertiesChanged();
}

std::string DMSAwardCellViewModel::TowerName() const {
    return _tower && _tower->Tower && _tower->Tower->Name ? *_tower->Tower->Name : std::string();
}

std::string DMSAwardCellViewModel::SubStreakText() const {
    // A tower without a status counts as a streak of 0, so the sentence is still filled in.
    const int32_t streak = _tower && _tower->Status ? _tower->Status->StreakCount : 0;
    return Filled("AwardDmsSubtext", "You have a {0} Streak so far!", {std::to_string(streak)});
}

int32_t DMSAwardCellViewModel::StreakChestRank() const {
    // No tower gives rank 0 directly. A tower without a status still goes through the rules with a
    // streak of 0, the same count that SubStreakText shows.
    if (!_tower) return 0;
    return TowerInfoModelExtensions::GetStreakChestRank(*_tower, _tower->Status ? _tower->Status->StreakCount : 0);
}

Engine::Value DMSAwardCellViewModel::StreakChest() const {
    const auto* images = FindService<StaticImages>();
    // The shared sprites clamp the rank to those they hold.
    return images ? images->GetDmsChestSprite(StreakChestRank()) : Engine::Value();
}

void DMSAwardCellViewModel::OpenTower() {
    // Raised before the screen is opened, and also when the cell has no tower or no manager is
    // found; in those cases the trigger is the method's sole effect.
    RaiseTrigger("OpenTower");
    auto* towers = FindService<TowersManager>();
    if (towers && _tower) towers->OpenTowerScreen(_tower);
}

void RegisterDMSCellTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<DMSLobbyMainMenuCellViewModel>();
    types.Register<DMSRewardCellViewModel>();
    types.Register<DMSAwardCellViewModel>();
}

}  // namespace Zidavo::Client
