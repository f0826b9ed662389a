#pragma once
// The city scenes: `Jv::City` on the root of every city scene template (the "CityScene" template
// with its sky, skyline and drifting cloud, dressed from the city's scene bundle) and
// `Jv::CityContainerPanel` on the object that receives a city scene, which lays its one child out
// at the bottom centre, scaled so that the 512-unit scene covers the container's longer side.
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/EventSystem.h"
#include "meta/CityInfo.h"

#include <optional>

namespace Jv {

class City : public engine::Component {
public:
    static constexpr float kSceneSize = 512;
    // The drifting cloud's steps a second.
    static constexpr double kCloudStepsPerSecond = 10;
    // Set in the template; nothing reads them.
    std::string cityName;
    int subIndex = 0;

    engine::Handle<engine::SceneObject> m_goSky;
    engine::Handle<engine::SceneObject> m_goSkyline;
    engine::Handle<engine::SceneObject> m_goCloud;

    // Puts the city's layers on the scene (from its scene bundle, held once its template loaded).
    void Dress(const CityInfo& city);
    void OnStart() override;
};

class CityContainerPanel : public engine::Component {
public:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    // Lays the one child out; nothing with none or several.
    void LayoutCity();
    // Shows the city's scene in this container: the template is loaded (locally or downloaded),
    // then a copy replaces whatever the container showed. A new call replaces a running load.
    void ShowCity(const CityInfo& city);
    bool IsLoading() const { return m_request != nullptr; }

private:
    void OnScreenSizeChanged(int, const Kestrel::ObjectArray&) { LayoutCity(); }
    engine::Routine LoadCity(CityInfo city);
    ResMgr::ResLoadRequestPtr m_request;
    std::optional<CityInfo> m_pending;
    engine::RoutineHandle m_routine;
};

// A copy of the loaded city template under parent, dressed for the city; null when the asset is
// not a template.
engine::SceneObject* InstantiateCity(const engine::AssetPtr& asset, const CityInfo& city,
                                     engine::SceneObject* parent);

} // namespace Jv
