#pragma once
// The replay of the opponent's unseen turn: an overlay shows the opponent's
// last five dice in the opponent's skin with a banner, leaves after a few
// seconds and sends the dice flying into the chosen cell, whose opponent
// score counts up from zero as they arrive.

#include <string>

#include "gameplay/board/AvatarData.h"
#include "gameplay/views/DiceViewModels.h"
#include "gameplay/views/ScorePresentation.h"
#include "ui/widgets/animation/TweeningIntOverText.h"

namespace Zidavo::Client {

class OpponentDiceRollsViewModel : public DiceRollsViewModel {
    ENGINE_CLASS(OpponentDiceRollsViewModel, DiceRollsViewModel)
public:
    static void Describe(Engine::ClassBuilder<OpponentDiceRollsViewModel>& c);

    void HandleSegueComplete() override;
    void OnWillTransitionOut() override;
    void OnLoaded() override;
    void OnGameboardRefreshed(GameDataUpdateContext updateContext) override;
    const RollData* ShownRoll() const override;
    void OnRoll() override;

    // "{0} played {1}" with "{0} on {1}"; empty locally or without a category.
    std::string OpponentRoll() const;
    // The avatar shown on the overlay; nothing on the board sets it.
    const AvatarData& AvatarInfo() const { return _avatarInfo; }
    void SetAvatarInfo(AvatarData value);
    // Skin loads started for the replays (the same skin twice loads once).
    int SkinLoads() const { return _skinLoads; }

private:
    Engine::Routine ShowOpponentRollAnimation();
    Engine::Routine LoadOpponentDiceSkin(std::string key);

    AvatarData _avatarInfo;
    // The board's last opponent roll, copied when read (the board hands out a value).
    mutable std::optional<RollData> _shownRoll;
    int _skinLoads = 0;
};

// Leaves the replay after its delay, or at once when there is nothing to replay.
class OpponentRollTransitionOutLater : public TransitionOutLater {
    ENGINE_CLASS(OpponentRollTransitionOutLater, TransitionOutLater)
protected:
    void OnActivated() override;

private:
    Engine::Routine CloseWhenStill();
};

// On the opponent-score text of a cell: hidden while the opponent's dice fly
// into that cell, then counting up from 0 with every die that arrives.
class OpponentScoreAnimationAdapter : public Engine::Component {
    ENGINE_CLASS(OpponentScoreAnimationAdapter, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<OpponentScoreAnimationAdapter>& c);
    int OpponentScore = 0;
    std::optional<RollCategory> CurrentCellRollCategory() const
    {
        return _isInitialized ? std::optional<RollCategory>(_rollCategory) : std::nullopt;
    }
    void SetCurrentCellRollCategory(RollCategory category);
    virtual void OnLoaded();

    bool IsOpponentLastMove() const;
    void Setup();
    void OnOpponentScored();

protected:
    void OnCreated() override;

private:
    void SetAlpha(float alpha);
    bool _isInitialized = false;
    RollCategory _rollCategory = RollCategory::Ones;
    Engine::Ref<TweeningIntOverText> _tweeningText;
    Engine::Ref<Engine::UI::Text> _text;
    std::vector<::Duvevoze::Client::Services::DomainEventSubscription> _subscriptions;
};

}  // namespace Zidavo::Client
