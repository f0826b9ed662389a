#pragma once
// Hands the player data store the retention services it calls: the feature gating and the level
// gains of the level-up reward and city tasks.
void ConnectMetaServices();
