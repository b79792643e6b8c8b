#pragma once
// The busy overlay: a spinner with the text of the oldest operation still
// under way. It follows IndeterminateOperationChangedEvent from its first
// frame to its teardown and fires the trigger "In" when the first operation
// starts and "Out" when the last one completes (the layout animates on them).
//
// Developer command "indeterminate": shows or hides a dummy operation.
#include <memory>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "engine/ui/Signal.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace Zidavo::Client {

class IndeterminateOperationsViewModel : public KivoGUI::ViewModel, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(IndeterminateOperationsViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<IndeterminateOperationsViewModel>& c);

    // The text of the oldest operation under way; none (an empty value) while
    // nothing is under way.
    Engine::Value OperationText() const;
    // At least one operation is under way.
    bool IsIn() const { return !_operations.empty(); }
    std::size_t OperationCount() const { return _operations.size(); }

    bool HandlesDebugCommandsWhileInactive() const override { return true; }
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;
    void ToggleDummyIndeterminate();

    // Raised after each change has been applied (and after "In" / "Out"), for
    // front-ends without a layout (the terminal).
    Engine::UI::Signal<> Changed;

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    void HandleChange(const IndeterminateOperationChangedEvent& e);

    // Insertion order: the first entry is the oldest operation under way.
    std::vector<std::shared_ptr<IndeterminateOperation>> _operations;
    std::shared_ptr<IndeterminateOperation> _dummyOp;
    Duvevoze::Client::Services::DomainEventSubscription _onChanged;
};

}  // namespace Zidavo::Client
