#pragma once

namespace erp::db {

// Makes the locks of every SQLite connection of the process immune to other descriptors of the same file
// being opened and closed in the process. Called before the first connection opens.
void installFileLocks();

} // namespace erp::db
