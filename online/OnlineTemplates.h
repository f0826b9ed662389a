#pragma once
// Registers the templates of the account dialogs with the panel manager.
void RegisterAccountIsDeleteDialogTemplate();
void RegisterAccountSelectDataTemplate();
void RegisterCancelDeleteAccountDialogTemplate();
void RegisterDeleteAccountDialogTemplate();
void RegisterFBRecoverSelectDialogTemplate();
void RegisterFBRecoverConfirmDialogTemplate();
void RegisterDeviceRecoverDialogTemplates();
