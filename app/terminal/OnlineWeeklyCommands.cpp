// The weekly challenge in `dice-client online`: the main menu's entry in the
// lobby's feature row ("Weekly: 145/400 pts | 1d 02h 03m", the incentive text
// once the goal is reached, "ending soon" after the warning date); "weekly"
// taps the entry, as the main menu does, and the lobby prints once it is on
// top: its rows (rank or badge, kind, name, score, side), the player's rank,
// progress and time left, the climb the scroller is handed, and the marker's
// climb itself (the list held still until it reaches the row). On the lobby
// "prize" opens the weekly prize popup and "milestone N" the prize popup of
// row N; "drag up|down" drags the list with a finger and tells where it comes
// to rest (it holds still while the marker climbs), and the clouds over the
// top of the list are told as they slide in or out with its position. A
// reward of the week from the server prints the reward screen.
// "close" leaves the screen on top.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/terminal/FingerDrag.h"
#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/LobbyFrameWords.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/controls/ScrollRect.h"
#include "events/weekly/WeeklyChallengeManager.h"
#include "events/weekly/WeeklyChallengeScreens.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/MainMenuViewModel.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/scroll/ScrollHelpers.h"

namespace Zidavo::Client {

namespace {

using Args = OnlineTerminal::Arguments;
using CellType = WeeklyChallengeLobbyCellModel::CellType;

std::string WeeklyRead(const KivoGUI::ViewModel& viewModel, const std::string& property) {
    const Engine::PropertyInfo* info = viewModel.GetType().FindProperty(property);
    if (!info) return "";
    return Console::TerminalText(info->Get(const_cast<KivoGUI::ViewModel&>(viewModel)).TryAs<std::string>().value_or(""));
}

MainMenuViewModel* WeeklyMenu() {
    auto* views = FindService<KivoGUI::Views>();
    return views ? dynamic_cast<MainMenuViewModel*>(views->MainMenu()) : nullptr;
}

template <class T>
T* WeeklyTop() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    auto* top = stack ? dynamic_cast<T*>(stack->Current()) : nullptr;
    return top && !top->IsTransitioning() ? top : nullptr;
}

std::string Kind(CellType type) {
    switch (type) {
        case CellType::Buddy: return "Buddy";
        case CellType::Milestone: return "Milestone";
        case CellType::EndGoal: return "Goal";
        case CellType::Me: return "You";
    }
    return "";
}

class OnlineWeekly final {
public:
    explicit OnlineWeekly(OnlineTerminal& terminal)
        : _terminal(terminal.weak_from_this()),
          _lobbyWords(terminal, Titled<WeeklyChallengeLobbyViewModel>("Weekly challenge"),
                      [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) {
                          words.Add("prize", "the week's prize", [this](const Args&) { OpenPrize(); });
                          words.Add("milestone", "milestone N: the prize of row N", [this](const Args& a) { OpenMilestone(a); });
                          words.Add("drag", "drag up|down: a finger drags the list up or down",
                                    [this](const Args& a) { DragList(a); });
                          words.Add("close", "leave the weekly challenge", [](const Args&) {
                              if (auto* lobby = WeeklyChallengeLobbyViewModel::Find()) lobby->NavigateBack();
                          });
                      }),
          _infosWords(terminal, Titled<WeeklyChallengeInfosViewModel>("Weekly prize"),
                      [](KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
                          auto* popup = dynamic_cast<WeeklyChallengeInfosViewModel*>(&view);
                          words.Add("close", "close the weekly prize", [ref = Engine::Ref<WeeklyChallengeInfosViewModel>(popup)](const Args&) {
                              if (ref) ref->HidePopup();
                          });
                      }),
          _milestoneWords(terminal, Titled<WeeklyChallengeMilestoneInfosViewModel>("Milestone prize"),
                          [](KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
                              auto* popup = dynamic_cast<WeeklyChallengeMilestoneInfosViewModel*>(&view);
                              words.Add("close", "close the milestone prize",
                                        [ref = Engine::Ref<WeeklyChallengeMilestoneInfosViewModel>(popup)](const Args&) {
                                            if (ref) ref->HidePopup();
                                        });
                          }),
          _rewardWords(terminal, Titled<WeeklyChallengeProgressRewardViewModel>("Weekly reward"),
                       [](KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
                           auto* reward = dynamic_cast<WeeklyChallengeProgressRewardViewModel*>(&view);
                           words.Add("close", "close the reward", [ref = Engine::Ref<WeeklyChallengeProgressRewardViewModel>(reward)](const Args&) {
                               if (ref) ref->HidePopup();
                           });
                       }) {}

