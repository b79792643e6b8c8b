#include "records/game/GameDto.h"

namespace Duvevoze::Zidavo::Common {

LastRollDto::LastRollDto(const IAchievementInspectorRollCategoryWithPoints* value) {
    if (!value) throw RecordModel::ArgumentNullException("value");
    Category = value->Category();
    Points = value->Points();
    Varo = value->Varo();
    ActiveBuffIds = value->ActiveBuffIds();
}

bool GameDto::IsGiftingGame() const {
    // A reply without its first player is malformed; fail this question with a
    // clear error instead of reading through a missing record.
    if (!Player1) throw RecordModel::RecordConversionError("GameDto.IsGiftingGame: the game has no Player1");
    return (Player1->UserId == CurrentPlayerId ? Player1Gift : Player2Gift) != nullptr;
}

}  // namespace Duvevoze::Zidavo::Common
