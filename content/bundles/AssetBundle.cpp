/*
 * Turns a zip archive into a list of live assets. Open walks the entries in archive order,
 * ReadEntry pulls each wanted one into a buffer shared by the whole loop, and the file extension
 * decides whether the bytes become a texture, a text or a template name. The first failure drops
 * the half-built bundle and leaves its reason in the optional failure string. Unload later marks
 * the assets destroyed, after which a template gives no more copies.
 */
#include "content/bundles/AssetBundle.h"

#include <zip.h>

#include "engine/World.h"
#include "engine/ui/controls/ImageDecoder.h"

namespace Zidavo::Client {

namespace {

// Discarding closes the archive without writing anything back, which suits a handle that is only
// read.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Returning false lets a caller report and fail in one statement; a null `failure` just drops the
// reason.
bool Fail(std::string* failure, std::string why) {
    if (failure) *failure = std::move(why);
    return false;
}

// The whole entry, checked against its declared size and (by libzip, at the
// end of the read) its CRC.
bool ReadEntry(zip_t* archive, zip_uint64_t index, const zip_stat_t& stat, std::vector<std::uint8_t>& out,
               std::string* failure) {
    // The size may be used only when libzip marks it valid. Checking it before the resize below
    // keeps a huge declared size from being allocated; exactly 33,554,432 bytes still passes.
    if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > AssetBundle::MaxEntryBytes)
        return Fail(failure, std::string("entry too large: ") + stat.name);
    std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen_index(archive, index, 0));
    if (!file) return Fail(failure, std::string("cannot read entry: ") + stat.name);
    // The spare byte keeps the final read from asking for zero bytes. A 10-byte entry gets 11
    // bytes of room: after 10 are read, the next call asks for 1 more and returns 0 at the true
    // end, or 1 if the entry is too long.
    out.resize(static_cast<std::size_t>(stat.size) + 1);
    zip_int64_t total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), out.data() + total, out.size() - static_cast<std::size_t>(total));
        if (n < 0) return Fail(failure, std::string("damaged entry: ") + stat.name);
        if (n == 0) break;
        total += n;
        if (static_cast<zip_uint64_t>(total) > stat.size) return Fail(failure, std::string("entry longer than declared: ") + stat.name);
    }
    if (static_cast<zip_uint64_t>(total) != stat.size) return Fail(failure, std::string("entry shorter than declared: ") + stat.name);
    out.resize(static_cast<std::size_t>(total));
    return true;
}

}  // namespace

Engine::GameObject* TemplateAsset::Instantiate(Engine::World& world, Engine::GameObject* parent) const {
    // Open stores the template name without checking it, so the World is asked at each call.
    if (IsDestroyed() || !world.HasTemplate(_templateName)) return nullptr;
    return world.Instantiate(_templateName, parent);
}

std::unique_ptr<AssetBundle> AssetBundle::Open(const std::filesystem::path& path, std::string* failure) {
    int error = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(path.c_str(), ZIP_CHECKCONS | ZIP_RDONLY, &error));
    if (!archive) {
        Fail(failure, "not a readable bundle");
        return nullptr;
    }
    // The limit counts all entries, including folders and files that are skipped below.
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || static_cast<std::size_t>(count) > MaxEntries) {
        Fail(failure, "too many entries");
        return nullptr;
    }
    auto bundle = std::unique_ptr<AssetBundle>(new AssetBundle());
    bundle->_path = path;
    std::vector<std::uint8_t> bytes;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
            Fail(failure, "damaged index");
            return nullptr;
        }
        std::string entry = stat.name;
        // "ui/dice.red.png" gives the file "dice.red.png", the name "dice.red" and the kind
        // ".png". A folder entry such as "ui/" leaves an empty file name and is skipped.
        const std::size_t slash = entry.find_last_of('/');
        const std::string file = slash == std::string::npos ? entry : entry.substr(slash + 1);
        const std::size_t dot = file.find_last_of('.');
        if (file.empty() || dot == std::string::npos) continue;
        const std::string name = file.substr(0, dot);
        const std::string_view kind = std::string_view(file).substr(dot);
        // The match is case-sensitive, so "A.PNG" is passed over without being read.
        if (kind != ".png" && kind != ".txt" && kind != ".template") continue;
        if (!ReadEntry(archive.get(), static_cast<zip_uint64_t>(i), stat, bytes, failure)) return nullptr;
        if (kind == ".png") {
            std::string why;
            auto image = Engine::UI::DecodeImage(bytes, &why);
            if (!image) {
                Fail(failure, "undecodable texture " + entry + ": " + why);
                return nullptr;
            }
            auto texture = Engine::UI::Texture2D::Create(image->Width, image->Height, name);
            bundle->_assets.push_back(std::make_shared<TextureAsset>(name, std::move(texture)));
        } else {
            std::string text(bytes.begin(), bytes.end());
            if (kind == ".txt") {
                bundle->_assets.push_back(std::make_shared<TextAsset>(name, std::move(text)));
            } else {
                while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
                // Line ends and spaces were trimmed from the end because the text is used as a
                // lookup key: "Maze\r\n" must become "Maze".
                bundle->_assets.push_back(std::make_shared<TemplateAsset>(name, std::move(text)));
            }
        }
    }
    return bundle;
}

// The asset objects stay in the list and remain valid for anyone sharing them; they only become
// destroyed, and a texture asset also destroys its texture.
void AssetBundle::Unload() {
    if (_unloaded) return;
    _unloaded = true;
    for (auto& asset : _assets) asset->Destroy();
}

}  // namespace Zidavo::Client
