// The terminal's store, shopping through the store's own screens: "store"
// opens the main storefront the way the lobby does (the catalogue's opener
// picks the current or the legacy screen by the display setting), and every
// storefront shown, also a popup raised by a shortage, is printed from the
// UI tree: the screen's title and message, then each entry's bound
// properties (a card whose icon comes later, as the maze coins' piles do, is
// said again with it). The words of each store screen are its own while it is on top
// of the root view stack: on a storefront "tab bonus|maze|scratchers"
// switches the storefront, "buy N" presses the Nth entry's buy button (on the
// legacy screen: selects it, then presses the screen's button), "sel N" and
// "buy" are the legacy screen's two steps, "close" leaves it; the thanks for
// a purchase take "ok"; the current storefront prints its promotions, and
// "promo N" taps the Nth. The outcome of each purchase is printed as it
// comes (the alerts are the games commands' to show; ":iap next ..." scripts
// the platform store's stand-in). A shortage screen (an action lacked a commodity) is
// printed when it comes up: its sentence, the legacy screen's call to action
// and the storefront embedded in it, which "sel N", "buy N" and "buy" then
// shop in, and "more" (its call to action) brings the store's popup of that
// storefront over it; "lack N KEY [ACTION]" asks the store for that screen
// the way a feature with an entry cost does, and "close" leaves a shortage
// screen.
// The current storefront's cards scroll: a line says which of its arrows
// shows (more listings above or below) once they are still, and "up" and
// "down" press them; "fling up|down" flicks the cards with a finger (a fast
// flick carries them twice as fast) and tells where they come to rest; "bonus N [M]" taps the Mth bonus item of the Nth card,
// which opens the screen's popup about it, and "bonus" closes it. In the list
// layout a line says which listings remove the adverts. "video" watches a
// storefront's free video, "offers" visits its offer wall, and on the legacy
// one "redeem" plays one of the player's scratch cards. A line lists the
// heading's tabs, the open one marked, and on the maze coins' tab the maze's
// currency. On the current storefront a line names its earning buttons and
// where its lower scroll arrow sits, said again when they change while it is
// open (going offline takes them away); a bonus item's popup says where its
// box lies.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/StoreWiring.h"
#include "app/terminal/BadgeWords.h"
#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Assets.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/ScrollRect.h"
#include "records/economy/PurchaseEvents.h"
#include "records/economy/StoreScreenEvents.h"
#include "store/catalogue/StorefrontsManager.h"
#include "store/devtools/StorefrontTestScene.h"
#include "store/purchase/InAppPurchaseManager.h"
#include "store/screens/InsufficientInventoryViewModel.h"
#include "store/screens/PurchaseThanksViewModel.h"
#include "store/screens/StorePromotions.h"
#include "store/screens/StorefrontEntryViewModel.h"
#include "store/screens/StorefrontLegacyViewModel.h"
#include "store/screens/StorefrontViewModel.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/bindings/PropertyBinding.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/scrolling/ScrollIndicator.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::DomainEventSubscription;
using Duvevoze::Common::CommonServiceFactory;

constexpr const char* TerminalStorefront = "BonusRollStore";

// A bound property's text, empty for none.
std::string StoreRead(KivoGUI::ViewModel& viewModel, const std::string& property) {
    const Engine::PropertyInfo* info = viewModel.GetType().FindProperty(property);
    if (!info) return "";
    return info->Get(viewModel).TryAs<std::string>().value_or("");
}

bool ReadFlag(KivoGUI::ViewModel& viewModel, const std::string& property) {
    const Engine::PropertyInfo* info = viewModel.GetType().FindProperty(property);
    return info && info->Get(viewModel).TryAs<bool>().value_or(false);
}

// A bound picture by its name; "no picture" while it has none.
std::string StorePicture(KivoGUI::ViewModel& viewModel, const std::string& property) {
    const Engine::PropertyInfo* info = viewModel.GetType().FindProperty(property);
    const auto picture = info ? Engine::UI::SpriteOf(info->Get(viewModel)) : nullptr;
    if (!picture) return "no picture";
    const std::string name = !picture->name.empty() ? picture->name : picture->texture ? picture->texture->name : "";
    return name.empty() ? std::string("a picture") : Console::TerminalText(name);
}

int ReadNumber(KivoGUI::ViewModel& viewModel, const std::string& property) {
    const Engine::PropertyInfo* info = viewModel.GetType().FindProperty(property);
    return info ? info->Get(viewModel).TryAs<int>().value_or(0) : 0;
}

// A text of several lines on one line.
std::string OneLine(std::string text) {
    std::erase(text, '\n');
    return text;
}

// A place on the screen in whole points, "x, y".
std::string StorePlace(Engine::Vec2 at) {
    return std::to_string(static_cast<int>(at.x)) + ", " + std::to_string(static_cast<int>(at.y));
}

// Which of the scroll arrows a player sees and can press.
struct ScrollArrows {
    bool up = false;
    bool down = false;
    bool operator==(const ScrollArrows&) const = default;
};

class OnlineStore {
public:
    explicit OnlineStore(OnlineTerminal& terminal)
        : _terminal(terminal.weak_from_this()),
          _screens(terminal, ScreenTitle, [this](KivoGUI::ViewModel& screen, TerminalWords::Registration& words) {
              AddScreenWords(screen, words);
          }) {
        _onCredited = DomainEvents::Subscribe<PurchaseCreditedEvent>([this](const PurchaseCreditedEvent& e) {
            Print("Purchase credited: " + e.StoreSkuId.value_or("?"));
        });
        _onAttempted = DomainEvents::Subscribe<PurchaseAttemptedEvent>([this](const PurchaseAttemptedEvent& e) {
            if (!e.Success) Print("Purchase not made: " + e.Error.value_or("unknown"));
        });
        _onShown = DomainEvents::Subscribe<StoreShownEvent>([this](const StoreShownEvent&) { _printPending = true; });
    }

    void Open() {
        if (!CommonServiceFactory::ServiceExists<StorefrontsManager>()) return Print("The store is not open yet.");
        CommonServiceFactory::GetService<StorefrontsManager>().ShowMainStorefront(TerminalStorefront);
    }

    void Tab(const OnlineTerminal::Arguments& args) {
        const std::string tab = args.size() == 1 ? args[0] : "";
        KivoGUI::ViewModel* screen = Screen();
        if (!screen) return Print("Open the store first (\"store\").");
        if (tab == "bonus") screen->GetGameObject().SendMessage("ShowBonusRolls");
        else if (tab == "maze") screen->GetGameObject().SendMessage("ShowMazeCoins");
        else if (tab == "scratchers") screen->GetGameObject().SendMessage("OpenScratchers");
        else Print("Usage: tab bonus|maze|scratchers");
    }

    void Buy(const OnlineTerminal::Arguments& args) {
        KivoGUI::ViewModel* screen = Screen();
        if (!screen) return Print("Open the store first (\"store\").");
        auto* legacy = dynamic_cast<StorefrontLegacyViewModel*>(screen);
        if (args.empty() && legacy) {
            if (!legacy->SelectedListing()) return Print("Nothing is selected (\"sel N\").");
            return legacy->BuySelectedListing();
        }
        KivoGUI::ViewModel* entry = Entry(*screen, args);
        if (!entry) return;
        if (auto* current = dynamic_cast<StorefrontEntryViewModel*>(entry)) {
            // The card's button is held while the screen moves (typed lines
            // wait for still screens, so this is a last guard).
            if (!ReadFlag(*screen, "CanPurchase")) return Print("The store is still moving; try again.");
            return current->BuyListing();
        }
        if (auto* old = dynamic_cast<StorefrontEntryLegacyViewModel*>(entry); old && legacy) {
            old->Select();
            legacy->BuySelectedListing();
        }
    }

