/*
 * Backs up the settings store to the cloud and restores it along two paths, one through the social
 * login and one through the SDKAdjust device id; it also handles account deletion. RunStep drives
 * the login path: it starts the first missing step (login, authorisation, data) and is called
 * again once that step succeeds. Requests leave tickets in queues, so a reply finds its asker or
 * nobody. On the device path, OnAccept downloads until kIsSelectedSave is set, and uploads wait
 * for that flag. A restore checks the snapshot, stops the managers, replaces the store, saves and
 * asks for a restart.
 */
#include "online/TaskBackup.h"

#include "ads/LuckySpinPanel.h"
#include "app/DataManager.h"
#include "app/DataManagerKeys.h"
#include "app/PlayerStorageMgr.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "framework/EventSystem.h"
#include "framework/Messages.h"
#include "framework/PlayerPrefsMgr.h"
#include "meta/TasksMgr.h"
#include "native/MvAd.h"
#include "native/MvSta.h"
#include "native/SDKAdjust.h"
#include "native/SdkTA.h"
#include "native/TAData.h"
#include "native/XkJni.h"
#include "online/DeviceRecoverSelectDialog.h"
#include "online/QoReward.h"
#include "shop/IAPMgr.h"
#include "table/SavedGame.h"

#include <cmath>

namespace {
constexpr const char* kChannel = "TaskBackup";

// Subscriber tags of the two status handlers (the raw replies of authorisation and download).
constexpr int kStatusTag = 1;

// Calls a copy: the callback may replace its own slot.
void Call(const TaskBackup::AccountStatusCallback& slot, int status) {
    TaskBackup::AccountStatusCallback callback = slot;
    if (callback) callback(status);
}

int Now() {
    return static_cast<int>(std::floor(engine::Time::UnixNow()));
}

engine::SettingsStore& Store() {
    return engine::SettingsStore::Get();
}

float Stamp() {
    return Store().GetFloat(TaskBackup::kDeleteTimeStampKey, 0);
}
} // namespace

TaskBackup::~TaskBackup() {
    // The handlers set on these events capture this object, so they must be gone before it is.
    // Handlers set with kStatusTag have to be removed with the same tag.
    MvFacebook::eventLogin.Remove(this);
    MvCloud_V2::eventAuth.Remove(this);
    MvCloud_V2::eventCloudAuth.Remove(this, kStatusTag);
    MvCloud_V2::eventPushData.Remove(this);
    MvCloud_V2::eventPullData.Remove(this);
    MvCloud_V2::eventCloudPull.Remove(this, kStatusTag);
    MvCloud_V2::eventAccountStatusInfo.Remove(this);
    MvCloud_V2::eventDeleteAccount.Remove(this);
    MvCloud_V2::eventCancelDeleteAccount.Remove(this);
    MvCloud_V2::eventPushDeviceData.Remove(this);
    MvCloud_V2::eventPullDeviceData.Remove(this);
}

// ---- request tickets

bool TaskBackup::Current(const Ticket& t) const {
    // A slot holds the newest request of its chain. Asking again or cancelling changes the slot's
    // id, and that alone makes older tickets stale; nothing has to be called back from the
    // network.
    switch (t.chain) {
    case Chain::Login:
        return m_fbLoginCallback.id == t.id;
    case Chain::Upload:
        return m_fbUploadCallback.id == t.id;
    case Chain::Download:
        return m_fbDownloadCallback.id == t.id;
    case Chain::CloudAuth:
        return m_cloudAuthCallback.id == t.id;
    case Chain::Status:
        return m_accountStatusCallback.id == t.id;
    case Chain::Delete:
        return m_deleteAccountCallback.id == t.id;
    case Chain::Cancel:
        return m_cancelDeleteAccountCallback.id == t.id;
    }
    return false;
}

// The ticket is queued before the request goes out, so an answer that arrives during the call
// already finds it.
void TaskBackup::Send(std::deque<Ticket>& stream, Ticket ticket, const std::function<void()>& request) {
    stream.push_back(ticket);
    request();
}

// Replies carry no id, so they are matched by order: the front ticket belongs to the oldest
// request. This relies on one answer per request, in the order sent. A stale ticket is removed
// too, or later replies would shift: with A and B queued and A cancelled, the first reply uses up
// A and calls nobody, the second reaches B.
std::optional<TaskBackup::Ticket> TaskBackup::Answered(std::deque<Ticket>& stream) {
    if (stream.empty()) return std::nullopt;
    Ticket t = stream.front();
    stream.pop_front();
    if (Current(t)) return t;
    engine::Log::Info(kChannel, "a reply to a replaced or cancelled request calls nobody");
    return std::nullopt;
}

