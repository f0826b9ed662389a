/*
 * Moves the rectangle once at start, and only where Utils::IsIpad holds.
 */
#include "framework/FixIpad.h"

#include "engine/ui/RectTransform.h"
#include "framework/Utils.h"

void FixIpad::OnStart() {
    if (!Utils::IsIpad()) return;
    if (auto* rt = Owner().GetComponent<engine::RectTransform>()) rt->anchoredPosition(anchoredPosition);
}
