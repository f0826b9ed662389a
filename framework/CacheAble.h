#pragma once

namespace Kestrel {

// An object that can be kept in a pool: reset when it enters the pool, flagged while it is there.
class ICacheAble {
public:
    virtual ~ICacheAble() = default;
    virtual void OnCacheReset() = 0;
    virtual bool cacheFlag() const = 0;
    virtual void cacheFlag(bool value) = 0;
};

} // namespace Kestrel
