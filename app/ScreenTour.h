#pragma once
// A tour of every screen the game can open, for people and for checks: the home screen, a deal in
// progress and each registered panel and dialog, opened one at a time the way the game opens it
// and filled with the content it shows in play (a day of the sign-in, the day's tasks, a shop
// page, a city, a result).
//
// Scene "screens" boots the game as the program does (loading scene, then scene "game") on a
// player who has won once, then visits the stops in turn; at each one, once it has settled, the
// visitor is called with the stop and the objects that make up its screen. The program gives it
// a visitor that saves a picture per stop (--scene screens --screenshot DIR); the screen checker
// of the tests gives it one that checks the laid-out screen.
#include "app/UIClassName.h"
#include "engine/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace ScreenTour {

inline constexpr const char* kSceneName = "screens";

struct Stop {
    std::string name;                         // unique; the picture's file name
    std::vector<Kestrel::eUIClassName> shows; // the registered screens it shows
    // Fills the player's data the screen shows and opens it as the game does.
    std::function<void()> open;
    // The objects of the screen (the opened panel or dialog); empty for the whole canvas.
    std::function<std::vector<engine::SceneObject*>()> roots;
    // Puts back what open changed beyond the screens it opened (a deal, a setting); may be empty.
    std::function<void()> close;
    // Seconds it takes to settle, when longer than the tour's (a deal being dealt).
    double settleSeconds = 0;
};

// Every stop, in the order of the tour.
const std::vector<Stop>& Stops();

// The screens the game registers that no stop shows.
std::vector<Kestrel::eUIClassName> UnvisitedScreens();

// The objects to look at for a stop: its roots, else the interface canvas.
std::vector<engine::SceneObject*> RootsOf(const Stop& stop);

// Closes every panel and dialog a stop opened and goes back to the home screen.
void CloseAll();

using Visitor = std::function<void(const Stop& stop, const std::vector<engine::SceneObject*>& roots)>;

struct Options {
    // Seconds (of real time) a stop is given to settle before the visitor sees it, and after
    // its closing before the next stop opens.
    double settleSeconds = 1.2;
    double closeSeconds = 0.4;
    // Only the stops whose names are listed (all when empty).
    std::vector<std::string> only;
    // Asks the program to quit after the last stop.
    bool quitWhenDone = true;
};

// Scene "screens" (registered with the content).
void Register();
// What the next tour calls at each stop, and how it runs.
void SetVisitor(Visitor visitor);
void SetOptions(Options options);
// Whether the tour has visited its last stop.
bool Finished();

// The player of the tour: has won one deal, signed in today and seen the rating request, so the
// home screen opens without the first deal or the launch pop-ups (called before the game boots).
void PreparePlayer();

} // namespace ScreenTour
