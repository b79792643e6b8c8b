/*
 * Holds the lookup table that turns an end-of-turn action into the text name analytics uses for
 * it.
 */
#include "gameplay/board/GameboardEvents.h"

namespace Zidavo::Client {

const std::map<EndOfTurnAction, std::string_view>& ActionAnalyticsNames()
{
    // Built at the first call and kept for the program's life, so the returned reference stays
    // valid. All fourteen actions have an entry; a new action needs one too, or a lookup for it
    // finds nothing.
    static const std::map<EndOfTurnAction, std::string_view> names = {
        {EndOfTurnAction::Unknown, "unknown"},
        {EndOfTurnAction::SmartMatch, "smart_match"},
        {EndOfTurnAction::AidInbox, "aid_inbox"},
        {EndOfTurnAction::BuddyList, "buddy_list"},
        {EndOfTurnAction::Rematch, "rematch"},
        {EndOfTurnAction::PlayPvpTurn, "play_pvp_turn"},
        {EndOfTurnAction::PlaySinglePlayerTurn, "play_single_player_turn"},
        {EndOfTurnAction::PlayTournamentTurn, "play_tournament_turn"},
        {EndOfTurnAction::Challenge, "challenge"},
        {EndOfTurnAction::EnterTournament, "enter_tournament"},
        {EndOfTurnAction::StartSinglePlayer, "start_single_player"},
        {EndOfTurnAction::Nudge, "nudge"},
        {EndOfTurnAction::Store, "store"},
        {EndOfTurnAction::NewGameMenu, "new_game_menu"},
    };
    return names;
}

}  // namespace Zidavo::Client
