#pragma once
// The front of the native game-progress plug-in: levels played, left and ended, the player level,
// and an account-id event raised by the native data-change message.
#include "engine/Event.h"

#include <functional>
#include <optional>
#include <string>

class MvGamePlugin {
public:
    using AccountIdCallback = std::function<void(const std::optional<std::string>& accountId)>;
    static inline engine::Event<const std::optional<std::string>&> eventAccountId;

    static void OnPlayLevel(int levelId, int winCount, const std::string& extra);
    static void OnExitLevel(int levelId, int winCount, const std::string& extra);
    static void OnLevelEnd(int levelId, bool passed, int winCount, const std::string& extra);
    static void OnUserLevel(int level);
    // Raises eventAccountId when it has a subscriber.
    static void OnAccountIdChanged(const std::optional<std::string>& accountId);
};

class MvGamePlugin_Android {
public:
    static void OnPlayLevel(int levelId, int winCount, const std::string& extra);
    static void OnExitLevel(int levelId, int winCount, const std::string& extra);
    static void OnLevelEnd(int levelId, bool passed, int winCount, const std::string& extra);
    static void OnUserLevel(int level);
};
