// Demo rows of the contracts, after the lots: the first company buys under raw-material contracts; two
// market indicators with a value per business day of the last months (its holidays skipped), a contract
// covering the properties of its orders with closed lots, the producer's hedge contract with price locks,
// one order priced partly by a hedge and one order whose settlement is released; the sales contracts two
// orders are bought for; a price lock pricing part of the order whose settlement is still open.
#include <QDate>
#include <cmath>

#include "platform/core/Format.h"
#include "platform/db/Session.h"
#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/areas/DemoRows.h"

namespace erp::erpdb {

using demo::binds;
using demo::dia;
using demo::linhas;

namespace {

// Three sales contracts of the plant in their currencies (one without a currency, shown with the default
// mask), linked to the first company's two first orders with closed lots.
void contratosVenda(db::Session& s, const QDate& hoje) {
    // Without a WHERE clause this rewrites the mask of each currency in the table: codes 1 and 2
    // get their own, and DECODE's last argument clears the rest to NULL.
    s.execute(QStringLiteral("UPDATE TORQA_FIN.INDICE SET MASCARA = DECODE(CODIGO_INDICE, 1, 'R$ ,0.00', 2,"
                             " 'US$ ,0.00', NULL)"),
              {});
    // The field dias is an offset from today, negative for the past. The field indice is a
    // QVariant so that the third contract can bind NULL as its currency.
    struct Contrato {
        int id;
        const char* descricao;
        int dias;
        double valor;
        int situacao;
        const char* tipo;
        QVariant indice;
    } contratos[] = {{1, "Cortes dianteiros - rede varejista", -40, 1850000, 2, "I", 1},
                     {2, "Traseiro especial - exportação", -25, 742500.5, 1, "E", 2},
                     {3, "Miúdos - mercado regional", -10, 96300, 4, "I", QVariant()}};
    int n = 0;
    for (const Contrato& c : contratos) {
        // The counter runs from 1 to 3 and picks the parties: the clients are entities 2, 3 and 4,
        // the first two contracts share representative 5, and the third has none.
        ++n;
        s.execute(
            QStringLiteral("INSERT INTO TORQA_VEN.CONTRATO_VENDA (ID_CONTRATO, DESCRICAO, DATA_CONTRATO,"
                           " VALOR, SITUACAO, TIPO, CODIGO_INDICE, ID_ENTIDADE_CLIENTE,"
                           " ID_ENTIDADE_REPRESENTANTE) VALUES (:ID, :DESCRICAO, :DATA, :VALOR, :SITUACAO,"
                           " :TIPO, :INDICE, :CLIENTE, :REPRESENTANTE)"),
            binds({{"ID", c.id},
                   {"DESCRICAO", QString::fromUtf8(c.descricao)},
                   {"DATA", dia(hoje.addDays(c.dias))},
                   {"VALOR", c.valor},
                   {"SITUACAO", c.situacao},
                   {"TIPO", QString::fromLatin1(c.tipo)},
                   {"INDICE", c.indice},
                   {"CLIENTE", 1 + n},
                   {"REPRESENTANTE", n == 3 ? QVariant() : QVariant(5)}}));
    }
    // ID_CONTRATO_MP = 1 is what generateDemoContratos writes on the orders it puts under the
    // contract, so before that loop has run this query would miss them and no links would be made.
    const db::ResultSet ordens =
        linhas(s, QStringLiteral(
                      "SELECT ID_ORDEM_COMPRA_GADO FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE ID_CONTRATO_MP = 1"
                      " ORDER BY ID_ORDEM_COMPRA_GADO"));
    int link = 0;
    // The first order gets contracts 1, 2 and 3 and the second only 1 and 2, which gives link ids
    // 1 to 5. With a single order only ids 1 to 3 are made, and with none the contracts stay
    // unlinked.
    for (size_t i = 0; i < ordens.rows.size() && i < 2; ++i)
        for (int contrato : {1, 2, 3})
            if (i == 0 || contrato != 3)
                s.execute(QStringLiteral("INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO_CONTRATO"
                                         " (ID_ORDEM_COMPRA_GADO_CONTRATO, ID_ORDEM_COMPRA_GADO, ID_CONTRATO)"
                                         " VALUES (:ID, :OC, :CONTRATO)"),
                          binds({{"ID", ++link}, {"OC", ordens.rows[i].at(0)}, {"CONTRATO", contrato}}));
}

// The settlement finance is still splitting (the first contract order with a settlement, not released):
// its producer locked a price before the slaughter, which prices part of that order.
void hedgeDoAcertoAberto(db::Session& s) {
    // Both the contract id and the cleared release flag are written by the order loop of
    // generateDemoContratos, so this has to run after it. ORDER BY 1 makes the lowest order id the
    // one that is used.
    const db::ResultSet ordem =
        linhas(s, QStringLiteral("SELECT O.ID_ORDEM_COMPRA_GADO, O.ID_ENTIDADE_PROPRIETARIO, O.DATA_ABATE"
                                 " FROM TORQA_PEC.ORDEM_COMPRA_GADO O WHERE O.ID_CONTRATO_MP = 1 AND"
                                 " O.LIBERADO_PARA_ACERTO = 0 AND EXISTS (SELECT 1 FROM TORQA_PEC.ACERTO A"
                                 " WHERE A.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO) ORDER BY 1"));
    // Without such an order neither hedge contract 2 nor its lock 3 is created; the caller goes on
    // with its own hedge contract 1.
    if (ordem.rows.empty()) return;
    const auto& o = ordem.rows.front();
    // MIN without GROUP BY returns exactly one row, so the contract is inserted once even if the
    // owner has several supplier codes (the lowest is taken) or none (the code is then NULL, which
    // the column allows). A plain SELECT would insert one row per supplier, all with id 2.
    s.execute(QStringLiteral("INSERT INTO TORQA_PEC.CONTRATO_HEDGE (ID_CONTRATO_HEDGE, CODIGO_HEDGE,"
                             " SITUACAO_HEDGE, CODIGO_FORNECEDOR) SELECT 2, 'HDG-2026-02', 'L',"
                             " MIN(CODIGO_FORNECEDOR) FROM TORQA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :P"),
              binds({{"P", o.at(1)}}));
    // The slaughter date is handled as a day number: floor drops the time of day and 20 days are
    // taken off, so 46000.6 becomes 45980. The lock covers 1 contract of 200 arroba, which is the
    // cap used in the next statement.
    s.execute(
        QStringLiteral("INSERT INTO TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO (ID_CONTRATO_HEDGE_NEGOCIADO,"
                       " ID_CONTRATO_HEDGE, OBSERVACAO, DATA_TRAVA, VALOR_ARROBA, VALOR_ARROBA_LIBERADO,"
                       " PESO_ARROBA_POR_CONTRATO, QUANTIDADE_CONTRATOS) VALUES (3, 2, 'Trava B3 dezembro',"
                       " :D, 324, 323.5, 200, 1)"),
        binds({{"D", std::floor(o.at(2).toDouble()) - 20}}));
    // The weight used is the sum of both carcass weights divided by 15, the kilos in an arroba,
    // rounded to one decimal and capped at the lock's 200. So 2700 kg gives 180, while 3600 kg
    // would give 240 and is stored as 200. An order without weighings sums to NULL, which NVL
    // turns into 0.
    s.execute(
        QStringLiteral("INSERT INTO TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC (ID_CONTRATO_HEDGE_NEGOCIADO_OC,"
                       " ID_CONTRATO_HEDGE_NEGOCIADO, ID_ORDEM_COMPRA_GADO, PESO_UTILIZADO) SELECT"
                       " TORQA_PEC.SQ_CONTRATO_HEDGE_NEGOCIADO_OC.NEXTVAL, 3, :OC, LEAST(200,"
                       " NVL(ROUND(SUM(C.PESO1 + C.PESO2) / 15, 1), 0)) FROM TORQA_PEC.CARCACA_PESAGEM C,"
                       " TORQA_PEC.LOTE_ABATE L WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND"
                       " L.ID_ORDEM_COMPRA_GADO = :OC"),
        binds({{"OC", o.at(0)}}));
    // The applied weight is summed again from the order's hedge links instead of being added to,
    // so this must follow the insert of the link; run earlier, it would leave the new weight out.
    s.execute(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET PESO_APLICADO_CONTRATO = (SELECT"
                             " SUM(PESO_UTILIZADO) FROM TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC WHERE"
                             " ID_ORDEM_COMPRA_GADO = :OC) WHERE ID_ORDEM_COMPRA_GADO = :OC"),
              binds({{"OC", o.at(0)}}));
}

} // namespace

// The steps build on each other: holidays before the daily values, contract links before the sales
// contracts and hedges, and the release last. Most ids are fixed or counted from 1, so the
// contract tables are expected not to hold those rows yet.
void generateDemoContratos(db::Session& s) {
    const QDate hoje = QDate::currentDate();
    // Regions and indicators are paired by number: indicator 1 goes with region 1 and indicator 2
    // with region 2. The daily values and the contract's indicator links below rely on this
    // pairing.
    for (const char* sql : {
             "UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UTILIZA_CONTRATO_MP = 1 WHERE CODIGO_EMPRESA "
             "= 1",
             "INSERT INTO TORQA_PEC.REGIAO_COMPRA_MATERIA_PRIMA (ID_REGIAO_COMPRA_MATERIA_PRIMA, DESCRICAO)"
             " VALUES (1, 'Vale do Araguaia')",
             "INSERT INTO TORQA_PEC.REGIAO_COMPRA_MATERIA_PRIMA (ID_REGIAO_COMPRA_MATERIA_PRIMA, DESCRICAO)"
             " VALUES (2, 'Sudoeste Goiano')",
             "INSERT INTO TORQA_PEC.INDICE_PRECO_MP (ID_INDICE_PRECO_MP, DESCRICAO) VALUES (1, 'Boi Gordo "
             "MT')",
             "INSERT INTO TORQA_PEC.INDICE_PRECO_MP (ID_INDICE_PRECO_MP, DESCRICAO) VALUES (2, 'Boi Gordo "
             "GO')",
         })
        s.execute(QString::fromUtf8(sql), {});

    // Two more holidays of the company a few weeks back, inside the windows of recent slaughters.
    for (int d : {-16, -37}) {
        QDate f = hoje.addDays(d);
        // Qt numbers the days from Monday 1 to Sunday 7, so a Saturday or Sunday moves back to the
        // Friday before. The two offsets are exactly three weeks apart, so both dates shift alike
        // and cannot meet on one day.
        while (f.dayOfWeek() > 5)
            f = f.addDays(-1);
        // These rows must exist before the loop below, which looks the holidays up day by day and
        // leaves out the dates it finds.
        s.execute(QStringLiteral("INSERT INTO TORQA.FERIADO (CODIGO_EMPRESA, DATA_FERIADO, DESCRICAO) VALUES"
                                 " (1, :DATA, 'Feriado estadual')"),
                  binds({{"DATA", dia(f)}}));
    }
    // A value per business day of the last 150 days; holidays and weekends have none.
    int id = 0;
    for (int d = -150; d <= 0; ++d) {
        const QDate data = hoje.addDays(d);
        if (data.dayOfWeek() > 5) continue;
        // A holiday without a company counts as well as one of company 1. TRUNC lets a holiday
        // stored with a time of day still match. COUNT returns one row in any case, so the first
        // cell can be read without a check for an empty result.
        if (linhas(s,
                   QStringLiteral("SELECT COUNT(*) FROM TORQA.FERIADO WHERE TRUNC(DATA_FERIADO) = :DIA AND"
                                  " (CODIGO_EMPRESA IS NULL OR CODIGO_EMPRESA = 1)"),
                   binds({{"DIA", dia(data)}}))
                .rows.front()
                .front()
                .toInt() > 0)
            continue;
        // The remainder of a negative d is zero or negative in C++, so the weekly swing lies
        // between -8.10 and 0, on top of a rise of 0.05 per day. For d = -150 the remainder is -3
        // and the price 300.95; for d = 0 it is 312.50.
        const double macho = 305.0 + (d % 7) * 1.35 + (d + 150) * 0.05;
        // Each business day gets one row per indicator, with ids that run on across the days.
        // Indicator 2 lies 4.50 higher for males and 3 higher for females: today, if it is a
        // business day, has 312.50 and 294.50 for MT, 317.00 and 297.50 for GO.
        for (int indice = 1; indice <= 2; ++indice)
            s.execute(QStringLiteral("INSERT INTO TORQA_PEC.INDICE_PRECO_MP_MOVIMENTO"
                                     " (ID_INDICE_PRECO_MP_MOVIMENTO, ID_INDICE_PRECO_MP, DATA_INDICADOR, UF,"
                                     " VALOR_MACHO, VALOR_FEMEA, ID_REGIAO_COMPRA_MATERIA_PRIMA) VALUES (:ID,"
                                     " :INDICE, :DATA, :UF, :MACHO, :FEMEA, :REGIAO)"),
                      binds({{"ID", ++id},
                             {"INDICE", indice},
                             {"DATA", dia(data)},
                             {"UF", indice == 1 ? QStringLiteral("MT") : QStringLiteral("GO")},
                             {"MACHO", macho + (indice - 1) * 4.5},
                             {"FEMEA", macho - 18 + (indice - 1) * 3},
                             {"REGIAO", indice}}));
    }

    // The contract of the first company's producers with closed lots: 5 business days averaged, 2 % for
    // payment on term, 1.5 % of Funrural increase.
    s.execute(
        QStringLiteral("INSERT INTO TORQA_PEC.CONTRATO_MP (ID_CONTRATO_MP, CODIGO_EMPRESA, ID_ENTIDADE,"
                       " SITUACAO_APROVACAO, DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL,"
                       " DIAS_MEDIA_INDICADORES, AJUSTE_PRECO_MACHO_APRAZO, TP_AJUSTE_PRECO_MACHO_APRAZO,"
                       " ACRESCIMO_PERCENTUAL_FUNRURAL) SELECT 1, 1, MIN(ID_ENTIDADE_PROPRIETARIO), 'A',"
                       " :INICIO, :FIM, 5, 2, 'P', 1.5 FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE"
                       " CODIGO_EMPRESA = 1"),
        binds({{"INICIO", dia(hoje.addDays(-200))}, {"FIM", dia(hoje.addDays(200))}}));
    // One bound number fills the row id, the indicator and the region, which keeps the contract's
    // regions equal to those stored with the daily values.
    for (int indice = 1; indice <= 2; ++indice)
        s.execute(QStringLiteral("INSERT INTO TORQA_PEC.CONTRATO_MP_INDICE_PRECO_MP"
                                 " (ID_CONTRATO_MP_INDICE_PRECO_MP, ID_CONTRATO_MP, ID_INDICE_PRECO_MP,"
                                 " ID_REGIAO_COMPRA_MATERIA_PRIMA) VALUES (:ID, 1, :ID, :ID)"),
                  binds({{"ID", indice}}));
    // DISTINCT is needed because the join yields an order once per lot. NOT EXISTS drops an order
    // as soon as one of its lots is still open. The sort matters too: the first row later gets the
    // hedge and the last one is released.
    const db::ResultSet ordens =
        linhas(s, QStringLiteral(
                      "SELECT DISTINCT O.ID_ORDEM_COMPRA_GADO, O.ID_PROPRIEDADE_RURAL,"
                      " O.ID_ENTIDADE_PROPRIETARIO FROM TORQA_PEC.ORDEM_COMPRA_GADO O, TORQA_PEC.LOTE_ABATE L"
                      " WHERE L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO AND O.CODIGO_EMPRESA = 1"
                      " AND L.DATA_ENCERRAMENTO IS NOT NULL AND O.ID_PROPRIEDADE_RURAL IS NOT NULL"
                      " AND NOT EXISTS (SELECT 1 FROM TORQA_PEC.LOTE_ABATE A WHERE"
                      " A.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO AND A.DATA_ENCERRAMENTO IS NULL)"
                      " ORDER BY O.ID_ORDEM_COMPRA_GADO"));
    for (const auto& o : ordens.rows) {
        // Several orders can come from the same property, so it is added to the contract only when
        // it is not there yet.
        if (linhas(s,
                   QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.CONTRATO_MP_PROPRIEDADES WHERE"
                                  " ID_CONTRATO_MP = 1 AND ID_PROPRIEDADE_RURAL = :P"),
                   binds({{"P", o.at(1)}}))
                .rows.front()
                .front()
                .toInt() == 0)
            s.execute(QStringLiteral("INSERT INTO TORQA_PEC.CONTRATO_MP_PROPRIEDADES (ID_CONTRATO_MP,"
                                     " ID_PROPRIEDADE_RURAL) VALUES (1, :P)"),
                      binds({{"P", o.at(1)}}));
        // Clearing the release flag gives all contract orders the same start; only the last one is
        // set to released, at the end of this function.
        s.execute(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET ID_CONTRATO_MP = 1,"
                                 " LIBERADO_PARA_ACERTO = 0 WHERE ID_ORDEM_COMPRA_GADO = :OC"),
                  binds({{"OC", o.at(0)}}));
    }
    // This runs before the check for an empty order list, so the sales contracts exist even when
    // there is no order to link them to.
    contratosVenda(s, hoje);
    // From here on the code reads the first and last rows of the list, which needs at least one
    // order.
    if (ordens.rows.empty()) return;
    hedgeDoAcertoAberto(s);

    // The first contract order's producer locked prices twice; the first lock prices part of its order.
    const QVariant primeira = ordens.rows.front().at(0);
    const QVariant produtor = ordens.rows.front().at(2);
    s.execute(QStringLiteral("INSERT INTO TORQA_PEC.CONTRATO_HEDGE (ID_CONTRATO_HEDGE, CODIGO_HEDGE,"
                             " SITUACAO_HEDGE, CODIGO_FORNECEDOR) VALUES (1, 'HDG-2026-01', 'L', :P)"),
              binds({{"P", produtor}}));
    // This lock covers 330 arroba (1 contract of 330), more than the 120 at most that the order
    // link below takes from it.
    s.execute(
        QStringLiteral("INSERT INTO TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO (ID_CONTRATO_HEDGE_NEGOCIADO,"
                       " ID_CONTRATO_HEDGE, OBSERVACAO, DATA_TRAVA, VALOR_ARROBA, VALOR_ARROBA_LIBERADO,"
                       " PESO_ARROBA_POR_CONTRATO, QUANTIDADE_CONTRATOS) VALUES (1, 1, 'Trava B3 outubro',"
                       " :D1, 318.5, 316, 330, 1)"),
        binds({{"D1", dia(hoje.addDays(-90))}}));
    // The second lock covers 660 arroba (2 contracts of 330) and gets no order link here, so its
    // whole weight stays unused.
    s.execute(
        QStringLiteral("INSERT INTO TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO (ID_CONTRATO_HEDGE_NEGOCIADO,"
                       " ID_CONTRATO_HEDGE, OBSERVACAO, DATA_TRAVA, VALOR_ARROBA, VALOR_ARROBA_LIBERADO,"
                       " PESO_ARROBA_POR_CONTRATO, QUANTIDADE_CONTRATOS) VALUES (2, 1, 'Trava B3 novembro',"
                       " :D2, 322, 321.4, 330, 2)"),
        binds({{"D2", dia(hoje.addDays(-60))}}));
    // The weight is worked out as in hedgeDoAcertoAberto, but capped at 120 arroba: 1500 kg gives
    // 100, and 2700 kg would give 180 and is stored as 120. The cap is what leaves a larger order
    // only partly priced by the hedge.
    s.execute(
        QStringLiteral("INSERT INTO TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC (ID_CONTRATO_HEDGE_NEGOCIADO_OC,"
                       " ID_CONTRATO_HEDGE_NEGOCIADO, ID_ORDEM_COMPRA_GADO, PESO_UTILIZADO) SELECT"
                       " TORQA_PEC.SQ_CONTRATO_HEDGE_NEGOCIADO_OC.NEXTVAL, 1, :OC, LEAST(120,"
                       " NVL(ROUND(SUM(C.PESO1 + C.PESO2) / 15, 1), 0)) FROM TORQA_PEC.CARCACA_PESAGEM C,"
                       " TORQA_PEC.LOTE_ABATE L WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND"
                       " L.ID_ORDEM_COMPRA_GADO = :OC"),
        binds({{"OC", primeira}}));
    // The sum takes in each hedge link of the order. If hedgeDoAcertoAberto picked this same
    // order, its weight is counted together with the one just inserted.
    s.execute(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET PESO_APLICADO_CONTRATO = (SELECT"
                             " SUM(PESO_UTILIZADO) FROM TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC WHERE"
                             " ID_ORDEM_COMPRA_GADO = :OC) WHERE ID_ORDEM_COMPRA_GADO = :OC"),
              binds({{"OC", primeira}}));

    // The last contract order is released: its window's values recorded as the release records them.
    if (ordens.rows.size() < 2) return;
    // The check above ensures at least two orders, so the released order is never the first one,
    // which carries the hedge. With a single order nothing is released.
    const QVariant liberada = ordens.rows.back().at(0);
    // The window is the seven calendar days before the slaughter, without the slaughter day: for a
    // slaughter on the 20th, the 13th to the 19th. TRUNC keeps the time of day from letting in a
    // value of the slaughter day itself. Prices, state and region are copied beside the movement's
    // id, so the recorded values stay as they are if the indicator's row changes later.
    s.execute(QStringLiteral(
                  "INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO_INDICADOR (ID_ORDEM_COMPRA_GADO_INDICADOR,"
                  " ID_INDICE_PRECO_MP_MOVIMENTO, DATA_INDICADOR, ID_REGIAO_COMPRA_MATERIA_PRIMA, UF,"
                  " VALOR_MACHO, VALOR_FEMEA, ID_ORDEM_COMPRA_GADO) SELECT"
                  " TORQA_PEC.SQ_ORDEM_COMPRA_GADO_INDICADOR.NEXTVAL, M.ID_INDICE_PRECO_MP_MOVIMENTO,"
                  " M.DATA_INDICADOR, M.ID_REGIAO_COMPRA_MATERIA_PRIMA, M.UF, M.VALOR_MACHO,"
                  " M.VALOR_FEMEA, O.ID_ORDEM_COMPRA_GADO FROM TORQA_PEC.INDICE_PRECO_MP_MOVIMENTO M,"
                  " TORQA_PEC.ORDEM_COMPRA_GADO O WHERE O.ID_ORDEM_COMPRA_GADO = :OC AND"
                  " M.DATA_INDICADOR < TRUNC(O.DATA_ABATE) AND M.DATA_INDICADOR >= TRUNC(O.DATA_ABATE) - 7"),
              binds({{"OC", liberada}}));
    // The release date is derived from the slaughter, two days later, and not from today, so it
    // stays in step with the order's own dates.
    s.execute(
        QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET LIBERADO_PARA_ACERTO = 1,"
                       " USUARIO_LIBERACAO_ACERTO = 'SUPERVISOR', DATA_LIBERACAO_ACERTO = DATA_ABATE + 2"
                       " WHERE ID_ORDEM_COMPRA_GADO = :OC"),
        binds({{"OC", liberada}}));
}

} // namespace erp::erpdb
