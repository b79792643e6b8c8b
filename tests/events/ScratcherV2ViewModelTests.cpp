/*
 * Drives the scratch card view model through whole card lives in a quiet test world, with no real
 * pad strokes or animations. Each test builds a card over a pad of a chosen size, hands it a model
 * through SetData, then plays the part of pad, player and animator by calling RevealCell,
 * SetScratched and the animation-end methods, and steps frames to let delays run. Results are read
 * from the cell models, from the recorders' triggers and notices, and from the status events the
 * fixture collects. Cell views are not bound to the card here, so a test must call Feed after a
 * change before it looks at their triggers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "events/scratchers/ScratchPads.h"
#include "events/scratchers/ScratcherV2ViewModel.h"
#include "records/events/GachaAndScratcherRecords.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/viewmodel/IViewModelListener.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::PrizeBoxes::PrizeBoxContentDto;
using Duvevoze::Zidavo::Common::ScratchersV2::ScratcherDto;
using Cell = ScratchersV2CellModel;

// The triggers and property notices a view model raised, in order.
class ScratcherV2CardRecorder final : public Engine::Component, public KivoGUI::IViewModelListener {
    ENGINE_CLASS(ScratcherV2CardRecorder, Engine::Component)
public:
    std::vector<std::string> triggers;
    std::vector<std::string> notices;
    // A notice without a property name is stored as "*", so it still makes the list non-empty and
    // counts in checks that nothing was notified.
    void OnRaisePropertyChanged(std::optional<std::string_view> name, const Engine::Value&) override {
        notices.push_back(name ? std::string(*name) : std::string("*"));
    }
    void OnRaiseTrigger(std::string_view tag, const Engine::Value&) override { triggers.emplace_back(tag); }
    void OnRaiseMessageToChildViewModels(std::string_view, const Engine::Value&) override {}
};

std::shared_ptr<PrizeBoxContentDto> ScratcherV2Content(const std::string& key, int32_t quantity, bool match) {
    auto content = std::make_shared<PrizeBoxContentDto>();
    content->CommodityKey = key;
    content->Quantity = quantity;
    // Tags stay unset on other prizes. The tests expect a tagged prize to fill three Match3 cells
    // and an untagged one to fill a single Instant cell.
    if (match) content->Tags = RecordModel::MakeList<std::string>({"Match"});
    return content;
}

// Entries are passed on untouched, null ones included, which the bad card test relies on. An empty
// argument gives an empty list, not a null one.
std::shared_ptr<ScratcherDto> ScratcherV2Card(std::vector<std::shared_ptr<PrizeBoxContentDto>> contents,
                                   const std::string& type = "CommonScratcher") {
    auto card = std::make_shared<ScratcherDto>();
    card->Id = "card-1";
    card->PrizeBoxTypeId = type;
    card->Contents = RecordModel::MakeList<std::shared_ptr<PrizeBoxContentDto>>();
    for (auto& content : contents) card->Contents->push_back(std::move(content));
    return card;
}

// 5 BonusRoll for three equal cells and 10 "Stars" at once.
std::shared_ptr<ScratcherDto> ScratcherV2UsualCard() {
    return ScratcherV2Card({ScratcherV2Content("BonusRoll", 5, true), ScratcherV2Content("Stars", 10, false)});
}

class ScratcherV2ViewModelTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the status subscription is already in place
    // when the application is reset.
    ScratcherV2ViewModelTest() : world(DiceTests::QuietWorld()) { KivoGUI::KivoApplication::ResetForNewWorld(); }
    ~ScratcherV2ViewModelTest() override {
        // These switches are static and outlive the test. Resetting them here also covers a test
        // that stops early at a failed ASSERT, which would otherwise change the cards of the tests
        // after it.
        ScratcherV2Model::RedeemAllPressed = false;
        ScratcherV2Model::IsIpad = false;
        ScratcherV2Model::IpadScale = 1.0f;
        KivoGUI::KivoApplication::ResetForNewWorld();
    }

    // A card screen over a pad of `targets` cells; its first child is the animated root.
    ScratcherV2ViewModel& MakeCard(int targets = 9) {
        auto& object = world.CreateObject("Scratcher");
        object.AddComponent<Engine::UI::RectTransform>();
        // Root must be created before Pad: the scaling test moves Children().front() and expects
        // it to be the animated root.
        world.CreateObject("Root", &object).AddComponent<Engine::UI::RectTransform>();
        auto& padObject = world.CreateObject("Pad", &object);
        padObject.AddComponent<Engine::UI::RectTransform>();
        auto& pad = padObject.AddComponent<SketchPadV2>();
        // The entries stay default-made; only their number matters here. The tests expect one cell
        // per target, whatever the card holds.
        pad._cellTargets.resize(static_cast<size_t>(targets));
        auto& card = object.AddComponent<ScratcherV2ViewModel>();
        // One second is ten of the 0.1 second frames that Step runs, which is why the tests use 5
        // frames for "too early" and 11 for "surely over".
        card._revealEventDelay = 1.0f;
        card._scaleFactor = 5.0f;
        auto& recorder = object.AddComponent<ScratcherV2CardRecorder>();
        // The recorder listens before any data arrives, so triggers raised by the first SetData
        // are logged too. Tests that only want later ones clear the list first.
        card.AddListener(recorder);
        recorders.emplace_back(&card, &recorder);
        return card;
    }
    // Finds the recorder by the card's address, since one test may make many cards. An unknown
    // card throws, which fails the test instead of handing back another card's log.
    ScratcherV2CardRecorder& Recorder(ScratcherV2ViewModel& card) {
        for (auto& [c, r] : recorders)
            if (c == &card) return *r;
        throw std::logic_error("no recorder");
    }
    // The model is shared so that a test can keep it, set a flag on it and give it to the card
    // again. Index 0 is the front of the stack.
    static std::shared_ptr<ScratcherV2Model> Model(std::shared_ptr<ScratcherDto> card, int32_t index = 0,
                                                   float spacing = 100.0f) {
        return std::make_shared<ScratcherV2Model>(std::move(card), index, spacing);
    }
    // Giving the same model a second time is how the tests deliver a changed flag such as
    // QuickScratchPressed or TriggerCompletedAnimation.
    static void Give(ScratcherV2ViewModel& card, const std::shared_ptr<ScratcherV2Model>& model) {
        card.SetData(Engine::Value::BoxShared(model));
    }
    // One cell view per cell of the card, fed again as the card's view would after each change.
    std::vector<ScratchersV2CellViewModel*> CellViews(ScratcherV2ViewModel& card) {
        std::vector<ScratchersV2CellViewModel*> views;
        // The number of views is taken from the grid as it is now, so the card needs its data
        // before this is called.
        for (size_t i = 0; i < card.ScratcherCells().size(); ++i) {
            auto& object = world.CreateObject("Cell" + std::to_string(i));
            auto& view = object.AddComponent<ScratchersV2CellViewModel>();
            auto& recorder = object.AddComponent<ScratcherV2CardRecorder>();
            // Attached before the first Feed, so a trigger wrongly played for an untouched cell
            // would show up in the exact list comparisons later.
            view.AddListener(recorder);
            cellRecorders.emplace_back(&view, &recorder);
            views.push_back(&view);
        }
        Feed(card, views);
        return views;
    }
    // Pairs views and cells by position and does not check the grid's size, so the views must come
    // from CellViews on the same card with its grid unchanged in size.
    static void Feed(ScratcherV2ViewModel& card, const std::vector<ScratchersV2CellViewModel*>& views) {
        for (size_t i = 0; i < views.size(); ++i) views[i]->SetData(Engine::Value::BoxShared(card.ScratcherCells()[i]));
    }
    // Returns the live list, not a copy, so a reference that is kept also shows triggers raised
    // later.
    const std::vector<std::string>& CellTriggers(ScratchersV2CellViewModel* view) {
        for (auto& [v, r] : cellRecorders)
            if (v == view) return r->triggers;
        throw std::logic_error("no recorder");
    }
    // Positions come back in ascending order, so front() is the lowest one. The list is empty when
    // no cell has the type, so callers that use front() need a card that surely has such a cell.
    static std::vector<int> Positions(const ScratcherV2ViewModel& card, Cell::RewardType type) {
        std::vector<int> at;
        for (size_t i = 0; i < card.ScratcherCells().size(); ++i)
            if (card.ScratcherCells()[i]->Type == type) at.push_back(static_cast<int>(i));
        return at;
    }
    void Step(int frames = 1) { DiceTests::StepFrames(world, frames, 0.1f); }

    Engine::World world;
    std::vector<std::pair<ScratcherV2ViewModel*, ScratcherV2CardRecorder*>> recorders;
    std::vector<std::pair<ScratchersV2CellViewModel*, ScratcherV2CardRecorder*>> cellRecorders;
    std::vector<ScratchStatus> statuses;
    // Declared last and so destroyed first, before the `statuses` list that its callback writes
    // to. It collects the statuses of all cards in the test, not of one card.
    Duvevoze::Client::Services::DomainEventSubscription onStatus =
        DomainEvents::Subscribe<ScratchersV2StatusEvent>([this](const ScratchersV2StatusEvent& e) { statuses.push_back(e.Status); });
};

TEST_F(ScratcherV2ViewModelTest, AMatchAndAnInstantOnNineCellsLeaveFiveDistinctFillers) {
    // 5 and 10 are left out because this card wins them: a filler showing a prize value would look
    // like a win. Six values remain for five filler cells, so none has to repeat.
    const std::set<int32_t> fillerValues{1, 2, 20, 50, 100, 200};
    const std::set<std::string> fillerKeys{"BonusRoll", "ZizizevEdud", "Stars"};
    // The layout is random: several cards, each checked whole.
    for (int round = 0; round < 20; ++round) {
        auto& card = MakeCard(9);
        Give(card, Model(ScratcherV2UsualCard()));
        // Stops the test on a wrong grid size, because the counts below only make sense for nine
        // cells.
        ASSERT_EQ(card.ScratcherCells().size(), 9u);
        int match = 0, instant = 0;
        std::set<int32_t> fillers;
        for (const auto& cell : card.ScratcherCells()) {
            EXPECT_EQ(cell->Revealed, Cell::CellRevealed::No);
            switch (cell->Type) {
                case Cell::RewardType::Match3:
                    ++match;
                    EXPECT_EQ(cell->Value, 5);
                    EXPECT_EQ(cell->Commodity, "BonusRoll");
                    break;
                case Cell::RewardType::Instant:
                    ++instant;
                    EXPECT_EQ(cell->Value, 10);
                    EXPECT_EQ(cell->Commodity, "Stars");
                    break;
                case Cell::RewardType::None:
                    EXPECT_TRUE(fillerValues.count(cell->Value)) << cell->Value;
                    EXPECT_TRUE(fillerKeys.count(cell->Commodity)) << cell->Commodity;
                    fillers.insert(cell->Value);
                    break;
            }
        }
        EXPECT_EQ(match, 3);
        EXPECT_EQ(instant, 1);
        // The set drops repeats, so a size of five proves that the 9 - 3 - 1 = 5 filler cells all
        // differ.
        EXPECT_EQ(fillers.size(), 5u) << "five filler cells, five distinct values";
        EXPECT_EQ(card.Status(), ScratchStatus::Intact);
    }
}

TEST_F(ScratcherV2ViewModelTest, FillerValuesRepeatOnlyAfterEachHasBeenShown) {
    struct Case {
        const char* name;
        int targets;
        std::vector<std::shared_ptr<PrizeBoxContentDto>> contents;
        // The 20 cells without a prize run through 8 values twice and then 4 more, so counts are 2
        // or 3. With a match of 5 there are 17 fillers for 7 values, again 2 or 3 each. With a
        // match of 7 there are 9 fillers for 8 values, so one value shows twice.
        size_t values;  // filler values left after the prizes
    };
    const std::vector<Case> cases = {
        {"no prize, 20 cells", 20, {}, 8},
        {"a match of 5, 20 cells", 20, {ScratcherV2Content("BonusRoll", 5, true)}, 7},
        {"a match of 7 (no filler value), 12 cells", 12, {ScratcherV2Content("BonusRoll", 7, true)}, 8},
    };
    for (const auto& c : cases) {
        auto& card = MakeCard(c.targets);
        Give(card, Model(ScratcherV2Card(c.contents)));
        std::map<int32_t, int> shown;
        int firstRound = 0;
        std::set<int32_t> seenInFirstRound;
        for (const auto& cell : card.ScratcherCells()) {
            // Prize cells are skipped before counting, so the first round is measured in filler
            // cells and not in grid positions.
            if (cell->Type != Cell::RewardType::None) continue;
            ++shown[cell->Value];
            // In position order the first round shows every value once.
            if (firstRound++ < static_cast<int>(c.values)) {
                EXPECT_TRUE(seenInFirstRound.insert(cell->Value).second) << c.name;
            }
        }
        EXPECT_EQ(shown.size(), c.values) << c.name;
        const auto [least, most] = std::minmax_element(shown.begin(), shown.end(),
                                                       [](const auto& a, const auto& b) { return a.second < b.second; });
        // Compares how often values are shown, not the values themselves. A gap of two would mean
        // that a value came back before the others had their turn.
        EXPECT_LE(most->second - least->second, 1) << c.name;
    }
}

TEST_F(ScratcherV2ViewModelTest, BadCardsStillGiveAGrid) {
    // No contents: every cell a filler.
    auto& bare = MakeCard(9);
    auto none = ScratcherV2Card({});
    // A null list is a different case from the empty one the helper has just made.
    none->Contents = nullptr;
    Give(bare, Model(none));
    EXPECT_EQ(Positions(bare, Cell::RewardType::None).size(), 9u);

    // No card at all: the cells are there, empty.
    auto& empty = MakeCard(9);
    // The model exists but its card is null. The grid size can then only come from the pad.
    Give(empty, Model(nullptr));
    ASSERT_EQ(empty.ScratcherCells().size(), 9u);
    for (const auto& cell : empty.ScratcherCells()) EXPECT_EQ(cell->Value, 0);

    // An empty content and one without a key are passed over and kept; more
    // prizes than cells: the extras are not placed.
    auto& crowded = MakeCard(5);
    auto contents = std::vector<std::shared_ptr<PrizeBoxContentDto>>{nullptr, ScratcherV2Content("BonusRoll", 5, true),
                                                                     ScratcherV2Content("Stars", 10, false), ScratcherV2Content("", 20, false),
                                                                     ScratcherV2Content("ZizizevEdud", 2, false)};
    // The helper always sets a key, so the missing one is made afterwards. Index 3 is the prize of
    // 20, as the null entry holds index 0.
    contents[3]->CommodityKey = std::nullopt;
    Give(crowded, Model(ScratcherV2Card(contents)));
    EXPECT_EQ(Positions(crowded, Cell::RewardType::Match3).size(), 3u);
    ASSERT_EQ(Positions(crowded, Cell::RewardType::Instant).size(), 2u);
    // The layout is random, so the values are compared without regard to position, while a value
    // placed twice would still be noticed.
    std::multiset<int32_t> instants;
    for (int at : Positions(crowded, Cell::RewardType::Instant)) instants.insert(crowded.ScratcherCells()[at]->Value);
    EXPECT_EQ(instants, (std::multiset<int32_t>{10, 20})) << "the first two instants, in order";
}

TEST_F(ScratcherV2ViewModelTest, ARepeatedHitOnlySettlesTheJustRevealedCells) {
    auto& card = MakeCard(9);
    Give(card, Model(ScratcherV2UsualCard()));
    const int instant = Positions(card, Cell::RewardType::Instant).front();
    const int filler = Positions(card, Cell::RewardType::None).front();
    // The first hit moves an unrevealed cell to JustRevealed, and on a winning instant it also
    // asks for the final animation.
    card.RevealCell(instant);
    const auto& cells = card.ScratcherCells();
    EXPECT_EQ(cells[instant]->Revealed, Cell::CellRevealed::JustRevealed);
    EXPECT_TRUE(cells[instant]->TriggerFinalAnimation);

    auto& recorder = Recorder(card);
    // Cleared so that only the effect of the repeated hit is seen.
    recorder.notices.clear();
    card.RevealCell(instant);
    EXPECT_EQ(cells[instant]->Revealed, Cell::CellRevealed::Yes);
    EXPECT_TRUE(recorder.notices.empty()) << "nothing is notified";

    // A fresh cell is announced again, which shows that the silence above belongs to the repeat. A
    // losing cell gets no final animation at this point.
    card.RevealCell(filler);
    EXPECT_EQ(cells[filler]->Revealed, Cell::CellRevealed::JustRevealed);
    EXPECT_FALSE(cells[filler]->TriggerFinalAnimation);
    EXPECT_FALSE(recorder.notices.empty());
    card.RevealCell(99);  // no such cell
    // Two cells of nine are uncovered and the match is not complete, so the card has not moved on.
    EXPECT_EQ(card.Status(), ScratchStatus::Intact);
}

TEST_F(ScratcherV2ViewModelTest, MatchCellsPopInTurnAndTheCardIsRevealedAfterTheirEndsAndTheDelay) {
    auto& card = MakeCard(9);
    Give(card, Model(ScratcherV2UsualCard()));
    auto views = CellViews(card);
    const auto match = Positions(card, Cell::RewardType::Match3);
    const int instant = Positions(card, Cell::RewardType::Instant).front();

    card.RevealCell(match[0]);
    card.RevealCell(match[1]);
    // Both hits come before this single feed, yet each matched cell plays its own first pop and
    // the card stays Intact.
    Feed(card, views);
    EXPECT_EQ(CellTriggers(views[match[0]]), (std::vector<std::string>{"Match3_Pop1"}));
    EXPECT_EQ(CellTriggers(views[match[1]]), (std::vector<std::string>{"Match3_Pop1"}));
    EXPECT_TRUE(CellTriggers(views[match[2]]).empty());
    EXPECT_EQ(card.Status(), ScratchStatus::Intact);

    // The third match cell completes the prize. The two found earlier play their second pop, the
    // last one goes straight to the third, and the rest of the card settles although nobody
    // scratched those cells.
    card.RevealCell(match[2]);
    Feed(card, views);
    Feed(card, views);  // a second notice plays nothing again
    EXPECT_EQ(CellTriggers(views[match[0]]), (std::vector<std::string>{"Match3_Pop1", "Match3_Pop2"}));
    EXPECT_EQ(CellTriggers(views[match[1]]), (std::vector<std::string>{"Match3_Pop1", "Match3_Pop2"}));
    EXPECT_EQ(CellTriggers(views[match[2]]), (std::vector<std::string>{"Match3_Pop3"}));
    EXPECT_EQ(CellTriggers(views[instant]), (std::vector<std::string>{"InstantWin"}));
    for (int filler : Positions(card, Cell::RewardType::None))
        EXPECT_EQ(CellTriggers(views[filler]), (std::vector<std::string>{"Lose"}));
    EXPECT_EQ(card.Status(), ScratchStatus::Revealing);
    EXPECT_FALSE(card.ShowScratchableSurface());
    EXPECT_FALSE(card.ShowStaticScratchableSurface());

    // Two ends and the delay: not yet; the third end and the delay: Revealed, once.
    views[match[0]]->AnimateMatch3Complete();
    views[match[1]]->AnimateMatch3Complete();
    // Two seconds is twice the delay, so only the missing third animation end can be holding the
    // card back.
    Step(20);
    EXPECT_EQ(card.Status(), ScratchStatus::Revealing);
    views[match[2]]->AnimateMatch3Complete();
    // The delay counts from the third end, not from the reveal: 0.5 seconds is too early, and 1.1
    // seconds after the next steps is past it. The eleventh frame keeps the check clear of
    // rounding in the sum of ten 0.1 second steps.
    Step(5);
    EXPECT_EQ(card.Status(), ScratchStatus::Revealing) << "half the delay";
    Step(6);
    EXPECT_EQ(card.Status(), ScratchStatus::Revealed);
    // The exact list also proves that each status was announced only once, and that Intact was
    // announced when the data arrived.
    EXPECT_EQ(statuses, (std::vector<ScratchStatus>{ScratchStatus::Intact, ScratchStatus::Revealing, ScratchStatus::Revealed}));
}

TEST_F(ScratcherV2ViewModelTest, QuickScratchPlaysTheFullPopOnEveryMatchCell) {
    auto& card = MakeCard(9);
    auto model = Model(ScratcherV2UsualCard());
    Give(card, model);
    auto views = CellViews(card);
    // The flag alone does nothing in this test; the card acts on it when it gets the model again
    // in the next line.
    model->QuickScratchPressed = true;
    Give(card, model);
    Feed(card, views);
    // No cell was found one by one, so the first and second pops are left out and each match cell
    // plays only the third.
    for (int at : Positions(card, Cell::RewardType::Match3))
        EXPECT_EQ(CellTriggers(views[at]), (std::vector<std::string>{"Match3_Pop3"}));
    EXPECT_EQ(card.Status(), ScratchStatus::Revealing);
    // Scratching the cells afterwards reports nothing new.
    for (int at : Positions(card, Cell::RewardType::Match3)) card.RevealCell(at);
    // A pad report that arrives during the reveal must not add a Scratched status, and the cells
    // revealed above must not start the reveal again.
    card.SetScratched(true);
    EXPECT_EQ(statuses, (std::vector<ScratchStatus>{ScratchStatus::Intact, ScratchStatus::Revealing}));
}

TEST_F(ScratcherV2ViewModelTest, ACardWithoutAMatchPrizeIsRevealedAfterTheDelay) {
    // By quick scratch, and by uncovering every cell.
    for (bool quick : {true, false}) {
        statuses.clear();
        auto& card = MakeCard(4);
        auto model = Model(ScratcherV2Card({ScratcherV2Content("Stars", 10, false)}));
        Give(card, model);
        if (quick) {
            model->QuickScratchPressed = true;
            Give(card, model);
        } else {
            // Three of four cells are not enough, even though the one prize may be among them.
            // Without a match to complete, only the last cell starts the reveal.
            for (int i = 0; i < 3; ++i) card.RevealCell(i);
            EXPECT_EQ(card.Status(), ScratchStatus::Intact);
            card.RevealCell(3);
        }
        EXPECT_EQ(card.Status(), ScratchStatus::Revealing) << quick;
        // No animation end is reported here: without match cells there is none to wait for, so the
        // delay alone leads to Revealed.
        Step(11);
        EXPECT_EQ(card.Status(), ScratchStatus::Revealed) << quick;
    }
}

TEST_F(ScratcherV2ViewModelTest, HelpOnlyBeforeRevealingAndTheStatusFollowsThePad) {
    auto& card = MakeCard(9);
    Give(card, Model(ScratcherV2UsualCard()));
    std::vector<bool> flips;
    // The callback writes to `flips`, which is declared first and therefore outlives this
    // subscription.
    auto onFlip = DomainEvents::Subscribe<ScratchersV2FlipEvent>([&](const ScratchersV2FlipEvent& e) { flips.push_back(e.IsFlipped); });
    auto& recorder = Recorder(card);
    EXPECT_TRUE(card.IsScratchingEnabled());

    card.SetScratched(true);
    EXPECT_EQ(card.Status(), ScratchStatus::Scratched);
    // Showing the help blocks the strokes but keeps the scratched state, so the player can come
    // back to the same card.
    card.HowToPlay();
    EXPECT_TRUE(card.IsFlipped());
    EXPECT_FALSE(card.IsScratchingEnabled());
    // The flip to the help side ends (a player reading it waits that long):
    // its announcement is of a name the card registers, not a failed check.
    recorder.notices.clear();
    card.ScratcherFlipComplete();
    EXPECT_TRUE(card.ShowScratchableSurface());
    EXPECT_NE(std::find(recorder.notices.begin(), recorder.notices.end(), "CanScratch"), recorder.notices.end());
    // Strokes are allowed again as soon as the way back starts. The flipped flag is only checked
    // after the flip has ended.
    card.BackToScratcher();
    EXPECT_TRUE(card.IsScratchingEnabled());
    card.ScratcherFinishedFlipping();
    EXPECT_FALSE(card.IsFlipped());
    EXPECT_EQ(flips, (std::vector<bool>{true, false}));

    // From here the card is Revealing, and asking for help must have no effect: no flip, no
    // trigger and no further flip event.
    card.RevealEverything();
    recorder.triggers.clear();
    card.HowToPlay();
    EXPECT_FALSE(card.IsFlipped());
    EXPECT_TRUE(recorder.triggers.empty());
    EXPECT_EQ(flips.size(), 2u);
    card.SetScratched(false);
    EXPECT_EQ(card.Status(), ScratchStatus::Revealing) << "a late pad report does not take the card back";
}

TEST_F(ScratcherV2ViewModelTest, ARefreshStopsTheStrokesUntilItEndsOrTheRedeemedCardLeaves) {
    auto raise = [](bool refreshing) {
        ScratchersV2IsRefreshingEvent e;
        e.IsRefreshing = refreshing;
        DomainEvents::Raise(e);
    };
    // Cards obtained while this one is in front: the strokes come back when the refresh ends.
    auto& card = MakeCard(9);
    Give(card, Model(ScratcherV2UsualCard()));
    // Index 1 puts this card behind the front one. Both hear the same refresh events, but this one
    // stays closed to strokes when the refresh ends.
    auto& behind = MakeCard(9);
    Give(behind, Model(ScratcherV2UsualCard(), 1));
    raise(true);
    EXPECT_FALSE(card.IsScratchingEnabled());
    raise(false);
    EXPECT_TRUE(card.IsScratchingEnabled());
    EXPECT_FALSE(behind.IsScratchingEnabled()) << "the card behind is never scratched";

    // The card's own redeem: revealed, it stays without strokes until it has left.
    card.RevealEverything();
    // The same pair of events as above, but the card is already being revealed when the refresh
    // starts. The end of the refresh then does not free the strokes; the end of the go-away
    // animation does.
    raise(true);
    raise(false);
    EXPECT_FALSE(card.IsScratchingEnabled());
    card.AnimationGoAwayComplete();
    EXPECT_TRUE(card.IsScratchingEnabled());
}

TEST_F(ScratcherV2ViewModelTest, TheStackAnimationsFollowTheModeAndTheRedeemAll) {
    struct Case {
        int32_t index;
        bool redeemAll;
        const char* trigger;
        ScratcherMode modeAfter;
    };
    const std::vector<Case> cases = {
        {0, false, "ScratcherGoAway", ScratcherMode::FrontScratcher},
        {1, false, "ScratcherMoveUpBackground", ScratcherMode::BackgroundScratcher},
        {2, false, "ScratcherMoveUpCompact", ScratcherMode::CompactButLooksFull},
        {0, true, "ScratcherRedeemAll0", ScratcherMode::StaticImage},
        {2, true, "ScratcherRedeemAll2", ScratcherMode::StaticImage},
    };
    for (const auto& c : cases) {
        // Set before the card gets its data, because the switch is static and applies to every
        // card, not to one model.
        ScratcherV2Model::RedeemAllPressed = c.redeemAll;
        auto& card = MakeCard(9);
        auto model = Model(ScratcherV2UsualCard(), c.index);
        Give(card, model);
        auto& triggers = Recorder(card).triggers;
        // The first SetData may raise triggers of its own; clearing them leaves only the one for
        // the completed animation.
        triggers.clear();
        // The flag and a second SetData start the animation. In a normal step the position picks
        // the trigger; with redeem all each card gets a trigger that ends in its own index.
        model->TriggerCompletedAnimation = true;
        Give(card, model);
        EXPECT_EQ(triggers, (std::vector<std::string>{c.trigger})) << c.trigger;
        EXPECT_EQ(card.Mode(), c.modeAfter) << c.trigger;
    }
    // The last case left the switch on, and the compact card below needs the normal stack
    // behaviour.
    ScratcherV2Model::RedeemAllPressed = false;

    // The animations' ends reach the lobby; a slid-in compact card becomes compact.
    int goAway = 0, movedUp = 0, redeemedAll = 0;
    auto a = DomainEvents::Subscribe<ScratchersV2GoAwayAnimationCompleteEvent>([&](const auto&) { ++goAway; });
    auto b = DomainEvents::Subscribe<ScratchersV2MoveUpAnimationCompleteEvent>([&](const auto&) { ++movedUp; });
    auto d = DomainEvents::Subscribe<ScratchersV2RedeemAllAnimationCompleteEvent>([&](const auto&) { ++redeemedAll; });
    auto& compact = MakeCard(9);
    Give(compact, Model(ScratcherV2UsualCard(), 3));
    EXPECT_FALSE(compact.IsScratchingEnabled());
    compact.HandleAnimationSlideInComplete();
    EXPECT_TRUE(compact.IsCompactMode());
    compact.HandleAnimationMoveUpComplete();
    compact.AnimationGoAwayComplete();
    compact.HandleAnimationRedeemAllComplete();
    // One each also shows that no handler raises the event of another, since that would push a
    // count to two.
    EXPECT_EQ(std::vector<int>({goAway, movedUp, redeemedAll}), std::vector<int>({1, 1, 1}));
}

TEST_F(ScratcherV2ViewModelTest, CardsBehindTheFrontAreScaledByTheirPositionAndHeight) {
    // percent = 100 - ((i - 1) * f + ((s - y) / s) * f), worked by hand with f = 5, s = 100.
    struct Case {
        int32_t index;
        float rootHeight;
        float scale;
    };
    // For {2, 50}: 100 - (1 * 5 + 0.5 * 5) = 92.5 percent. For {4, 80}: 100 - (3 * 5 + 0.2 * 5) =
    // 84. The front card is left out of the formula, which would give 101.5 percent for {0, 30},
    // and keeps full size.
    for (const Case& c : std::vector<Case>{{0, 30.0f, 1.0f}, {1, 100.0f, 1.0f}, {1, 0.0f, 0.95f}, {2, 50.0f, 0.925f}, {4, 80.0f, 0.84f}}) {
        auto& card = MakeCard(9);
        // The height is set before the card gets its data, because the scale is checked without
        // any frame in between.
        card.GetGameObject().Children().front()->GetTransform().SetLocalPosition({0.0f, c.rootHeight});
        Give(card, Model(ScratcherV2UsualCard(), c.index, 100.0f));
        EXPECT_NEAR(card.GetTransform().LocalScale().x, c.scale, 1e-5f) << c.index << " at " << c.rootHeight;
        EXPECT_NEAR(card.GetTransform().LocalScale().y, c.scale, 1e-5f);
    }
    // The height term divides by the spacing, so it has to drop out at zero: 100 - 2 * 5 = 90,
    // whatever the height.
    EXPECT_FLOAT_EQ(ScratcherV2ViewModel::StackScalePercent(3, 0.0f, 5.0f, 40.0f), 90.0f) << "no spacing, no height term";

    // While moving up the scale follows the root's height each frame; on a tablet it is scaled too.
    ScratcherV2Model::IsIpad = true;
    ScratcherV2Model::IpadScale = 0.5f;
    auto& rising = MakeCard(9);
    auto& root = rising.GetGameObject().Children().front()->GetTransform();
    Give(rising, Model(ScratcherV2UsualCard(), 2, 100.0f));
    // Index 2 at height 0 gives 90 percent, and half of that on the tablet is 0.45.
    EXPECT_NEAR(rising.GetTransform().LocalScale().x, 0.45f, 1e-5f);
    rising.AnimationIsMoving();
    // At full height the last term is gone: 95 percent, halved to 0.475 after one frame.
    root.SetLocalPosition({0.0f, 100.0f});
    Step();
    EXPECT_NEAR(rising.GetTransform().LocalScale().x, 0.475f, 1e-5f);
    rising.HandleAnimationMoveUpComplete();
    // Moved back after the animation has ended. If the card still followed its root, the scale
    // would fall to 0.45 again.
    root.SetLocalPosition({0.0f, 0.0f});
    Step();
    EXPECT_NEAR(rising.GetTransform().LocalScale().x, 0.475f, 1e-5f) << "no longer moving";
}

TEST_F(ScratcherV2ViewModelTest, TheCardTakesTheArtOfItsType) {
    auto& artObject = world.CreateObject("Art");
    auto& art = artObject.AddComponent<ScratchersV2StaticImages>();
    // Common is added first and Mega second, so Scratchers[1] below is the Mega entry. Super is
    // left out on purpose for the last card.
    for (auto type : {ScratcherV2Type::Common, ScratcherV2Type::Mega}) {
        ScratcherV2TypeResources resources;
        resources.Type = type;
        resources.WinningCellBackground = std::make_shared<Engine::UI::Sprite>();
        resources.BottomStub = std::make_shared<Engine::UI::Sprite>();
        art.Scratchers.push_back(resources);
    }
    Step();
    auto& common = MakeCard(9);
    Give(common, Model(ScratcherV2UsualCard(), 0, 100.0f));
    EXPECT_EQ(common.ScratcherType(), ScratcherV2Type::Common);
    auto& mega = MakeCard(9);
    Give(mega, Model(ScratcherV2Card({ScratcherV2Content("BonusRoll", 5, true)}, "MegaScratcher"), 0));
    EXPECT_EQ(mega.ScratcherType(), ScratcherV2Type::Mega);
    // Compares the sprite pointers, so the cell must share the art's own sprite and not merely
    // hold one like it.
    EXPECT_EQ(mega.ScratcherCells().front()->WinningBackground, art.Scratchers[1].WinningCellBackground);
    auto& unknown = MakeCard(9);
    Give(unknown, Model(ScratcherV2Card({}, "SuperScratcher"), 3));
    // A type without art gives an empty optional and a null stub; the card does not borrow the art
    // of another type.
    EXPECT_FALSE(unknown.TypeResources().has_value()) << "the art has no Super entry";
    EXPECT_EQ(unknown.BottomStub(), nullptr);
}

}  // namespace
}  // namespace Zidavo::Client
