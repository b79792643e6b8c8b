/*
 * A credited purchase arrives as a PurchaseCreditedEvent; its adjustments are kept and the popup
 * is pushed, at once or after a wait for the maze currency. The text is not stored but built from
 * the kept adjustments whenever it is read. OnCreated subscribes and then hides the object, and
 * OnTeardown undoes the subscription and the command registration. The developer command raises
 * the same event, so it takes the same path as a real credit. Dismiss closes the popup and
 * announces that with an event of its own.
 */
#include "store/screens/PurchaseThanksViewModel.h"

#include <algorithm>
#include <utility>

#include "core/logging/LogManager.h"
#include "core/startup/BuildPolicy.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/PurchaseEvents.h"
#include "services/economy/CommodityService.h"
#include "services/economy/CommodityStringHelper.h"
#include "store/ports/EconomyPorts.h"
#include "store/ports/StoreScreenPorts.h"
#include "store/screens/StoreScreenServices.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/animation/WaitWhileWithTimeout.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Client::Services::DomainEvents;
using StoreScreens::Find;
using Commodities = Duvevoze::Client::Services::CommodityService<Duvevoze::Zidavo::Common::DiceCommodityDto>;

bool MazeCurrencyLoaded() {
    const auto* maze = Find<IStoreMazeManager>();
    // Without a maze manager the currency counts as not loaded, so a wait for it runs to its time
    // limit.
    return maze && maze->IsMazeCurrencyLoaded();
}

// The picture of a commodity, or of its kind when it has none of its own.
std::string PictureOf(const std::string& key) {
    // The search goes from the particular to the general: the commodity's own picture, then the
    // scratcher picture, then that of its category.
    std::string tag = CommodityStringHelper::GetSprite(key).value_or("");
    if (!tag.empty()) return tag;
    const auto manifest = Commodities::Instance().CommodityManifest();
    const auto commodity = manifest ? manifest->GetCommodity(key) : nullptr;
    if (!commodity) {
        Duvevoze::Common::LogManager::GetLogger("PurchaseThanksViewModel")
            ->Log(Duvevoze::Common::LogLevel::Warn, "Commodity not found for [" + key + "]");
        // An empty picture makes ItemsAddedText leave the line out, so the log is the only trace
        // of an unknown key.
        return "";
    }
    const auto* scratchers = Find<IStoreScratchers>();
    // Asked before the category, so a scratcher gets the common scratcher picture whatever its
    // category. Without the scratcher service only the commodity's own flag decides.
    if (commodity->UnknownScratcher.value_or(false) || (scratchers && scratchers->IsScratcher(key)))
        return CommodityStringHelper::GetSprite("Scratcher").value_or("");
    return CommodityStringHelper::GetSprite(commodity->CategoryKey).value_or("");
}

}  // namespace

void PurchaseThanksViewModel::Describe(Engine::ClassBuilder<PurchaseThanksViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("ItemsAddedText", &PurchaseThanksViewModel::ItemsAddedTextShown)
        .Method("Dismiss", &PurchaseThanksViewModel::Dismiss);
}

void PurchaseThanksViewModel::OnCreated() {
    KivoGUI::ViewModel::OnCreated();
    // The handler holds a Ref instead of a bare this, so an event that comes after the popup is
    // gone is ignored.
    const Engine::Ref<PurchaseThanksViewModel> self(this);
    _onCredited = DomainEvents::Subscribe<PurchaseCreditedEvent>([self](const PurchaseCreditedEvent& e) {
        if (self) self->OnCredited(e.Adjustments);
    });
    // A fake credit is a developer's tool only.
    if (!BuildPolicy::FromBuildSettings().ReleaseBuild) {
        Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(this);
        // Remembers what was really registered, so teardown does not have to ask the build
        // settings again.
        _commandsRegistered = true;
    }
    // Hiding comes last, after the subscription and the command are in place; both must work while
    // the popup is inactive.
    GetGameObject().SetActive(false);
}

void PurchaseThanksViewModel::OnTeardown() {
    _onCredited = {};
    if (_commandsRegistered) Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(this);
    _commandsRegistered = false;
    KivoGUI::ViewModel::OnTeardown();
}

std::vector<Duvevoze::Common::CommandHandlerAttribute> PurchaseThanksViewModel::Commands() {
    const Engine::Ref<PurchaseThanksViewModel> self(this);
    return {{"simulateIAP", "Simulate the action of making an in app purchase",
             [self](Duvevoze::Common::CommandHandlerAttribute::Args args) {
                 // Both the key and the amount are needed; with fewer arguments the command does
                 // nothing.
                 if (!self || args.size() < 2) return;
                 int amount = 0;
                 try {
                     // stoi throws on text without a leading number and on a number too large for
                     // an int, and the command is then dropped. It stops at the first character
                     // that is not a digit, so "12abc" counts as 12.
                     amount = std::stoi(args[1]);
                 } catch (const std::exception&) {
                     return;
                 }
                 self->SimulateIAP(args[0], amount);
             }}};
}

