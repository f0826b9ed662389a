#include "meta/MetaTemplates.h"

void RegisterMetaTemplates() {
    RegisterUpdateDialogTemplates();
}
