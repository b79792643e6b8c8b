/*
 * Puts the maze's entry into the main menu and carries it from growth to tap to removal. The row's
 * component makes the entry when the maze service raises its ready event, or on the row's own
 * first frame if the maze already runs. The entry then draws on two sources that arrive
 * separately: art from the shared holder, whose answer starts the growth, and the record and
 * countdown from MazeManager. Either may be absent, so the getters fall back to empty values or
 * fixed colours. MazeEndedEvent destroys the entry, and a tap hands over to the maze screen once
 * that is prepared.
 */
#include "events/maze/MazeMainMenuEntry.h"

#include "competition/CompetitionSupport.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/Math.h"
#include "engine/World.h"
#include "engine/ui/controls/Layout.h"
#include "events/maze/MazeManager.h"
#include "events/maze/MazeViews.h"
#include "games/lobby/MainMenuCellsOrderingManager.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;

// ---- the row's maker ----

void MazeInstantiateIf::Describe(Engine::ClassBuilder<MazeInstantiateIf>& c) { c.Namespace("Zidavo.Client"); }

void MazeInstantiateIf::OnCreated() {
    Component::OnCreated();
    const Engine::Ref<MazeInstantiateIf> self(this);
    // The handler holds a Ref and tests it, so an event that finds the row already gone makes
    // nothing.
    _onReady = DomainEvents::Subscribe<MazeReadyEvent>([self](const MazeReadyEvent&) {
        if (self) self->MakeEntries();
    });
}

// A menu made after the maze was launched shows its entry too (it missed the
// event). [dc:maze-entry-when-already-ready]
void MazeInstantiateIf::OnFirstFrame() {
    Component::OnFirstFrame();
    auto* maze = FindService<MazeManager>();
    // The ready event may have come between OnCreated and this frame; testing for no entries keeps
    // that case from making a second set.
    if (maze && maze->IsMazeReady() && Entries().empty()) MakeEntries();
}

void MazeInstantiateIf::OnTeardown() {
    // Dropped before the base teardown, so no ready event reaches a row that is half taken down.
    _onReady = {};
    Component::OnTeardown();
}

// An entry destroys its own object when the maze ends, but its slot stays in _entries with a Ref
// that tests false. Such slots are skipped, so the result can be shorter than _entries.
std::vector<Engine::GameObject*> MazeInstantiateIf::Entries() const {
    std::vector<Engine::GameObject*> made;
    for (const auto& entry : _entries)
        if (entry) made.push_back(entry.Get());
    return made;
}

// Appends one entry for each template resource and removes none, so a maze that becomes ready
// after an earlier one ended gets its entries behind the dead slots of the old ones.
void MazeInstantiateIf::MakeEntries() {
    for (const TemplateResource& resource : _featureTemplates) {
        if (!GetWorld().HasTemplate(resource.TemplatePath)) {
            GetWorld().GetConsole().LogError("MazeInstantiateIf: no template at " + resource.TemplatePath);
            continue;
        }
        Engine::GameObject* made = GetWorld().Instantiate(resource.TemplatePath, &GetGameObject());
        if (!made) continue;
        made->SetParent(&GetGameObject(), false);
        _entries.emplace_back(made);
        auto* ordering = FindService<MainMenuCellsOrderingManager>();
        // The ordering is told of the cell before it is asked for the cell's place. A negative
        // place leaves the entry where parenting put it among its siblings.
        if (ordering) ordering->InsertFeature(MazeManager::FeatureName);
        if (resource.SetChildIndex && ordering)
            if (const int place = ordering->FindPosition(MazeManager::FeatureName); place >= 0)
                made->SetSiblingIndex(static_cast<std::size_t>(place));
    }
}

// ---- the entry ----

