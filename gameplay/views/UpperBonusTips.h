#pragma once
// The tip that explains the upper-section bonus: how many points the number
// categories must reach and how many bonus points that earns. The board's
// tip and the tutorial's answer only their own open and close requests.

#include <string>

#include "gameplay/views/CommonGameboardViewModel.h"

namespace Zidavo::Client {

class UpperBonusTipViewModel : public CommonGameboardViewModel {
    ENGINE_CLASS(UpperBonusTipViewModel, CommonGameboardViewModel)
public:
    static void Describe(Engine::ClassBuilder<UpperBonusTipViewModel>& c);

    bool _isTutorial = false;  // scene setting

    virtual int UpperScoreNeededForBonus() const = 0;
    virtual int UpperScoreBonus() const = 0;

    bool ShowUpperBonusTip() const { return _showUpperBonusTip; }
    // "Score {0} or more in the upper section to earn {1} bonus points!" filled in.
    std::string UpperBonusTipDescription() const;
    void OpenUpperBonusTip();
    void HideUpperBonusTip();
    // A tap on the open tip asks it to close.
    void OnTap();

protected:
    void OnCreated() override;

private:
    bool _showUpperBonusTip = false;
    std::vector<::Duvevoze::Client::Services::DomainEventSubscription> _subscriptions;
};

class GameboardUpperSectionBonusTipViewModel : public UpperBonusTipViewModel {
    ENGINE_CLASS(GameboardUpperSectionBonusTipViewModel, UpperBonusTipViewModel)
public:
    int UpperScoreNeededForBonus() const override { return Board() ? Board()->UpperScoreNeededForBonus() : 0; }
    int UpperScoreBonus() const override { return Board() ? Board()->UpperScoreBonus() : 0; }
    void OnGameboardRefreshed(GameDataUpdateContext) override { HideUpperBonusTip(); }
};

}  // namespace Zidavo::Client
