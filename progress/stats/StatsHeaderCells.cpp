/*
 * Cells of the stats header and the scroll reset of its pages, both driven by domain events. A
 * click sends the cell's sticky element up the object tree, where the header scrolls to it. Once
 * the page has changed, the selection event comes back to the cells, and each compares it with its
 * own record to turn its bold text on or off. The reset handler listens for the page change and
 * menu opening events and moves its scroll view to one end.
 */
#include "progress/stats/StatsHeaderCells.h"

#include "content/localization/LocalizationManager.h"
#include "engine/GameObject.h"
#include "engine/ui/controls/ScrollRect.h"
#include "progress/stats/StatsFigures.h"
#include "ui/widgets/scrolling/ScrollStickyElement.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Modules::Localization::LocalizationManager;

std::string HeaderCellsLocalized(const char* key, const char* english, const char* comment) {
    const std::string* text = LocalizationManager::GetString(key, english, comment);
    return text ? *text : std::string(english);
}

std::string MeText() { return HeaderCellsLocalized("Me", "Me", "Title shown on player's stats page"); }

}  // namespace

void StatsHeaderCellViewModel::Describe(Engine::ClassBuilder<StatsHeaderCellViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("IsSelected", &StatsHeaderCellViewModel::IsSelected, &StatsHeaderCellViewModel::SetIsSelected)
        .Property("HeaderText", &StatsHeaderCellViewModel::HeaderText)
        .Property("UserName", &StatsHeaderCellViewModel::UserName)
        .Property("CellType", [](const StatsHeaderCellViewModel& vm) { return static_cast<int32_t>(vm.CellType()); })
        .Property("UserData", &StatsHeaderCellViewModel::UserData, &StatsHeaderCellViewModel::SetUserData)
        .Method("OnClicked", &StatsHeaderCellViewModel::OnClicked);
}

void StatsHeaderCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    const auto boxed = data.TryAs<Dto>();
    SetRecord(boxed ? *boxed : nullptr);
}

// The record is shared with the caller, not copied. The header finds the cell of a row entry by
// this pointer.
void StatsHeaderCellViewModel::SetRecord(Dto record) {
    _data = std::move(record);
    RaiseAllPropertiesChanged();
}

// Writes into the shared record, so whoever else holds it sees the new player too. A cell without
// a record gets a fresh one, whose type is Me.
void StatsHeaderCellViewModel::SetUserData(RecordModel::Ptr<PlayerDto> player) {
    if (!_data) _data = std::make_shared<StatsHeaderCellViewModelDto>();
    _data->playerDto = std::move(player);
    RaiseAllPropertiesChanged();
}

// The text depends on the selection through its bold marks, so both properties are announced.
void StatsHeaderCellViewModel::SetIsSelected(bool selected) {
    _isSelected = selected;
    RaisePropertyChanged("IsSelected", selected);
    RaisePropertyChanged("HeaderText", HeaderText());
}

std::string StatsHeaderCellViewModel::PlainHeaderText() const {
    if (!_data) return {};
    switch (_data->cellType) {
        case StatsHeaderCellType::Me: return MeText();
        case StatsHeaderCellType::HeadToHead:
            return HeaderCellsLocalized("RivalryStatsTitle", "Rivalry Stats", "Shown as a head of the PVP tab in rivals menu.");
        case StatsHeaderCellType::Rival:
        case StatsHeaderCellType::HeadToHeadNamed:
            // [dc:stats-rich-text-names] The name is placed between bold marks.
            return _data->playerDto ? StatsFigures::EscapeRichText(_data->playerDto->Name.value_or("")) : std::string();
    }
    return {};
}

std::string StatsHeaderCellViewModel::HeaderText() const {
    // The marks are added after the name was escaped, so a "<" in the name stays text: "<b>Al"
    // becomes "&lt;b>Al" between the marks.
    const std::string text = PlainHeaderText();
    return _isSelected ? "<b>" + text + "</b>" : text;
}

// Unlike the header text, the name is not escaped here, and a HeadToHead cell gives its player's
// name instead of the page title.
std::string StatsHeaderCellViewModel::UserName() const {
    if (!_data) return {};
    if (_data->cellType == StatsHeaderCellType::Me) return MeText();
    return _data->playerDto ? _data->playerDto->Name.value_or("") : std::string();
}

void StatsHeaderCellViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    const Engine::Ref<StatsHeaderCellViewModel> self(this);
    _onSelected = DomainEvents::Subscribe<StatsHeaderCellSelectedEvent>([self](const StatsHeaderCellSelectedEvent& e) {
        if (!self) return;
        // Type and player are both needed, because the Rival and HeadToHead cells of one opponent
        // share the player record. A cell that does not match deselects itself, so the old page
        // needs no event of its own.
        const bool mine = self->_data && e.cellType == self->_data->cellType && e.player == self->_data->playerDto;
        self->SetIsSelected(mine);
    });
}

void StatsHeaderCellViewModel::OnClicked() {
    // The sticky element sits on the cell's own object, where the header adds it when it builds
    // the row.
    auto* element = GetGameObject().GetComponent<ScrollStickyElement>();
    GetGameObject().SendMessageUpwards("ScrollToElement", Engine::Value(element),
                                       Engine::SendMessageOptions::DontRequireReceiver);
}

void StatsResetScrollHandler::OnFirstFrame() {
    Component::OnFirstFrame();
    _scrollRect = GetGameObject().GetComponent<Engine::UI::ScrollRect>();
    const Engine::Ref<StatsResetScrollHandler> self(this);
    _onScrollChange = DomainEvents::Subscribe<StatsHeaderScrollChangeEvent>([self](const StatsHeaderScrollChangeEvent&) {
        if (self) self->Reset();
    });
    _onMenuOpened = DomainEvents::Subscribe<StatsMenuOpenedEvent>([self](const StatsMenuOpenedEvent&) {
        if (self) self->Reset();
    });
}

void StatsResetScrollHandler::Reset() {
    // A normalized position of 1 is the top of the view and 0 the bottom.
    if (Engine::UI::ScrollRect* scroll = _scrollRect.Get()) scroll->SetVerticalNormalizedPosition(top ? 1.0f : 0.0f);
}

}  // namespace Zidavo::Client
