#pragma once
// The small markup of planner item texts: paragraphs "<P align=... bgcolor=...>" with bold "<B>" and
// coloured "<FONT color=...>" runs; lines separated by CR LF or "<BR>" outside a paragraph are plain
// left-aligned paragraphs. Colours are "#RRGGBB" or the platform's names ("clSilver", "clRed", ...).
// Anything else in angle brackets is dropped; "&amp;", "&lt;", "&gt;" and "&quot;" are decoded.
#include <QColor>
#include <QString>
#include <vector>

namespace erp::ui {

struct MarkupRun {
    QString text;
    bool bold = false;
    QColor color; // invalid: the item's font colour
};

struct MarkupParagraph {
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor background; // invalid: the item's background
    std::vector<MarkupRun> runs;
    QString plainText() const;
};

std::vector<MarkupParagraph> parsePlannerMarkup(const QString& text);
// "clGreen", "#9EBD79" → colour; invalid for an unknown name.
QColor plannerColor(const QString& name);

// Text of `text` over `background` too faint to read (yellow over silver): drawn with a dark outline.
bool needsOutline(const QColor& text, const QColor& background);

} // namespace erp::ui
