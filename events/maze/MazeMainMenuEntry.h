#pragma once
// The maze's entry among the main menu's feature cells. `MazeInstantiateIf`
// sits in the menu's feature-cell row and, each time the maze service
// announces the maze ready, makes the entry from its templates, tells the
// cell ordering that the maze cell was added and, when asked, moves it to the
// maze's place. `MazeMainMenuButtonViewModel` is the entry: the maze's
// picture, title, description, countdown and sale banner from the pervasive
// art holder, growing from no height once the art arrived, removing itself
// when the maze ends; a tap opens the maze screen.
//
//   auto& entry = row.AddComponent<MazeInstantiateIf>();
//   entry._featureTemplates.push_back({MazeMainMenuEntryTemplate, true, 0});

#include <memory>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "events/maze/MazeArtHolders.h"
#include "records/events/MazeRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine::UI {
class LayoutElement;
}

namespace Zidavo::Client {

class MazeManager;

inline constexpr const char* MazeMainMenuEntryTemplate = "Maze/MainMenuEntry";

class MazeInstantiateIf : public Engine::Component {
    ENGINE_CLASS(MazeInstantiateIf, Engine::Component)
public:
    struct TemplateResource {
        std::string TemplatePath;
        bool SetChildIndex = false;
        int ChildIndex = 0;  // not used: the cell ordering gives the place
    };
    static void Describe(Engine::ClassBuilder<MazeInstantiateIf>& c);

    std::vector<TemplateResource> _featureTemplates;

    // The entries made, in order.
    std::vector<Engine::GameObject*> Entries() const;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    void MakeEntries();

    Duvevoze::Client::Services::DomainEventSubscription _onReady;
    std::vector<Engine::Ref<Engine::GameObject>> _entries;
};

class MazeMainMenuButtonViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(MazeMainMenuButtonViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<MazeMainMenuButtonViewModel>& c);
    // The grow's smoothing time and length.
    static constexpr float GrowSeconds = 0.35f;

    std::string MazeDescription() const;
    std::string MazeTimer() const;
    bool IsLoadingMaze() const { return _isLoadingMaze; }
    void SetIsLoadingMaze(bool loading);
    Engine::Value MazeImage() const;
    Engine::Value MazeTitleImage() const;
    Engine::Value MazeBackgroundImage() const;
    Engine::Value MazeSaleBanner() const;
    Engine::Color DescriptionColor() const;
    Engine::Color ArrowColor() const;
    Engine::Color HeaderSaleTextColor() const;
    Engine::Color TimerColor() const;
    bool IsCountdownSale() const;
    // The art holder arrived (or answered that it could not be loaded).
    bool HasArtAnswered() const { return _artAnswered; }

    void OnMazeButtonTap();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDeactivated() override;
    void OnTeardown() override;

private:
    Engine::Routine Grow();
    MazeManager* Maze() const;

    Engine::Ref<MazeManager> _maze;
    std::shared_ptr<Duvevoze::Zidavo::Common::Maze::MazeEventDto> _record;
    Engine::RoutineHandle _grow;
    Engine::Ref<MazePervasiveAssetsManager> _assets;
    Engine::Ref<Engine::UI::LayoutElement> _layout;
    float _fullHeight = 0;
    bool _isLoadingMaze = false;
    bool _artAnswered = false;
    Duvevoze::Client::Services::DomainEventSubscription _onEnded;
    Engine::Subscription _onMaze;
};

void RegisterMazeMainMenuEntryTypes();

}  // namespace Zidavo::Client
