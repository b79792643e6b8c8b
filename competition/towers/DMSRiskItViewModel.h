#pragma once
// DMSRiskItViewModel: the prompt of a tower game on the new board when the
// server offers a fresh start in the middle of the game (the master is
// pulling ahead). The player takes the fresh start, paid or free, to keep the
// streak chest, or risks it and plays on.
//
//   prompt.RequestFreshStartDMSGame();   // hands the fresh start to the board's tower turn submitter
//   prompt.PressRiskIt();                // declines: the offer is gone from the board's game record
//
// Everything it shows or changes goes through the board cache's current
// board. It stores itself in the registry when the board scene has loaded.
// Main thread.
#include <memory>
#include <string>

#include "engine/Reflection.h"
#include "engine/Value.h"
#include "gameplay/views/CommonGameboardViewModel.h"

namespace Zidavo::Client {

class DMSPrePostViewModel;

class DMSRiskItViewModel : public CommonGameboardViewModel {
    ENGINE_CLASS(DMSRiskItViewModel, CommonGameboardViewModel)
public:
    static void Describe(Engine::ClassBuilder<DMSRiskItViewModel>& c);

    void OnLoaded() override;

    bool IsRequestingFreshStart() const { return _isRequestingFreshStart; }
    bool CanFreshStart() const;
    bool IsFreeFreshStartAvailable() const;
    std::string FreshStartCost() const;
    std::string FreshStartNuxText() const;
    std::string StreakText() const;
    Engine::Value StreakPrizeBannerTexture() const;

    void PressRiskIt();
    void RequestFreshStartDMSGame();

protected:
    void OnTeardown() override;

private:
    void SetIsRequestingFreshStart(bool value);
    DMSPrePostViewModel* PrePost() const;

    bool _isRequestingFreshStart = false;
    bool _registered = false;
    mutable Engine::Ref<DMSPrePostViewModel> _prePost;
};

void RegisterDMSRiskItTypes();

}  // namespace Zidavo::Client
