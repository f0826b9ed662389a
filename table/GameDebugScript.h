#pragma once
// A developer's script of the game scene, for pictures and checks without a player: read from the
// environment variable SOLITAIRE_DEBUG as ";"-separated steps, each at a time in seconds of game
// time after the scene started:
//   anim=K      the next win plays win animation K (0 .. 30)
//   win=T       at T the deal in progress counts as won (as the test button of the hint bar does)
//   done=T      at T the result dialog's Done is pressed
//   play=T      at T the home screen's Play is pressed (nothing while a deal is in progress)
//   rule=T      at T the rules of play open
//   draw=T, hint=T, undo=T, auto=T   at T a stock tap, the hint button, the undo button, one
//               automatic move of the table
//   back=T      at T the back key is pressed
//   tap:NAME=T  at T the control named (or showing) NAME is tapped
//   tutorial=T  at T the card tutorial starts; wand=T at T the magic wand's offer opens
//   box=T       at T the result's reward box opens
// Unknown steps are logged and ignored.
#include "engine/Object.h"

#include <string>
#include <vector>

class GameDebugScript : public engine::Component {
public:
    static constexpr const char* kVariable = "SOLITAIRE_DEBUG";
    // Puts a script on the scene when the variable is set.
    static void StartFromEnvironment();

    struct Step {
        std::string what;
        double at = 0;
    };
    // Parses a script text; bad steps are left out (with a log line).
    static std::vector<Step> Parse(const std::string& text);

    std::vector<Step> steps;

    void OnUpdate() override;

private:
    void Run(const Step& step);
    double m_time = 0;
};
