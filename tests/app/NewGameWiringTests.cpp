// The assembled client's new-game screens: their scene loads with the main
// scenes, the lobby's port opens them (the main menu's new-game command
// pushes the create-game screen), and the challenge link opens both, the
// rematch screen on top.
#include <gtest/gtest.h>

#include <typeindex>
#include <vector>

#include "app/NewGameWiring.h"
#include "competition/rivalries/RivalriesManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/InputField.h"
#include "games/create/CreateGameViewModel.h"
#include "games/create/RematchBuddyViewModel.h"
#include "games/lobby/MainMenuServices.h"
#include "games/lobby/MainMenuViewModel.h"
#include "platform/DeepLinkManager.h"
#include "records/social/FriendRecords.h"
#include "records/competition/RivalryRecords.h"
#include "services/features/FeatureService.h"
#include "social/suggested/SuggestedUsersDeck.h"
#include "store/economy/CommodityTextViewModel.h"
#include "tests/app/TutorialEntrySkip.h"
#include "tests/app/WokenClient.h"
#include "ui/framework/bindings/collection/CollectionVariants.h"
#include "ui/framework/bindings/effect/EffectBindings.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::CreateGameViewModel;
using Zidavo::Client::RematchBuddyViewModel;

using NewGameWiring = DiceTests::WokenClient;

// Steps until the screens and the menu have loaded and started.
void StepUntilLoaded(Engine::World& world) {
    // Runs at most 60 steps of 1/60 s, one second of world time, and leaves early once all three
    // view models are registered. Running out of steps is not reported here, so a caller that
    // depends on a service asserts on it or fails when it fetches it.
    for (int i = 0; i < 60 && !(CommonServiceFactory::ServiceExists<CreateGameViewModel>() &&
                                CommonServiceFactory::ServiceExists<RematchBuddyViewModel>() &&
                                CommonServiceFactory::ServiceExists<Zidavo::Client::MainMenuViewModel>());
         ++i)
        world.Step(1.0f / 60);
    // Registration alone ends the loop above, so five further steps run in every case to let the
    // registered screens get through their start.
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
}

// Checks the port first and the menu's command second: the port has to hand out the very objects
// the registry holds, and the command has to make that same create-game object the stack's current
// view.
TEST_F(NewGameWiring, TheMainMenusNewGameOpensTheCreateGameScreenThroughTheLobbysPort) {
    Engine::World& world = World();
    StepUntilLoaded(world);
    ASSERT_TRUE(DiceTests::SkipTutorialEntry(world));
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<CreateGameViewModel>());
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IMenuScreens>());
    auto& screens = CommonServiceFactory::GetService<Zidavo::Client::IMenuScreens>();
    auto& create = CommonServiceFactory::GetService<CreateGameViewModel>();
    // Compares addresses, not contents: a second create-game view model behind the port would fail
    // here even if it looked the same.
    EXPECT_EQ(screens.CreateGameView(), &create);
    EXPECT_TRUE(create.CanNavigate);
    auto* rematch = screens.SocialFriendsRematchView();
    // An ASSERT, because the cast below relies on it. The port returns a more general pointer, and
    // static_cast checks nothing at run time; this equality proves that the object is the
    // registered RematchBuddyViewModel.
    ASSERT_EQ(rematch, &CommonServiceFactory::GetService<RematchBuddyViewModel>());
    EXPECT_TRUE(static_cast<RematchBuddyViewModel*>(rematch)->FacebookOnly());

    CommonServiceFactory::GetService<Zidavo::Client::MainMenuViewModel>().CreateGame();
    EXPECT_EQ(CommonServiceFactory::GetService<KivoGUI::RootViewStack>().Current(), &create);
}

