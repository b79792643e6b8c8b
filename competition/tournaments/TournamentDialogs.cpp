/*
 * Fills two tournament dialogs from a tournament record and turns what is missing in it into
 * absent text rather than an error. The confirmation dialog is looked up in the registry, which it
 * joins when its scene loads; if it is not there yet, the scene is requested and the same call is
 * repeated once it is in. OK and Cancel both take the dialog off the view stack and then run the
 * caller's callback. Prices in both dialogs come from the same entry cost rule, so the amounts
 * they quote start from the same option.
 */
#include "competition/tournaments/TournamentDialogs.h"

#include "competition/CompetitionSupport.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/Reflection.h"
#include "gameplay/ports/Registry.h"
#include "services/economy/InventoryService.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

using Competition::CommodityIcon;
using Competition::Filled;
using Competition::TextValue;
using Duvevoze::Common::CommonServiceFactory;

namespace {

// Does nothing when no view stack is registered, so the OK and Cancel callbacks still run in that
// case.
void PopDialog() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

}  // namespace

// ---- confirmation ----

void TournamentConfirmViewModel::Describe(Engine::ClassBuilder<TournamentConfirmViewModel>& c) {
    // The two text getters go through TextValue because they return an optional string, while the
    // record is bound directly with its setter.
    c.Namespace("Zidavo.Client")
        .Property("TournamentData", &TournamentConfirmViewModel::TournamentData, &TournamentConfirmViewModel::SetTournamentData)
        .Property("TournamentBuyIn", [](const TournamentConfirmViewModel& vm) { return TextValue(vm.TournamentBuyIn()); })
        .Property("GrandPrize", [](const TournamentConfirmViewModel& vm) { return TextValue(vm.GrandPrize()); })
        .Method("OnOK", &TournamentConfirmViewModel::OnOK)
        .Method("OnCancel", &TournamentConfirmViewModel::OnCancel)
        .Method("OnPressBack", &TournamentConfirmViewModel::OnPressBack)
        .Method("OnLoaded", &TournamentConfirmViewModel::OnLoaded);
}

// The result only tells whether the dialog was shown at once: after false it may still appear
// later, when its scene has loaded.
bool TournamentConfirmViewModel::ShowConfirmDialog(TournamentPtr tournamentData, std::function<void()> onOk,
                                                   std::function<void()> onCancel) {
    auto* dialog = KivoGUI::Views::FromRegistry<TournamentConfirmViewModel>();
    if (!dialog) {
        // Its scene loads on demand: shown once it is in; nothing without a loader that lists it.
        // [dc:confirm-dialog-scene-on-demand]
        Competition::LoadScreen("TournamentConfirmViewModel",
                                [tournamentData, onOk, onCancel](KivoGUI::ViewModel& loaded) mutable {
                                    // The registry is checked again because the repeated call
                                    // looks there: without an entry it would request the load
                                    // anew, over and over. The captures are moved out, so this
                                    // callback can show the dialog only once.
                                    if (dynamic_cast<TournamentConfirmViewModel*>(&loaded) &&
                                        KivoGUI::Views::FromRegistry<TournamentConfirmViewModel>())
                                        ShowConfirmDialog(std::move(tournamentData), std::move(onOk), std::move(onCancel));
                                });
        return false;
    }
    // Both callbacks are replaced at every showing, so a null one also clears what an earlier
    // caller left. The record goes in before the push, so the dialog is already filled when it
    // appears.
    dialog->OnOkCallback = std::move(onOk);
    dialog->OnCancelCallback = std::move(onCancel);
    dialog->SetTournamentData(std::move(tournamentData));
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(dialog, /*isIsolated=*/true, /*allowBack=*/true);
    return true;
}

void TournamentConfirmViewModel::SetTournamentData(TournamentPtr tournament) {
    _tournament = std::move(tournament);
    RaiseAllPropertiesChanged();
}

std::optional<std::string> TournamentConfirmViewModel::TournamentBuyIn() const {
    if (!_tournament || !_tournament->TournamentMetadata) return std::nullopt;
    const auto cost = TournamentRules::GetMyEntryCost(*_tournament);
    if (!cost) return std::nullopt;
    return Filled("TournamentConfirmationBuyIn", "Tournament buy-in: {0} {1}",
                  {std::to_string(TournamentRules::Truncated(cost->Quantity)), CommodityIcon(cost->Key)});
}