// ---- status rule

int TaskBackup::AccountStatusJsonData(const JsonData* reply) {
    static const JsonData kEmpty = JsonData::object();
    // A null reply or one that is not an object is read as {}, which has no error and no
    // statusInfo and so ends as Initvalue.
    const JsonData& o = reply && reply->is_object() ? *reply : kEmpty;
    int error = JsonHelper::GetInt(o, "error", 0);
    if (error != 0) return error;
    const JsonData* info = JsonHelper::GetJsonData(o, "statusInfo");
    if (!info || !info->is_object()) return static_cast<int>(AccountStatusEnum::Initvalue);
    int status = JsonHelper::GetInt(*info, "status", -1);
    float left = JsonHelper::GetFloat(*info, "leftTime", 0);
    // The stored deletion stamp follows the service: 0 and 1 remove it, 2 sets it to now plus the
    // seconds left. Any other status, or an error above, leaves the stamp alone, so
    // GetAccountStatusInfo can still fall back on it.
    if (status == 0 || status == 1) {
        PlayerPrefsMgr::DeleteKey(kDeleteTimeStampKey, false);
        PlayerPrefsMgr::Save();
    } else if (status == 2) {
        PlayerPrefsMgr::SetFloat(kDeleteTimeStampKey, left + static_cast<float>(Now()), false);
        PlayerPrefsMgr::Save();
    }
    return status;
}

