/*
 * Picks out the strings of text items in order, skipping other kinds.
 */
#include "platform/report/Page.h"

namespace erp::report {

QStringList Page::texts() const {
    QStringList out;
    for (const PageItem& item : m_items)
        if (const auto* t = std::get_if<TextItem>(&item)) out << t->text;
    return out;
}

} // namespace erp::report
