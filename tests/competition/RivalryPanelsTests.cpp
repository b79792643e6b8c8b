// The rivalry stats panel, the track panel and the end-of-game track
// animation: the head-to-head figures from one statistics document (sliders
// are the opponent's share, 0.5 when even or empty), the rivalry looked up in
// the manager's cache (no statistics for a non-rival), the track's fill and
// streak bar with every index and width kept on the track, pictures shown when
// they arrive, and answers after the panel is gone dropped.
#include "RivalryFixture.h"

#include "competition/rivalries/RivalryStatsViewModel.h"
#include "competition/rivalries/RivalryTrackViewModel.h"
#include "content/images/StaticImages.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Particles.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "ui/widgets/animation/Tweens.h"

namespace CompetitionTests::Rivalries {

using Zidavo::Client::HeadToHead::Document;
using Zidavo::Client::RivalryStatsViewModel;
using Zidavo::Client::RivalryTrackViewModel;
using Zidavo::Client::SequenceTrackAnimation;

// The panel with its statistics and pictures answered by the test.
class ScriptedStatsPanel : public RivalryStatsViewModel {
public:
    // One entry for each fetch, in step with statsReplies: front() is the first request and back()
    // the latest. Tests read an empty list as proof that nothing was asked.
    std::vector<std::pair<int64_t, int64_t>> fetches;
    std::vector<std::function<void(StatsPtr)>> statsReplies;
    std::vector<std::pair<std::string, std::function<void(Engine::Value)>>> pictures;

protected:
    // The callback is stored and not called here, so a test can answer late, out of order, more
    // than once or after the panel is gone.
    void FetchStats(int64_t player, int64_t opponent, std::function<void(StatsPtr)> done) override {
        fetches.emplace_back(player, opponent);
        statsReplies.push_back(std::move(done));
    }
    void FetchPicture(const std::string& url, std::function<void(Engine::Value)> done) override {
        pictures.emplace_back(url, std::move(done));
    }
};

// An empty picture leaves the address unset rather than setting an empty string.
inline Ptr<Duvevoze::Zidavo::Common::PlayerDto> PlayerOf(int32_t userId, const std::string& picture = "") {
    auto player = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
    player->UserId = userId;
    player->Name = "P" + std::to_string(userId);
    if (!picture.empty()) player->PictureUrlMedium = picture;
    return player;
}

inline std::shared_ptr<Document> Doc(int wins, int losses, int ties, int totalScore = 0, int opponentScore = 0) {
    auto doc = std::make_shared<Document>();
    doc->Wins = wins;
    doc->Losses = losses;
    doc->Ties = ties;
    // The averages divide by this sum, ties included: 2 wins, 2 losses and 3 ties make 7 games, so
    // a total score of 700 averages 100.
    doc->TotalPlayed = wins + losses + ties;
    doc->TotalScore = totalScore;
    doc->OpponentTotalScore = opponentScore;
    return doc;
}

class RivalryPanelTest : public RivalryTest {
protected:
    ScriptedStatsPanel* panel = nullptr;

