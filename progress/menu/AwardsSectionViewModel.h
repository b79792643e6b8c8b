#pragma once
// AwardsSectionViewModel: one section of the awards list (one achievement
// group): its heading, its Show All / Hide All toggle and its rows, each an
// award cell kept while its achievement's title stays in the section (so a
// rebuild keeps a row's claim mark). Main thread.
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Value.h"
#include "progress/menu/AwardSections.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class AwardsCellViewModel;

class AwardsSectionViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(AwardsSectionViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<AwardsSectionViewModel>& c);

    // A boxed AwardSections::Records.
    void SetData(const Engine::Value& data) override;
    void SetAchievements(AwardSections::Records achievements);
    const AwardSections::Records& Achievements() const { return _achievements; }

    const std::string& GroupName() const { return _groupName; }
    bool ListReady() const { return _listReady; }
    bool ShowToggle() const { return _showToggle; }
    bool Expanded() const { return _expanded; }
    std::string ShowHide();
    AwardSections::Records GroupAchievements() const { return AwardSections::VisibleRows(_achievements, _expanded); }
    // The cells of the visible rows, in order.
    std::vector<AwardsCellViewModel*> Cells() const;

    void ToggleExpandContract();

private:
    void SyncCells();

    bool _expanded = false;
    std::string _groupName;
    bool _listReady = false;
    AwardSections::Records _achievements;
    bool _showToggle = true;
    std::optional<std::string> _showHide;
    std::vector<Engine::Ref<AwardsCellViewModel>> _cells;
};

}  // namespace Zidavo::Client
