/*
 * Keeps the push switches and one wake-up record per notification in the player prefs, and leaves
 * the scheduling to the native side. Plan writes a record with status 0 and the planned time;
 * CheckRetain and Cancel later set the status to 1, so a planned time is reported at most once.
 */
#include "meta/QoPush.h"

#include "engine/Localization.h"
#include "engine/Time.h"
#include "framework/PlayerPrefsMgr.h"
#include "meta/PushTime.h"
#include "meta/TasksMgr.h"
#include "native/XkJni.h"

#include <cmath>

namespace {
std::string Key(const char* prefix, int id) {
    return prefix + std::to_string(id);
}

std::string WholeSeconds(double unix) {
    return std::to_string(static_cast<long long>(std::floor(unix)));
}
} // namespace

bool QoPush::Switch(const char* name) {
    return PlayerPrefsMgr::GetInt(std::string("QoPush_") + name, 1) == 1;
}

void QoPush::Switch(const char* name, bool on) {
    PlayerPrefsMgr::SetInt(std::string("QoPush_") + name, on ? 1 : 0, true);
}

void QoPush::RefreshNotification() {
    if (TasksMgr* tasks = TasksMgr::S()) tasks->OnRefreshPush();
}

void QoPush::SetAwakenPushTime(int pushId, double pushTimeUnix) {
    PlayerPrefsMgr::SetInt(Key(kAwakenStatus, pushId), 0, false);
    PlayerPrefsMgr::SetString(Key(kAwakenPushTime, pushId), WholeSeconds(pushTimeUnix), false);
}

void QoPush::CancelAwakenPush(int pushId) {
    PlayerPrefsMgr::SetInt(Key(kAwakenStatus, pushId), 1, false);
}

bool QoPush::CheckRetain(int pushId, MvSta::NoticeType type, double nowUnix) {
    if (nowUnix < 1) nowUnix = engine::Time::UnixNow();
    if (PlayerPrefsMgr::GetInt(Key(kAwakenStatus, pushId), 0) != 0) return false;
    auto planned = PushTime::ParseInteger(PlayerPrefsMgr::GetString(Key(kAwakenPushTime, pushId), ""));
    // A missing or unreadable time leaves the status at 0 and reports nothing.
    if (!planned || nowUnix <= *planned) return false;
    PlayerPrefsMgr::SetInt(Key(kAwakenStatus, pushId), 1, false);
    // The wake-up time is sent only within the hour after the plan: with a plan for 1000, a check
    // at 4599 sends 4599 and one at 4600 sends 0.
    const double awake = IsRetain(nowUnix, *planned) ? nowUnix : 0;
    MvSta::ClientPushAwoke(static_cast<int>(type), *planned, awake);
    return true;
}

std::string QoPush::FormatPushStr(const std::string& oldStr) const {
    return PushTime::ReplaceAll(oldStr, "#BundleName#", engine::Localization::Translate("BundleDisplayName"));
}

void QoPush::DoNotificationAuthorization() {
    XkJni::IsPausedByApp(true);
    XkJni::DoNotificationAuthorization();
}

void QoPush::Plan(int pushId, double atUnix, double nowUnix, const std::string& text) {
    // Both times are floored first, so 100.9 minus 100.1 gives 0 and plans nothing, while 101.0
    // minus 100.9 gives 1.
    const double delay = std::floor(atUnix) - std::floor(nowUnix);
    if (delay <= 0) return;
    SetAwakenPushTime(pushId, atUnix);
    XkJni::SetNotification(text, "", static_cast<int>(delay), pushId);
}

void QoPush::Cancel(int pushId) {
    XkJni::CancelNotification(pushId);
    CancelAwakenPush(pushId);
}