    void MakePanel() {
        panel = &world->CreateObject("RivalryStats").AddComponent<ScriptedStatsPanel>();
        Step(1);
    }
    // The panel pointed at a cached rival, its statistics answered.
    void Show(std::shared_ptr<Document> doc, int32_t opponent = 10) {
        panel->SetPlayerDto(PlayerOf(opponent));
        // No request goes out for an opponent outside the cache, and back() on an empty vector is
        // undefined. The assertion leaves this helper, not the calling test.
        ASSERT_FALSE(panel->statsReplies.empty());
        panel->statsReplies.back()(std::move(doc));
    }
};

TEST_F(RivalryPanelTest, TheStatsFiguresFollowTheDocument) {
    Load({Rival(10, /*level=*/3)});
    MakePanel();
    struct Case {
        const char* Name;
        std::shared_ptr<Document> Stats;
        int PlayerWins, OpponentWins;
        float WinSlider, PlayerAverage, OpponentAverage, AverageSlider;
        const char* CloseGamesText;
    };
    // Changes the document it is given and returns the same pointer, so it can wrap Doc inside the
    // table below.
    auto closeGames = [](std::shared_ptr<Document> doc, int64_t count) {
        doc->CloseGames = std::make_shared<Duvevoze::Common::CloseGamesStatDto>();
        doc->CloseGames->Count = count;
        return doc;
    };
    // The scores are 500 and 300 on purpose: with 0 games played the averages must still be 0 and
    // the sliders 0.5.
    auto noGames = closeGames(Doc(0, 0, 0, 500, 300), 2);  // a document of no games: nothing divides by 0
    // The sliders show the opponent's share. In the second case ties stay out of the win slider, 2
    // / (2 + 2) = 0.5, while the averages are 700 / 7 = 100 and 1400 / 7 = 200, giving 200 / 300.
    // In the third, 3 / (1 + 3) = 0.75. Close games are a share of the games played: 257 / 1000 =
    // 0.257, shown as 26%. With negative counts the wins show as 0 and the win slider rests in the
    // middle, although the opponent has 2 wins.
    const Case cases[] = {
        {"no games", noGames, 0, 0, 0.5f, 0, 0, 0.5f, "0%"},
        {"wins equal losses, with ties", Doc(2, 2, 3, 700, 1400), 2, 2, 0.5f, 100, 200, 2.0f / 3.0f, "0%"},
        {"the opponent ahead", Doc(1, 3, 0, 400, 800), 1, 3, 0.75f, 100, 200, 2.0f / 3.0f, "0%"},
        {"close games 0.257", closeGames(Doc(100, 900, 0, 0, 0), 257), 100, 900, 0.9f, 0, 0, 0.5f, "26%"},
        {"negative counts", Doc(-4, 2, 0, -100, 50), 0, 2, 0.5f, 0, 0, 0.5f, "0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Show(c.Stats);
        EXPECT_TRUE(panel->ShowRivalryStats());
        // The rank is the cached rivalry's level as text; the statistics document has no part in
        // it.
        EXPECT_EQ(panel->RivalryRank(), "3");
        EXPECT_EQ(panel->PlayerWins(), c.PlayerWins);
        EXPECT_EQ(panel->OpponentWins(), c.OpponentWins);
        EXPECT_FLOAT_EQ(panel->WinSliderValue(), c.WinSlider);
        EXPECT_FLOAT_EQ(panel->PlayerAverageScore(), c.PlayerAverage);
        EXPECT_FLOAT_EQ(panel->OpponentAverageScore(), c.OpponentAverage);
        EXPECT_FLOAT_EQ(panel->AverageScoreSliderValue(), c.AverageSlider);
        EXPECT_EQ(panel->CloseGamesText(), c.CloseGamesText);
        // The range matters most for the first case, where 2 close games stand against 0 games
        // played.
        EXPECT_GE(panel->CloseGames(), 0.0f);
        EXPECT_LE(panel->CloseGames(), 1.0f);
    }
    // The signed-in user comes first and the opponent second, though the test gave the panel just
    // the opponent's record.
    EXPECT_EQ(panel->fetches.front(), (std::pair<int64_t, int64_t>{Me, 10}));
}

TEST_F(RivalryPanelTest, TheStreakHolderAndTheGamesOfRecord) {
    Load({Rival(10)});
    MakePanel();
    panel->SetPlayerDto(PlayerOf(10));
    // Taken before the statistics arrive, to tell later whose avatar the streak holder is.
    const Engine::Value mine = panel->PlayerAvatar(), theirs = panel->OpponentAvatar();
    auto doc = Doc(3, 1, 0);
    doc->RivalsSince = Duvevoze::Common::DateTime(2026, 3, 4, 0, 0, 0, 0, Duvevoze::Common::DateTimeKind::Utc);
    doc->ClosestGame = std::make_shared<Duvevoze::Common::ClosestGameStatDto>();
    doc->ClosestGame->Score = 200;
    doc->ClosestGame->OpponentScore = 198;
    doc->BiggestBlowout = std::make_shared<Duvevoze::Common::BiggestBlowoutStatDto>();
    doc->BiggestBlowout->Score = 100;
    doc->BiggestBlowout->OpponentScore = 300;
    doc->BiggestBlowout->CreationDate = Duvevoze::Common::DateTime(2026, 11, 5, 21, 7, 0, 0, Duvevoze::Common::DateTimeKind::Utc);
    // The sign says who holds the streak and the size how long it is: -3 is three in a row for the
    // opponent.
    doc->WinLossStreak = -3;
    panel->statsReplies.back()(doc);
    EXPECT_EQ(panel->CurrentStreak(), 3);
    EXPECT_EQ(panel->CurrentStreakHolder(), theirs);
    EXPECT_EQ(panel->RivalsSince(), "Rivals since 3/4/2026");
    // A closest game without a date: its scores, no date.
    EXPECT_EQ(panel->ClosestGamePlayerScore(), 200);
    EXPECT_EQ(panel->ClosestGameDate(), "");
    // The opponent's share of both scores: 198 / (200 + 198), just under one half.
    EXPECT_FLOAT_EQ(panel->ClosestGameSliderValue(), 198.0f / 398.0f);
    // 21:07 reads as 9:07 on a twelve-hour clock with no AM or PM. The day is padded to two digits
    // here, unlike in the "Rivals since" date.
    EXPECT_EQ(panel->BiggestBlowoutDate(), "November 05, 9:07");
    // 300 / (100 + 300) = 0.75.
    EXPECT_FLOAT_EQ(panel->BiggestBlowoutSliderValue(), 0.75f);
    // Changed in the document after it was handed over: the panel keeps that same object and works
    // out the streak when asked, so no second answer is needed. A streak of 0 goes to the player's
    // side.
    doc->WinLossStreak = 0;
    EXPECT_EQ(panel->CurrentStreak(), 0);
    EXPECT_EQ(panel->CurrentStreakHolder(), mine);
}

TEST_F(RivalryPanelTest, NoRivalNoStatisticsAndNoDocumentDefaults) {
    Load({Rival(10)});
    MakePanel();
    // User 55 is not among the cached rivals, so the lookup fails before any request is made.
    panel->SetPlayerDto(PlayerOf(55));
    EXPECT_TRUE(panel->fetches.empty()) << "a non-rival's statistics are not fetched";
    EXPECT_FALSE(panel->ShowRivalryStats());
    EXPECT_EQ(panel->RivalryRank(), "0");
    // A failed fetch for a rival: every figure at its default.
    panel->SetOpponentDto(PlayerOf(10));  // ignored: both came from one player record
    EXPECT_TRUE(panel->fetches.empty());
    // A null document is how a failed fetch reaches the panel.
    Show(nullptr);
    EXPECT_EQ(panel->PlayerWins(), 0);
    EXPECT_FLOAT_EQ(panel->WinSliderValue(), 0.5f);
    EXPECT_FLOAT_EQ(panel->HighestScoreSliderValue(), 0.5f);
    EXPECT_FLOAT_EQ(panel->ClosestGameSliderValue(), 0.5f);
    EXPECT_EQ(panel->RivalsSince(), "");
    // Without a document there is no holder, whereas a document with a streak of 0 names the
    // player.
    EXPECT_TRUE(panel->CurrentStreakHolder().IsNull());
    EXPECT_EQ(panel->CloseGamesText(), "0%");
    // A rival's figures, then an opponent who is none: the figures go with the rival.
    Show(Doc(3, 1, 0));
    EXPECT_EQ(panel->PlayerWins(), 3);
    // No fetch follows for user 56, so no answer will come to overwrite the three wins. The panel
    // has to drop them as the opponent changes.
    panel->SetPlayerDto(PlayerOf(56));
    EXPECT_FALSE(panel->ShowRivalryStats());
    EXPECT_EQ(panel->PlayerWins(), 0);
    EXPECT_EQ(panel->LifetimeGames(), 0);
}

TEST_F(RivalryPanelTest, APictureThatArrivesLaterIsShownAndStaleAnswersAreDropped) {
    // Both opponents have to be rivals, or the second one would bring no statistics request of its
    // own.
    Load({Rival(10), Rival(11)});
    MakePanel();
    std::vector<std::string> changes;
    // The name is optional, so a notice without one is left out of the list.
    auto listening = panel->ListenOnPropertyChanged([&](const auto& name, const Engine::Value&) {
        if (name) changes.push_back(std::string(*name));
    });
    panel->SetPlayerDto(PlayerOf(10, "https://pictures/10.png"));
    ASSERT_EQ(panel->pictures.size(), 1u);
    // What the avatar shows while the picture is still on its way.
    const Engine::Value placeholder = panel->OpponentAvatar();
    auto late = std::make_shared<int>(1);
    // Drops the notices raised by setting the opponent, so the count below covers the picture's
    // arrival alone.
    changes.clear();
    // Any boxed object will do as a picture; a new pointer is enough to make the value differ from
    // the placeholder.
    panel->pictures[0].second(Engine::Value::BoxShared(late));
    EXPECT_NE(panel->OpponentAvatar(), placeholder);
    EXPECT_EQ(std::count(changes.begin(), changes.end(), "OpponentAvatar"), 1);
    // Another opponent meanwhile: the first one's picture and statistics are not this panel's.
    panel->SetPlayerDto(PlayerOf(11, "https://pictures/11.png"));
    const Engine::Value second = panel->OpponentAvatar();
    // The first opponent's callback again, now with a new object: were it accepted, the avatar
    // would differ from the one just read.
    panel->pictures[0].second(Engine::Value::BoxShared(std::make_shared<int>(2)));
    EXPECT_EQ(panel->OpponentAvatar(), second);
    // front() is still the request for opponent 10. Its nine wins would show up at once if the
    // panel did not check whose answer it is.
    panel->statsReplies.front()(Doc(9, 0, 0));
    EXPECT_EQ(panel->PlayerWins(), 0);
    // Answers after the panel is gone go nowhere.
    auto reply = panel->statsReplies.back();
    auto picture = panel->pictures.back().second;
    panel->GetGameObject().Destroy();
    Step(1);
    reply(Doc(1, 0, 0));
    picture(Engine::Value::BoxShared(std::make_shared<int>(3)));
}

// --- the track panel ---

class RivalryTrackTest : public RivalryTest {
protected:
    RivalryTrackViewModel* track = nullptr;
    void Show(int32_t opponent) {
        // One panel serves all calls in a test, so showing the next opponent also checks that
        // nothing of the previous one is left over.
        if (!track) track = &world->CreateObject("RivalryTrack").AddComponent<RivalryTrackViewModel>();
        track->SetTrackOpponentDto(PlayerOf(opponent));
    }
};

TEST_F(RivalryTrackTest, FillAndStreakBarFollowTheTrack) {
    struct Case {
        const char* Name;
        int Completed, Streak, Nodes;
        int Index;
        float Fill;
        bool HaveStreak;
        int Begin;
        float X, Width;
        int Particles;
    };
    // Index is the last completed node, counted from 0. The streak begins at Index - Streak + 1,
    // kept between 0 and Index; X is 50 plus 90 for each node before it. Width is (Streak - 1) *
    // 90, with 250 particles for each 90. For seven completed and a streak of 2, the start is 6 -
    // 2 + 1 = 5, so X = 50 + 5 * 90 = 500 and Width = 90. A streak of 6 with one completed node
    // would begin at -5 and starts at 0, while its width still counts the whole streak: 5 * 90 =
    // 450.
    const Case cases[] = {
        {"three completed, streak 3", 3, 3, 5, 2, 0.5f, true, 0, 50, 180, 500},
        {"none completed", 0, 0, 5, -1, 0.0f, false, 0, 50, 0, 0},
        {"streak 1", 2, 1, 5, 1, 0.31f, false, 1, 140, 0, 0},
        {"streak 0", 2, 0, 5, 1, 0.31f, false, 1, 140, 0, 0},
        {"streak longer than the track", 1, 6, 5, 0, 0.12f, true, 0, 50, 450, 1250},
        {"more completed nodes than shown", 7, 2, 7, 6, 1.0f, true, 5, 500, 90, 250},
        {"negative streak from the server", 2, -4, 5, 1, 0.31f, false, 1, 140, 0, 0},
    };
    std::vector<Ptr<RivalUserDto>> rivals;
    // Case i becomes rival 100 + i. The loop below shows the same id, so the two must keep the
    // same offset.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        rivals.push_back(Rival(static_cast<int32_t>(100 + i), 2, cases[i].Completed, cases[i].Streak, cases[i].Nodes));
    Load(rivals);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.Name);
        Show(static_cast<int32_t>(100 + i));
        EXPECT_TRUE(track->ShouldShowTrack());
        EXPECT_EQ(track->CurrentTrackbarFillAmountIndex(), c.Index);
        EXPECT_FLOAT_EQ(track->TrackBarFill(), c.Fill);
        EXPECT_EQ(track->HaveStreak(), c.HaveStreak);
        EXPECT_EQ(track->StreakFillBeginIndex(), c.Begin);
        EXPECT_FLOAT_EQ(track->StreakStartingPosition().x, c.X);
        EXPECT_FLOAT_EQ(track->StreakStartingPosition().y, 0.0f);
        EXPECT_FLOAT_EQ(track->StreakBarWidth(), c.Width);
        EXPECT_EQ(track->StreakBarParticleNumber(), c.Particles);
        EXPECT_EQ(track->CurrentRivalryLevel(), 2);
        EXPECT_EQ(track->NextRivalryLevel(), 3);
    }
}

