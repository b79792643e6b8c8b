// The downloadable content in `dice-client online`, for a developer (outside
// release builds): ":content" shows what the client knows of it - whether a
// manifest has come, its version and its items, each marked when its package
// is unpacked on this device; ":content refresh" asks for the manifest now,
// as the hourly refresh does; ":content reset" forgets all of it and asks for
// a fresh manifest (the next one with data wipes every unpacked package);
// ":content file ITEM PATH" reads a file of an item, downloading and
// unpacking its package first; ":content version VERSION" makes the next
// requests say they hold that version (":content version" undoes it);
// ":content replies on" tells each manifest reply as it comes, before the
// client handles it (":content replies off" stops). An unpacked item that a new manifest made
// obsolete is told as its folder goes, and an asset bundle as it closes when
// its last held asset is given back. ":cachetest" runs the reference-counted
// caches' developer test scene: the LRU cache's sequences, each passed or
// failed, and the pictures the texture manager's memory cache holds, then two
// scene pictures given back by name, each destruction watched.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "content/bundles/AssetBundleManager.h"
#include "content/dlc/DownloadableContentManager.h"
#include "content/textures/RefCountedCachesTestScene.h"
#include "content/textures/TextureManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/BuildPolicy.h"
#include "engine/Subscription.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Common::CommonServiceFactory;

// A file's bytes as a line: their count, and the text when it is plain text.
std::string BytesText(const std::vector<uint8_t>& bytes) {
    std::string line = std::to_string(bytes.size()) + " bytes";
    std::string text;
    for (const uint8_t b : bytes) {
        if (b < 0x20 || b > 0x7e) return line;
        text += static_cast<char>(b);
    }
    return line + ": \"" + text + "\"";
}

class OnlineContent : public std::enable_shared_from_this<OnlineContent> {
public:
    explicit OnlineContent(OnlineTerminal& terminal) : _terminal(terminal.weak_from_this()) {}

    // The purge's removals are told from the manager's first frame on.
    void Watch() {
        DownloadableContentManager* manager = CommonServiceFactory::FindService<DownloadableContentManager>();
        if (manager == _followed.Get()) return;
        _followed = Engine::Ref<DownloadableContentManager>(manager);
        _onDeleted = manager ? manager->OnCachedItemDeleted().Connect([this](const std::string& name) {
            Print("Downloadable content " + name + " is obsolete: its unpacked files were removed.");
        }) : Engine::Subscription();
    }

    // The bundle manager's hook, once per manager: the last hold of a bundle
    // given back closes it with everything loaded from it.
    void WatchBundles() {
        auto* bundles = dynamic_cast<AssetBundleManager*>(CommonServiceFactory::FindService<IAssetBundleManager>());
        if (!bundles || bundles == _bundlesFollowed.Get()) return;
        _bundlesFollowed = Engine::Ref<AssetBundleManager>(bundles);
        auto& hook = bundles->OnDestroying();
        if (hook) return;  // someone else listens: theirs stays
        hook = [self = weak_from_this()](const IAssetBundleManager::Asset& asset) {
            if (const auto content = self.lock())
                content->Print("Asset bundle closed: its last held asset, " +
                               Console::SafeText(asset ? asset->Name() : std::string("(none)")) + ", was given back.");
        };
    }

    void Run(const OnlineTerminal::Arguments& args) {
        DownloadableContentManager* manager = CommonServiceFactory::FindService<DownloadableContentManager>();
        if (!manager) return Print("! The downloadable content manager is not running.");
        if (args.empty()) return Show(*manager);
        if (args[0] == "refresh" && args.size() == 1) return Update(*manager);
        if (args[0] == "reset" && args.size() == 1) {
            manager->Reset();
            Print("Downloadable content forgotten; asking for a fresh manifest.");
            return Update(*manager);
        }
        if (args[0] == "file" && args.size() == 3) return ReadFile(*manager, args[1], args[2]);
        if (args[0] == "version" && args.size() <= 2) {
            // The version the next requests say they hold, in place of the one held.
            manager->OverrideExistingManifestVersion =
                args.size() == 2 ? std::optional<std::string>(args[1]) : std::nullopt;
            return Print(args.size() == 2 ? "The manifest requests now say they hold " + args[1] + "."
                                          : "The manifest requests say the version held again.");
        }
        if (args[0] == "replies" && args.size() == 2 && (args[1] == "on" || args[1] == "off"))
            return TellReplies(*manager, args[1] == "on");
        Print("Say \":content\", \":content refresh\", \":content reset\", \":content version [VERSION]\", "
              "\":content replies on|off\" or \":content file ITEM PATH\".");
    }

private:
    void Show(const DownloadableContentManager& manager) {
        if (!manager.IsContentReady()) return Print("Downloadable content: no manifest yet.");
        const std::vector<std::string> names = manager.ContentItemNames();
        Print("Downloadable content: manifest " + manager.CachedManifestVersion().value_or("(no version)") + ", " +
              std::to_string(names.size()) + " items:");
        for (const std::string& name : names) {
            std::error_code error;
            const bool unpacked = std::filesystem::is_directory(manager.RootFolder() / name, error);
            Print("  " + name + (unpacked ? " (unpacked)" : ""));
        }
    }

