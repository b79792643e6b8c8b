/*
 * Holds the shared empty collections and converts a turn's dice between throws and one flat list.
 * The plain pair keeps missing dice as entries and ignores a list it cannot split. The wire pair,
 * which the field table uses for field 102, leaves missing dice out and refuses a partial throw
 * before handing over to the plain setter.
 */
#include "records/tower/TowerGameModels.h"

#include <string>

namespace Duvevoze::Zidavo::Common {

const Map<std::string, std::string>& EquippedVanityItemsModel::Empty() {
    static const Map<std::string, std::string> empty = RecordModel::MakeMap<std::string, std::string>();
    return empty;
}

const MutateGameResponse::Achievements& MutateGameResponse::EmptyAchievements() {
    // CompletedAchievements() hands out this same array, so an entry added through it would show
    // up in every reply that stores none.
    static const Achievements empty = RecordModel::MakeArray<Ptr<Duvevoze::Common::AchievementWithProgress>>();
    return empty;
}

const PlayTurnResponse::Rewards& PlayTurnResponse::EmptyRewards() {
    static const Rewards empty = RecordModel::MakeArray<Ptr<Duvevoze::Common::GrantedRewardDto>>();
    return empty;
}

const PlayTurnResponse::Achievements& PlayTurnResponse::EmptyAchievements() {
    static const Achievements empty = RecordModel::MakeArray<Ptr<Duvevoze::Common::AchievementWithProgress>>();
    return empty;
}

Array<Ptr<Roll>> PlayTurnRequest::GetRollsFlattened() const {
    if (!Rolls) return nullptr;
    auto flat = RecordModel::MakeArray<Ptr<Roll>>();
    for (const auto& roll : *Rolls) {
        if (!roll) throw RecordModel::RecordConversionError("PlayTurnRequest.RollsFlattened: a roll is missing");
        flat->insert(flat->end(), roll->begin(), roll->end());
    }
    return flat;
}

void PlayTurnRequest::SetRollsFlattened(Array<Ptr<Roll>> value) {
    // Seven dice leave the earlier Rolls in place, and so does an empty list: this setter cannot
    // clear a turn.
    if (!value || value->empty() || value->size() % DicePerThrow != 0) return;
    auto rolls = RecordModel::MakeArray<Array<Ptr<Roll>>>();
    // The size check keeps i + 4 in range: with ten dice i is 0, then 5, and the last index read
    // is 9.
    for (size_t i = 0; i < value->size(); i += DicePerThrow)
        rolls->push_back(RecordModel::MakeArray<Ptr<Roll>>({(*value)[i], (*value)[i + 1], (*value)[i + 2],
                                                             (*value)[i + 3], (*value)[i + 4]}));
    Rolls = std::move(rolls);
}

Array<Ptr<Roll>> PlayTurnRequest::GetThrowsOnTheWire() const {
    if (!Rolls) return nullptr;
    // The throws joined whatever their lengths (four dice beside six travel
    // as ten fields), a missing die left out. A missing throw has no form.
    auto flat = RecordModel::MakeArray<Ptr<Roll>>();
    // Counts by index so that the error can name the missing throw, the first being 0.
    for (size_t i = 0; i < Rolls->size(); ++i) {
        const auto& group = (*Rolls)[i];
        if (!group)
            throw RecordModel::RecordConversionError("PlayTurnRequest.Rolls: throw " + std::to_string(i) +
                                                     " is missing; a turn travels only as throws of dice");
        for (const auto& die : *group)
            if (die) flat->push_back(die);
    }
    return flat;
}

void PlayTurnRequest::SetThrowsOnTheWire(Array<Ptr<Roll>> value) {
    // Dice that make no whole throws of five would be dropped without a
    // word; the read refuses them instead. [dc:turn-throws-whole]
    if (value && value->size() % DicePerThrow != 0)
        throw RecordModel::RecordConversionError("PlayTurnRequest.RollsFlattened: " + std::to_string(value->size()) +
                                                 " dice are no whole throws of five");
    // Zero dice pass the check above as well, so none and an empty list get here and change
    // nothing.
    SetRollsFlattened(std::move(value));
}

}  // namespace Duvevoze::Zidavo::Common