void MazeMainMenuButtonViewModel::Describe(Engine::ClassBuilder<MazeMainMenuButtonViewModel>& c) {
    using Self = MazeMainMenuButtonViewModel;
    // Bindings find these members by name, so the strings must match those passed to
    // RaisePropertyChanged below, such as "MazeTimer" and "IsLoadingMaze".
    c.Namespace("Zidavo.Client")
        .Property("MazeDescription", &Self::MazeDescription)
        .Property("MazeTimer", &Self::MazeTimer)
        .Property("IsLoadingMaze", &Self::IsLoadingMaze)
        .Property("MazeImage", &Self::MazeImage)
        .Property("MazeTitleImage", &Self::MazeTitleImage)
        .Property("MazeBackgroundImage", &Self::MazeBackgroundImage)
        .Property("MazeSaleBanner", &Self::MazeSaleBanner)
        .Property("DescriptionColor", &Self::DescriptionColor)
        .Property("ArrowColor", &Self::ArrowColor)
        .Property("HeaderSaleTextColor", &Self::HeaderSaleTextColor)
        .Property("TimerColor", &Self::TimerColor)
        .Property("IsCountdownSale", &Self::IsCountdownSale)
        .Method("OnMazeButtonTap", &Self::OnMazeButtonTap);
}

// The registry fallback lets the timer and the colours answer before OnFirstFrame has set _maze.
MazeManager* MazeMainMenuButtonViewModel::Maze() const { return _maze ? _maze.Get() : FindService<MazeManager>(); }

void MazeMainMenuButtonViewModel::OnCreated() {
    ViewModel::OnCreated();
    // The template's height is remembered as Grow's target before it is zeroed, so the entry takes
    // up no height until the art request is answered. A template without a LayoutElement keeps its
    // size and skips the growth.
    if (auto* layout = GetGameObject().GetComponent<Engine::UI::LayoutElement>()) {
        _layout = Engine::Ref<Engine::UI::LayoutElement>(layout);
        _fullHeight = layout->preferredHeight;
        layout->preferredHeight = 0;
    }
    const Engine::Ref<MazeMainMenuButtonViewModel> self(this);
    MazeManager::GetMazePervasiveAssets([self](Engine::Ref<MazePervasiveAssetsManager> holder) {
        // The entry can be destroyed while the art loads. Its OnTeardown then had no holder to
        // release, so the holder is given back here.
        if (!self) return MazeManager::ReleaseMazePervasiveAssets(holder);
        self->_assets = holder;
        self->_artAnswered = true;
        self->RaiseAllPropertiesChanged();
        // Without its art the entry still shows, at its full height. [dc:maze-failed-holder-answers]
        if (self->GetGameObject().ActiveInHierarchy()) self->_grow = self->StartRoutine(self->Grow());
    });
    _onEnded = DomainEvents::Subscribe<MazeEndedEvent>([self](const MazeEndedEvent&) {
        if (self) self->GetGameObject().Destroy();
    });
}

void MazeMainMenuButtonViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    if (auto* maze = FindService<MazeManager>()) {
        _maze = Engine::Ref<MazeManager>(maze);
        // The record is kept from this frame on, so the description stays that of this record even
        // after MazeManager::GetMaze swaps in another.
        _record = maze->MazeEventDto();
        const Engine::Ref<MazeMainMenuButtonViewModel> self(this);
        _onMaze = maze->ListenOnPropertyChanged([self](const std::string& name) {
            // The countdown raises this property at each step. The colour and the sale flag depend
            // on the clock as well, through the warning date, so they are raised together with the
            // text.
            if (!self || name != MazeManager::TimeLeftProperty) return;
            self->RaisePropertyChanged("MazeTimer", self->MazeTimer());
            self->RaisePropertyChanged("TimerColor", Engine::Value::Box(self->TimerColor()));
            self->RaisePropertyChanged("IsCountdownSale", self->IsCountdownSale());
        });
    }
    RaisePropertyChanged("MazeDescription", MazeDescription());
}

void MazeMainMenuButtonViewModel::OnDeactivated() {
    // With the art in hand a hidden entry goes straight to full height, so it is not found
    // part-way grown when the menu comes back.
    if (_layout && _assets) _layout->preferredHeight = _fullHeight;
    ViewModel::OnDeactivated();
}

void MazeMainMenuButtonViewModel::OnTeardown() {
    // Both subscriptions go before the art, so no countdown step reads colours through a holder
    // already given back.
    _onEnded = {};
    _onMaze = {};
    MazeManager::ReleaseMazePervasiveAssets(_assets);
    ViewModel::OnTeardown();
}

Engine::Routine MazeMainMenuButtonViewModel::Grow() {
    if (!_layout) co_return;
    float height = 0, speed = 0, elapsed = 0;
    while (elapsed < GrowSeconds) {
        co_await Engine::WaitFrame();
        // The layout can go away during the wait, so it is tested again after each frame.
        if (!_layout) co_return;
        const float dt = GetWorld().GetTime().DeltaTime();
        elapsed += dt;
        height = Engine::Mathf::SmoothDamp(height, _fullHeight, speed, GrowSeconds, dt);
        _layout->preferredHeight = height;
    }
    _layout->preferredHeight = _fullHeight;
}

