#include "table/TableHooks.h"

namespace {
TableHooks& Instance() {
    static TableHooks hooks;
    return hooks;
}
} // namespace

TableHooks& TableHooks::Get() {
    return Instance();
}

void TableHooks::Reset() {
    Instance() = TableHooks();
}
