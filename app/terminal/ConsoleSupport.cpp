/*
 * Holds the text filter and the small helpers that terminal commands share. Text passes through
 * StripRichText, which drops style tags and turns pictures into words through SpriteName, and then
 * through SafeText, which replaces control characters; in that order, names put in for pictures
 * are filtered too. The other helpers capture console lines, parse typed numbers, report a lesson
 * covering the screens and imitate a finger on a carousel. The commodity, lesson and view stack
 * lookups ask shared services on each call, so their answers follow what is loaded at that moment.
 */
#include "app/terminal/ConsoleSupport.h"

#include <array>
#include <cctype>
#include <charconv>
#include <mutex>
#include <thread>

#include "core/text/Utf8.h"
#include "records/economy/CommodityRecords.h"
#include "services/economy/CommodityService.h"
#include "engine/World.h"
#include "services/economy/CommodityStringHelper.h"
#include "core/registry/CommonServiceFactory.h"
#include "tutorial/lessons/FtueMenuViewModel.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/scrolling/Marquee.h"

namespace Zidavo::Client::Console {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";  // U+FFFD


// Expects a name already in lower case, without slash or value. A name not listed here is treated
// as ordinary text and printed with its brackets, so a new style tag must be added.
bool IsStyleTag(std::string_view name) {
    // The size must match the list: spare entries would be empty strings, and "<>" would then
    // count as a style tag.
    static constexpr std::array<std::string_view, 24> names{
        "b",      "i",     "u",      "s",       "size",   "color",     "alpha",  "font",
        "mark",   "sup",   "sub",    "nobr",    "voffset", "cspace",   "mspace", "indent",
        "align",  "style", "link",   "material", "line-height", "lowercase", "uppercase", "smallcaps"};
    for (std::string_view known : names)
        if (name == known) return true;
    return false;
}

// The value of `name=` in a tag's text: quoted or up to the next space.
std::string Attribute(std::string_view tag, std::string_view name) {
    const std::size_t at = tag.find(std::string(name) + "=");
    if (at == std::string_view::npos) return {};
    std::string_view value = tag.substr(at + name.size() + 1);
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
        const char quote = value.front();
        value.remove_prefix(1);
        // When the closing quote is missing, find gives npos and the rest of the tag becomes the
        // value.
        return std::string(value.substr(0, value.find(quote)));
    }
    return std::string(value.substr(0, value.find(' ')));
}

// "Diamonds_Reward" -> "Diamonds", "BonusRolls" -> "Bonus Rolls".
std::string PictureInWords(std::string_view picture) {
    // The suffixes are tried once each, in this order, and only on longer names, so a picture
    // called just "_Reward" does not end up empty.
    for (std::string_view suffix : {"_Reward", "_White"})
        if (picture.size() > suffix.size() && picture.substr(picture.size() - suffix.size()) == suffix)
            picture.remove_suffix(suffix.size());
    std::string words;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const char c = picture[i] == '_' || picture[i] == '.' ? ' ' : picture[i];
        const bool upper = std::isupper(static_cast<unsigned char>(c));
        // Splits only where a capital follows a lower-case letter, so a run of capitals stays
        // together: "VIPPass" is left whole.
        if (upper && i > 0 && std::islower(static_cast<unsigned char>(picture[i - 1]))) words += ' ';
        words += c;
    }
    return words;
}

}  // namespace

std::string SafeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        const std::size_t length = Utf8::Sequence(text, at, c);
        // Skipping a single byte lets decoding pick up again at the next valid character; each
        // rejected byte gives one replacement mark.
        if (length == 0) {
            out += Replacement;
            ++at;
            continue;
        }
        // Tab and line feed must be let through before the test below 0x20 would turn them into
        // pictures. DEL has a case of its own because adding 0x7F to 0x2400 does not give its
        // picture, U+2421.
        if (c == '\t' || c == '\n') out += static_cast<char>(c);
        else if (c < 0x20) Utf8::Append(out, 0x2400 + c);  // the control pictures: ESC shows as U+241B
        else if (c == 0x7F) Utf8::Append(out, 0x2421);
        else if (c >= 0x80 && c <= 0x9F) out += Replacement;
        else out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

