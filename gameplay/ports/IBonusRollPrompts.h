#pragma once

namespace Zidavo::Client {

// The new-user experience's two bonus-roll prompts on the legacy board: the
// free bonus roll when a turn reaches it, and the reminder once it is used.
// Registered by the tutorial layer; without it no prompt shows.
class IBonusRollPrompts {
public:
    virtual ~IBonusRollPrompts() = default;
    virtual void StartBonusRollNUX() = 0;
    virtual void StartPostBonusRollNUX() = 0;
};

}  // namespace Zidavo::Client
