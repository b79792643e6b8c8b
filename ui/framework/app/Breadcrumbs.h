#pragma once
// Breadcrumbs: short notes of what the player did, for crash reports. They go
// to the installed sink (the crash reporter); without one they are logged at
// Debug under the context "Breadcrumbs".
#include <functional>
#include <string>

namespace KivoGUI::Breadcrumbs {

void Leave(const std::string& text);
// None restores the log.
void SetSink(std::function<void(const std::string&)> sink);
bool HasSink();

}  // namespace KivoGUI::Breadcrumbs
