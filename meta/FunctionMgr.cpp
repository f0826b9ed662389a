#include "meta/FunctionMgr.h"

#include "app/QoGameConfig.h"

void FunctionMgr::OnSingletonInit() {
    IsFunctionVersion2 = QoGameConfig::IsFunctionVersion2();
}

void FunctionMgr::RefreshVersionByCloud() {
    IsFunctionVersion2 = QoGameConfig::IsFunctionVersion2();
}
