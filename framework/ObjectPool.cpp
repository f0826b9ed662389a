/*
 * Keeps inactive copies of templates for reuse, in one stock or in one stock per template. The
 * last object put back is the first taken, and a new copy is made when a stock runs out.
 * ObjectPool hands objects out without activating them, whereas ObjectPools activates them first.
 */
#include "framework/ObjectPool.h"

#include "engine/Runtime.h"

using engine::Handle;
using engine::SceneObject;

void ObjectPool::OnCreate() {
    // A negative capacity is raised to 0, since as a size_t it would become a huge number.
    pool.reserve(static_cast<size_t>(std::max(capacity, 0)));
}

SceneObject* ObjectPool::MakeCopy() {
    SceneObject* copy = engine::Templates::Instantiate(templateName);
    if (copy) copy->SetActive(false);
    return copy;
}

void ObjectPool::OnStart() {
    while (static_cast<int>(pool.size()) < capacity) {
        SceneObject* copy = MakeCopy();
        // Without a copy the pool would not grow, and the loop would never end.
        if (!copy) break;
        pool.emplace_back(copy);
    }
}

SceneObject* ObjectPool::GetObject() {
    while (!pool.empty()) {
        SceneObject* object = pool.back().Get();
        pool.pop_back();
        // A handle whose object no longer exists gives null; it is dropped and the next one tried.
        if (object) return object;
    }
    return MakeCopy();
}

void ObjectPool::PutObject(SceneObject* object) {
    if (!object) return;
    object->SetActive(false);
    // Capacity sets only the initial fill, so the pool may grow past it. Put an object back once
    // per use, because a second entry would hand it out twice.
    pool.emplace_back(object);
}

void ObjectPool::DryPool() {
    // Reaches only the objects in stock; those handed out are left alone.
    for (auto& h : pool)
        SceneObject::Destroy(h.Get());
    pool.clear();
}

void ObjectPools::OnCreate() {
    // Every template gets a stock, even one without a capacity, which simply starts empty.
    pools.assign(templates.size(), {});
    for (size_t i = 0; i < templates.size() && i < capacities.size(); ++i) {
        for (int n = 0; n < capacities[i]; ++n) {
            SceneObject* copy = engine::Templates::Instantiate(templates[i]);
            if (!copy) break;
            copy->SetActive(false);
            pools[i].emplace_back(copy);
        }
    }
}

SceneObject* ObjectPools::GetObject(int index) {
    // The index must be that of an existing template, as it is used without a range check.
    auto& stock = pools[static_cast<size_t>(index)];
    SceneObject* object = nullptr;
    while (!stock.empty() && !object) {
        object = stock.back().Get();
        stock.pop_back();
    }
    if (!object) object = engine::Templates::Instantiate(templates[static_cast<size_t>(index)]);
    if (object) object->SetActive(true);
    return object;
}

void ObjectPools::PutObject(SceneObject* object, int index) {
    if (!object) return;
    object->SetActive(false);
    // Use the index the object was taken with, or a later GetObject returns a copy of the wrong
    // template.
    pools[static_cast<size_t>(index)].emplace_back(object);
}

void ObjectPools::DryPools() {
    for (auto& stock : pools) {
        for (auto& h : stock)
            SceneObject::Destroy(h.Get());
        // Only the contents go; the stocks themselves stay, so the same indexes remain usable.
        stock.clear();
    }
}