// Turns "1.2.3" into 1 * 10000 + 2 * 100 + 3 = 10203, so that versions compare as numbers. A part
// that is empty, longer than six characters or not all digits gives none, which callers treat like
// a version that is too new. Digits in any other count than three parts, such as "1.2", give 0 and
// so pass as old.
std::optional<int> TaskBackup::VersionNumber(const JsonData& version) {
    if (!version.is_string()) return std::nullopt;
    const std::string text = version.get<std::string>();
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    std::vector<int> numbers;
    for (const std::string& p : parts) {
        if (p.empty() || p.size() > 6 || p.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        numbers.push_back(std::stoi(p));
    }
    if (numbers.size() != 3) return 0;
    return numbers[0] * 10000 + numbers[1] * 100 + numbers[2];
}

// Names that a restore leaves as they are on this device. A new key belongs here when it records
// something about this device, such as an order already paid out; otherwise a backup would replace
// it.
const std::vector<std::string>& TaskBackup::DeviceOnlyKeys() {
    static const std::vector<std::string> keys = {
        "SAVE_*", // the saved game
        SavedGame::kRoundInfo,
        MvAd::kConsentKey,
        kDeleteTimeStampKey,
        MvSta::kPay7DKey,
        DataManagerKeys::kPendingWinReward,
        "Task_15_SkipThisVersion",
        "Task_15_CachedDeviceId",
        IAPMgr::kGrantedKey, // the orders granted here: another list would pay them again
        IAPMgr::kPricesKey,
        LuckySpinPanel::kRetainPaidKey, // this device's server reward, paid here
        QoRewardMgr::kClaimKey,         // and its claim on the way
    };
    return keys;
}

// Both restore paths use these rules, first for CheckSnapshot and then for Recover. A backup must
// hold COIN and EXP as integers and the last version as a string.
PlayerPrefsMgr::RestoreRules TaskBackup::RestoreRules() {
    using Kind = PlayerPrefsMgr::ValueType;
    PlayerPrefsMgr::RestoreRules rules;
    rules.keepOnDevice = DeviceOnlyKeys();
    rules.required = {{"COIN", Kind::Int}, {"EXP", Kind::Int}, {kLastVersionKey, Kind::String}};
    rules.boundInt = &PlayerStorageMgr::BoundStoredInt;
    return rules;
}

// ---- task hooks

void TaskBackup::OnVersionUpgrade(const std::string& oldVersion) {
    BasicTask::OnVersionUpgrade(oldVersion);
    // A backup skipped as too new may be readable by the upgraded game, so the download is allowed
    // again.
    SetSettingBool(kSkipThisVersion, false, false, false);
}

// Looks for a device backup until the save has been settled, unless this version has already met a
// backup it cannot read.
void TaskBackup::OnAccept() {
    if (!GetSettingBool(kIsSelectedSave, false) && !GetSettingBool(kSkipThisVersion, false))
        DeviceDownloadStart(true);
}

void TaskBackup::OnStart() {
    OnAccept();
}

// Waits for the device id. BackupWithDeviceID and DeviceDownloadStart set m_isAdjustLogin when the
// id is still empty; here the id is asked for again after each interval, and m_isUpload tells
// which of the two to resume.
void TaskBackup::OnUpdateTime() {
    if (!m_isAdjustLogin) return;
    TasksMgr* tasks = TasksMgr::S();
    // Without a task manager a call counts as one second.
    m_adjustCurrentLoginDuration += tasks ? tasks->GetDeltaTime() : 1.0f;
    if (m_adjustCurrentLoginDuration < kAdjustRefereshInterval) return;
    m_adjustCurrentLoginDuration = 0;
    // Cleared before the id is used, because the two calls below set it again themselves if they
    // find no id.
    m_isAdjustLogin = false;
    m_adjustCurrentLoginTimes += 1;
    std::string id = SDKAdjust::AdjustGetAdid();
    if (!id.empty()) {
        // The resumed call fetches the id anew and repeats its own checks, so nothing is passed on
        // from here.
        if (m_isUpload)
            BackupWithDeviceID();
        else
            DeviceDownloadStart(false);
    } else if (m_adjustCurrentLoginTimes <= kAdjustRefereshTimes) {
        m_isAdjustLogin = true;
        m_adjustCurrentLoginDuration = 0;
    }
}

// ---- social login

bool TaskBackup::GetFBIsLogin() const {
    // Being logged in is not enough: the stored token must also be valid.
    return MvFacebook::IsLogin() && MvFacebook::Token(MvFacebook::GetToken()).isValid();
}

// A second call replaces the callback of the first, which is then never called.
void TaskBackup::FbLogin(FBCallback callback) {
    m_fbLoginCallback = {NewId(), std::move(callback)};
    m_isInnerFbLogin = false;
    StartLogin({Chain::Login, m_fbLoginCallback.id});
}

const char* TaskBackup::LoginFailureTerm() {
    return MvFacebook::ISFacebookSupported() ? "FBLoginError" : "NoSocialLogin";
}

// The login itself goes on. Its answer finds a ticket that no longer matches the slot and is
// dropped in OnLogin.
void TaskBackup::CancelFBLogin() {
    m_fbLoginCallback = {};
}

void TaskBackup::StartLogin(Ticket ticket) {
    // The front answers a login once, whatever number of logins was asked: the latest asker takes it.
    m_loginTicket = ticket;
    // Set before Login, so an answer given during that call is not lost.
    MvFacebook::eventLogin.Set(this, [this](const MvFacebook::Token& token) { OnLogin(token); });
    MvFacebook::Login();
}

void TaskBackup::OnLogin(const MvFacebook::Token& token) {
    // The handler and the ticket are cleared first, because the code below may start another login
    // that sets both again.
    MvFacebook::eventLogin.Remove(this);
    std::optional<Ticket> ticket = m_loginTicket;
    m_loginTicket.reset();
    if (!ticket || !Current(*ticket)) return;
    // A login started inside an upload or download resumes that chain at its next step; a failed
    // one ends the chain with false.
    if (ticket->chain == Chain::Upload || ticket->chain == Chain::Download) {
        if (token.isValid())
            RunStep(ticket->chain);
        else
            FinishChain(ticket->chain, false);
        return;
    }
    // The slot is emptied before the callback runs, so the callback can call FbLogin again without
    // its new request being wiped.
    FBCallback done = std::move(m_fbLoginCallback.callback);
    m_fbLoginCallback = {};
    if (done) done(token.isValid());
}

// ---- upload and download

void TaskBackup::FBUpload(FBCallback callback) {
    // The new id makes replies to an earlier upload stale, and the earlier callback is dropped.
    m_fbUploadCallback = {NewId(), std::move(callback)};
    RunStep(Chain::Upload);
}

// Also forgets the downloaded backup, so GetFBCloudData gives none and FBRecover refuses until the
// next download.
void TaskBackup::CancelFBUpload() {
    m_fbUploadCallback = {};
    m_fbCloudJsonData.reset();
}

void TaskBackup::FBDownload(FBCallback callback) {
    m_fbDownloadCallback = {NewId(), std::move(callback)};
    RunStep(Chain::Download);
}

void TaskBackup::CancelFBDownload() {
    m_fbDownloadCallback = {};
    m_fbCloudJsonData.reset();
}

// Starts the first step that is still missing and returns; OnLogin and OnAuth come back here when
// theirs has succeeded. A player with a valid token who is not authorised therefore passes through
// twice: once to authorise, once to push or pull.
void TaskBackup::RunStep(Chain chain) {
    const bool upload = chain == Chain::Upload;
    m_isUpload = upload;
    // Built from the slot's present id, so a chain replaced in the meantime cannot continue under
    // the old ticket.
    const Ticket ticket{chain, upload ? m_fbUploadCallback.id : m_fbDownloadCallback.id};
    MvFacebook::Token token =
        MvFacebook::IsLogin() ? MvFacebook::Token(MvFacebook::GetToken()) : MvFacebook::Token();
    if (!token.isValid()) {
        m_isInnerFbLogin = true;
        StartLogin(ticket);
        return;
    }
    if (!MvCloud_V2::IsAuthorized()) {
        Authorise(ticket);
        return;
    }
    if (upload)
        Push(ticket);
    else
        Pull(ticket);
}

// Ends an upload or download. As in OnLogin, the slot is cleared before the callback, which may
// start the next chain at once.
void TaskBackup::FinishChain(Chain chain, bool success) {
    Slot<FBCallback>& slot = chain == Chain::Upload ? m_fbUploadCallback : m_fbDownloadCallback;
    FBCallback done = std::move(slot.callback);
    slot = {};
    if (done) done(success);
}

void TaskBackup::Authorise(Ticket ticket) {
    MvFacebook::Token token(MvFacebook::GetToken());
    MvCloud_V2::eventAuth.Set(this, [this](const MvCloud_V2::AuthData& reply) { OnAuth(reply); });
    // The raw reply of the same request updates AccountStatus under its own tag, whether or not
    // the asker is still waiting.
    MvCloud_V2::eventCloudAuth.Set(
        this, [this](const JsonData* reply) { AccountStatus = AccountStatusJsonData(reply); }, kStatusTag);
    Send(m_authStream, ticket,
         [&] { MvCloud_V2::AuthFacebook(token.userId.value_or(""), token.token.value_or("")); });
}

void TaskBackup::OnAuth(const MvCloud_V2::AuthData& reply) {
    std::optional<Ticket> ticket = Answered(m_authStream);
    // The handlers stay while other authorisations are on their way; their replies need them.
    if (m_authStream.empty()) {
        MvCloud_V2::eventAuth.Remove(this);
        MvCloud_V2::eventCloudAuth.Remove(this, kStatusTag);
    }
    if (!ticket) return;
    if (ticket->chain == Chain::CloudAuth) {
        Kestrel::EventSystem::S()->Send(Kestrel::eGameMessage::RefreshSettings);
        // The slot stays until CancelAccountData or the next authorisation; this reply is spent.
        if (m_cloudAuthCallback.callback) {
            FBCallback done = m_cloudAuthCallback.callback;
            // The changed id marks the ticket as used, while the callback remains stored. The
            // callback itself was copied, because it may call CancelAccountData or CloudAuth and
            // so replace the slot.
            m_cloudAuthCallback.id = 0;
            done(reply.IsSucceed());
        }
        return;
    }
    if (reply.IsSucceed())
        RunStep(ticket->chain);
    else
        FinishChain(ticket->chain, false);
}

void TaskBackup::Push(Ticket ticket) {
    const std::string snapshot = PlayerPrefsMgr::Backup();
    // With nothing to back up, the chain ends as a success and no request is sent.
    if (snapshot.empty()) {
        FinishChain(Chain::Upload, true);
        return;
    }
    MvCloud_V2::eventPushData.Set(this, [this](const MvCloud_V2::CloudData& reply) { OnPush(reply); });
    Send(m_pushStream, ticket, [&] { MvCloud_V2::PushData(snapshot, true); });
}

void TaskBackup::OnPush(const MvCloud_V2::CloudData& reply) {
    std::optional<Ticket> ticket = Answered(m_pushStream);
    // Removed before the callback can run, so a new upload started from it keeps the handler it
    // sets.
    if (m_pushStream.empty()) MvCloud_V2::eventPushData.Remove(this);
    if (ticket) FinishChain(Chain::Upload, reply.IsSucceed());
}

void TaskBackup::Pull(Ticket ticket) {
    MvCloud_V2::eventPullData.Set(this, [this](const MvCloud_V2::CloudData& reply) { OnPull(reply); });
    MvCloud_V2::eventCloudPull.Set(
        this, [this](const JsonData* reply) { AccountStatus = AccountStatusJsonData(reply); }, kStatusTag);
    Send(m_pullStream, ticket, [] { MvCloud_V2::PullData(); });
}

void TaskBackup::OnPull(const MvCloud_V2::CloudData& reply) {
    std::optional<Ticket> ticket = Answered(m_pullStream);
    if (m_pullStream.empty()) {
        MvCloud_V2::eventPullData.Remove(this);
        MvCloud_V2::eventCloudPull.Remove(this, kStatusTag);
    }
    if (!ticket) return;
    const bool ok = reply.IsSucceed();
    if (ok) {
        // The backup is copied and kept for GetFBCloudData and FBRecover. A successful reply
        // without JSON clears the earlier copy, and the chain still reports success.
        const JsonData* json = reply.Json();
        m_fbCloudJsonData = json ? std::optional<JsonData>(*json) : std::nullopt;
    }
    FinishChain(Chain::Download, ok);
}

// ---- summaries and the restore

std::optional<TaskBackup::DataSummary> TaskBackup::GetFBCloudData() const {
    // None means there is no backup this game can offer: nothing downloaded, an empty object,
    // COIN, EXP or the version missing, or a version that is unreadable or newer than
    // kDataVersion.
    if (!m_fbCloudJsonData) return std::nullopt;
    const JsonData& json = *m_fbCloudJsonData;
    // An empty object dumps as "{}", two characters.
    if (engine::Json::Dump(json).size() <= 2 || !json.is_object()) return std::nullopt;
    if (!json.contains("COIN") || !json.contains("EXP")) return std::nullopt;
    auto version = json.find(kLastVersionKey);
    if (version == json.end()) return std::nullopt;
    std::optional<int> number = VersionNumber(*version);
    // kDataVersion has to stay in dotted-digit form, because its parsed value is dereferenced
    // here.
    if (!number || *number > *VersionNumber(JsonData(kDataVersion))) return std::nullopt;
    DataSummary summary;
    summary.coins = JsonHelper::GetInt(json, "COIN", -1);
    DataManager* data = DataManager::S();
    // The level is worked out from EXP together with the backup's own version, not this game's.
    // Without a DataManager it is 1.
    summary.rank =
        data ? data->GetLevelOfExp(JsonHelper::GetInt(json, "EXP", -1), version->get<std::string>()) : 1;
    return summary;
}

TaskBackup::DataSummary TaskBackup::GetLocalData() const {
    DataSummary summary;
    DataManager* data = DataManager::S();
    summary.coins = data ? data->CoinNum() : 0;
    summary.rank = data ? data->Level() : 1;
    return summary;
}

// Restores the backup of the last download. False means nothing was changed, because the checks
// come before the managers are stopped or the store is touched.
bool TaskBackup::FBRecover() {
    if (!m_fbCloudJsonData || m_fbCloudJsonData->dump().size() <= 2) return false;
    std::string why;
    const PlayerPrefsMgr::RestoreRules rules = RestoreRules();
    if (!PlayerPrefsMgr::CheckSnapshot(*m_fbCloudJsonData, rules, &why)) {
        engine::Log::Error(kChannel, "the downloaded backup " + why + "; nothing restored");
        return false;
    }
    // The managers stop before the store is replaced, so they do not go on working with values
    // that are about to change.
    if (TasksMgr* tasks = TasksMgr::S()) tasks->OnStop();
    if (DataManager* data = DataManager::S()) data->StopRunning();
    PlayerPrefsMgr::Recover(*m_fbCloudJsonData, rules);
    // Set after Recover, so that the flag is part of the restored store. The immediate save then
    // comes before the restart is asked for.
    SetSettingBool(kIsSelectedSave, true);
    PlayerPrefsMgr::Save(true);
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RestartApp);
    return true;
}

