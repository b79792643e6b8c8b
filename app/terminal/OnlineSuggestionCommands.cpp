// The suggested opponents in `dice-client online`: the lobby's feature row
// names the suggested match cell ("Suggested match: Ann | Earn 2 Bonus
// Rolls") and the match-of-the-day cell ("Match of the day: Start a game
// with: Di | Earn 25 Bonus Rolls for playing!") while they are in, and
// "suggested" and "motd" press their play buttons, as a tap does; the game
// that opens is printed by the board's own printers. In the create-game
// screen "deck" prints the suggestions deck's front card (with its traits
// once their icons are in, and what its player wears), and "deck play",
// "deck pass" and "deck trait 1|2" press the deck's buttons; after a pass the
// next front card is printed once it is in front. "recommended" prints the
// lobby's recommended games module's front card, and "recommended play",
// "recommended later" and "recommended dismiss" press its buttons; the next
// card is printed once it is in front. "deck drag" and "recommended drag"
// take the front card a little way aside with a finger and let go short of
// either target: they tell how far the card behind showed through and the
// card's marker for the nearer target as it had faded in, and then that the
// card floated back to the front of the pile.
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/OnlineTerminalLinks.h"
#include "engine/GameObject.h"
#include "engine/ui/PointerEvents.h"
#include "gameplay/board/AvatarData.h"
#include "games/create/CreateGameViewModel.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/MainMenuScene.h"
#include "games/lobby/MainMenuViewModel.h"
#include "social/suggested/RecommendedGames.h"
#include "social/suggested/SuggestedMatchCells.h"
#include "social/suggested/SuggestedUsersDeck.h"
#include "vanity/EquippedVanityItemsExtensions.h"
#include "ui/framework/commands/Drag.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/scrolling/DragEffects.h"

