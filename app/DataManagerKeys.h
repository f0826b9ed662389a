#pragma once
// The settings-store keys of the player's data store, defined once for every file of DataManager.
namespace DataManagerKeys {

inline constexpr const char* kDailyTaskDate = "DAILYTASKDATE";
inline constexpr const char* kAdGuideList = "ADGUIDELIST";
inline constexpr const char* kFunctionExGuidePrefix = "FUNCTIONEXGUIDE_";
inline constexpr const char* kLastChallengeYear = "LASTCHALLENGEYEAR";
inline constexpr const char* kDailyChallengeList = "DAILYCHALLENGELIST";
inline constexpr const char* kMedalList = "MEDALLIST";
inline constexpr const char* kDailyTaskList = "DAILYTASKLIST";
// The days whose daily tasks were dealt ("yyyy-MM-dd" in date order, the latest ones kept): a
// clock that comes back to one of them deals nothing again.
inline constexpr const char* kDailyTaskDays = "DAILYTASKDAYS";
inline constexpr const char* kHearts = "keyHearts";
// The reward of a recorded win that the end-of-game chain has not paid yet: "experience,coins".
inline constexpr const char* kPendingWinReward = "PENDINGWINREWARD";

} // namespace DataManagerKeys
