#pragma once
// The client's log file: every console line (plain, warning, error) at or
// above a threshold, one per line with its time and channel, so that the
// terminal keeps to what the screens say and the log is still there to read.
//
//   auto log = LogFile::Open(folder / "dice-client.log", Engine::LogChannel::Plain);
//   if (!log) ... log.error() says why
//   world.GetConsole().AddListener([file = *log](const Engine::ConsoleLine& l) { file->Write(l.channel, l.text); });
//   LogFile::SetProcessLog(*log);     // lines written while no world exists go there too
//
//   2026-12-28 21:10:01.123 [warning] Localized value for key X not found ...
//
// The file is created owner-only and appended to; one that has grown past
// RotateAtBytes is first moved aside to "<name>.old" (replacing the one
// before), so a log never fills the disk by itself. Any thread may write.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/Console.h"

namespace Zidavo::Client {

// [dc:log-to-file]
class LogFile {
public:
    static constexpr std::uintmax_t RotateAtBytes = 8u * 1024u * 1024u;

    struct Opened {
        std::shared_ptr<LogFile> file;  // none when it could not be opened
        std::string error;              // then why, in plain words
    };

    // Lines of channels below `lowest` are not written (Plain < Warning < Error).
    static Opened Open(const std::filesystem::path& path, Engine::LogChannel lowest);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void Write(Engine::LogChannel channel, std::string_view text);
    const std::filesystem::path& Path() const { return _path; }

    // The log of the process, for lines written while no world exists
    // (EngineConsoleSink); none writes those to stderr.
    static void SetProcessLog(std::shared_ptr<LogFile> file);
    static std::shared_ptr<LogFile> ProcessLog();

private:
    LogFile(std::filesystem::path path, std::FILE* file, Engine::LogChannel lowest)
        : _path(std::move(path)), _file(file), _lowest(lowest) {}

    std::filesystem::path _path;
    std::mutex _lock;
    std::FILE* _file;
    Engine::LogChannel _lowest;
};

}  // namespace Zidavo::Client
