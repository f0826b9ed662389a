/*
 * Reports level progress to the Java game plug-in and raises the account-id event in the game.
 * Reports go outwards through MvGamePlugin to MvGamePlugin_Android, which wraps each argument for
 * Java; the account id comes the other way and ends at the event's subscribers. Nothing is stored
 * in between.
 */
#include "native/MvGamePlugin.h"

#include "native/JavaClasses.h"
#include "native/NativeCall.h"

void MvGamePlugin::OnPlayLevel(int levelId, int winCount, const std::string& extra) {
    MvGamePlugin_Android::OnPlayLevel(levelId, winCount, extra);
}
void MvGamePlugin::OnExitLevel(int levelId, int winCount, const std::string& extra) {
    MvGamePlugin_Android::OnExitLevel(levelId, winCount, extra);
}
void MvGamePlugin::OnLevelEnd(int levelId, bool passed, int winCount, const std::string& extra) {
    MvGamePlugin_Android::OnLevelEnd(levelId, passed, winCount, extra);
}
void MvGamePlugin::OnUserLevel(int level) {
    MvGamePlugin_Android::OnUserLevel(level);
}

// With no subscriber the id is dropped, not kept for a later one, so a listener has to subscribe
// before the change arrives. A missing id is passed on as it is.
void MvGamePlugin::OnAccountIdChanged(const std::optional<std::string>& accountId) {
    if (!eventAccountId.Empty()) eventAccountId.Invoke(accountId);
}

using JavaClasses::kNimboGame;
using NC = NativeCall;

void MvGamePlugin_Android::OnPlayLevel(int levelId, int winCount, const std::string& extra) {
    NC::Void(kNimboGame, "onPlayLevel", {NC::I32(levelId), NC::I32(winCount), NC::Str(extra)});
}
void MvGamePlugin_Android::OnExitLevel(int levelId, int winCount, const std::string& extra) {
    NC::Void(kNimboGame, "onExitLevel", {NC::I32(levelId), NC::I32(winCount), NC::Str(extra)});
}
// The flag stands between the two integers; the order has to match the parameters of the Java
// method.
void MvGamePlugin_Android::OnLevelEnd(int levelId, bool passed, int winCount, const std::string& extra) {
    NC::Void(kNimboGame, "onLevelEnd",
             {NC::I32(levelId), NC::Flag(passed), NC::I32(winCount), NC::Str(extra)});
}
void MvGamePlugin_Android::OnUserLevel(int level) {
    NC::Void(kNimboGame, "onUserLevel", {NC::I32(level)});
}
