#pragma once
// The first-time lessons the new board asks for once a board of a
// competition game is on screen; the tutorial's lessons manager answers
// (app/BoardScreenWiring.cpp). Without one no lesson is asked for.

namespace Zidavo::Client {

class IBoardLessons {
public:
    enum class Trigger { TournamentGameboard, SitNGoGameboard };
    virtual ~IBoardLessons() = default;
    virtual void CheckBoardLessons(Trigger trigger) = 0;
};

}  // namespace Zidavo::Client
