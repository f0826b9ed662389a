#pragma once
// The desktop stand-in's cloud-save service: accounts and device backups kept as JSON files in a
// folder (a synced folder works, and two data folders may share one). Every write is atomic (a
// temporary file renamed over the old one), so a kill during a push leaves the previous copy.
//
//   <folder>/accounts/<hash of the social user id>.json  {"data": backup, "delete_at": unix s}
//   <folder>/devices/<hash of the device id>.json         {"data": backup}
//
// A record that does not read (not JSON, or "data" not a text, "delete_at" not a number,
// "deleted" not a boolean) counts as absent, with a log line; creating the account again keeps a
// copy of the damaged file beside it.
//
// The answers have the members the game reads: "errcode"/"error" (0 on success), "err",
// "userid", "token", "data" and "statusInfo" {"status": 0 normal, 1 deleted, 2 pending,
// "leftTime": seconds}.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace desktop {

class DesktopCloud {
public:
    explicit DesktopCloud(std::string folder) : m_folder(std::move(folder)) {}

    const std::string& Folder() const { return m_folder; }
    bool Available() const { return !m_folder.empty(); }

    // The grace period of a deletion: 300 s on the debug address, 30 days otherwise.
    void SetDebug(bool debug) { m_debug = debug; }
    // The service's clock (Unix seconds) that deletions are timed by; the device clock unless set.
    void SetClock(std::function<double()> clock) { m_clock = std::move(clock); }
    double GracePeriod() const { return m_debug ? 300.0 : 2592000.0; }

    // The cloud user of a social identity; the account is created on first use.
    nlohmann::json Authorize(const std::string& socialUserId, const std::string& socialToken,
                             std::string& userId);
    nlohmann::json Pull(const std::string& userId);
    nlohmann::json Push(const std::string& userId, const std::string& backup);
    nlohmann::json PullDevice(const std::string& deviceId);
    nlohmann::json PushDevice(const std::string& deviceId, const std::string& backup);
    nlohmann::json Delete(const std::string& userId);
    nlohmann::json CancelDelete(const std::string& userId);
    nlohmann::json Status(const std::string& userId);

    static nlohmann::json Failure(int code, const std::string& why);

private:
    std::string AccountPath(const std::string& userId) const;
    std::string DevicePath(const std::string& deviceId) const;
    nlohmann::json ReadRecord(const std::string& path) const;
    bool WriteRecord(const std::string& path, const nlohmann::json& record) const;
    // Brings a pending deletion whose time has come to its end: the backup is erased.
    nlohmann::json Settle(const std::string& path, nlohmann::json& record) const;
    static nlohmann::json StatusBlock(int status, double leftTime);

    double Now() const;

    std::string m_folder;
    bool m_debug = false;
    std::function<double()> m_clock;
};

} // namespace desktop
