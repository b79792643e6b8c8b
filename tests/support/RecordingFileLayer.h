#pragma once
// A file layer for the crash-safe writers' tests: passes every operation to
// the operating system, records each one ("create x.tmp", "sync x.tmp",
// "rename x.tmp -> x", ...) and can fail one kind of step, as a full disk or a
// failing flush would. Install it for a scope:
//
//   auto files = RecordingFileLayer::Install();
//   files->failStep = "sync";
//   ... write ...
//   EXPECT_EQ(files->Steps(), (std::vector<std::string>{"create PlayerPrefs.json.tmp", ...}));
#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/DurableFile.h"

namespace Dice::Testing {

class RecordingFileLayer : public Engine::FileLayer {
public:
    // Installed until the returned guard goes.
    struct Scope {
        std::shared_ptr<RecordingFileLayer> layer;
        ~Scope() { Engine::FileLayer::SetCurrent(nullptr); }
        RecordingFileLayer* operator->() const { return layer.get(); }
    };
    static Scope Install() {
        auto layer = std::make_shared<RecordingFileLayer>();
        Engine::FileLayer::SetCurrent(layer);
        return Scope{layer};
    }

    std::string failStep;  // "create", "write", "sync", "close", "rename": that step fails
    int failError = EIO;   // with this error (ENOSPC: a full disk)
    // The same, safe while writers run on other threads ("" fails nothing).
    void SetFailure(std::string step, int error = EIO) {
        std::lock_guard lock(mutex_);
        failStep = std::move(step);
        failError = error;
    }

    std::vector<std::string> Steps() const {
        std::lock_guard lock(mutex_);
        return steps_;
    }

    bool Create(const std::filesystem::path& path, int& handle) override {
        if (Fails("create", path.filename().string())) return false;
        if (!FileLayer::Create(path, handle)) return false;
        std::lock_guard lock(mutex_);
        names_[handle] = path.filename().string();
        return true;
    }
    bool Write(int handle, const std::uint8_t* data, std::size_t size) override {
        return !Fails("write", Name(handle)) && FileLayer::Write(handle, data, size);
    }
    bool Sync(int handle) override { return !Fails("sync", Name(handle)) && FileLayer::Sync(handle); }
    bool Close(int handle) override {
        const std::string name = Name(handle);
        const bool failing = Fails("close", name);
        FileLayer::Close(handle);  // the handle is released either way
        return !failing;
    }
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return !Fails("rename", from.filename().string() + " -> " + to.filename().string()) && FileLayer::Rename(from, to);
    }
    bool SyncFolder(const std::filesystem::path& folder) override {
        Record("sync folder " + folder.filename().string());
        return FileLayer::SyncFolder(folder);
    }
    void Remove(const std::filesystem::path& path) override {
        Record("remove " + path.filename().string());
        FileLayer::Remove(path);
    }

private:
    std::string Name(int handle) const {
        std::lock_guard lock(mutex_);
        const auto found = names_.find(handle);
        return found == names_.end() ? "?" : found->second;
    }
    void Record(std::string step) {
        std::lock_guard lock(mutex_);
        steps_.push_back(std::move(step));
    }
    // Records the step; true when it is the one to fail (errno is then failError).
    bool Fails(const std::string& kind, const std::string& what) {
        Record(kind + " " + what);
        std::lock_guard lock(mutex_);
        if (kind != failStep) return false;
        errno = failError;
        return true;
    }

    mutable std::mutex mutex_;
    std::vector<std::string> steps_;
    std::map<int, std::string> names_;
};

}  // namespace Dice::Testing
