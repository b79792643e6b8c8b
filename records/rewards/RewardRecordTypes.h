#pragma once
// Every record of rewards, the reward inbox, prize boxes, the end-of-game reward context, buffs and inbox messages.

#include "records/rewards/BuffAndInboxRecords.h"
#include "records/rewards/EndGameRewardContext.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "records/rewards/RewardRecords.h"
#include "records/model/TypeList.h"

namespace Duvevoze::Common {

using RewardRecordTypes = RecordModel::TypeList<
    RewardModel, GrantedRewardDto, RewardInboxEntryDto, RewardInboxEntryModel, RewardInboxResponse,
    UnclaimedRewardsResponse, ClaimRewardResponse, PrizeBoxes::PrizeBoxLootDto, PrizeBoxes::PrizeBoxTypeDto,
    PrizeBoxes::PrizeBoxContentDto, PrizeBoxes::PrizeBoxDto, PrizeBoxes::PrizeBoxesResponse,
    PrizeBoxes::PrizeBoxTypeResponse, PrizeBoxes::PrizeBoxTypesResponse, ScratcherManifestResponse,
    RedeemScratcherResponse, EndGameRewardContext, Modules::Buffs::BuffDto, Modules::Buffs::BuffsManifest,
    Modules::Buffs::UserBuffDto, Modules::Buffs::UserBuffResponse, Modules::Inbox::CallToActionDto,
    Modules::Inbox::RewardMessageDto, Modules::Inbox::MailMessageDto, Modules::Inbox::DeeplinkMessageDto,
    Modules::Inbox::InboxResponse>;

}  // namespace Duvevoze::Common
