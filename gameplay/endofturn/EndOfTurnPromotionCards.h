#pragma once
// The promotion cards of the end-of-turn overlay, shown when the player has
// no other game to play: ranked play, the tower, fast play, the match of the
// day, a rematch against a suggested opponent and the free daily tournament.
// Each fills its texts from its feature's manager and opens that mode with
// one tap; without the manager it has no texts and its tap does nothing.

#include <optional>
#include <string>
#include <vector>

#include "core/values/DateTime.h"
#include "engine/Routine.h"
#include "gameplay/endofturn/PromotionPorts.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/OpponentImages.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

// The countdown of the ranked, tower and tournament cards: "TimeRemaining"
// is notified every second while the card is active.
class EndOfTurnTimedPromotion : public KivoGUI::ViewModel {
    ENGINE_CLASS(EndOfTurnTimedPromotion, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<EndOfTurnTimedPromotion>& c);
    std::optional<std::string> TimeRemaining() const;
    bool HasTimer() const { return TimeRemaining().has_value(); }
    void RestartTimer();

protected:
    virtual std::optional<Duvevoze::Common::DateTime> EndTime() const { return std::nullopt; }
    // A passed end still shows a text, except where the card says otherwise.
    virtual bool ShowsPassedEnd() const { return true; }

private:
    static Engine::Routine UpdateTimer(Engine::Ref<EndOfTurnTimedPromotion> self);
    Engine::RoutineHandle _updateTimerRoutine;
};

class EndOFTurnVizaDidavViewModel : public EndOfTurnTimedPromotion {
    ENGINE_CLASS(EndOFTurnVizaDidavViewModel, EndOfTurnTimedPromotion)
public:
    static void Describe(Engine::ClassBuilder<EndOFTurnVizaDidavViewModel>& c);
    std::string PrizeText() const;
    void OnClickPlay();

protected:
    void OnActivated() override;
    void OnFirstFrame() override;
    std::optional<Duvevoze::Common::DateTime> EndTime() const override;

private:
    IRankedPlayPromotion* _rankedPlayManager = nullptr;
    Engine::Subscription _onSeasons;
};

class EndOfTurnDMSViewModel : public EndOfTurnTimedPromotion {
    ENGINE_CLASS(EndOfTurnDMSViewModel, EndOfTurnTimedPromotion)
public:
    static void Describe(Engine::ClassBuilder<EndOfTurnDMSViewModel>& c);
    const std::string& MasterName() const { return _dmsName; }
    // The holder's avatar; none without a holder (no towers' pictures to make one).
    SpritePtr MasterImage() const { return _masterSettings ? _masterSettings->MasterAvatar() : nullptr; }
    // Chooses the active tower's next master and fetches its avatar.
    void UpdateDMS();
    void OnClickPlay();
    int TierIndex() const { return _tierIndex; }
    int DiceMasterIndex() const { return _diceMasterIndex; }

protected:
    void OnActivated() override;
    std::optional<Duvevoze::Common::DateTime> EndTime() const override;

private:
    // Fetches `master`'s large avatar on the card; a missing picture keeps the previous one.
    void DownloadMasterAvatar(const Duvevoze::Zidavo::Common::MasterModel& master);
    Engine::Routine StoreMasterAvatar(Engine::Routine load, std::shared_ptr<SpritePtr> arrived);

    Ptr<Duvevoze::Zidavo::Common::TowerInfoModel> _tower;
    std::unique_ptr<ITowerMasterImages> _masterSettings;
    Engine::RoutineHandle _downloadRoutine;
    std::string _dmsName;
    int _tierIndex = 0;
    int _diceMasterIndex = 0;
    bool _hasBeenUsed = false;
};

class EndOfTurnFastPlayViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(EndOfTurnFastPlayViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<EndOfTurnFastPlayViewModel>& c);
    void EnterTournamentLobby();
};