// The host's bindings reach the panel by name: the opponent written to
// "TrackOpponentDto", the rivalry and the streak read back.
TEST_F(RivalryTrackTest, TheOpponentIsWrittenAndTheTrackReadByName) {
    // Level 2, three completed nodes and a streak of 3, on the default five nodes.
    Load({Rival(10, 2, 3, 3)});
    track = &world->CreateObject("RivalryTrack").AddComponent<RivalryTrackViewModel>();
    const auto* input = track->GetType().FindProperty("TrackOpponentDto");
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->CanWrite());
    // Writing the property has to do the same work as calling SetTrackOpponentDto: the reads that
    // follow depend on the rivalry having been looked up.
    input->Set(*track, Engine::Value::BoxShared(PlayerOf(10)));
    const auto read = [&](const char* name) {
        const auto* info = track->GetType().FindProperty(name);
        // A fatal assertion cannot be used in a lambda that returns a value, so a missing name is
        // reported here and an empty value is returned instead of following the null pointer.
        EXPECT_NE(info, nullptr) << name;
        return info ? info->Get(*track) : Engine::Value();
    };
    EXPECT_EQ(read("CurrentTrackbarFillAmountIndex"), Engine::Value(2));
    // Compares pointers: the panel hands out the cache's own rivalry, not a copy of it.
    EXPECT_EQ(read("RivalryDto").As<RivalryTrackViewModel::RivalryPtr>(), manager->GetRivalryData("10")->Rivalry);
    using StreakRange = std::pair<int, int>;
    // Both ends are included: a streak of 3 ending at node 2 covers nodes 0 to 2.
    EXPECT_EQ(read("MinMaxStreakIndex").As<StreakRange>(), StreakRange(0, 2));
    EXPECT_FLOAT_EQ(read("StreakStartingPosition").As<Engine::UI::Vec3>().x, 50.0f);
}

