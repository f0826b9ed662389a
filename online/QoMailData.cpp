/*
 * Turns mail JSON into typed mail objects and keeps stored and server mails in two lists.
 * QoMail::Build makes the objects for both: ReadLocalMails fills localMails from the settings
 * store, and ReadMail starts a request whose reply ends in OnMail. OnMail takes over the server
 * list when the reply is accepted, then raises eventMail with the joined view from Mails() and a
 * success flag.
 */
#include "online/QoMailData.h"

#include "engine/Log.h"
#include "framework/PlayerPrefsMgr.h"
#include "online/QoIServer.h"

namespace {
constexpr const char* kChannel = "mail";

// Runs after the concrete object exists, so the type written here replaces the one a constructor
// set.
void ReadMailFields(QoMail& mail, const JsonData& json, int type) {
    mail._id = JsonHelper::GetString(json, "_id", "");
    mail.type = static_cast<QoMailType>(type);
    const JsonData* attachments = JsonHelper::GetJsonData(json, "attachments");
    if (attachments && attachments->is_array())
        for (const JsonData& a : *attachments)
            mail.attachments.push_back(QoMailAttachment::Build(a));
}
} // namespace

QoMailAttachment QoMailAttachment::Build(const JsonData& json) {
    QoMailAttachment a;
    a.id = JsonHelper::GetInt(json, "id", 0);
    a.num = JsonHelper::GetInt(json, "num", 0);
    a.type = JsonHelper::GetInt(json, "type", 0);
    return a;
}

// The type picks the class: 1 or 2 gives a QoMailUser, 3 a QoMailSystem. A missing type reads as 0
// and, like 4, gives null, so callers must test the result.
std::shared_ptr<QoMail> QoMail::Build(const JsonData& json) {
    const int type = JsonHelper::GetInt(json, "type", 0);
    std::shared_ptr<QoMail> mail;
    if (type == 1 || type == 2) {
        auto user = std::make_shared<QoMailUser>();
        if (const JsonData* u = JsonHelper::GetJsonData(json, "user"); u && u->is_object()) {
            user->user.uid = JsonHelper::GetString(*u, "uid", "");
            user->user.name = JsonHelper::GetString(*u, "name", "");
            user->user.picture = JsonHelper::GetString(*u, "picture", "");
        }
        mail = user;
    } else if (type == 3) {
        auto system = std::make_shared<QoMailSystem>();
        system->subType = static_cast<QoMailSystemType>(JsonHelper::GetInt(json, "subType", 0));
        mail = system;
    } else {
        return nullptr;
    }
    ReadMailFields(*mail, json, type);
    return mail;
}

std::shared_ptr<QoMailUser> QoMailUser::Build(const JsonData& json) {
    // Also null when the JSON is a mail of the other kind: type 3 builds a QoMailSystem, which
    // this cast turns into null.
    return std::dynamic_pointer_cast<QoMailUser>(QoMail::Build(json));
}

QoMailSystem::QoMailSystem() {
    type = QoMailType::QoMailTypeSystem;
}

std::shared_ptr<QoMailSystem> QoMailSystem::Build(const JsonData& json) {
    return std::dynamic_pointer_cast<QoMailSystem>(QoMail::Build(json));
}

QoMailData::~QoMailData() {
    // The handler set in ReadMail captures this object, so it must not outlive it.
    QoIServer::eventMail.Remove(this);
}

QoMailData* QoMailData::ShareInstance() {
    if (Kestrel::MonoSingleton::isApplicationQuit) return nullptr;
    return S();
}

void QoMailData::Reset() {
    mails.reset();
    localMails.clear();
    ReadLocalMails();
}

void QoMailData::ReadLocalMails() {
    const std::string text = PlayerPrefsMgr::GetString(kLocalMailsKey, "");
    if (text.empty()) return;
    auto json = JsonHelper::ToObject(text);
    if (!json) {
        engine::Log::Error(kChannel, "the stored local mails do not parse; none read");
        return;
    }
    if (!json->is_array()) return;
    for (const JsonData& m : *json) {
        // Null entries of unknown types count toward the limit as well.
        if (localMails.size() >= kMaxMails) break;
        localMails.push_back(QoMail::Build(m));
    }
}

void QoMailData::ReadMail() {
    // Subscribed before the routine starts, so that its answer finds the handler.
    QoIServer::eventMail.Set(this, [this](const auto& r, const auto& e, const auto& p) { OnMail(r, e, p); });
    if (QoIServer* server = QoIServer::current()) {
        server->StartRoutine(QoIServer::ReadMailRoutine());
    } else {
        OnMail(std::nullopt, std::string(QoIServer::kOfflineError), JsonData::object());
    }
}

void QoMailData::OnMail(const std::optional<JsonData>& result, const std::optional<std::string>& error,
                        const JsonData&) {
    QoIServer::eventMail.Remove(this);
    bool ok = !error && result.has_value();
    if (ok && result->is_object() && result->contains("mails")) {
        const JsonData& list = (*result)["mails"];
        // A list of 500 passes; 501 is refused and the earlier server mails stay.
        if (!list.is_array() || list.size() > kMaxMails) {
            engine::Log::Warning(kChannel, "mail reply refused: \"mails\" is not a list of at most 500");
            ok = false;
        } else if (list.empty()) {
            mails.reset();
        } else {
            QoMailList built;
            for (const JsonData& m : list)
                built.push_back(QoMail::Build(m));
            mails = std::move(built);
        }
    }
    eventMail.Invoke(Mails(), ok);
}

// With 2 local and 3 server mails the result holds 5. When both lists are empty it is the server
// value as it stands, usually none.
std::optional<QoMailList> QoMailData::Mails() const {
    const bool haveServer = mails && !mails->empty();
    if (haveServer && !localMails.empty()) {
        QoMailList joined = localMails;
        joined.insert(joined.end(), mails->begin(), mails->end());
        return joined;
    }
    if (haveServer) return mails;
    if (!localMails.empty()) return localMails;
    return mails;
}