namespace Zidavo::Client {

namespace {

MainMenuViewModel* SuggestionMenu() {
    auto* views = FindService<KivoGUI::Views>();
    return views ? dynamic_cast<MainMenuViewModel*>(views->MainMenu()) : nullptr;
}

// The menu's cell of that type while it is in.
template <class Cell>
Cell* ShownCell() {
    MainMenuViewModel* menu = SuggestionMenu();
    if (!menu) return nullptr;
    for (Engine::GameObject* list : menu->GetGameObject().Children()) {
        if (list->Name() != MainMenuFeatureCellsName) continue;
        for (Engine::GameObject* child : list->Children())
            if (auto* cell = child->GetComponent<Cell>(); cell && child->ActiveInHierarchy() && !child->IsDestroyRequested())
                return cell;
    }
    return nullptr;
}

std::string SuggestionJoined(const std::string& title, const std::string& name, const std::string& reward) {
    std::string text = title + ": " + Console::TerminalText(name);
    if (!reward.empty()) text += " | " + Console::TerminalText(reward);
    return text;
}

// The deck while the create-game screen is on top.
SuggestedUsersViewModel* ShownDeck() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    auto* screen = FindService<CreateGameViewModel>();
    if (!stack || !screen || stack->Current() != screen) return nullptr;
    return screen->GetGameObject().GetComponentInChildren<SuggestedUsersViewModel>();
}

void PrintFrontCard(OnlineTerminal& t, const SuggestedUsersViewModel& deck) {
    if (deck.CurrentUser() && deck.SuggestedUsersAvailable()) {
        t.Print("Deck: " + Console::TerminalText(deck.Name()) + " | Average score " + std::to_string(deck.AverageScore()));
        std::string traits;
        if (deck.HasTraitOne()) traits += " 1 " + deck.TraitOneText();
        if (deck.HasTraitTwo()) traits += (traits.empty() ? " 2 " : ", 2 ") + deck.TraitTwoText();
        if (!traits.empty()) t.Print("Traits:" + Console::TerminalText(traits));
        // What the card's player wears, as their picture's frame and a board's dice show it.
        if (const auto& worn = deck.CurrentUser()->EquippedVanityItems) {
            AvatarData avatar;
            avatar.PlayerId = deck.CurrentUser()->Id;
            avatar.EquippedVanityItems = worn;
            t.Print("Wears: " + PlayerVanityText(avatar, EquippedVanityItemsExtensions::GetCommodityKeyForVanityDice(worn.get()), false) + ".");
        }
        std::string state = deck.CurrentUserOnline() ? "Online now" : Console::TerminalText(deck.CurrentUserLastSeenOnlineLabel());
        if (deck.CurrentUserNearbyNow()) state += " | Nearby";
        t.Print(state);
        if (deck.ShowFirstTimeRivalryState()) t.Print(Console::TerminalText(deck.RivalryStateText()));
        t.Print("Cards left: " + std::to_string(deck.PromotedUsersCount()) + " (deck play, deck pass)");
        return;
    }
    if (deck.SuggestedUsersAvailable()) return t.Print("The deck is being dealt.");
    const auto when = deck.SuggestedUserTimeAvailableString();
    t.Print("No cards left." + (when ? " New suggestions: " + Console::TerminalText(*when) : std::string()));
}

RecommendedGamesModuleViewModel* ShownModule() {
    MainMenuViewModel* menu = SuggestionMenu();
    auto* module = FindService<RecommendedGamesModuleViewModel>();
    auto* stack = FindService<KivoGUI::RootViewStack>();
    if (!menu || !module || !stack || stack->Current() != menu) return nullptr;
    return module;
}

void PrintRecommended(OnlineTerminal& t, const RecommendedGamesModuleViewModel& module) {
    RecommendedGamesCardViewModel* card = module.FrontCard();
    if (!card || !card->SuggestedUser() || module.RecommendedGamesCount() <= 0) {
        return t.Print(module.NoMoreLabelActive() ? "No recommended games." : "No recommended game now; more are on their way.");
    }
    std::string line = "Recommended: " + Console::TerminalText(card->CardTitle());
    if (card->ScoreActive()) line += " | Average score " + card->AvgScoreValue();
    if (card->TopContentTextActive() && !card->TopContentText().empty()) line += " | " + Console::TerminalText(card->TopContentText());
    if (card->FullContextTextActive() && !card->FullContentText().empty()) line += " | " + Console::TerminalText(card->FullContentText());
    t.Print(line);
    t.Print("Cards left: " + std::to_string(module.RecommendedGamesCount()) + ", later: " + std::to_string(module.QueuedGames().size()) +
            " (recommended play, recommended later, recommended dismiss)");
}

// A finger takes the front card `DragDistance` to the left and lets go there,
// short of the targets a decided card flies to. The finger stays on the card
// for a few frames at each end of the move, as a hand does, so that what
// follows the drag frame by frame (the marker that fades in towards the
// nearer target) shows.
constexpr float DragDistance = 40.0f;
constexpr int HeldFrames = 3;

struct HeldCard {
    Engine::Ref<FadeStack> Deck;
    Engine::Ref<Engine::GameObject> Card;
    std::string Name;
    std::string LeftWord;  // what the left target does: "pass" or "later"
    Engine::UI::PointerEventData Finger;
    int Frames = 0;
    bool Moved = false;
};

// The finger down on the front card; none without one.
std::optional<HeldCard> HoldFrontCard(FadeStack& deck, const std::string& name, const std::string& leftWord) {
    KivoGUI::ViewModel* front = deck.Current();
    if (front == nullptr) return std::nullopt;
    Engine::GameObject* card = &front->GetGameObject();
    using Engine::UI::ExecuteEvents;
    HeldCard held{Engine::Ref<FadeStack>(&deck), Engine::Ref<Engine::GameObject>(card), name, leftWord, {}, 0, false};
    Engine::UI::PointerEventData& finger = held.Finger;
    finger.pressPosition = card->GetTransform().Position();
    finger.position = finger.pressPosition;
    finger.pointerDrag = card;
    finger.dragging = true;
    ExecuteEvents::Execute(card, finger, &Engine::UI::IBeginDragHandler::OnBeginDrag);
    ExecuteEvents::Execute(card, finger, &Engine::UI::IDragHandler::OnDrag);
    return held;
}

// The card's marker as it shows under the finger: which target it points to
// and how far it has faded in; empty while it shows nothing.
std::string MarkerShown(Engine::GameObject& card, const std::string& leftWord) {
    const auto* fade = card.GetComponentInChildren<ChangeAlphaWithDragDistance>();
    const auto* icon = card.GetComponentInChildren<PlayerAvatarPlayPassIcon>();
    if (!fade || !icon || !fade->ClosestTarget() || !(fade->CurrentAlpha() > 0.0f)) return {};
    const std::string target = fade->ClosestTarget() == icon->PlayTarget.Get() ? "play" : leftWord;
    return " The " + target + " marker showed at " + std::to_string(static_cast<int>(std::lround(fade->CurrentAlpha() * 100))) + "%.";
}

// One frame of a held drag: the move once the finger has rested, the let-go
// once the card has rested at the end of it. The told line once let go.
std::optional<std::string> StepHeldCard(HeldCard& held) {
    Engine::GameObject* card = held.Card.Get();
    FadeStack* deck = held.Deck.Get();
    if (!card || !deck) return std::string();
    if (++held.Frames < HeldFrames) return std::nullopt;
    using Engine::UI::ExecuteEvents;
    Engine::UI::PointerEventData& finger = held.Finger;
    if (!held.Moved) {
        held.Moved = true;
        held.Frames = 0;
        finger.delta = {-DragDistance, 0.0f};
        finger.position = finger.pressPosition + finger.delta;
        ExecuteEvents::Execute(card, finger, &Engine::UI::IDragHandler::OnDrag);
        return std::nullopt;
    }
    const std::optional<float> behind = deck->WaitingCardAlpha();
    const std::size_t cards = deck->GetGameObject().ChildCount();
    const std::string marker = MarkerShown(*card, held.LeftWord);
    ExecuteEvents::Execute(card, finger, &Engine::UI::IEndDragHandler::OnEndDrag);
    std::string text = "You drag " + held.Name + "'s card aside and let go: ";
    if (behind) text += "the card behind showed through at " + std::to_string(static_cast<int>(std::lround(*behind * 100))) + "%.";
    else text += cards > 1 ? "the card behind is in full view already." : "no card is behind it.";
    return text + marker;
}

// A released card, told once it has floated back into its place.
struct FloatingCard {
    Engine::Ref<FadeStack> Deck;
    int FloatsBefore = 0;
    std::string Name;
};

}  // namespace

