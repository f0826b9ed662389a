#pragma once
// The pool of reusable plain objects of one type (one pool per type, a plain singleton).
#include "framework/CacheAble.h"
#include "framework/Singleton.h"

#include <memory>
#include <vector>

namespace Kestrel {

template <class T> class ObjectPool : public TSingleton<ObjectPool<T>> {
public:
    // Most objects kept (0 or less: no bound) and most ever created (0: no bound, negative: none).
    int m_MaxCount = 0;
    int m_MaxCreateCount = 0;

    std::shared_ptr<T> Allocate() {
        if (!m_CacheStack.empty()) {
            auto t = std::move(m_CacheStack.back());
            m_CacheStack.pop_back();
            t->cacheFlag(false);
            return t;
        }
        if (m_MaxCreateCount < 0 || (m_MaxCreateCount > 0 && m_CreateCount >= m_MaxCreateCount))
            return nullptr;
        ++m_CreateCount;
        auto t = std::make_shared<T>();
        t->cacheFlag(false);
        return t;
    }

    bool Recycle(std::shared_ptr<T> t) {
        if (!t || t->cacheFlag()) return false;
        if (m_MaxCount > 0 && static_cast<int>(m_CacheStack.size()) >= m_MaxCount) {
            t->OnCacheReset();
            return false;
        }
        t->cacheFlag(true);
        t->OnCacheReset();
        m_CacheStack.push_back(std::move(t));
        return true;
    }

    int currentCount() const { return static_cast<int>(m_CacheStack.size()); }
    int createCount() const { return m_CreateCount; }

private:
    std::vector<std::shared_ptr<T>> m_CacheStack;
    int m_CreateCount = 0;
};

} // namespace Kestrel
