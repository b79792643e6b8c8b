/*
 * Turns domain events into tracking calls on the ports it was given. Start() registers two early
 * handlers, and repeated Update() calls then move _stage through sign-in and the experiments check
 * until RegisterGameHandlers() adds the rest of the table. From then on control arrives through
 * the subscriptions: a handler builds a flat key and value list, TrackEvent() folds it into an
 * object, and a port sends it. Pause and resume calls stand apart from the stages and share only
 * the stored pause time.
 */
#include "analytics/DiceAnalytics.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "gameplay/views/GameboardViewEvents.h"
#include "records/events/GiftingEvents.h"
#include "records/events/LessonEvents.h"
#include "records/events/WeeklyChallengeEvents.h"
#include "games/events/GameActionEvents.h"
#include "games/events/GameEvents.h"
#include "games/lobby/LobbyShownEvent.h"
#include "games/startup/StartUpEvents.h"
#include "gameplay/game/Game.h"
#include "records/progress/AwardEvents.h"
#include "records/progress/VanityItemEquippedEvent.h"
#include "records/social/FacebookEvents.h"
#include "records/social/PushApprovalEvents.h"
#include "records/competition/CompetitionEvents.h"
#include "records/economy/InventoryHoldings.h"
#include "records/competition/TowerRecords.h"
#include "records/economy/PurchaseEvents.h"
#include "records/economy/StoreScreenEvents.h"
#include "records/model/Enum.h"
#include "services/accounts/UserEvents.h"
#include "services/economy/InventoryService.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::GameStatus;
using Talvion::AnyValue;

namespace {

// Keeps a missing text apart from an empty one: no value becomes nil, while "" travels as "".
AnyValue TextOrNull(const RecordModel::Text& text) { return text ? AnyValue(*text) : AnyValue(); }

}  // namespace

DiceAnalytics::DiceAnalytics(GameAnalyticsPorts ports) : _ports(std::move(ports)) {}

// Folds the flat list two entries at a time, so {"cost", 5, "context"} is sent as {"cost": 5}. An
// empty list still sends an object, never nil.
void DiceAnalytics::TrackEvent(const std::string& name, bool isMarketing, const std::vector<AnyValue>& parms) {
    static const AnyValue emptyEventParms = AnyValue::object();
    if (parms.empty()) {
        _ports.TrackCustomEvent(name, emptyEventParms, isMarketing);
        return;
    }
    AnyValue map = AnyValue::object();
    // Pairs only: a last key without its value is left out rather than read past the end.
    for (std::size_t i = 0; i + 1 < parms.size(); i += 2) {
        // A key that is not text is dropped together with its value, because the loop moves on by
        // two either way; the pairs after it stay aligned.
        if (!parms[i].is_string()) continue;
        map[parms[i].get<std::string>()] = parms[i + 1];  // a repeated key keeps its place and its last value
    }
    _ports.TrackCustomEvent(name, map, isMarketing);
}

// The flag decides only whether the value also becomes an experiment attribute. The profile port
// gets false in either case, so a handler that needs true there calls the port directly, as the
// inventory handler does.
void DiceAnalytics::SetProfileProperty(const std::string& name, const AnyValue& value, bool isMarketing) {
    _ports.SetProfileCustomProperty(name, value, false);
    if (isMarketing) _ports.SetExperimentAttribute(name, value);
}

// Used both at the end of start-up and after a long pause. The profile property is set before the
// event goes out.
void DiceAnalytics::TrackAppActive() {
    _ports.SetProfileCustomProperty("shorthand_app_name", "Vuzezuv", false);
    TrackEvent("app_active", true);
}

void DiceAnalytics::FlushEvents() {
    _ports.FlushAnalytics();
    _ports.Log("Events flushed");
}