// Only the first reward of the first standing is named: with rewards of 1000 and 5 there, the text
// shows 1000.
std::optional<std::string> TournamentConfirmViewModel::GrandPrize() const {
    if (!_tournament || !_tournament->Standings || _tournament->Standings->empty()) return std::nullopt;
    const auto& first = _tournament->Standings->front();
    if (!first || !first->Rewards || first->Rewards->empty() || !first->Rewards->front()) return std::nullopt;
    const auto& reward = first->Rewards->front();
    return Filled("TournamentConfirmationPrize", "Grand Prize: {0} {1}",
                  {std::to_string(TournamentRules::Truncated(reward->Quantity)), CommodityIcon(reward->Key)});
}

void TournamentConfirmViewModel::OnOK() {
    // Popped first, so that the board the entry opens comes above the screen under the dialog.
    auto action = OnOkCallback;
    PopDialog();
    if (action) action();
}

void TournamentConfirmViewModel::OnCancel() {
    // A local copy, because the callback may show this dialog again, and that would overwrite the
    // member while its function is still running.
    auto action = OnCancelCallback;
    PopDialog();
    if (action) action();
}

void TournamentConfirmViewModel::OnLoaded() {
    // The flag keeps a repeated load message from registering the dialog twice; the `Views` entry
    // is simply set again.
    if (!_registered) {
        _registered = true;
        CommonServiceFactory::Register<TournamentConfirmViewModel>(*this);
    }
    if (auto* views = FindService<KivoGUI::Views>()) views->Set<TournamentConfirmViewModel>(this);
}

void TournamentConfirmViewModel::OnTeardown() {
    // Unregisters only what OnLoaded registered, so a dialog torn down before its scene reported
    // loading leaves the registry alone.
    if (_registered) CommonServiceFactory::Unregister<TournamentConfirmViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

// ---- commodity needed ----

void TournamentCommodityNeededViewModel::Describe(Engine::ClassBuilder<TournamentCommodityNeededViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("CommodityNeeded", [](const TournamentCommodityNeededViewModel& vm) { return TextValue(vm.CommodityNeeded()); })
        .Property("GetMore", [](const TournamentCommodityNeededViewModel& vm) { return TextValue(vm.GetMore()); });
}

void TournamentCommodityNeededViewModel::OnCreated() {
    ViewModel::OnCreated();
    // Starts with an empty record instead of null, so TournamentData() can be dereferenced before
    // a record is set. The text getters still test for null, since SetTournamentData accepts it.
    _tournament = std::make_shared<ClientTournamentDto>();
}

void TournamentCommodityNeededViewModel::SetTournamentData(TournamentPtr tournament) {
    _tournament = std::move(tournament);
    RaiseAllPropertiesChanged();
}

std::optional<std::string> TournamentCommodityNeededViewModel::CommodityNeeded() const {
    if (!_tournament || !_tournament->TournamentMetadata) return std::nullopt;
    const auto cost = TournamentRules::GetMyEntryCost(*_tournament);
    if (!cost) return std::nullopt;
    const auto inventory = Duvevoze::Client::Services::InventoryService::Instance().Inventory();
    // Without an inventory or a commodity key the player counts as holding none, and the full
    // price is shown as missing. With a price of 50 and 20 held, the text asks for 30 more.
    const int32_t held = inventory && cost->Key ? inventory->GetQuantity(*cost->Key) : 0;
    return Filled("TournamentCommodityNeeded", "You need an additional {0}{1} to enter this tournament.",
                  {std::to_string(TournamentRules::Truncated(cost->Quantity) - held), CommodityIcon(cost->Key)});
}

std::optional<std::string> TournamentCommodityNeededViewModel::GetMore() const {
    if (!_tournament || !_tournament->TournamentMetadata) return std::nullopt;
    const auto cost = TournamentRules::GetMyEntryCost(*_tournament);
    if (!cost) return std::nullopt;
    return Filled("TournamentGetMore", "Buy more {0} in the store!", {CommodityIcon(cost->Key)});
}

void RegisterTournamentDialogTypes() {
    Engine::TypeRegistry::Instance().Register<TournamentConfirmViewModel>("Competition");
    Engine::TypeRegistry::Instance().Register<TournamentCommodityNeededViewModel>("Competition");
}

}  // namespace Zidavo::Client
