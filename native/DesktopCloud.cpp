/*
 * Each call loads one record file, works on it and answers with JSON; no record is kept in memory
 * between calls. The account calls turn the user id into a path, read the record and pass it
 * through Settle before using or changing it, so a deletion that has come due takes effect at the
 * next call and needs no timer. Authorize creates accounts, while the other account calls answer
 * 404 without one. Device records have no account and no deletion state.
 */
#include "native/DesktopCloud.h"

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Sha256.h"
#include "engine/Time.h"

#include <cctype>
#include <cmath>

namespace desktop {

using engine::Files;

namespace {
constexpr const char* kChannel = "sdk";
constexpr int kNoAccount = 404;
constexpr int kWriteFailed = 500;
constexpr int kAccountDeleted = 410;

nlohmann::json Success() {
    return {{"errcode", 0}, {"error", 0}};
}
} // namespace

// The code goes into both members, so a caller may test either one.
nlohmann::json DesktopCloud::Failure(int code, const std::string& why) {
    return {{"errcode", code}, {"error", code}, {"err", why}};
}

nlohmann::json DesktopCloud::StatusBlock(int status, double leftTime) {
    return {{"status", status}, {"leftTime", leftTime}};
}

std::string DesktopCloud::AccountPath(const std::string& userId) const {
    // The user id is made here from a hash, but it also comes back from the game: only its hex
    // digits name a file, so no id reaches outside the folder.
    std::string safe;
    // For example "../a1" becomes "a1": the dots and the slash are dropped.
    for (char c : userId)
        if (std::isxdigit(static_cast<unsigned char>(c))) safe += c;
    return Files::Join(Files::Join(m_folder, "accounts"), safe + ".json");
}

// A device id may hold characters a file name cannot; its digest is plain hex, and the same id
// leads back to the same file.
std::string DesktopCloud::DevicePath(const std::string& deviceId) const {
    return Files::Join(Files::Join(m_folder, "devices"), engine::Sha256Hex(deviceId) + ".json");
}

double DesktopCloud::Now() const {
    // Whole seconds, so the stored deadlines and the remaining times have no fraction: 1000.9
    // counts as 1000.
    return std::floor(m_clock ? m_clock() : engine::Time::UnixNow());
}

// Returns null both for a missing file and for a damaged one. Authorize tells the two apart by
// asking whether the file exists; the other callers treat them alike.
nlohmann::json DesktopCloud::ReadRecord(const std::string& path) const {
    if (!Files::Exists(path)) return nullptr;
    auto text = Files::ReadFile(path, engine::Json::kMaxBytes);
    std::string why = "it cannot be read";
    auto parsed = text ? engine::Json::Parse(*text, &why) : std::nullopt;
    if (parsed && !parsed->is_object()) why = "not an object";
    if (parsed && parsed->is_object()) {
        const nlohmann::json& r = *parsed;
        // An absent key is not wrong, so the empty object of a new account passes; a key that is
        // present must have the right type.
        auto wrong = [&](const char* key, bool (nlohmann::json::*kind)() const noexcept) {
            auto it = r.find(key);
            return it != r.end() && !((*it).*kind)();
        };
        if (wrong("data", &nlohmann::json::is_string))
            why = "\"data\" is not a text";
        else if (wrong("delete_at", &nlohmann::json::is_number))
            why = "\"delete_at\" is not a number";
        else if (wrong("deleted", &nlohmann::json::is_boolean))
            why = "\"deleted\" is not a boolean";
        else
            return *parsed;
    }
    engine::Log::Error(kChannel, "cloud record " + path + " is damaged (" + why + "); it counts as absent");
    return nullptr;
}

bool DesktopCloud::WriteRecord(const std::string& path, const nlohmann::json& record) const {
    // The folder is the path up to its last slash, and it is created on demand, so the first write
    // needs no setup.
    std::string dir = path.substr(0, path.find_last_of('/'));
    if (!Files::EnsureDir(dir) || !Files::WriteFileAtomic(path, engine::Json::Dump(record))) {
        engine::Log::Error(kChannel, "cannot write the cloud record " + path);
        return false;
    }
    return true;
}

// Works out the deletion state and may change the caller's record, so it must run before the
// caller edits or writes that record. With delete_at 1300, a call at 1100 gives status 2 with 200
// s left; a call at 1300 gives status 1, because the deadline itself counts as passed.
nlohmann::json DesktopCloud::Settle(const std::string& path, nlohmann::json& record) const {
    auto at = record.find("delete_at");
    const double deleteAt = at != record.end() && at->is_number() ? at->get<double>() : 0.0;
    const double now = Now();
    if (auto deleted = record.find("deleted");
        deleted != record.end() && deleted->is_boolean() && deleted->get<bool>())
        return StatusBlock(1, 0);
    if (deleteAt > 0 && now >= deleteAt) {
        // Replaces the whole record, which drops the backup together with the deadline. If the
        // write fails, the file still has its old delete_at and the next call settles it again.
        record = {{"deleted", true}};
        WriteRecord(path, record);
        return StatusBlock(1, 0);
    }
    if (deleteAt > 0) return StatusBlock(2, deleteAt - now);
    return StatusBlock(0, 0);
}

nlohmann::json DesktopCloud::Authorize(const std::string& socialUserId, const std::string& socialToken,
                                       std::string& userId) {
    if (socialUserId.empty() || socialToken.empty()) return Failure(401, "no social identity");
    // Derived from the social id alone, so the same identity finds the same account again without
    // any lookup table.
    userId = engine::Sha256Hex("account:" + socialUserId).substr(0, 32);
    const std::string path = AccountPath(userId);
    nlohmann::json record = ReadRecord(path);
    // An account marked deleted still has a readable record, so it is not created anew here; the
    // reply carries status 1.
    if (record.is_null()) {
        if (Files::Exists(path)) {
            // A damaged record is replaced by a new account; the file as it was stays beside it.
            const std::string kept = path + ".corrupt-" + std::to_string(static_cast<long long>(Now()));
            if (auto old = Files::ReadFile(path, engine::Json::kMaxBytes)) Files::WriteFileAtomic(kept, *old);
        }
        record = nlohmann::json::object();
        if (!WriteRecord(path, record)) return Failure(kWriteFailed, "the cloud folder cannot be written");
    }
    nlohmann::json reply = Success();
    reply["userid"] = userId;
    reply["token"] = engine::Sha256Hex("token:" + userId + ":" + socialToken).substr(0, 32);
    reply["statusInfo"] = Settle(path, record);
    return reply;
}

nlohmann::json DesktopCloud::Pull(const std::string& userId) {
    const std::string path = AccountPath(userId);
    nlohmann::json record = ReadRecord(path);
    if (record.is_null()) return Failure(kNoAccount, "no such account");
    nlohmann::json reply = Success();
    // Settled before the data is read: once a deletion is due the backup is gone from the record
    // and the reply has an empty text.
    reply["statusInfo"] = Settle(path, record);
    auto data = record.find("data");
    reply["data"] = data != record.end() && data->is_string() ? data->get<std::string>() : std::string();
    return reply;
}

nlohmann::json DesktopCloud::Push(const std::string& userId, const std::string& backup) {
    const std::string path = AccountPath(userId);
    nlohmann::json record = ReadRecord(path);
    if (record.is_null()) return Failure(kNoAccount, "no such account");
    nlohmann::json status = Settle(path, record);
    // Only a finished deletion refuses the backup. During the grace period it is stored, delete_at
    // stays in the record, and the new backup is erased with it when the time comes.
    if (status["status"] == 1) return Failure(kAccountDeleted, "the account was deleted");
    record["data"] = backup;
    if (!WriteRecord(path, record)) return Failure(kWriteFailed, "the cloud folder cannot be written");
    nlohmann::json reply = Success();
    reply["data"] = backup;
    reply["statusInfo"] = status;
    return reply;
}

// A missing or damaged record is not an error here: the reply is a success with empty data.
nlohmann::json DesktopCloud::PullDevice(const std::string& deviceId) {
    nlohmann::json record = ReadRecord(DevicePath(deviceId));
    nlohmann::json reply = Success();
    auto data = record.is_object() ? record.find("data") : record.end();
    reply["data"] = record.is_object() && data != record.end() && data->is_string() ? data->get<std::string>()
                                                                                    : std::string();
    return reply;
}

nlohmann::json DesktopCloud::PushDevice(const std::string& deviceId, const std::string& backup) {
    if (!WriteRecord(DevicePath(deviceId), {{"data", backup}}))
        return Failure(kWriteFailed, "the cloud folder cannot be written");
    nlohmann::json reply = Success();
    reply["data"] = backup;
    return reply;
}

// Starts the grace period only for a normal account, so asking again does not extend it. With a
// 300 s period, a request at 1000 sets 1300, and a second one at 1100 reports 200 s left. A
// deleted account answers success with status 1.
nlohmann::json DesktopCloud::Delete(const std::string& userId) {
    const std::string path = AccountPath(userId);
    nlohmann::json record = ReadRecord(path);
    if (record.is_null()) return Failure(kNoAccount, "no such account");
    nlohmann::json status = Settle(path, record);
    if (status["status"] == 0) {
        record["delete_at"] = Now() + GracePeriod();
        if (!WriteRecord(path, record)) return Failure(kWriteFailed, "the cloud folder cannot be written");
        status = StatusBlock(2, GracePeriod());
    }
    nlohmann::json reply = Success();
    reply["statusInfo"] = status;
    return reply;
}

nlohmann::json DesktopCloud::CancelDelete(const std::string& userId) {
    const std::string path = AccountPath(userId);
    nlohmann::json record = ReadRecord(path);
    if (record.is_null()) return Failure(kNoAccount, "no such account");
    nlohmann::json status = Settle(path, record);
    if (status["status"] == 1) return Failure(kAccountDeleted, "the account was deleted");
    // Erasing an absent key does nothing, so cancelling on an account with no pending deletion
    // also succeeds.
    record.erase("delete_at");
    if (!WriteRecord(path, record)) return Failure(kWriteFailed, "the cloud folder cannot be written");
    nlohmann::json reply = Success();
    reply["statusInfo"] = StatusBlock(0, 0);
    return reply;
}

// Not purely a read: Settle writes the record when the deletion has come due.
nlohmann::json DesktopCloud::Status(const std::string& userId) {
    const std::string path = AccountPath(userId);
    nlohmann::json record = ReadRecord(path);
    if (record.is_null()) return Failure(kNoAccount, "no such account");
    nlohmann::json reply = Success();
    reply["statusInfo"] = Settle(path, record);
    return reply;
}

} // namespace desktop
