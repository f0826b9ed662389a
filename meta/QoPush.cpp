#include "meta/QoPush.h"

#include "framework/PlayerPrefsMgr.h"

namespace {
bool Read(const char* key) {
    return PlayerPrefsMgr::GetInt(key, 1) == 1;
}
void Write(const char* key, bool value) {
    PlayerPrefsMgr::SetInt(key, value ? 1 : 0, true);
    PlayerPrefsMgr::Save();
}
} // namespace

bool QoPush::basePushIsOpen() const {
    return Read(kBasePushKey);
}
void QoPush::basePushIsOpen(bool value) {
    Write(kBasePushKey, value);
}
bool QoPush::rewardPushIsOpen() const {
    return Read(kRewardPushKey);
}
void QoPush::rewardPushIsOpen(bool value) {
    Write(kRewardPushKey, value);
}
bool QoPush::commonPushIsOpen() const {
    return Read(kCommonPushKey);
}
void QoPush::commonPushIsOpen(bool value) {
    Write(kCommonPushKey, value);
}

void QoPush::RefreshNotification() {
    // The notification tasks read the switches when they plan; none is planned between changes.
    ++m_refreshCount;
}