    // "Weekly: 145/400 pts | 1d 02h 03m", read from the main menu's entry.
    static std::optional<std::string> EntryCellText() {
        MainMenuViewModel* menu = WeeklyMenu();
        if (!menu) return std::nullopt;
        auto* entry = menu->GetGameObject().GetComponentInChildren<WeeklyChallengeButtonViewModel>();
        if (!entry) return std::nullopt;
        const std::string progress =
            entry->WeeklyChallengeCompleted() ? entry->WeeklyChallengeIncentiveText() : entry->WeeklyScoreProgressFormatted();
        std::string text = "Weekly: " + Console::TerminalText(progress);
        if (const std::string left = entry->WeeklyChallengeTimeLeft(); !left.empty()) text += " | " + Console::TerminalText(left);
        if (entry->IsWarning()) text += " | ending soon";
        return text;
    }

    void Open() {
        MainMenuViewModel* menu = WeeklyMenu();
        if (!menu) return Print(Console::LobbyOutOfReach());
        auto* manager = FindService<WeeklyChallengeManager>();
        if (!manager || !manager->IsReady()) return Print("The weekly challenge has not started yet.");
        if (!manager->IsWeeklyChallengeLobbyReady()) Print("Opening the weekly challenge...");
        menu->ShowWeeklyChallengeLobby();
    }

    void Watch() {
        _lobbyWords.Follow();
        _infosWords.Follow();
        _milestoneWords.Follow();
        _rewardWords.Follow();
        FollowClimb();
        WatchMarker();
        TellDraggedList();
        if (auto* lobby = WeeklyTop<WeeklyChallengeLobbyViewModel>()) {
            if (_printedLobby.Get() != lobby && CollectRows(*lobby)) {
                _printedLobby = Engine::Ref<WeeklyChallengeLobbyViewModel>(lobby);
                PrintLobby(*lobby);
            } else if (_printedLobby.Get() == lobby) {
                // The equipped frame comes after the list: the player's line again once it is in.
                if (const std::string line = PlayerLine(*lobby); line != _playerLine) {
                    _playerLine = line;
                    Print(line);
                }
                WatchClouds(*lobby);
            }
        } else if (!OnStack(_printedLobby.Get())) {
            _printedLobby = {};
            _cloudsSaid.clear();
        }
        WatchPopup<WeeklyChallengeInfosViewModel>(_printedInfos, [this](WeeklyChallengeInfosViewModel& popup) {
            Print("Weekly prize: " + popup.DiceName() + " | " + popup.GoalString());
            Print("  " + WeeklyRead(popup, "WeeklyScoreProgressFormatted") + " | " + popup.WeeklyChallengeTimeLeft());
            Print("  " + Console::TerminalText(popup.UnlockText()));
            Print("(\"close\" closes it)");
        });
        WatchPopup<WeeklyChallengeMilestoneInfosViewModel>(_printedMilestone, [this](WeeklyChallengeMilestoneInfosViewModel& popup) {
            Print("Milestone prize: " + std::to_string(popup.Score()) + " pts | " + Console::TerminalText(popup.PrizeTitle()));
            Print("  " + Console::TerminalText(popup.UnlockText()));
            // The layout's views as they show them, slot by slot.
            for (const auto* content : popup.ShownContentViews())
                if (const auto& data = content->Data())
                    Print("  " + content->PrizeQuantity() + " " + Console::CommodityName(data->CommodityKey, data->quantity));
            for (const auto* placeholder : popup.ShownPlaceholderViews())
                if (const auto& data = placeholder->Data())
                    Print("  " + placeholder->PrizeQuantity() + " " + Console::CommodityName(data->CommodityKey) +
                          (placeholder->IsMysteryDice() ? " (mystery)" : ""));
            Print("(\"close\" closes it)");
        });
        WatchPopup<WeeklyChallengeProgressRewardViewModel>(_printedReward, [this](WeeklyChallengeProgressRewardViewModel& reward) {
            Print("Weekly reward: " + Console::TerminalText(reward.HeaderTitle()));
            Print("  " + Console::TerminalText(reward.PrizeTitle()));
            if (const std::string line = Console::TerminalText(reward.PrizeLine()); !line.empty()) Print("  " + line);
            std::string scores = "  You: " + reward.PlayerScore();
            if (const std::string milestone = reward.MilestoneScore(); !milestone.empty() && !reward.IsGoalReachedReward())
                scores = "  Milestone: " + milestone + " | You: " + reward.PlayerScore();
            if (reward.PlayerPlace() >= 0 && reward.PlayerPlace() <= 2)
                scores += " | badge " + std::to_string(reward.PlayerPlace() + 1);
            Print(scores);
            Print("(\"close\" closes it)");
        });
    }

private:
    template <class T>
    static StackScreenWords::Title Titled(std::string title) {
        return [title](KivoGUI::ViewModel& view) -> std::optional<std::string> {
            return dynamic_cast<T*>(&view) ? std::optional<std::string>(title) : std::nullopt;
        };
    }

