#pragma once
// A fresh, empty folder of the running test under the temporary folder, gone
// again when the test ends (or when the holder is destroyed, whichever comes
// first). The name joins a prefix, the process id and the test's suite and
// name; the '/' of a parameterized suite ("Cases/EventsVersions") becomes '-',
// so the folder is one level deep and its removal leaves nothing behind.
//
//   DiceTests::TestFolder folder;
//   dir = folder.Create("dice-events");   // in SetUp
//   folder.Remove();                      // in TearDown (the destructor does it too)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace DiceTests {

class TestFolder {
public:
    TestFolder() = default;
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    ~TestFolder() { Remove(); }

    // The folder's name for the running test (outside a test: the prefix and the process id).
    static std::string NameFor(std::string_view prefix) {
        std::string name = std::string(prefix) + "-" + std::to_string(::getpid());
        if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
            name += std::string("-") + test->test_suite_name() + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return name;
    }

    // Makes the folder empty (a leftover of an earlier run is removed first).
    const std::filesystem::path& Create(std::string_view prefix) {
        Remove();
        _path = std::filesystem::temp_directory_path() / NameFor(prefix);
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
        return _path;
    }

    void Remove() {
        if (_path.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
        _path.clear();
    }

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace DiceTests
