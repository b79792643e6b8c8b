/*
 * Answers the requests for one weekly community event and its two leaderboards, and collects the
 * event's coins as games end. A turn hook on the games fake starts the flow: at game over, seats
 * with an account go through Finished, which credits the economy fake and raises the shared total
 * in memory and in the database. Handle later reads the player's coins from the economy and the
 * total from memory, and builds the event afresh for the request. _lock guards the total and the
 * on/off flag; it is not recursive, and Finished takes it after the database and releases it
 * before calling another fake.
 */
#include "devserver/CommunityServerFake.h"

#include "devserver/ContentServerFake.h"
#include "devserver/EconomyServerFake.h"
#include "devserver/FakeCodec.h"
#include "devserver/GameServerFake.h"
#include "records/events/CommunityEventRecords.h"
#include "records/game/GameSideRecords.h"

#include <algorithm>

namespace Dice::Testing {

using namespace Duvevoze::Common;
using RecordModel::Make;
using RecordModel::Ptr;

namespace {

// Monday 1970-01-05 00:00 UTC: the event runs from this week's Monday to the next.
DateTime CommunityWeekStart(DateTime now) {
    // Whole days since 1970-01-01, a Thursday, so day 4 is the first Monday. The integer division
    // below drops the days since the last Monday: day 20000, a Friday, gives (20000 - 4) / 7 =
    // 2856, and 4 + 2856 * 7 = 19996, the Monday four days earlier.
    const int64_t days = static_cast<int64_t>((now - DateTime::UnixEpoch()).Days());
    const int64_t monday = 4 + ((days - 4) / 7) * 7;
    return DateTime::UnixEpoch().AddDays(static_cast<double>(monday));
}

Ptr<RewardModel> Reward(const std::string& key, const std::string& category, int32_t quantity) {
    auto reward = Make<RewardModel>();
    reward->SetCommodityKey(key);
    reward->CategoryKey = category;
    reward->SetQuantity(quantity);
    return reward;
}

}  // namespace

// Loads the saved total before the turn hook is added, so that a finished game adds to the stored
// figure and not to 0. The hook keeps a pointer to this object, which must therefore live as long
// as the games fake can run turns.
CommunityServerFake::CommunityServerFake(AccountServerFake& accounts, EconomyServerFake& economy, GameServerFake& games,
                                         DevServerDatabase* database)
    : _accounts(accounts), _economy(economy), _games(games), _database(database) {
    if (_database)
        DevServerDatabase::Atomically(_database, [this] {
            _database->Run(
                "CREATE TABLE IF NOT EXISTS community_totals (event_key TEXT NOT NULL PRIMARY KEY, total INTEGER NOT NULL)");
            // A new database has no row for the event: the callback does not run and the total
            // stays 0.
            _database->Each("SELECT total FROM community_totals WHERE event_key = ?", {std::string(EventKey)},
                            [this](const DevServerDatabase::Row& row) { _total = row.Int(0); });
        });
    games.AddTurnHook([this](const GameServerFake::TurnReport& report, GameServerFake::TurnOutcome& outcome) {
        if (!report.GameOver) return;
        // The order of the conditions matters. Finished credits the coins as it answers, so it has
        // to run for each seat with an account before the test for the mover; with the mover's
        // test first, the other players would get nothing. Only the mover's reply names the coins,
        // since this outcome goes with the mover's turn.
        for (const auto& seat : report.Seats)
            if (_accounts.Find(seat.UserId) && Finished(seat.UserId) && seat.UserId == report.UserId)
                outcome.CommunityEventRewards[EventKey].push_back(Reward(Currency, "Currency", PerGame));
    });
}

// Reads the economy's manifest, appends the coin and sets the whole list again. Nothing here looks
// for a coin already listed, so it is meant to be called once per economy.
void CommunityServerFake::AddToEconomy() {
    auto manifest = _economy.Manifest();
    manifest.push_back({Currency, "Currency", "Community Coin", "Community Coins"});
    _economy.SetManifest(std::move(manifest), "dev-1");
}

void CommunityServerFake::AddContent(ContentServerFake& content) {
    ContentServerFake::Item art;
    art.Name = std::string("CommunityEvent>") + EventKey;
    const char* pictures[] = {"top_banner_text_image.png", "top_banner_background_image.png", "community_enabled_image.png",
                              "community_disabled_image.png", "header_background_tile.png", "section_header_background_image.png",
                              "event_lobby_icon.png", "ftue_1.png", "ftue_2.png", "ftue_3.png", "community_event_bubble.png",
                              "community_event_hollow_bubble.png"};
    // The pictures are made from their file names, so no image files are needed on disk. Each
    // one's bytes go into a string because a content item holds its files as name and text pairs.
    for (const char* picture : pictures) {
        const Bytes png = ContentServerFake::ThumbnailPicture(picture);
        art.Files.emplace_back(picture, std::string(png.begin(), png.end()));
    }
    // ARGB, as the event's screens read them.
    art.Metadata = {{"HeaderTextColor", "#FF2B4E65"}, {"TimerTextColor", "#FF0E9300"}, {"BarFillColor", "#FF005993"},
                    {"ButtonFillColor", "#FF7CD448"}};
    content.AddItem(std::move(art));
    ContentServerFake::Item icons;
    icons.Name = std::string("InlineIcons>") + Currency;
    for (const char* icon : {"flat_icon_xs.png", "flat_icon_s.png", "flat_icon_m.png", "flat_icon_l.png", "flat_icon_xl.png"}) {
        const Bytes png = ContentServerFake::ThumbnailPicture(icon);
        icons.Files.emplace_back(icon, std::string(png.begin(), png.end()));
    }
    content.AddItem(std::move(icons));
}

int64_t CommunityServerFake::CommunityTotal() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _total;
}

