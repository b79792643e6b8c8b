#pragma once
// Small fakes of the services the game cell reads, registered by the tests
// whose rows depend on them.
#include <map>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "core/config/FeatureGate.h"
#include "games/lobby/GameCellServices.h"
#include "games/lobby/MainMenuServices.h"
#include "games/ports/GamesFeaturePorts.h"
#include "records/competition/TournamentRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "tests/games/lobby/GameCellFixture.h"
#include "tests/support/FeatureSet.h"

namespace GameCellTests {

class FakeTournaments : public ICellTournaments, public NotifyingFake {
public:
    INotifyPropertyChanged& Notifier() override { return notifier; }
    // The map's values are themselves optional, so a type that is absent and a type stored with no
    // name both come back as no name.
    std::optional<std::string> CurrentTournamentName(Duvevoze::Common::TournamentType type) const override {
        auto it = names.find(type);
        return it == names.end() ? std::nullopt : it->second;
    }
    void GetDto(const std::string& id, std::function<void(bool)> callback) override {
        // The id and its callback are added together, so asked[i] belongs to pending[i]. Running a
        // callback does not remove it: a second request is at index 1 even after the first was
        // answered, unless the test clears the list.
        asked.push_back(id);
        pending.push_back(std::move(callback));
    }
    void EnterTournamentStandings(const std::string& id, std::shared_ptr<Game>) override { entered.push_back(id); }
    const KivoGUI::ViewModel* StandingsView() const override { return standings; }

