/*
 * Holds preferences in a map read lazily from JSON, and hands each save to a background thread as
 * finished text, so that thread never touches the map. Every getter and setter goes through
 * EnsureLoaded first, and SetFolder resets that state so the next access reads the new folder's
 * file. Inside Writer, a job moves from next_ to the writing thread under mutex_, and a failed one
 * is kept in failedJob_ so it can be queued again.
 */
#include "engine/PlayerPrefs.h"

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Console.h"
#include "engine/DurableFile.h"

namespace Engine {

// The writer thread: at most one save waits (a newer one replaces it, as only
// the latest values matter), saves reach the disk in the order they were made.
class PlayerPrefs::Writer {
public:
    explicit Writer(Console& console) : console_(console) {}
    ~Writer() {
        {
            // The flag changes under the mutex so the thread cannot miss the wake-up between
            // testing its condition and going to sleep.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        // Without a Queue call there was never a thread to join. Otherwise Run writes a waiting
        // job before it looks at stopping_, so this may block for a disk write.
        if (thread_.joinable()) thread_.join();
        // A save that could not be made goes with the preferences.
        if (failedJob_) ForgetFailedWrite(failedJob_->path);
    }

    void Queue(std::filesystem::path path, std::string text) {
        {
            std::lock_guard lock(mutex_);
            // Overwrites a job still waiting: with A being written and B waiting, queuing C drops
            // B, and the disk sees A, then C.
            next_ = Job{std::move(path), std::move(text)};
            failed_ = false;
            // Started by the first save only. The new thread needs mutex_ and so gets going once
            // this scope releases it.
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        changed_.notify_all();
    }

    void Wait() {
        std::unique_lock lock(mutex_);
        // Both conditions are needed, since a job being written has already left next_. Returning
        // means the writer is idle, not that the write succeeded.
        changed_.wait(lock, [this] { return !next_ && !writing_; });
    }

    bool Failed() const { return failed_; }

    // The save that failed, once more, unless a newer one waits already.
    void RetryFailed() {
        {
            std::lock_guard lock(mutex_);
            // A waiting job holds newer values, so putting the failed one in its place would write
            // old data.
            if (!failedJob_ || next_) return;
            // Copied, not moved: failedJob_ has to stay set so that Remember can tell a repeated
            // failure from a first one.
            next_ = *failedJob_;
            failed_ = false;  // until this save fails too
        }
        changed_.notify_all();
    }

private:
    struct Job {
        std::filesystem::path path;
        std::string text;
    };

    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return next_ || stopping_; });
            // A job is taken even when stopping_ is set, which is why the last save still gets
            // written at shutdown.
            if (!next_) return;  // stopping with nothing left to write
            Job job = std::move(*next_);
            next_.reset();
            // Set under the same lock that empties next_, so Wait cannot find both clear while a
            // job is in hand.
            writing_ = true;
            // The disk work runs unlocked, so Queue on the main thread does not wait for it.
            lock.unlock();
            Write(job);
            lock.lock();
            writing_ = false;
            changed_.notify_all();
        }
    }

    void Write(const Job& job) {
        std::error_code ec;
        // The error code keeps this from throwing on a file system error; it is not examined here,
        // and the outcome rests on the replacement below.
        std::filesystem::create_directories(job.path.parent_path(), ec);
        try {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(job.text.data());
            ReplaceFileDurably(job.path, std::span<const std::uint8_t>(bytes, job.text.size()));
        } catch (const std::system_error& e) {
            failed_ = true;
            const bool again = Remember(job);
            // Logged once per spell, not at every retry.
            if (!again) console_.LogError("PlayerPrefs: could not save " + job.path.string() + ": " + e.what());
            // Called with mutex_ released, because the callback locks it in RetryFailed and a
            // std::mutex cannot be locked twice by one thread.
            ReportFailedWrite(job.path, e, "your settings", [this] { RetryFailed(); });
            return;
        }
        std::optional<Job> done;
        {
            std::lock_guard lock(mutex_);
            // A successful write supersedes the earlier failure, and taking it out makes the next
            // failure count as a new spell that is logged again.
            done = std::exchange(failedJob_, std::nullopt);
        }
        // Uses the failed job's own path, which differs from the one just written if the folder
        // changed in between.
        if (done) ForgetFailedWrite(done->path);
    }

    // Keeps the failed save; true when one had failed before.
    bool Remember(const Job& job) {
        std::lock_guard lock(mutex_);
        const bool before = failedJob_.has_value();
        failedJob_ = job;
        return before;
    }

    Console& console_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Job> next_;
    std::optional<Job> failedJob_;  // the newest save that could not be made
    bool writing_ = false;
    bool stopping_ = false;
    // Atomic because HasUnsavedChanges reads it without taking mutex_.
    std::atomic<bool> failed_{false};
    std::thread thread_;
};

