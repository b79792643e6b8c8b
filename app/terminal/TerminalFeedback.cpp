#include "app/terminal/TerminalFeedback.h"

#include <ostream>
#include <streambuf>

#include "app/terminal/ConsoleSupport.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "engine/ui/controls/Assets.h"
#include "ui/widgets/feedback/IndeterminateOperationsViewModel.h"
#include "ui/widgets/feedback/ToasterManager.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

// Holds what is written until a line ends (or the stream is flushed, for a
// prompt that waits on its line) and passes it on as terminal text.
class TerminalOutput::Filter final : public std::streambuf {
public:
    explicit Filter(std::streambuf& next) : _next(next) {}
    // What is left (a cut character too) goes out as it is filtered.
    ~Filter() override {
        const std::string shown = Console::TerminalText(_pending);
        _next.sputn(shown.data(), static_cast<std::streamsize>(shown.size()));
        _next.pubsync();
    }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        _pending += traits_type::to_char_type(c);
        if (c == '\n') PassOn();
        return c;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        _pending.append(text, static_cast<std::size_t>(count));
        if (_pending.find('\n') != std::string::npos) PassOn();
        return count;
    }
    // A flush passes on what is there, but for a character cut in two by
    // the writes (its first bytes wait for the rest).
    int sync() override {
        const std::size_t whole = _pending.size() - CutCharacter();
        if (whole > 0) {
            const std::string shown = Console::TerminalText(std::string_view(_pending).substr(0, whole));
            _pending.erase(0, whole);
            _next.sputn(shown.data(), static_cast<std::streamsize>(shown.size()));
        }
        return _next.pubsync();
    }

private:
    // Every whole line; a part after the last line end waits.
    void PassOn() {
        const std::size_t end = _pending.rfind('\n') + 1;
        const std::string shown = Console::TerminalText(std::string_view(_pending).substr(0, end));
        _pending.erase(0, end);
        _next.sputn(shown.data(), static_cast<std::streamsize>(shown.size()));
    }

    // The bytes at the end that begin a UTF-8 character not yet complete.
    std::size_t CutCharacter() const {
        for (std::size_t back = 1; back <= 3 && back <= _pending.size(); ++back) {
            const auto byte = static_cast<unsigned char>(_pending[_pending.size() - back]);
            if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return length > back ? back : 0;
        }
        return 0;
    }

    std::streambuf& _next;
    std::string _pending;
};

TerminalOutput::TerminalOutput(std::ostream& out)
    : _out(out), _filter(std::make_unique<Filter>(*out.rdbuf())), _previous(out.rdbuf(_filter.get())) {}

TerminalOutput::~TerminalOutput() {
    _out.flush();
    _out.rdbuf(_previous);
}

TerminalFeedback::TerminalFeedback(Engine::World& world, std::ostream& out) : _world(world), _out(out) {
    if (auto* overlay = world.FindObjectOfType<IndeterminateOperationsViewModel>(true))
        _onOverlay = overlay->Changed.Connect([this] { OverlayChanged(); });
    if (CommonServiceFactory::ServiceExists<ToasterManager>())
        _onToast = CommonServiceFactory::GetService<ToasterManager>().ToastShown.Connect(
            [this](const Toast& toast) { _out << ToastLine(toast) << "\n" << std::flush; });
}

void TerminalFeedback::OverlayChanged() {
    auto* overlay = _world.FindObjectOfType<IndeterminateOperationsViewModel>(true);
    if (overlay == nullptr || !overlay->IsIn()) {
        _busy = false;
        return;
    }
    const Engine::Value text = overlay->OperationText();
    const std::string shown = text.IsNull() ? std::string() : text.As<std::string>();
    if (_busy && shown == _lastBusyText) return;
    _busy = true;
    _lastBusyText = shown;
    _out << "(busy)" << (shown.empty() ? "" : " ") << shown << "\n" << std::flush;
}

namespace {

// The name of the sprite (or bare texture) a toast carries as its prize picture; empty without one.
std::string ToastPrizePictureName(const Engine::Value& prize) {
    if (const auto sprite = Engine::UI::SpriteOf(prize))
        return !sprite->name.empty() ? sprite->name : sprite->texture ? sprite->texture->name : std::string();
    const auto texture = Engine::UI::TextureOf(prize);
    return texture ? texture->name : std::string();
}

}  // namespace

std::string TerminalFeedback::ToastLine(const Toast& toast) {
    // The scratchers' toast carries its count alone.
    if (toast.Type() == ToastType::Scratcher && toast.Title.empty() && toast.Name.empty())
        return "* +" + std::to_string(toast.PrizeCount) + " scratchers";
    std::string line = "*";
    for (const std::string* part : {&toast.Title, &toast.Name})
        if (!part->empty()) line += " " + *part;
    if (toast.PrizeCount != 0) line += " x" + IntExtensions::ThousandsFormattedString(toast.PrizeCount);
    // The toast's longer line, under its name on the banner.
    if (!toast.Description.empty()) line += " \u2014 " + toast.Description;
    // The prize's picture beside the texts, by the name the player would read it.
    if (const std::string picture = ToastPrizePictureName(toast.PrizeTexture); !picture.empty())
        line += " [picture: " + Console::SpriteName(picture) + "]";
    return line;
}

}  // namespace Zidavo::Client
