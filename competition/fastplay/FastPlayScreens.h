#pragma once
// The screens through which a player picks, enters and looks back at a
// fast-play tier: the lobby's tier cell (`FastPlayCellViewModel`), the tier's
// details with one cell per prize step (`FastPlayDetailsViewModel`,
// `FastPlayDetailCellsViewModel`), the entry confirmation
// (`FastPlayConfirmViewModel`, which confirms at once), the cell of a past
// entry (`FastPlayHistoryCellViewModel`) and the room's standings after its
// game (`FastPlayStandingsViewModel`).
//
// The screens read `FastPlayManager::CurrentFastPlay` and `CurrentStandings`
// each time they come in; the manager pushes them through `Views`. Every
// entry goes through `FastPlayManager::CreateFastPlayGame` at the tier's next
// price, the one the server charges. [dc:fastplay-standings-next-price]
//
// Main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "competition/fastplay/FastPlayManager.h"
#include "engine/Reflection.h"
#include "engine/Subscription.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

namespace FastPlayTexts {
// "Win: " and the first prize step's rewards (at most four): thousands-formatted
// quantities (none for vanity dice and frames), each with its icon, " + " between.
std::optional<std::string> PrizeLine(const Duvevoze::Common::SitAndGoTierMetadataModel* description);
// The same rewards of prize step `step` without the prefix.
std::optional<std::string> StepPrizes(const Duvevoze::Common::SitAndGoTierMetadataModel* description, std::size_t step);
// A prize step's rewards, each with its count ("2.5K"), joined by " + ".
std::string StepCommodities(const Duvevoze::Common::SitAndGoRankReward& step);
}  // namespace FastPlayTexts

class FastPlayCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(FastPlayCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<FastPlayCellViewModel>& c);
    // A shared SitAndGoTierModel; anything else clears the tier.
    void SetData(const Engine::Value& data) override;
    const SitAndGoTierPtr& Tier() const { return _fastPlay; }

    Engine::Value FastPlayIcon() const;
    std::optional<std::string> Name() const;
    std::optional<std::string> PrizeLine() const;
    std::string FastPlayButtonEnterText() const;
    std::optional<std::string> PlayerCount() const;
    std::optional<std::string> EntryCost() const;
    bool HasFreeEntry() const;
    void ClickOnFastPlayCell();
    void EnterTournament();

private:
    SitAndGoTierPtr _fastPlay;
    Engine::Value _fastPlayIcon;
    // Which tier an icon on its way was asked for.
    uint64_t _binding = 0;
};

class FastPlayDetailsViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(FastPlayDetailsViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<FastPlayDetailsViewModel>& c);
    const SitAndGoTierPtr& Tier() const { return _fastPlayModel; }

    std::optional<std::string> MaxPlayers() const;
    std::optional<std::string> NumEntries() const;
    std::string TournamentName() const;
    std::optional<std::string> EnterTournamentText() const;
    // The prize steps in order (each a shared SitAndGoRankReward).
    std::vector<Engine::Value> RewardCells() const;
    void IssueChallenge();
    void ConfirmFastPlay();
    void EnterTournament();
    void OnPressBack();
    void OnLoaded();

protected:
    void OnActivated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    const Duvevoze::Common::SitAndGoTierMetadataModel* Description() const;

    SitAndGoTierPtr _fastPlayModel;
    bool _fastPlayConfirmed = false;
    bool _registered = false;
    Engine::Subscription _onManager;
    Engine::RoutineHandle _refresh;
};

class FastPlayDetailCellsViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(FastPlayDetailCellsViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<FastPlayDetailCellsViewModel>& c);
    void SetData(const Engine::Value& data) override;
    const std::shared_ptr<Duvevoze::Common::SitAndGoRankReward>& Reward() const { return _reward; }

    std::string PlaceString() const;
    Engine::Value PlaceTrophy() const;
    std::string CommodityString() const;
    bool ShowLiftetimeWins() const;
    int32_t LifetimeWins() const;

private:
    std::shared_ptr<Duvevoze::Common::SitAndGoRankReward> _reward;
};

class FastPlayConfirmViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(FastPlayConfirmViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<FastPlayConfirmViewModel>& c);
    const SitAndGoTierPtr& FastPlayData() const { return _fastPlay; }
    void SetFastPlayData(SitAndGoTierPtr data);
    // Confirms at once: the OK action runs when one is given; nothing is shown.
    void ShowConfirmDialog(SitAndGoTierPtr fastPlayData, std::function<void()> onOk, std::function<void()> onCancel);
    void OnOK();
    void OnCancel();
    std::optional<std::string> TournamentBuyIn() const;
    std::optional<std::string> GrandPrize() const;
    void OnLoaded();

protected:
    void OnTeardown() override;

private:
    SitAndGoTierPtr _fastPlay;
    std::function<void()> OnOkCallback;
    std::function<void()> OnCancelCallback;
    bool _registered = false;
};

class FastPlayHistoryCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(FastPlayHistoryCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<FastPlayHistoryCellViewModel>& c);
    void SetData(const Engine::Value& data) override;
    std::optional<std::string> Title() const;
    std::optional<std::string> Rank() const;
    std::optional<std::string> Date() const;

private:
    SitAndGoEntryPtr _history;
};

class FastPlayStandingsViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(FastPlayStandingsViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<FastPlayStandingsViewModel>& c);
    const SitAndGoEntryPtr& Entry() const { return _fastPlay; }

    std::string HeaderTitle() const;
    std::optional<std::string> EventName() const;
    int32_t Score() const;
    std::optional<std::string> Rank() const;
    std::optional<std::string> EnterAgainCost() const;
    std::optional<std::string> FastPlayGrandPrizes() const;
    std::optional<std::string> PlacePrizes() const;
    bool QualifyForGrandPrize() const;
    bool QualifyForPlacePrize() const;
    bool QualifyForPrize() const { return QualifyForGrandPrize() || QualifyForPlacePrize(); }
    bool ResultsPending() const;
    Engine::Value TrophyImage() const;
    void NavigateBack();
    void EnterLeaderboards();
    void EnterTournament();
    void ConfirmFastPlay();
    void ConfirmEnterTournament(const SitAndGoTierPtr& tier);
    void OnLoaded();

protected:
    void OnActivated() override;
    void OnTeardown() override;

private:
    // The tier the standings enter again: the manager's current one, else the entry's.
    SitAndGoTierPtr EntryTier() const;

    SitAndGoEntryPtr _fastPlay;
    bool _fastPlayConfirmed = false;
    bool _registered = false;
};

void RegisterFastPlayScreenTypes();

}  // namespace Zidavo::Client