    // The manager's reply hook: each manifest reply's data, as it comes.
    void TellReplies(DownloadableContentManager& manager, bool on) {
        if (!on) {
            manager.ResponseFilter = nullptr;
            return Print("Manifest replies are no longer told.");
        }
        manager.ResponseFilter = [self = weak_from_this()](DownloadableContentManager::GetContentResponse& reply) {
            const auto content = self.lock();
            if (!content) return;
            const std::size_t items = reply.Content ? reply.Content->size() : 0;
            content->Print("Content manifest reply: version " + Console::SafeText(reply.Version.value_or("(none)")) +
                           ", " + std::to_string(items) + (items == 1 ? " item." : " items."));
        };
        Print("Each manifest reply is told as it comes.");
    }

    void Update(DownloadableContentManager& manager) {
        const Engine::Ref<DownloadableContentManager> ref(&manager);
        manager.UpdateContent([self = weak_from_this(), ref](bool success) {
            const auto content = self.lock();
            if (!content) return;
            if (!success) return content->Print("! The content manifest did not come.");
            if (ref) content->Show(*ref);
        });
    }

    void ReadFile(DownloadableContentManager& manager, const std::string& item, const std::string& path) {
        const auto entry = manager.HasContentManifestItem(item) ? manager.GetContentManifestItem(item) : nullptr;
        if (!entry) return Print("! The manifest has no item " + item + ".");
        Print("Reading " + item + "/" + path + "...");
        manager.GetContentData(entry, path, [self = weak_from_this(), item, path](std::optional<std::vector<uint8_t>> bytes) {
            const auto content = self.lock();
            if (!content) return;
            if (!bytes) return content->Print("! " + item + "/" + path + " could not be read.");
            content->Print(item + "/" + path + ": " + BytesText(*bytes));
        });
    }

    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    std::weak_ptr<OnlineTerminal> _terminal;
    Engine::Ref<DownloadableContentManager> _followed;
    Engine::Subscription _onDeleted;
    Engine::Ref<AssetBundleManager> _bundlesFollowed;
};

}  // namespace

void AddContentCommands(OnlineTerminal& terminal) {
    if (BuildPolicy::FromBuildSettings().ReleaseBuild) return;
    auto content = std::make_shared<OnlineContent>(terminal);
    terminal.AddWatcher([content](OnlineTerminal&) {
        content->Watch();
        content->WatchBundles();
    });
    terminal.AddCommand(":content", "the downloadable content: :content [refresh | reset | version [V] | replies on|off | file ITEM PATH]",
                        [content](OnlineTerminal&, const OnlineTerminal::Arguments& args) { content->Run(args); });
    terminal.AddCommand(":cachetest", "the reference-counted caches' test scene: the LRU cache's sequences, the texture cache's count and destructions",
                        [](OnlineTerminal& t, const OnlineTerminal::Arguments&) {
                            const std::vector<CacheTestStep> steps = RunRefCountedCacheTestScene();
                            int passed = 0;
                            for (const CacheTestStep& step : steps) {
                                passed += step.Passed ? 1 : 0;
                                t.Print(std::string(step.Passed ? "  [ok] " : "  [FAILED] ") + step.Text);
                            }
                            t.Print("LRU cache test: " + std::to_string(passed) + " of " + std::to_string(steps.size()) +
                                    " checks passed.");
                            auto* textures = CommonServiceFactory::FindService<TextureManager>();
                            if (!textures) return;
                            t.Print("Texture cache: " + std::to_string(textures->TextureCache().Count()) + " pictures held.");
                            int texturesPassed = 0;
                            const std::vector<CacheTestStep> textureSteps = RunTextureCacheTestScene(*textures);
                            for (const CacheTestStep& step : textureSteps) {
                                texturesPassed += step.Passed ? 1 : 0;
                                t.Print(std::string(step.Passed ? "  [ok] " : "  [FAILED] ") + step.Text);
                            }
                            t.Print("Texture cache test: " + std::to_string(texturesPassed) + " of " +
                                    std::to_string(textureSteps.size()) + " checks passed.");
                        });
}

}  // namespace Zidavo::Client
