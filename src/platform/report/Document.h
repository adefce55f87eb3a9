#pragma once

#include "platform/report/Page.h"
#include "platform/report/PageSetup.h"

#include <QString>
#include <vector>

namespace erp::report {

// The generated pages of a report, ready to be drawn on any device.
class Document {
public:
    Document() = default;
    explicit Document(const PageSetup& setup) : m_setup(setup) {}

    const PageSetup& pageSetup() const { return m_setup; }
    void setPageSetup(const PageSetup& setup) { m_setup = setup; }
    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    bool isEmpty() const { return m_pages.empty(); }
    const Page& page(int index) const { return m_pages.at(static_cast<size_t>(index)); }
    Page& page(int index) { return m_pages.at(static_cast<size_t>(index)); }
    const std::vector<Page>& pages() const { return m_pages; }
    // Appends a blank page of the set-up's size and returns it.
    Page& addPage() {
        m_pages.emplace_back(m_setup.size());
        return m_pages.back();
    }

private:
    PageSetup m_setup;
    QString m_title;
    std::vector<Page> m_pages;
};

} // namespace erp::report
