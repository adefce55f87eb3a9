#pragma once

#include "platform/report/Document.h"

namespace erp::report {

// Takes a report's pages one by one as they are laid out (a PDF written as it goes).
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void page(const Document& document, const Page& page) = 0;
};

// Anything that can lay itself out as pages: banded reports and the list printouts built on them.
class Report {
public:
    virtual ~Report() = default;
    // Runs the report over its data from the first row; each call starts afresh.
    virtual Document generate() = 0;
    // The same pages handed to `sink` in order, each dropped once handed over where nothing on it waits
    // for the page count; returns how many. `document` in the sink's calls carries the page set-up and
    // the title. The default hands over generate()'s pages.
    virtual int generate(PageSink& sink) {
        const Document document = generate();
        for (const Page& p : document.pages())
            sink.page(document, p);
        return document.pageCount();
    }
};

} // namespace erp::report
