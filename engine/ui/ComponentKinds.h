#pragma once
// Fast component look-ups for the per-frame passes (layout, drawing, raycasts): the kinds of a
// component's dynamic type are worked out once per type and then read by the type's address.
#include "engine/Object.h"

#include <cstdint>
#include <vector>

namespace engine {

enum ComponentKind : uint32_t {
    kKindRectTransform = 1u << 0,
    kKindCanvas = 1u << 1,
    kKindCanvasGroup = 1u << 2,
    kKindGraphic = 1u << 3,
    kKindMask = 1u << 4,
    kKindRectMask = 1u << 5,
    kKindSpriteRenderer = 1u << 6,
    kKindTextMesh = 1u << 7,
    kKindTilt = 1u << 8,
    kKindShadow = 1u << 9,
    kKindMeshModifier = 1u << 10,
    kKindControl = 1u << 11, // buttons, toggles, sliders, input fields, scroll views
    kKindLayoutGroup = 1u << 12,
    kKindParticles = 1u << 13,
};

uint32_t KindsOf(const Component* c);

// The first live component of that kind on the object (T must be the kind's class or a base of it).
template <class T> T* FindOfKind(const SceneObject* o, uint32_t kind) {
    if (!o) return nullptr;
    return static_cast<T*>(
        o->FindComponentIf([kind](const Component* c) { return (KindsOf(c) & kind) != 0; }));
}

} // namespace engine
