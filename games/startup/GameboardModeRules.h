#pragma once
// Which game board a screen opens: the legacy board on a weak device or a
// tablet; otherwise the mode chosen (by the first run, an experiment or the
// player), else the stored preference, else the legacy board, which is then
// stored. Never "undefined".
namespace Zidavo::Client {

struct GameboardModeRules {
    enum class Mode { legacyGameboard = 0, newGameboard = 1, Undefined = 2 };

    struct Choice {
        Mode Answer;
        Mode Field;             // what the chosen-mode field holds afterwards
        bool StorePreference;   // the preference takes Field
    };

    static constexpr bool IsBoard(Mode m) { return m == Mode::legacyGameboard || m == Mode::newGameboard; }

    static constexpr Choice Select(Mode field, Mode cached, bool weakDeviceOrTablet) {
        if (weakDeviceOrTablet) return {Mode::legacyGameboard, field, false};
        if (IsBoard(field)) return {field, field, false};
        if (IsBoard(cached)) return {cached, cached, false};
        return {Mode::legacyGameboard, Mode::legacyGameboard, true};
    }
};

}  // namespace Zidavo::Client