    static bool OnStack(const KivoGUI::ViewModel* view) {
        auto* stack = FindService<KivoGUI::RootViewStack>();
        if (!view || !stack) return false;
        for (const auto& entry : stack->Entries())
            if (entry.View.Get() == view) return true;
        return false;
    }

    template <class T, class F>
    void WatchPopup(Engine::Ref<T>& printed, F print) {
        T* top = WeeklyTop<T>();
        if (!top) {
            auto* stack = FindService<KivoGUI::RootViewStack>();
            if (!stack || !dynamic_cast<T*>(stack->Current())) printed = {};
            return;
        }
        if (printed.Get() == top) return;
        printed = Engine::Ref<T>(top);
        print(*top);
    }

    // The scroller's hand-over, as the lobby gives it: from the old row to the new one.
    void FollowClimb() {
        WeeklyChallengeLobbyViewModel* lobby = WeeklyChallengeLobbyViewModel::Find();
        if (!lobby || _climbFrom.Get() == lobby) return;
        _climbFrom = Engine::Ref<WeeklyChallengeLobbyViewModel>(lobby);
        _onClimb = lobby->OnListUpdatedCallback.Connect([this](int from, int to, int rows) {
            if (from == to) return Print("Climb: you stay on row " + std::to_string(to + 1) + " of " + std::to_string(rows) + ".");
            Print("Climb: row " + std::to_string(from + 1) + " -> row " + std::to_string(to + 1) + " of " + std::to_string(rows) +
                  (to < from ? " (up)." : " (down)."));
        });
    }

    // The marker's climb as the lobby shows it: while it climbs to the
    // player's new row the list is held still (a drag does not move it);
    // once there, the list scrolls again.
    void WatchMarker() {
        WeeklyChallengeLobbyViewModel* lobby = WeeklyTop<WeeklyChallengeLobbyViewModel>();
        if (!lobby) {
            _markerClimbing = false;  // a lobby closed mid-climb shows no arrival
            return;
        }
        const bool climbing = lobby->IsPlayerClimbing();
        if (climbing == _markerClimbing) return;
        _markerClimbing = climbing;
        const Engine::UI::ScrollRect* list = lobby->Scrollrect();
        if (climbing)
            Print(std::string("Climb: the marker sets off for your new row") +
                  (list && !list->vertical ? "; the list is held still." : "."));
        else
            Print(std::string("Climb: the marker has reached your row") + (list && list->vertical ? "; the list scrolls again." : "."));
    }

    // "drag up" and "drag down": a finger goes down on the list, moves most
    // of a row's height up or down and lets go; where the list comes to rest
    // is told once it has stopped.
    void DragList(const Args& args) {
        WeeklyChallengeLobbyViewModel* lobby = WeeklyTop<WeeklyChallengeLobbyViewModel>();
        if (!lobby) return;
        const std::string way = args.empty() ? std::string() : args[0];
        if (way != "up" && way != "down") return Print("Say \"drag up\" or \"drag down\".");
        Engine::UI::ScrollRect* list = lobby->Scrollrect();
        if (!list) return Print("The weekly challenge has no list to drag yet.");
        // While the marker climbs the list is held: the finger moves nothing,
        // whatever the climb itself does to the list meanwhile.
        const bool held = !list->vertical;
        _dragFrom = _dragLastSeen = list->VerticalNormalizedPosition();
        _dragSteadyFrames = 0;
        _listDragged = !held;
        // A finger moving up carries the list up, bringing in the rows below.
        Console::DragOnce(list->GetGameObject(), Engine::UI::PointerEventData{},
                          {0.0f, way == "up" ? WeeklyListDragDistance : -WeeklyListDragDistance});
        if (held) Print("The list holds still.");
    }

