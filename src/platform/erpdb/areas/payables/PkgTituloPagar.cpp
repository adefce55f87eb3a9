// The values of a payable title as the financial package computes them, the index value of a day, the
// title's description, the due-date release and the supplier's situation.
//
// What each computes (dates are day numbers; "day" is taken without its time):
// - VALOR_LIQUIDADO(title, day[, index]): the sum of the title's payments (TORQA_FIN.PAGAMENTO_TITULO, their
//   net value, else VALOR; in the title's currency, so the index is not used) and invoice payments
//   (TORQA_FIN.PAGAMENTO_FATURA) made up to the day. A reversed payment is no longer a payment row.
// - VALOR_PAGO(title[, day]): the same sum (all of them without a day).
// - VALOR_ABERTO(title[, day]): 0 for a settled title (DATA_BAIXA set); else VALOR - ABATIMENTO - the
//   payments up to the day (all of them without a day), never below 0.
// - The values of a Null or unknown title are 0.
// - VALOR_ATUALIZADO(title, day): 0 for a settled title; else the open value + DESPESAS, + MULTA and
//   MORA_DIARIA per day late when the day is past DATA_VENCIMENTO, - the discount (DESCONTO per cent of
//   VALOR for TIPO_DESCONTO "P", else DESCONTO) while the day is not past DATA_DESCONTO; rounded to 2
//   places, never below 0.
// - LIBERACAOVENCIMENTOPAGAR(company, supplier, number, user, due date): 1 when TORQA_FIN.
//   LIBERACAO_VENCIMENTO_PAGAR holds that release (user compared in upper case, the due date by day),
//   else 0.
// - TORQA_FIN.VALOR_INDICE(index, day): the latest TORQA_FIN.COTACAO_INDICE value of the index on or
//   before the day; 1 for the national currency (CONFIG_TORQA.MOEDA_NACIONAL), for an index without any
//   value, or for a null index.
// - TORQA_FIN.DESCRICAO_TITULO(title): the name of whom the title pays: the client's NOME when
//   CODIGO_CLIENTE is set, else the supplier's RAZAO_SOCIAL, else the title's number; Null for an
//   unknown title.
// - TORQA_MAT.SITUACAO_FORNECEDOR(supplier): "B" for a blocked supplier (BLOQUEADO 1), else its SITUACAO;
//   Null for an unknown one.
#include <cmath>

#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/erpdb/ErpDatabase.h"

