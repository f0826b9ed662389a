#pragma once
// Scene components that keep ready-made, inactive copies of object templates.
#include "engine/Object.h"

#include <string>
#include <vector>

// Copies of one template, handed out last in, first out (inactive: the caller activates them).
class ObjectPool : public engine::Component {
public:
    int capacity = 0;
    std::string templateName; // the template that is copied

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override { DryPool(); }

    bool HasObject() const { return !pool.empty(); }
    engine::SceneObject* GetObject();
    void PutObject(engine::SceneObject* object);
    void DryPool();
    size_t StockCount() const { return pool.size(); }

private:
    engine::SceneObject* MakeCopy();
    std::vector<engine::Handle<engine::SceneObject>> pool;
};

// Copies of several templates by index (handed out active).
class ObjectPools : public engine::Component {
public:
    std::vector<int> capacities;
    std::vector<std::string> templates;

    void OnCreate() override;
    void OnDestroy() override { DryPools(); }

    bool HasObject(int index) const { return !pools[static_cast<size_t>(index)].empty(); }
    engine::SceneObject* GetObject(int index);
    void PutObject(engine::SceneObject* object, int index);
    void DryPools();
    size_t StockCount(int index) const { return pools[static_cast<size_t>(index)].size(); }

private:
    std::vector<std::vector<engine::Handle<engine::SceneObject>>> pools;
};
