/*
 * Gathers the set-up of the application shell into one function that calls the separate
 * registration functions in a fixed order, from the sorting layers to the screen tour.
 */
#include "app/ShellTemplates.h"

#include "ads/AdTemplates.h"
#include "app/ScreenTour.h"
#include "app/UIKit.h"
#include "meta/MetaServices.h"
#include "meta/MetaTemplates.h"
#include "online/OnlineTemplates.h"
#include "screens/BottomPanelTemplate.h"
#include "screens/TopPanelTemplate.h"
#include "shop/ShopDialogTemplates.h"

// Holds no definitions of its own, so a new shell template takes effect through this path only
// once its Register function is called here. No call reports a result, so the sequence runs
// straight through.
void RegisterShellContent() {
    UIKit::DefineSortingLayers();
    RegisterScenes();
    RegisterGlobalResTemplate();
    RegisterLoadingTransitionTemplate();
    RegisterUIMgrTemplates();
    RegisterBlockPanelTemplate();
    RegisterCommonDialogTemplate();
    RegisterTextDialogTemplate();
    RegisterTextTipTemplate();
    RegisterLoadingIndicatorTemplate();
    RegisterTopPanelTemplate();
    RegisterBottomPanelTemplate();
    RegisterShopDialogTemplates();
    RegisterAccountIsDeleteDialogTemplate();
    RegisterAccountSelectDataTemplate();
    RegisterCancelDeleteAccountDialogTemplate();
    RegisterDeleteAccountDialogTemplate();
    RegisterFBRecoverSelectDialogTemplate();
    RegisterFBRecoverConfirmDialogTemplate();
    RegisterDeviceRecoverDialogTemplates();
    RegisterMetaTemplates();
    UIKit::RegisterTextIcons();
    ConnectMetaServices();
    RegisterAdTemplates();
    ScreenTour::Register();
}