// ---- the device path

std::string TaskBackup::cachedDeviceId() const {
    return GetSettingString(kCachedDeviceId, "");
}

void TaskBackup::TestMessage(const std::string& text) {
    if (XkJni::IsTestOn("TestBackup")) XkJni::Toast(text);
}

// Uploads wait until the save is settled; otherwise a fresh install could overwrite the cloud
// backup before the player has chosen. The request is counted even when it goes no further.
void TaskBackup::BackupWithDeviceID() {
    ++m_nBackupRequests;
    if (!GetSettingBool(kIsSelectedSave, false)) return;
    m_isUpload = true;
    std::string id = SDKAdjust::AdjustGetAdid();
    if (id.empty()) {
        // Hands over to OnUpdateTime, which calls back here when the id arrives. The counters
        // restart, so this request gets its full number of tries.
        m_isAdjustLogin = true;
        m_adjustCurrentLoginDuration = 0;
        m_adjustCurrentLoginTimes = 0;
        return;
    }
    if (bDeviceBackup)
        DeviceUpload(id);
    else
        SetSettingString(kCachedDeviceId, id, false, false);
}

void TaskBackup::DeviceDownloadStart(bool checkSettings) {
    (void)checkSettings; // the callers made the setting checks
    m_isUpload = false;
    std::string id = SDKAdjust::AdjustGetAdid();
    if (id.empty()) {
        m_isAdjustLogin = true;
        m_adjustCurrentLoginDuration = 0;
        m_adjustCurrentLoginTimes = 0;
        return;
    }
    if (bDeviceBackup) DeviceDownload(id);
}

