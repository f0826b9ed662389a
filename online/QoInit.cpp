#include "online/QoInit.h"

#include "app/QoGameConfig.h"
#include "engine/Runtime.h"
#include "native/MvSta.h"
#include "native/Platform.h"
#include "native/XkJni.h"
#include "online/Network.h"
#include "online/QoGameData.h"
#include "online/QoIServer.h"
#include "online/QoMailData.h"
#include "online/QoRecovery.h"
#include "online/QoTimer.h"

void QoInit::OnCreate() {
    if (!Platform::isInited) {
        Platform::Init();
        XkJni::CacheStartInterstitial();
        // The screen never sleeps: the window backend keeps the screen saver off.
        MvSta::Start("palisade");
    }
    engine::Runtime& rt = engine::Runtime::Get();
    if (rt.Find("Global")) return;
    engine::SceneObject* global = engine::Templates::Instantiate(globalTemplate);
    if (!global) global = engine::SceneObject::Create("Global");
    global->SetName("Global");
    global->KeepAcrossLoads();
    global->AddComponent<Network>();
    global->AddComponent<QoTimerMgr>();
    global->AddComponent<QoIServer>();
    global->AddComponent<QoGameConfig>();
    global->AddComponent<QoRecovery>();
    QoGameData* data = QoGameData::ShareInstance();
    if (QoRecovery* recovery = QoRecovery::current(); recovery && data) {
        recovery->timesDelegate = [] {
            return QoGameData::ShareInstance() ? QoGameData::ShareInstance()->GetTimes() : 0;
        };
        recovery->nextTimeStampDelegate = [] {
            return QoGameData::ShareInstance() ? QoGameData::ShareInstance()->GetNextTimeStamp() : 0.0;
        };
        recovery->eventTimesChanged = [](int value) {
            if (QoGameData* d = QoGameData::ShareInstance()) d->OnTimesChanged(value);
        };
        recovery->eventNextTimeStampChanged = [](double value) {
            if (QoGameData* d = QoGameData::ShareInstance()) d->OnNextTimeStampChanged(value);
        };
    }
    if (data && data->IsLogin()) {
        if (QoMailData* mail = QoMailData::S()) mail->ReadMail();
        if (data->IsFriendExpired()) data->UpdateFriends();
    }
}