TEST_F(RivalryTrackTest, NoRivalryOrNoTrackShowsNoTrack) {
    auto trackless = Rival(20);
    trackless->Rivalry->Track = nullptr;
    auto norivalry = Rival(21);
    norivalry->Rivalry = nullptr;
    Load({trackless, norivalry});
    // Three ways to have no track: 20 has a rivalry without one, 21 is cached without a rivalry,
    // and 22 is not in the cache at all.
    for (const int32_t id : {20, 21, 22}) {
        Show(id);
        EXPECT_FALSE(track->ShouldShowTrack()) << id;
        // -1 stands for no completed node and gives a fill of 0, so nothing reads a node at that
        // index.
        EXPECT_EQ(track->CurrentTrackbarFillAmountIndex(), -1) << id;
        EXPECT_FLOAT_EQ(track->TrackBarFill(), 0.0f) << id;
        EXPECT_EQ(track->StreakBarParticleNumber(), 0) << id;
    }
}

// --- the end-of-game animation ---

class TrackAnimationTest : public RivalryTest {
protected:
    SequenceTrackAnimation* animation = nullptr;
    Zidavo::Client::TweenImageFillAmount* fill = nullptr;
    Zidavo::Client::TweenRectTransformWidth* bar = nullptr;
    std::vector<Engine::UI::Image*> nodes;
    Engine::GameObject* streakMarker = nullptr;
    bool completed = false;
    // Kept in the fixture because the sequence runs long after MakeCard has returned.
    Engine::Subscription onComplete;

