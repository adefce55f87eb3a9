/*
 * Turns attachment names and paths into plain file names and recognises known document kinds by
 * extension. The local name and the document check both pass through the stored form first, so a
 * full path and its bare name give the same result. No state is kept between calls.
 */
#include "payables/attachments/AnexoRegras.h"

#include <QRegularExpression>
#include <QSet>

namespace erp::payables {

QString NomeArquivoValido(const QString& texto) {
    static const QString proibidos = QStringLiteral(" \"%*,./:<>?\\|");
    QString r = texto;
    for (QChar& c : r)
        if (proibidos.contains(c)) c = QLatin1Char('_');
    return r;
}

// The folder is cut first, then outer blanks, control characters and leading points go, so
// C:\docs\.env becomes env and a name made of points alone becomes anexo.
QString nomeArquivoGuardado(const QString& caminhoOuNome) {
    QString nome = caminhoOuNome;
    const int corte = std::max(nome.lastIndexOf(QLatin1Char('/')), nome.lastIndexOf(QLatin1Char('\\')));
    if (corte >= 0) nome = nome.mid(corte + 1);
    nome = nome.trimmed();
    // Control characters make no file name.
    nome.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")));
    while (nome.startsWith(QLatin1Char('.')))
        nome.remove(0, 1);
    return nome.isEmpty() ? QStringLiteral("anexo") : nome;
}

namespace {
QString extensao(const QString& nome) {
    const int ponto = nome.lastIndexOf(QLatin1Char('.'));
    return ponto < 0 ? QString() : nome.mid(ponto);
}
} // namespace

QString nomeArquivoLocal(const QString& nomeArquivo) {
    const QString nome = nomeArquivoGuardado(nomeArquivo);
    const QString ext = extensao(nome);
    QString tronco = nome;
    // For nota.v2.pdf the extension is .pdf, the stem nota.v2 becomes nota_v2, and the result is
    // nota_v2.pdf.
    if (!ext.isEmpty()) tronco.remove(ext);
    tronco = NomeArquivoValido(tronco);
    // The extension keeps its point; anything else in it that could leave the folder goes.
    QString fim = ext.isEmpty() ? QString() : QLatin1Char('.') + NomeArquivoValido(ext.mid(1));
    if (tronco.isEmpty()) tronco = QStringLiteral("anexo");
    return tronco + fim;
}

bool documentoConhecido(const QString& nomeArquivo) {
    static const QSet<QString> conhecidos{
        QStringLiteral(".pdf"),  QStringLiteral(".png"), QStringLiteral(".jpg"),  QStringLiteral(".jpeg"),
        QStringLiteral(".gif"),  QStringLiteral(".bmp"), QStringLiteral(".tif"),  QStringLiteral(".tiff"),
        QStringLiteral(".txt"),  QStringLiteral(".csv"), QStringLiteral(".xml"),  QStringLiteral(".doc"),
        QStringLiteral(".docx"), QStringLiteral(".xls"), QStringLiteral(".xlsx"), QStringLiteral(".odt"),
        QStringLiteral(".ods"),  QStringLiteral(".rtf")};
    // A name without a point yields an empty extension, which is not in the set and so counts as
    // unknown.
    return conhecidos.contains(extensao(nomeArquivoGuardado(nomeArquivo)).toLower());
}

} // namespace erp::payables
