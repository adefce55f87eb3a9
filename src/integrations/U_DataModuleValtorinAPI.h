#pragma once
// The monitoring client's data module: the call-log statement on the shared connection. One instance at a
// time, made and freed by the client.
#include "platform/db/Query.h"

class TDMValtorinAPI {
public:
    TDMValtorinAPI();

    // The log package's insert, nine bound values.
    erp::db::Query Q_InsereLog;
};

inline TDMValtorinAPI* DMValtorinAPI = nullptr;