void TaskBackup::DeviceUpload(const std::string& deviceId) {
    const std::string snapshot = PlayerPrefsMgr::Backup();
    if (snapshot.empty()) {
        TestMessage("Device Cloud backup data is null.");
        return;
    }
    MvCloud_V2::eventPushDeviceData.Set(this, [](const MvCloud_V2::CloudData& reply) {
        // Looks the instance up anew instead of capturing it, so the handler holds no pointer to
        // this object.
        if (TaskBackup* self = TaskBackup::S()) MvCloud_V2::eventPushDeviceData.Remove(self);
        TestMessage(reply.IsSucceed() ? std::string("Device Cloud backup finished.")
                                      : "Device Cloud backup error: " + std::to_string(reply.errorCode));
    });
    SetSettingString(kCachedDeviceId, deviceId, false, false);
    MvCloud_V2::PushDeviceData(deviceId, snapshot);
}

// Fetches the device's backup and decides what becomes of it: a failure changes no flag, a missing
// backup settles the save, an unreadable or newer one is skipped, and a usable one is put to the
// player in a dialog.
void TaskBackup::DeviceDownload(const std::string& deviceId) {
    MvCloud_V2::eventPullDeviceData.Set(this, [this](const MvCloud_V2::CloudData& reply) {
        MvCloud_V2::eventPullDeviceData.Remove(this);
        // The flags stay as they are, so a later OnAccept tries again.
        if (!reply.IsSucceed()) {
            TestMessage("Device Cloud restore error: " + std::to_string(reply.errorCode));
            return;
        }
        const JsonData* json = reply.Json();
        if (reply.IsEmpty() || !json || !json->is_object() || !json->contains("COIN") ||
            !json->contains("EXP")) {
            // There is nothing to choose from, so the local save counts as chosen: OnAccept stops
            // downloading and uploads may begin.
            SetSettingBool(kIsSelectedSave, true);
            return;
        }
        auto version = json->find(kLastVersionKey);
        std::optional<int> number = version != json->end() ? VersionNumber(*version) : std::nullopt;
        if (!number || *number > *VersionNumber(JsonData(kDataVersion))) {
            // OnAccept stops asking until the next version upgrade. The save is not marked as
            // chosen, so BackupWithDeviceID still refuses and does not overwrite that backup.
            SetSettingBool(kSkipThisVersion, true, false, false);
            return;
        }
        DeviceRecoverSelectDialog::DataSummary cloud, local;
        cloud.coins = JsonHelper::GetInt(*json, "COIN", -1);
        DataManager* data = DataManager::S();
        cloud.rank =
            data ? data->GetLevelOfExp(JsonHelper::GetInt(*json, "EXP", -1), version->get<std::string>()) : 1;
        local.coins = data ? data->CoinNum() : 0;
        local.rank = data ? data->Level() : 1;
        std::string accountId;
        DataManager::ParseBackedupAccountID(*json, accountId);
        // Copied into the dialog's callback, because the player answers after this handler has
        // returned.
        JsonData backup = *json;
        DeviceRecoverSelectDialog::Show(
            cloud, local,
            [backup, accountId](bool useCloud) {
                if (TaskBackup* self = TaskBackup::S())
                    self->OnDeviceRecoverChoice(useCloud, backup, accountId);
            },
            cachedDeviceId());
    });
    SetSettingString(kCachedDeviceId, deviceId, false, false);
    MvCloud_V2::PullDeviceData(deviceId);
}