    std::map<Duvevoze::Common::TournamentType, std::optional<std::string>> names;
    std::vector<std::string> asked, entered;
    std::vector<std::function<void(bool)>> pending;
    // Not owned. A test points it at a view that lives in its world; null means there is no
    // standings view.
    const KivoGUI::ViewModel* standings = nullptr;
};

class FakeFastPlay : public ICellFastPlay, public NotifyingFake {
public:
    INotifyPropertyChanged& Notifier() override { return notifier; }
    std::optional<FastPlayStanding> GetModelForRoomId(const std::string& roomId) const override {
        auto it = rooms.find(roomId);
        // The value is wrapped by hand because the conditional needs one common type, and nullopt
        // has none with a plain standing. The caller gets a copy, and a room added between two
        // calls is found by the second.
        return it == rooms.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<std::string> TierNameForTierId(int32_t tierId) const override {
        auto it = tiers.find(tierId);
        return it == tiers.end() ? std::nullopt : std::optional(it->second);
    }
    void EnterFastPlayStandings(const FastPlayStanding& standing) override { entered.push_back(standing); }

    std::map<std::string, FastPlayStanding> rooms;
    std::map<int32_t, std::string> tiers;
    std::vector<FastPlayStanding> entered;
};

class FakeRanked : public ICellRankedPlay, public NotifyingFake {
public:
    INotifyPropertyChanged& Notifier() override { return notifier; }
    bool HasActiveSeason() const override { return season; }
    CellSprite ActiveSeasonRankImage() const override { return Engine::Value("rank-image"); }
    std::optional<CellCommodity> CurrentTierFirstWinReward() const override { return reward; }
    // Off until a test turns it on, so by default there is neither a season nor a first-win
    // reward.
    bool season = false;
    std::optional<CellCommodity> reward;
};

class FakeTreeClimb : public ICellTreeClimb, public NotifyingFake {
public:
    INotifyPropertyChanged& Notifier() override { return notifier; }
    std::string CurrentTreeName() const override { return name; }
    bool HasCurrentTreeClimb() const override { return current; }
    std::string CurrentTreeClimbTimeLeft() const override { return timeLeft; }
    CellSprite GameCellIconImage() const override { return Engine::Value("tree-icon"); }
    bool IsUnfinalizedTreeClimbGame(const GameInfoDto& game) const override {
        // Both conditions must hold: a tree climb game with status Won is not unfinalized, and
        // neither is an ordinary game with status Finalizing.
        return game.IsTreeClimb() && game.Status == GameStatus::Finalizing;
    }
    void EnterTreeClimbConsequence(std::shared_ptr<Game> game) override { consequences.push_back(game); }
    std::string name = "Oak";
    bool current = true;
    std::string timeLeft = "2d 03h";
    std::vector<std::shared_ptr<Game>> consequences;
};

class FakeActivation : public IPvPWageringActivation {
public:
    std::optional<bool> IsFeatureEnabled() const override { return enabled; }
    // The callback is dropped and an empty subscription returned, so changing enabled later tells
    // nobody. A test has to set it before the code under test reads it.
    Engine::Subscription ListenOnActivationChanged(std::function<void()>) override { return {}; }
    std::optional<bool> enabled = true;
};

class FakeWagering : public ICellWagering, public NotifyingFake {
public:
    INotifyPropertyChanged& Notifier() override { return notifier; }
    void ShowAcceptOrDeclineChallengeDialog(std::shared_ptr<Game> game,
                                            Ptr<Duvevoze::Zidavo::Common::PvPWageringTierDto> tier) override {
        // Keeps the very pointers it was given, so a test can compare the tier by identity and not
        // just by its content.
        dialogs.push_back({game, tier});
    }
    void SetCurrentNotCompletedGameID(const std::string& id) override { currentGame = id; }
    std::vector<std::pair<std::shared_ptr<Game>, Ptr<Duvevoze::Zidavo::Common::PvPWageringTierDto>>> dialogs;
    std::string currentGame;
};

class FakeWageringAssets : public ICellWageringAssets {
public:
    CellSprite WageringBackground() const override { return Engine::Value("wager-background"); }
    CellSprite HRLogo() const override { return Engine::Value("hr-logo"); }
    CellSprite WagerDecline() const override { return Engine::Value("wager-decline"); }
    CellSprite WagerTie() const override { return Engine::Value("wager-tie"); }
    CellSprite WagerWinLose() const override { return Engine::Value("wager-win-lose"); }
    // Each lookup by key has its own prefix, so the value shows which one was asked: for "gold"
    // this gives "stroke-gold", while the banner gives "banner-gold" and GetStroke gives
    // "frame-gold".
    CellSprite GetGameCellStrokes(const std::string& key) const override { return Engine::Value("stroke-" + key); }
    CellSprite GetGameTierBanner(const std::string& key) const override { return Engine::Value("banner-" + key); }
    CellSprite GetStroke(const std::string& key) const override { return Engine::Value("frame-" + key); }
    std::optional<std::string> GetColorKey(const std::string& key) const override {
        // Only "gold" has a colour key. FakeColors knows "GoldColor" only if the test adds it to
        // colors, so both the missing key and the missing colour can be tried.
        return key == "gold" ? std::optional<std::string>("GoldColor") : std::nullopt;
    }
};

class FakeColors : public ICellColorDatabase {
public:
    std::optional<Engine::Color> GetEntry(const std::string& key) const override {
        auto it = colors.find(key);
        return it == colors.end() ? std::nullopt : std::optional(it->second);
    }
    std::map<std::string, Engine::Color> colors;
};

class FakeWeeklyImages : public ICellWeeklyChallengeImages {
public:
    CellSprite GiftGameCellBackground() const override { return Engine::Value("gift-background"); }
    CellSprite MegaBoxCircle() const override { return Engine::Value("mega-box"); }
    CellSprite MysteryDiceWithShadow() const override { return Engine::Value("mystery-dice"); }
};

class FakeSprites : public ICellCommoditySprites {
public:
    std::optional<std::string> GetSprite(const std::string& key) const override {
        // Every key gets a tag, so the case of an unknown sprite cannot be produced with this
        // fake.
        return "<sprite name=\"" + key + "\">";
    }
    std::string GetColoredSprite(const std::string& key, Engine::Color) const override {
        // The colour is ignored and the tag ends in a bare "#", so expected texts do not depend on
        // the colour passed in.
        return "<sprite name=\"" + key + "\" color=#>";
    }
};

class FakeTextures : public ICellTextures {
public:
    void GetSprite(const std::string& url, std::function<void(CellSprite)> handler) override {
        // As with the tournaments, asked and pending grow together, and the sprite arrives only
        // when the test calls the handler.
        asked.push_back(url);
        pending.push_back(std::move(handler));
    }
    std::vector<std::string> asked;
    std::vector<std::function<void(CellSprite)>> pending;
};

class FakeFrames : public ICellVanityFrames {
public:
    void LoadVanityFrameSprite(const Ptr<Duvevoze::Common::EquippedVanityItems>&,
                               std::function<void(CellSprite)> handler) override {
        // Both overloads count and queue, but only the one by commodity key adds to keys. One load
        // of each kind gives loads 2, pending 2 and keys 1, so an index into pending is not an
        // index into keys.
        ++loads;
        pending.push_back(std::move(handler));
    }
    void LoadVanityFrameSpriteFromCommodityKey(const std::string& key, std::function<void(CellSprite)> handler) override {
        ++loads;
        keys.push_back(key);
        pending.push_back(std::move(handler));
    }
    int loads = 0;
    std::vector<std::string> keys;  // the commodity keys asked for
    std::vector<std::function<void(CellSprite)>> pending;
};

using FakeFeatures = DiceTests::FeatureSet;

// The screens above the lobby (create game, legacy board, rematch), as their features would register them.
class StubScreen : public KivoGUI::ViewModel {
    ENGINE_CLASS(StubScreen, KivoGUI::ViewModel)
};

class FakeScreens : public IMenuScreens {
public:
    KivoGUI::ViewModel* CreateGameView() const override { return createGame; }
    KivoGUI::ViewModel* LegacyGameBoardView() const override { return board; }
    KivoGUI::ViewModel* SocialFriendsRematchView() override {
        // Counts the requests even while rematch is null, so a test can tell a view that was never
        // asked for from one that was not there.
        ++rematchAsked;
        return rematch;
    }
    KivoGUI::ViewModel* createGame = nullptr;
    KivoGUI::ViewModel* board = nullptr;
    KivoGUI::ViewModel* rematch = nullptr;
    int rematchAsked = 0;
};

// Name the port first and the fake second, as in Install<ICellFastPlay, FakeFastPlay>().
template <class Port, class Fake>
std::shared_ptr<Fake> Install() {
    auto fake = std::make_shared<Fake>();
    // The cast to the port makes the registered pointer share ownership with the returned one, so
    // a field the test changes later is seen by whoever got the service from the factory.
    CommonServiceFactory::Register<Port>(std::static_pointer_cast<Port>(fake));
    return fake;
}

}  // namespace GameCellTests
