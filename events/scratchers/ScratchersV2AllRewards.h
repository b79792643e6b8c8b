#pragma once
// The rewards of a redeem-all, one cell per commodity in a horizontal list:
// each is scrolled to the centre in turn, comes in and flies its icons to
// the header; then the player swipes through the list, which snaps to the
// nearest cell. Beside it, the awards menu's scratchers cell.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "events/scratchers/ScratchersV2RewardCell.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine::UI {
class ScrollRect;
}

namespace Zidavo::Client {

class ScratchersV2AllRewardsViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(ScratchersV2AllRewardsViewModel, KivoGUI::ViewModel)
public:
    using CellModel = std::shared_ptr<ScratchersV2RewardCellModel>;

    static void Describe(Engine::ClassBuilder<ScratchersV2AllRewardsViewModel>& c);

    // Template values.
    float _hudDropDuration = 0.5f;
    Engine::Ref<Engine::UI::ScrollRect> _scrollView;
    float _slowness = 0.5f;
    float _maxDepth = 40.0f;
    float _halfWidthMultiplier = 1.0f;
    // How long the reveal waits for one cell's report or flight before it
    // moves on (a template without either would keep it waiting).
    float _cellTimeout = 3.0f;

    void HidePopup();

    const std::vector<CellModel>& RewardCells() const { return _rewardCells; }
    bool ShowHeader() const { return _showHeader; }
    bool FitListToChildren() const { return _fitListToChildren; }
    bool IsRevealing() const { return _revealing; }
    const std::vector<float>& FocalPoints() const { return _focalPoints; }

    // (i + 0.5) / n for each of n cells.
    static std::vector<float> FocalPointsFor(size_t n);
    // The index of the nearest point, the lower one on a tie; 0 without points.
    static size_t NearestCell(float position, const std::vector<float>& points);
    // Ranks around the centred cell: it gets 0, the left side 1, 2, … outwards,
    // the right side continues from there; the cells restack by them.
    void OrderCellsAround(size_t centred);
    // One frame of a snap: the new position, and whether it reached the target.
    static float SnapStep(float position, float target, float velocity, float direction, float dt, bool& arrived);

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnWillTransitionIn() override;
    void HandleSegueComplete() override;

private:
    Engine::Routine Reveal();
    Engine::Routine SnapTo(float target);
    void StartSnap(float target);
    void StopSnap();
    float Position() const;
    void SetShowHeader(bool show);
    void SetFitListToChildren(bool fit);
    void EndDrag();

    std::vector<CellModel> _rewardCells;
    std::vector<float> _focalPoints;
    int _cellsInstantiated = 0;
    bool _showHeader = false;
    bool _fitListToChildren = false;
    bool _revealing = false;
    Engine::RoutineHandle _revealRoutine;
    Engine::RoutineHandle _snapRoutine;
    Engine::Subscription _onCellInstantiated;
    Engine::Subscription _onBeginDrag, _onDrag, _onEndDrag;
};

// The awards menu's scratchers cell: the count held, the lobby or the store.
class ScratchersV2AwardsMenuCell : public KivoGUI::ViewModel {
    ENGINE_CLASS(ScratchersV2AwardsMenuCell, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<ScratchersV2AwardsMenuCell>& c);

    bool HasScratchers() const;
    std::string ScratchersCountText() const;
    void ShowScratcher();
    void BuyMoreScratchers();

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine WaitForService();

    Engine::Ref<ScratchersV2Manager> _manager;
    std::optional<size_t> _onCountChanged;
};

}  // namespace Zidavo::Client