    // A card of `images` node images, each with a hidden burst.
    void MakeCard(int images) {
        Engine::GameObject& card = world->CreateObject("RivalryCard");
        card.AddComponent<Engine::UI::RectTransform>();
        Engine::GameObject& fillObject = world->CreateObject("Fill", &card);
        fillObject.AddComponent<Engine::UI::RectTransform>();
        fillObject.AddComponent<Engine::UI::Image>();
        fill = &fillObject.AddComponent<Zidavo::Client::TweenImageFillAmount>();
        // Short tweens, so that the sequence ends well within the 40 steps the tests allow it.
        fill->SetDuration(0.25f);
        Engine::GameObject& barObject = world->CreateObject("StreakBar", &card);
        barObject.AddComponent<Engine::UI::RectTransform>();
        bar = &barObject.AddComponent<Zidavo::Client::TweenRectTransformWidth>();
        bar->SetDuration(0.25f);
        animation = &card.AddComponent<SequenceTrackAnimation>();
        animation->_trackBarFillTween = fill;
        animation->_particleBarTween = bar;
        for (int i = 0; i < images; ++i) {
            Engine::GameObject& node = world->CreateObject("Node" + std::to_string(i), &card);
            node.AddComponent<Engine::UI::RectTransform>();
            auto& image = node.AddComponent<Engine::UI::Image>();
            // Each node gets its own picture, so a test can see that a node got back the one it
            // had before.
            image.SetSprite(Engine::Value(std::string("winner") + std::to_string(i)));
            Engine::GameObject& burst = world->CreateObject("Burst", &node);
            burst.AddComponent<Engine::UI::ParticleSystem>();
            burst.SetActive(false);
            nodes.push_back(&image);
            animation->_trackImages.emplace_back(&image);
        }
        streakMarker = &world->CreateObject("StreakMarker", &card);
        // A single marker, however many images the card has.
        animation->_streakNodes.emplace_back(streakMarker);
        onComplete = animation->OnComplete.Connect([this](Zidavo::Client::Sequenceable&) { completed = true; });
        Step(1);
    }
    void Run(const Ptr<RivalUserDto>& rival, int fillIndex) {
        // The rivalry and index are set before the event, since the animation takes its start and
        // end values from them when it is raised.
        animation->Rivalry = rival->Rivalry;
        animation->TrackbarFillAmountIndex = fillIndex;
        // Cleared for each run; otherwise the waiting loop of a second run would stop at once on
        // the first run's completion.
        completed = false;
        DomainEvents::Raise(Zidavo::Client::GameboardEvents::ActivateTrackAnimationEvent{});
    }
};

