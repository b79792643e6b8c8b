#pragma once
// GameSpecific: whether the running game is the dice game, for the few
// places where the platform's games differ. Off until the services entry
// sets Game from the device information.
#include <cstdint>
#include <functional>
#include <utility>

namespace Duvevoze::Client::Services {

class GameSpecific {
public:
    // On for 0 and 14, off for any other game.
    static void SetGame(int32_t game) { _isDice = game == 0 || game == 14; }
    static bool IsDice() { return _isDice; }

    static void Choice(const std::function<void()>& diceChoice, const std::function<void()>& otherChoice) {
        if (_isDice) {
            if (diceChoice) diceChoice();
        } else if (otherChoice) {
            otherChoice();
        }
    }
    // Calls only the chosen function and returns its result.
    template <class F, class G>
        requires std::invocable<F&> && std::invocable<G&>
    static auto Choice(F&& diceChoice, G&& otherChoice) {
        return _isDice ? std::forward<F>(diceChoice)() : std::forward<G>(otherChoice)();
    }
    // The chosen value.
    template <class T>
        requires(!std::invocable<T&>)
    static T Choice(T diceChoice, T otherChoice) {
        return _isDice ? std::move(diceChoice) : std::move(otherChoice);
    }

    static void ResetForTests() { _isDice = false; }

private:
    static inline bool _isDice = false;
};

}  // namespace Duvevoze::Client::Services