TEST_F(NewGameWiring, TheChallengeLinkOpensBothScreensWithTheRematchScreenOnTop) {
    Engine::World& world = World();
    StepUntilLoaded(world);
    ASSERT_TRUE(DiceTests::SkipTutorialEntry(world));
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Talvion::DeepLinkManager>());
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    auto& rematch = CommonServiceFactory::GetService<RematchBuddyViewModel>();
    // Turned off beforehand so that the last expectation means something: if the flag is on after
    // the link, the link's handling turned it on.
    rematch.SetFacebookOnly(false);
    CommonServiceFactory::GetService<Talvion::DeepLinkManager>().RaiseDeepLink("game://game/CHALLENGE/open");
    // The stack is read after three steps, so the test does not require the link to be handled
    // inside the RaiseDeepLink call itself.
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    const auto& entries = stack.Entries();
    // At least two, not exactly two, since other views may lie beneath. It also guards the index
    // below: size() is unsigned, so with one entry size() - 2 would wrap round to a huge number.
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries.back().View.Get(), &rematch);
    // The top of the stack is the back of the list, so the create-game screen, opened beneath the
    // rematch screen, is the entry just before the last.
    EXPECT_EQ(entries[entries.size() - 2].View.Get(), &CommonServiceFactory::GetService<CreateGameViewModel>());
    EXPECT_TRUE(rematch.FacebookOnly());
}

