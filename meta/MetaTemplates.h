#pragma once
// Registers the templates of the retention screens with the panel manager.
#include "engine/Math.h"

#include <string>

namespace engine {
class SceneObject;
}
class UITableView;

void RegisterMetaTemplates();
void RegisterUpdateDialogTemplates();
void RegisterTestDialogTemplate();
void RegisterJourneyTemplates();
// A list panel slid in under the top bar: its background, a clipped scrolling list of rows and a
// hidden copy of the row template (whose height is the row height).
UITableView* ListPanel(engine::SceneObject& root, engine::Color background, const std::string& cellTemplate,
                       engine::SceneObject** hiddenCell);
