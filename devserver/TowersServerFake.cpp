#include "devserver/TowersServerFake.h"

#include "devserver/EconomyServerFake.h"
#include "devserver/FakeCodec.h"
#include "records/competition/TowerRecords.h"
#include "records/settings/SettingsRecords.h"
#include "records/tower/TowerGameModels.h"

namespace Dice::Testing {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::DateTime;
using RecordModel::Make;
using RecordModel::Ptr;

namespace {

constexpr const char* Prefix = "me/towers/";
constexpr int NoSuchTower = -3;

const char* const MasterNames[] = {"Aveno", "Bidu", "Cazor", "Dema", "Evrin", "Fosk",
                                   "Galo", "Hirve", "Ismo", "Jedra", "Kovu", "Lisen"};

// The open tower's skin: its colours (ARGB, as the server writes them) and pictures.
constexpr const char* Skin =
    R"({"ColorSettings":{"TowerBackgroundColor":"#FF1B3A57","TimerTextColor":"#80FF0000","PrimaryTextColor":"#FFFFFFFF",)"
    R"("MainMenuTitleColor":"#38708BFF"},"ImagePaths":{"TowerBackgroundImagePath":"https://dev.invalid/towers/1/background.png",)"
    R"("MainMenuButtonImagePath":"https://dev.invalid/towers/1/button.png"},"TextSettings":{"TowerTimerText":"Ends in"}})";

Ptr<TierModel> TowerTierOf(int tierIndex, int masters, int& next) {
    auto tier = Make<TierModel>();
    tier->Name = "Tier " + std::to_string(tierIndex + 1);
    tier->MasterChallenges = RecordModel::MakeArray<Ptr<MasterChallengeModel>>({});
    for (int m = 0; m < masters; ++m, ++next) {
        auto challenge = Make<MasterChallengeModel>();
        challenge->Master = Make<MasterModel>();
        challenge->Master->Id = "master-" + std::to_string(next + 1);
        challenge->Master->Name = std::string(MasterNames[next % 12]);
        challenge->Master->ThemeSettings = Make<MasterThemeModel>();
        challenge->Master->ThemeSettings->BackgroundTopColor = std::string("#38708B");
        challenge->Master->ThemeSettings->BackgroundBottomColor = std::string("#FAEBD7");
        challenge->Master->ThemeSettings->BackgroundStrokeColor = std::string("#FF0000");
        challenge->MinScore = 120 + 20 * next;
        challenge->MaxScore = 180 + 20 * next;
        tier->MasterChallenges->push_back(challenge);
    }
    return tier;
}

Ptr<TowerModel> TowerDefinition(const std::string& id) {
    auto tower = Make<TowerModel>();
    tower->Id = id;
    tower->Tiers = RecordModel::MakeArray<Ptr<TierModel>>({});
    int next = 0;
    if (id == TowersServerFake::OpenTower) {
        tower->Name = std::string("The Cliff");
        for (int t = 0; t < 3; ++t) tower->Tiers->push_back(TowerTierOf(t, 3 + t, next));
        tower->Skin = Make<Duvevoze::Common::PropertyGroupApiModel>();
        tower->Skin->GroupId = 1;
        tower->Skin->PropertiesJson = std::string(Skin);
    } else {
        tower->Name = std::string("Last Season");
        tower->Tiers->push_back(TowerTierOf(0, 3, next));
        tower->StartDate = DateTime::UtcNow().AddDays(-30);
        tower->EndDate = DateTime::UtcNow().AddDays(-1);
    }
    return tower;
}

std::string GameIdOf(int userId, const std::string& towerId, int32_t number) {
    return "tw-" + std::to_string(userId) + "-" + towerId + "-" + std::to_string(number);
}

}  // namespace

TowersServerFake::TowersServerFake(AccountServerFake& accounts, EconomyServerFake& economy, DevServerDatabase* database)
    : _accounts(accounts), _economy(economy), _database(database) {
    if (_database) DevServerDatabase::Atomically(_database, [this] { Load(); });
}

bool TowersServerFake::IsTowersRoute(const std::string& route) {
    if (route == "towers") return true;
    if (route.rfind(Prefix, 0) != 0) return false;
    // The do-over is the games fake's.
    return !(route.size() > 8 && route.compare(route.size() - 8, 8, "/do-over") == 0);
}

std::optional<ScriptedReply> TowersServerFake::Handle(const RecordedRequest& request) {
    if (!IsTowersRoute(request.Route())) return std::nullopt;
    return DevServerDatabase::Atomically(_database, [&]() -> std::optional<ScriptedReply> {
        const auto user = _accounts.SignedInAs(request);
        if (!user) return std::nullopt;
        std::lock_guard<std::recursive_mutex> guard(_lock);
        return Route(request, user->Id);
    });
}

TowersServerFake::Standing TowersServerFake::StandingOf(int userId, const std::string& towerId) const {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    const auto found = _standings.find({userId, towerId});
    return found == _standings.end() ? Standing{} : found->second;
}

ScriptedReply TowersServerFake::Route(const RecordedRequest& request, int userId) {
    const std::string route = request.Route();
    auto status = [&](const std::string& towerId) {
        const Standing standing = _standings[{userId, towerId}];
        auto record = Make<TowerStatusModel>();
        record->SetTierIndex(standing.TierIndex);
        record->SetMasterChallengeIndex(standing.MasterIndex);
        record->NeverPlayed = standing.GameNumber == 0;
        record->MasterChallengeStatus = towerId == ExpiredTower ? MasterChallengeStatus::Expired
                                        : standing.GameNumber > 0 ? MasterChallengeStatus::InProgress
                                                                  : MasterChallengeStatus::NotStarted;
        if (standing.GameNumber > 0) record->GameId = GameIdOf(userId, towerId, standing.GameNumber);
        record->ExpirationCost = ExpirationCost;
        record->ExpirationCostKey = std::string(CostKey);
        record->ResurrectionOption = Make<ResurrectionOptionModel>();
        record->ResurrectionOption->Cost = ResurrectionCost;
        record->ResurrectionOption->CostKey = std::string(CostKey);
        record->CurrentTime = DateTime::UtcNow();
        return record;
    };
    auto game = [&](const std::string& towerId) {
        const Standing standing = _standings[{userId, towerId}];
        auto record = Make<GameModel>();
        record->Id = GameIdOf(userId, towerId, standing.GameNumber);
        record->CurrentPlayerId = userId;
        record->Status = PvEGameStatus::Playing;
        record->RewindCost = RewindCost;
        record->RewindCostKey = std::string(CostKey);
        record->CurrentPosition = Make<TowerPositionModel>();
        record->CurrentPosition->SetTierIndex(standing.TierIndex);
        record->CurrentPosition->SetMasterChallengeIndex(standing.MasterIndex);
        return record;
    };
    if (route == "towers") {
        auto reply = Make<TowersResponse>();
        reply->Towers = RecordModel::MakeArray<Ptr<TowerInfoModel>>({});
        for (const char* id : {OpenTower, ExpiredTower}) {
            auto info = Make<TowerInfoModel>();
            info->Tower = TowerDefinition(id);
            info->Status = status(id);
            reply->Towers->push_back(info);
        }
        return DataReply(reply);
    }
    std::string rest = route.substr(std::string(Prefix).size());
    const auto slash = rest.find('/');
    const std::string towerId = rest.substr(0, slash);
    const std::string action = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    if (towerId != OpenTower && towerId != ExpiredTower) return ErrorReply(NoSuchTower, "No such tower");
    Standing& standing = _standings[{userId, towerId}];
    if (action.empty()) {
        if (standing.GameNumber == 0) {
            standing.GameNumber = 1;
            Keep(userId, towerId);
        }
        auto reply = Make<GameResponse>();
        reply->Game = game(towerId);
        reply->TowerStatus = status(towerId);
        return DataReply(reply);
    }
    int32_t cost = 0;
    if (action == "rewind") cost = RewindCost;
    else if (action == "resurrect") {
        // The video's waiver is a developer's credit: granted only when the run allows those.
        const bool video = request.QueryValue("incentivizedVideoOverrideCost").value_or("") == "True";
        cost = video && _economy.DeveloperCreditsAllowed() ? 0 : ResurrectionCost;
    } else if (action == "reset") {
        const auto body = DecodeBody<ResetExpirationRequest>(request);
        if (!body) return ErrorReply(-1, "Unreadable request");
        if (body->MaintainPosition) cost = ExpirationCost;
        else {
            standing.TierIndex = 0;
            standing.MasterIndex = 0;
        }
    } else return ErrorReply(NoSuchTower, "Requested entity not found");
    if (cost > 0)
        if (const auto refused = _economy.Debit(userId, CostKey, cost)) return ErrorReply(*refused, "Insufficient funds.");
    ++standing.GameNumber;
    Keep(userId, towerId);
    auto reply = Make<MutateGameResponse>();
    reply->Game = game(towerId);
    reply->TowerStatus = status(towerId);
    return DataReply(reply);
}

void TowersServerFake::Keep(int userId, const std::string& towerId) {
    if (!_database) return;
    const Standing& standing = _standings[{userId, towerId}];
    _database->Run(
        "INSERT OR REPLACE INTO tower_standings (user_id, tower_id, tier_index, master_index, game_number) VALUES (?, ?, ?, ?, ?)",
        {std::int64_t{userId}, towerId, std::int64_t{standing.TierIndex}, std::int64_t{standing.MasterIndex},
         std::int64_t{standing.GameNumber}});
}

void TowersServerFake::Load() {
    _database->Run(
        "CREATE TABLE IF NOT EXISTS tower_standings (user_id INTEGER NOT NULL, tower_id TEXT NOT NULL, tier_index INTEGER "
        "NOT NULL, master_index INTEGER NOT NULL, game_number INTEGER NOT NULL, PRIMARY KEY (user_id, tower_id))");
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _database->Each("SELECT user_id, tower_id, tier_index, master_index, game_number FROM tower_standings", {},
                    [this](const DevServerDatabase::Row& row) {
                        Standing& standing = _standings[{static_cast<int>(row.Int(0)), row.Text(1)}];
                        standing.TierIndex = static_cast<int32_t>(row.Int(2));
                        standing.MasterIndex = static_cast<int32_t>(row.Int(3));
                        standing.GameNumber = static_cast<int32_t>(row.Int(4));
                    });
}

}  // namespace Dice::Testing