    // The promotion carousel's banners on the current storefront screen.
    // None while the screen hides the carousel (a popup, or no banner
    // storefront).
    static std::vector<StorePromoBannerViewModel*> Banners(KivoGUI::ViewModel& screen) {
        std::vector<StorePromoBannerViewModel*> banners;
        auto* marquee = screen.GetGameObject().GetComponentInChildren<StorePromoMarqueeViewModel>(true);
        if (!marquee || !ReadFlag(screen, "ShouldShowMarquee")) return banners;
        std::function<void(Engine::GameObject&)> collect = [&](Engine::GameObject& parent) {
            for (Engine::GameObject* row : parent.Children()) {
                if (row->IsDestroyRequested()) continue;
                if (auto* banner = row->GetComponent<StorePromoBannerViewModel>()) banners.push_back(banner);
                else collect(*row);
            }
        };
        collect(marquee->GetGameObject());
        return banners;
    }

    // The carousel is printed with its screen once it has its banners; it
    // waits for nothing while the purchase manager is not ready.
    static bool PromotionsShown(KivoGUI::ViewModel& screen) {
        auto* marquee = screen.GetGameObject().GetComponentInChildren<StorePromoMarqueeViewModel>(true);
        if (!marquee || !ReadFlag(screen, "ShouldShowMarquee")) return true;
        if (!marquee->IsFilled()) return !StorefrontScreenSteps::PurchasesReady();
        return Banners(screen).size() == marquee->Promos().size();
    }

    // The storefront's earning button: the bonus-roll store's video (the
    // legacy screen's own button for it), or the scratch-card store's.
    void Video() {
        KivoGUI::ViewModel* screen = Screen();
        if (!screen) return Print("Open the store first (\"store\").");
        if (ReadFlag(*screen, "IsIncentivizedVideoAvailable") || ReadFlag(*screen, "ShowBonusRollVideoButton")) {
            Print("Watching the video.");
            screen->GetGameObject().SendMessage("WatchVideo");
            return;
        }
        if (ReadFlag(*screen, "ShowScratcherVideoButton")) {
            Print("Watching the video.");
            screen->GetGameObject().SendMessage("WatchScratcherVideo");
            return;
        }
        Print("No free video is ready.");
    }

    // The storefront's offer-wall button, shown while the ads layer has one.
    void Offerwall() {
        KivoGUI::ViewModel* screen = Screen();
        if (!screen) return Print("Open the store first (\"store\").");
        if (!ReadFlag(*screen, "IsOfferwallAvailable")) return Print("No offer wall is open.");
        Print("Visiting the offer wall.");
        screen->GetGameObject().SendMessage("VisitOfferwall");
    }

    // The legacy screen's button that plays one of the player's scratch
    // cards, pressed as a finger does while it shows.
    void Redeem() {
        auto* legacy = dynamic_cast<StorefrontLegacyViewModel*>(Screen());
        if (!legacy) return Print("Open the store first (\"store\").");
        Engine::GameObject* button = RedeemButton(*legacy);
        auto* click = button ? button->GetComponent<KivoGUI::ClickBinding>() : nullptr;
        if (!click) return Print("No scratch card to play.");
        Print("Playing a scratch card.");
        Engine::UI::PointerEventData tap;
        click->OnPointerClick(tap);
    }

    // The legacy screen's scratch-card button while its binding shows it.
    static Engine::GameObject* RedeemButton(StorefrontLegacyViewModel& legacy) {
        Engine::GameObject* button = legacy.GetGameObject().Find("RedeemScratchers");
        return button && button->ActiveInHierarchy() ? button : nullptr;
    }

    void Promo(const OnlineTerminal::Arguments& args) {
        KivoGUI::ViewModel* screen = Screen();
        if (!screen) return Print("Open the store first (\"store\").");
        const auto banners = Banners(*screen);
        std::size_t n = 0;
        try {
            n = args.size() == 1 ? std::stoul(args[0]) : 0;
        } catch (const std::exception&) {
            n = 0;
        }
        if (n < 1 || n > banners.size())
            return Print("Usage: promo N, N a number of the promotions (1 to " + std::to_string(banners.size()) + ").");
        // Tapped as a player does: through the banner's click binding.
        auto* click = banners[n - 1]->GetGameObject().GetComponent<KivoGUI::ClickBinding>();
        if (!click) return Print("That promotion cannot be tapped.");
        Engine::UI::PointerEventData tap;
        click->OnPointerClick(tap);
    }

    // A tap on a bonus item of a card opens the screen's popup about it; a
    // second tap closes it.
    void Bonus(const OnlineTerminal::Arguments& args) {
        auto* screen = dynamic_cast<StorefrontViewModel*>(Screen());
        if (!screen) return Print("Open the store first (\"store\").");
        if (args.empty()) {
            if (!ReadFlag(*screen, "IsVanityInfoPopupActivated"))
                return Print("Usage: bonus N [M], the Mth bonus item of listing N.");
            screen->GetGameObject().SendMessage("ToggleVanityInfoPopup");
            return Print("Bonus item closed.");
        }
        auto* entry = dynamic_cast<StorefrontEntryViewModel*>(Entry(*screen, {args[0]}));
        if (!entry) return;
        const int items = ReadNumber(*entry, "NumberOfBonusItems");
        if (items == 0) return Print("Listing " + args[0] + " has no bonus items.");
        int item = 1;
        try {
            item = args.size() == 2 ? std::stoi(args[1]) : args.size() == 1 ? 1 : 0;
        } catch (const std::exception&) {
            item = 0;
        }
        if (item < 1 || item > std::min(items, 3))
            return Print("Usage: bonus N M, M a bonus item of the listing (1 to " + std::to_string(std::min(items, 3)) +
                         ").");
        // The popup lies over the cards: an open one is closed first, then
        // the item tapped as a finger does (it fills the popup and opens it).
        Engine::GameObject* shown = entry->GetGameObject().Find("Footer/BonusZone/Bonus" + std::to_string(item));
        const auto taps = shown ? shown->GetComponents<KivoGUI::ClickBinding>() : std::vector<KivoGUI::ClickBinding*>{};
        if (taps.empty()) return Print("That bonus item cannot be tapped.");
        if (ReadFlag(*screen, "IsVanityInfoPopupActivated")) screen->GetGameObject().SendMessage("ToggleVanityInfoPopup");
        Engine::UI::PointerEventData tap;
        for (KivoGUI::ClickBinding* click : taps) click->OnPointerClick(tap);
        Print("Bonus item: " + StoreRead(*screen, "PopupItemName") + " (\"bonus\" closes)");
    }

    // A press on a scroll arrow of the current storefront, as a finger.
    void Arrow(bool up) {
        ScrollIndicator* indicator = Indicator(Screen());
        Engine::UI::Button* arrow = indicator ? (up ? indicator->_topScrollIndicatorButton
                                                    : indicator->_bottomScrollIndicatorButton).Get()
                                              : nullptr;
        if (!arrow || !arrow->Interactable()) return Print(up ? "Nothing more above." : "Nothing more below.");
        Engine::UI::PointerEventData tap;
        arrow->OnPointerClick(tap);
    }

    // The current storefront's list of cards.
    static Engine::UI::ScrollRect* Listings(KivoGUI::ViewModel* screen) {
        auto* current = dynamic_cast<StorefrontViewModel*>(screen);
        Engine::GameObject* view = current ? current->GetGameObject().Find("ListingsView") : nullptr;
        return view ? view->GetComponent<Engine::UI::ScrollRect>() : nullptr;
    }

