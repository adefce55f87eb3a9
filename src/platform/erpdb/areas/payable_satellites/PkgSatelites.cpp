// The stored routines of a title's satellites. None commits: what they write lands with the caller's
// transaction, or on its own when the caller runs outside one.
//
// What each does:
// - TORQA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(invoice, title, due date): replaces the
//   title's cost rows by the invoice's distribution (TORQA_MAT.NOTA_ENTRADA_CUSTO) scaled to the title's
//   value: each row VALOR * title VALOR / the sum of the invoice's rows, rounded to cents, the last row
//   taking what the rounding left so the rows add up to the title; ORIGEM "N". An invoice without
//   distribution leaves the title without rows. The due date is not used here.
// - TORQA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR(table, title): replaces the title's cost
//   rows by the table's items (TORQA_GER.TABELA_RATEIO_ITEM), each PERCENTUAL per cent of the title's
//   VALOR rounded to cents, the last item taking the rest; ORIGEM "T". An unknown table or one without
//   items refuses with ORA-20301 and writes nothing.
// - TORQA_FIN.PROCURA_CONTA_EMPENHO(commitment, company, cost object): the ledger account (CONTA) of
//   the commitment's link to the cost object for the company (TORQA_GER.EMPENHO_CONTA.CONTA), else the
//   commitment's own code when the company has a ledger account of that code, else Null.
// - TORQA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(type): 1 when the connected user may use the
//   occurrence type (no users listed for it in OCORRENCIA_PAGAR_USUARIO, or the user among them), 0
//   otherwise and for an unknown type.
#include <cmath>

#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/erpdb/ErpDatabase.h"

