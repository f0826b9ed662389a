#pragma once
// The account rows shared by the top bar, the settings panel and the in-game settings: the social
// login with the cloud backup (the account-status flow), the account deletion and the copy of the
// cloud user id.
#include <string>

namespace engine {
class SceneObject;
}

namespace AccountRows {

// The login-and-backup row: with the social login on, the recover-select dialog; else the login,
// the cloud authorisation and the account status, each failure ending in its warning.
void LoginAndBackup();
// The delete-account row: the deletion dialog, or the publisher's page when the remote switch
// "delete_account_open" is off.
void DeleteAccount();
// The copy-id row is shown only with both the social login and the cloud authorised.
bool CopyIdVisible();
// "ID: <cloud user id>" with the "click to copy" hint, translated.
std::string CopyIdText();
// Copies the cloud user id to the clipboard; true when it was copied.
bool CopyId();
// The copy-id row's tap: copies the id and shows the bubble (its text: the translation of
// "Clipboard") for a moment.
void CopyIdWithBubble(engine::SceneObject* bubble);
// The cloud user id, "null" without an authorised cloud.
std::string CloudUserId();

// The publisher's account-deletion page, opened when the in-game deletion is switched off.
constexpr const char* kDeleteAccountPage = "https://www.kestrel-games.example/account-deletion";

} // namespace AccountRows