    void TellDraggedList() {
        if (!_listDragged) return;
        WeeklyChallengeLobbyViewModel* lobby = WeeklyTop<WeeklyChallengeLobbyViewModel>();
        Engine::UI::ScrollRect* list = lobby ? lobby->Scrollrect() : nullptr;
        if (!list) {
            _listDragged = false;
            return;
        }
        const float at = list->VerticalNormalizedPosition();
        if (list->Velocity().Length() > 0.0f || at != _dragLastSeen) {
            _dragLastSeen = at;
            _dragSteadyFrames = 0;
            return;
        }
        if (++_dragSteadyFrames < WeeklySettledFrames) return;
        _listDragged = false;
        if (std::abs(at - _dragFrom) < 1e-4f) return Print("The list holds still.");
        const long down = std::lround((1.0f - std::clamp(at, 0.0f, 1.0f)) * 100.0f);
        Print("The list moved: " + std::to_string(down) + "% of the way down.");
    }

    // The clouds over the top of the list, where the screen shows them: in
    // full, gone below, or a share of the way in. Nothing without them.
    static std::optional<std::string> CloudsText(WeeklyChallengeLobbyViewModel& lobby) {
        const auto* clouds = lobby.GetGameObject().GetComponentInChildren<StickyCloudParallaxEffect>(true);
        if (!clouds || !clouds->_parallaxTransform || !clouds->_cloudVisiblePosition || !clouds->_cloudHiddenPosition)
            return std::nullopt;
        const float shownAt = clouds->_cloudVisiblePosition->GetTransform().LocalPosition().y;
        const float hiddenAt = clouds->_cloudHiddenPosition->GetTransform().LocalPosition().y;
        if (shownAt == hiddenAt) return std::nullopt;
        const float y = clouds->_parallaxTransform->GetTransform().LocalPosition().y;
        const long in = std::lround(std::clamp(1.0f - (y - shownAt) / (hiddenAt - shownAt), 0.0f, 1.0f) * 100.0f);
        if (in >= 100) return "Clouds: shown.";
        if (in <= 0) return "Clouds: hidden.";
        return "Clouds: " + std::to_string(in) + "% in.";
    }

    // Told once they have stayed where they are for a few frames, so that a
    // glide or a climb tells where they end, not each step on the way.
    void WatchClouds(WeeklyChallengeLobbyViewModel& lobby) {
        const std::string now = CloudsText(lobby).value_or("");
        if (now != _cloudsSeen) {
            _cloudsSeen = now;
            _cloudsSteadyFrames = 0;
            return;
        }
        if (now.empty() || now == _cloudsSaid || ++_cloudsSteadyFrames < WeeklySettledFrames) return;
        _cloudsSaid = now;
        Print(now);
    }

    void PrintLobby(WeeklyChallengeLobbyViewModel& lobby) {
        Print("Weekly challenge: " + lobby.PlayerScore() + " of " + lobby.EndGoalScore() + " | " +
              Console::TerminalText(lobby.GoalProgress()));
        Print("  " + Console::TerminalText(lobby.RemainingTime()) + " | Your rank: " + std::to_string(lobby.PlayerRank()));
        _playerLine = PlayerLine(lobby);
        Print(_playerLine);
        for (std::size_t i = 0; i < _rows.size(); ++i) {
            WeeklyChallengeLobbyCellViewModel* row = _rows[i].Get();
            if (!row) continue;
            const auto& model = row->Model();
            std::string line = "  " + std::to_string(i + 1) + ". ";
            if (model.Type == CellType::Buddy)
                line += (model.CellRank > 3 ? "#" + std::to_string(model.CellRank) : "badge " + std::to_string(model.CellRank)) + " ";
            if (model.Type == CellType::Me)
                line += (lobby.HasTextRank() ? "#" + std::to_string(lobby.PlayerRank()) : "badge " + std::to_string(lobby.PlayerRank())) + " ";
            line += Kind(model.Type);
            if (model.Type == CellType::Buddy) line += " " + Console::TerminalText(row->BuddyName());
            line += "  " + row->Score();
            if (model.Type == CellType::Milestone)
                line += row->IsOpenedBox() ? "  [opened]" : row->IsMegaBox() ? "  [mega box]" : "  [prize box]";
            line += model.AnchorLeft ? "  (left)" : "  (right)";
            Print(line);
        }
        Print("(\"prize\" the week's prize, \"milestone N\" a milestone's, \"close\" leaves)");
    }

