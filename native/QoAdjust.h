#pragma once
// The attribution front, as far as the start-up calls it: the launch event, once per process.
class QoAdjust {
public:
    static void Launch();
    static bool HasLaunched() { return s_launched; }

private:
    static inline bool s_launched = false;
};
