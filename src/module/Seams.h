#pragma once
// The calls of a lower subsystem into a higher one. Each goes through a small typed interface declared on
// the lower side; the module, above every subsystem, points it at the higher side when it loads and
// forgets it when it unloads. README.md lists them.

namespace erp::module {

void wireSeams();
void unwireSeams();

} // namespace erp::module