// The screens' bound parts show their view models' values, take the typed
// name, and their buttons are bound to the screens' commands.
TEST_F(NewGameWiring, TheNewGameScreensPartsShowTheirValuesAndCallTheirCommands) {
    Engine::World& world = World();
    StepUntilLoaded(world);
    ASSERT_TRUE(DiceTests::SkipTutorialEntry(world));
    auto& create = CommonServiceFactory::GetService<CreateGameViewModel>();
    auto& rematch = CommonServiceFactory::GetService<RematchBuddyViewModel>();
    auto* search = world.FindObjectOfType<Zidavo::Client::SearchBuddyUsernameViewModel>(true);
    auto* confirm = world.FindObjectOfType<Zidavo::Client::PvpConfirmationViewModel>(true);
    // These two screens are looked up in the world by type and come back as pointers, so both are
    // checked before the lambdas and calls below dereference them.
    ASSERT_NE(search, nullptr);
    ASSERT_NE(confirm, nullptr);
    // Finds a bound part by its object name below the screen. It throws instead of using ASSERT
    // because gtest's fatal assertions return void and cannot stand in a lambda that returns a
    // value; gtest reports the exception, with the part's name, as a failure of the test.
    const auto part = [](KivoGUI::ViewModel& screen, const char* name) -> Engine::GameObject& {
        Engine::GameObject* found = screen.GetGameObject().Find(name);
        if (!found) throw std::runtime_error(std::string("no part ") + name);
        return *found;
    };
    // Reads what is drawn, not what the view model holds, so comparing the two proves that the
    // binding carried the value across.
    const auto text = [&](KivoGUI::ViewModel& screen, const char* name) {
        return part(screen, name).GetComponent<Engine::UI::Text>()->GetText();
    };
    // A bound flag is seen in its part's child named "Shown", which is active or not. A part
    // without that child also reads as false, so it takes an expectation of true to prove that the
    // child is there.
    const auto shown = [&](KivoGUI::ViewModel& screen, const char* name) {
        Engine::GameObject* child = part(screen, name).Find("Shown");
        return child && child->ActiveSelf();
    };
    // Gives the bindings three frames to carry a change over; call it between changing a value and
    // reading the parts.
    const auto step = [&] { for (int i = 0; i < 3; ++i) world.Step(1.0f / 60); };

    CommonServiceFactory::GetService<Zidavo::Client::MainMenuViewModel>().CreateGame();
    step();
    // Checked first because two empty strings would make the next comparison pass without showing
    // anything.
    EXPECT_FALSE(create.FacebookCellSubtitle().empty());
    EXPECT_EQ(text(create, "FacebookCellSubtitle"), create.FacebookCellSubtitle());

    // The state before typing. Together with the true expected after the edit, it shows that the
    // part follows the field and is not simply left on.
    EXPECT_FALSE(shown(*search, "HasUsernameToSearchFor"));
    auto* field = part(*search, "UsernameToSearchFor").GetComponent<Engine::UI::InputField>();
    ASSERT_NE(field, nullptr);
    // Goes from the control to the view model: the text is put into the field, the edit is ended,
    // and the name is then expected in the view model. The rematch screen's search term further
    // down is tested in the opposite direction.
    field->ReplaceText("Rival Ann");
    field->EndEdit();
    step();
    EXPECT_EQ(search->UsernameToSearchFor(), "Rival Ann") << "as typed";
    EXPECT_TRUE(shown(*search, "HasUsernameToSearchFor"));

    confirm->Show("Rival Ann", {});
    step();
    EXPECT_EQ(text(*confirm, "ChallengeText"), "Would you like to start a new game with Rival Ann?");

    // Runs true and then false, so the part has to go off again after being on; one value alone
    // could match the part's initial state.
    for (const bool facebookOnly : {true, false}) {
        SCOPED_TRACE(facebookOnly);
        rematch.SetFacebookOnly(facebookOnly);
        step();
        EXPECT_EQ(shown(rematch, "FacebookOnly"), facebookOnly);
        // Compared with the view model's present answer and not with a fixed value, so the check
        // covers the binding and leaves open what the answer is for either setting.
        EXPECT_EQ(shown(rematch, "ShowFacebookConnect"), rematch.ShowFacebookConnect());
    }

    // The switch, the search's spinner and the ranked cell follow their screens.
    EXPECT_EQ(shown(create, "PromotedBuddiesActivated"), create.PromotedBuddiesActivated());
    // Read before the flag is set, so that the true below is a visible change.
    EXPECT_FALSE(shown(create, "IsSearching"));
    // Both screens have a part called "IsSearching", each bound to its own view model, so both
    // flags are set and each part is looked up under its own screen.
    create.SetIsSearching(true);
    search->SetIsSearching(true);
    step();
    EXPECT_TRUE(shown(create, "IsSearching"));
    EXPECT_TRUE(shown(*search, "IsSearching"));
    create.SetIsSearching(false);
    search->SetIsSearching(false);
    EXPECT_EQ(shown(create, "HasActiveSeason"), create.HasActiveSeason());
    EXPECT_EQ(shown(create, "HasFreeRanked"), create.HasFreeRanked());
    EXPECT_EQ(text(create, "FreeDiceDuelText"), create.FreeDiceDuelText());
    for (const char* value : {"RankedCost", "RankedPrize"}) {
        SCOPED_TRACE(value);
        // Reads the property by name through the type's reflection, with the same string that
        // names the part. If the value holds no string, TryAs gives nothing and the part is
        // expected to be empty.
        const Engine::Value held = create.GetType().FindProperty(value)->Get(create);
        EXPECT_EQ(text(create, value), held.TryAs<std::string>().value_or(""));
    }
    // The rematch screen's search field and its clear mark.
    rematch.SetSearchTerm("ann");
    // From the view model to the field this time: the term set in code must appear as the input
    // field's text after the steps.
    step();
    EXPECT_EQ(part(rematch, "SearchTerm").GetComponent<Engine::UI::InputField>()->Text(), "ann");
    EXPECT_TRUE(shown(rematch, "HasEnteredSearchTerm"));
    rematch.SetSearchTerm("");

    // One string serves twice: it is the name of the part that carries the button and the name of
    // the method the button must call. Renaming either one alone breaks its row in the table.
    struct Button {
        KivoGUI::ViewModel* screen;
        const char* command;
    } buttons[] = {{&create, "ActivatePromotedBuddies"}, {&create, "PlayWithNewBuddy"},
                   {&create, "PlayWithFacebookFriend"},  {&create, "PlayRematch"},
                   {&create, "PlayUsernameSearch"},      {&create, "PlayDiceDuel"},
                   {&create, "PlayLocal"},               {search, "SearchForBuddy"},
                   {search, "CreateGame"},               {search, "NavigateBack"},
                   {confirm, "OnOk"},                    {confirm, "OnCancel"},
                   {&rematch, "AttemptFacebookLogin"},   {&rematch, "SearchBuddies"},
                   {&rematch, "NavigateBack"}};
    for (const Button& button : buttons) {
        SCOPED_TRACE(button.command);
        // The bindings are inspected and not clicked, so no command runs and the rows of the table
        // cannot affect each other.
        auto* click = part(*button.screen, button.command).GetComponent<KivoGUI::ClickBinding>();
        ASSERT_NE(click, nullptr);
        ASSERT_NE(click->BoundMethod(), nullptr);
        EXPECT_EQ(click->BoundMethod()->Name(), button.command);
        // The method's name is not enough: "NavigateBack" stands in the table for both the search
        // and the rematch screen, and only the view model tells which screen a button would close.
        EXPECT_EQ(click->GetViewModel(), button.screen);
    }
}

