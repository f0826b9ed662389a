/*
 * Runs the separate registrations in turn, so one call makes the whole set of deal screens known
 * to the panel manager.
 */
#include "table/GameTemplates.h"

#include "table/TutorialDoneDialog.h"
#include "table/WinAnimations.h"

void RegisterGameTemplates() {
    RegisterGameHintPanelTemplate();
    RegisterBestScoreDialogTemplate();
    RegisterResultDialogTemplate();
    RegisterRuleDialogTemplates();
    RegisterPausePanelTemplate();
    RegisterBackDialogTemplate();
    WinAnimations::RegisterTemplates();
    TutorialDoneDialog::RegisterTemplates();
}
