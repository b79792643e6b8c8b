#pragma once
// Why an inventory changed: the platform's ledger entry types, a value-object
// enumeration of 122 fixed instances with their look-ups, and the plain transfer
// form sent inside a commodity credit request.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "records/model/Model.h"

// Every instance once, in declaration order: member name, internal value (the
// name the server knows; five differ from the member name), the analytics
// transaction type (nullptr for none) and the legacy number (std::nullopt for none).
#define DICE_LEDGER_ENTRY_TYPES(X) \
    X(Unknown, "Unknown", nullptr, 0) \
    X(PurchaseCredit, "PurchaseCredit", "buy", 1) \
    X(PurchaseDebit, "PurchaseDebit", "buy", 2) \
    X(InGameBonus, "InGameBonus", "earn", 3) \
    X(InGameUse, "InGameUse", "consume", 4) \
    X(IncentivizedInvite, "IncentivizedInvite", "incentive", 5) \
    X(HolidayPromotion, "HolidayPromotion", nullptr, 6) \
    X(CustomerServiceAdmin, "CustomerServiceAdmin", nullptr, 7) \
    X(DataMigration, "DataMigration", nullptr, 8) \
    X(AddressBookInvite, "AddressBookInvite", "incentive", 9) \
    X(OfferRedemption, "OfferRedemption", "incentive", 10) \
    X(OfferRedemptionRollback, "OfferRedemptionRollback", nullptr, 11) \
    X(V1Purchase, "V1Purchase", "buy", 12) \
    X(V2Purchase, "V2Purchase", "buy", 13) \
    X(V1RedeemFreeBonusRolls, "V1RedeemFreeBonusRolls", nullptr, 14) \
    X(V1CreditBonusRolls, "V1CreditBonusRolls", nullptr, 15) \
    X(V1DebitBonusRolls, "V1DebitBonusRolls", "consume", 16) \
    X(JoinGameIncentive, "JoinGameIncentive", "incentive", 20) \
    X(ReferralIncentive, "ReferralIncentive", nullptr, 21) \
    X(ReferredUserFinishedGame, "ReferredUserFinishedGame", nullptr, 22) \
    X(Achievement, "Achievement", "earn", 23) \
    X(EndOfGameIncentive, "EndOfGameIncentive", "earn", 24) \
    X(IncentivizedGameStart, "IncentivizedGameStart", "incentive", 25) \
    X(DailyAchievement, "DailyAchievement", "earn", 26) \
    X(SeasonalAchievement, "SeasonalAchievement", "earn", 27) \
    X(EventAchievement, "EventAchievement", "earn", std::nullopt) \
    X(LevelAchievement, "LevelAchievement", "earn", 28) \
    X(TutorialFinishBonus, "TutorialFinishBonus", "earn", 30) \
    X(OnboardingEndGameReward, "OnboardingEndGameReward", "earn", std::nullopt) \
    X(IncentivizedInviteAppRequest, "IncentivizedInviteAppRequest", nullptr, 31) \
    X(GameOverAward, "GameOverAward", "earn", 32) \
    X(TutorialFacebookConnectBonus, "TutorialFacebookConnectBonus", "incentive", 33) \
    X(FacebookConnectAward, "FacebookConnectAward", "incentive", 34) \
    X(OutageCredit, "OutageCredit", nullptr, 40) \
    X(PromoLaunchTool, "PromoLaunchTool", nullptr, 50) \
    X(IncentivizedVideoWatched, "IncentivizedVideoWatched", "incentive", 60) \
    X(HotfixSubscriptionBug, "HotfixSubscriptionBug", nullptr, 70) \
    X(TournamentEntry, "TournamentEntry", "consume", 80) \
    X(TournamentPrize, "TournamentPrize", "earn", 81) \
    X(TournamentBuddiesListPrize, "TournamentBuddiesListPrize", "earn", 82) \
    X(PremiumTournamentEntry, "PremiumTournamentEntry", "consume", 83) \
    X(PremiumTournamentPrize, "PremiumTournamentPrize", "earn", 84) \
    X(PremiumTournamentBuddiesListPrize, "PremiumTournamentBuddiesListPrize", "earn", 85) \
    X(TournamentSeasonPrize, "TournamentSeasonPrize", nullptr, 86) \
    X(UnlockAchievementWithCoins, "UnlockAchievementWithCoins", nullptr, 90) \
    X(IAPCorrection, "IAPCorrection", nullptr, 100) \
    X(SinglePlayerLevelEntryFee, "SinglePlayerLevelEntryFee", "consume", 110) \
    X(SinglePlayerAward, "SinglePlayerAward", "earn", 111) \
    X(InitialCappedInventoryRefil, "InitialCappedInventoryRefil", "earn", 120) \
    X(GiftDebit, "GiftDebit", "gift", 131) \
    X(GiftCredit, "GiftCredit", "gift", 132) \
    X(GiftDebitRollback, "GiftDebitRollback", "gift", 133) \
    X(OrlomaxRandomSkinAward, "OrlomaxRandomSkinAward", nullptr, 140) \
    X(OrlomaxNoAdsForPaidUsers, "OrlomaxNoAdsForPaidUsers", nullptr, 141) \
    X(IncentivizePhoneNumber, "IncentivizePhoneNumber", "incentive", 150) \
    X(AcceptAid, "AcceptAid", "gift", 160) \
    X(RequestAid, "RequestAid", "gift", 161) \
    X(RemoveUnknownScratcher, "RemoveUnknownScratcher", nullptr, 170) \
    X(AddKnownScrather, "AddKnownScrather", nullptr, 171) \
    X(ClearAndroidScratchers, "ClearAndroidScratchers", nullptr, 172) \
    X(RetentionBonus, "RetentionBonus", "earn", 180) \
    X(CollectibleRewards, "CollectibleRewards", nullptr, 190) \
    X(StatCompetitionPrize, "StatCompetitionPrize", "earn", 200) \
    X(Redemption, "Redemption", nullptr, 201) \
    X(VavaRarudaZizovaziPrize, "VavaRarudaZizovaziPrize", "earn", 202) \
    X(VavaRarudaZizovaziSpend, "VavaRarudaZizovaziSpend", "consume", 203) \
    X(VavaRarudaZizovaziInGameUse, "VavaRarudaZizovaziInGameUse", "consume", 204) \
    X(VavaRarudaZizovaziPayAhead, "VavaRarudaZizovaziPayAhead", "consume", 205) \
    X(SitAndGoTournamentEntry, "SitAndGoTournamentEntry", "consume", 210) \
    X(SitAndGoPrize, "SitAndGoPrize", "earn", 211) \
    X(PhantomGameJoin, "PhantomGameJoin", "incentive", 212) \
    X(CommunityEventPrize, "CommunityEventPrize", "earn", 213) \
    X(CommunityEventPvPPrize, "CommunityEventPvPPrize", "earn", 214) \
    X(RankedPlayAnte, "RankedPlayAnte", "consume", 220) \
    X(RankedPlayWin, "RankedPlayWin", "earn", 221) \
    X(RankedPlayLevelPrize, "RankedPlayLevelPrize", "earn", 222) \
    X(RankedPlayTierPrize, "RankedPlayTierPrize", "earn", 223) \
    X(RankedPlayGameOverNoSeason, "RankedPlayGameOverNoSeason", nullptr, 224) \
    X(DoOver, "DoOver", "consume", 230) \
    X(IncentivizedDoOverUsage, "IncentivizedDoOverUsage", nullptr, 231) \
    X(CreateTeam, "CreateTeam", "consume", 240) \
    X(TeamPrizeLeaderboardPrize, "TeamPrizeLeaderboardPrize", nullptr, 241) \
    X(GachaMechanic, "GachaMechanic", "earn", 250) \
    X(IncentivizedPlayOnMobile, "IncentivizedPlayOnMobile", nullptr, 251) \
    X(DebugMenu, "DebugMenu", "earn", 260) \
    X(EnergyRecharge, "EnergyRecharge", "buy", 270) \
    X(GiftBoxPurchase, "GiftBoxPurchase", "buy", 280) \
    X(BonusRoundAccess, "BonusRoundAccess", "consume", 400) \
    X(BonusRoundReplay, "BonusRoundReplay", "consume", 401) \
    X(EndGameReward, "EndGameReward", "earn", 402) \
    X(DmsSeasonPrize, "DmsSeasonPrize", nullptr, std::nullopt) \
    X(VavaRarudaZizovaziDynamicPrize, "VavaRarudaZizovaziDynamicPrize", "earn", std::nullopt) \
    X(PrizeBoxReward, "PrizeBoxReward", "earn", std::nullopt) \
    X(ClaimPrizeBox, "ClaimPrizeBox", "consume", std::nullopt) \
    X(GiftingGameReward, "GiftingGameReward", "gift", std::nullopt) \
    X(GiftingGameDebit, "GiftingGameDebit", "gift", std::nullopt) \
    X(GiftingGameRefund, "GiftingGameRefund", "gift", std::nullopt) \
    X(WeeklyChallengeReward, "WeeklyChallengeReward", "earn", std::nullopt) \
    X(PushNotificationIncentive, "PushNotificationIncentive", "earn", std::nullopt) \
    X(PvPWageringChallenge, "WagerPlaced", "consume", std::nullopt) \
    X(PvPWageringAcceptChallenge, "WagerAccepted", "consume", std::nullopt) \
    X(PvPWageringRefund, "WagerRejected", "earn", std::nullopt) \
    X(PvPWageringGameEndPayout, "WagerWon", "earn", std::nullopt) \
    X(BossChallengeRetry, "BossChallengeRetry", "consume", std::nullopt) \
    X(BossChallengeReward, "BossChallengeReward", "earn", std::nullopt) \
    X(BossChallengeInGameUse, "BossChallengeInGameUse", "consume", std::nullopt) \
    X(LuckyDiceReward, "LuckyDiceReward", "earn", std::nullopt) \
    X(RemoveLegacyScratcher, "RemoveLegacyScratcher", "consume", std::nullopt) \
    X(RedeemLegacyScratcher, "RedeemLegacyScratcher", "earn", std::nullopt) \
    X(RedeemScratcher, "RedeemScratcher", "consume", std::nullopt) \
    X(TreeClimbFixedReward, "TreeClimbFixedReward", "earn", std::nullopt) \
    X(TreeClimbTimedReward, "TreeClimbTimedReward", "earn", std::nullopt) \
    X(TreeClimbPayAhead, "TreeClimbPayAhead", "consume", std::nullopt) \
    X(TreeClimbPayAheadRefund, "TreeClimbPayAheadRefund", "gift", std::nullopt) \
    X(TreeClimbCompletion, "TreeClimbCompletion", "earn", std::nullopt) \
    X(TreeClimbGame, "TreeClimbGame", "earn", std::nullopt) \
    X(Subscription, "Subscription", "buy", std::nullopt) \
    X(ClubCreation, "ClubCreation", "buy", std::nullopt) \
    X(ClubImage, "ClubImage", "buy", std::nullopt) \
    X(ClubPerk, "ClubPerk", "gift", std::nullopt) \
    X(ClubLeveledUp, "ClubLevelUpAward", "earn", std::nullopt) \
    X(QuorvelCreditCommodity, "QuorvelCreditCommodity", "gift", std::nullopt)

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