// The rematch list's rows: a header text takes the header row, an entry the
// entry row; an entry row shows its name and subtitle, its play button is
// coloured by the entry's kind, and only a buddy's row offers removal.
TEST_F(NewGameWiring, TheRematchListsRowsShowTheirEntriesAndCallTheirCommands) {
    using Duvevoze::Common::BuddyListItem;
    using Duvevoze::Common::FriendDto;
    using Duvevoze::Common::InvitableFriendDto;
    using Zidavo::Client::RematchBuddyListCellViewModel;
    Engine::World& world = World();
    // No tutorial skip follows here, unlike in the tests that open a screen: the rows below are
    // made straight from their template and nothing is pushed on the stack.
    StepUntilLoaded(world);
    auto& rematch = CommonServiceFactory::GetService<RematchBuddyViewModel>();
    KivoGUI::MixedCollectionBinding* list = Zidavo::Client::RematchListRows(rematch);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->propertyName, "RematchBuddiesList");
    using Types = std::vector<std::type_index>;
    // A template's supported types decide which entries it can draw. The vectors are compared in
    // order, so reordering the types fails as well as adding or dropping one.
    EXPECT_EQ(KivoGUI::MixedCollectionBinding::FindSupportedTypes(Zidavo::Client::RematchHeaderRowTemplate),
              Types{typeid(std::string)});
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas between the typeids would otherwise split this into more macro arguments. The
    // one-type list above has no such comma.
    EXPECT_EQ(KivoGUI::MixedCollectionBinding::FindSupportedTypes(Zidavo::Client::RematchRowTemplate),
              (Types{typeid(BuddyListItem), typeid(FriendDto), typeid(InvitableFriendDto)}));
    auto* title = rematch.GetGameObject().Find("GenerateBuddiesList");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->GetComponent<KivoGUI::ClickBinding>()->BoundMethod(), nullptr);
    EXPECT_EQ(title->GetComponent<KivoGUI::ClickBinding>()->BoundMethod()->Name(), "GenerateBuddiesList");

    auto buddy = std::make_shared<BuddyListItem>();
    buddy->Id = 7;
    buddy->Name = std::string("Bob");
    auto invitable = std::make_shared<InvitableFriendDto>();
    invitable->Name = std::string("Kim");
    // The buddy's Id 7 must be drawn as "7"; the invitable friend is given no id here and its part
    // must stay empty.
    struct Case {
        Engine::Value entry;
        bool removable;
        const char* userId;  // as the row draws it
    } cases[] = {{Engine::Value::BoxShared(buddy), true, "7"}, {Engine::Value::BoxShared(invitable), false, ""}};
    // Filled in the order of the cases, so index 0 is the buddy's colour and index 1 the invitable
    // friend's when they are compared after the loop.
    std::vector<Engine::Color> playColours;
    for (const Case& c : cases) {
        Engine::GameObject* row = world.Instantiate(Zidavo::Client::RematchRowTemplate);
        ASSERT_NE(row, nullptr);
        auto* cell = row->GetComponent<RematchBuddyListCellViewModel>();
        // The entry is handed to the cell directly, without going through the list, and the steps
        // that follow let the row's bindings draw it.
        cell->SetData(c.entry);
        for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
        SCOPED_TRACE(cell->PlayerName());
        EXPECT_EQ(row->Find("PlayerName")->GetComponent<Engine::UI::Text>()->GetText(), cell->PlayerName());
        EXPECT_EQ(row->Find("PlayerSubtitle")->GetComponent<Engine::UI::Text>()->GetColor(), cell->SecondaryTextColor());
        const Engine::Color play = row->Find("PlayBuddy")->GetComponent<Engine::UI::Text>()->GetColor();
        EXPECT_EQ(play, cell->PlayTextColor());
        playColours.push_back(play);
        EXPECT_EQ(row->Find("PlayBuddy")->GetComponent<KivoGUI::ClickBinding>()->BoundMethod()->Name(), "PlayBuddy");
        // The slash makes a path: the child "Shown" below the part "AllowDelete".
        EXPECT_EQ(row->Find("AllowDelete/Shown")->ActiveSelf(), c.removable);
        // The opposite of removable stands for "invitable" because the table holds one buddy and
        // one invitable friend. An entry of another kind may need a column of its own.
        EXPECT_EQ(row->Find("IsInvitableFriend/Shown")->ActiveSelf(), !c.removable);
        EXPECT_EQ(row->Find("UserId")->GetComponent<Engine::UI::Text>()->GetText(), c.userId);
        EXPECT_FALSE(row->Find("Rival/Shown")->ActiveSelf()) << "no rival mark without a rivalry";
        // No rivalry here: the badge's part holds no badge.
        const auto* badge = row->Find("RivalryStateTemplate")->GetComponent<KivoGUI::TemplateBinding>();
        // The binding has to exist while its instance is null; that tells an empty badge place
        // from a row that has no such place.
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->Instance(), nullptr);
        world.DestroyImmediate(*row);
    }
    EXPECT_NE(playColours[0], playColours[1]) << "a buddy's play colour, a friend's";
}