// An action without an entry in the name table is reported as "unknown" instead of failing, so a
// new enumerator needs an entry there to show up under its own name.
std::string DiceAnalytics::GetEndOfTurnActionName(EndOfTurnAction action) {
    const auto& names = ActionAnalyticsNames();
    auto it = names.find(action);
    return it == names.end() ? "unknown" : std::string(it->second);
}

// Reads the outcome from the side of myId. With WinningPlayerId 7, a Won game gives "player_won"
// for myId 7 and "player_lost" for myId 8. An id missing on either side never counts as a match,
// so the answer then falls to the opponent's wording. Games that are not PvP, or events without
// game data, give "unknown".
std::string DiceAnalytics::GameResult(const GameOverEvent& e, std::optional<int32_t> myId) {
    if (!e.GameDto || e.Type != GameType::PvP) return "unknown";
    const auto& game = *e.GameDto;
    auto isMe = [&](std::optional<int32_t> id) { return id.has_value() && myId.has_value() && *id == *myId; };
    switch (game.Status) {
        case GameStatus::Rejected:
            // Player2 is taken as the one who can decline: for anyone else, or when Player2 is
            // absent, the result is "opponent_declined".
            return game.Player2 && isMe(game.Player2->UserId) ? "you_declined" : "opponent_declined";
        case GameStatus::Won: return isMe(game.WinningPlayerId) ? "player_won" : "player_lost";
        case GameStatus::Tied: return "tied";
        case GameStatus::Resigned: return isMe(game.ResigningPlayerId) ? "player_forfeited" : "opponent_forfeited";
        default: return "unknown";
    }
}

void DiceAnalytics::OnApplicationPause() {
    _ports.LeaveBreadcrumb("App paused");
    _whenAppClosed = _ports.Now();  // the engine's real seconds [dc:session-pause-real-clock]
}

// Counts as a new opening only after ResumeAfterSeconds away. Paused at 100, a resume at 189 does
// nothing, while one at 190 tracks the opening, since only a shorter gap returns early. A resume
// with no pause before it is ignored too.
void DiceAnalytics::OnApplicationResume(bool isPlaying) {
    if (!isPlaying || !_whenAppClosed) return;
    if (_ports.Now() - *_whenAppClosed < ResumeAfterSeconds) return;
    _ports.LeaveBreadcrumb("App unpaused");
    _ports.TrackAppOpen();
    TrackAppActive();
}

// E must be named at the call and F is deduced from the lambda. The subscription is stored in
// _subscriptions; the handlers capture this, so the object must stay at the same address for as
// long as they can be called.
template <class E, class F>
void DiceAnalytics::On(F handler) {
    _subscriptions.push_back(DomainEvents::Subscribe<E>(std::function<void(const E&)>(std::move(handler))));
}

// The stage check makes a second call harmless: without it both handlers would be subscribed twice
// and their events sent twice. These two are registered here, ahead of the table, so that pushes
// and first-time steps raised before sign-in are still tracked.
void DiceAnalytics::Start() {
    if (_stage != Stage::NotStarted) return;
    On<PushMessageReceivedEvent>([this](const PushMessageReceivedEvent& e) {
        // A push received while the app was already open is not an opening and is left out.
        if (!e.IsFromAppOpen) return;
        TrackEvent("app_opened_by_push", false, {"notification_type", RecordModel::EnumToString(e.Message.Type)});
    });
    On<Duvevoze::Common::FtueEvent>([this](const Duvevoze::Common::FtueEvent& e) {
        // This port may be left unset, and calling an empty std::function throws.
        // TrackGameTransactionItem is tested the same way; the ports called without a test must be
        // filled in by the owner.
        if (_ports.TrackFteFlow)
            _ports.TrackFteFlow(e.Step, e.FtueComplete, e.Skip, e.Duration, std::to_string(Duvevoze::Common::FtueEvent::FtueId),
                                e.FtueType);
    });
    // The stage has to change before Update() runs, since both the token hand-off and the sign-in
    // step do nothing while it is NotStarted. With everything ready, this one call can carry the
    // start all the way to Done.
    _stage = Stage::WaitingForSignIn;
    Update();
}

