#pragma once
// Registers the screens of the server-backed tasks (retain bonus, daily sign-in) with the panel
// manager and the template registry.
void RegisterRetainBonusTemplates();
void RegisterDailySignTemplates();
