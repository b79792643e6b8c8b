#include "records/tower/TowerGameModels.h"

namespace Duvevoze::Zidavo::Common {

const Map<std::string, std::string>& EquippedVanityItemsModel::Empty() {
    static const Map<std::string, std::string> empty = RecordModel::MakeMap<std::string, std::string>();
    return empty;
}

const MutateGameResponse::Achievements& MutateGameResponse::EmptyAchievements() {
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
    constexpr size_t DicePerRoll = 5;
    if (!value || value->empty() || value->size() % DicePerRoll != 0) return;
    auto rolls = RecordModel::MakeArray<Array<Ptr<Roll>>>();
    for (size_t i = 0; i < value->size(); i += DicePerRoll)
        rolls->push_back(RecordModel::MakeArray<Ptr<Roll>>({(*value)[i], (*value)[i + 1], (*value)[i + 2],
                                                             (*value)[i + 3], (*value)[i + 4]}));
    Rolls = std::move(rolls);
}

}  // namespace Duvevoze::Zidavo::Common
