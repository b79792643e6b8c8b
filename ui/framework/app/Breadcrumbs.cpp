/*
 * Passes each note to one replaceable process-wide callback, or to the logger while that callback
 * is empty.
 */
#include "ui/framework/app/Breadcrumbs.h"

#include "core/logging/LogManager.h"

namespace KivoGUI::Breadcrumbs {

namespace {
// A function-local static is built on first use, so a note left during static initialization still
// finds a constructed sink.
std::function<void(const std::string&)>& Sink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
}  // namespace

void Leave(const std::string& text) {
    if (auto& sink = Sink()) {
        sink(text);
        return;
    }
    Duvevoze::Common::LogManager::GetLogger("Breadcrumbs")->Log(Duvevoze::Common::LogLevel::Debug, text);
}

void SetSink(std::function<void(const std::string&)> sink) { Sink() = std::move(sink); }
bool HasSink() { return static_cast<bool>(Sink()); }

}  // namespace KivoGUI::Breadcrumbs
