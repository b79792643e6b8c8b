#pragma once
// One player's avatar as boards and overlays hand it to the avatar view: the
// id, level, picture, name and the equipped vanity items. A value, compared
// field by field, the equipped-items record by identity: a new record (even
// with the same contents) is a new avatar, and the avatar loads its frame again.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "records/model/Types.h"
#include "records/user/UserRecords.h"

namespace Duvevoze::Zidavo::Common {
struct PlayerDto;
}

namespace Zidavo::Client {

struct AvatarData {
    int32_t PlayerId = 0;
    int32_t Level = 0;
    RecordModel::Text PictureUrl;
    RecordModel::Text PlayerName;
    RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems> EquippedVanityItems;

    AvatarData() = default;
    // The equipped items come before the name, as the boards build it.
    AvatarData(int32_t playerId, int32_t level, RecordModel::Text pictureUrl,
               RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems> equippedVanityItems, RecordModel::Text playerName)
        : PlayerId(playerId), Level(level), PictureUrl(std::move(pictureUrl)), PlayerName(std::move(playerName)),
          EquippedVanityItems(std::move(equippedVanityItems)) {}

    // The name is not looked at.
    bool IsEmpty() const { return PlayerId == 0 && Level == 0 && !PictureUrl && !EquippedVanityItems; }
    bool operator==(const AvatarData&) const = default;
};

// The avatar view as the screens of the layers below the vanity items find it
// among their children (the vanity layer's AvatarViewModel): handed one
// player's record, it shows that player's picture, frame and level.
//
//   for (auto* view : root.GetComponentsInChildren<KivoGUI::ViewModel>(true))
//       if (auto* avatar = dynamic_cast<IAvatarView*>(view)) avatar->ShowPlayer(player);
class IAvatarView {
public:
    virtual ~IAvatarView() = default;
    // None hides the avatar.
    virtual void ShowPlayer(const RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto>& player) = 0;
};

}  // namespace Zidavo::Client
