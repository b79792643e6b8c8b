#pragma once
// What the content managers share: their messages go straight to the
// engine's console (safe from any thread), and their file work runs on the
// services library's worker with the completion back on the main thread.
#include <functional>
#include <string>

namespace Zidavo::Client::ContentSupport {

void Info(const std::string& text);
void Warning(const std::string& text);
void Error(const std::string& text);

// On the services library's worker when local storage has one; otherwise
// `work` then `completion` at once on the caller's thread.
void RunInBackground(std::function<void()> work, std::function<void()> completion = nullptr);

// Lower-case hex of the SHA-256 of `text`.
std::string Sha256Hex(const std::string& text);

}  // namespace Zidavo::Client::ContentSupport