namespace erp::erpdb {

using db::Session;
using db::StoredArgs;

namespace {

QVariant primeiro(Session& s, const QString& sql, const db::Binds& b) {
    db::ResultSet rs;
    s.execute(sql, b, &rs);
    return rs.rows.empty() ? QVariant() : rs.rows.front().front();
}

struct Parte {
    QVariant empenho, objeto;
    double base = 0;
};

// Writes the parts as the title's cost rows, each base / total of the title's value, the last one
// taking the rounding's rest.
void gravaPartes(Session& s, const QVariant& titulo, const std::vector<Parte>& partes, double total,
                 const QString& origem) {
    db::Binds t;
    t.set(QStringLiteral("T"), titulo);
    const double valor = primeiro(s,
                                  QStringLiteral("SELECT NVL(VALOR, 0) FROM TORQA_FIN.TITULO_PAGAR WHERE"
                                                 " SEQUENCIAL_TITULO_PAGAR = :T"),
                                  t)
                             .toDouble();
    s.execute(QStringLiteral("DELETE FROM TORQA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
              t);
    double distribuido = 0;
    for (size_t i = 0; i < partes.size(); ++i) {
        const bool ultimo = i + 1 == partes.size();
        const double parte = ultimo ? std::round((valor - distribuido) * 100) / 100
                                    : std::round(valor * partes[i].base / total * 100) / 100;
        distribuido += parte;
        db::Binds b;
        b.set(QStringLiteral("T"), titulo);
        b.set(QStringLiteral("EMPENHO"), partes[i].empenho);
        b.set(QStringLiteral("OBJETO"), partes[i].objeto);
        b.set(QStringLiteral("VALOR"), parte);
        b.set(QStringLiteral("ORIGEM"), origem);
        s.execute(
            QStringLiteral("INSERT INTO TORQA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR,"
                           " SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM)"
                           " VALUES (TORQA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :T, :EMPENHO, :OBJETO,"
                           " :VALOR, :ORIGEM)"),
            b);
    }
}

std::vector<Parte> partes(Session& s, const QString& sql, const QVariant& chave, double& total) {
    db::Binds b;
    b.set(QStringLiteral("K"), chave);
    db::ResultSet rs;
    s.execute(sql, b, &rs);
    std::vector<Parte> r;
    total = 0;
    for (const auto& linha : rs.rows) {
        r.push_back({linha[0], linha[1], linha[2].toDouble()});
        total += linha[2].toDouble();
    }
    return r;
}

} // namespace

void registerSatelitesPackages() {
    auto& r = db::StoredPackages::instance();
    r.registerProcedure(QStringLiteral("TORQA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR"), 3,
                        [](Session& s, const StoredArgs& a) -> QVariant {
                            double total = 0;
                            const auto p = partes(
                                s,
                                QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, NVL(VALOR, 0)"
                                               " FROM TORQA_MAT.NOTA_ENTRADA_CUSTO"
                                               " WHERE SEQUENCIAL_NOTA_ENTRADA = :K"
                                               " ORDER BY ID_NOTA_ENTRADA_CUSTO"),
                                a[0], total);
                            gravaPartes(s, a[1], total == 0 ? std::vector<Parte>{} : p,
                                        total == 0 ? 1 : total, QStringLiteral("N"));
                            return {};
                        });
    r.registerProcedure(
        QStringLiteral("TORQA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR"), 2,
        [](Session& s, const StoredArgs& a) -> QVariant {
            double total = 0;
            const auto p =
                partes(s,
                       QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, NVL(PERCENTUAL, 0)"
                                      " FROM TORQA_GER.TABELA_RATEIO_ITEM"
                                      " WHERE ID_TABELA_RATEIO = :K ORDER BY ID_TABELA_RATEIO_ITEM"),
                       a[0], total);
            if (p.empty())
                throw db::RaiseApplicationError(20301,
                                                QStringLiteral("Tabela de rateio não encontrada ou sem "
                                                               "itens."));
            gravaPartes(s, a[1], p, 100, QStringLiteral("T"));
            return {};
        });
    r.registerFunction(
        QStringLiteral("TORQA_FIN.PROCURA_CONTA_EMPENHO"), 3,
        [](Session& s, const StoredArgs& a) -> QVariant {
            db::Binds b;
            b.set(QStringLiteral("EMPENHO"), a[0]);
            b.set(QStringLiteral("EMPRESA"), a[1]);
            b.set(QStringLiteral("OBJETO"), a[2]);
            const QVariant ligada =
                primeiro(s,
                         QStringLiteral(
                             "SELECT MIN(CONTA) FROM TORQA_GER.EMPENHO_CONTA WHERE CODIGO_EMPENHO = :EMPENHO"
                             " AND ID_OBJETO_CUSTO = :OBJETO AND NVL(CODIGO_EMPRESA, :EMPRESA) = :EMPRESA"),
                         b);
            if (!ligada.isNull()) return ligada;
            return primeiro(s,
                            QStringLiteral("SELECT MIN(CONTA) FROM TORQA_FIS.CONTA_CONTABIL WHERE"
                                           " CODIGO_EMPRESA = :EMPRESA AND CONTA = :EMPENHO"),
                            b);
        });
    r.registerFunction(
        QStringLiteral("TORQA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO"), 1,
        [](Session& s, const StoredArgs& a) -> QVariant {
            db::Binds b;
            b.set(QStringLiteral("T"), a[0]);
            const QVariant n =
                primeiro(s,
                         QStringLiteral("SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM"
                                        " TORQA_FIN.OCORRENCIA_PAGAR O WHERE O.ID_OCORRENCIA_PAGAR = :T)"
                                        " THEN 0 WHEN NOT EXISTS (SELECT 1 FROM"
                                        " TORQA_FIN.OCORRENCIA_PAGAR_USUARIO U WHERE"
                                        " U.ID_OCORRENCIA_PAGAR = :T) THEN 1 WHEN EXISTS (SELECT 1 FROM"
                                        " TORQA_FIN.OCORRENCIA_PAGAR_USUARIO U WHERE"
                                        " U.ID_OCORRENCIA_PAGAR = :T AND U.USUARIO = USER) THEN 1"
                                        " ELSE 0 END FROM DUAL"),
                         b);
            return n.toDouble() == 1 ? 1.0 : 0.0;
        });
}

} // namespace erp::erpdb