// An invitable friend's row shows what inviting brings, one store prize cell
// per incentive (its quantity in the thousands form); other rows show none.
TEST_F(NewGameWiring, AnInvitableFriendsRowShowsItsRewardsInPrizeCells) {
    using Duvevoze::Common::BuddyListItem;
    using Duvevoze::Common::IncentiveModel;
    using Duvevoze::Common::InvitableFriendDto;
    using Zidavo::Client::CommodityTextViewModel;
    using Zidavo::Client::RematchBuddyListCellViewModel;
    Engine::World& world = World();
    StepUntilLoaded(world);
    auto incentive = [](const char* key, int quantity) {
        auto made = std::make_shared<IncentiveModel>();
        made->CommodityKey = std::string(key);
        made->Quantity = quantity;
        return made;
    };
    auto invitable = std::make_shared<InvitableFriendDto>();
    invitable->Name = std::string("Kim");
    // The order matters: cells are compared with the expected prizes by index, so BonusRolls must
    // come first and DiamondDice second.
    invitable->Incentives = RecordModel::MakeList<RecordModel::Ptr<IncentiveModel>>(
        {incentive("BonusRolls", 1500), incentive("DiamondDice", 3)});
    auto buddy = std::make_shared<BuddyListItem>();
    buddy->Id = 7;
    buddy->Name = std::string("Bob");
    struct Prize {
        const char* key;
        const char* quantity;
    };
    // The expected texts follow from the quantities above: 1500 is shown as "1.5K", while 3 stays
    // "3". The buddy's empty list means that its row must have no cells at all.
    struct Case {
        Engine::Value entry;
        std::vector<Prize> prizes;
    } cases[] = {{Engine::Value::BoxShared(invitable), {{"BonusRolls", "1.5K"}, {"DiamondDice", "3"}}},
                 {Engine::Value::BoxShared(buddy), {}}};
    for (const Case& c : cases) {
        Engine::GameObject* row = world.Instantiate(Zidavo::Client::RematchRowTemplate);
        ASSERT_NE(row, nullptr);
        row->GetComponent<RematchBuddyListCellViewModel>()->SetData(c.entry);
        for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
        Engine::GameObject* list = row->Find("CommodityCost");
        ASSERT_NE(list, nullptr);
        SCOPED_TRACE(row->GetComponent<RematchBuddyListCellViewModel>()->PlayerName());
        // Fatal on a mismatch, because the loop below uses the expected count to index the row's
        // children.
        ASSERT_EQ(list->ChildCount(), c.prizes.size());
        for (std::size_t i = 0; i < c.prizes.size(); ++i) {
            Engine::GameObject* cell = list->Child(i);
            auto* prize = cell->GetComponent<CommodityTextViewModel>();
            ASSERT_NE(prize, nullptr);
            // The expected key is wrapped in an optional, so a cell without a key compares unequal
            // and fails instead of being dereferenced.
            EXPECT_EQ(prize->Data().commodityKey, std::optional<std::string>(c.prizes[i].key));
            // The quantity is checked twice, in the view model and then in the drawn text, which
            // tells a wrong format from a broken binding.
            EXPECT_EQ(prize->PrizeQuantity(), c.prizes[i].quantity);
            EXPECT_EQ(cell->Find("PrizeQuantity")->GetComponent<Engine::UI::Text>()->GetText(), c.prizes[i].quantity);
            EXPECT_NE(cell->Find("PrizeImage")->GetComponent<Engine::UI::Image>(), nullptr);
            // An invitation's prize has no text of its own: the bound text stays empty.
            ASSERT_NE(cell->Find("PrizeText"), nullptr);
            EXPECT_EQ(cell->Find("PrizeText")->GetComponent<Engine::UI::Text>()->GetText(), prize->PrizeText());
        }
        world.DestroyImmediate(*row);
    }
}

