// The slaughter lots' stored routines: the names a lot shows (its producer and property, else the order's),
// the heads sent to rendering, the price rows a live-weight negotiation generates, the discount of a weight
// band in a currency, a currency's symbol and a company's purchase unit.
#include <QStringList>

#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/erpdb/ErpDatabase.h"

namespace erp::erpdb {

using db::Session;
using db::StoredArgs;

namespace {

// Runs a query and hands back its rows by value. The writes in this file call execute directly
// with a null result pointer instead, since they have no rows to collect.
db::ResultSet consulta(Session& s, const QString& sql, const db::Binds& b) {
    db::ResultSet rs;
    s.execute(sql, b, &rs);
    return rs;
}

// Takes the first column of the first row. No row and a row holding NULL both come back as a null
// QVariant, so callers test isNull() and cannot tell the two apart. Queries on COUNT, MIN or MAX
// without GROUP BY yield exactly one row, so there a null means the aggregate itself was NULL.
QVariant primeiro(Session& s, const QString& sql, const db::Binds& b) {
    const db::ResultSet rs = consulta(s, sql, b);
    return rs.rows.empty() ? QVariant() : rs.rows.front().front();
}

// Binds :ID as a whole number, dropping any fraction (12.7 becomes 12). A null would turn into id
// 0 and query for that, so callers check for null before they come here.
db::Binds chave(const QVariant& v) {
    db::Binds b;
    b.set(QStringLiteral("ID"), qlonglong(v.toDouble()));
    return b;
}

// Turns a text of nothing but blanks into NULL, so that SQL falling back on NULL also falls back
// on a blank name. Other text is returned as stored, with its outer spaces: the trim serves the
// test only.
QVariant textoOuNulo(const QVariant& v) {
    return v.isNull() || v.toString().trimmed().isEmpty() ? QVariant() : v;
}

// (lot) → the lot's live-weight price rows again, from its farm weight, its negotiated yield and the
// order's negotiated price of each species. A lot released for invoicing is refused before anything is
// written; the carcass-weight rows stay as they are.
void gerarLoteAbatePrecoLote(Session& s, const StoredArgs& a) {
    if (a[0].isNull()) throw db::RaiseApplicationError(20301, QStringLiteral("Lote de abate não informado."));
    // The join to the order is an inner one, so a lot whose order row is missing gives no row and
    // is refused below as not found. It also means the order number read here is not null when it
    // is used as a key further down.
    const db::ResultSet lote =
        consulta(s,
                 QStringLiteral(
                     "SELECT L.ID_ORDEM_COMPRA_GADO, NVL(L.PESO_FAZENDA, 0), NVL(L.RENDIMENTO_NEGOCIADO, 0),"
                     " NVL(L.DATA_LIBERACAO_FAT, L.DATA_LIBERACAO_FAT_WF), O.CODIGO_EMPRESA"
                     " FROM TORQA_PEC.LOTE_ABATE L, TORQA_PEC.ORDEM_COMPRA_GADO O"
                     " WHERE O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND L.ID_LOTE_ABATE = :ID"),
                 chave(a[0]));
    if (lote.rows.empty())
        throw db::RaiseApplicationError(20302, QStringLiteral("Lote de abate não encontrado."));
    const auto& l = lote.rows.front();
    // Column 3 holds whichever of the two release dates is set, so either one blocks the lot. This
    // has to stay ahead of the DELETE for a refused lot to keep its rows.
    if (!l.at(3).isNull())
        throw db::RaiseApplicationError(20303, QStringLiteral("Lote liberado para faturamento."));
    const double pesoFazenda = l.at(1).toDouble();
    const double rendimento = l.at(2).toDouble();
    // Clearing first makes a second run replace the rows rather than double them. It also comes
    // before the early returns below: a lot without farm weight or heads ends with no live-weight
    // rows, not with outdated ones.
    s.execute(QStringLiteral(
                  "DELETE FROM TORQA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :ID AND TIPO_PESO = 'V'"),
              chave(a[0]), nullptr);
    if (pesoFazenda <= 0) return;
    // Heads per species: the lot's pens, else the order's items.
    db::ResultSet especies = consulta(
        s,
        QStringLiteral("SELECT ID_ESPECIE_GADO, SUM(QUANTIDADE) FROM TORQA_PEC.LOTE_ABATE_CURRAL"
                       " WHERE ID_LOTE_ABATE = :ID AND ID_ESPECIE_GADO IS NOT NULL GROUP BY ID_ESPECIE_GADO"
                       " ORDER BY ID_ESPECIE_GADO"),
        chave(a[0]));
    // The order's items count only when no pen of the lot names a species. Pens that name one but
    // add up to zero heads still stop this fallback, and the function then leaves at the head
    // count check.
    if (especies.rows.empty())
        especies =
            consulta(s,
                     QStringLiteral("SELECT ID_ESPECIE_GADO, SUM(QUANTIDADE) FROM"
                                    " TORQA_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID"
                                    " GROUP BY ID_ESPECIE_GADO ORDER BY ID_ESPECIE_GADO"),
                     chave(l.at(0)));
    // Total heads over the species found, the divisor for sharing out the farm weight. A NULL sum
    // counts as 0.
    double cabecas = 0;
    for (const auto& e : especies.rows)
        cabecas += e.at(1).toDouble();
    // Keeps the division by cabecas below from running on zero.
    if (cabecas <= 0) return;
    for (const auto& e : especies.rows) {
        // One set of binds serves all the statements of this pass and grows as values become
        // known. Each statement names only some of them: the band query does not use :OC, and the
        // INSERT uses neither :EMPRESA nor :OC.
        db::Binds b;
        b.set(QStringLiteral("ESPECIE"), e.at(0));
        b.set(QStringLiteral("EMPRESA"), l.at(4));
        b.set(QStringLiteral("OC"), l.at(0));
        // MIN settles on the lowest band id when the species has several in the company, so each
        // species gets a single row and repeated runs choose the same band.
        const QVariant classificacao = primeiro(
            s,
            QStringLiteral("SELECT MIN(ID_CLASSIFICACAO_PESAGEM) FROM TORQA_PEC.CLASSIFICACAO_PESAGEM"
                           " WHERE ID_ESPECIE_GADO = :ESPECIE AND CODIGO_EMPRESA = :EMPRESA"),
            b);
        // The skipped species' heads stay in cabecas, so its share of the weight is not passed on
        // to the others. The rows then add up to less than the farm weight.
        if (classificacao.isNull()) continue; // a species without a weight band cannot be priced
        // When several items of the order carry the species, the highest price wins: 300 and 310
        // give 310, not an average. It is null when the species came from the pens and the order
        // has no priced item for it.
        const QVariant preco =
            primeiro(s,
                     QStringLiteral("SELECT MAX(VALOR_ARROBA) FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO"
                                    " WHERE ID_ORDEM_COMPRA_GADO = :OC AND ID_ESPECIE_GADO = :ESPECIE"),
                     b);
        const double quantidade = e.at(1).toDouble();
        // The farm weight is shared by head count, not by any weight per species. With 10000 for
        // 50 heads, a species of 20 heads gets 10000 * 20 / 50 = 4000.
        const double peso = pesoFazenda * quantidade / cabecas;
        // The key is drawn after the band check, so a skipped species uses up no sequence number.
        b.set(QStringLiteral("ID"),
              primeiro(s, QStringLiteral("SELECT TORQA_PEC.SQ_LOTE_ABATE_PRECO.NEXTVAL FROM DUAL"), {}));
        b.set(QStringLiteral("LOTE"), qlonglong(a[0].toDouble()));
        b.set(QStringLiteral("CLASSIFICACAO"), classificacao);
        b.set(QStringLiteral("QUANTIDADE"), quantidade);
        b.set(QStringLiteral("PESO"), peso);
        b.set(QStringLiteral("RENDIMENTO"), rendimento);
        // Yield is a percentage: 4000 at 52 gives 2080. It starts from the unrounded weight, and
        // the INSERT rounds each figure to 3 places by itself. Rounded rows may therefore miss the
        // total slightly: 1000 over three species of one head each is stored as 333.333 three
        // times, 999.999 in all.
        b.set(QStringLiteral("LIQUIDO"), peso * rendimento / 100);
        // A species without a price still gets its row, at price 0, so its heads and weight stay
        // in the lot's list.
        b.set(QStringLiteral("PRECO"), preco.isNull() ? QVariant(0.0) : preco);
        // :QUANTIDADE and :PRECO each fill two columns: the settled quantity starts equal to the
        // heads, and the current price equal to the original one. Discounts start at 0.
        s.execute(
            QStringLiteral(
                "INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE,"
                " ID_CLASSIFICACAO_PESAGEM, ID_ESPECIE_GADO, TIPO_PESO, QUANTIDADE, QUANTIDADE_ACERTO, PESO,"
                " DESCONTO, DESCONTO_PESO, PERCENTUAL_APROVEITAMENTO, PESO_LIQUIDO, VALOR_UNITARIO_ORIGINAL,"
                " VALOR_UNITARIO, VALOR_DESCONTO_FUNRURAL, RASTREADO) VALUES (:ID, :LOTE, :CLASSIFICACAO,"
                " :ESPECIE, 'V', :QUANTIDADE, :QUANTIDADE, ROUND(:PESO, 3), 0, 0, :RENDIMENTO,"
                " ROUND(:LIQUIDO, 3), :PRECO, :PRECO, 0, 0)"),
            b, nullptr);
    }
}

} // namespace

// Registers each routine under its full SQL name with its argument count. The lambdas capture
// nothing and work only on the session and arguments of the call.
void registerLoteAbatePackages() {
    auto& r = db::StoredPackages::instance();
    // (lot) → the producer typed on the lot, NULL without one.
    r.registerFunction(
        "TORQA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE", 1, [](Session& s, const StoredArgs& a) {
            if (a[0].isNull()) return QVariant();
            return textoOuNulo(primeiro(
                s,
                QStringLiteral(
                    "SELECT NOME_PECUARISTA_LOTE FROM TORQA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID"),
                chave(a[0])));
        });
    // (order) → the name of its owner entity, NULL without one.
    r.registerFunction("TORQA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA", 1, [](Session& s, const StoredArgs& a) {
        if (a[0].isNull()) return QVariant();
        // An order without an owner finds no partner in the inner join, so it gives no row and the
        // result is NULL, just as for an unknown order.
        return textoOuNulo(
            primeiro(s,
                     QStringLiteral("SELECT E.NOME FROM TORQA_PEC.ORDEM_COMPRA_GADO O,"
                                    " TORQA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE ="
                                    " O.ID_ENTIDADE_PROPRIETARIO AND O.ID_ORDEM_COMPRA_GADO = :ID"),
                     chave(a[0])));
    });
    // (lot) → the property typed on the lot, NULL without one.
    r.registerFunction("TORQA_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE", 1,
                       [](Session& s, const StoredArgs& a) {
                           if (a[0].isNull()) return QVariant();
                           return textoOuNulo(primeiro(s,
                                                       QStringLiteral("SELECT PROPRIEDADE_RURAL_LOTE FROM"
                                                                      " TORQA_PEC.LOTE_ABATE WHERE"
                                                                      " ID_LOTE_ABATE = :ID"),
                                                       chave(a[0])));
                       });
    // (order) → the description of its rural property.
    r.registerFunction("TORQA_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL", 1, [](Session& s, const StoredArgs& a) {
        if (a[0].isNull()) return QVariant();
        return textoOuNulo(
            primeiro(s,
                     QStringLiteral("SELECT P.DESCRICAO FROM TORQA_PEC.ORDEM_COMPRA_GADO O,"
                                    " TORQA_PEC.PROPRIEDADE_RURAL P WHERE P.ID_PROPRIEDADE_RURAL ="
                                    " O.ID_PROPRIEDADE_RURAL AND O.ID_ORDEM_COMPRA_GADO = :ID"),
                     chave(a[0])));
    });
    // (lot) → heads sent to rendering: the lot's weighings without weight.
    r.registerFunction(
        "TORQA_PEC.PKG_LOTE_ABATE.QUANTIDADE_GRAXARIA", 1, [](Session& s, const StoredArgs& a) {
            if (a[0].isNull()) return QVariant(0);
            // A missing weight counts as 0, so a weighing is counted when its two weights sum to
            // 0; one with 0 and 80.5 is not. COUNT yields a row even for an unknown lot, so the
            // answer is then 0 and not NULL.
            return primeiro(
                s,
                QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :ID"
                               " AND NVL(PESO1, 0) + NVL(PESO2, 0) = 0"),
                chave(a[0]));
        });
    r.registerProcedure("TORQA_PEC.PKG_ORDEM_COMPRA_GADO.GERAR_LOTE_ABATE_PRECO_LOTE", 1,
                        [](Session& s, const StoredArgs& a) {
                            gerarLoteAbatePrecoLote(s, a);
                            return QVariant();
                        });
    // (band, currency index) → the band's discount in that currency, 0 without one.
    r.registerFunction("TORQA_PEC.PKG_CLASSIFICACAO_PESAGEM.VALOR_DESCONTO_POR_INDICE", 2,
                       [](Session& s, const StoredArgs& a) {
                           if (a[0].isNull() || a[1].isNull()) return QVariant(0);
                           // Starts from the band's key as :ID and adds the currency as a second
                           // bind, so both conditions apply to the same row.
                           db::Binds b = chave(a[0]);
                           b.set(QStringLiteral("INDICE"), qlonglong(a[1].toDouble()));
                           const QVariant v =
                               primeiro(s,
                                        QStringLiteral("SELECT VALOR_DESCONTO FROM"
                                                       " TORQA_PEC.CLASSIFICACAO_PESAGEM_INDICE"
                                                       " WHERE ID_CLASSIFICACAO_PESAGEM = :ID AND"
                                                       " CODIGO_INDICE = :INDICE"),
                                        b);
                           return v.isNull() ? QVariant(0) : v;
                       });
    // (currency index) → its symbol, NULL for an unknown index.
    r.registerFunction("TORQA_FIN.PKG_INDICE.CIFRA_MOEDA", 1, [](Session& s, const StoredArgs& a) {
        if (a[0].isNull()) return QVariant();
        return textoOuNulo(primeiro(
            s, QStringLiteral("SELECT CIFRA FROM TORQA_FIN.INDICE WHERE CODIGO_INDICE = :ID"), chave(a[0])));
    });
    // (company) → its purchase unit: "@" for prices per arroba (stored "A"), else as stored.
    r.registerFunction("TORQA_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA", 1,
                       [](Session& s, const StoredArgs& a) {
                           if (a[0].isNull()) return QVariant();
                           const QVariant v = primeiro(s,
                                                       QStringLiteral("SELECT UNIDADE_COMPRA FROM"
                                                                      " TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO"
                                                                      " WHERE CODIGO_EMPRESA = :ID"),
                                                       chave(a[0]));
                           // The match is exact: "a" or "A " is returned as stored. A company
                           // without a parameter row gives an empty text here and goes on to
                           // become NULL below.
                           if (v.toString() == QLatin1String("A")) return QVariant(QStringLiteral("@"));
                           return textoOuNulo(v);
                       });
}

} // namespace erp::erpdb
