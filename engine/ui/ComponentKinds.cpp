/*
 * Works out which component kinds an object belongs to, as a bit mask, and remembers the answer at
 * two levels. KindsOf first reads the mask stored on the component, then the table for its dynamic
 * type, and runs the casts in Classify when both miss.
 */
#include "engine/ui/ComponentKinds.h"

#include "engine/Particles.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

#include <typeinfo>
#include <unordered_map>

namespace engine {

namespace {
uint32_t Classify(const Component* c) {
    uint32_t k = 0;
    if (dynamic_cast<const RectTransform*>(c)) k |= kKindRectTransform;
    if (dynamic_cast<const Canvas*>(c)) k |= kKindCanvas;
    if (dynamic_cast<const CanvasGroup*>(c)) k |= kKindCanvasGroup;
    if (dynamic_cast<const Graphic*>(c)) k |= kKindGraphic;
    if (dynamic_cast<const Mask*>(c)) k |= kKindMask;
    if (dynamic_cast<const RectMask2D*>(c)) k |= kKindRectMask;
    if (dynamic_cast<const SpriteRenderer*>(c)) k |= kKindSpriteRenderer;
    if (dynamic_cast<const TextMesh*>(c)) k |= kKindTextMesh;
    if (dynamic_cast<const Tilt*>(c)) k |= kKindTilt;
    if (dynamic_cast<const Shadow*>(c)) k |= kKindShadow;
    if (dynamic_cast<const IMeshModifier*>(c)) k |= kKindMeshModifier;
    // Two unrelated classes share this bit, so it alone does not tell which one to cast to.
    if (dynamic_cast<const Selectable*>(c) || dynamic_cast<const ScrollRect*>(c)) k |= kKindControl;
    if (dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(c)) k |= kKindLayoutGroup;
    if (dynamic_cast<const ParticleSystem*>(c)) k |= kKindParticles;
    return k;
}
} // namespace

uint32_t KindsOf(const Component* c) {
    if (!c) return 0;
    // kept on the component itself, with a bit that says it was worked out
    constexpr uint32_t kKnown = 1u << 31;
    // Without the extra bit, a component of no kind (mask 0) would look like one not yet
    // classified. The kind bits must therefore stay below bit 31.
    if (uint32_t kinds = c->CachedKinds(); kinds & kKnown) return kinds & ~kKnown;
    // one cache per thread: the passes run on the game thread, and no lock is needed
    thread_local std::unordered_map<const std::type_info*, uint32_t> cache;
    const std::type_info* type = &typeid(*c);
    auto it = cache.find(type);
    uint32_t k = it != cache.end() ? it->second : cache.emplace(type, Classify(c)).first->second;
    c->CacheKinds(k | kKnown);
    return k;
}

} // namespace engine