struct LedgerEntryTypeDto;

struct LedgerEntryType : RecordOf<LedgerEntryType> {
    // Name of the entry type on the server.
    Text InternalValue;
    // Transaction category of the analytics backend ("buy", "earn", "consume",
    // "incentive" or "gift"); absent for types without one.
    Text VarnexTransactionType;
    // Number of the type in the older numeric form.
    std::optional<int32_t> LegacyValue;

    // Empty, for the decoder: an instance read from a message is a separate
    // object that the tables never hold.
    LedgerEntryType() = default;
    LedgerEntryType(Text internalValue, Text varnexTransactionType, std::optional<int32_t> legacyValue)
        : InternalValue(std::move(internalValue)),
          VarnexTransactionType(std::move(varnexTransactionType)),
          LegacyValue(legacyValue) {}

    // The fixed instances. They are created together, once, on the first use of
    // any of them or of the tables, and are never changed afterwards: records
    // share them, so nobody may write to one.
#define DICE_LEDGER_ENTRY_TYPE_ACCESSOR_(Name, Internal, Type, Legacy) static const Ptr<LedgerEntryType>& Name();
    DICE_LEDGER_ENTRY_TYPES(DICE_LEDGER_ENTRY_TYPE_ACCESSOR_)
#undef DICE_LEDGER_ENTRY_TYPE_ACCESSOR_

