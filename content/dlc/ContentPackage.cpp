/*
 * Turns the bytes of a zip archive into an item's folder, or returns the reason as text and leaves
 * the destination as it was. Extract opens the archive in memory and hands it to Unpack, which
 * goes over the entries twice: once to judge names, kinds and sizes, once to write them below a
 * staging folder. A final rename makes the result visible, so a folder at the destination is a
 * complete one. The only state shared between calls is the counter that keeps staging names apart.
 */
#include "content/dlc/ContentPackage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <memory>
#include <vector>

namespace Zidavo::Client {

namespace fs = std::filesystem;

namespace {

// Discards rather than closes: zip_close would try to commit changes, and this archive is only
// read.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// What a unix-made entry is, by its external attributes; 0 when not told.
mode_t UnixType(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return 0;
    if (system != ZIP_OPSYS_UNIX) return 0;
    // Unix keeps the file mode in the upper 16 bits: a mode of 0120777 there masks to S_IFLNK, one
    // of 0100644 to S_IFREG.
    return static_cast<mode_t>((attributes >> 16) & S_IFMT);
}

// write may take fewer bytes than offered, so the loop moves on by what was taken until nothing is
// left. An error or a write of zero bytes ends it with false.
bool WriteAll(int fd, const uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Gives names such as "DiceSkin.Gold.4711.1": the process id separates processes, the atomic
// counter separates calls on different threads of one process.
fs::path FreshStagingFolder(const fs::path& staging, const std::string& itemName) {
    static std::atomic<unsigned> counter{0};
    return staging / (itemName + "." + std::to_string(::getpid()) + "." + std::to_string(++counter));
}

// Every entry of the open archive written under `folder`; nothing or why not.
std::optional<std::string> Unpack(zip_t* archive, const fs::path& folder, const ContentPackageLimits& limits) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0) return "the archive lists no entries";
    if (static_cast<uint64_t>(count) > limits.MaxEntries)
        return "the archive holds " + std::to_string(count) + " entries, more than " +
               std::to_string(limits.MaxEntries);
    // Names, kinds and declared sizes first: a bad entry fails the package
    // before a byte is written.
    uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE))
            return "entry " + std::to_string(i) + " cannot be read";
        const std::string name = stat.name;
        if (!ContentPackage::IsSafeEntryName(name)) return "entry \"" + name + "\" would leave the item's folder";
        const mode_t type = UnixType(archive, i);
        // Type 0 passes, since archives made on other systems carry no unix mode; such an entry is
        // written as a plain file or folder according to its name.
        if (type != 0 && type != S_IFREG && type != S_IFDIR)
            return "entry \"" + name + "\" is a link or a special file";
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            return "entry \"" + name + "\" is encrypted";
        // Checked after each addition, so the pass stops at the entry that crosses the limit.
        // These are declared sizes; the write loop below holds each entry to its own.
        total += stat.size;
        if (total > limits.MaxTotalUncompressedBytes)
            return "the entries add up to more than " + std::to_string(limits.MaxTotalUncompressedBytes) + " bytes";
    }
    std::vector<uint8_t> buffer(64 * 1024);
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, i, 0, &stat);
        const std::string name = stat.name;
        const fs::path target = folder / fs::path(name).relative_path();
        // The name was judged as text above; this looks at the real path on disk, with links
        // resolved, just before it is used.
        if (!ContentPackage::IsInside(folder, target)) return "entry \"" + name + "\" would leave the item's folder";
        std::error_code error;
        // A trailing "/" is what marks a folder entry. name.back() needs a name that is not empty,
        // which the first pass has ensured.
        if (name.back() == '/') {
            fs::create_directories(target, error);
            if (error) return "folder \"" + name + "\" cannot be made: " + error.message();
            continue;
        }
        // An archive may list "a/b.png" without an entry for "a/", so the parents are made here.
        fs::create_directories(target.parent_path(), error);
        if (error) return "folder for \"" + name + "\" cannot be made: " + error.message();
        std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive, i, 0));
        if (!entry) return "entry \"" + name + "\" cannot be opened: " + zip_strerror(archive);
        // O_EXCL and O_NOFOLLOW: a name seen twice or a link placed there
        // fails instead of being followed.
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return "file \"" + name + "\" cannot be created";
        uint64_t written = 0;
        std::optional<std::string> failure;
        for (;;) {
            const zip_int64_t n = zip_fread(entry.get(), buffer.data(), buffer.size());
            if (n < 0) {
                failure = "entry \"" + name + "\" is damaged: " + zip_file_strerror(entry.get());
                break;
            }
            // Reading goes on until zero instead of stopping at stat.size: libzip compares the CRC
            // when it reaches the end of the data and reports a mismatch as a negative count.
            if (n == 0) break;
            written += static_cast<uint64_t>(n);
            // Tested before the chunk is written, so an entry that inflates past its declared size
            // never puts the excess on disk.
            if (written > stat.size) {
                failure = "entry \"" + name + "\" holds more than its declared " + std::to_string(stat.size) + " bytes";
                break;
            }
            if (!WriteAll(fd, buffer.data(), static_cast<std::size_t>(n))) {
                failure = "file \"" + name + "\" cannot be written";
                break;
            }
        }
        // Some file systems report a failed write only at close. An earlier failure keeps its own
        // text.
        if (::close(fd) != 0 && !failure) failure = "file \"" + name + "\" cannot be written";
        if (failure) return failure;
        if (written != stat.size)
            return "entry \"" + name + "\" holds " + std::to_string(written) + " bytes, not its declared " +
                   std::to_string(stat.size);
    }
    return std::nullopt;
}

}  // namespace

