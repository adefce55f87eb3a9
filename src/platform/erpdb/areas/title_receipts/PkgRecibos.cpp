// Functions the payment receipts call. What each computes (dates are day numbers taken without their time):
// - TORQA_FIN.VALOR_LIQUIDO_PAGAR(title): VALOR - ABATIMENTO - the discount (DESCONTO per cent of VALOR for
//   TIPO_DESCONTO "P", else DESCONTO) + DESPESAS + VALOR_JUROS, rounded to 2 places (halves away from zero);
//   0 for a Null or unknown title.
// - TORQA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(payee, day), CONCATENA_DATA_EMISSAO(payee, day),
//   CONCATENA_DATA_VENCIMENTO(payee, day), CONCATENA_OBS_TITULO_RECIBO(payee, day): over the titles of the
//   receipt's selection (TORQA.CLAUSULA_IN, key 0) whose payee (the client when the title has one, else the
//   supplier) is `payee` and, when the day is given, that have a payment (TORQA_FIN.PAGAMENTO_TITULO) on that
//   day: their numbers, emission dates or due dates ("dd/mm/yyyy"), each once, in the order of the titles'
//   keys, joined by ", "; their remarks joined by "; ". Null when there is nothing to join.
// - TORQA.FORMATA_RG_INSCRICAO(text): the digits of the text grouped by three from the left with "."
//   ("123456789" -> "123.456.789"); "ISENTO" and other texts without digits unchanged; Null for Null.
#include <QStringList>
#include <cmath>

#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"

namespace erp::erpdb {

using db::Session;
using db::StoredArgs;

namespace {

QVariant junta(Session& s, const StoredArgs& a, const QString& coluna, const QString& separador) {
    if (a[0].isNull()) return {};
    db::Binds b;
    b.set(QStringLiteral("P"), a[0]);
    QString sql = QStringLiteral("SELECT %1 FROM TORQA_FIN.TITULO_PAGAR T"
                                 " WHERE T.SEQUENCIAL_TITULO_PAGAR IN"
                                 " (SELECT C.NUMERO FROM TORQA.CLAUSULA_IN C WHERE C.CHAVE = 0)"
                                 " AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :P")
                      .arg(coluna);
    if (a.size() > 1 && !a[1].isNull()) {
        b.set(QStringLiteral("D"), std::floor(a[1].toDouble()));
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM TORQA_FIN.PAGAMENTO_TITULO P"
                              " WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
                              " AND TRUNC(NVL(P.DATA, P.DATA_PAGAMENTO)) = :D)");
    }
    sql += QStringLiteral(" ORDER BY T.SEQUENCIAL_TITULO_PAGAR");
    db::ResultSet rs;
    s.execute(sql, b, &rs);
    QStringList partes;
    for (const auto& row : rs.rows) {
        const QString t = row.front().isNull() ? QString() : row.front().toString();
        if (!t.isEmpty() && !partes.contains(t)) partes << t;
    }
    return partes.isEmpty() ? QVariant() : QVariant(partes.join(separador));
}

} // namespace

void registerReciboPackages() {
    auto& r = db::StoredPackages::instance();
    r.registerFunction(
        QStringLiteral("TORQA_FIN.VALOR_LIQUIDO_PAGAR"), 1, [](Session& s, const StoredArgs& a) {
            if (a[0].isNull()) return QVariant(0.0);
            db::Binds b;
            b.set(QStringLiteral("T"), a[0]);
            db::ResultSet rs;
            s.execute(QStringLiteral("SELECT NVL(VALOR, 0) - NVL(ABATIMENTO, 0)"
                                     " - DECODE(TIPO_DESCONTO, 'P', NVL(VALOR, 0) * NVL(DESCONTO, 0) / 100,"
                                     " NVL(DESCONTO, 0)) + NVL(DESPESAS, 0) + NVL(VALOR_JUROS, 0)"
                                     " FROM TORQA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                      b, &rs);
            if (rs.rows.empty() || rs.rows.front().front().isNull()) return QVariant(0.0);
            const double v = rs.rows.front().front().toDouble();
            return QVariant(std::copysign(std::floor(std::fabs(v) * 100 + 0.5 + 1e-9), v) / 100);
        });
    const QString pkg = QStringLiteral("TORQA_FIN.PKG_TITULO_PAGAR.");
    r.registerFunction(pkg + QStringLiteral("CONCATENA_NUMERO_TITULO"), 2,
                       [](Session& s, const StoredArgs& a) {
                           return junta(s, a, QStringLiteral("T.NUMERO_TITULO"), QStringLiteral(", "));
                       });
    r.registerFunction(
        pkg + QStringLiteral("CONCATENA_DATA_EMISSAO"), 2, [](Session& s, const StoredArgs& a) {
            return junta(s, a, QStringLiteral("TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY')"), QStringLiteral(", "));
        });
    r.registerFunction(pkg + QStringLiteral("CONCATENA_DATA_VENCIMENTO"), 2,
                       [](Session& s, const StoredArgs& a) {
                           return junta(s, a, QStringLiteral("TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY')"),
                                        QStringLiteral(", "));
                       });
    r.registerFunction(pkg + QStringLiteral("CONCATENA_OBS_TITULO_RECIBO"), 2,
                       [](Session& s, const StoredArgs& a) {
                           return junta(s, a, QStringLiteral("T.OBSERVACAO"), QStringLiteral("; "));
                       });
    r.registerFunction(QStringLiteral("TORQA.FORMATA_RG_INSCRICAO"), 1, [](Session&, const StoredArgs& a) {
        if (a[0].isNull()) return QVariant();
        const QString texto = a[0].toString();
        QString digitos;
        for (QChar c : texto)
            if (c.isDigit()) digitos += c;
        if (digitos.isEmpty()) return QVariant(texto);
        QStringList grupos;
        for (int i = 0; i < digitos.size(); i += 3)
            grupos << digitos.mid(i, 3);
        return QVariant(grupos.join(QLatin1Char('.')));
    });
}

} // namespace erp::erpdb
