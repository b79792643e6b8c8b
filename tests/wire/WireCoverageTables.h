#pragma once
// The named exceptions of the standing wire check (WireCoverageTest.cpp):
// what is off the wire on purpose, and what is still to be mapped. Rows of the
// "still to be mapped" tables go as their records and keys get their
// routines; the check fails on a row that no longer holds.

#include <string_view>

namespace WireTest::WireCoverage {

struct FieldRow {
    std::string_view Name;  // "Record.Field"
    std::string_view Why;
};

struct RecordRow {
    std::string_view Name;  // the record's short name
    std::string_view Why;
};

struct KeyRow {
    int Key;
    std::string_view Name;  // the key table's name, checked
    std::string_view Why;
};

// ---- Off the wire on purpose ------------------------------------------------

// Fields kept on the device only.
inline constexpr FieldRow ClientOnlyFields[] = {
    {"OpenResponse.SessionId", "the session id comes in the reply's headers, not in the message"},
    {"OpenResponse.Demographics", "filled on the device after the session opens; the message has no such part"},
    {"OpenResponse.PusherChannel", "made on the device from the user id; the message has no such part"},
    {"OpenResponse.WhenUserLinkedToGame", "kept by the device for its own bookkeeping; never sent"},
    {"PropertyGroupApiModel.Properties", "untyped values parsed from the JSON text that travels instead"},
    {"StatsResponse.Stats", "untyped values the device derives; the named texts travel instead"},
    {"CommodityCredit.Metadata", "untyped values the device attaches to a credit; the message has no such part"},
    {"Inventory.InventoryItems", "the holdings live in memory only; the stored layout carries no field"},
    {"PlayerDto.Rolls", "nested throws; the wire carries them as the computed rolls map instead"},
    {"ClientGameState.Rolls", "nested throws; the wire carries them as the computed rolls map instead"},
    {"TurnCreateRequest.Rolls", "nested throws; the wire carries them as the computed rolls map instead"},
    {"TurnState.Rolls", "write-only; the turn's throws travel in its own computed form"},
    {"PlayTurnRequest.Rolls", "nested throws; the wire carries them joined in one computed field"},
    {"RecurringSettingModel.WeekdayIndices", "the recurring days are worked out on the device; never sent"},
    {"DuvevozeEventCategory.LegacyValue", "the category travels by its name; the old number is the named member's own"},
    {"RewardInboxItemTypeV2.LegacyValue", "the kind travels by its name; the old number is the named member's own"},
    {"UserSubscriptionDto.ReceiptInfo", "no layout is given for the receipt; its field number is left unused"},
    {"UserSubscriptionDto.IsTrial", "no layout is given for the trial flag; its field number is left unused"},
    {"UserSubscriptionDto.UsedTrial", "no layout is given for the used-trial flag; its field number is left unused"},
};

// Records that are no wire type at all: nothing sends, receives or stores them
// through the model.
inline constexpr RecordRow NotWireTypes[] = {
    {"StatsBarDto", "a view model of the statistics screen, filled on the device"},
    {"StoreListRequest", "the store's choice of storefronts, made and used on the device; no request sends it"},
};

// Records that are wire types but whose layout nobody gives; their keys are
// in KeysWithoutLayout. No numbers are made up for them.
inline constexpr RecordRow RecordsWithoutLayout[] = {
    {"SubscriptionReceiptInfoDto", "no layout is given for the subscription receipt"},
    {"TrialSubscriptionEligibilityResponse", "no layout is given for the trial eligibility reply"},
};

// Keys of the model's table whose type is given no layout anywhere.
inline constexpr KeyRow KeysWithoutLayout[] = {
    {314, "SubscriptionReceiptInfoDto", "no layout is given for the subscription receipt"},
    {317, "TrialSubscriptionEligibilityResponse", "no layout is given for the trial eligibility reply"},
    {318, "Response<TrialSubscriptionEligibilityResponse>", "no layout is given for that reply's envelope"},
    {739, "KeyValuePair<string,bool>", "no layout is given for the string-to-bool entry"},
};

// Reply envelopes of records marked as envelope data that the model's key
// table has no key for; no reply of the client carries them.
inline constexpr RecordRow EnvelopesWithoutKey[] = {
    {"Response<AchievementDto>", "the key table holds no envelope of a lone achievement"},
    {"Response<CommodityDto>", "the key table holds no envelope of a lone commodity"},
    {"Response<UserSubscriptionDto>", "the key table holds only the list of a user's subscriptions"},
    {"Response<UserInventoryLineItemDto>", "the key table holds no envelope of a lone inventory line"},
    {"Response<DiceCommodityDto>", "the key table holds no envelope of a lone game commodity"},
};

}  // namespace WireTest::WireCoverage
