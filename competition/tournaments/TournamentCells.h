#pragma once
// The cells of one record each of the tournament lobby and the tournament
// screen: an enterable tournament (`TournamentCellViewModel`), a tournament
// or fast-play entry waiting for its results (`EnteredTournamentCellViewModel`,
// `EnteredFastPlayCellViewModel`), a finished fast-play entry
// (`TournamentHistoryCellViewModel`), an unclaimed reward
// (`RewardCellViewModel`) and a prize tier
// (`TournamentDetailCellViewModel`, `ActiveTournamentCellViewModel`). A
// collection binding hands each its record through `SetData` (boxed shared
// records); main thread.
#include <cstdint>
#include <optional>
#include <string>

#include "competition/fastplay/FastPlayManager.h"
#include "competition/tournaments/TournamentRules.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "records/rewards/RewardRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

using TournamentStandingPtr = std::shared_ptr<Duvevoze::Common::TournamentRankStanding>;

namespace TournamentCellTexts {
// "Win: " and the first standing's rewards (at most four): thousands-formatted
// quantities, none for vanity rewards, each with its icon, joined by " + ".
std::optional<std::string> PrizeLine(const ClientTournamentDto& dto);
// "Ends in: ..." / the "PlayNow" text once ended; none without an end.
std::optional<std::string> EndTimer(const ClientTournamentDto& dto);
// The points still missing to the next of the first three tiers above the
// high score; tiers that are not there are skipped.
std::optional<std::string> PendingStanding(const ClientTournamentDto& dto);
}  // namespace TournamentCellTexts

// What the two cells of one tournament record share: the record SetData
// gives (its icon loaded, every property raised), the icon, the timer routine
// restarted at every enabling, the name and the entry command.
class TournamentRecordCell : public KivoGUI::ViewModel {
    ENGINE_CLASS(TournamentRecordCell, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TournamentRecordCell>& c);
    void SetData(const Engine::Value& data) override;
    const TournamentPtr& Tournament() const { return _tournament; }
    Engine::Value Image() const { return _image; }
    // The metadata's name; none without it.
    std::optional<std::string> Name() const;
    // Enters the tournament (again) from the lobby.
    void EnterTournament();

protected:
    void OnActivated() override;
    // The cell's timer, run while the cell is enabled (none by default).
    virtual Engine::Routine TimerRoutine();
    TournamentPtr _tournament;

private:
    Engine::Value _image;
    Engine::RoutineHandle _timer;
};

class TournamentCellViewModel : public TournamentRecordCell {
    ENGINE_CLASS(TournamentCellViewModel, TournamentRecordCell)
public:
    static void Describe(Engine::ClassBuilder<TournamentCellViewModel>& c);

    std::optional<std::string> PrizeLine() const;
    std::optional<std::string> EndTimer() const;
    std::string ButtonText() const;
    bool HasFreeEntry() const;
    std::optional<std::string> EntryCost() const;
    std::optional<std::string> EntryCostOne() const;
    std::optional<std::string> EntryCostTwo() const;
    void ClickOnTournamentCell();

protected:
    Engine::Routine TimerRoutine() override;
};

class EnteredTournamentCellViewModel : public TournamentRecordCell {
    ENGINE_CLASS(EnteredTournamentCellViewModel, TournamentRecordCell)
public:
    static void Describe(Engine::ClassBuilder<EnteredTournamentCellViewModel>& c);
    std::optional<std::string> Title() const { return Name(); }
    std::optional<std::string> TimeRemaining() const;
    std::optional<std::string> Standing() const;

protected:
    Engine::Routine TimerRoutine() override;

private:
    // The whole seconds to the end; none without one.
    std::optional<int64_t> SecondsLeft() const;
};

class EnteredFastPlayCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(EnteredFastPlayCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<EnteredFastPlayCellViewModel>& c);
    void SetData(const Engine::Value& data) override;
    std::optional<std::string> Title() const;
    std::string Standing() const;
    std::string PlayersEntered() const;
    void EnterFastPlayStandings();

private:
    SitAndGoEntryPtr _entry;
};

class TournamentHistoryCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TournamentHistoryCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TournamentHistoryCellViewModel>& c);
    void SetData(const Engine::Value& data) override;
    std::optional<std::string> Title() const;
    std::string Standing() const;
    std::string Date() const;
    void OnClickHistoryCell();

private:
    SitAndGoEntryPtr _entry;
};

// An unclaimed reward of the inbox: its kind's icon, title and prizes. A tap
// claims it once; the cell leaves when the claim went through, and a claim
// that failed may be tried again. [dc:reward-cell-failed-claim]
class RewardCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(RewardCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<RewardCellViewModel>& c);
    void SetData(const Engine::Value& data) override;
    const std::shared_ptr<Duvevoze::Common::RewardInboxEntryModel>& Entry() const { return _entry; }
    Engine::Value Image() const { return _image; }
    std::optional<std::string> Title() const;
    bool ClaimingReward() const { return _claimingReward; }
    // "You Won: " and each reward's quantity with its icon, joined by " + "; none without a reward list.
    std::optional<std::string> PrizeLine() const;
    void OnClickReward();

private:
    void SetClaiming(bool claiming);
    std::shared_ptr<Duvevoze::Common::RewardInboxEntryModel> _entry;
    Engine::Value _image;
    bool _claimingReward = false;
};

class TournamentDetailCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TournamentDetailCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TournamentDetailCellViewModel>& c);
    void SetData(const Engine::Value& data) override;
    int32_t RankThreshold() const { return _standing ? _standing->RankThreshold : 0; }
    int64_t RankScore() const { return _standing ? _standing->RankScore : 0; }
    std::string CommodityString() const;
    std::string PlaceTitle() const;
    Engine::Value PlaceTrophy() const;

    Engine::Color xpColor = Engine::Color::White();

private:
    // The position of the current tournament's first standing of this threshold.
    std::optional<std::size_t> Place() const;
    TournamentStandingPtr _standing;
};

class ActiveTournamentCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(ActiveTournamentCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<ActiveTournamentCellViewModel>& c);
    void SetData(const Engine::Value& data) override;
    std::string RankText() const;
    std::string ScoreToBeatText() const;
    std::string PrizeText() const { return {}; }

private:
    TournamentStandingPtr _standing;
    Engine::Value _rankImage;
};

void RegisterTournamentCellTypes();

}  // namespace Zidavo::Client