// The two opponent cards: the proposed opponent and a running request.
class EndOfTurnBaseMatchViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(EndOfTurnBaseMatchViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<EndOfTurnBaseMatchViewModel>& c);
    const Ptr<Duvevoze::Zidavo::Common::SuggestedUser>& MatchUser() const { return _matchUser; }
    void SetMatchUser(Ptr<Duvevoze::Zidavo::Common::SuggestedUser> user);
    std::optional<std::string> OpponentName() const;
    int OpponentLevel() const { return _matchUser ? _matchUser->StarLevel : 1; }
    SpritePtr OpponentLevelImage() const;
    // The HTML colour of the level badge's title; black without an opponent.
    std::string OpponentBadgeTitleColor() const;
    SpritePtr OpponentProfilePicture() const { return _opponentProfilePicture; }
    SpritePtr OpponentVanityFrame() const { return _opponentVanityFrame; }
    bool IsLoading() const { return _isLoading; }
    void SetIsLoading(bool value);
    virtual void GetMatchUser() {}
    // The placeholder picture and frame at once, then the opponent's own as
    // they arrive; an answer for an earlier opponent is dropped.
    void LoadImages();

protected:
    void OnActivated() override;
    // Opens a received game on the board of the current mode.
    static void OpenGame(const IGamesManager::GameResponsePtr& response);

    Ptr<Duvevoze::Zidavo::Common::SuggestedUser> _matchUser;
    bool _isLoading = false;

private:
    SpritePtr _opponentProfilePicture;
    SpritePtr _opponentVanityFrame;
    OpponentImages _opponentImages;
};

class EndOfTurnMatchOfTheDayViewModel : public EndOfTurnBaseMatchViewModel {
    ENGINE_CLASS(EndOfTurnMatchOfTheDayViewModel, EndOfTurnBaseMatchViewModel)
public:
    static void Describe(Engine::ClassBuilder<EndOfTurnMatchOfTheDayViewModel>& c);
    std::string PrizeText() const;
    void GetMatchUser() override;
    void OnClickPlay();

protected:
    void OnFirstFrame() override;

private:
    Engine::Subscription _onUser;
};

class EndOfTurnRematchViewModel : public EndOfTurnBaseMatchViewModel {
    ENGINE_CLASS(EndOfTurnRematchViewModel, EndOfTurnBaseMatchViewModel)
public:
    static void Describe(Engine::ClassBuilder<EndOfTurnRematchViewModel>& c);
    // Draws one of the non-promoted users; `random(count)` gives 0 to count - 1.
    void GetMatchUser() override;
    void OnClickPlay();
};

class EndOfTurnTournamentTemplate : public EndOfTurnTimedPromotion {
    ENGINE_CLASS(EndOfTurnTournamentTemplate, EndOfTurnTimedPromotion)
public:
    static void Describe(Engine::ClassBuilder<EndOfTurnTournamentTemplate>& c);
    std::optional<std::string> PrizeOne() const { return Prize(0); }
    std::optional<std::string> PrizeTwo() const { return Prize(1); }
    std::optional<std::string> PrizeText() const;
    void GetTournament();
    void OnClickPlay();

protected:
    void OnActivated() override;
    void OnFirstFrame() override;
    std::optional<Duvevoze::Common::DateTime> EndTime() const override;
    bool ShowsPassedEnd() const override { return false; }

private:
    std::optional<std::string> Prize(size_t index) const;
    std::optional<FreeDailyTournament> _freeDaily;
    Engine::Subscription _onTournaments;
};

// The next master after `masterIndex` of `tierIndex`: that one while the
// tier has it, else the first of the next tier; none past the last tier.
const Duvevoze::Zidavo::Common::MasterChallengeModel* NextMasterChallenge(
    const Duvevoze::Zidavo::Common::TowerModel& tower, int& tierIndex, int& masterIndex);

}  // namespace Zidavo::Client
