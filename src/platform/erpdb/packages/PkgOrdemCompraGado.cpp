// The stored functions the order list calls inside its queries: state descriptions, CNPJ formatting,
// property distances, the slaughter-schedule forecast state and the monitoring state of an order; and the
// daily purchase allowance's reprocessing, which this stand-in keeps no balance for.
#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/erpdb/ErpDatabase.h"

namespace erp::erpdb {

using db::Session;
using db::StoredArgs;

namespace {

QVariant first(Session& s, const QString& sql, const db::Binds& b) {
    db::ResultSet rs;
    s.execute(sql, b, &rs);
    return rs.rows.empty() ? QVariant() : rs.rows.front().front();
}

} // namespace

QString descricaoSituacaoOrdemCompra(const QString& situacao) {
    static const std::pair<const char*, const char*> nomes[] = {
        {"PE", "Pendente"},  {"FE", "Fechada"},  {"RE", "Recebida"},
        {"AC", "Calculada"}, {"AP", "Aprovada"}, {"CA", "Cancelada"},
    };
    for (const auto& [sigla, nome] : nomes)
        if (situacao == QLatin1String(sigla)) return QString::fromUtf8(nome);
    return situacao;
}

void registerOrdemCompraPackages() {
    auto& r = db::StoredPackages::instance();
    r.registerFunction(
        "TORQA_PEC.PKG_ORDEM_COMPRA_GADO.DESCRICAO_SITUACAO", 1, [](Session&, const StoredArgs& a) {
            return a[0].isNull() ? QVariant()
                                 : QVariant(descricaoSituacaoOrdemCompra(a[0].toString().trimmed()));
        });
    // "12345678000195" → "12.345.678/0001-95"; anything but 14 digits unchanged.
    r.registerFunction("TORQA.FORMATA_CNPJ", 1, [](Session&, const StoredArgs& a) {
        if (a[0].isNull()) return QVariant();
        const QString d = a[0].toString();
        if (d.size() != 14) return QVariant(d);
        return QVariant(QStringLiteral("%1.%2.%3/%4-%5")
                            .arg(d.left(2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2)));
    });
    // (property, 'T' dirt road | 'A' paved road) → kilometres, 0 when unknown.
    r.registerFunction("TORQA_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL", 2,
                       [](Session& s, const StoredArgs& a) {
                           if (a[0].isNull()) return QVariant(0.0);
                           db::Binds b;
                           b.set(QStringLiteral("ID"), qlonglong(a[0].toDouble()));
                           const bool terra = a[1].toString() == QLatin1String("T");
                           const QVariant v =
                               first(s,
                                     QStringLiteral("SELECT NVL(%1, 0) FROM TORQA_PEC.PROPRIEDADE_RURAL"
                                                    " WHERE ID_PROPRIEDADE_RURAL = :ID")
                                         .arg(terra ? QStringLiteral("DISTANCIA_TERRA")
                                                    : QStringLiteral("DISTANCIA_ASFALTO")),
                                     b);
                           return QVariant(v.isNull() ? 0.0 : v.toDouble());
                       });
    // (property, company, 'T' | 'A') → kilometres to that company's plant, 0 when unknown.
    r.registerFunction(
        "TORQA_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL", 3,
        [](Session& s, const StoredArgs& a) {
            if (a[0].isNull()) return QVariant(0.0);
            db::Binds b;
            b.set(QStringLiteral("ID"), qlonglong(a[0].toDouble()));
            b.set(QStringLiteral("EMPRESA"), qlonglong(a[1].toDouble()));
            const QString coluna = a[2].toString() == QLatin1String("T")
                                       ? QStringLiteral("DISTANCIA_TERRA")
                                       : QStringLiteral("DISTANCIA_ASFALTO");
            const QVariant v = first(
                s,
                QStringLiteral("SELECT NVL((SELECT D.%1 FROM TORQA_PEC.PROPRIEDADE_RURAL_DISTANCIA D"
                               " WHERE D.ID_PROPRIEDADE_RURAL = P.ID_PROPRIEDADE_RURAL AND D.CODIGO_EMPRESA ="
                               " :EMPRESA), NVL(P.%1, 0)) FROM TORQA_PEC.PROPRIEDADE_RURAL P"
                               " WHERE P.ID_PROPRIEDADE_RURAL = :ID")
                    .arg(coluna),
                b);
            return QVariant(v.isNull() ? 0.0 : v.toDouble());
        });
    // (company, line, slaughter date) → 'F' when the day's forecast is closed, else 'P'.
    r.registerFunction(
        "TORQA_PEC.PKG_ESCALA_ORDEM_COMPRA.SITUACAO_PREVISAO_EMPRESA", 3,
        [](Session& s, const StoredArgs& a) {
            if (a[0].isNull() || a[1].isNull() || a[2].isNull()) return QVariant(QStringLiteral("P"));
            db::Binds b;
            b.set(QStringLiteral("EMPRESA"), qlonglong(a[0].toDouble()));
            b.set(QStringLiteral("LINHA"), qlonglong(a[1].toDouble()));
            b.set(QStringLiteral("DATA"), a[2]);
            const QVariant v = first(s,
                                     QStringLiteral("SELECT SITUACAO FROM TORQA_PEC.ESCALA_PREVISAO_ABATE"
                                                    " WHERE CODIGO_EMPRESA = :EMPRESA AND ID_LINHA_PRODUCAO"
                                                    " = :LINHA AND DATA_ABATE = TRUNC(:DATA)"),
                                     b);
            return QVariant(v.toString() == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("P"));
        });
    // The monitoring state of the order's newest request: "Liberado", "Bloqueado", "Em Análise" while it is
    // open, unanswered or in alert; NULL without a request.
    r.registerFunction("TORQA_PEC.PKG_ORDEM_COMPRA_MONITORAMENTO.STATUS_MONITORAMENTO", 1,
                       [](Session& s, const StoredArgs& a) {
                           if (a[0].isNull()) return QVariant();
                           db::Binds b;
                           b.set(QStringLiteral("ID"), qlonglong(a[0].toDouble()));
                           const QVariant v =
                               first(s,
                                     QStringLiteral("SELECT NVL(SITUACAO_MONITORAMENTO, 0)"
                                                    " FROM TORQA_PEC.ORDEM_COMPRA_MONITORAMENTO"
                                                    " WHERE ID_ORDEM_COMPRA_GADO = :ID"
                                                    " ORDER BY ID_ORDEM_COMPRA_MONITORAMENTO DESC"),
                                     b);
                           if (v.isNull()) return QVariant();
                           const QString st = v.toString();
                           if (st == QLatin1String("1")) return QVariant(QStringLiteral("Liberado"));
                           if (st == QLatin1String("3")) return QVariant(QStringLiteral("Bloqueado"));
                           return QVariant(QStringLiteral("Em Análise"));
                       });
    r.registerProcedure("TORQA_PEC.PKG_ALCADA_COMPRA_DIARIA.REPROCESSA_SALDO_PELA_OC", 2,
                        [](Session&, const StoredArgs&) { return QVariant(); });
    // The approval workflow of a modified order lives outside this module.
    r.registerProcedure("TORQA_PEC.PKG_ORDEM_COMPRA_GADO.GERA_APROV_MODIFICACAO_OC", 1,
                        [](Session&, const StoredArgs&) { return QVariant(); });
}

} // namespace erp::erpdb