    // "  You: <name> | picture: <its address> | frame: <its address>": the
    // player's name, picture and avatar frame the lobby shows (the picture
    // the lobby fetched from the account's address once it is in).
    static std::string PlayerLine(WeeklyChallengeLobbyViewModel& lobby) {
        const std::string name = Console::TerminalText(lobby.ScrollableLobbyViewModelBase::PlayerName());
        return "  You: " + (name.empty() ? std::string("-") : name) +
               " | picture: " + Console::LobbyPictureWords(Engine::UI::SpriteOf(lobby.PlayerPicture())) + " | frame: " + Console::LobbyFrameWords(lobby.ScrollableLobbyViewModelBase::PlayerVanityFrame());
    }

    // The row views the lobby's collection binding made, in the list's order;
    // false while it is still making them.
    bool CollectRows(WeeklyChallengeLobbyViewModel& lobby) {
        const auto* binding = lobby.GetGameObject().GetComponentInChildren<KivoGUI::CollectionBinding>();
        if (!binding || binding->IsHandlingNewValue()) return false;
        std::vector<WeeklyChallengeLobbyCellViewModel*> rows;
        for (auto* row : lobby.GetGameObject().GetComponentsInChildren<WeeklyChallengeLobbyCellViewModel>())
            if (!row->IsDestroyed() && row->GetGameObject().CompareTag("LobbyCell")) rows.push_back(row);
        const auto& models = lobby.WeeklyChallengeLobbyCellsData();
        if (rows.size() != models.size()) return false;
        std::sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->Index() < b->Index(); });
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->Index() != static_cast<int>(i) || rows[i]->Model().Type != models[i].Type ||
                rows[i]->Model().Score != models[i].Score)
                return false;
        _rows.clear();
        for (auto* row : rows) _rows.push_back(Engine::Ref<WeeklyChallengeLobbyCellViewModel>(row));
        return true;
    }

    void OpenPrize() {
        if (auto* lobby = WeeklyChallengeLobbyViewModel::Find()) lobby->ShowWeeklyChallengeInfos();
    }

    void OpenMilestone(const Args& args) {
        int n = 0;
        try {
            n = args.empty() ? 0 : std::stoi(args[0]);
        } catch (...) {
        }
        if (n < 1 || static_cast<std::size_t>(n) > _rows.size() || !_rows[n - 1] ||
            _rows[n - 1]->Model().Type != CellType::Milestone)
            return Print("milestone N: N is a milestone's row of the list printed.");
        _rows[n - 1]->ShowMilestoneInfos();
    }

    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    std::weak_ptr<OnlineTerminal> _terminal;
    StackScreenWords _lobbyWords;
    StackScreenWords _infosWords;
    StackScreenWords _milestoneWords;
    StackScreenWords _rewardWords;
    std::vector<Engine::Ref<WeeklyChallengeLobbyCellViewModel>> _rows;
    Engine::Ref<WeeklyChallengeLobbyViewModel> _printedLobby;
    Engine::Ref<WeeklyChallengeInfosViewModel> _printedInfos;
    Engine::Ref<WeeklyChallengeMilestoneInfosViewModel> _printedMilestone;
    Engine::Ref<WeeklyChallengeProgressRewardViewModel> _printedReward;
    Engine::Ref<WeeklyChallengeLobbyViewModel> _climbFrom;
    std::string _playerLine;
    Engine::Subscription _onClimb;
    bool _markerClimbing = false;
    static constexpr float WeeklyListDragDistance = 400.0f;
    static constexpr int WeeklySettledFrames = 3;
    bool _listDragged = false;
    float _dragFrom = 0.0f;
    float _dragLastSeen = 0.0f;
    int _dragSteadyFrames = 0;
    std::string _cloudsSeen;
    std::string _cloudsSaid;
    int _cloudsSteadyFrames = 0;
};

}  // namespace

void AddWeeklyCommands(OnlineTerminal& terminal) {
    auto weekly = std::make_shared<OnlineWeekly>(terminal);
    terminal.AddEntryPoint(WeeklyChallengeManager::FeatureName, "weekly");
    terminal.AddFeatureCellText(WeeklyChallengeManager::FeatureName, [] { return OnlineWeekly::EntryCellText(); });
    terminal.AddCommand("weekly", "open the weekly challenge",
                        [weekly](OnlineTerminal&, const Args&) { weekly->Open(); });
    terminal.AddWatcher([weekly](OnlineTerminal&) { weekly->Watch(); });
}

}  // namespace Zidavo::Client
