#pragma once
// The developer command "AutoplayTc": plays the tree-climb game on screen to
// its end, one turn at a time, each turn waiting for the board to report it
// played (`PlayedTurnEvent`). On the common board it rolls, picks each
// category the player has not scored yet in the categories' order and
// submits; on the legacy tree-climb board it rolls and plays the dice into
// each score cell not yet locked. Any other game is refused with a log line.
//
//   CommandRegistry::Instance().Execute("AutoplayTc");
//
// A component of the tree climb's screens; its command is registered only
// outside release builds. Main thread.
#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace Zidavo::Client {

class TreeClimbAutoplay : public Engine::Component, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(TreeClimbAutoplay, Engine::Component)
public:
    static constexpr const char* NotInGameMessage = "You need to be in a tree climb game for the cheat to work!";
    static void Describe(Engine::ClassBuilder<TreeClimbAutoplay>& c);

    // Starts playing the game on screen; false (and the log line) when no tree-climb game is.
    bool AutoplayTreeClimbGame();
    bool IsAutoplaying() const { return _autoplayRoutine.IsRunning(); }
    // A turn was submitted and its PlayedTurnEvent has not come yet.
    bool IsWaitingForTurnFinish() const { return _cheat_shouldWaitForTurnFinish; }

    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    Engine::Routine AutoplayCommonBoard();
    Engine::Routine AutoplayLegacyBoard();

    bool _cheat_shouldWaitForTurnFinish = false;
    Engine::RoutineHandle _autoplayRoutine;
    Duvevoze::Client::Services::DomainEventSubscription _onPlayedTurn;
};

void RegisterTreeClimbAutoplayTypes();

}  // namespace Zidavo::Client
