#pragma once
// Every test executable's main (TestMain.cpp) puts process-wide state back as
// at process start before and after each test, so that tests pass in any
// order and repeated in one process (--gtest_shuffle, --gtest_repeat). ctest
// runs one process per test, which would hide a test that leans on another.
//
// The reset of the core layer is always linked; a higher layer's reset
// (ServicesReset.cpp) joins from its own object file:
//   const bool added = DiceTests::AddReset(&ResetServices);

namespace DiceTests {

using Reset = void (*)();

// Adds a higher layer's reset, run before the core's. Returns true, for use
// in a namespace-scope initialiser.
bool AddReset(Reset reset);

// Runs every reset: what the runner does around each test.
void ResetProcessState();

}  // namespace DiceTests
