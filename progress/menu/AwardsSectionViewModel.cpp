/*
 * Drives one section of the awards list, from a list of achievements to a heading, a toggle and
 * row cells. New data and a press of the toggle both lead to SyncCells, which matches the cells to
 * the rows now visible, and the property notices follow it. A listener that reads the cells on a
 * notice therefore finds them already up to date.
 */
#include "progress/menu/AwardsSectionViewModel.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "progress/menu/AwardsCellViewModel.h"

namespace Zidavo::Client {

using namespace Duvevoze::Common;

void AwardsSectionViewModel::Describe(Engine::ClassBuilder<AwardsSectionViewModel>& c) {
    using V = AwardsSectionViewModel;
    c.Namespace("Zidavo.Client")
        .Property("GroupName", &V::GroupName)
        .Property("ListReady", &V::ListReady)
        .Property("ShowToggle", &V::ShowToggle)
        .Property("ShowHide", [](V& v) { return v.ShowHide(); })
        .Property("GroupAchievements",
                  [](const V& v) {
                      std::vector<Engine::Value> rows;
                      // A null row becomes an empty value instead of being dropped, so positions
                      // stay in step with the visible rows.
                      for (const auto& row : v.GroupAchievements()) rows.push_back(row ? Engine::Value::BoxShared(row) : Engine::Value());
                      return rows;
                  })
        .Property("GroupAchievementsComparer", [](const V&) { return AwardSections::RowComparer(); })
        .Method("ToggleExpandContract", &V::ToggleExpandContract);
}

void AwardsSectionViewModel::SetData(const Engine::Value& data) {
    KivoGUI::ViewModel::SetData(data);
    // Data of another type, or none, empties the section: the list is no longer ready and its
    // cells are destroyed.
    const auto boxed = data.TryAs<AwardSections::Records>();
    SetAchievements(boxed ? *boxed : AwardSections::Records{});
}

void AwardsSectionViewModel::SetAchievements(AwardSections::Records achievements) {
    _achievements = std::move(achievements);
    if (!_achievements.empty()) {
        if (const auto title = AwardSections::Title(_achievements)) {
            // The first achievement's scope decides for the whole section. A daily section sets no
            // group name here and hides the toggle; others take the title, and a single row needs
            // no toggle.
            if (_achievements.front() && _achievements.front()->Scope() == AchievementScope::Daily) {
                _showToggle = false;
            } else {
                _groupName = AwardsRichTextSafe(*title);
                RaisePropertyChanged("GroupName", _groupName);
                if (_achievements.size() <= 1) _showToggle = false;
            }
        }
    }
    _listReady = !_achievements.empty();
    SyncCells();
    RaisePropertyChanged("ShowToggle", _showToggle);
    RaisePropertyChanged("GroupAchievements");
    RaisePropertyChanged("ListReady", _listReady);
}

std::string AwardsSectionViewModel::ShowHide() {
    // The label is looked up on first read and kept until the toggle replaces it.
    if (!_showHide) _showHide = AwardsText("AwardsSectionShowAll", "Show All", "Shown as section toggle button in awards view");
    return *_showHide;
}

void AwardsSectionViewModel::ToggleExpandContract() {
    _expanded = !_expanded;
    _showHide = _expanded ? AwardsText("AwardsSectionHideAll", "Hide All", "Shown as section toggle button in awards view")
                          : AwardsText("AwardsSectionShowAll", "Show All", "Shown as section toggle button in awards view");
    SyncCells();
    RaisePropertyChanged("GroupAchievements");
    RaisePropertyChanged("ShowHide", *_showHide);
}

std::vector<AwardsCellViewModel*> AwardsSectionViewModel::Cells() const {
    std::vector<AwardsCellViewModel*> cells;
    for (const auto& cell : _cells)
        if (cell) cells.push_back(cell.Get());
    return cells;
}

void AwardsSectionViewModel::SyncCells() {
    // The rows' binding: a row whose achievement keeps its title keeps its cell.
    const AwardSections::Records rows = GroupAchievements();
    std::vector<Engine::Ref<AwardsCellViewModel>> kept;
    std::vector<Engine::Ref<AwardsCellViewModel>> old = std::move(_cells);
    for (const auto& row : rows) {
        Engine::Ref<AwardsCellViewModel> cell;
        // A matched cell is blanked in the old list, so two rows with the same title cannot share
        // one cell, and whatever remains there afterwards is surplus. With old rows A, B, C and
        // new rows B, D, the cell of B is reused, D gets a new one, and those of A and C are
        // destroyed.
        for (auto& candidate : old)
            if (candidate && AwardSections::SameRow(candidate->Achievement(), row)) {
                cell = candidate;
                candidate = {};
                break;
            }
        if (!cell) cell = &AwardsCellViewModel::CreateRow(GetGameObject());
        // Reused cells are given the record too, since a rebuild can bring a new record under the
        // same title.
        cell->SetAchievement(row);
        kept.push_back(cell);
    }
    for (auto& gone : old)
        if (gone) gone->GetGameObject().Destroy();
    _cells = std::move(kept);
}

}  // namespace Zidavo::Client