    // Every instance once, in declaration order.
    static const std::vector<Ptr<LedgerEntryType>>& List();
    // Instances by legacy value (only those that have one).
    static const std::map<int32_t, Ptr<LedgerEntryType>>& LegacyValueDictionary();
    // Instances by internal value.
    static const std::map<std::string, Ptr<LedgerEntryType>>& ValueDictionary();

    // False for an absent record or one that is not a ledger entry type;
    // otherwise the internal values compare exactly (absent equals absent).
    bool Equals(const RecordModel::Record* other) const;
    // -1 for an absent internal value, else the hash of its text.
    int32_t GetHashCode() const;

    // Records share the named instances: a read from the wire always makes a
    // new instance instead of filling the one that a field holds, so that no
    // message can rewrite a named instance for everyone (see RecordCodec.h).
    static constexpr bool ReadsAsNewInstance = true;

    // The transfer form: absent for an absent entry type, else a new record with
    // the three properties copied.
    static Ptr<LedgerEntryTypeDto> ToDto(const Ptr<LedgerEntryType>& type);

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(InternalValue, 1),
            DICE_FIELD(VarnexTransactionType, 2),
            DICE_FIELD(LegacyValue, 3),
        };
    }
};

// The same instance or both absent; one absent: false; else by internal value.
bool operator==(const Ptr<LedgerEntryType>& a, const Ptr<LedgerEntryType>& b);
bool operator==(const LedgerEntryType& a, const LedgerEntryType& b);

// The plain transfer form of a ledger entry type, sent inside a commodity credit
// request. Unlike LedgerEntryType it keeps reference identity.
struct LedgerEntryTypeDto : RecordOf<LedgerEntryTypeDto> {
    Text InternalValue;
    Text VarnexTransactionType;
    std::optional<int32_t> LegacyValue;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(InternalValue, 1),
            DICE_FIELD(VarnexTransactionType, 2),
            DICE_FIELD(LegacyValue, 3),
        };
    }
};

}  // namespace Duvevoze::Common
