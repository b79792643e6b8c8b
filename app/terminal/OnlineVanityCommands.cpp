// The vanity items in `dice-client online`: each board names both players'
// die and frame as its avatar data and die key give them (PlayerVanityText);
// the level-up overlay, once on top, prints its headline, its frame and its
// rewards, and "ok" presses its Continue.
// Outside release builds ":vanity" lists, per domain, the unlocked items
// (the equipped one and new ones marked), the locked ones and the featured
// ones.
#include <optional>
#include <sstream>
#include <string>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/OnlineTerminalLinks.h"
#include "app/terminal/StackScreenWords.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/BuildPolicy.h"
#include "gameplay/board/AvatarData.h"
#include "records/game/PlayerDto.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "vanity/VanityItemManager.h"
#include "vanity/levelup/LevelUpOverlayViewModel.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Common::CommonServiceFactory;

// Puts vanity items into words for the boards, the level-up overlay and the ":vanity" listing. The
// boards and the listing look the manager up at each use and name items through ItemText, so a
// missing item reads the same in both. Without a manager the board text falls back to the classic
// names, while the listing says that nothing has loaded. The level-up overlay needs no manager:
// OnlineLevelUp follows the screen stack from a watcher and takes its text from the overlay
// itself.
VanityItemManager* Vanity() {
    return CommonServiceFactory::FindService<VanityItemManager>();
}

// "Legendary 2" for a leveled frame, the name otherwise; "classic" for a placeholder.
std::string ItemText(const std::shared_ptr<VanityItem>& item) {
    if (!item) return "classic";
    // An item without a name shows its key: an empty name, key "oak" and frame level 3 give "oak
    // 3". Items without frame metadata get no number.
    std::string name = item->CommodityName().empty() ? item->CommodityKey() : item->CommodityName();
    if (item->VanityFramesMetadata) name += " " + std::to_string(item->VanityFramesMetadata->FrameLevel);
    return Console::SafeText(name);
}

// A null list and an empty one both read "none". The domain is needed only for the marks, as the
// manager is asked about each item within it.
std::string ListText(const VanityItemManager& vanity, const VanityItemManager::ListPtr& list, const std::string& domain,
                     bool marks) {
    if (!list || list->empty()) return "none";
    std::string text;
    for (const auto& item : *list) {
        if (!text.empty()) text += ", ";
        text += ItemText(item);
        if (!marks) continue;
        // The two marks are independent, so one item can read "Oak 3 (equipped) (new)".
        if (vanity.IsItemEquipped(item, domain)) text += " (equipped)";
        if (vanity.IsItemNew(item, domain)) text += " (new)";
    }
    return text;
}

// The registration callback captures this to print, so the object must stay in place while
// _screens can call it.
class OnlineLevelUp {
public:
    explicit OnlineLevelUp(OnlineTerminal& terminal)
        : _terminal(terminal),
          _screens(terminal,
                   [](KivoGUI::ViewModel& view) {
                       return dynamic_cast<LevelUpOverlayViewModel*>(&view) ? std::optional<std::string>("Level up")
                                                                            : std::nullopt;
                   },
                   [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
                       // The callback receives the base view type, so the overlay has to be cast
                       // again before its own members can be used.
                       auto* overlay = dynamic_cast<LevelUpOverlayViewModel*>(&view);
                       if (!overlay) return;
                       // Printed as part of registering the words, so no separate on-top flag is
                       // kept here.
                       Print(*overlay);
                       // The word may be typed long after this callback has returned, so it holds
                       // a Ref and tests it at that moment rather than keeping the view reference.
                       words.Add("ok", "continue", [ref = Engine::Ref<LevelUpOverlayViewModel>(overlay)](const TerminalWords::Arguments&) {
                           if (ref) ref->Continue();
                       });
                   }) {}

    void Watch() { _screens.Follow(); }

private:
    void Print(LevelUpOverlayViewModel& overlay) {
        _terminal.Print(Console::TerminalText(overlay.BannerTitle()));
        // Level text "Level 5" with frame name "Oak" prints "Level 5 Oak frame."; with an empty
        // frame name it prints "Level 5."
        std::string headline = overlay.PlayerLevel();
        if (!overlay.FrameName().empty()) headline += " " + overlay.FrameName() + " frame";
        _terminal.Print(Console::TerminalText(headline) + ".");
        const std::string rewards = overlay.Rewards();
        if (!rewards.empty()) _terminal.Print("Rewards: " + Console::TerminalText(rewards));
        _terminal.Print("(\"ok\" continues)");
    }

    OnlineTerminal& _terminal;
    StackScreenWords _screens;
};

void ListVanity(OnlineTerminal& terminal) {
    VanityItemManager* vanity = Vanity();
    if (!vanity) return terminal.Print("! The vanity items have not loaded.");
    for (const char* domain : VanityItemManager::KnownDomains) {
        // The domain is a char pointer; making it a string compares the text and not the address.
        // Any domain other than dice is headed "Frames:", so a further entry in KnownDomains would
        // need its own heading.
        const bool dice = std::string(domain) == VanityItemManager::VanityDiceDomain;
        terminal.Print(dice ? "Dice:" : "Frames:");
        // Marks are asked for on the unlocked list only; the locked and featured lists show bare
        // names.
        terminal.Print("  unlocked: " + ListText(*vanity, vanity->GetUnlockedVanityItemsList(domain), domain, true));
        terminal.Print("  locked: " + ListText(*vanity, vanity->GetLockedVanityItemsList(domain), domain, false));
        terminal.Print("  featured: " + ListText(*vanity, vanity->GetFeaturedVanityItems(domain), domain, false));
    }
}

}  // namespace

std::string PlayerVanityText(const AvatarData& avatar, const std::string& diceKey, bool devicePlayer) {
    VanityItemManager* vanity = Vanity();
    if (!vanity) return "classic die, classic frame";
    // For the device's own player both items come from the manager's equipped state, and the
    // avatar and diceKey arguments are not read.
    if (devicePlayer)
        return ItemText(vanity->GetEquippedVanityItem(VanityItemManager::VanityDiceDomain)) + " die, " +
               ItemText(vanity->GetEquippedVanityItem(VanityItemManager::VanityFrameDomain)) + " frame";
    // A key the catalogue does not know shows as the placeholder, as the board's pictures do.
    const auto die = diceKey.empty() ? nullptr : vanity->GetVanityItem(VanityItemManager::VanityDiceDomain, diceKey);
    // The other player's frame is picked from the list in their avatar data, while the die comes
    // from the key. With an empty key and no frame found the result is "classic die, classic
    // frame", the same as without a manager.
    const auto frame = vanity->GetEquippedVanityItemFromList(avatar.EquippedVanityItems, VanityItemManager::VanityFrameDomain);
    return ItemText(die) + " die, " + ItemText(frame) + " frame";
}

void AddVanityCommands(OnlineTerminal& terminal) {
    auto levelUp = std::make_shared<OnlineLevelUp>(terminal);
    // The closure holds the shared pointer that keeps the level-up object alive once this function
    // returns.
    terminal.AddWatcher([levelUp](OnlineTerminal&) { levelUp->Watch(); });
    // Comes after the watcher is added, so release builds keep the level-up lines and lose only
    // the ":vanity" command.
    if (BuildPolicy::FromBuildSettings().ReleaseBuild) return;
    terminal.AddCommand(":vanity", "the vanity items: unlocked, locked and featured per domain",
                        [](OnlineTerminal& t, const OnlineTerminal::Arguments&) { ListVanity(t); });
}

}  // namespace Zidavo::Client
