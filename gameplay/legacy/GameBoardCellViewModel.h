#pragma once
// One row of the legacy board's score card: the category's titles and icon,
// both players' shown scores (a stored value above the category's highest
// plain score carries the extra five-of-a-kind bonus: the plain score is shown
// with a bonus mark), and the tap that asks the board for a pending score.

#include <memory>
#include <optional>
#include <string>

#include "engine/ui/RectTransform.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "records/game/RollCategory.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class GameBoardCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(GameBoardCellViewModel, KivoGUI::ViewModel)
public:
    using RollCategory = Duvevoze::Zidavo::Common::RollCategory;
    static void Describe(Engine::ClassBuilder<GameBoardCellViewModel>& c);
    // The highest score of each category without the five-of-a-kind bonus.
    static int SectionThreshold(RollCategory category);

    // Scene settings.
    RollCategory _rollCategory = RollCategory::Ones;
    Engine::Ref<Engine::UI::RectTransform> _inputScoreTargetTransform;

    RollCategory GetRollCategory() const { return _rollCategory; }
    const std::shared_ptr<Game>& GetGame() const { return _game; }
    void SetGame(std::shared_ptr<Game> game);
    SpritePtr CellIcon() const { return _cellIcon; }
    bool HasIcon() const;
    std::string CellTitle() const;
    const std::string& CellSubtitle() const { return _cellSubtitle; }
    bool HasSubtitle() const;
    bool ShowVuzezuvLogo() const;
    Engine::UI::RectTransform* ScoreTargetTransform() const { return _inputScoreTargetTransform.Get(); }
    bool HasPendingScore() const { return _pendingScore.has_value(); }
    bool IsPendingScoreLocked() const { return _isPendingScoreLocked; }
    bool IsScoreLocked() const;
    // Reading a shown score raises its bonus mark when the value carries one.
    int DevicePlayerScore();
    bool HasVuzezuvBonus() const { return _hasVuzezuvBonus; }
    int OpponentPlayerScore();
    bool OppHasVuzezuvBonus() const { return _oppHasVuzezuvBonus; }
    std::string OpponentPlayerScoreText();
    bool GameboardIsPlayerTurn();
    bool IsOpponentLastRoll() const;

    virtual void PlayDice();
    void ClearScore();
    void ClearOppScore();
    void RefreshAllProperties() { RaiseAllPropertiesChanged(); }
    void SetPendingScoreLock(bool isLocked) { _isPendingScoreLocked = isLocked; }
    bool IsUpperCell() const { return static_cast<int>(_rollCategory) < 6; }
    void BeginScrollTo(float timeToArrive);
    bool IsPlayerScoreLocked(const Ptr<Duvevoze::Zidavo::Common::PlayerDto>& player) const;
    int GetScore(const Ptr<Duvevoze::Zidavo::Common::PlayerDto>& player) const;

private:
    int Shown(int value, bool& bonusFlag, const char* flagName);

    std::shared_ptr<Game> _game;
    std::optional<int> _pendingScore;
    bool _hasVuzezuvBonus = false;
    bool _oppHasVuzezuvBonus = false;
    bool _isPendingScoreLocked = false;
    std::string _cellSubtitle;
    SpritePtr _cellIcon;
};

}  // namespace Zidavo::Client