std::string MazeMainMenuButtonViewModel::MazeDescription() const {
    return _record ? _record->Description.value_or("") : std::string();
}

std::string MazeMainMenuButtonViewModel::MazeTimer() const {
    const auto* maze = Maze();
    return maze ? maze->CurrentMazeTimeLeft() : std::string();
}

void MazeMainMenuButtonViewModel::SetIsLoadingMaze(bool loading) {
    _isLoadingMaze = loading;
    RaisePropertyChanged("IsLoadingMaze", loading);
}

Engine::Value MazeMainMenuButtonViewModel::MazeImage() const { return _assets ? _assets->MazeMainMenuSprite() : Engine::Value(); }
Engine::Value MazeMainMenuButtonViewModel::MazeTitleImage() const { return _assets ? _assets->MainMenuEntryTitle() : Engine::Value(); }
Engine::Value MazeMainMenuButtonViewModel::MazeBackgroundImage() const {
    return _assets ? _assets->MainMenuEntryBackground() : Engine::Value();
}
Engine::Value MazeMainMenuButtonViewModel::MazeSaleBanner() const { return _assets ? _assets->HeaderSaleBanner() : Engine::Value(); }

namespace {
constexpr Engine::Color MazeEntryWhite{1, 1, 1, 1};
}

Engine::Color MazeMainMenuButtonViewModel::DescriptionColor() const {
    return _assets ? _assets->MainMenuEntryDescriptionColor() : MazeEntryWhite;
}
Engine::Color MazeMainMenuButtonViewModel::ArrowColor() const { return _assets ? _assets->MainMenuEntryArrowColor() : MazeEntryWhite; }
Engine::Color MazeMainMenuButtonViewModel::HeaderSaleTextColor() const {
    return _assets ? _assets->HeaderSaleTextColor() : MazeEntryWhite;
}

Engine::Color MazeMainMenuButtonViewModel::TimerColor() const {
    // Without art the colour is the manager's EmptyColor, not white; white is for art without a
    // manager.
    if (!_assets) return MazeManager::EmptyColor;
    const auto* maze = Maze();
    if (!maze) return MazeEntryWhite;
    return maze->IsInWarningPeriod() ? _assets->MainMenuEntryTimerWarningColor() : _assets->MainMenuEntryTimerColor();
}

bool MazeMainMenuButtonViewModel::IsCountdownSale() const {
    const auto* maze = Maze();
    return maze && maze->IsInWarningPeriod();
}

void MazeMainMenuButtonViewModel::OnMazeButtonTap() {
    IMazeScreen* screen = MazeScreenView();
    if (!screen) return;
    // Set before the screen is asked to prepare: if the callback ran at once, setting it
    // afterwards would leave the entry loading for good.
    SetIsLoadingMaze(true);
    RaiseTrigger("OpenMaze");
    const Engine::Ref<MazeMainMenuButtonViewModel> self(this);
    const Engine::Ref<KivoGUI::ViewModel> screenModel(MazeScreenViewModel());
    screen->PrepareToShow([self, screenModel] {
        // An empty Ref casts to null, so a screen that went away while preparing ends in the alert
        // branch too.
        auto* shown = dynamic_cast<IMazeScreen*>(screenModel.Get());
        if (shown && shown->IsPrepared()) {
            shown->OnMazeOpen();
        } else {
            // The screen could not be made ready (its art did not load): the
            // entry stops loading and says so. [dc:maze-failed-holder-answers]
            Competition::Alert(Competition::Localized("MazeUnavailableTitle", "Maze"),
                               Competition::Localized("MazeUnavailableMessage", "The maze could not be opened. Please try again later."));
        }
        // The screen opens or the alert shows even if the entry has gone meanwhile; only this
        // reset needs it.
        if (self) self->SetIsLoadingMaze(false);
    });
}

void RegisterMazeMainMenuEntryTypes() {
    Engine::TypeRegistry::Instance().Register<MazeInstantiateIf>("Events");
    Engine::TypeRegistry::Instance().Register<MazeMainMenuButtonViewModel>("Events");
}

}  // namespace Zidavo::Client
