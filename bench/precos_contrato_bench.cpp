// The contract price update that the order detail runs at every showing of an order under contract: the
// contract in force, the averaging window counted in business days over a holiday calendar, the indicator
// values of a year of two indicators, the hedge links and the slaughter weight of 20 lots of 50 carcasses.
// Against it, the raw statements of one update with the same values.
#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include "lots_settlement/contracts/ContratosSql.h"
#include "lots_settlement/contracts/U_PrecoContratual.h"
#include "platform/core/DayNumber.h"
#include "platform/db/Database.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/ErpDatabase.h"
#include "purchase_orders/list/OrdemCompraSql.h"

using namespace erp;

namespace {

// A fixed date keeps the window the same on whatever day the benchmark runs. It is a Monday, so
// the five days before it, 4 to 8 March, hold a weekend and only three weekdays; five weekdays
// reach back to 2 March. Moving the date changes how far the window has to widen, and with it the
// argument of the raw benchmark below.
const QDate kAbate(2026, 3, 9);

// The queries are declared last and so destroyed first, before the database they find by name, the
// session and the directory.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<db::Database> database;
    db::Query ordem, contrato;

    Fixture() {
        session = bench::openErpSession(dir.filePath("contratos.db"));
        const double abate = core::DayNumber(kAbate);
        // Shortens the seeding below: the parameters default to none, and the names in the pairs
        // are the statement's bind names without the colon.
        auto exec = [this](const QString& sql,
                           std::initializer_list<std::pair<const char*, QVariant>> p = {}) {
            session->execute(sql, bench::binds(p));
        };
        // One transaction for all 1,776 seeded rows, so that the setup pays for a single commit.
        session->startTransaction();
        exec(QStringLiteral(
            "INSERT INTO TORQA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')"));
        // The keys set here tie the rest together: order 10 belongs to property 7 and names
        // contract 5. The lots and the hedge links below point back to order 10.
        exec(QStringLiteral(
                 "INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, TIPO_REGISTRO,"
                 " CODIGO_EMPRESA, SITUACAO, CODIGO_INDICE, ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL,"
                 " DATA_ABATE, DATA_COMPRA, ID_CONTRATO_MP, LIBERADO_PARA_ACERTO) VALUES (10, 'C', 1, 'FE',"
                 " 1, 50, 7, :ABATE, :ABATE, 5, 0)"),
             {{"ABATE", abate}});
        // Valid from a year before to a year after the slaughter date, so the contract is in force
        // on it. The 5 in DIAS_MEDIA_INDICADORES is the length of the averaging window, which the
        // raw benchmark repeats as a literal.
        exec(QStringLiteral(
                 "INSERT INTO TORQA_PEC.CONTRATO_MP (ID_CONTRATO_MP, CODIGO_EMPRESA, SITUACAO_APROVACAO,"
                 " DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL, DIAS_MEDIA_INDICADORES,"
                 " AJUSTE_PRECO_MACHO_APRAZO, TP_AJUSTE_PRECO_MACHO_APRAZO, ACRESCIMO_PERCENTUAL_FUNRURAL)"
                 " VALUES (5, 1, 'A', :I, :F, 5, 2, 'P', 1.5)"),
             {{"I", abate - 365}, {"F", abate + 365}});
        // The contract lookup is bound with company, property and date, not with a contract
        // number, so the property has to be linked to contract 5 here.
        exec(QStringLiteral("INSERT INTO TORQA_PEC.CONTRATO_MP_PROPRIEDADES VALUES (5, 7)"));
        // Carnival Monday and Tuesday before the slaughter, and a holiday a month of the year before.
        for (int d : {-27, -26, -60, -90, -120, -150, -180, -210, -240, -270, -300, -330})
            exec(QStringLiteral("INSERT INTO TORQA.FERIADO (DATA_FERIADO, CODIGO_EMPRESA) VALUES (:D, 1)"),
                 {{"D", abate + d}});
        for (int i = 1; i <= 2; ++i) {
            exec(QStringLiteral(
                     "INSERT INTO TORQA_PEC.INDICE_PRECO_MP (ID_INDICE_PRECO_MP, DESCRICAO) VALUES (:I,"
                     " 'Indicador')"),
                 {{"I", i}});
            exec(QStringLiteral("INSERT INTO TORQA_PEC.CONTRATO_MP_INDICE_PRECO_MP VALUES (:I, 5, :I, NULL)"),
                 {{"I", i}});
        }
        int id = 0;
        // Runs from 365 days before the slaughter to the day before it, giving 365 * 2 = 730
        // values. The remainder of a negative number is zero or negative in C++, so the values lie
        // between 290 and 300: day -1 gives 299, day -11 gives 300, day -12 gives 299 again.
        for (int d = -365; d < 0; ++d)
            for (int i = 1; i <= 2; ++i)
                exec(QStringLiteral(
                         "INSERT INTO TORQA_PEC.INDICE_PRECO_MP_MOVIMENTO (ID_INDICE_PRECO_MP_MOVIMENTO,"
                         " ID_INDICE_PRECO_MP, DATA_INDICADOR, UF, VALOR_MACHO, VALOR_FEMEA) VALUES (:ID,"
                         " :I, :D, 'MT', :V, :V)"),
                     {{"ID", ++id}, {"I", i}, {"D", abate + d}, {"V", 300 + (d % 11)}});
        for (int l = 1; l <= 20; ++l) {
            exec(QStringLiteral("INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO,"
                                " DATA_ENCERRAMENTO) VALUES (:L, 10, :D)"),
                 {{"L", l}, {"D", abate}});
            // The key is lot * 100 + carcass: 101 to 150 for lot 1, 2001 to 2050 for lot 20. It
            // stays unique while a lot has fewer than 100 carcasses. The two halves weigh 140 +
            // 141 = 281, so the 1,000 carcasses come to 281,000.
            for (int c = 1; c <= 50; ++c)
                exec(QStringLiteral(
                         "INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, PESO1,"
                         " PESO2) VALUES (:C, :L, 140, 141)"),
                     {{"C", l * 100 + c}, {"L", l}});
        }
        for (int h = 1; h <= 3; ++h) {
            exec(QStringLiteral(
                     "INSERT INTO TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO (ID_CONTRATO_HEDGE_NEGOCIADO,"
                     " ID_CONTRATO_HEDGE, VALOR_ARROBA, VALOR_ARROBA_LIBERADO, PESO_ARROBA_POR_CONTRATO,"
                     " QUANTIDADE_CONTRATOS) VALUES (:H, 1, 320, 318, 100, 1)"),
                 {{"H", h}});
            exec(QStringLiteral("INSERT INTO TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC VALUES (:H, :H, 10, 100)"),
                 {{"H", h}});
        }
        session->commit();
        database = bench::attachDatabase(*session);
        // Found by name, so the query can be opened only after attachDatabase has run.
        ordem.DatabaseName = QStringLiteral("Data_Base");
        // The columns selected as literal 0 have no table column behind them; they give the
        // dataset fields of those names. The left join keeps the order's row even when no contract
        // matches.
        ordem.SetSQL(QStringLiteral(
            "SELECT C.ID_ORDEM_COMPRA_GADO \"Número Ordem Compra\", C.CODIGO_EMPRESA \"Empresa\","
            " C.ID_PROPRIEDADE_RURAL, C.DATA_ABATE \"Data Abate\", C.ID_CONTRATO_MP \"id_contrato_mp\","
            " C.LIBERADO_PARA_ACERTO \"liberado_para_acerto\", C.PESO_APLICADO_CONTRATO, C.VALOR_BASE_MACHO,"
            " C.PERCENTUAL_ACRESCIMO_FUNRURAL, C.AJUSTE_MACHO_PRAZO, C.TIPO_AJUSTE_MACHO_PRAZO,"
            " CT.DIAS_MEDIA_INDICADORES \"dias_media_indicadores\", C.USUARIO_LIBERACAO_ACERTO,"
            " C.DATA_LIBERACAO_ACERTO, C.ID_ENTIDADE_PROPRIETARIO ID_PECUARISTA, 0 media_indicadores,"
            " 0 peso_aplicado_indicadores, 0 media_hedge, 0 valor_fat_acerto FROM "
            "TORQA_PEC.ORDEM_COMPRA_GADO C"
            " LEFT JOIN TORQA_PEC.CONTRATO_MP CT ON CT.ID_CONTRATO_MP = C.ID_CONTRATO_MP"
            " WHERE C.ID_ORDEM_COMPRA_GADO = 10"));
        ordem.Open();
        // Only the statement is set. The query is not opened here, since its three parameters have
        // no values yet.
        contrato.DatabaseName = QStringLiteral("Data_Base");
        contrato.SetSQL(purchase_orders::sql::ContratoMP);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The update as the detail runs it when it shows the order.
void BM_AtualizaPrecosContratos(benchmark::State& state) {
    Fixture& f = fixture();
    // The context holds plain pointers to the fixture's queries, which outlive the page because
    // the fixture is static. The two callbacks stand in for the screen: one answers 1 for whatever
    // parameter is asked, the other a fixed payment form.
    lots_settlement::ContextoContratos c;
    c.ordem = &f.ordem;
    c.contratoMP = &f.contrato;
    c.parametroCompra = [](const QString&) { return QVariant(1); };
    c.formaPagamento = [] { return QStringLiteral("PR"); };
    lots_settlement::TPrecoContratual pagina(c);
    for (auto _ : state) {
        pagina.atualizaPrecosContratos();
        // Drops any edit the update leaves pending on the order, so the next iteration starts from
        // the opened record again. It is inside the loop and therefore timed.
        f.ordem.Cancel();
    }
    // Read after the last iteration, from the page's own state: they show how many indicators and
    // business days the update really worked with.
    state.counters["indicadores"] = pagina.Q_Indice.RecordCount();
    state.counters["dias_uteis"] = pagina.janela.diasUteis;
}
BENCHMARK(BM_AtualizaPrecosContratos)->Unit(benchmark::kMillisecond);

// The statements of one update, straight on the session: the contract, the business-day counts of the
// widening, the indicators, their average, the hedge links and sums, the slaughter weight.
void BM_ConsultasDaAtualizacao(benchmark::State& state) {
    namespace sql = lots_settlement::sql;
    Fixture& f = fixture();
    db::Session& s = *f.session;
    const double abate = core::DayNumber(kAbate);
    auto b = [](std::initializer_list<std::pair<const char*, QVariant>> p) {
        db::Binds r;
        for (const auto& [n, v] : p)
            r.set(QString::fromLatin1(n), v);
        return r;
    };
    const int passos = int(state.range(0));
    for (auto _ : state) {
        db::ResultSet rs;
        s.execute(purchase_orders::sql::ContratoMP,
                  b({{"codigo_empresa", 1}, {"id_propriedade_rural", 7}, {"data_abate", abate}}), &rs);
        // Widens the window one day at a time with the end fixed on the day before the slaughter.
        // With passos = 3 the start is 5, 6 and then 7 days before it: 4, 3 and 2 March.
        for (int i = 0; i < passos; ++i)
            s.execute(sql::DiasUteis,
                      b({{"codigo_empresa", 1}, {"data_inicial", abate - 5 - i}, {"data_final", abate - 1}}),
                      &rs);
        // With passos = 3 the window is 1 to 8 March, 8 days to 1 day before the slaughter. The
        // indicators and their average share these binds.
        const db::Binds janela =
            b({{"id_contrato_mp", 5}, {"data_inicial", abate - 5 - passos}, {"data_final", abate - 1}});
        s.execute(sql::Indice, janela, &rs);
        s.execute(sql::ValorIndicadores, janela, &rs);
        s.execute(sql::ContratoHedge, b({{"id_ordem_compra_gado", 10}}), &rs);
        s.execute(sql::MediaHedge, b({{"id_ordem_compra_gado", 10}}), &rs);
        s.execute(sql::PesoAbateArroba, b({{"id_ordem_compra_gado", 10}}), &rs);
        benchmark::DoNotOptimize(rs.rows.size());
    }
}
// The 3 is the number of business-day counts and belongs to this fixture's date, holidays and
// window length. Check it again when one of them changes.
BENCHMARK(BM_ConsultasDaAtualizacao)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
