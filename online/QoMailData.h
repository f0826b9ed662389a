#pragma once
// The mail box of the social template: the device's mail read from the game server, joined with
// the mails kept in the settings store (key "QoMailData", a JSON array; nothing writes it).
#include "engine/Event.h"
#include "framework/JsonHelper.h"
#include "framework/Singleton.h"
#include "online/QoAccount.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class QoMailType {
    QoMailTypeUnkown = 0,
    QoMailTypeHeartReq = 1,
    QoMailTypeHeartGive = 2,
    QoMailTypeSystem = 3
};
enum class QoMailSystemType {
    QoMailSystemTypeUnkown = 0,
    QoMailSystemTypeRewardLogin = 1,
    QoMailSystemTypeRewardShare = 2,
    QoMailSystemTypeRewardInvited = 3,
};
enum class QoMailAttachmentType {
    QoMailAttachmentTypeUnkown = 0,
    QoMailAttachmentTypeCoin = 1,
    QoMailAttachmentTypeHeart = 2,
    QoMailAttachmentTypeTool = 3,
};

struct QoMailAttachment {
    int id = 0;
    int num = 0;
    int type = 0;
    static QoMailAttachment Build(const JsonData& json);
};

struct QoMail {
    virtual ~QoMail() = default;
    std::string _id;
    std::string uid;
    QoMailType type = QoMailType::QoMailTypeUnkown;
    std::vector<QoMailAttachment> attachments;

    // A mail of type 1 or 2 (a player's) or 3 (the system's); none for any other type.
    static std::shared_ptr<QoMail> Build(const JsonData& json);
};

struct QoMailUser : QoMail {
    QoAccount user;
    static std::shared_ptr<QoMailUser> Build(const JsonData& json);
};

struct QoMailSystem : QoMail {
    QoMailSystemType subType = QoMailSystemType::QoMailSystemTypeUnkown;
    QoMailSystem();
    static std::shared_ptr<QoMailSystem> Build(const JsonData& json);
};

using QoMailList = std::vector<std::shared_ptr<QoMail>>; // an entry may be empty (an unknown type)

class QoMailData : public Kestrel::TSingleton<QoMailData> {
public:
    static constexpr const char* kLocalMailsKey = "QoMailData";
    static constexpr size_t kMaxMails = 500;

    ~QoMailData() override;
    void OnSingletonInit() override { ReadLocalMails(); }
    // The mail box, created on first use; none once the application quits.
    static QoMailData* ShareInstance();

    // Reads the device's mail from the server; eventMail answers.
    void ReadMail();
    // The local mails first, in stored order, then the server's.
    std::optional<QoMailList> Mails() const;

    std::optional<QoMailList> mails; // from the server
    QoMailList localMails;
    engine::Event<const std::optional<QoMailList>&, bool> eventMail;

    // Forgets everything and reads the local mails again (tests).
    void Reset();

private:
    void ReadLocalMails();
    void OnMail(const std::optional<JsonData>& result, const std::optional<std::string>& error,
                const JsonData&);
};
