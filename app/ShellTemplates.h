#pragma once
// The scenes and templates of the application shell: the loading scene, scene "game", the
// process-wide objects, the scene-transition overlay and the shared dialogs and panels.

// Engine template names.
inline constexpr const char* kGlobalResTemplate = "GlobalRes";
inline constexpr const char* kLoadingTransitionTemplate = "LoadingTransition";
// Scene names: the loading scene (the first scene; nothing refers to it by name) and scene "game".
inline constexpr const char* kLoadingSceneName = "loading";
inline constexpr const char* kGameSceneName = "game";

// Every scene and template of the shell and of the screens it opens.
void RegisterShellContent();

void RegisterScenes();
void RegisterGlobalResTemplate();
void RegisterLoadingTransitionTemplate();
void RegisterUIMgrTemplates();
void RegisterBlockPanelTemplate();
void RegisterCommonDialogTemplate();
void RegisterTextDialogTemplate();
void RegisterTextTipTemplate();
void RegisterLoadingIndicatorTemplate();