// Each frame until the platform has the analytics device token: once it has
// one, the services library puts it into its requests' query. The token's
// value is never logged.
void DiceAnalytics::LogDeviceToken() {
    // The flag limits the hand-off to one time. It does not depend on the later stages, so a token
    // that arrives after Done is still passed on, provided Update() keeps being called.
    if (_tokenHandedOver || _stage == Stage::NotStarted) return;
    const std::string token = _ports.DeviceToken();
    if (token.empty()) return;
    _ports.SetServicesToken(token);
    _tokenHandedOver = true;
}

// The two stage checks are separate ifs, not an else chain, so a player who signs in when
// experiments are already started passes through both in one call. Each stage change happens after
// its step's work and keeps that step from running again.
void DiceAnalytics::Update() {
    LogDeviceToken();
    if (_stage == Stage::WaitingForSignIn && _ports.IsSignedIn()) {
        NamePlayer();
        _stage = Stage::WaitingForExperiments;
    }
    // An experiments service without its keys never starts: then the table goes on without it
    // [dc:analytics-table-without-experiments].
    if (_stage == Stage::WaitingForExperiments && (!_ports.ExperimentsActive() || _ports.ExperimentsStarted())) {
        // The start-up values go out before RegisterGameHandlers(), so they precede whatever the
        // table sends.
        _ports.SetProfileStore("Google");
        _ports.SetExperimentAttribute("sys.store", "google");
        TrackAppActive();
        // Only a connected player gets the property here; nothing is sent as false. A connection
        // made later is covered by the FacebookConnectedEvent handler.
        if (_ports.IsSocialConnected()) SetProfileProperty("fb_connected", true, true);
        // No value means the mode is unknown, and the property is then left untouched rather than
        // reported as "Classic".
        if (std::optional<bool> newBoard = _ports.IsNewGameboardMode())
            SetProfileProperty("GameboardStyle", *newBoard ? "SingleScreen" : "Classic", false);
        // Domain events of the table raised before this point find no handler here and are not
        // tracked.
        RegisterGameHandlers();
        _stage = Stage::Done;
    }
}

// Runs once, when sign-in is first seen. A missing user id is passed on as an empty text, so the
// profile and the crash reports always get the same id text.
void DiceAnalytics::NamePlayer() {
    _ports.DisableAttributionRevenue();
    const std::optional<int32_t> id = _ports.MyUserId();
    const std::string idText = id ? std::to_string(*id) : std::string();
    _ports.SetProfileUserId(idText);
    _ports.SetCrashUser(idText, _ports.MyDisplayName(), _ports.MyEmail());
}

