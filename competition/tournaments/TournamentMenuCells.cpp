/*
 * Supplies the texts and commands of three main-menu cells from the tournament manager's records.
 * Two of the cells subscribe to the manager's property notices when activated and raise their own
 * changes when "Tournaments" or "Seasons" is named; the third is handed its record through
 * SetData. Bindings reach the getters by the names given in Describe, so a name raised in a notice
 * has to match one given there. The getters compute their text at each call from the held record
 * or the manager, and no timer runs here.
 */
#include "competition/tournaments/TournamentMenuCells.h"

#include <cmath>

#include "competition/CompetitionSupport.h"
#include "competition/tournaments/TournamentManager.h"
#include "core/text/StringExtensions.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace Zidavo::Client {

using Competition::Filled;
using Competition::Localized;
using Competition::TextValue;
using Duvevoze::Common::StartContext;

std::optional<std::string> TournamentMenuTexts::DailyTimeRemaining(const ClientTournamentDto& dto) {
    if (!dto.TournamentMetadata || !dto.TournamentMetadata->End) return std::nullopt;
    // With 5 h 50 min left, 5.83 floors to 5 and the text says 5 hours. With 40 minutes left the
    // result is 0, and ten minutes past the end it is -1, so both take the short text below.
    const double hours = std::floor((*dto.TournamentMetadata->End - ApproximateServerTime()).TotalHours());
    if (hours < 1) return Localized("DailyDiceCellTimerShort", "Less than an hour to enter for free!");
    return StringExtensions::LeanFormat(Localized("DailyDiceCellTimer", "~ hours left to enter for free!"),
                                        static_cast<int>(hours));
}

// ---- the free daily ----

void DailyTournamentCellViewModel::Describe(Engine::ClassBuilder<DailyTournamentCellViewModel>& c) {
    using V = DailyTournamentCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("Name", [](const V& vm) { return TextValue(vm.Name()); })
        .Property("TimeRemaining", [](const V& vm) { return TextValue(vm.TimeRemaining()); })
        .Method("EnterDailyDiceTournament", &V::EnterDailyDiceTournament);
}

void DailyTournamentCellViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Every enabling, the first included: a cell that skipped it had no
    // manager, so its command did nothing. [dc:daily-cell-first-enable]
    Follow();
}

// Runs at every activation, so the manager and the record are looked up afresh and the new
// subscription is assigned over the one from the activation before.
void DailyTournamentCellViewModel::Follow() {
    _manager = FindService<TournamentManager>();
    if (!_manager) return;
    _tournament = _manager->GetFreeDaily();
    if (_tournament) RaiseAllPropertiesChanged();
    const Engine::Ref<DailyTournamentCellViewModel> self(this);
    _onTournaments = _manager->ListenOnPropertyChanged([self](const std::string& name) {
        // The closure can be called after the cell is gone, so self is tested before the cell is
        // touched. Notices about other manager properties are ignored.
        if (!self || name != "Tournaments" || !self->_manager) return;
        self->_tournament = self->_manager->GetFreeDaily();
        // Raised even when GetFreeDaily found nothing, so that the name and the time turn to none
        // once the free daily is no longer offered.
        self->RaiseAllPropertiesChanged();
    });
}

std::optional<std::string> DailyTournamentCellViewModel::Name() const {
    return _tournament && _tournament->TournamentMetadata ? _tournament->TournamentMetadata->Name : std::nullopt;
}

std::optional<std::string> DailyTournamentCellViewModel::TimeRemaining() const {
    return _tournament ? TournamentMenuTexts::DailyTimeRemaining(*_tournament) : std::nullopt;
}

void DailyTournamentCellViewModel::EnterDailyDiceTournament() {
    // A tap does not depend on Follow having succeeded: a manager or daily that was missing at
    // activation is looked up once more. A record already held is used as it is, and its id is
    // what gets entered.
    if (!_manager) _manager = FindService<TournamentManager>();
    if (!_manager) return;
    if (!_tournament) _tournament = _manager->GetFreeDaily();
    if (!_tournament) return;
    _manager->EnterTournament(TournamentRules::Id(*_tournament), StartContext::TournamentMainMenu);
}

// ---- the lobby's entry ----