    // "fling up|down": one finger goes down on the cards, moves about the
    // list's height up or down over two frames and lifts, a frame each: the
    // list hears the drag and the screen's input holds the touch, as a
    // finger gives them.
    void Fling(const OnlineTerminal::Arguments& args) {
        const std::string way = args.empty() ? std::string() : args[0];
        if (way != "up" && way != "down") return Print("Say \"fling up\" or \"fling down\".");
        Engine::UI::ScrollRect* list = Listings(Screen());
        if (!list) return Print("The storefront has no cards to fling.");
        if (_flingStep >= 0) return;
        _flingList = Engine::Ref<Engine::UI::ScrollRect>(list);
        _flingAt = Engine::UI::RectTransformUtility::WorldToScreenPoint(nullptr, list->GetGameObject().GetTransform().Position());
        // A finger moving up carries the cards up, bringing in those below.
        _flingDelta = {0.0f, (way == "up" ? 1.0f : -1.0f) * StoreFlingDistance / 2.0f};
        _flingStep = 0;
        _flingSteady = 0;
    }

    // The fling a step a frame; once the cards have stopped for a few
    // frames, where they rest.
    void FollowFling() {
        const auto terminal = _terminal.lock();
        Engine::UI::ScrollRect* list = _flingList.Get();
        if (!terminal || _flingStep < 0) return;
        if (!list) {
            terminal->World().GetInput().ClearTouches();
            _flingStep = -1;
            return;
        }
        Engine::Input& input = terminal->World().GetInput();
        Engine::UI::PointerEventData finger;
        finger.button = Engine::UI::PointerButton::Left;
        Engine::GameObject* target = &list->GetGameObject();
        using Engine::UI::ExecuteEvents;
        switch (_flingStep) {
            case 0:
                input.SetTouches({{0, _flingAt, Engine::TouchPhase::Began}});
                ExecuteEvents::Execute(target, finger, &Engine::UI::IInitializePotentialDragHandler::OnInitializePotentialDrag);
                ExecuteEvents::Execute(target, finger, &Engine::UI::IBeginDragHandler::OnBeginDrag);
                ++_flingStep;
                return;
            case 1:
            case 2:
                _flingAt = _flingAt + _flingDelta;
                input.SetTouches({{0, _flingAt, Engine::TouchPhase::Moved}});
                finger.delta = _flingDelta;
                finger.dragging = true;
                ExecuteEvents::Execute(target, finger, &Engine::UI::IDragHandler::OnDrag);
                ++_flingStep;
                return;
            case 3:
                input.ClearTouches();
                ExecuteEvents::Execute(target, finger, &Engine::UI::IEndDragHandler::OnEndDrag);
                ++_flingStep;
                _flingLastSeen = -1.0f;
                return;
            default: break;
        }
        const float at = list->VerticalNormalizedPosition();
        if (list->Velocity().Length() > 0.0f || at != _flingLastSeen) {
            _flingLastSeen = at;
            _flingSteady = 0;
            return;
        }
        constexpr int settledFrames = 3;
        if (++_flingSteady < settledFrames) return;
        _flingStep = -1;
        const long down = std::lround((1.0f - std::clamp(at, 0.0f, 1.0f)) * 100.0f);
        Print("The cards came to rest " + std::to_string(down) + "% of the way down.");
    }

    void Select(const OnlineTerminal::Arguments& args) {
        auto* legacy = dynamic_cast<StorefrontLegacyViewModel*>(Screen());
        if (!legacy) return Print("\"sel N\" is the legacy storefront's; here \"buy N\" buys.");
        if (auto* entry = dynamic_cast<StorefrontEntryLegacyViewModel*>(Entry(*legacy, args))) {
            entry->Select();
            Print("Selected: " + legacy->SelectedListing()->Name.value_or("?"));
            // The rows again: the one ticked, the others let go.
            PrintScreen(*legacy);
        }
    }

    void Lack(const OnlineTerminal::Arguments& args) {
        int quantity = 0;
        try {
            quantity = args.size() >= 2 ? std::stoi(args[0]) : 0;
        } catch (const std::exception&) {
            quantity = 0;
        }
        if (quantity < 1) return Print("Usage: lack N KEY [ACTION], N a number above 0");
        if (!CommonServiceFactory::ServiceExists<StorefrontsManager>()) return Print("The store is not open yet.");
        std::string action;
        for (std::size_t i = 2; i < args.size(); ++i) action += (action.empty() ? "" : " ") + args[i];
        CommonServiceFactory::GetService<StorefrontsManager>().ShowStorefrontWithMessage(quantity, args[1], action,
                                                                                        TerminalStorefront);
    }

    // The legacy shortage screen's call to action, tapped as a finger does:
    // the store's popup of the storefront the screen offers comes over it.
    void BuyMore() {
        auto* shortage = dynamic_cast<InsufficientInventoryLegacyViewModel*>(Top());
        Engine::GameObject* button = shortage ? shortage->GetGameObject().Find("Buy") : nullptr;
        auto* click = button && button->ActiveInHierarchy() ? button->GetComponent<KivoGUI::ClickBinding>() : nullptr;
        if (!click) return Print("This screen offers nothing to buy.");
        Engine::UI::PointerEventData tap;
        click->OnPointerClick(tap);
    }

    void CloseShortage() {
        KivoGUI::ViewModel* top = Top();
        if (!top || !IsShortage(*top) || _closing.Get() == top) return Print("No shortage screen is open.");
        Close(*top, "Shortage screen closed.");
    }

    void CloseStorefront() {
        KivoGUI::ViewModel* top = Top();
        if (!top || !IsStorefront(*top) || _closing.Get() == top) return Print("No storefront is open.");
        Close(*top, "Store closed.");
    }

    void CloseThanks() {
        auto* thanks = Thanks();
        if (!thanks || !thanks->IsShowing() || _closing.Get() == thanks) return Print("Nothing to close.");
        Close(*thanks, "Thanks closed.");
    }

