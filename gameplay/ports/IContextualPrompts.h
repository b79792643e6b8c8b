#pragma once

namespace Zidavo::Client {

// The contextual prompts' two checks on the board's road: each shows a
// teaching prompt when one is due and answers true, which stops the roll or
// the submission. Without a registered prompts manager nothing is stopped.
class IContextualPrompts {
public:
    virtual ~IContextualPrompts() = default;
    virtual bool CheckForRollingWithoutHoldingDice() = 0;
    virtual bool CheckForSubmitTurnContextualPrompts() = 0;
    // The weekly score-tips prompt is due: the board raises it after a played
    // turn instead of its between-turns advert.
    virtual bool ShouldShowScoreTipsPrompt() const = 0;
};

}  // namespace Zidavo::Client