void TournamentLobbyMainMenuCellViewModel::Describe(Engine::ClassBuilder<TournamentLobbyMainMenuCellViewModel>& c) {
    using V = TournamentLobbyMainMenuCellViewModel;
    // These two names are raised again as plain strings in OnActivated, so a rename has to be made
    // in both places.
    c.Namespace("Zidavo.Client")
        .Property("SeasonsTournamentName", &V::SeasonsTournamentName)
        .Property("SeasonsTournamentSubtitle", &V::SeasonsTournamentSubtitle);
}

void TournamentLobbyMainMenuCellViewModel::OnActivated() {
    ViewModel::OnActivated();
    auto* manager = FindService<TournamentManager>();
    // The lobby cell subscribes once and keeps that subscription through later activations.
    // Without a manager _onSeasons stays empty, so the next activation tries again.
    if (!manager || _onSeasons) return;
    const Engine::Ref<TournamentLobbyMainMenuCellViewModel> self(this);
    _onSeasons = manager->ListenOnPropertyChanged([self](const std::string& name) {
        if (!self || name != "Seasons") return;
        self->RaisePropertyChanged("SeasonsTournamentName", self->SeasonsTournamentName());
        self->RaisePropertyChanged("SeasonsTournamentSubtitle", self->SeasonsTournamentSubtitle());
    });
}

std::string TournamentLobbyMainMenuCellViewModel::SeasonsTournamentName() const {
    auto* manager = FindService<TournamentManager>();
    // Mixing the manager's result with nullptr makes the conditional yield a temporary, and
    // binding it to a const reference keeps it alive until the function returns. A season without
    // a name falls through to the lobby title.
    const auto& season = manager ? manager->ActiveSeason() : nullptr;
    if (season && season->Season && season->Season->Name) return *season->Season->Name;
    return Localized("MainMenuTournamentLobbyCellTitle", "Tournament Lobby");
}

std::string TournamentLobbyMainMenuCellViewModel::SeasonsTournamentSubtitle() const {
    auto* manager = FindService<TournamentManager>();
    const auto& season = manager ? manager->ActiveSeason() : nullptr;
    if (season && season->Season && season->Season->Subtitle) return *season->Season->Subtitle;
    return Localized("MainMenuTournamentLobbyCellSubtitle", "Play Now!");
}

// ---- one tournament ----

void TournamentMainMenuCellViewModel::Describe(Engine::ClassBuilder<TournamentMainMenuCellViewModel>& c) {
    using V = TournamentMainMenuCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("TournamentName", &V::TournamentName)
        .Property("SubText", &V::SubText)
        .Property("TimeRemaining", &V::TimeRemaining)
        .Property("TournamentAvatar", [](const V& vm) { return vm.TournamentAvatar; })
        .Property("SideImage", [](const V& vm) { return vm.SideImage; })
        .Method("OpenTournament", &V::OpenTournament);
}

void TournamentMainMenuCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    // A value of another type becomes a null record instead of an error, and the texts then come
    // out empty. The record is stored before the raise because the getters read it.
    _tournament = data.TryAs<TournamentPtr>().value_or(nullptr);
    RaiseAllPropertiesChanged();
}

std::string TournamentMainMenuCellViewModel::TournamentName() const {
    return _tournament && _tournament->TournamentMetadata ? _tournament->TournamentMetadata->Name.value_or("") : "";
}

std::string TournamentMainMenuCellViewModel::SubText() const {
    return _tournament && _tournament->TournamentMetadata ? _tournament->TournamentMetadata->Description.value_or("") : "";
}

std::string TournamentMainMenuCellViewModel::TimeRemaining() const {
    // Without an end the cell gets an empty text, where the daily cell's getter gives none.
    if (!_tournament || !_tournament->TournamentMetadata || !_tournament->TournamentMetadata->End) return "";
    return Filled("TournamentEndsIn", "Ends In: {0}",
                  {TimeSpanExtensions::FriendlyText(*_tournament->TournamentMetadata->End - ApproximateServerTime())});
}

// Every class in this file that has a Describe is registered here under the same "Competition"
// group.
void RegisterTournamentMenuCellTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<DailyTournamentCellViewModel>("Competition");
    types.Register<TournamentLobbyMainMenuCellViewModel>("Competition");
    types.Register<TournamentMainMenuCellViewModel>("Competition");
}

}  // namespace Zidavo::Client
