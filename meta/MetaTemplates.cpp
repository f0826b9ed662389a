#include "meta/MetaTemplates.h"

#include "meta/OnlineTaskTemplates.h"

void RegisterMetaTemplates() {
    RegisterUpdateDialogTemplates();
    RegisterRetainBonusTemplates();
    RegisterDailySignTemplates();
    RegisterJourneyTemplates();
}