// Judges the text alone and never touches the disk. "a/b.png" and "a/b/" pass; "/a", "a//b", "./a"
// and "a/../b" fail.
bool ContentPackage::IsSafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // A backslash climbs on another platform; a colon marks a drive.
        if (c == '\\' || c == ':' || u < 0x20 || u == 0x7F) return false;
    }
    std::size_t start = 0;
    // Uses <= so that the empty part after a trailing "/" is looked at too: for "a/b/" the last
    // round starts at 4, the length of the name.
    while (start <= name.size()) {
        const std::size_t slash = name.find('/', start);
        const std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos
                                                                                          : slash - start);
        const bool last = slash == std::string_view::npos;
        // Only a folder entry's trailing "/" leaves an empty last part.
        if (part == ".." || part == "." || (part.empty() && !(last && start == name.size()))) return false;
        if (last) break;
        start = slash + 1;
    }
    return true;
}

// Compares whole path parts, not characters: "/data/cx" is not inside "/data/c", though the text
// begins the same. The folder itself gives false, and so does a path that cannot be resolved.
bool ContentPackage::IsInside(const fs::path& folder, const fs::path& path) {
    std::error_code error;
    const fs::path base = fs::weakly_canonical(folder, error);
    if (error) return false;
    const fs::path full = fs::weakly_canonical(path, error);
    if (error) return false;
    auto b = base.begin();
    auto p = full.begin();
    for (; b != base.end(); ++b, ++p) {
        if (b->empty() && std::next(b) == base.end()) break;  // a trailing separator
        if (p == full.end() || *p != *b) return false;
    }
    return p != full.end() && !p->empty();
}

std::optional<std::string> ContentPackage::Extract(std::span<const uint8_t> package, const fs::path& root,
                                                   const std::string& itemName, const fs::path& staging,
                                                   const ContentPackageLimits& limits) {
    if (package.size() > limits.MaxPackageBytes)
        return "the package of " + std::to_string(package.size()) + " bytes is larger than " +
               std::to_string(limits.MaxPackageBytes);
    const fs::path destination = root / itemName;
    // Refuses an item name that would lead out of the root, or to the root itself, before the
    // archive is opened.
    if (!IsInside(root, destination)) return "the item's folder would lie outside the content folder";
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the bytes. It reads them in place, so `package` must stay
    // valid until the archive is discarded at the end of this function.
    zip_source_t* source = zip_source_buffer_create(package.data(), package.size(), 0, &error);
    if (!source) {
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return "the package cannot be read: " + text;
    }
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_CHECKCONS | ZIP_RDONLY, &error));
    if (!archive) {
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        // A successful open takes over the source; after a failed one it still belongs to the
        // caller. The text was copied first because zip_error_fini may free it.
        zip_source_free(source);
        return "the package is not a sound zip archive: " + text;
    }
    zip_error_fini(&error);

    std::error_code fsError;
    fs::create_directories(staging, fsError);
    if (fsError) return "the staging folder cannot be made: " + fsError.message();
    const fs::path temporary = FreshStagingFolder(staging, itemName);
    // A folder of this name can remain from an earlier process that had the same id.
    fs::remove_all(temporary, fsError);
    fs::create_directory(temporary, fsError);
    if (fsError) return "the staging folder cannot be made: " + fsError.message();
    auto failure = Unpack(archive.get(), temporary, limits);
    if (!failure) {
        fs::create_directories(root, fsError);
        // Puts the whole item in place in one step, which needs staging and root on the same file
        // system. If the destination already holds files the rename fails and they stay as they
        // are. A failure to create the root shows up here as well.
        fs::rename(temporary, destination, fsError);
        if (fsError) failure = "the unpacked folder cannot be moved into place: " + fsError.message();
    }
    if (failure) fs::remove_all(temporary, fsError);
    return failure;
}

}  // namespace Zidavo::Client