    // Prints the thanks once they show, and a storefront once it has been
    // shown and its entries are made.
    void Watch() {
        _screens.Follow();
        // The storefront test scene's purge ends once its file is written.
        if (const int purges = StorefrontTest().PurgesDone(); purges != _purgesSaid) {
            _purgesSaid = purges;
            Print("Purchase counts purged.");
        }
        FollowThanks();
        FollowBonusBox();
        FollowBonusPicture();
        if (auto* thanks = Thanks(); thanks && thanks->IsShowing() && thanks->Presentations() != _thanksPrinted) {
            _thanksPrinted = thanks->Presentations();
            Print("Thank you! Added:");
            std::string lines = thanks->ItemsAddedTextShown();
            for (std::size_t at = 0; at <= lines.size();) {
                const std::size_t end = std::min(lines.find('\n', at), lines.size());
                Print("  " + lines.substr(at, end - at));
                at = end + 1;
            }
            Print("(\"ok\" closes)");
        }
        ServiceClosing();
        FollowFling();
        FollowArrows();
        FollowEarnings();
        FollowCountdowns();
        FollowCardIcons();
        FollowListings();
        if (PrintShortage()) return;
        if (!_printPending) return;
        KivoGUI::ViewModel* screen = Screen();
        if (!screen) return;
        // A screen shown again with another storefront takes its new rows
        // once it is on screen: until then its rows are the last storefront's.
        if (screen == Top() && (!screen->GetGameObject().ActiveInHierarchy() || screen->IsTransitioning())) return;
        const auto* binding = Binding(*screen);
        if (binding && (binding->IsHandlingNewValue() || binding->RowCount() != ListingCount(*screen))) return;
        if (!EntriesDrawn(*screen)) return;
        if (!PromotionsShown(*screen)) return;
        _printPending = false;
        _drawWaits = 0;
        PrintScreen(*screen);
        _arrowsSaid = {};
    }

private:
    // Where the bonus item's box lies over the cards, as its position
    // binding placed it (its place across and its top edge, read from the
    // box itself): the binding first places it a frame after the popup first
    // opens, and the place is said again whenever it moves.
    void FollowBonusBox() {
        auto* screen = dynamic_cast<StorefrontViewModel*>(Screen());
        const Engine::GameObject* popup = screen ? screen->GetGameObject().Find("VanityInfoPopup") : nullptr;
        if (!popup || !popup->ActiveInHierarchy()) {
            _bonusBoxSaid.reset();
            return;
        }
        const auto* placer = popup->GetComponent<StoreOverlayPositionBinding>();
        const auto* box = popup->GetComponent<Engine::UI::RectTransform>();
        if (!placer || !box || !placer->IsBindingComplete()) return;
        const Engine::Vec2 anchored = box->AnchoredPosition();
        const Engine::Vec2 corner{anchored.x, anchored.y + box->SizeDelta().y * (1 - box->Pivot().y)};
        if (_bonusBoxSaid && _bonusBoxSaid->x == corner.x && _bonusBoxSaid->y == corner.y) return;
        _bonusBoxSaid = corner;
        Print("  Its box's corner at " + StorePlace(corner) + " over the cards.");
    }

    // The bonus item's popup shows the item's picture as the commodity's
    // image binding finds it: a vanity item's downloaded thumbnail comes a
    // little after the popup opens, so the picture is said when it shows.
    void FollowBonusPicture() {
        auto* screen = dynamic_cast<StorefrontViewModel*>(Screen());
        const Engine::GameObject* popup = screen ? screen->GetGameObject().Find("VanityInfoPopup") : nullptr;
        if (!popup || !popup->ActiveInHierarchy()) {
            _bonusPictureSaid.clear();
            return;
        }
        const std::string picture = ShownPictureName(popup->Find("PopupItemCommodityKey"));
        if (picture == "none" || picture == _bonusPictureSaid) return;
        _bonusPictureSaid = picture;
        Print("Bonus item picture: " + picture);
    }

    static ScrollIndicator* Indicator(KivoGUI::ViewModel* screen) {
        auto* current = dynamic_cast<StorefrontViewModel*>(screen);
        return current ? current->GetGameObject().GetComponentInChildren<ScrollIndicator>() : nullptr;
    }

    // The current storefront's earning buttons as its view shows them, and
    // where its lower scroll arrow sits (higher while the buttons take the
    // screen's foot).
    static std::string EarningWords(StorefrontViewModel& screen) {
        const Engine::GameObject& root = screen.GetGameObject();
        const auto shown = [&](const char* path) {
            const Engine::GameObject* part = root.Find(path);
            return part && part->ActiveInHierarchy();
        };
        std::string buttons;
        const auto add = [&](const char* path, const char* words) {
            if (shown(path)) buttons += (buttons.empty() ? "" : ", ") + std::string(words);
        };
        add("Earnings/WatchVideo", "the video (\"video\")");
        add("Earnings/VisitOfferwall", "the offer wall (\"offers\")");
        add("Earnings/WatchScratcherVideo", "the scratch-card video (\"video\")");
        std::string words = buttons.empty() ? "none" : buttons;
        const ScrollIndicator* indicator = Indicator(&screen);
        const Engine::UI::Button* lower = indicator ? indicator->_bottomScrollIndicatorButton.Get() : nullptr;
        const auto* place = lower ? lower->GetGameObject().GetComponent<Engine::UI::RectTransform>() : nullptr;
        if (place) words += "; the lower scroll arrow at " + StorePlace(place->AnchoredPosition());
        return words;
    }

    // Said with the screen, and again when they change while it stays open:
    // the device going offline takes the buttons away at once, and the arrow
    // drops to the screen's foot.
    void FollowEarnings() {
        auto* screen = dynamic_cast<StorefrontViewModel*>(Top());
        if (!screen || _printPending || screen->IsTransitioning()) return;
        const std::string words = EarningWords(*screen);
        if (words == _earningsSaid) return;
        _earningsSaid = words;
        Print("  Earning buttons now: " + words + ".");
    }

    // Says which arrows of the storefront on top show, once they have held
    // still for a few frames (a refresh shows both for a frame before each
    // takes its fade) and the list is not scrolling.
    void FollowArrows() {
        KivoGUI::ViewModel* top = Top();
        ScrollIndicator* indicator = Indicator(top);
        if (!indicator || _printPending || top->IsTransitioning()) {
            if (!indicator) _arrowsSaid = {};
            return;
        }
        auto clickable = [](const Engine::Ref<Engine::UI::Button>& arrow) {
            return arrow.Get() && arrow.Get()->Interactable();
        };
        const ScrollArrows now{clickable(indicator->_topScrollIndicatorButton),
                               clickable(indicator->_bottomScrollIndicatorButton)};
        if (indicator->IsScrolling() || now != _arrowsSeen) {
            _arrowsSeen = now;
            _arrowsSteady = 0;
            return;
        }
        constexpr int settledFrames = 3;
        if (++_arrowsSteady < settledFrames || now == _arrowsSaid) return;
        _arrowsSaid = now;
        if (now.up && now.down) Print("  More listings above and below (\"up\", \"down\").");
        else if (now.up) Print("  More listings above (\"up\").");
        else if (now.down) Print("  More listings below (\"down\").");
        else Print("  All the listings are in view.");
    }

    // The terminal runs a typed line only while no screen moves, so the
    // screen takes its "Dismiss" at once; the line saying so waits until it
    // has left the top of the root view stack.
    void Close(KivoGUI::ViewModel& screen, std::string done) {
        _closing = Engine::Ref<KivoGUI::ViewModel>(&screen);
        _closed = std::move(done);
        screen.GetGameObject().SendMessage("Dismiss");
        ServiceClosing();
    }

    void ServiceClosing() {
        if (_closed.empty()) return;
        KivoGUI::ViewModel* screen = _closing.Get();
        if (screen && Top() == screen) {
            // The stack refused the pop (a segue came in between): once the
            // screen is still, ask again. A shortage screen says so itself,
            // as its buttons follow it.
            const bool still = screen->GetType().FindProperty("TransitionComplete")
                                   ? ReadFlag(*screen, "TransitionComplete")
                                   : !screen->IsTransitioning();
            if (still) screen->GetGameObject().SendMessage("Dismiss");
            return;
        }
        _closing = {};
        Print(std::exchange(_closed, std::string()));
    }

    // The thanks are over every screen while they show, whether or not the
    // stack took them (a push during a transition is refused): an overlay's words.
    void FollowThanks() {
        auto* thanks = Thanks();
        const bool showing = thanks && thanks->IsShowing();
        if (!showing) return _thanksWords.Reset();
        if (_thanksWords.Active()) return;
        const auto terminal = _terminal.lock();
        if (!terminal) return;
        _thanksWords = terminal->ScreenWords("Thanks for the purchase", nullptr);
        _thanksWords.Add("ok", "close the thanks", [this](const TerminalWords::Arguments&) { CloseThanks(); });
    }