PlayerPrefs::PlayerPrefs(Console& console) : console_(console), writer_(std::make_unique<Writer>(console)) {}

PlayerPrefs::~PlayerPrefs() = default;  // the writer finishes the save it holds, then stops

// Save clears dirty_ as soon as the job is queued, so a later write failure can only be learned
// from the writer.
bool PlayerPrefs::HasUnsavedChanges() const { return dirty_ || writer_->Failed(); }

void PlayerPrefs::WaitForSave() { writer_->Wait(); }

// File layout: {"ints": {...}, "floats": {...}, "strings": {...}} so the type
// of every value survives the round trip.

void PlayerPrefs::SetFolder(std::filesystem::path folder) {
    writer_->Wait();  // a save under way finishes in the old folder
    folder_ = std::move(folder);
    values_.clear();
    loaded_ = false;
    dirty_ = false;
}

void PlayerPrefs::EnsureLoaded() {
    if (loaded_) return;
    // Set before reading, so a missing or broken file is tried, and logged, once per folder and
    // not at every access.
    loaded_ = true;
    values_.clear();
    std::error_code ec;
    const auto path = FilePath();
    if (folder_.empty()) return;
    // A save cut short leaves its temporary file; the target still holds the
    // previous values, so the leftover is only removed.
    RemoveStaleTemporary(path);
    if (!std::filesystem::exists(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    // With exceptions turned off, malformed or empty text comes back as a discarded value, which
    // the next test catches.
    auto doc = nlohmann::json::parse(buf.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        console_.LogError("PlayerPrefs: " + path.string() + " is not readable; starting with empty preferences");
        return;
    }
    // A section that is absent or not an object is skipped, and the others still load.
    auto read = [&](const char* section, auto convert) {
        auto it = doc.find(section);
        if (it == doc.end() || !it->is_object()) return;
        for (auto& [key, v] : it->items()) convert(key, v);
    };
    read("ints", [&](const std::string& k, const nlohmann::json& v) {
        // An entry of the wrong kind is ignored: 1.5 under "ints" leaves its key unset.
        if (v.is_number_integer()) values_[k] = v.get<int>();
    });
    read("floats", [&](const std::string& k, const nlohmann::json& v) {
        // Whole numbers are accepted too, so 2 under "floats" loads as 2.0f.
        if (v.is_number()) values_[k] = v.get<float>();
    });
    // Read last, so a key present in several sections ends up with its string value.
    read("strings", [&](const std::string& k, const nlohmann::json& v) {
        if (v.is_string()) values_[k] = v.get<std::string>();
    });
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    EnsureLoaded();
    // The map's transparent comparator lets the view be looked up without building a std::string.
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    // Loading must come before the change, because a later load would clear the map and lose the
    // new value.
    EnsureLoaded();
    values_[std::string(key)] = value;
    dirty_ = true;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    EnsureLoaded();
    values_[std::string(key)] = value;
    dirty_ = true;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    EnsureLoaded();
    values_[std::string(key)] = std::string(value);
    dirty_ = true;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    EnsureLoaded();
    return values_.find(key) != values_.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    EnsureLoaded();
    // Deleting an unknown key changes nothing and does not mark the preferences unsaved.
    if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}

void PlayerPrefs::DeleteAll() {
    EnsureLoaded();
    values_.clear();
    dirty_ = true;
}

void PlayerPrefs::Save() {
    // Without this, saving before any access would replace the existing file with empty sections.
    EnsureLoaded();
    if (folder_.empty()) {
        console_.LogError("PlayerPrefs: no persistent data folder set; preferences not saved");
        return;
    }
    nlohmann::json doc = {{"ints", nlohmann::json::object()},
                          {"floats", nlohmann::json::object()},
                          {"strings", nlohmann::json::object()}};
    for (const auto& [key, v] : values_) {
        // Each key goes into exactly one section, chosen by the type it holds now: SetInt followed
        // by SetString on one key leaves it under "strings" only.
        if (auto* i = std::get_if<int>(&v)) doc["ints"][key] = *i;
        else if (auto* f = std::get_if<float>(&v)) doc["floats"][key] = *f;
        else doc["strings"][key] = std::get<std::string>(v);
    }
    writer_->Queue(FilePath(), doc.dump(2));
    dirty_ = false;
}

}  // namespace Engine
