#pragma once
// PurchaseThanksViewModel: the popup that thanks the player for a credited
// purchase and lists what the server added, one line per picture. It waits
// hidden in the store's scene; a purchase with maze coins waits (up to 10 s)
// for the maze currency first. Outside release builds the developer command
// "simulateIAP <key> <amount>" raises a credit as if one had been made.
//
// Main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "core/events/IDomainEvent.h"
#include "engine/Routine.h"
#include "records/economy/InventoryRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

struct PurchaseThanksPromptDismissEvent : Duvevoze::Common::IDomainEvent {};

class PurchaseThanksViewModel : public KivoGUI::ViewModel, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(PurchaseThanksViewModel, KivoGUI::ViewModel)
public:
    static constexpr float MazeWaitSeconds = 10;
    static void Describe(Engine::ClassBuilder<PurchaseThanksViewModel>& c);

    // The lines of what was added; none when there is nothing to show.
    std::optional<std::string> ItemsAddedText() const;
    std::string ItemsAddedTextShown() const { return ItemsAddedText().value_or(""); }
    void Dismiss();
    void SimulateIAP(const std::string& commodityKey, int amount);
    bool HandlesDebugCommandsWhileInactive() const override { return true; }
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;
    // Shown: pushed and not dismissed since.
    bool IsShowing() const { return _showing; }
    // How often the thanks were presented.
    int Presentations() const { return _presentations; }

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    void OnCredited(const std::shared_ptr<const Duvevoze::Common::InventoryAdjustmentDto>& adjustments);
    void Present();
    Engine::Routine PresentOnceMazeCurrencyLoads(Engine::Ref<PurchaseThanksViewModel> self);

    std::shared_ptr<const Duvevoze::Common::InventoryAdjustmentDto> _adjustments;
    bool _showing = false;
    int _presentations = 0;
    bool _commandsRegistered = false;
    Duvevoze::Client::Services::DomainEventSubscription _onCredited;
};

}  // namespace Zidavo::Client