void AddSuggestionCommands(OnlineTerminal& terminal) {
    terminal.AddEntryPoint(SuggestedMatchViewModel::FeatureName, "suggested");
    terminal.AddEntryPoint(MatchOfDayViewModel::FeatureName, "motd");
    terminal.AddFeatureCellText(SuggestedMatchViewModel::FeatureName, []() -> std::optional<std::string> {
        auto* cell = ShownCell<SuggestedMatchViewModel>();
        if (!cell || !cell->SuggestedMatch()) return std::nullopt;
        return SuggestionJoined("Suggested match", cell->UserDisplayName(), cell->RewardText());
    });
    terminal.AddFeatureCellText(MatchOfDayViewModel::FeatureName, []() -> std::optional<std::string> {
        auto* cell = ShownCell<MatchOfDayViewModel>();
        if (!cell || !cell->MatchOfTheDayUser()) return std::nullopt;
        return SuggestionJoined("Match of the day", cell->UserDisplayName(), cell->RewardText());
    });
    terminal.AddCommand("suggested", "start a game against the lobby's suggested match",
                        [](OnlineTerminal& t, const OnlineTerminal::Arguments&) {
                            auto* cell = ShownCell<SuggestedMatchViewModel>();
                            if (!cell) return t.Print("There is no suggested match.");
                            if (cell->IsCreating()) return t.Print("A game is being created.");
                            t.Print("Starting a game against " + Console::TerminalText(cell->UserDisplayName()) + ".");
                            cell->StartSuggestedMatch();
                        });
    terminal.AddCommand("motd", "start the match-of-the-day game of the lobby",
                        [](OnlineTerminal& t, const OnlineTerminal::Arguments&) {
                            auto* cell = ShownCell<MatchOfDayViewModel>();
                            if (!cell) return t.Print("There is no match of the day.");
                            if (cell->IsLoading()) return t.Print("The match of the day is starting.");
                            t.Print("Starting the match of the day.");
                            cell->StartMatchOfTheDayGame();
                        });
    // The front card to print once it has changed after a pass.
    struct Pending {
        bool Waiting = false;
        Engine::Ref<KivoGUI::ViewModel> Front;  // the card that was passed
    };
    auto pending = std::make_shared<Pending>();
    auto floating = std::make_shared<std::optional<FloatingCard>>();
    auto held = std::make_shared<std::optional<HeldCard>>();
    auto heldFloatsBefore = std::make_shared<int>(0);
    const auto dragFront = [held, heldFloatsBefore](OnlineTerminal& t, FadeStack* deck, const std::string& name,
                                                     const std::string& leftWord) {
        if (held->has_value()) return t.Print("A finger is on the card already.");
        if (deck == nullptr || deck->Current() == nullptr) return t.Print("There is no card to drag.");
        // While a card leaves or floats back the pile lets no card be dragged.
        const auto* drag = deck->Current()->GetGameObject().GetComponent<KivoGUI::Drag>();
        if (drag == nullptr || !drag->IsActiveAndEnabled()) return t.Print("The card cannot be dragged now.");
        *heldFloatsBefore = deck->FloatsFinished();
        *held = HoldFrontCard(*deck, name, leftWord);
        if (!held->has_value()) return t.Print("There is no card to drag.");
    };
    terminal.AddWatcher([held, heldFloatsBefore, floating](OnlineTerminal& t) {
        if (!held->has_value()) return;
        const std::optional<std::string> told = StepHeldCard(**held);
        if (!told) return;
        const HeldCard done = std::move(**held);
        held->reset();
        if (told->empty()) return;  // the card went while the finger was on it
        t.Print(*told);
        *floating = FloatingCard{done.Deck, *heldFloatsBefore, done.Name};
    });
    terminal.AddWatcher([floating](OnlineTerminal& t) {
        if (!floating->has_value()) return;
        const FloatingCard& card = **floating;
        FadeStack* deck = card.Deck.Get();
        if (deck != nullptr && deck->FloatsFinished() == card.FloatsBefore) return;
        if (deck != nullptr) t.Print(card.Name + "'s card floats back to the front of the pile.");
        floating->reset();
    });
    terminal.AddCommand("deck", "the create-game screen's suggestions: deck, deck play, deck pass, deck drag, deck trait 1|2",
                        [pending, dragFront](OnlineTerminal& t, const OnlineTerminal::Arguments& args) {
                            SuggestedUsersViewModel* deck = ShownDeck();
                            if (!deck) return t.Print("The deck is in the create-game screen: \"g\" opens it.");
                            const std::string word = args.empty() ? "" : args[0];
                            if (word.empty()) return PrintFrontCard(t, *deck);
                            if (word == "trait") {
                                const std::string which = args.size() > 1 ? args[1] : "";
                                if (which != "1" && which != "2") return t.Print("Say which: deck trait 1|2");
                                const bool one = which == "1";
                                if (!(one ? deck->HasTraitOne() : deck->HasTraitTwo())) return t.Print("No trait " + which + ".");
                                one ? deck->TapTraitOne() : deck->TapTraitTwo();
                                return t.Print("Trait " + which + ": " + Console::TerminalText(one ? deck->TraitOneText() : deck->TraitTwoText()));
                            }
                            if (word != "play" && word != "pass" && word != "drag")
                                return t.Print("deck, deck play, deck pass, deck drag, deck trait 1|2");
                            if (!deck->CurrentUser() || !deck->SuggestedUsersAvailable()) return t.Print("There is no card to " + word + ".");
                            if (word == "drag") return dragFront(t, deck->Deck(), Console::TerminalText(deck->Name()), "pass");
                            if (word == "play" && deck->IsCreatingGame()) return t.Print("A game is being created.");
                            const std::string name = Console::TerminalText(deck->Name());
                            if (word == "play") {
                                t.Print("Playing " + name + ".");
                                deck->PlayCurrent();
                            } else {
                                t.Print("Passing " + name + ".");
                                pending->Waiting = true;
                                pending->Front = deck->Deck() ? deck->Deck()->Current() : nullptr;
                                deck->PassCurrent();
                            }
                        });
    auto recommendedFront = std::make_shared<Pending>();
    terminal.AddCommand("recommended", "the lobby's recommended games: recommended, recommended play|later|dismiss|drag",
                        [recommendedFront, dragFront](OnlineTerminal& t, const OnlineTerminal::Arguments& args) {
                            RecommendedGamesModuleViewModel* module = ShownModule();
                            if (!module) return t.Print("The recommended games are in the lobby: \"l\" goes back to it.");
                            const std::string word = args.empty() ? "" : args[0];
                            if (word.empty()) return PrintRecommended(t, *module);
                            if (word != "play" && word != "later" && word != "dismiss" && word != "drag")
                                return t.Print("recommended, recommended play, recommended later, recommended dismiss, recommended drag");
                            RecommendedGamesCardViewModel* card = module->FrontCard();
                            if (!card || !card->SuggestedUser() || module->RecommendedGamesCount() <= 0)
                                return t.Print("There is no recommended game to " + word + ".");
                            if (word == "play" && module->IsCreatingGame()) return t.Print("A game is being created.");
                            const std::string name = Console::TerminalText(card->CardTitle());
                            if (word == "drag") return dragFront(t, module->Deck(), name, "later");
                            recommendedFront->Waiting = word != "play";
                            recommendedFront->Front = card;
                            if (word == "play") {
                                t.Print("Playing " + name + ".");
                                return module->ReceivedClickPlay();
                            }
                            if (word == "later") {
                                t.Print("Later: " + name + ".");
                                return module->ReceivedClickDefer();
                            }
                            t.Print("Dismissed " + name + ".");
                            module->DismissCurrent();
                        });
    terminal.AddWatcher([recommendedFront](OnlineTerminal& t) {
        if (!recommendedFront->Waiting) return;
        RecommendedGamesModuleViewModel* module = ShownModule();
        if (!module) return;
        if (module->FrontCard() && module->FrontCard() == recommendedFront->Front.Get()) return;
        recommendedFront->Waiting = false;
        PrintRecommended(t, *module);
    });
    terminal.AddWatcher([pending](OnlineTerminal& t) {
        if (!pending->Waiting) return;
        SuggestedUsersViewModel* deck = ShownDeck();
        if (!deck || !deck->Deck()) {
            pending->Waiting = false;
            return;
        }
        auto* front = dynamic_cast<SuggestedUserViewModel*>(deck->Deck()->Current());
        if (front && (front == pending->Front.Get() || front->SuggestedUser() != deck->CurrentUser())) return;
        pending->Waiting = false;
        PrintFrontCard(t, *deck);
    });
}

}  // namespace Zidavo::Client