// Carries out the player's answer. Keeping the local save sends an analytics event and changes no
// data; taking the cloud save follows the same order as FBRecover: check, stop, replace, save,
// restart.
void TaskBackup::OnDeviceRecoverChoice(bool useCloud, const JsonData& json, const std::string& accountId) {
    SetSettingBool(kIsSelectedSave, true);
    if (!useCloud) {
        TAData::Event::Send(TAData::Event::account_giveup_old{accountId});
        return;
    }
    const PlayerPrefsMgr::RestoreRules rules = RestoreRules();
    std::string why;
    if (!PlayerPrefsMgr::CheckSnapshot(json, rules, &why)) {
        engine::Log::Error(kChannel, "the device backup " + why + "; nothing restored");
        return;
    }
    TakeOverAnalytics(json, "云端数据恢复，原账号开启TA上传，新安装SdkTa随机关闭，手动开启TA",
                      "云端数据恢复，原账号关闭TA上传，新安装SdkTa随即开启，手动关闭TA", "auto_recover");
    if (TasksMgr* tasks = TasksMgr::S()) tasks->OnStop();
    if (DataManager* data = DataManager::S()) data->StopRunning();
    PlayerPrefsMgr::Recover(json, rules);
    // Set a second time, because Recover may have replaced the value written above.
    SetSettingBool(kIsSelectedSave, true);
    PlayerPrefsMgr::Save(true);
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RestartApp);
}

