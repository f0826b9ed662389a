/*
 * Calls the registration functions one after another; RegisterTestDialogTemplate and
 * RegisterJourneyTemplates are not among them and need their own calls.
 */
#include "meta/MetaTemplates.h"

#include "meta/DailyChallengePanel.h"
#include "meta/DailyTaskDialog.h"
#include "meta/OnlineTaskTemplates.h"
#include "meta/StatisticsDialogs.h"

void RegisterMetaTemplates() {
    RegisterUpdateDialogTemplates();
    RegisterRetainBonusTemplates();
    RegisterDailySignTemplates();
    RegisterDailyTaskTemplates();
    RegisterDailyChallengeTemplates();
    RegisterStatisticsTemplates();
}