// Walks the text from one '<' to the next, copying what lies between and deciding for each tag
// whether to drop, replace or keep it. Tags are not matched in pairs, so a lone end tag of a known
// style is dropped as well.
std::string StripRichText(std::string_view text, const std::function<std::string(std::string_view)>& spriteName) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t open = text.find('<', at);
        out.append(text.substr(at, open == std::string_view::npos ? std::string_view::npos : open - at));
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('>', open + 1);
        const std::size_t nextOpen = text.find('<', open + 1);
        // A '<' with no '>' before the next '<' is plain text. Only that character is consumed, so
        // a real tag after it is still found: "a < b <b>c</b>" gives "a < b c".
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            out += '<';
            at = open + 1;
            continue;
        }
        std::string_view tag = text.substr(open + 1, close - open - 1);
        const bool ending = !tag.empty() && tag.front() == '/';
        std::string_view name = ending ? tag.substr(1) : tag;
        // Cuts the name at a space or '=', so "size=40" is looked up as "size" and "/color" as
        // "color".
        name = name.substr(0, name.find_first_of(" =>"));
        std::string lower(name);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!ending && lower == "noparse") {
            // What the screen shows as written, up to the tag's end.
            const std::size_t end = text.find("</noparse>", close + 1);
            // Copied without looking at tags inside. With no end tag, everything left is taken
            // literally and the loop stops.
            out.append(text.substr(close + 1, end == std::string_view::npos ? std::string_view::npos : end - close - 1));
            if (end == std::string_view::npos) break;
            at = end + std::string_view("</noparse>").size();
            continue;
        }
        if (!ending && lower == "sprite") {
            // Both spellings are read: <sprite name="X"> first, then <sprite="X">.
            std::string picture = Attribute(tag, "name");
            if (picture.empty()) picture = Attribute(tag, "sprite");
            // A picture stands as a word: "50<sprite>" reads "50 Bonus Rolls".
            if (!out.empty() && std::isalnum(static_cast<unsigned char>(out.back()))) out += ' ';
            // Without a spriteName function the bare picture name is used.
            out += spriteName ? spriteName(picture) : picture;
        } else if (!ending && (lower == "br" || lower == "br/")) {
            out += '\n';
        } else if (!(IsStyleTag(lower) || (tag.size() > (ending ? 1u : 0u) && tag[ending ? 1 : 0] == '#'))) {
            out.append(text.substr(open, close - open + 1));  // not a style tag: the text means it
        }
        at = close + 1;
    }
    return out;
}

// Tries the fixed markers, then the commodity manifest, then the picture's own name split into
// words. Commodities found here read in the plural, because CommodityName is called with its
// default quantity of 2.
std::string SpriteName(std::string_view picture) {
    // The presence markers put before a player's name.
    if (picture == "PresenceGreen") return "(online) ";
    if (picture == "PresenceYellow") return "(away) ";
    // The clock put before a countdown (a wagering cell's answer window).
    if (picture == "TimeClock") return "(clock) ";
    using Duvevoze::Client::Services::CommodityService;
    using Duvevoze::Client::Services::CommodityStringHelper;
    const auto manifest = CommodityService<Duvevoze::Zidavo::Common::DiceCommodityDto>::Instance().CommodityManifest();
    // Until a manifest is there, any picture but the fixed markers falls through to its name in
    // words.
    if (manifest) {
        // A downloaded picture stands for the commodity of its slot.
        if (picture.starts_with(CommodityStringHelper::DynamicSpritePrefix) && manifest->AllCommodities()) {
            // Filled by TryGetDynamicKey for each commodity, and compared with the picture only
            // when that call succeeds.
            std::string slot;
            for (const auto& [key, commodity] : *manifest->AllCommodities())
                if (CommodityStringHelper::TryGetDynamicKey(key, slot) && slot == picture) return CommodityName(key);
        }
        // The key the picture stands for first ("BonusRoll"), then the
        // others that share it.
        for (const auto& [key, shown] : CommodityStringHelper::Sprites())
            if (shown == picture && key != picture && manifest->GetCommodity(key)) return CommodityName(key);
        // The picture's own name as a key comes last, since the loop above skips it in favour of a
        // different key that shows the same picture.
        if (manifest->GetCommodity(std::string(picture))) return CommodityName(std::string(picture));
    }
    return PictureInWords(picture);
}

std::string CommodityName(const std::string& key, long long quantity) {
    using Duvevoze::Client::Services::CommodityService;
    const auto manifest = CommodityService<Duvevoze::Zidavo::Common::DiceCommodityDto>::Instance().CommodityManifest();
    const auto commodity = manifest ? manifest->GetCommodity(key) : nullptr;
    if (!commodity) return key;
    // Only a quantity of exactly 1 skips the plural, so 0 takes it too. An empty plural falls back
    // to the name, and an empty name to the key.
    if (quantity != 1 && commodity->PluralName && !commodity->PluralName->empty()) return *commodity->PluralName;
    if (commodity->Name && !commodity->Name->empty()) return *commodity->Name;
    return key;
}

