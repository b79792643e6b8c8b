#pragma once
// The social layer's popup confirming that a social-network friend was
// invited into a game (shown by the legacy board after the first turn of a
// game against a phantom opponent). Registered by the social layer; without
// one nothing is shown.
#include <memory>

#include "records/common/ForeignRecords.h"

namespace Zidavo::Client {

class IInviteSentPopup {
public:
    virtual ~IInviteSentPopup() = default;
    virtual void Show(const std::shared_ptr<Duvevoze::Common::InvitableFriendDto>& invitedFriend) = 0;
};

}  // namespace Zidavo::Client