void TaskBackup::TakeOverAnalytics(const JsonData& backup, const char* enabledToast,
                                   const char* disabledToast, const std::string& reason) {
    // 1 turns analytics on and 0 turns it off when the present state differs; any other value
    // leaves it alone.
    const int flag = DataManager::ParseBackedupCanUpload(backup);
    if (flag == 1 && !SdkTA::GetIsEnabled()) {
        SdkTA::Enable(true);
        if (XkJni::IsTestOn("TATest")) XkJni::Toast(enabledToast);
    } else if (flag == 0 && SdkTA::GetIsEnabled()) {
        SdkTA::Enable(false);
        if (XkJni::IsTestOn("TATest")) XkJni::Toast(disabledToast);
    }
    std::string accountId;
    DataManager::ParseBackedupAccountID(backup, accountId);
    // Sent before Logout, while the account being given up is still logged in. The backup's
    // account follows, if it has one.
    TAData::Event::Send(TAData::Event::account_giveup_current{accountId, reason});
    SdkTA::Logout();
    if (!accountId.empty()) SdkTA::Login(accountId);
}

// ---- account lifecycle

void TaskBackup::MvCloudDebug(bool isDebug) {
    const bool debug = isDebug && XkJni::IsTestOn("MvCloudDebug");
    // Seconds from a local deletion request until it falls due: 300 is five minutes, 2592000 is 30
    // days (30 * 86400). Debug needs both the argument and the test switch.
    del_timeStamp = debug ? 300 : 2592000;
    MvCloud_V2::SetCloudUrl(debug);
}

// Authorises without moving any data. A player who is not logged in gets false before this
// returns, and no request is sent.
void TaskBackup::CloudAuth(FBCallback callback) {
    m_cloudAuthCallback = {NewId(), std::move(callback)};
    if (!GetFBIsLogin()) {
        FBCallback done = m_cloudAuthCallback.callback;
        m_cloudAuthCallback.id = 0;
        if (done) done(false);
        return;
    }
    Authorise({Chain::CloudAuth, m_cloudAuthCallback.id});
}

// Replies still on their way find no matching ticket and call nobody, though a status reply still
// updates the stored stamp.
void TaskBackup::CancelAccountData() {
    m_cloudAuthCallback = {};
    m_accountStatusCallback = {};
}

