#pragma once
// The Register functions of the wire mapping's areas, called once in order
// when the key registry is first used (KnownTypes.cpp).

namespace Zidavo::Client::Wire {

class KeyRegistry;

// The reply envelope, the error record and its sub-type, the HTTP status.
void RegisterEnvelopeTypes(KeyRegistry& registry);
// Service messages, server events, commodities and inventory, sign-in and
// accounts, content and app open, with their reply envelopes.
void RegisterPlatformTypes(KeyRegistry& registry);
// Game-state records and enumerations.
void RegisterGameStateTypes(KeyRegistry& registry);
// Rolls, turn records and the turn submission.
void RegisterTurnTypes(KeyRegistry& registry);
// Game creation requests.
void RegisterGameCreationTypes(KeyRegistry& registry);
// Do-over records and the game's commodity manifest.
void RegisterDoOverTypes(KeyRegistry& registry);
// Ranked-play records and the seasons reply.
void RegisterRankedPlayTypes(KeyRegistry& registry);
// The game record, its players, last roll, antes, gifts and wagering tier.
void RegisterGameRecordTypes(KeyRegistry& registry);
// The cached local game and roll in progress, and the records cached one to a file.
void RegisterLocalGameTypes(KeyRegistry& registry);
// Achievement definitions, progress, events and their map entries.
void RegisterAchievementTypes(KeyRegistry& registry);
// The chat of a game, the push notice, the avatar size.
void RegisterMessageTypes(KeyRegistry& registry);
// Rivalries, head-to-head statistics, rivals, the vanity-equip body.
void RegisterRivalryTypes(KeyRegistry& registry);
// The game fetch reply, end-of-game rewards, the games list and its request.
void RegisterGameListTypes(KeyRegistry& registry);
// DMS towers, tiers, masters, tower status, defeated masters and seasons.
void RegisterTowerTypes(KeyRegistry& registry);
// DMS games, game replies, the game mutations and their replies.
void RegisterDmsGameTypes(KeyRegistry& registry);
// PvE games, their replies and status.
void RegisterPvETypes(KeyRegistry& registry);
// The recommended-card configuration.
void RegisterRecommendedCardTypes(KeyRegistry& registry);
// Purchases, restores, store listings, storefronts and subscription purchases.
void RegisterStoreTypes(KeyRegistry& registry);
// Leaderboard pages and rows, standings, prize commodities, the game's user information.
void RegisterLeaderboardTypes(KeyRegistry& registry);
// The block list, the buddy list, the suggested opponents and their device cache.
void RegisterSocialTypes(KeyRegistry& registry);
// Aid between friends: the inbox, requests, the send and accept bodies, results.
void RegisterAidTypes(KeyRegistry& registry);
// Server settings, boss challenges and the game's buddy list with rivalries.
void RegisterSettingsTypes(KeyRegistry& registry);
// Wagering: the configuration, the buddies of a tier, a buddy's status.
void RegisterWageringTypes(KeyRegistry& registry);
// Card albums: the catalogue, the player's albums and progress, the claim replies.
void RegisterAlbumTypes(KeyRegistry& registry);
// The profile picture, the remote settings, the older profile reply, demographics, vanity equipping.
void RegisterProfileTypes(KeyRegistry& registry);
// Scratchers of the second version, their types, pages, redeem body and event.
void RegisterScratcherTypes(KeyRegistry& registry);
// Gachas: the offers, their loot, the list and the rewards of a claim.
void RegisterGachaTypes(KeyRegistry& registry);
// The gifting game: the offer event and the suggested recipients.
void RegisterGiftingTypes(KeyRegistry& registry);
// Community events, the event lobby in both generations, first-time-user lessons.
void RegisterEventTypes(KeyRegistry& registry);
// The reward inbox in both generations.
void RegisterRewardInboxTypes(KeyRegistry& registry);
// The value-object enumerations: ledger entry types, event categories, inbox item types.
void RegisterValueObjectTypes(KeyRegistry& registry);
// The tree climb: trees, rewards, the replies and the finalized-game event.
void RegisterTreeClimbTypes(KeyRegistry& registry);
// The maze event: the events, the player's maze and cells, the bodies, the coins.
void RegisterMazeTypes(KeyRegistry& registry);
// Tournaments: records, histories, models, lists, tickets, results, bodies and enumerations.
void RegisterTournamentTypes(KeyRegistry& registry);
// Prize boxes, box types and loot, the recurring challenge and its events, their envelopes.
void RegisterPrizeBoxAndChallengeTypes(KeyRegistry& registry);
// Tournament seasons and their reply.
void RegisterTournamentSeasonTypes(KeyRegistry& registry);
// Subscriptions, user subscriptions, their envelopes and flag sets.
void RegisterSubscriptionTypes(KeyRegistry& registry);
// Club notices, the club enumerations as roots, the inbox's deep-link message.
void RegisterClubNoticeTypes(KeyRegistry& registry);
// Clubs: the club, members, rules, levels and perks, requests, bodies and envelopes.
void RegisterClubTypes(KeyRegistry& registry);
// The club chat with its event and envelope, the club newsfeed item.
void RegisterClubChatTypes(KeyRegistry& registry);
// Conversations: messages, attachments, the post body, their kinds and status.
void RegisterConversationTypes(KeyRegistry& registry);
// Scratchers: the manifest, the redemption result and their envelopes.
void RegisterScratcherManifestTypes(KeyRegistry& registry);
// The leaderboard page query and the tagged score.
void RegisterLeaderboardQueryTypes(KeyRegistry& registry);
// Sit-and-go: tiers, rank rewards, entries, rooms and their envelopes.
void RegisterSitAndGoTypes(KeyRegistry& registry);
// Statistics and experience: by user, per game, per day, and their entries.
void RegisterStatisticsTypes(KeyRegistry& registry);
// The inbox's reward and mail messages and the inbox reply.
void RegisterInboxMessageTypes(KeyRegistry& registry);
// Buffs: descriptions, the manifest, the user's buffs, the grant reply.
void RegisterBuffTypes(KeyRegistry& registry);

}  // namespace Zidavo::Client::Wire
