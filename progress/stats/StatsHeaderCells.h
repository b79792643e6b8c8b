#pragma once
// The cells of the stats header, one per page ("Me", another player's name,
// "Rivalry Stats"), the three events through which the header tells the rest
// of the stats screen that the page changed, and the scroll reset that brings
// a page's scroll view back to its start when that happens.
//
// A cell is selected while the selection event names its type and the very
// record of its player (two rivals' cells differ by record); the selected
// cell's text is bold.
//
// Main thread.
#include <cstdint>
#include <string>

#include "core/events/DomainEvents.h"
#include "core/events/IDomainEvent.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "records/game/PlayerDto.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine::UI {
class ScrollRect;
}

namespace Zidavo::Client {

using Duvevoze::Zidavo::Common::PlayerDto;
class ScrollStickyElement;

enum class StatsHeaderCellType : int32_t { Me = 0, Rival = 1, HeadToHead = 2, HeadToHeadNamed = 3 };
enum class StatsMenuState : int32_t { Single = 0, Duel = 1 };

struct StatsHeaderCellSelectedEvent : Duvevoze::Common::IDomainEvent {
    StatsHeaderCellType cellType = StatsHeaderCellType::Me;
    RecordModel::Ptr<PlayerDto> player;
};
struct StatsHeaderScrollChangeEvent : Duvevoze::Common::IDomainEvent {
    // Left empty by the header.
    Engine::Ref<ScrollStickyElement> stickyElement;
};
struct StatsMenuOpenedEvent : Duvevoze::Common::IDomainEvent {};

class StatsHeaderCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(StatsHeaderCellViewModel, KivoGUI::ViewModel)
public:
    struct StatsHeaderCellViewModelDto {
        RecordModel::Ptr<PlayerDto> playerDto;
        StatsHeaderCellType cellType = StatsHeaderCellType::Me;
    };
    using Dto = std::shared_ptr<StatsHeaderCellViewModelDto>;

    static void Describe(Engine::ClassBuilder<StatsHeaderCellViewModel>& c);

    // A shared StatsHeaderCellViewModelDto; anything else leaves the cell without a record.
    void SetData(const Engine::Value& data) override;
    void SetRecord(Dto record);
    const Dto& Record() const { return _data; }

    StatsHeaderCellType CellType() const { return _data ? _data->cellType : StatsHeaderCellType::Me; }
    RecordModel::Ptr<PlayerDto> UserData() const { return _data ? _data->playerDto : nullptr; }
    void SetUserData(RecordModel::Ptr<PlayerDto> player);
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool selected);
    // The page's name, between "<b>" and "</b>" while selected.
    std::string HeaderText() const;
    std::string UserName() const;
    // The page's name without the bold marks.
    std::string PlainHeaderText() const;

    // Asks the header to scroll to this cell (which makes its page current).
    void OnClicked();

protected:
    void OnFirstFrame() override;

private:
    Dto _data;
    bool _isSelected = false;
    Duvevoze::Client::Services::DomainEventSubscription _onSelected;
};

// On a scroll view of a stats page: back to the top (or the bottom) at every
// page change and every new player shown.
class StatsResetScrollHandler : public Engine::Component {
    ENGINE_CLASS(StatsResetScrollHandler, Engine::Component)
public:
    bool top = true;

protected:
    void OnFirstFrame() override;

private:
    void Reset();
    Engine::Ref<Engine::UI::ScrollRect> _scrollRect;
    Duvevoze::Client::Services::DomainEventSubscription _onScrollChange;
    Duvevoze::Client::Services::DomainEventSubscription _onMenuOpened;
};

}  // namespace Zidavo::Client