void CommunityServerFake::CreditGames(bool on) {
    std::lock_guard<std::mutex> guard(_lock);
    _creditGames = on;
}

// Runs once per player, not once per game: a game between two accounts credits 40 to each and
// raises the community's total by 80. The flag is read under its own short lock, which must be
// released before the transaction, because the same mutex is locked again inside it.
bool CommunityServerFake::Finished(int userId) {
    {
        std::lock_guard<std::mutex> guard(_lock);
        if (!_creditGames) return false;
    }
    // The database first, then the fake, as a request takes them.
    DevServerDatabase::Atomically(_database, [&] {
        // The economy is credited before _lock is taken, so this fake never calls another one
        // while holding its own lock. The credit and the saved total share one transaction.
        _economy.Credit(userId, Currency, PerGame);
        std::lock_guard<std::mutex> guard(_lock);
        _total += PerGame;
        if (_database)
            _database->Run("INSERT OR REPLACE INTO community_totals (event_key, total) VALUES (?, ?)",
                           {std::string(EventKey), _total});
    });
    return true;
}

// Gives no reply for a route that is not the event's, and none without a signed-in user, which
// leaves the request to the next fake. The three routes are compared whole, so another event's key
// is not answered here.
std::optional<ScriptedReply> CommunityServerFake::Handle(const RecordedRequest& request) {
    const std::string route = request.Route();
    const std::string board = std::string("community-events/") + EventKey + "/leaderboard";
    const std::string buddies = std::string("community-events/") + EventKey + "/buddies/leaderboard";
    if (route != "community-events" && route != board && route != buddies) return std::nullopt;
    const auto user = _accounts.SignedInAs(request);
    if (!user) return std::nullopt;
    if (route != "community-events") return Leaderboard(request, user->Id, route == buddies);
    const DateTime now = DateTime::UtcNow();
    auto event = Make<CommunityEventModel>();
    event->Key = std::string(EventKey);
    event->Name = std::string("Spring Roll-Off");
    event->StartDate = CommunityWeekStart(now);
    event->EndDate = CommunityWeekStart(now).AddDays(7);
    event->CommodityKey = std::string(Currency);
    event->PlayerEventCurrency = _economy.Holding(user->Id, Currency);
    event->CommunityEventCurrency = static_cast<int32_t>(CommunityTotal());
    event->PersonalGoalConfig = Make<PersonalGoalModel>();
    event->PersonalGoalConfig->Title = std::string("Your goal");
    event->PersonalGoalConfig->ThresholdCount = 6;
    event->PersonalGoalConfig->ThresholdBaseQuantity = 100;
    event->PersonalGoalConfig->ThresholdIncreaseQuantity = 50;
    event->PersonalGoalConfig->ThresholdRewards = RecordModel::MakeList<Ptr<RewardModel>>({});
    // The reward grows with the threshold: one bonus roll for the first, six for the sixth. The
    // list's length has to agree with ThresholdCount above.
    for (int32_t n = 1; n <= 6; ++n) event->PersonalGoalConfig->ThresholdRewards->push_back(Reward("BonusRoll", "BonusRolls", n));
    event->CommunityGoalConfig = Make<CommunityGoalModel>();
    event->CommunityGoalConfig->Title = std::string("Everyone's goal");
    event->CommunityGoalConfig->Tiers = RecordModel::MakeList<Ptr<CommunityTierModel>>({});
    for (const auto& [quantity, reward] : std::vector<std::pair<int32_t, int32_t>>{{1000, 2}, {5000, 5}, {20000, 10}}) {
        auto tier = Make<CommunityTierModel>();
        tier->EventCurrencyQuantity = quantity;
        tier->Title = "Tier " + std::to_string(quantity);
        tier->Rewards = RecordModel::MakeList<Ptr<RewardModel>>({Reward("BonusRoll", "BonusRolls", reward)});
        event->CommunityGoalConfig->Tiers->push_back(tier);
    }
    event->CommunityGoalConfig->CompletionRewards =
        RecordModel::MakeList<Ptr<RewardModel>>({Reward("Rainbow.VanityDice", "VanityDice", 1)});
    // The help pages' texts, as the event's settings carry them.
    event->PropertyGroup = Make<PropertyGroupApiModel>();
    event->PropertyGroup->GroupId = 1;
    // The texts are JSON inside a string field. The adjacent literals join into one text, so the
    // comma that ends a piece is part of the JSON.
    event->PropertyGroup->PropertiesJson = std::string(
        R"({"TextSettings":{"Title1":"Collect coins","Body1":"Every finished game earns Community Coins.",)"
        R"("Title2":"Pass thresholds","BodyHeader2":"Your rewards","Body2":"Each threshold you pass brings a reward.",)"
        R"("Title3":"Play together","Body3":"Everyone's coins unlock the community tiers."}})");
    auto list = Make<CommunityEventsListModel>();
    list->Events = RecordModel::MakeList<Ptr<CommunityEventModel>>({event});
    return DataReply(list);
}

ScriptedReply CommunityServerFake::Leaderboard(const RecordedRequest& request, int userId, bool buddiesOnly) const {
    using Entry = Duvevoze::Zidavo::Common::LeaderboardDiceUserInfoEntry;
    // Reads a query value as a plain number, or none when it is missing, empty or holds anything
    // but digits, a minus sign included. Up to 18 digits always fit in 64 bits, so stoll cannot
    // throw here.
    const auto number = [&request](const char* key) -> std::optional<int64_t> {
        const auto text = request.QueryValue(key);
        if (!text || text->empty() || text->size() > 18 || text->find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return std::stoll(*text);
    };
    struct Row {
        int Id;
        std::string Name;
        int32_t Coins;
    };
    std::vector<int> friends;
    if (buddiesOnly) friends = _games.BuddyIds(userId);
    std::vector<Row> rows;
    for (const auto& account : _accounts.Accounts()) {
        const int32_t coins = _economy.Holding(account.Id, Currency);
        // The buddies' board keeps the player and the friends; the player is tested separately
        // because the friends list is not relied on to hold them.
        if (buddiesOnly && account.Id != userId && std::find(friends.begin(), friends.end(), account.Id) == friends.end()) continue;
        // The global board holds those who have collected any; the buddies' the player too.
        if (coins <= 0 && !(buddiesOnly && account.Id == userId)) continue;
        rows.push_back({account.Id, account.Name, coins});
    }
    // Stable, so accounts with equal coins keep the order of the account list and the pages stay
    // the same between requests. The rank is the position: equal coins still get different ranks.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.Coins > b.Coins; });
    const int64_t pageSize = std::clamp<int64_t>(number("pageSize").value_or(100), 1, 100);
    // The buddies' board starts at rank 1 whatever "start" or "aroundUser" say. For the global
    // one, a user at rank 30 with a page size of 10 gives 30 - 5 = 25, so the page holds ranks 25
    // to 34; near the top the start is held at 1.
    int64_t start = buddiesOnly ? 1 : number("start").value_or(1);
    if (const auto around = number("aroundUser"); around && !buddiesOnly) {
        start = 0;  // not on the board: no rows around the user
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Id == *around) start = std::max<int64_t>(1, static_cast<int64_t>(i) + 1 - pageSize / 2);
    }
    auto entries = RecordModel::MakeList<Ptr<Entry>>({});
    // A start of 0, from the query or from a user who is not on the board, fails the loop's
    // condition at once and gives an empty list instead of an error.
    for (int64_t rank = std::max<int64_t>(start, 1); start >= 1 && rank < start + pageSize && rank <= static_cast<int64_t>(rows.size());
         ++rank) {
        const Row& row = rows[static_cast<size_t>(rank - 1)];
        auto entry = Make<Entry>();
        entry->UserId = row.Id;
        entry->Rank = rank;
        entry->Score = row.Coins;
        entry->Player = Make<Duvevoze::Zidavo::Common::DiceUserInfo>();
        entry->Player->UserId = row.Id;
        entry->Player->Name = row.Name;
        entry->Player->StarLevel = 1;
        entries->push_back(entry);
    }
    if (buddiesOnly) {
        auto data = Make<Duvevoze::Zidavo::Common::BuddiesLeaderboardDiceUserInfoResponse>();
        data->Leaderboard = entries;
        return DataReply(data);
    }
    auto data = Make<Duvevoze::Zidavo::Common::SimpleDiceUserInfoLeaderboardResponse>();
    data->Leaderboard = entries;
    return DataReply(data);
}

}  // namespace Dice::Testing
