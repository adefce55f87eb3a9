/*
 * Turns an edit mask of the form mask;literals;blank into a Qt input mask, and reduces typed text
 * to what should be stored. parse also collects the literal characters, which stored later removes
 * when the mask asks for it. For example "000.000;0;_" gives the input mask "999.999;_", and
 * "123.456" is stored as "123456".
 */
#include "platform/ui/controls/EditMask.h"

#include <QStringList>

namespace erp::ui {

namespace {

// Characters Qt reads as mask characters; as literals they need an escape.
const QString kQtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");

// A null result means the character is a literal. The two digit signs swap because Qt gives them
// the opposite meaning.
QChar qtMaskChar(QChar c) {
    switch (c.unicode()) {
    case '0':
        return QLatin1Char('9'); // required digit
    case '9':
        return QLatin1Char('0'); // optional digit
    case 'L':
        return QLatin1Char('A');
    case 'l':
        return QLatin1Char('a');
    case 'A':
        return QLatin1Char('N');
    case 'a':
        return QLatin1Char('n');
    case 'C':
        return QLatin1Char('X');
    case 'c':
        return QLatin1Char('x');
    case '#':
        return QLatin1Char('#');
    default:
        return QChar();
    }
}

} // namespace

EditMask EditMask::parse(const QString& editMask) {
    EditMask m;
    // A blank mask leaves inputMask empty, and stored then returns its text unchanged.
    if (editMask.trimmed().isEmpty()) return m;
    // The last two ';' fields, when present, say whether literals are stored and which blank is shown.
    QString mascara = editMask;
    QChar branco = QLatin1Char('_');
    const QStringList partes = editMask.split(QLatin1Char(';'));
    if (partes.size() >= 3) {
        mascara = partes.mid(0, partes.size() - 2).join(QLatin1Char(';'));
        // Only "0" drops the literals; any other content, even none, keeps them.
        m.storesLiterals = partes[partes.size() - 2].trimmed() != QLatin1String("0");
        if (!partes.last().isEmpty()) branco = partes.last().at(0);
    } else if (partes.size() == 2) {
        mascara = partes[0];
        m.storesLiterals = partes[1].trimmed() != QLatin1String("0");
    }
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara.at(i);
        // A backslash at the very end has nothing to escape and falls through to be a literal
        // itself.
        if (c == QLatin1Char('\\') && i + 1 < mascara.size()) {
            const QChar literal = mascara.at(++i);
            m.literals += literal;
            if (kQtSpecial.contains(literal)) m.inputMask += QLatin1Char('\\');
            m.inputMask += literal;
            continue;
        }
        if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
            // Case switches mean the same in Qt and take no place in the text, so they are not
            // literals.
            m.inputMask += c;
            continue;
        }
        if (c == QLatin1Char('!')) continue; // blanks trimmed: Qt's text() does it already
        const QChar q = qtMaskChar(c);
        if (!q.isNull()) {
            m.inputMask += q;
            continue;
        }
        m.literals += c;
        if (kQtSpecial.contains(c)) m.inputMask += QLatin1Char('\\');
        m.inputMask += c;
    }
    // Qt takes the character after ';' as the blank; it is '_' unless the mask named another.
    m.inputMask += QLatin1Char(';') + QString(branco);
    return m;
}

QString EditMask::stored(const QString& text) const {
    if (storesLiterals || inputMask.isEmpty()) return text;
    QString r;
    for (QChar c : text)
        if (!literals.contains(c)) r += c;
    // Trimming drops spaces left at either end once the literals are gone.
    return r.trimmed();
}

} // namespace erp::ui