namespace erp::erpdb {

using db::Session;
using db::StoredArgs;

namespace {
const QString kPkg = QStringLiteral("TORQA_FIN.PKG_TITULO_PAGAR.");

// The value of no title (a Null key, an unknown title): 0, a number, so that a driver asking the routine
// for its type with Null arguments sees a number.
QVariant nulo() {
    return QVariant(0.0);
}

double numero(const QVariant& v) {
    return v.isNull() ? 0.0 : v.toDouble();
}

QVariant primeiro(Session& s, const QString& sql, const db::Binds& b) {
    db::ResultSet rs;
    s.execute(sql, b, &rs);
    return rs.rows.empty() ? QVariant() : rs.rows.front().front();
}

double liquidado(Session& s, const QVariant& titulo, const QVariant& dia) {
    db::Binds b;
    b.set(QStringLiteral("T"), titulo);
    const bool ateODia = dia.isValid() && !dia.isNull();
    if (ateODia) b.set(QStringLiteral("D"), std::floor(dia.toDouble()) + 1);
    const QString filtro = ateODia ? QStringLiteral(" AND NVL(DATA, DATA_PAGAMENTO) < :D") : QString();
    const double pagamentos =
        numero(primeiro(s,
                        QStringLiteral("SELECT SUM(NVL(VALOR_LIQUIDO, VALOR)) FROM TORQA_FIN.PAGAMENTO_TITULO"
                                       " WHERE SEQUENCIAL_TITULO_PAGAR = :T") +
                            filtro,
                        b));
    const double faturas = numero(primeiro(
        s,
        QStringLiteral(
            "SELECT SUM(VALOR_LIQUIDO) FROM TORQA_FIN.PAGAMENTO_FATURA WHERE SEQUENCIAL_TITULO_PAGAR = :T") +
            (ateODia ? QStringLiteral(" AND DATA < :D") : QString()),
        b));
    return pagamentos + faturas;
}

struct Titulo {
    bool achou = false;
    bool baixado = false;
    double valor = 0, abatimento = 0, despesas = 0, multa = 0, mora = 0, desconto = 0;
    QVariant vencimento, dataDesconto;
    QString tipoDesconto;
};

Titulo leTitulo(Session& s, const QVariant& titulo) {
    db::Binds b;
    b.set(QStringLiteral("T"), titulo);
    db::ResultSet rs;
    s.execute(QStringLiteral("SELECT DATA_BAIXA, VALOR, ABATIMENTO, DESPESAS, MULTA, MORA_DIARIA, DESCONTO,"
                             " DATA_VENCIMENTO, DATA_DESCONTO, TIPO_DESCONTO"
                             " FROM TORQA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
              b, &rs);
    Titulo t;
    if (rs.rows.empty()) return t;
    const auto& r = rs.rows.front();
    t.achou = true;
    t.baixado = !r[0].isNull();
    t.valor = numero(r[1]);
    t.abatimento = numero(r[2]);
    t.despesas = numero(r[3]);
    t.multa = numero(r[4]);
    t.mora = numero(r[5]);
    t.desconto = numero(r[6]);
    t.vencimento = r[7];
    t.dataDesconto = r[8];
    t.tipoDesconto = r[9].toString();
    return t;
}

QVariant aberto(Session& s, const StoredArgs& a) {
    if (a[0].isNull()) return nulo();
    const Titulo t = leTitulo(s, a[0]);
    if (!t.achou) return nulo();
    if (t.baixado) return QVariant(0.0);
    const double v = t.valor - t.abatimento - liquidado(s, a[0], a.size() > 1 ? a[1] : QVariant());
    return QVariant(std::max(0.0, std::round(v * 100) / 100));
}
} // namespace

void registerTituloPagarPackages() {
    auto& r = db::StoredPackages::instance();
    const auto valorLiquidado = [](Session& s, const StoredArgs& a) {
        if (a[0].isNull()) return nulo();
        return QVariant(liquidado(s, a[0], a[1]));
    };
    r.registerFunction(kPkg + QStringLiteral("VALOR_LIQUIDADO"), 3, valorLiquidado);
    r.registerFunction(kPkg + QStringLiteral("VALOR_LIQUIDADO"), 2, valorLiquidado);
    r.registerFunction(kPkg + QStringLiteral("VALOR_PAGO"), 2, valorLiquidado);
    r.registerFunction(kPkg + QStringLiteral("VALOR_PAGO"), 1, [](Session& s, const StoredArgs& a) {
        if (a[0].isNull()) return nulo();
        return QVariant(liquidado(s, a[0], QVariant()));
    });
    r.registerFunction(kPkg + QStringLiteral("VALOR_ABERTO"), 2, aberto);
    r.registerFunction(kPkg + QStringLiteral("VALOR_ABERTO"), 1, aberto);
    r.registerFunction(kPkg + QStringLiteral("VALOR_ATUALIZADO"), 2, [](Session& s, const StoredArgs& a) {
        if (a[0].isNull()) return nulo();
        const Titulo t = leTitulo(s, a[0]);
        if (!t.achou) return nulo();
        if (t.baixado) return QVariant(0.0);
        const double dia = a[1].isNull() ? 0 : std::floor(a[1].toDouble());
        double v = t.valor - t.abatimento - liquidado(s, a[0], a[1]) + t.despesas;
        if (!t.vencimento.isNull() && dia > std::floor(t.vencimento.toDouble())) {
            v += t.multa + t.mora * (dia - std::floor(t.vencimento.toDouble()));
        }
        if (t.desconto != 0 && !t.dataDesconto.isNull() && dia <= std::floor(t.dataDesconto.toDouble()))
            v -= t.tipoDesconto == QLatin1String("P") ? t.valor * t.desconto / 100 : t.desconto;
        return QVariant(std::max(0.0, std::round(v * 100) / 100));
    });
    r.registerFunction(
        kPkg + QStringLiteral("LIBERACAOVENCIMENTOPAGAR"), 5, [](Session& s, const StoredArgs& a) {
            if (a[4].isNull()) return QVariant(qlonglong(0));
            db::Binds b;
            b.set(QStringLiteral("E"), a[0]);
            b.set(QStringLiteral("F"), a[1]);
            b.set(QStringLiteral("N"), a[2]);
            b.set(QStringLiteral("U"), a[3]);
            b.set(QStringLiteral("D"), std::floor(a[4].toDouble()));
            const QVariant n =
                primeiro(s,
                         QStringLiteral("SELECT COUNT(*) FROM TORQA_FIN.LIBERACAO_VENCIMENTO_PAGAR"
                                        " WHERE CODIGO_EMPRESA = :E AND CODIGO_FORNECEDOR = :F"
                                        " AND NUMERO_TITULO = :N AND UPPER(USUARIO_LIBERADO) = UPPER(:U)"
                                        " AND TRUNC(DATA_VENCIMENTO) = :D"),
                         b);
            return QVariant(qlonglong(n.toLongLong() > 0 ? 1 : 0));
        });
    r.registerFunction(QStringLiteral("TORQA_FIN.VALOR_INDICE"), 2, [](Session& s, const StoredArgs& a) {
        if (a[0].isNull()) return QVariant(1.0);
        const QVariant nacional =
            primeiro(s, QStringLiteral("SELECT MOEDA_NACIONAL FROM TORQA.CONFIG_TORQA"), {});
        if (!nacional.isNull() && numero(nacional) == numero(a[0])) return QVariant(1.0);
        db::Binds b;
        b.set(QStringLiteral("I"), a[0]);
        b.set(QStringLiteral("D"), a[1].isNull() ? 0.0 : std::floor(a[1].toDouble()) + 1);
        const QVariant v =
            primeiro(s,
                     QStringLiteral("SELECT VALOR FROM TORQA_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = :I"
                                    " AND DATA < :D ORDER BY DATA DESC"),
                     b);
        return v.isNull() ? QVariant(1.0) : QVariant(v.toDouble());
    });
    r.registerFunction(QStringLiteral("TORQA_FIN.DESCRICAO_TITULO"), 1, [](Session& s, const StoredArgs& a) {
        if (a[0].isNull()) return QVariant();
        db::Binds b;
        b.set(QStringLiteral("T"), a[0]);
        db::ResultSet rs;
        s.execute(
            QStringLiteral("SELECT C.NOME, F.RAZAO_SOCIAL, T.NUMERO_TITULO, T.CODIGO_CLIENTE"
                           " FROM TORQA_FIN.TITULO_PAGAR T"
                           " LEFT JOIN TORQA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
                           " LEFT JOIN TORQA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
                           " WHERE T.SEQUENCIAL_TITULO_PAGAR = :T"),
            b, &rs);
        if (rs.rows.empty()) return QVariant();
        const auto& row = rs.rows.front();
        if (!row[3].isNull() && !row[0].isNull()) return row[0];
        if (!row[1].isNull()) return row[1];
        return row[2];
    });
    r.registerFunction(
        QStringLiteral("TORQA_MAT.SITUACAO_FORNECEDOR"), 1, [](Session& s, const StoredArgs& a) {
            if (a[0].isNull()) return QVariant();
            db::Binds b;
            b.set(QStringLiteral("F"), a[0]);
            db::ResultSet rs;
            s.execute(
                QStringLiteral(
                    "SELECT SITUACAO, BLOQUEADO FROM TORQA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F"),
                b, &rs);
            if (rs.rows.empty()) return QVariant();
            if (numero(rs.rows.front()[1]) == 1) return QVariant(QStringLiteral("B"));
            return rs.rows.front()[0];
        });
}

} // namespace erp::erpdb