void PurchaseThanksViewModel::SimulateIAP(const std::string& commodityKey, int amount) {
    auto adjustments = std::make_shared<Duvevoze::Common::InventoryAdjustmentDto>();
    adjustments->Adjustments = RecordModel::MakeList<std::shared_ptr<Duvevoze::Common::LineItemAdjustmentDto>>();
    auto line = std::make_shared<Duvevoze::Common::LineItemAdjustmentDto>();
    line->SetCommodityKey(commodityKey);
    line->SetQuantity(amount);
    adjustments->Adjustments->push_back(line);
    PurchaseCreditedEvent credited;
    credited.Adjustments = adjustments;
    // Raised as an event and not handed to OnCredited directly, so other subscribers hear of the
    // simulated credit too.
    DomainEvents::Raise(credited);
}

void PurchaseThanksViewModel::OnCredited(const std::shared_ptr<const Duvevoze::Common::InventoryAdjustmentDto>& adjustments) {
    // Kept before the check, so after a credit without lines the text reads as empty and does not
    // repeat the previous purchase.
    _adjustments = adjustments;
    if (!adjustments || !adjustments->Adjustments || adjustments->Adjustments->empty()) {
        Duvevoze::Common::LogManager::GetLogger("PurchaseThanksViewModel")
            ->Log(Duvevoze::Common::LogLevel::Warn, "PurchaseCreditedEvent had no adjustments to show");
        return;
    }
    for (const auto& line : *adjustments->Adjustments) {
        // One maze line is enough to hold back the whole popup, the other lines included. The
        // return after starting the routine keeps Present from running twice.
        if (line && line->CommodityKey() == "Maze.Currency") {
            KivoGUI::KivoApplication::StartApplicationRoutine(PresentOnceMazeCurrencyLoads(Engine::Ref<PurchaseThanksViewModel>(this)));
            return;
        }
    }
    Present();
}

Engine::Routine PurchaseThanksViewModel::PresentOnceMazeCurrencyLoads(Engine::Ref<PurchaseThanksViewModel> self) {
    auto loaded = WaitWhileWithTimeout([] { return !MazeCurrencyLoaded(); }, MazeWaitSeconds);
    co_await loaded;
    // The wait ends by loading or by time, so the state is asked again. If the currency is still
    // missing after the ten seconds, nothing is presented.
    if (self && MazeCurrencyLoaded()) self->Present();
}

void PurchaseThanksViewModel::Present() {
    RaiseAllPropertiesChanged();
    _showing = true;
    ++_presentations;
    // Without a view stack the object is simply switched on, and Dismiss switches it off in the
    // same way.
    if (auto* stack = Find<KivoGUI::RootViewStack>()) stack->Push(this, true, true);
    else GetGameObject().SetActive(true);
}

void PurchaseThanksViewModel::Dismiss() {
    // The second branch also covers a popup that is not the top view: a Pop would then take away
    // the view above it.
    if (auto* stack = Find<KivoGUI::RootViewStack>(); stack && stack->Current() == this) stack->Pop(nullptr);
    else GetGameObject().SetActive(false);
    // Cleared before the event is raised, so a listener that asks IsShowing is told false.
    _showing = false;
    DomainEvents::Raise(PurchaseThanksPromptDismissEvent{});
}

std::optional<std::string> PurchaseThanksViewModel::ItemsAddedText() const {
    if (!_adjustments || !_adjustments->Adjustments) return std::nullopt;
    // A list and not a map, so the lines keep the order in which their pictures first appear.
    // Quantities of 100 of picture A, 5 of B and 50 of A give 150 of A, then 5 of B.
    std::vector<std::pair<std::string, long long>> sums;
    for (const auto& line : *_adjustments->Adjustments) {
        if (!line || line->Quantity() <= 0) continue;
        const std::string tag = PictureOf(line->CommodityKey().value_or(""));
        if (tag.empty()) continue;
        // Lines are joined by picture, not by key: two commodities that share a category's picture
        // become one line with their sum.
        auto found = std::find_if(sums.begin(), sums.end(), [&](const auto& s) { return s.first == tag; });
        if (found == sums.end()) sums.emplace_back(tag, line->Quantity());
        else found->second += line->Quantity();
    }
    if (sums.empty()) return std::nullopt;
    std::string text;
    for (const auto& [tag, sum] : sums)
        text += (text.empty() ? "" : "\n") + IntExtensions::GroupedString(sum) + " <size=-10>" + tag + "</size>";
    return text;
}

}  // namespace Zidavo::Client
