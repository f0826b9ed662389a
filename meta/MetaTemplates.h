#pragma once
// Registers the templates of the retention screens with the panel manager.
void RegisterMetaTemplates();
void RegisterUpdateDialogTemplates();
void RegisterJourneyTemplates();
