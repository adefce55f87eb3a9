#pragma once

#include "platform/report/Document.h"

namespace erp::report {

// Anything that can lay itself out as pages: banded reports and the list printouts built on them.
class Report {
public:
    virtual ~Report() = default;
    // Runs the report over its data from the first row; each call starts afresh.
    virtual Document generate() = 0;
};

} // namespace erp::report
