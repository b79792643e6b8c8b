#pragma once
// The tournaments on the main menu: the free daily's cell (its name and how
// long the free entry lasts; its command enters it), the tournament lobby's
// cell (the running season's name) and a cell of one tournament with its end
// timer. They read the tournament manager and follow its notices. The daily
// cell takes the manager at every enabling, the first one included.
// [dc:daily-cell-first-enable]
//
// Main thread.
#include <optional>
#include <string>

#include "competition/tournaments/TournamentRules.h"
#include "engine/Reflection.h"
#include "engine/Subscription.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class TournamentManager;

namespace TournamentMenuTexts {
// "N hours left to enter for free!" with the whole hours left, or the
// less-than-an-hour text (also once ended); none without an end.
std::optional<std::string> DailyTimeRemaining(const ClientTournamentDto& dto);
}  // namespace TournamentMenuTexts

class DailyTournamentCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(DailyTournamentCellViewModel, KivoGUI::ViewModel)
public:
    static constexpr const char* FeatureName = "DailyTournament";
    static void Describe(Engine::ClassBuilder<DailyTournamentCellViewModel>& c);
    const TournamentPtr& Tournament() const { return _tournament; }
    std::optional<std::string> Name() const;
    std::optional<std::string> TimeRemaining() const;
    void EnterDailyDiceTournament();

protected:
    void OnActivated() override;

private:
    void Follow();
    TournamentManager* _manager = nullptr;
    TournamentPtr _tournament;
    Engine::Subscription _onTournaments;
};

class TournamentLobbyMainMenuCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TournamentLobbyMainMenuCellViewModel, KivoGUI::ViewModel)
public:
    static constexpr const char* FeatureName = "TournamentLobby";
    static void Describe(Engine::ClassBuilder<TournamentLobbyMainMenuCellViewModel>& c);
    std::string SeasonsTournamentName() const;
    std::string SeasonsTournamentSubtitle() const;

protected:
    void OnActivated() override;

private:
    Engine::Subscription _onSeasons;
};

class TournamentMainMenuCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TournamentMainMenuCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TournamentMainMenuCellViewModel>& c);
    void SetData(const Engine::Value& data) override;
    std::string TournamentName() const;
    std::string SubText() const;
    std::string TimeRemaining() const;
    void OpenTournament() {}

    Engine::Value TournamentAvatar;
    Engine::Value SideImage;

private:
    TournamentPtr _tournament;
};

void RegisterTournamentMenuCellTypes();

}  // namespace Zidavo::Client