    static bool IsShortage(KivoGUI::ViewModel& screen) { return dynamic_cast<InsufficientInventoryScreen*>(&screen); }
    static bool IsStorefront(KivoGUI::ViewModel& screen) {
        return dynamic_cast<StorefrontViewModel*>(&screen) || dynamic_cast<StorefrontLegacyViewModel*>(&screen);
    }

    // The store's screens on the root view stack, by the heading help gives their words.
    static std::optional<std::string> ScreenTitle(KivoGUI::ViewModel& screen) {
        if (IsStorefront(screen)) return "Store";
        if (IsShortage(screen)) return "Not enough";
        return std::nullopt;
    }

    void AddScreenWords(KivoGUI::ViewModel& screen, TerminalWords::Registration& words) {
        using Args = TerminalWords::Arguments;
        auto* shortage = dynamic_cast<InsufficientInventoryLegacyViewModel*>(&screen);
        const bool legacy = dynamic_cast<StorefrontLegacyViewModel*>(&screen) || (shortage && shortage->ShowBuy());
        if (IsStorefront(screen) || legacy) {
            words.Add("buy", legacy ? "buy the selected listing; buy N: select the Nth and buy it" : "buy N: buy the Nth listing",
                      [this](const Args& args) { Buy(args); });
            if (legacy) words.Add("sel", "sel N: select the Nth listing", [this](const Args& args) { Select(args); });
        }
        if (IsStorefront(screen)) {
            if (dynamic_cast<StorefrontViewModel*>(&screen)) {
                words.Add("promo", "promo N: tap the Nth promotion", [this](const Args& args) { Promo(args); });
                words.Add("bonus", "bonus N [M]: about the Mth bonus item of the Nth listing; bonus: close that",
                          [this](const Args& args) { Bonus(args); });
                words.Add("up", "scroll the listings up", [this](const Args&) { Arrow(true); });
                words.Add("down", "scroll the listings down", [this](const Args&) { Arrow(false); });
                words.Add("fling", "fling up|down: a quick flick of a finger on the listings",
                          [this](const Args& args) { Fling(args); });
            }
            words.Add("video", "watch the free video the storefront offers", [this](const Args&) { Video(); });
            words.Add("offers", "visit the offer wall", [this](const Args&) { Offerwall(); });
            if (legacy) words.Add("redeem", "play one of your scratch cards", [this](const Args&) { Redeem(); });
            words.Add("tab", "tab bonus|maze|scratchers: switch the storefront", [this](const Args& args) { Tab(args); });
            words.Add("close", "leave the store", [this](const Args&) { CloseStorefront(); });
        } else {
            if (shortage && shortage->ShowBuy())
                words.Add("more", "open the store's popup of what is missing", [this](const Args&) { BuyMore(); });
            words.Add("close", "leave this screen", [this](const Args&) { CloseShortage(); });
        }
    }

    static KivoGUI::ViewModel* Top() {
        if (!CommonServiceFactory::ServiceExists<KivoGUI::RootViewStack>()) return nullptr;
        return CommonServiceFactory::GetService<KivoGUI::RootViewStack>().Current();
    }

    // The storefront inside the legacy shortage screen.
    static StorefrontLegacyViewModel* Embedded(KivoGUI::ViewModel& shortage) {
        for (Engine::GameObject* child : shortage.GetGameObject().Children())
            if (auto* storefront = child->GetComponent<StorefrontLegacyViewModel>()) return storefront;
        return nullptr;
    }

    bool Ready(KivoGUI::ViewModel& storefront) {
        const auto* binding = Binding(storefront);
        return _printPending && !(binding && (binding->IsHandlingNewValue() || binding->RowCount() != ListingCount(storefront))) &&
               EntriesDrawn(storefront);
    }

    // New cards take their bound parts' values on their first frame (and a
    // part they show, its own a frame later): until every shown part of
    // every card has bound, the cards' colours and parts are not yet what
    // the screen shows. A part that never binds (its property gone) holds
    // the cards back a few frames only: they are said as they are then.
    bool EntriesDrawn(KivoGUI::ViewModel& screen) {
        constexpr int longestWait = 30;
        for (KivoGUI::ViewModel* entry : Entries(screen))
            for (const auto* part : entry->GetGameObject().GetComponentsInChildren<KivoGUI::PropertyBinding>())
                if (!part->propertyName.empty() && !part->IsBindingComplete()) return ++_drawWaits > longestWait;
        return true;
    }

    // Prints a shortage screen newly shown on top, with its storefront once
    // that is filled; true while one is waiting for its storefront.
    bool PrintShortage() {
        KivoGUI::ViewModel* top = Top();
        if (!top) return false;
        auto* shortage = dynamic_cast<InsufficientInventoryScreen*>(top);
        auto* legacy = dynamic_cast<InsufficientInventoryLegacyViewModel*>(top);
        const int shows = shortage ? shortage->ShowCount() : 0;
        if (!shows || (top == _shortage && shows == _shortageShows)) return false;
        StorefrontLegacyViewModel* storefront = legacy && legacy->ShowBuy() ? Embedded(*legacy) : nullptr;
        // The embedded storefront is filled a frame after the push: until it
        // shows the storefront the screen offers, its rows are an earlier one's.
        if (storefront && (!Ready(*storefront) || storefront->Storefront() != StoreRead(*top, "Storefront"))) return true;
        _shortage = top;
        _shortageShows = shows;
        Print("Not enough: " + StoreRead(*top, "YourNeedsText"));
        if (legacy && legacy->ShowBuy()) Print("  " + StoreRead(*top, "BuyMoreText") + " (\"more\")");
        // The legacy screen's prompt in place of a call to action.
        if (legacy && ReadFlag(*top, "ShowDiamondPrompt")) Print("  Diamond dice are not for sale in the store.");
        if (storefront) {
            _printPending = false;
            _drawWaits = 0;
            PrintScreen(*storefront);
        }
        Print("(\"close\" leaves)");
        return false;
    }

    PurchaseThanksViewModel* Thanks() const {
        const auto terminal = _terminal.lock();
        return terminal ? terminal->World().FindObjectOfType<PurchaseThanksViewModel>(true) : nullptr;
    }

    static std::size_t ListingCount(KivoGUI::ViewModel& screen) {
        if (auto* current = dynamic_cast<StorefrontViewModel*>(&screen)) return current->ListingRecords().size();
        if (auto* legacy = dynamic_cast<StorefrontLegacyViewModel*>(&screen)) return legacy->ListingRecords().size();
        return 0;
    }

    // The store screen of the display's kind on top of the root view stack
    // (a popup, say), else the main one of that kind.
    KivoGUI::ViewModel* Screen() const {
        const auto terminal = _terminal.lock();
        if (!terminal) return nullptr;
        const bool legacy = CommonServiceFactory::ServiceExists<StorefrontsManager>() &&
                            CommonServiceFactory::GetService<StorefrontsManager>().IsLegacy();
        if (KivoGUI::ViewModel* top = Top()) {
            // Either kind on top: the developers' storefront test scene
            // shows the legacy one whatever the display setting.
            if (IsStorefront(*top)) return top;
            if (auto* shortage = dynamic_cast<InsufficientInventoryLegacyViewModel*>(top); shortage && shortage->ShowBuy())
                if (auto* storefront = Embedded(*shortage)) return storefront;
        }
        if (legacy) {
            for (auto* storefront : terminal->World().FindObjectsOfType<StorefrontLegacyViewModel>(true))
                if (!storefront->_isEmbedded) return storefront;
            return nullptr;
        }
        return terminal->World().FindObjectOfType<StorefrontViewModel>(true);
    }

