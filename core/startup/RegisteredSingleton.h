#pragma once
// The registered-singleton mark, put on manager component classes through
// their engine description:
//
//   static void Describe(Engine::ClassBuilder<MazeManager>& c) {
//       c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>("Maze");
//   }
//
// The start-up creates one component of every marked class whose gate is
// empty or on, on one object named "Singletons" (see Bootstrap).
#include <string>

namespace Zidavo::Client {

struct RegisteredSingleton {
    // The feature that must be on for the class to be created; empty: none.
    std::string featureGate;
    // A grouping name; "probe" marks the diagnostics' classes. The main start-up ignores it.
    std::string bundleName;

    RegisteredSingleton() = default;
    explicit RegisteredSingleton(std::string feature, const char* bundle = nullptr)
        : featureGate(std::move(feature)), bundleName(bundle ? bundle : "") {}
};

}  // namespace Zidavo::Client
