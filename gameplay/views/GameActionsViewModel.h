#pragma once
// The action area of the new board: which one of six buttons shows (roll,
// bonus roll, buy, watch a video, triple replay, play), and the roll itself.

#include <string>
#include <string_view>
#include <vector>

#include "gameplay/views/CommonGameboardViewModel.h"

namespace Zidavo::Client {

class GameActionsViewModel : public CommonGameboardViewModel, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(GameActionsViewModel, CommonGameboardViewModel)
public:
    static constexpr const char* BonusRollCommodity = "BonusRoll";
    static constexpr const char* StoreContext = "Gameboard";
    static constexpr const char* BonusRollAdContext = "BonusRoll";

    static void Describe(Engine::ClassBuilder<GameActionsViewModel>& c);

    void OnLoaded() override;
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

    // ---- bound properties ----
    virtual bool HasBonusRolls() const;
    // Rolls only the regular rolls and the bonus roll: a triple replay goes
    // through TriplePlay, never through the roll button. [dc:roll-button-no-triple-replay]
    bool CanRoll() const;
    bool IsBonusRoll() const;
    bool IsIncentivizedVideoAvailable() const;
    bool HasFreeTripleReplay() const;
    bool IsPlayerTurn() const;
    int RollsRemaining() const;
    std::string BonusRollCost() const;
    std::string TripleReplayCost() const;
    std::string TripleReplayRollsRemaining() const;
    std::string GetMoreLabel() const;
    std::string WatchVideoLabel() const;
    bool ShowRollFull = false;
    bool ShowBonusRoll = false;
    bool ShowPlayFull = false;
    bool ShowTripleReplay = false;
    bool ShowBuyFull = false;
    bool ShowBuyWatch = false;
    // The one shown state's name ("ShowRollFull" ...), empty before the first decision.
    std::string ButtonState() const;

    // ---- commands ----
    void Roll();
    void TriplePlay();
    void BuyMoreRolls();
    void WatchVideo();

    // ---- developer commands ----
    // True when the text armed the roll (five digits 1 to 6 first).
    bool CustomizedRoll(std::string_view text);
    void RollVuzezuv(int value);

    bool IsRolling() const { return _isRolling; }
    bool BounceIsPending() const { return _rollButtonNeedToBounce; }
    void OnChangeState();

protected:
    void OnActivated() override;
    void OnGameboardRefreshed(GameDataUpdateContext updateContext) override;

private:
    void SetIsRolling(bool value);
    int OwnedQuantity(const std::string& commodity) const;

    bool _isRolling = false;
    bool _rollButtonNeedToBounce = false;
};

}  // namespace Zidavo::Client