// [dc:terminal-plain-text]
std::string TerminalText(std::string_view text) { return SafeText(StripRichText(text, SpriteName)); }

std::vector<std::string> LinesWrittenDuring(Engine::World& world, const std::function<void()>& run) {
    struct Written {
        std::mutex lock;
        std::vector<std::string> lines;
    };
    // Shared with the listener, so the storage lives as long as either this call or the listener's
    // copy needs it.
    const auto written = std::make_shared<Written>();
    const int listener = world.GetConsole().AddListener(
        [written, thread = std::this_thread::get_id()](const Engine::ConsoleLine& line) {
            // The listener can be called from other threads; their lines are not part of this
            // command's answer and are dropped.
            if (std::this_thread::get_id() != thread) return;
            std::lock_guard guard(written->lock);
            written->lines.push_back(line.text);
        });
    try {
        run();
    } catch (...) {
        // The listener is removed on this path too, or it would go on collecting lines after a
        // command that threw.
        world.GetConsole().RemoveListener(listener);
        throw;
    }
    world.GetConsole().RemoveListener(listener);
    std::lock_guard guard(written->lock);
    return written->lines;
}

std::optional<int> WholeNumber(const std::vector<std::string>& args, std::size_t at) {
    if (at >= args.size()) return std::nullopt;
    const std::string& word = args[at];
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, not just its start. A minus sign is accepted, so "-4" gives
    // -4 and callers must check the range themselves.
    if (error != std::errc() || end != word.data() + word.size() || word.empty()) return std::nullopt;
    return value;
}

std::optional<std::size_t> ListPosition(const std::vector<std::string>& args, std::size_t at, std::size_t count) {
    const std::optional<int> n = WholeNumber(args, at);
    // Refusing numbers below 1 keeps 0 from turning into index -1, a huge value as size_t. With a
    // count of 3, "3" gives index 2, while "0" and "4" give none.
    if (!n || *n < 1 || static_cast<std::size_t>(*n) > count) return std::nullopt;
    return static_cast<std::size_t>(*n - 1);
}

std::optional<std::string> LessonInTheWay() {
    using Duvevoze::Common::CommonServiceFactory;
    // Both services are checked before either is fetched; with one missing, no lesson is reported.
    if (!CommonServiceFactory::ServiceExists<FtueMenuViewModel>() ||
        !CommonServiceFactory::ServiceExists<KivoGUI::RootViewStack>())
        return std::nullopt;
    auto& lesson = CommonServiceFactory::GetService<FtueMenuViewModel>();
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    // The lesson counts only as the current view of the stack; being registered is not enough. The
    // count is tested first so that Current is not asked of an empty stack.
    if (stack.Count() == 0 || stack.Current() != &lesson) return std::nullopt;
    return "The lesson \"" + TerminalText(lesson.Name()) +
           "\" is over the screen: \"lesson skip\" closes it (\"lesson next\" pages through it).";
}

bool FlickCarousel(Marquee* carousel, int direction) {
    MarqueeItem* slide = carousel ? carousel->FocusedItem() : nullptr;
    const Engine::UI::RectTransform* rect = slide ? slide->Rect() : nullptr;
    // Covers a null carousel, no focused slide and a slide without a rect, all before any drag
    // event is sent.
    if (rect == nullptr) return false;
    Engine::UI::PointerEventData finger;
    // A slide is a cell of the carousel's grid.
    const Engine::UI::GridLayoutGroup* grid = carousel->_contentRoot.Get();
    // Without a grid the slide's own width stands in for the cell's.
    const float width = grid != nullptr ? grid->cellSize.x : rect->Size().x;
    // The distance follows the slide's width: at 500 wide, direction -1 moves the finger by -300.
    // The same event goes to all three calls, which must keep the order of a real drag.
    finger.delta = {0.6f * width * static_cast<float>(direction), 0.0f};
    slide->OnBeginDrag(finger);
    slide->OnDrag(finger);
    slide->OnEndDrag(finger);
    return true;
}

// The lesson is named first because the player can close it, while a lobby still loading can only
// be waited for.
std::string LobbyOutOfReach() { return LessonInTheWay().value_or("The lobby is not loaded yet."); }

}  // namespace Zidavo::Client::Console