// Must run only once per object, because each On() adds another subscription and a second pass
// would double every event of the table. The handlers ask the ports for layout, balances and user
// id when an event arrives, not at registration, so they report the values of that moment.
void DiceAnalytics::RegisterGameHandlers() {
    // In the order the table lists them.
    On<GameboardEvents::TutorialCompletedEvent>([this](const GameboardEvents::TutorialCompletedEvent& e) {
        TrackEvent("fte_complete", true, {"skipped", e.Skipped});
    });
    On<AchievementClaimedEvent>([this](const AchievementClaimedEvent& e) {
        TrackEvent("achievement_claimed", true, {"reward_key", e.RewardKey});
    });
    On<TournamentEnteredEvent>([this](const TournamentEnteredEvent& e) {
        // The balance as the inventory holds it now, not the event's own field.
        const auto inventory = Duvevoze::Client::Services::InventoryService::Instance().Inventory();
        // Without a loaded inventory the balance is sent as -1, which keeps "not known" apart from
        // a real balance of 0.
        TrackEvent("tournament_enter", true,
                   {"cost_key", TextOrNull(e.CostKey), "cost_quantity", e.CostQuantity, "start_context", e.StartContext,
                    "tournament_id", e.TournamentId, "tournament_type", e.TournamentType, "new_currency_balance",
                    inventory ? inventory->GetQuantity("BonusRoll") : -1});
    });
    On<FastPlayEnteredEvent>([this](const FastPlayEnteredEvent& e) { TrackEvent("fastplay_enter", true, {"cost", e.Cost}); });
    On<PvPGameStartedEvent>([this](const PvPGameStartedEvent&) { TrackEvent("pvp_game_started", true); });
    On<PurchaseCreditedEvent>([this](const PurchaseCreditedEvent& e) {
        TrackEvent("purchase_credited", true,
                   {"price_in_cents", e.PriceInCents, "storefront_name", TextOrNull(e.StorefrontName), "product_id",
                    TextOrNull(e.ProductId), "store_sku_id", TextOrNull(e.StoreSkuId)});
    });
    // Fills the payment report for failed attempts as well as successful ones; Success and Error
    // tell them apart.
    On<PurchaseAttemptedEvent>([this](const PurchaseAttemptedEvent& e) {
        PaymentReport payment;
        payment.Success = e.Success;
        payment.Error = e.Error;
        payment.AmountLocal = e.AmountLocal;
        payment.AmountUs = e.AmountUs;
        // Off sale the field stays absent, so the report carries no "special" at all rather than
        // an empty one.
        if (e.IsOnSale) payment.Special = "sale";
        payment.StoreSku = e.StoreSku;
        payment.GameSku = e.GameSku;
        payment.Context = e.Context;
        // Without a storefronts manager Extras stays the empty object it starts as, which means no
        // extras.
        if (std::optional<std::string> layout = _ports.StorefrontDisplayValue())
            payment.Extras["store_layout"] = *layout;
        _ports.TrackPayment(payment);
    });
    On<AwardClaimedEvent>([this](const AwardClaimedEvent& e) { TrackEvent("award_claimed", true, {"type", e.Type}); });
    On<LeftStoreWithoutPurchasingEvent>([this](const LeftStoreWithoutPurchasingEvent& e) {
        TrackEvent("left_store_without_purchasing", true, {"storefront_name", e.StorefrontName});
    });
    On<LeveledUpEvent>([this](const LeveledUpEvent& e) { TrackEvent("level_up", true, {"level_reached", e.LevelReached}); });
    On<PlayedTurnEvent>([this](const PlayedTurnEvent& e) {
        // The value is the plain negation of IsWinning, so every position the event does not call
        // winning is reported as losing.
        TrackEvent("turn_submitted", true, {"turn_number", e.TurnNumber, "is_losing", !e.IsWinning});
    });
    On<EventNeedsInventoryEvent>([this](const EventNeedsInventoryEvent& e) {
        TrackEvent("insufficient_currency_for_action", true,
                   {"context", e.Context, "cost_key", e.CostKey, "cost_quantity", e.CostQuantity, "cost_short_by",
                    e.CostShortBy});
    });
    On<BonusRollUsedEvent>([this](const BonusRollUsedEvent& e) {
        // An empty tournament id counts as no tournament. The checks run left to right, so a
        // missing game is never dereferenced.
        const bool isTournament = e.Game && e.Game->TournamentId && !e.Game->TournamentId->empty();
        // Premium is only looked at once isTournament holds, which also proves that e.Game is set.
        // A tournament without a type is reported as not premium.
        const bool isPremium = isTournament && e.Game->TournamentType.has_value() &&
                               *e.Game->TournamentType == Duvevoze::Common::TournamentType::Premium;
        std::vector<AnyValue> parms = {"action",       e.WasFree ? "use_free" : "use_inventory",
                                       "is_tournament", isTournament,
                                       "is_premium_tournament", isPremium};
        // Without a tower only is_dms is added; the other dms keys are left out entirely instead
        // of being sent as nil.
        if (!e.Tower) {
            parms.insert(parms.end(), {"is_dms", false});
        } else {
            const auto& status = e.Tower->Status;
            // With a tower all the dms keys are present, and whatever is unknown is nil: without a
            // status that is the tier and the master id. The level is nil in every case. The tier
            // travels as a number, the master id as text.
            parms.insert(parms.end(),
                         {"is_dms", true, "dms_tier", status ? AnyValue(status->TierIndex()) : AnyValue(),
                          "dms_level", AnyValue(), "dms_tower_id",
                          e.Tower->Tower ? TextOrNull(e.Tower->Tower->Id) : AnyValue(), "dms_master_id",
                          status ? AnyValue(std::to_string(status->MasterChallengeIndex())) : AnyValue()});
        }
        TrackEvent("bonus_roll_button", false, parms);
    });
    On<GamesListUpdatedEvent>([this](const GamesListUpdatedEvent& e) {
        TrackEvent("games_list_updated", false,
                   {"pvp_your_turn", e.NumPvPYourTurnGames, "pvp_their_turn", e.NumPvPTheirTurnGames,
                    "tournament_your_turn", e.NumTournamentYourTurnGames});
    });
    On<GameOverEvent>([this](const GameOverEvent& e) {
        // The user id is asked for when the game ends, since the result depends on which side the
        // current player was on.
        TrackEvent("game_ended", true, {"result", GameResult(e, _ports.MyUserId())});
    });
    On<Duvevoze::Common::FtueLessonPresentedEvent>([this](const Duvevoze::Common::FtueLessonPresentedEvent& e) {
        // Without a lesson the trigger is an empty text while the lesson id is nil.
        std::string trigger = e.Lesson ? RecordModel::EnumToString(e.Lesson->ScreenTrigger) : std::string();
        // The lambda takes unsigned char because std::tolower is undefined for negative values,
        // which a plain char can hold.
        std::transform(trigger.begin(), trigger.end(), trigger.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // Here fte_complete says only that the lesson was not skipped; the step number tells how
        // far it had come.
        TrackEvent("dynamic_fte_flow", false,
                   {"lesson_id", e.Lesson ? TextOrNull(e.Lesson->Id) : AnyValue(), "screen_trigger", trigger, "step",
                    e.CurrentStep, "fte_complete", !e.WasSkipped});
    });
    On<Duvevoze::Client::Services::InventoryUpdatedEvent>([this](const Duvevoze::Client::Services::InventoryUpdatedEvent&) {
        const std::optional<int32_t> bonusRolls = _ports.InventoryQuantity("BonusRoll");
        if (!bonusRolls) return;  // nothing loaded yet: no balances to tell
        _ports.SetProfileCustomProperty("bonus_roll_balance", *bonusRolls, true);
        // The first balance has already shown that the inventory is loaded, so a missing quantity
        // here is taken as 0.
        _ports.SetProfileCustomProperty("diamond_balance", _ports.InventoryQuantity("ZizizevEdud").value_or(0), true);
        // Comes after both balances, so one inventory update asks for new content once, and an
        // unloaded inventory does not ask at all.
        _ports.RefreshExperimentContent();
    });
    On<RivalryStatsOpenedEvent>([this](const RivalryStatsOpenedEvent& e) {
        TrackEvent("rivalry_stats_screen", false, {"action", std::string(e.IsOpen ? "open" : "close")});
    });
    On<Duvevoze::Common::FacebookConnectedEvent>([this](const Duvevoze::Common::FacebookConnectedEvent&) {
        SetProfileProperty("fb_connected", true, true);
    });
    On<Duvevoze::Common::FacebookCanceledEvent>([this](const Duvevoze::Common::FacebookCanceledEvent&) {
        TrackEvent("facebook_upsale_prompt", true);
    });
    On<Duvevoze::Client::Services::UserLoggedInEvent>([this](const Duvevoze::Client::Services::UserLoggedInEvent& e) {
        // Both conditions are needed: the login must carry the incentives and the social account
        // must be connected at that moment.
        if (e.FacebookConnectIncentives && _ports.IsSocialConnected())
            TrackEvent("facebook_connected_rewards_received", true);
    });
    On<StoreShownEvent>([this](const StoreShownEvent& e) {
        // When no layout is known the store_layout key is left out, not sent as nil.
        std::vector<AnyValue> parms = {"context", e.Storefront};
        if (std::optional<std::string> layout = _ports.StorefrontDisplayValue())
            parms.insert(parms.end(), {"store_layout", *layout});
        TrackEvent("store_shown", false, parms);
    });
    On<UserPromisedToApprovePushEvent>([this](const UserPromisedToApprovePushEvent& e) {
        TrackEvent("request_push_permission", false, {"user_promises_access", e.DidAccept, "context", e.Context});
    });
    On<TournamentLobbyShownEvent>([this](const TournamentLobbyShownEvent& e) {
        TrackEvent("tournament_lobby_shown", false, {"context", e.Context});
    });
    On<LobbyShownEvent>([this](const LobbyShownEvent& e) {
        TrackEvent("lobby_shown", true, {"context", e.LobbyTypeInString()});
    });
    On<Duvevoze::Zidavo::Common::VanityItemEquippedEvent>([this](const Duvevoze::Zidavo::Common::VanityItemEquippedEvent& e) {
        // Drops one trailing "s" to get the singular: "frames" becomes "frame". The empty check
        // must come first, since back() on an empty string is undefined. A domain of just "s" ends
        // up empty and is sent as nil.
        std::string domain = e.VanityDomain;
        if (!domain.empty() && domain.back() == 's') domain.pop_back();
        // A missing domain stays missing (nil), not an empty text.
        TrackEvent("vanity_item_equipped", false,
                   {"commodity_key", e.CommodityKey, "collection_size", e.CollectionSize, "is_standard", e.IsStandard,
                    "vanity_equip_domain", domain.empty() ? AnyValue() : AnyValue(domain)});
    });
    On<EndOfTurnoverlayShownEvent>([this](const EndOfTurnoverlayShownEvent& e) {
        TrackEvent("end_of_turn_overlay", false,
                   {"action", GetEndOfTurnActionName(e.Action), "turns_waiting_on_me", e.NumTurnsWaitingOnMe});
    });
    // The weekly challenge's rewards, each one item of its reward tier.
    On<Duvevoze::Common::WeeklyChallengeRewardReceivedEvent>([this](const Duvevoze::Common::WeeklyChallengeRewardReceivedEvent& e) {
        // A reward without a prize box has no item to name and is not tracked.
        if (!e.PrizeBox || !_ports.TrackGameTransactionItem) return;
        _ports.TrackGameTransactionItem("game_transaction_item", e.Context, e.PrizeBox->Id, 1,
                                        {"tier", e.RewardTier});
    });
    On<Duvevoze::Common::WeeklyChallengeGoalEarnedEvent>([this](const Duvevoze::Common::WeeklyChallengeGoalEarnedEvent& e) {
        if (_ports.TrackGameTransactionItem)
            _ports.TrackGameTransactionItem("game_transaction_item", e.Context, e.FeaturedItemCommodityKey, 1,
                                            {"tier", e.RewardTier});
    });
    // A duplicate dice given (+1 on the gifter's device) or received (-1).
    On<Duvevoze::Common::DuplicateDiceGiftEvent>([this](const Duvevoze::Common::DuplicateDiceGiftEvent& e) {
        // Unlike the two reward handlers, the quantity comes from the event and may be negative,
        // and there is no tier to add.
        if (_ports.TrackGameTransactionItem)
            _ports.TrackGameTransactionItem("game_transaction_item", e.Context, e.DuplicateDiceItem, e.Quantity, {});
    });
}

}  // namespace Zidavo::Client
