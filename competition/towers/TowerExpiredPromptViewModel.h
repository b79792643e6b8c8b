#pragma once
// TowerExpiredPromptViewModel: the overlay that opens when a tower's
// challenge ran out (`TowerExpiredEvent`). The player loses the progress
// (gives up the position reached) or saves it, for the status's
// `ExpirationCost` of `ExpirationCostKey` or free; either way the towers
// manager resets the tower and the prompt closes.
//
//   prompt.SaveProgress();   // a shortage opens the store and keeps the prompt open
//   prompt.LoseProgress();   // the embedded tower view animates from the stored position
//
// The tower view inside it hears "SetTower" (the tower) when the prompt is
// shown and "OnTowerPositionChanged" after a loss of progress, and reads
// `CurrentGameInitialMasterTierIndex` and `CurrentGameInitialMasterIndex` by
// name as the position it animates from. It is pushed on the root view stack
// (isolated, no back: the player chooses); it stores itself in the registry
// when its scene has loaded. Main thread.
#include <memory>
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "records/competition/TowerRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class IndeterminateOperation;

class TowerExpiredPromptViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TowerExpiredPromptViewModel, KivoGUI::ViewModel)
public:
    using TowerPtr = std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel>;
    // How many frames an opening waits for the screen on top to settle.
    static constexpr int ShowFrames = 600;
    static void Describe(Engine::ClassBuilder<TowerExpiredPromptViewModel>& c);

    const TowerPtr& Tower() const { return _tower; }
    bool IsOpen() const { return _open; }
    bool IsBusy() const { return _isBusy; }
    void SetIsBusy(bool busy);
    std::string SaveProgressText() const;
    int32_t CurrentGameInitialMasterTierIndex() const { return _currentGameInitialMasterTierIndex; }
    int32_t CurrentGameInitialMasterIndex() const { return _currentGameInitialMasterIndex; }

    void LoseProgress();
    void SaveProgress();
    void OnLoaded();

protected:
    void OnActivated() override;
    void OnTeardown() override;

private:
    void Open(const TowerPtr& tower);
    void Close();
    std::shared_ptr<IndeterminateOperation> BeginBusy(const std::string& text);
    void EndBusy(const std::shared_ptr<IndeterminateOperation>& operation);

    TowerPtr _tower;
    bool _isBusy = false;
    int32_t _currentGameInitialMasterTierIndex = 0;
    int32_t _currentGameInitialMasterIndex = 0;
    bool _open = false;
    bool _registered = false;
    Duvevoze::Client::Services::DomainEventSubscription _onExpired;
};

void RegisterTowerExpiredPromptTypes();

}  // namespace Zidavo::Client
