/*
 * Keeps one process-wide list of areas, sorted at each insertion so readers need no sort.
 */
#include "platform/erpdb/Area.h"

#include <algorithm>
#include <cstring>

namespace erp::erpdb {

namespace {
// Constructed on first call, so static initializers elsewhere can add to it in any order.
std::vector<Area>& registry() {
    static std::vector<Area> all;
    return all;
}
} // namespace

const std::vector<Area>& areas() {
    return registry();
}

bool addArea(const Area& area) {
    auto& all = registry();
    const auto before = [](const Area& a, const Area& b) {
        return a.rank != b.rank ? a.rank < b.rank : std::strcmp(a.name, b.name) < 0;
    };
    // Inserting 20 into ranks 10, 40 gives 10, 20, 40; full ties keep arrival order.
    all.insert(std::upper_bound(all.begin(), all.end(), area, before), area);
    return true;
}

} // namespace erp::erpdb