    // The listings' binding: a row of the legacy screens, inside the scroll
    // view on the current ones.
    static KivoGUI::CollectionBinding* Binding(KivoGUI::ViewModel& screen) {
        for (auto* binding : screen.GetGameObject().GetComponentsInChildren<KivoGUI::CollectionBinding>(true))
            if (binding->propertyName == "Listings") return binding;
        return nullptr;
    }

    // The entries, in the binding's row order.
    // The entries in the storefront's order: the rows under the binding, or
    // under its columns when it lays cards out in two.
    static std::vector<KivoGUI::ViewModel*> Entries(KivoGUI::ViewModel& screen) {
        std::vector<KivoGUI::ViewModel*> entries;
        auto* binding = Binding(screen);
        if (!binding) return entries;
        std::function<void(Engine::GameObject&)> collect = [&](Engine::GameObject& parent) {
            for (Engine::GameObject* row : parent.Children()) {
                if (row->IsDestroyRequested()) continue;
                if (auto* entry = row->GetComponent<KivoGUI::ViewModel>()) entries.push_back(entry);
                else collect(*row);
            }
        };
        collect(binding->GetGameObject());
        std::stable_sort(entries.begin(), entries.end(), [](KivoGUI::ViewModel* a, KivoGUI::ViewModel* b) {
            return Ordinal(*a) < Ordinal(*b);
        });
        return entries;
    }

    // Which of the two columns a card stands in, when the storefront lays its
    // cards out in two (a sale card is taller, so the columns differ).
    static std::string CardColumn(KivoGUI::ViewModel& screen, KivoGUI::ViewModel& entry) {
        auto* cards = dynamic_cast<StoreCardViewCollectionBinding*>(Binding(screen));
        const Engine::GameObject* column = entry.GetGameObject().Parent();
        if (!cards || !column) return "";
        if (column == cards->firstColumn.Get()) return " | left column";
        if (column == cards->secondColumn.Get()) return " | right column";
        return "";
    }

    static int Ordinal(KivoGUI::ViewModel& entry) {
        const auto* current = dynamic_cast<StorefrontEntryViewModel*>(&entry);
        return current && current->Listing() ? current->Listing()->OrdinalIndex : 0;
    }

    KivoGUI::ViewModel* Entry(KivoGUI::ViewModel& screen, const OnlineTerminal::Arguments& args) {
        const auto entries = Entries(screen);
        std::size_t n = 0;
        try {
            n = args.size() == 1 ? std::stoul(args[0]) : 0;
        } catch (const std::exception&) {
            n = 0;
        }
        if (n < 1 || n > entries.size()) {
            Print("Usage: N a number of the storefront's list (1 to " + std::to_string(entries.size()) + ").");
            return nullptr;
        }
        return entries[n - 1];
    }

    void PrintScreen(KivoGUI::ViewModel& screen) {
        // The screen's own title, as its heading shows it.
        auto* legacy = dynamic_cast<StorefrontLegacyViewModel*>(&screen);
        Print(StoreRead(screen, "Title") + (legacy ? " (legacy)" : "") + ":");
        if (ReadFlag(screen, "IsPopup")) Print("  (over the screen you came from; \"close\" goes back)");
        if (ReadFlag(screen, "ShouldShowAdditionalInfo")) Print("  " + StoreRead(screen, "AdditionalInfo"));
        const auto entries = Entries(screen);
        if (entries.empty()) Print("  The store has nothing to sell yet.");
        for (std::size_t i = 0; i < entries.size(); ++i)
            Print("  " + std::to_string(i + 1) + ". " + EntryLine(*entries[i]) + CardColumn(screen, *entries[i]));
        if (auto* current = dynamic_cast<StorefrontViewModel*>(&screen)) PrintListSections(*current);
        const auto banners = Banners(screen);
        for (std::size_t i = 0; i < banners.size(); ++i)
            Print("  Promotion " + std::to_string(i + 1) + ": " + StoreRead(*banners[i], "Title"));
        // The embedded legacy storefront's earning buttons are its shortage
        // screen's, which has no words for them.
        if (legacy && legacy->_isEmbedded) return;
        if (ReadFlag(screen, "IsAnyEarningAvailable")) Print("  Earn without paying:");
        if (ReadFlag(screen, "IsIncentivizedVideoAvailable") || ReadFlag(screen, "ShowBonusRollVideoButton") ||
            ReadFlag(screen, "ShowScratcherVideoButton"))
            Print("  A free video is ready (\"video\").");
        if (const std::string label = StoreRead(screen, "EarnScratchersText");
            ReadFlag(screen, "ShowScratcherVideoButton") && !label.empty())
            Print("  Its button: " + Console::TerminalText(label));
        if (ReadFlag(screen, "IsOfferwallAvailable")) Print("  The offer wall is open (\"offers\").");
        // The scratch-card button with the count its label shows.
        if (Engine::GameObject* redeem = legacy ? RedeemButton(*legacy) : nullptr)
            Print("  Scratch cards: " + KivoGUI::BoundPartText(*redeem, "DisplayedScratchersCount") +
                  " (\"redeem\" plays one)");
        PrintTabs(screen);
        if (&screen == Top()) {
            _iconsSaid.clear();
            for (KivoGUI::ViewModel* entry : entries) _iconsSaid.emplace_back(entry, IconWords(*entry));
            _listingsSaid = ListingNames(screen);
        }
        if (auto* current = dynamic_cast<StorefrontViewModel*>(&screen); current && current == Top()) {
            _earningsSaid = EarningWords(*current);
            Print("  Earning buttons: " + _earningsSaid + ".");
            _countdownsSaid = Countdowns(*current);
        }
    }

    // The cards whose sale countdown runs on the storefront on top.
    static int Countdowns(KivoGUI::ViewModel& screen) {
        int running = 0;
        for (KivoGUI::ViewModel* entry : Entries(screen))
            if (const auto* card = dynamic_cast<StorefrontEntryViewModel*>(entry); card && card->IsCountingDown()) ++running;
        return running;
    }

    // The bonus-roll storefront's end date passing while the screen is open
    // ends the cards' countdowns: each card is laid out again (a sale card
    // without bonus items loses its footer), and the cards are said again.
    void FollowCountdowns() {
        auto* screen = dynamic_cast<StorefrontViewModel*>(Top());
        if (!screen || _printPending || screen->IsTransitioning()) return;
        // Cards being made anew count nothing yet.
        const auto* binding = Binding(*screen);
        if (!binding || binding->IsHandlingNewValue() || binding->RowCount() != ListingCount(*screen)) return;
        // The cards share the end date; each countdown notices it within its
        // second: the cards are said once the last has ended.
        const int running = Countdowns(*screen);
        if (running > _countdownsSaid) _countdownsSaid = running;
        if (running > 0 || _countdownsSaid == 0) return;
        Print("The sale's countdown has ended.");
        PrintScreen(*screen);
    }

