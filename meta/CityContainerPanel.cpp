/*
 * Builds a city scene from a loaded template and fits it into its container. ShowCity starts a
 * load, or keeps the city as pending while the container is hidden, and OnEnable picks the pending
 * one up. When the load ends, LoadCity clears the container and hands over to InstantiateCity,
 * which copies the template and lets City put its three pictures on. The new City then asks its
 * parent container for the layout, which is repeated when the screen size changes. m_request marks
 * the load in progress, so it has to be dropped whenever that load ends or is replaced.
 */
#include "meta/CityContainerPanel.h"

#include "app/ArtRef.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/Messages.h"

#include <algorithm>

namespace Jv {

namespace {
// Each step that fails leaves the layer with the picture and tint it had in the template. The tint
// is reset to white only together with a new sprite, so that the sprite shows in its own colours.
void SetLayer(const engine::Handle<engine::SceneObject>& target, const std::string& bundle,
              const std::string& asset) {
    engine::SceneObject* o = target.Get();
    engine::Image* image = o ? o->GetComponent<engine::Image>() : nullptr;
    if (!image || !IsSafeContentName(asset)) return;
    if (auto loaded = ResMgr::S()->LoadAsset(bundle, asset, engine::AssetKind::Sprite))
        if (auto sprite = MakeSpriteFromPng(*loaded)) {
            image->sprite(sprite);
            image->color({1, 1, 1, 1});
        }
}
} // namespace

void City::Dress(const CityInfo& city) {
    cityName = city.templateName;
    SetLayer(m_goSky, city.mainAbName, city.templateName + "_Sky");
    SetLayer(m_goSkyline, city.mainAbName, city.templateName + "_Skyline");
    SetLayer(m_goCloud, city.mainAbName, city.templateName + "_Cloud");
}

void City::OnStart() {
    if (engine::SceneObject* parent = Owner().Parent())
        if (auto* container = parent->GetComponent<CityContainerPanel>()) container->LayoutCity();
    // The cloud drifts across the sky and comes back: at most 30 scene units a second, a tenth of
    // its width, so ten steps a second move it smoothly enough and cost a tenth of every frame.
    if (engine::SceneObject* cloud = m_goCloud.Get()) {
        // The move starts from the place the template gave the cloud: 260 units in 14 seconds,
        // then the same way back, without end. That is about 19 units a second on average, with
        // the easing making the middle of the way faster than the ends.
        engine::Vec3 p = cloud->LocalPosition();
        engine::Tweens::LocalMoveX(*cloud, p.x + 260, 14)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetFrameRate(kCloudStepsPerSecond);
    }
}

void CityContainerPanel::OnCreate() {
    Kestrel::EventSystem::S()->Register(Kestrel::eGameMessage::ScreenSizeChanged,
                                        Kestrel::OnEvent(this, &CityContainerPanel::OnScreenSizeChanged));
}

void CityContainerPanel::OnDestroy() {
    Kestrel::EventSystem::S()->UnRegister(Kestrel::eGameMessage::ScreenSizeChanged,
                                          Kestrel::OnEvent(this, &CityContainerPanel::OnScreenSizeChanged));
    // A load still running is given up with the container that would have received its scene.
    if (m_request) m_request->Abort();
    m_request = nullptr;
}

void CityContainerPanel::LayoutCity() {
    if (Owner().ChildCount() != 1) return;
    engine::SceneObject* child = Owner().Child(0);
    auto* rt = engine::RectTransform::Of(child);
    auto* own = engine::RectTransform::Of(&Owner());
    if (!rt || !own) return;
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->pivot({0.5f, 0});
    rt->anchoredPosition({0, 0});
    engine::Rect r = own->rect();
    // The longer side decides the scale: a container of 720 by 1280 gives 1280 / 512 = 2.5, so the
    // scene is 1280 wide and reaches 280 past the container on the left and on the right.
    const float s = std::max(r.width, r.height) / City::kSceneSize;
    child->SetLocalScale({s, s, 1});
}

void CityContainerPanel::ShowCity(const CityInfo& city) {
    // The routine is stopped before its request is aborted, so the earlier load cannot resume and
    // put its city in. This happens before the names are checked: a city without names also ends a
    // running load, but leaves the scene on display.
    m_routine.Stop();
    if (m_request) m_request->Abort();
    m_request = nullptr;
    m_pending.reset();
    if (city.templateName.empty() || city.mainAbName.empty()) return;
    // A hidden container loads when it is shown.
    if (!Owner().ActiveInHierarchy()) {
        m_pending = city;
        return;
    }
    m_routine = StartRoutine(LoadCity(city));
}

void CityContainerPanel::OnEnable() {
    if (!m_pending) return;
    // A copy is needed, because ShowCity takes a reference and resets m_pending before it reads
    // the city.
    CityInfo city = *m_pending;
    ShowCity(city);
}

engine::Routine CityContainerPanel::LoadCity(CityInfo city) {
    auto request = city.GetCityTemplateAsync();
    m_request = request;
    co_await engine::WaitDone(request);
    // Another request may have taken the member's place during the wait; that one must stay.
    if (m_request == request) m_request = nullptr;
    if (!request->asset) {
        engine::Log::Warning("city", "the scene of " + city.templateName + " could not be loaded");
        co_return;
    }
    std::vector<engine::SceneObject*> old;
    // The children are collected first, since detaching them changes the list being walked.
    for (size_t i = 0; i < Owner().ChildCount(); ++i)
        old.push_back(Owner().Child(i));
    for (engine::SceneObject* o : old) {
        // Detached as well as destroyed, so that the old scene no longer counts as a child:
        // LayoutCity acts only when there is exactly one.
        o->SetParent(nullptr);
        engine::SceneObject::Destroy(o);
    }
    InstantiateCity(request->asset, city, &Owner());
}

engine::SceneObject* InstantiateCity(const engine::AssetPtr& asset, const CityInfo& city,
                                     engine::SceneObject* parent) {
    if (!asset || asset->Kind() != engine::AssetKind::Template) return nullptr;
    engine::SceneObject* scene = engine::Templates::Instantiate(asset->TemplateName(), parent);
    if (auto* component = scene ? scene->GetComponent<City>() : nullptr) component->Dress(city);
    return scene;
}

} // namespace Jv
