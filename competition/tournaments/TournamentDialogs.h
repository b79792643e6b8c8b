#pragma once
// The two small screens of a tournament entry. TournamentConfirmViewModel asks
// the player to confirm a paid entry, showing the buy-in and the grand prize;
// TournamentCommodityNeededViewModel states how much of the entry commodity is
// missing. Both show the option the player would pay with (the first one the
// inventory affords, else the first visible one), the one the entry charges.
// [dc:tournament-price-shown-charged]
//
//   TournamentConfirmViewModel::ShowConfirmDialog(dto, [] { /* OK */ }, nullptr);
//
// Main thread.
#include <functional>
#include <optional>
#include <string>

#include "competition/tournaments/TournamentRules.h"
#include "engine/Reflection.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class TournamentConfirmViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TournamentConfirmViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TournamentConfirmViewModel>& c);
    // The registered dialog, filled and pushed (isolated, back allowed);
    // nothing without one. False when there was none.
    static bool ShowConfirmDialog(TournamentPtr tournamentData, std::function<void()> onOk,
                                  std::function<void()> onCancel);

    const TournamentPtr& TournamentData() const { return _tournament; }
    void SetTournamentData(TournamentPtr tournament);
    std::function<void()> OnOkCallback;
    std::function<void()> OnCancelCallback;

    // "Tournament buy-in: {0} {1}"; none without a record, metadata or price.
    std::optional<std::string> TournamentBuyIn() const;
    // "Grand Prize: {0} {1}"; none without a record or a first reward.
    std::optional<std::string> GrandPrize() const;
    void OnOK();
    void OnCancel();
    void OnPressBack() { OnCancel(); }
    // The scene's load message: the dialog joins the registry and `Views`.
    void OnLoaded();

protected:
    void OnTeardown() override;

private:
    TournamentPtr _tournament;
    bool _registered = false;
};

class TournamentCommodityNeededViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TournamentCommodityNeededViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TournamentCommodityNeededViewModel>& c);

    const TournamentPtr& TournamentData() const { return _tournament; }
    void SetTournamentData(TournamentPtr tournament);
    // "You need an additional {0}{1} to enter this tournament."
    std::optional<std::string> CommodityNeeded() const;
    // "Buy more {0} in the store!"
    std::optional<std::string> GetMore() const;

protected:
    void OnCreated() override;

private:
    TournamentPtr _tournament;
};

void RegisterTournamentDialogTypes();

}  // namespace Zidavo::Client
