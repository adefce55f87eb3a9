/*
 * Answers the form's questions about banks, suppliers and branches with single lookups on the ERP
 * tables. Bank codes are first reduced to whole numbers, and a code that is none gets an empty
 * answer without a query. Most single-value lookups then share one helper that runs a statement
 * with one key and takes the first field. The favoured-bank default and the Citibank branch run
 * their own statements, because their callers must tell "no row" from an empty value.
 */
#include "payment_modalities/favoured_account/ConsultasFavorecido.h"

#include "platform/db/Database.h"

namespace erp::payment_modalities {

// The LEFT JOIN keeps a title whose supplier is missing, so a row comes back whenever the title
// exists, perhaps with a Null bank. For a row not stored yet :titulo_modalidade is Null, the inner
// select finds nothing and the supplier's bank is tried next.
const char* const kSqlBancoFavorecidoPadrao =
    "SELECT NVL(NVL((SELECT M.CODIGO_BANCO_FORNECEDOR /*PRG #6018 */"
    "                  FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE M"
    "                 WHERE M.ID_TITULO_PAGAR_MODALIDADE = :titulo_modalidade),"
    "               F.CODIGO_BANCO),"
    "           (SELECT C.CODIGO_BANCO FROM TORQA_FIN.CONTA_CORRENTE_ENTIDADE C"
    "             WHERE C.ID_CONTA_CORRENTE_ENTIDADE ="
    "                   (SELECT MIN(C2.ID_CONTA_CORRENTE_ENTIDADE) FROM TORQA_FIN.CONTA_CORRENTE_ENTIDADE C2"
    "                     WHERE C2.ID_ENTIDADE = F.ID_ENTIDADE AND C2.ATIVA = 1))) CODIGO_BANCO_FORNECEDOR"
    "  FROM TORQA_FIN.TITULO_PAGAR T"
    "  LEFT JOIN TORQA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
    " WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo";

// The typed word is bound to LIKE as it comes; no wildcard is added here, so the caller must
// supply it for a partial match.
const char* const kSqlPesquisaBancoFavorecido =
    "SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TORQA_FIN.BANCO"
    " WHERE Nome Like :WordSearch";
const char* const kSqlPesquisaBancoEmissor =
    "Select /*PRG #6018 */ Nome \"Nome\", Codigo_Banco \"Código\" From Torqa_Fin.Banco"
    " WHERE Nome like :wordsearch ";
// Lists only banks with electronic remittance, the same condition nomeBancoPagador and
// leiautePagador apply, so a bank chosen here is not rejected by them for lacking it.
const char* const kSqlPesquisaBancoPagador =
    "Select /*PRG #6018 */ Nome \"Nome\", Codigo_Banco \"Código\" From Torqa_Fin.Banco"
    " WHERE REMESSA_PAGAMENTO_ELETRONICO is not null and Nome like :wordsearch ";

namespace {

// A whole-number key (bank code, title, row); nullopt for anything else.
std::optional<qint64> codigoBanco(const QVariant& banco) {
    // The value goes through trimmed text, so a number and a typed " 237 " both give 237. Empty
    // text, "abc" and 237.5 give nullopt.
    if (banco.isNull()) return std::nullopt;
    bool ok = false;
    const double d = banco.toString().trimmed().toDouble(&ok);
    if (!ok || d != double(qint64(d))) return std::nullopt;
    return qint64(d);
}

} // namespace

// The statement must name its only parameter :chave. No row and a Null field both come back as a
// Null variant, so callers cannot tell them apart.
QVariant ConsultasBanco::valor(const QString& sql, const QVariant& chave) {
    db::Binds b;
    b.set(QStringLiteral("CHAVE"), chave);
    db::ResultSet rs;
    m_db.Execute(sql, b, &rs);
    if (rs.rows.empty() || rs.rows.front().empty()) return {};
    return rs.rows.front().front();
}

std::optional<QVariant> ConsultasBanco::bancoFavorecidoPadrao(const QVariant& titulo,
                                                              const QVariant& modalidade) {
    // Both keys are numbers; a text that is none matches no row on either engine.
    const auto t = codigoBanco(titulo);
    // Without a valid title there is nothing to ask. An invalid modality key is different: it is
    // bound as Null and the supplier's bank can still answer.
    if (!t) return std::nullopt;
    const auto m = codigoBanco(modalidade);
    db::Binds b;
    b.set(QStringLiteral("TITULO"), *t);
    b.set(QStringLiteral("TITULO_MODALIDADE"), m ? QVariant(*m) : QVariant());
    db::ResultSet rs;
    m_db.Execute(QString::fromUtf8(kSqlBancoFavorecidoPadrao), b, &rs);
    // nullopt means the title was not found; a Null inside the optional means it was found but no
    // bank is known. saiBancoPagador leaves the row alone for the first and may write the Null for
    // the second.
    if (rs.rows.empty()) return std::nullopt;
    return rs.rows.front().front();
}

QString ConsultasBanco::nomeBanco(const QVariant& banco) {
    const auto c = codigoBanco(banco);
    if (!c) return {};
    return valor(
               QStringLiteral("SELECT /*PRG #6018 */ NOME FROM TORQA_FIN.BANCO WHERE CODIGO_BANCO = :chave"),
               *c)
        .toString();
}

// Returns a variant, not a text, so that the caller can write a Null name straight into the row.
QVariant ConsultasBanco::nomeBancoPagador(const QVariant& banco) {
    const auto c = codigoBanco(banco);
    if (!c) return {};
    return valor(QStringLiteral("SELECT /*PRG #6018 */ NOME FROM TORQA_FIN.BANCO WHERE CODIGO_BANCO = :chave"
                                " AND ( REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL )"),
                 *c);
}

// Empty stands for three cases alike: an invalid code, a bank not enabled for remittance, and an
// enabled bank without a layout. saiBancoPagador refuses all three.
QString ConsultasBanco::leiautePagador(const QVariant& banco) {
    const auto c = codigoBanco(banco);
    if (!c) return {};
    return valor(QStringLiteral(
                     "SELECT /*PRG #6018 */ LEIAUTE_PAGFOR FROM TORQA_FIN.BANCO"
                     " WHERE CODIGO_BANCO = :chave AND ( REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL )"),
                 *c)
        .toString();
}

QString ConsultasBanco::chavePixFornecedor(const QVariant& fornecedor) {
    // A Null supplier is answered without a query. An unknown supplier and one with no key both
    // give an empty text.
    if (fornecedor.isNull()) return {};
    return valor(QStringLiteral("SELECT /*PRG #6018 */ CHAVE_PIX FROM TORQA_MAT.FORNECEDOR"
                                " WHERE CODIGO_FORNECEDOR = :chave"),
                 fornecedor.toDouble())
        .toString();
}

QString ConsultasBanco::tipoChaveFornecedor(const QVariant& fornecedor) {
    if (fornecedor.isNull()) return {};
    return valor(QStringLiteral("SELECT /*PRG #6018 */ TIPO_CHAVE FROM TORQA_MAT.FORNECEDOR"
                                " WHERE CODIGO_FORNECEDOR = :chave"),
                 fornecedor.toDouble())
        .toString();
}

// The list statement is wrapped as a subquery, so it must be a complete SELECT without a final
// semicolon and expose columns named "Código" and "Filial".
std::optional<QString> ConsultasBanco::filialCitibank(const QString& sqlLista, const QString& codigo) {
    db::Binds b;
    b.set(QStringLiteral("CODIGO_FILIAL"), codigo);
    db::ResultSet rs;
    m_db.Execute(QStringLiteral("select /*PRG #6018 */ * from (") + sqlLista +
                     QStringLiteral(") where \"Código\" = :codigo_filial"),
                 b, &rs);
    if (rs.rows.empty()) return std::nullopt;
    // The name is found by its column, wherever the list places it. A listed branch with a Null
    // name gives an empty text, not nullopt.
    for (size_t i = 0; i < rs.columns.size(); ++i)
        if (rs.columns[i].name.compare(QStringLiteral("Filial"), Qt::CaseInsensitive) == 0)
            return rs.rows.front()[i].toString();
    return std::nullopt;
}

} // namespace erp::payment_modalities