TEST_F(TrackAnimationTest, TheFirstNodeFillsFromZeroAndAStreakOfOneKeepsTheBarAtZero) {
    auto& images = world->CreateObject("Images").AddComponent<Zidavo::Client::StaticImages>();
    // The first reward in the default settings is a bonus roll, so this is the icon that node 0
    // should borrow.
    images._bonusRollsImageSprite = Engine::Value(std::string("bonus roll icon"));
    Load({Rival(10, 0, /*completed=*/1, /*streak=*/1)});
    MakeCard(5);
    Run(manager->GetRivalryData("10"), 0);
    EXPECT_EQ(animation->CurrentTrackProgress(), 0);
    EXPECT_EQ(animation->CurrentStreakIndex(), 0);
    // Node 0 has no node before it, so the fill starts from 0 and not from an earlier node's
    // amount.
    EXPECT_FLOAT_EQ(fill->InitialValue, 0.0f);
    EXPECT_FLOAT_EQ(fill->DestinationValue, 0.12f);
    // The bar grows from (streak - 2) * 90 to (streak - 1) * 90. For a streak of 1 that is -90 to
    // 0, and the start is raised to 0.
    EXPECT_FLOAT_EQ(bar->InitialValue, 0.0f) << "the -90 of a streak of 1 is no bar";
    EXPECT_FLOAT_EQ(bar->DestinationValue, 0.0f);
    EXPECT_FALSE(streakMarker->ActiveSelf()) << "hidden while the bar grows";
    EXPECT_EQ(nodes[0]->Sprite(), Engine::Value(std::string("bonus roll icon"))) << "the reward's icon while it fills";
    // Bounded, so a sequence that never completes fails the check after the loop instead of
    // hanging the test.
    for (int i = 0; i < 40 && !completed; ++i) Step(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(nodes[0]->Sprite(), Engine::Value(std::string("winner0")));
    EXPECT_TRUE(streakMarker->ActiveSelf());
}

TEST_F(TrackAnimationTest, AStreakOfThreeGrowsTheBarByOneNode) {
    Load({Rival(10, 1, 3, 3)});
    MakeCard(5);
    Run(manager->GetRivalryData("10"), 2);
    // From node 1's amount to node 2's.
    EXPECT_FLOAT_EQ(fill->InitialValue, 0.31f);
    EXPECT_FLOAT_EQ(fill->DestinationValue, 0.5f);
    // A streak of 3 starts at (3 - 2) * 90 = 90 and ends at (3 - 1) * 90 = 180.
    EXPECT_FLOAT_EQ(bar->InitialValue, 90.0f);
    EXPECT_FLOAT_EQ(bar->DestinationValue, 180.0f);
    for (int i = 0; i < 40 && !completed; ++i) Step(1);
    EXPECT_TRUE(completed);
}

TEST_F(TrackAnimationTest, ShortImageRewardAndMarkerListsAreSkippedNotReadPast) {
    // Seven completed nodes, three images, two rewards in the settings, no rivalry at all.
    Start();
    // Load is not used here because it would send the default five rewards. With two, the indexes
    // 2 and 6 used below have no reward.
    Settings(R"([{"CommodityKey":"Coins","Quantity":1},{"CommodityKey":"Coins","Quantity":2}])");
    Step(2);
    Answer(ListRoute, RivalList({Rival(10, 1, 7, 2, 7), Rival(11, 1, 3, 0, 5)}));
    MakeCard(3);
    animation->_streakNodes.clear();
    // Index 6 lies past the three images as well as the two rewards. The sequence must pass over
    // both and still complete.
    Run(manager->GetRivalryData("10"), 6);
    EXPECT_EQ(animation->CurrentTrackProgress(), 6);
    // The streak is 2, but with the marker list emptied there is no marker to point at.
    EXPECT_EQ(animation->CurrentStreakIndex(), -1);
    EXPECT_FLOAT_EQ(fill->DestinationValue, 1.0f);
    for (int i = 0; i < 40 && !completed; ++i) Step(1);
    EXPECT_TRUE(completed);
    // The third node's reward is missing from the settings: its own picture stays.
    Run(manager->GetRivalryData("11"), 2);
    // Checked before any step, at the moment when a node with a reward would be showing the
    // reward's icon.
    EXPECT_EQ(nodes[2]->Sprite(), Engine::Value(std::string("winner2")));
    for (int i = 0; i < 40 && !completed; ++i) Step(1);
    // Set directly, since Run reads the rivalry from a rival's record. The fill index is still 2
    // from the last run, yet progress must read -1 without a rivalry.
    animation->Rivalry = nullptr;
    completed = false;
    DomainEvents::Raise(Zidavo::Client::GameboardEvents::ActivateTrackAnimationEvent{});
    EXPECT_EQ(animation->CurrentTrackProgress(), -1);
    // Even with nothing to animate the sequence has to report its end, or whatever waits for
    // OnComplete would wait for good.
    for (int i = 0; i < 40 && !completed; ++i) Step(1);
    EXPECT_TRUE(completed);
}

}  // namespace CompetitionTests::Rivalries
