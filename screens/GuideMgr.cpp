#include "screens/GuideMgr.h"

#include "app/PlayerStorageMgr.h"
#include "app/QoGameConfig.h"

void GuideMgr::OnSingletonInit() {
    IsGuideVersion2 = QoGameConfig::IsForceGuideVersion2();
}

void GuideMgr::RefreshVersionByCloud() {
    IsGuideVersion2 = QoGameConfig::IsForceGuideVersion2();
}

void GuideMgr::RefreshCurrentGuideData(bool) {
    PlayerStorageMgr::S()->SaveGuideStep(-1, true, false);
}
