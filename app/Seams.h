#pragma once
// The hook structures through which the player data, the card table and the shop items call the
// services above them (`PlayerServiceHooks`, `TableHooks`, `ShopItemArt`), joined to the real
// classes at start-up. A hook whose owner is not built yet gets a stand-in that logs once when it
// is called and answers as a device without that service would; the list below names the class
// that will fill it, and ARCHITECTURE.md keeps the same list.
#include <string>
#include <vector>

namespace Seams {

struct Seam {
    std::string hooks;      // "TableHooks"
    std::string member;     // "openMagicWandOffer"
    bool filled = false;    // the member holds a call (real or stand-in)
    std::string waitingFor; // the class that will fill it; empty for a hook joined now
    bool standIn = false;   // it holds the stand-in of a waiting hook
};

// Fills every hook that nothing has filled yet; called once at start-up, before the first scene.
void ConnectAll();

// Every hook of the three structures with its state, in declaration order.
std::vector<Seam> Report();

// The hooks that wait for a later owner: (structure, member, owner class).
struct Waiting {
    const char* hooks;
    const char* member;
    const char* owner;
};
const std::vector<Waiting>& WaitingList();

} // namespace Seams
