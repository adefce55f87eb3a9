#pragma once
#include <vector>

namespace erp::db {
class Session;
}

namespace erp::erpdb {

class Catalogue;
struct DemoOptions;

// One area of the ERP database: its tables, its stored packages and its demo rows. Each area registers
// itself with ERP_AREA in its own folder, so a new area touches no central list; the catalogue, the
// package registry and the demo data take the areas by rank, so an area may build on the tables and rows
// of those below it.
struct Area {
    const char* name = nullptr;
    int rank = 0;
    void (*declare)(Catalogue&) = nullptr;
    void (*registerPackages)() = nullptr;
    // Its demo rows, on the schema owner's session, inside the demo data's transaction.
    void (*demo)(db::Session& owner, const DemoOptions& options) = nullptr;
};

// Every registered area, by rank (then name).
const std::vector<Area>& areas();
// For ERP_AREA: adds the area while the library loads.
bool addArea(const Area& area);

} // namespace erp::erpdb

// One per area, in its Area.cpp: ERP_AREA(.name = "prices", .rank = 40, .declare = ..., ...)
#define ERP_AREA(...)                                                                                        \
    namespace {                                                                                              \
    [[maybe_unused]] const bool erpAreaAdded = ::erp::erpdb::addArea(::erp::erpdb::Area{__VA_ARGS__});       \
    }