// A rival's entry carries the rivalry assets' badge, made from the template
// its cell names; an entry that is no rival, and every entry while rivalries
// are off, carries none.
TEST_F(NewGameWiring, ARematchRowOfARivalMakesTheRivalryBadge) {
    using Duvevoze::Client::Services::FeatureService;
    using Duvevoze::Common::BuddyListItem;
    using Zidavo::Client::RematchBuddyListCellViewModel;
    namespace Rivalry = Duvevoze::Zidavo::Common::Rivalry;
    Engine::World& world = World();
    StepUntilLoaded(world);
    // Makes a row for a buddy with this id and steps until it is drawn. The caller owns the row
    // and destroys it when done.
    auto rowFor = [&](int userId) {
        Engine::GameObject* row = world.Instantiate(Zidavo::Client::RematchRowTemplate);
        auto buddy = std::make_shared<BuddyListItem>();
        buddy->Id = userId;
        buddy->Name = std::string("Buddy") + std::to_string(userId);
        row->GetComponent<RematchBuddyListCellViewModel>()->SetData(Engine::Value::BoxShared(buddy));
        for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
        return row;
    };
    // Gives null for a missing part, a missing binding and an unmade badge alike. Where the
    // difference matters, the part is asserted separately, as for the first row below.
    auto badgeOf = [](Engine::GameObject& row) {
        Engine::GameObject* part = row.Find("RivalryStateTemplate");
        auto* binding = part ? part->GetComponent<KivoGUI::TemplateBinding>() : nullptr;
        return binding ? binding->Instance() : nullptr;
    };

    // Uses id 7, the same user who is a rival later on, so the missing badge here comes from
    // rivalries being off and not from the choice of user.
    Engine::GameObject* before = rowFor(7);
    ASSERT_NE(before->Find("RivalryStateTemplate"), nullptr) << "the row has the badge's place";
    EXPECT_EQ(badgeOf(*before), nullptr) << "rivalries off";
    EXPECT_FALSE(before->Find("Rival/Shown")->ActiveSelf()) << "rivalries off";
    world.DestroyImmediate(*before);

    auto& features = FeatureService::Instance();
    features.SetVersion("4.33.5");
    features.HandleRefreshReply(FeatureService::Manifest{"Rivalries"});
    // Up to 60 steps of 1/30 s, two seconds of world time, for the manager to register after the
    // feature reply. The assertion after the loop reports it if that never happens.
    for (int i = 0; i < 60 && !CommonServiceFactory::ServiceExists<Zidavo::Client::RivalriesManager>(); ++i)
        world.Step(1.0f / 30);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::RivalriesManager>()) << "the Rivalries scene comes with its feature";
    auto& rivalries = CommonServiceFactory::GetService<Zidavo::Client::RivalriesManager>();
    auto rival = std::make_shared<Rivalry::RivalUserDto>();
    rival->User = std::make_shared<Duvevoze::Common::UserInfo>();
    // This id links the rivalry to the rows: rowFor(7) makes a buddy with the same id, while 8 is
    // not in the list and serves as the counterexample.
    rival->User->UserId = 7;
    rival->Rivalry = std::make_shared<Rivalry::RivalryDto>();
    rival->Rivalry->Level = 1;
    auto list = std::make_shared<Rivalry::RivalsResponse>();
    list->Rivals = RecordModel::MakeList<RecordModel::Ptr<Rivalry::RivalUserDto>>({rival});
    rivalries.SetSceneName("RivalryAssets");
    // The list is handed to the manager directly, so the test controls exactly who is a rival and
    // waits for no server reply.
    rivalries.HandleRivalries(false, list);
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 30);

    // The suggestions deck's badge: the deck's own template, while the assets are in.
    auto* deck = world.FindObjectOfType<Zidavo::Client::SuggestedUsersViewModel>(true);
    ASSERT_NE(deck, nullptr);
    Engine::GameObject* deckBadge = deck->GetGameObject().Find("RivalryStateTemplate");
    ASSERT_NE(deckBadge, nullptr);
    auto* deckBinding = deckBadge->GetComponent<KivoGUI::TemplateBinding>();
    ASSERT_NE(deckBinding, nullptr);
    // Read as the create-game screen comes in.
    ASSERT_TRUE(DiceTests::SkipTutorialEntry(world));
    CommonServiceFactory::GetService<Zidavo::Client::MainMenuViewModel>().CreateGame();
    // Stops as soon as the deck's badge has been made, after at most two seconds; the assertion
    // below catches the case where it was not.
    for (int i = 0; i < 60 && !deckBinding->Instance(); ++i) world.Step(1.0f / 30);
    ASSERT_NE(deckBinding->Instance(), nullptr);
    // The deck and the list rows use different templates for the same rivalry state, so the name
    // shows that the deck took its own and not the row's "BuddyListCardRivalryState".
    EXPECT_EQ(deckBinding->Instance()->Name(), "SwipeoMatchCardRivalryState");

    // The badge's name doubles as the rival flag: a null name means that neither the badge nor the
    // rival mark is expected.
    struct Case {
        int userId;
        const char* badge;  // the template made, or none
    } cases[] = {{7, "BuddyListCardRivalryState"}, {8, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userId);
        Engine::GameObject* row = rowFor(c.userId);
        Engine::GameObject* badge = badgeOf(*row);
        EXPECT_EQ(row->Find("Rival/Shown")->ActiveSelf(), c.badge != nullptr) << "the rival mark";
        if (c.badge) {
            ASSERT_NE(badge, nullptr);
            EXPECT_EQ(badge->Name(), c.badge);
            // The made badge must hang directly under its place in the row, not merely exist
            // somewhere in the world.
            EXPECT_EQ(badge->Parent(), row->Find("RivalryStateTemplate"));
        } else {
            EXPECT_EQ(badge, nullptr);
        }
        world.DestroyImmediate(*row);
    }
}

}  // namespace
