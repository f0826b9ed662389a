/*
 * Keeps the one shared set of hooks and fills in the members that have a native front. The other
 * members stay empty, and calling an empty std::function throws, so callers go through Call, Ask
 * or the named wrappers.
 */
#include "table/TableHooks.h"

#include "native/MvGamePlugin.h"
#include "native/MvSta.h"
#include "native/XkJni.h"

namespace {

// The calls whose fronts exist answer through them; the rest stay quiet until wired.
TableHooks Defaults() {
    TableHooks h;
    h.staPlayLevel = [](int level, const std::string& extra) { MvSta::OnPlayLevel(level, extra); };
    h.pluginPlayLevel = [](int level, int wins, const std::string& extra) {
        MvGamePlugin::OnPlayLevel(level, wins, extra);
    };
    h.staLevelEnd = [](int level, bool passed, int moves, const std::string& extra) {
        MvSta::OnLevelEnd(level, passed, moves, extra);
    };
    h.pluginLevelEnd = [](int level, bool passed, int wins, const std::string& extra) {
        MvGamePlugin::OnLevelEnd(level, passed, wins, extra);
    };
    h.pluginExitLevel = [](int level, int wins, const std::string& extra) {
        MvGamePlugin::OnExitLevel(level, wins, extra);
    };
    h.hasCutout = [] { return XkJni::IsIphoneX(); };
    h.topInset = [] { return XkJni::GetSafetyArea().y; };
    return h;
}

TableHooks& Instance() {
    // Built on first use, so static initialisation order doesn't matter.
    static TableHooks hooks = Defaults();
    return hooks;
}

} // namespace

TableHooks& TableHooks::Get() {
    return Instance();
}

void TableHooks::Reset() {
    // Assigns into the same object: references from Get stay valid, replaced members are lost.
    Instance() = Defaults();
}
