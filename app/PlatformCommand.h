#pragma once
// ":platform" in a developer build's terminal: the platform object as the
// game and native code reach it, for a developer to drive and read.
//
//   :platform                      what the platform object holds now
//   :platform startupcomplete      the game says it has completely loaded
//   :platform uninstallanalytics   analytics forgets what it stored
//   :platform initialize           the initialisation runs again
//   :platform native METHOD [TEXT] a native callback, as the Android side sends it
//   :platform call NAME [ARGS]     one tracking, profile or pass-through call
//
// Tokens, ids and e-mail addresses are shown by their last four characters
// only: the terminal's lines also go to the client's log. Registered by the
// platform's wake-up step (app/PlatformWiring.cpp). Main thread.
#include <span>
#include <string>
#include <vector>

namespace Zidavo::Client {

void RegisterPlatformCommand();

// The names ":platform call" and ":platform native" take, in their order.
std::vector<std::string> PlatformCallNames();
std::vector<std::string> PlatformNativeCallbackNames();

}  // namespace Zidavo::Client