    // A card's icon can come after the cards are said: the maze coins' piles
    // come with the maze's store art, which the first card that needs it
    // asks for. A card whose icon then shows is said with it.
    void FollowCardIcons() {
        KivoGUI::ViewModel* screen = Top();
        if (!screen || screen != Screen() || _printPending || screen->IsTransitioning()) return;
        const auto entries = Entries(*screen);
        if (entries.size() != _iconsSaid.size()) return;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            auto& [said, icon] = _iconsSaid[i];
            if (said != entries[i]) continue;
            const std::string now = IconWords(*entries[i]);
            if (now == icon) continue;
            icon = now;
            if (!now.empty())
                Print("  " + std::to_string(i + 1) + ". " + CardName(*entries[i]) + " now shows its" + now.substr(2) + ".");
        }
    }

    // The names of the listings a storefront holds now, in its order.
    static std::vector<std::string> ListingNames(KivoGUI::ViewModel& screen) {
        const std::vector<StoreListingPtr>* records = nullptr;
        if (auto* current = dynamic_cast<StorefrontViewModel*>(&screen)) records = &current->ListingRecords();
        else if (auto* legacy = dynamic_cast<StorefrontLegacyViewModel*>(&screen)) records = &legacy->ListingRecords();
        std::vector<std::string> names;
        if (records)
            for (const auto& listing : *records) names.push_back(listing ? listing->Name.value_or("?") : "?");
        return names;
    }

    // A credited purchase can put a listing's fallback in its place while the
    // storefront shows (the catalogue announces its new listings and the
    // screen makes its cards anew): the storefront is said again.
    void FollowListings() {
        KivoGUI::ViewModel* screen = Top();
        if (!screen || screen != Screen() || _printPending || _listingsSaid.empty()) return;
        if (ListingNames(*screen) == _listingsSaid) return;
        _listingsSaid.clear();
        Print("The storefront's listings have changed.");
        _printPending = true;
    }

    // The name a card's line begins with.
    static std::string CardName(KivoGUI::ViewModel& entry) {
        if (auto* old = dynamic_cast<StorefrontEntryLegacyViewModel*>(&entry))
            return old->Listing() ? old->Listing()->Name.value_or("?") : "?";
        return StoreRead(entry, "ListingName");
    }

    // The heading's tabs: the bonus rolls', the maze coins' while the maze
    // sells them, the way into the scratch cards while they are on, the open
    // one marked; on the maze coins' tab the maze's currency and its sale.
    void PrintTabs(KivoGUI::ViewModel& screen) {
        const auto opened = [&](const char* flag) { return ReadFlag(screen, flag) ? std::string(" (open)") : std::string(); };
        std::string tabs = "bonus" + opened("IsOnBonusRolls");
        const bool maze = ReadFlag(screen, "IsMazeActive");
        if (maze || ReadFlag(screen, "IsOnMazeCoins")) tabs += ", maze" + opened("IsOnMazeCoins");
        if (ReadFlag(screen, "ShowScratcherIcon") || ReadFlag(screen, "IsScratchersStore"))
            tabs += ", scratchers [" + StorePicture(screen, "ScratcherSprite") +
                    (ReadFlag(screen, "IsScratchersV2Enabled") ? ", second version" : "") + "]" + opened("IsScratchersStore");
        Print("  Tabs: " + tabs + " (\"tab NAME\")");
        if (!maze || !ReadFlag(screen, "IsOnMazeCoins")) return;
        Print("  Maze coins: " + Console::TerminalText(StoreRead(screen, "CoinsText")) + " [" +
              StorePicture(screen, "MazeCoin") + "]" + (ReadFlag(screen, "IsCountdownSale") ? " | the maze ends soon" : ""));
    }

    // The list layout's two sections, by the numbers of their listings: the
    // listings that remove the adverts under their heading, then the others.
    void PrintListSections(StorefrontViewModel& screen) {
        if (!screen.ShowListLayout()) return;
        const auto numbers = [](const std::vector<Engine::Value>& listings) {
            std::string out;
            for (const Engine::Value& value : listings)
                if (const auto listing = value.TryAs<StoreListingPtr>(); listing && *listing)
                    out += (out.empty() ? "" : ", ") + std::to_string((*listing)->OrdinalIndex + 1);
            return out;
        };
        if (const std::string noAds = numbers(screen.ListingsWithoutAds()); screen.ShowNoAdsHeader() && !noAds.empty())
            Print("  Listings that remove the ads: " + noAds);
        if (const std::string others = numbers(screen.ListingsWithAds()); !others.empty())
            Print("  Other listings: " + others);
    }

    static std::string EntryLine(KivoGUI::ViewModel& entry) {
        if (dynamic_cast<StorefrontEntryLegacyViewModel*>(&entry)) {
            auto& old = static_cast<StorefrontEntryLegacyViewModel&>(entry);
            std::string line = old.Listing() ? old.Listing()->Name.value_or("?") : "?";
            line += " " + StoreRead(entry, "LocalizedPrice") + " | " + StoreRead(entry, "InfoColumn");
            if (const auto original = StoreRead(entry, "OriginalPrice"); !original.empty()) line += " | was " + original;
            if (const auto savings = StoreRead(entry, "SavingsText"); !savings.empty()) line += " | " + savings;
            // The row's sale badge.
            if (ReadFlag(entry, "IsOnSale")) line += " | on sale";
            if (old.IsSelected()) line += " | selected";
            line += IconWords(entry);
            const auto rowShows = [&](const char* part) {
                const Engine::GameObject* shown = entry.GetGameObject().Find(part);
                return shown && shown->ActiveInHierarchy();
            };
            if (rowShows("ExtraCreditsInfo")) line += " | extra-credits mark";
            if (rowShows("ScratchersV2Card")) line += " | second-version scratch cards";
            for (char& c : line)
                if (c == '\n') c = ' ';
            return line;
        }
        std::string line = StoreRead(entry, "ListingName");
        if (const auto type = StoreRead(entry, "ListingNameType"); !type.empty()) line += " " + type;
        line += " " + StoreRead(entry, "LocalizedPrice") + " | Quantity " + StoreRead(entry, "Quantity");
        // The quantity's picture, in words.
        if (const auto picture = Console::TerminalText(StoreRead(entry, "QuantitySprite")); !picture.empty())
            line += " " + picture;
        if (const auto quantity = StoreRead(entry, "OriginalQuantity"); !quantity.empty())
            line += " (was " + quantity + ")";
        if (const auto original = StoreRead(entry, "OriginalPrice"); !original.empty()) line += " | was " + original;
        if (const auto savings = StoreRead(entry, "SavingsText"); !savings.empty()) line += " | " + savings + " more";
        if (ReadFlag(entry, "IsBestValue")) line += " | best value";
        if (ReadFlag(entry, "ShouldShowLimitedTime")) line += " | " + StoreRead(entry, "DiscountedTextValue");
        // The best-value mark takes the banner's place.
        if (ReadFlag(entry, "ShouldBannerTextShow")) line += " | " + StoreRead(entry, "BannerText");
        if (const auto time = StoreRead(entry, "RemainingTime"); !time.empty()) line += " | ends in " + time;
        if (ReadFlag(entry, "HasExtraCreditsInfo")) line += " | " + OneLine(StoreRead(entry, "ExtraCredits"));
        // The bonus zone: the prefix, the no-ads mark, and the items (at most
        // three) a tap tells more of.
        if (ReadFlag(entry, "IsAnyBonus")) {
            line += " | " + StoreRead(entry, "NoAdsPrefixText") + ":";
            std::string items;
            if (ReadFlag(entry, "IsRemoveAds") && ReadFlag(entry, "ShouldShowNoAdsText")) items = " no ads";
            const int bonuses = std::min(ReadNumber(entry, "NumberOfBonusItems"), 3);
            for (int i = 1; i <= bonuses; ++i) {
                const std::string n = std::to_string(i);
                // The item's icon, in words.
                const int quantity = ReadNumber(entry, "Bonus" + n + "Number");
                items += (items.empty() ? " " : ", ") + std::to_string(quantity) + " x " +
                         Console::CommodityName(StoreRead(entry, "Bonus" + n + "Sprite"), quantity);
            }
            line += items;
            if (bonuses > 0) line += " (\"bonus N\" tells more)";
        }
        // The card's sale colours, its diamonds on top, and the picture and
        // name of the item it gives, in words.
        if (ReadFlag(entry, "IsOnSale")) line += " | on sale";
        if (const auto diamonds = StoreRead(entry, "FormatedDiamondsValue"); !diamonds.empty())
            line += " | " + diamonds + " " + Console::CommodityName("ZizizevEdud", 2);
        if (const auto item = StoreRead(entry, "ItemName"); !item.empty()) {
            line += " | gives " + OneLine(item);
            if (const auto picture = StorePicture(entry, "ItemSprite"); picture != "no picture") line += " [" + picture + "]";
        }
        // The card's background: the sale's own on a sale.
        return line + IconWords(entry) + BonusPictureWords(entry) + " | card " + StorePicture(entry, "EntryBackground") +
               CardColourWords(entry) + CardLayoutWords(entry);
    }

    // The card's colours as its tinted parts show them: the sale's own on a sale.
    static std::string CardColourWords(KivoGUI::ViewModel& entry) {
        static const std::pair<const char*, const char*> tinted[] = {
            {"BackgroundColor", "background"}, {"QuantityColor", "quantity"},   {"RebatePercentageColor", "extra %"},
            {"RebateTextColor", "extra text"}, {"GlowColor", "glow"},          {"InfosColorListV3", "infos"},
            {"ExtraValueColorListV3", "extra value"}, {"NoAdsGlowColor", "no-ads glow"}};
        std::string words;
        for (const auto& [part, name] : tinted)
            if (const std::string hex = ShownColourHex(entry.GetGameObject().Find(part)); !hex.empty())
                words += (words.empty() ? "" : ", ") + std::string(name) + " " + hex;
        return words.empty() ? std::string() : " | colours " + words;
    }

    // The card's height as its layout asks for it, the footer's parts that
    // show, and the second-version scratch cards' mark.
    static std::string CardLayoutWords(KivoGUI::ViewModel& entry) {
        const Engine::GameObject& card = entry.GetGameObject();
        std::string words;
        if (const auto* element = card.GetComponent<Engine::UI::LayoutElement>())
            words += " | height " + std::to_string(static_cast<int>(std::lround(element->preferredHeight)));
        const auto shown = [&card](const char* path) {
            const Engine::GameObject* part = card.Find(path);
            return part && part->ActiveSelf();
        };
        if (shown("Footer")) {
            std::string parts;
            // A hidden zone's parts keep what they last showed: only a shown zone's count.
            if (shown("Footer/BonusZone")) {
                // The zone's share of the footer: taller under the no-ads mention.
                const auto* zone = card.Find("Footer/BonusZone")->GetComponent<Engine::UI::LayoutElement>();
                parts += "bonus zone";
                if (zone && zone->flexibleHeight > 0)
                    parts += " of height " + std::to_string(static_cast<int>(std::lround(zone->flexibleHeight)));
                if (shown("Footer/BonusZone/OneCommodityLayout")) parts += ", one item";
                if (shown("Footer/BonusZone/NoAdsAndMoreBonus")) parts += ", no ads over the items";
            }
            words += " | footer" + (parts.empty() ? std::string() : " (" + parts + ")");
        }
        if (shown("ScratchersV2Card")) words += " | second-version scratch cards";
        // A scratch-card card's art is the second version's while that version is on.
        const auto* current = dynamic_cast<StorefrontEntryViewModel*>(&entry);
        const auto icon = current && current->Listing() ? StoreEntryValues::IconName(*current->Listing()) : std::nullopt;
        const auto& scratcherIcons = StorefrontEntryViewModel::ScratcherIconNames();
        if (shown("ScratchersV2Art") && icon &&
            std::find(scratcherIcons.begin(), scratcherIcons.end(), *icon) != scratcherIcons.end())
            words += " | second-version art";
        return words;
    }

    // The pictures of the bonus items the card shows, as their commodity
    // image bindings show them now.
    static std::string BonusPictureWords(KivoGUI::ViewModel& entry) {
        if (!ReadFlag(entry, "IsAnyBonus")) return {};
        std::string pictures;
        const int bonuses = std::min(ReadNumber(entry, "NumberOfBonusItems"), 3);
        for (int i = 1; i <= bonuses; ++i) {
            const std::string n = std::to_string(i);
            const Engine::GameObject* picture = entry.GetGameObject().Find("Footer/BonusZone/Bonus" + n + "/Bonus" + n + "Sprite");
            pictures += (pictures.empty() ? "" : ", ") + ShownPictureName(picture);
        }
        return pictures.empty() ? std::string() : " | bonus item pictures: " + pictures;
    }

    // The entry's icon (the pile of its commodity, or the maze's coins once
    // their art has come), in words; nothing while it has none.
    static std::string IconWords(KivoGUI::ViewModel& entry) {
        const std::string icon = StorePicture(entry, "Icon");
        return icon == "no picture" ? std::string() : " | icon " + icon;
    }

    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    std::weak_ptr<OnlineTerminal> _terminal;
    StackScreenWords _screens;
    TerminalWords::Registration _thanksWords;
    bool _printPending = false;
    // The arrows seen on the last frame, the frames they have held, and the
    // last said.
    ScrollArrows _arrowsSeen;
    int _arrowsSteady = 0;
    ScrollArrows _arrowsSaid;
    // A fling's touches still to give, and the cards it moved until they rest.
    static constexpr float StoreFlingDistance = 240.0f;
    Engine::Ref<Engine::UI::ScrollRect> _flingList;
    Engine::Vec2 _flingAt;
    Engine::Vec2 _flingDelta;
    int _flingStep = -1;  // none running
    float _flingLastSeen = -1.0f;
    int _flingSteady = 0;
    // The presentations printed so far.
    int _thanksPrinted = 0;
    std::string _bonusPictureSaid;
    std::optional<Engine::Vec2> _bonusBoxSaid;
    // The current storefront's earning buttons and lower arrow, as last said.
    std::string _earningsSaid;
    // The cards counting their sale down when last said.
    int _countdownsSaid = 0;
    // Each card of the storefront on top with its icon as last said.
    std::vector<std::pair<const KivoGUI::ViewModel*, std::string>> _iconsSaid;
    // The listings of the storefront on top when it was last said.
    std::vector<std::string> _listingsSaid;
    // The frames the cards to be said have waited for their parts to bind.
    int _drawWaits = 0;
    // The storefront test scene's purges reported so far.
    int _purgesSaid = 0;
    // The shortage screen printed last, and its shows then.
    const KivoGUI::ViewModel* _shortage = nullptr;
    int _shortageShows = 0;
    // A screen asked to close, until it has gone, and what to say then.
    Engine::Ref<KivoGUI::ViewModel> _closing;
    std::string _closed;
    DomainEventSubscription _onCredited;
    DomainEventSubscription _onAttempted;
    DomainEventSubscription _onShown;
};

}  // namespace

void AddStoreCommands(OnlineTerminal& terminal) {
    auto store = std::make_shared<OnlineStore>(terminal);
    terminal.AddCommand("store", "open the store and list its storefront",
                        [store](OnlineTerminal&, const OnlineTerminal::Arguments&) { store->Open(); });
    terminal.AddCommand("lack", "lack N KEY [ACTION]: ask the store, as a feature does, for N more of KEY",
                        [store](OnlineTerminal&, const OnlineTerminal::Arguments& args) { store->Lack(args); });
    terminal.AddWatcher([store](OnlineTerminal&) { store->Watch(); });
}

}  // namespace Zidavo::Client