// A logged-in player's status comes from the cloud, with the stored stamp as a fallback; without a
// login the stamp alone decides, and this is where a deletion that has fallen due wipes the data.
void TaskBackup::GetAccountStatusInfo(AccountStatusCallback callback) {
    m_accountStatusCallback = {NewId(), std::move(callback)};
    if (GetFBIsLogin()) {
        MvCloud_V2::eventAccountStatusInfo.Set(this, [this](const JsonData* reply) {
            std::optional<Ticket> ticket = Answered(m_statusStream);
            if (m_statusStream.empty()) MvCloud_V2::eventAccountStatusInfo.Remove(this);
            // Read even for a stale ticket, because this call also updates the stored stamp.
            int status = AccountStatusJsonData(reply);
            if (status < 0 || status > 2) {
                // The cloud could not say: the local stamp decides, and nothing is wiped here.
                const float stamp = Stamp();
                // No stamp gives 0, a stamp still ahead gives 2, a passed one gives 1.
                status = stamp != 0 ? (static_cast<float>(Now()) < stamp ? 2 : 1) : 0;
            }
            if (ticket) Call(m_accountStatusCallback.callback, status);
        });
        Send(m_statusStream, {Chain::Status, m_accountStatusCallback.id},
             [] { MvCloud_V2::GetAccountStatus(); });
        return;
    }
    int status = static_cast<int>(AccountStatusEnum::Normal);
    const float stamp = Stamp();
    if (stamp > 0) {
        if (static_cast<float>(Now()) < stamp) {
            status = static_cast<int>(AccountStatusEnum::Deleting);
        } else if (XkJni::GetServerTime() < static_cast<double>(stamp)) {
            // The device clock says the deletion is due, the service's clock does not: a clock set
            // ahead never wipes the player's data.
            engine::Log::Warning(kChannel, "the deletion is due by the device clock only; kept pending");
            status = static_cast<int>(AccountStatusEnum::Deleting);
        } else {
            // Reached when both the device clock and the service's clock are past the stamp.
            PlayerPrefsMgr::DeleteAllData();
            status = static_cast<int>(AccountStatusEnum::Deleted);
        }
    }
    Call(m_accountStatusCallback.callback, status);
}

// Asks the cloud to delete the account of a logged-in player. Without a login nothing is deleted
// yet: a stamp is stored, and GetAccountStatusInfo acts on it once it has passed.
void TaskBackup::onDeleteAccount(AccountStatusCallback callback) {
    m_deleteAccountCallback = {NewId(), std::move(callback)};
    const bool loggedIn = GetFBIsLogin();
    TAData::Event::data_delete event;
    event.delete_stats = loggedIn ? "fb_user" : "local_user";
    TAData::Event::Send(event);
    if (loggedIn) {
        MvCloud_V2::eventDeleteAccount.Set(this, [this](const JsonData* reply) {
            std::optional<Ticket> ticket = Answered(m_deleteStream);
            if (m_deleteStream.empty()) MvCloud_V2::eventDeleteAccount.Remove(this);
            int status = AccountStatusJsonData(reply);
            if (ticket) Call(m_deleteAccountCallback.callback, status);
        });
        Send(m_deleteStream, {Chain::Delete, m_deleteAccountCallback.id},
             [] { MvCloud_V2::DeleteAccount(); });
        return;
    }
    // With 300 seconds of delay, a request at 1000 falls due at 1300.
    PlayerPrefsMgr::SetFloat(kDeleteTimeStampKey,
                             static_cast<float>(Now()) + static_cast<float>(del_timeStamp), false);
    // The stamp reaches the disk before the game quits.
    PlayerPrefsMgr::Save(true);
    Call(m_deleteAccountCallback.callback, static_cast<int>(AccountStatusEnum::Deleting));
}

// Withdraws a pending deletion, in the cloud for a logged-in player and otherwise by removing the
// local stamp, which succeeds at once with status 0.
void TaskBackup::onCancelDeleteAccount(AccountStatusCallback callback) {
    m_cancelDeleteAccountCallback = {NewId(), std::move(callback)};
    const bool loggedIn = GetFBIsLogin();
    TAData::Event::cancel_delete event;
    event.cancel_stats = loggedIn ? "fb_user" : "local_user";
    TAData::Event::Send(event);
    if (loggedIn) {
        MvCloud_V2::eventCancelDeleteAccount.Set(this, [this](const JsonData* reply) {
            std::optional<Ticket> ticket = Answered(m_cancelStream);
            if (m_cancelStream.empty()) MvCloud_V2::eventCancelDeleteAccount.Remove(this);
            int status = JsonHelper::GetInt(reply, "error", 0);
            if (ticket) Call(m_cancelDeleteAccountCallback.callback, status);
            // The stamp goes only when the service reports no error, and it goes even if the
            // caller has been replaced, because the account is no longer due for deletion.
            if (status == 0) {
                PlayerPrefsMgr::DeleteKey(kDeleteTimeStampKey, false);
                PlayerPrefsMgr::Save(true);
            }
        });
        Send(m_cancelStream, {Chain::Cancel, m_cancelDeleteAccountCallback.id},
             [] { MvCloud_V2::CancelDeleteAccount(); });
        return;
    }
    Call(m_cancelDeleteAccountCallback.callback, 0);
    PlayerPrefsMgr::DeleteKey(kDeleteTimeStampKey, false);
    PlayerPrefsMgr::Save(true);
}
