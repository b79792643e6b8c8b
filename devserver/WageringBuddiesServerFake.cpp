/*
 * Answers a GET for one wager tier by joining what the other fakes know about the buddies of the
 * signed-in account. Handle first rules out requests that are not its own, then checks the tier
 * key, gathers the games once, and fills a record per buddy from the accounts, the economy, the
 * level callback and those games. The equipped-items callback is the one member that changes after
 * construction, and _lock guards it.
 */
#include "devserver/WageringBuddiesServerFake.h"

#include <map>

#include "devserver/EconomyServerFake.h"
#include "devserver/FakeCodec.h"
#include "devserver/GameServerFake.h"
#include "devserver/SocialServerFake.h"
#include "devserver/WageringServerFake.h"
#include "records/competition/WageringRecords.h"
#include "records/game/GameDto.h"

namespace Dice::Testing {

namespace {

using Duvevoze::Common::DateTime;
using Duvevoze::Zidavo::Common::GameDto;
using Duvevoze::Zidavo::Common::PvPWageringBuddiesListResponse;
using Duvevoze::Zidavo::Common::PvPWageringBuddy;

// When a game last moved (its creation before the first move).
DateTime WageringBuddiesLastMove(const GameDto& game) { return game.LastMoveDate ? *game.LastMoveDate : game.CreatedDate; }

// Connected to the social network: its friends are the other accounts connected to it.
bool WageringBuddiesOnSocialNetwork(const AccountServerFake::Account& account) {
    // Searching backwards from position 0 can match at the start alone, so a token that holds the
    // prefix further in does not count.
    return account.SsoToken.rfind(SocialServerFake::StandInTokenPrefix, 0) == 0;
}

// Either seat may be empty, so each is tested before its UserId is read.
bool WageringBuddiesSeated(const GameDto& game, int userId) {
    return (game.Player1 && game.Player1->UserId == userId) || (game.Player2 && game.Player2->UserId == userId);
}

}  // namespace

// The three fakes are held by reference and must outlive this object; level may be an empty
// function.
WageringBuddiesServerFake::WageringBuddiesServerFake(AccountServerFake& accounts, GameServerFake& games, EconomyServerFake& economy,
                                                     std::function<int(int)> level)
    : _accounts(accounts), _games(games), _economy(economy), _level(std::move(level)) {}

std::optional<ScriptedReply> WageringBuddiesServerFake::Handle(const RecordedRequest& request) {
    const std::string route = request.Route();
    // No value leaves the request to another handler, while an unknown tier further down gets an
    // error reply.
    if (route.rfind(RoutePrefix, 0) != 0 || request.Method != "GET") return std::nullopt;
    const auto user = _accounts.SignedInAs(request);
    if (!user) return std::nullopt;
    const std::string tierKey = route.substr(std::string(RoutePrefix).size());
    ScriptedReply reply;
    if (WageringServerFake::StakeOf(tierKey) == 0) {
        reply = ErrorReply(-3, "Requested entity not found");
    } else {
        // Gold is recognised by its stake: 20 asks for level 5, while stakes of 5 and 10 ask for
        // level 0.
        const int required = WageringServerFake::StakeOf(tierKey) == 20 ? WageringServerFake::GoldLevel : 0;
        // Every game once: what each buddy played with the account, and when each last played.
        std::vector<std::shared_ptr<GameDto>> records;
        for (const auto& id : _games.GameIds())
            if (auto game = _games.Game(id)) records.push_back(std::move(game));
        auto data = std::make_shared<PvPWageringBuddiesListResponse>();
        data->TierKey = tierKey;
        data->Buddies = RecordModel::MakeList<std::shared_ptr<PvPWageringBuddy>>({});
        std::function<std::shared_ptr<Duvevoze::Common::EquippedVanityItems>(int)> equipped;
        {
            // Copied under the lock and called after its release, so a slow callback, or one that
            // takes locks of its own, does not hold up SetEquippedVanityItems.
            std::lock_guard<std::mutex> guard(_lock);
            equipped = _equipped;
        }
        for (const int buddyId : _games.BuddyIds(user->Id)) {
            const auto account = _accounts.Find(buddyId);
            if (!account) continue;
            auto buddy = std::make_shared<PvPWageringBuddy>();
            buddy->Id = account->Id;
            buddy->Name = account->Name;
            buddy->DisplayName = account->DisplayName.empty() ? account->Name : account->DisplayName;
            // Without a level source everyone counts as level 1, which opens bronze and silver but
            // not gold (1 < 5).
            buddy->Level = _level ? _level(account->Id) : 1;
            buddy->TierUnlocked = buddy->Level >= required;
            buddy->BonusRollCount = _economy.Holding(account->Id, WageringServerFake::StakeKey);
            buddy->PvPWageringInvitesEnabled = true;
            buddy->IsFacebookFriend = WageringBuddiesOnSocialNetwork(*user) && WageringBuddiesOnSocialNetwork(*account);
            if (const auto picture = _accounts.LatestPicture(account->Id)) {
                buddy->PictureUrlSmall = picture->Small;
                buddy->PictureUrlMedium = picture->Medium;
                buddy->PictureUrlLarge = picture->Large;
            }
            if (equipped) buddy->EquippedVanityItems = equipped(account->Id);
            // Each continue narrows the set: a game seating the buddy can move LastPlayed, one
            // that also seats the user can move LastPlayedTogether, and one that has a tier as
            // well is counted as a wagering game. A buddy's game against a third player therefore
            // touches LastPlayed alone.
            for (const auto& game : records) {
                if (!WageringBuddiesSeated(*game, account->Id)) continue;
                const DateTime moved = WageringBuddiesLastMove(*game);
                if (moved > buddy->LastPlayed) buddy->LastPlayed = moved;
                if (!WageringBuddiesSeated(*game, user->Id)) continue;
                if (moved > buddy->LastPlayedTogether) buddy->LastPlayedTogether = moved;
                if (!game->PvPWageringTier) continue;
                ++buddy->PvPWageringGamesPlayed;
                // The optional is empty until the first shared wagering game, so it is tested
                // before it is compared.
                if (!buddy->LastPvPWageringPlayed || moved > *buddy->LastPvPWageringPlayed) buddy->LastPvPWageringPlayed = moved;
            }
            data->Buddies->push_back(buddy);
        }
        reply = DataReply(data);
    }
    // The error reply is dated here too, from the games fake's clock.
    reply.Date = HttpDate(_games.CurrentTime());
    return reply;
}

// A request that has already copied the old callback finishes with it.
void WageringBuddiesServerFake::SetEquippedVanityItems(
    std::function<std::shared_ptr<Duvevoze::Common::EquippedVanityItems>(int userId)> equipped) {
    std::lock_guard<std::mutex> guard(_lock);
    _equipped = std::move(equipped);
}

}  // namespace Dice::Testing
