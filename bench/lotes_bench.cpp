// Focusing a lot of 300 price rows on an order of 100 lots, as the order detail's lots page does it (its
// datasets reopened, the buttons decided), against the raw statements that focus runs with the same values.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include "lots_settlement/lots/LotesSql.h"
#include "lots_settlement/lots/U_LotesOrdemCompra.h"
#include "platform/db/Database.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/ErpDatabase.h"

using namespace erp;

namespace {

// The fixture writes order 10 of company 1 with its lots and puts all the price rows on a single
// lot. One benchmark builds the lots page, with contexto answering for the order, moves to that
// lot and repeats the page's focus handler. The other runs six statements on the session with
// prepared values. The order, company, weight type and rate are written out separately in the
// fixture, in contexto and in the binds, so a change to one has to be made in the others too.
constexpr int kLotes = 100;
constexpr int kPrecos = 300;
constexpr int kLoteFocado = 50;

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<db::Database> database;

    Fixture() {
        session = bench::openErpSession(dir.filePath("lotes.db"));
        // One row of each kind is enough: the price rows all point to classification 1, species 1
        // and typification 1. The order is closed under 'FE' with PESO_MORTO 1, the same answers
        // contexto gives.
        bench::execute(
            *session,
            {
                "INSERT INTO TORQA_PEC.PARAMETROS (CODIGO_EMPRESA, ATIVA_ALCADA_COMPRA) VALUES (1, 1)",
                "INSERT INTO TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (ID_PARAMETRO_ORDEM_COMPRA_GADO,"
                " CODIGO_EMPRESA, UNIDADE_COMPRA) VALUES (1, 1, 'A')",
                "INSERT INTO TORQA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')",
                "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO) VALUES (1, "
                "'Boi',"
                " 'M', 1)",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL, TIPO_DESCONTO, PERCENTUAL_DESCONTO)"
                " VALUES (1, 1, 1, 'Boi', 0, 40, 'P', 1)",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, DESCONTO) VALUES "
                "(1,"
                " 'Macho', 0)",
                "INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, TIPO_REGISTRO, "
                "CODIGO_EMPRESA,"
                " SITUACAO, CODIGO_INDICE, PESO_MORTO, CABECA, DATA_ABATE, DATA_COMPRA) VALUES (10, 'C', 1, "
                "'FE',"
                " 1, 1, 300, 46000, 45990)",
            });
        // The 400 inserts share one transaction, which is committed before the Database is
        // attached for the page.
        session->startTransaction();
        for (int i = 1; i <= kLotes; ++i) {
            db::Binds b;
            b.set(QStringLiteral("I"), i);
            // One bound value fills three columns, so lot 50 has id, number and sequence 50 and
            // can be found by any of them.
            session->execute(
                QStringLiteral("INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO,"
                               " NUMERO_LOTE, SEQUENCIA, DATA_ENCERRAMENTO) VALUES (:I, 10, :I, :I,"
                               " 46000)"),
                b);
        }
        for (int i = 1; i <= kPrecos; ++i) {
            db::Binds b;
            b.set(QStringLiteral("I"), i);
            // Every price goes to the focused lot and the other 99 lots have none. Weights run
            // from 260 to 299: row 39 gives 299 and row 40 is back at 260. Discounts are zero, so
            // the net weight equals the weight.
            b.set(QStringLiteral("LOTE"), kLoteFocado);
            b.set(QStringLiteral("PESO"), 260 + i % 40);
            session->execute(
                QStringLiteral(
                    "INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE,"
                    " ID_CLASSIFICACAO_PESAGEM, ID_ESPECIE_GADO, ID_TIPIFICACAO_GADO, TIPO_PESO, QUANTIDADE,"
                    " QUANTIDADE_ACERTO, PESO, DESCONTO, DESCONTO_PESO, PESO_LIQUIDO,"
                    " VALOR_UNITARIO_ORIGINAL, VALOR_UNITARIO, VALOR_DESCONTO_FUNRURAL) VALUES (:I, :LOTE,"
                    " 1, 1, 1, 'M', 1, 1, :PESO, 0, 0, :PESO, 300, 300, 0)"),
                b);
        }
        session->commit();
        database = bench::attachDatabase(*session);
    }
};

// Built on the first call and kept for the rest of the process, so both benchmarks work on the
// same rows.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// The page asks for its order through these callbacks, and fixed answers take the place of an
// order screen. The order id, company and status repeat the fixture's order row.
lots_settlement::ContextoLotes contexto() {
    lots_settlement::ContextoLotes c;
    c.ordem = [] { return 10.0; };
    c.empresa = [] { return 1.0; };
    c.pesoMorto = [] { return true; };
    c.funruralLivre = [] { return false; };
    c.situacaoOrdem = [] { return QStringLiteral("FE"); };
    c.idContratoMp = [] { return 0.0; };
    c.participaProgramaBonus = [] { return 0; };
    c.aliquotaFunrural = [] { return 1.5; };
    // Answers 1 for the one known name, as in the PARAMETROS row, and an invalid QVariant for any
    // other name.
    c.parametro = [](const QString& n) {
        return n == QLatin1String("ATIVA_ALCADA_COMPRA") ? QVariant(1) : QVariant();
    };
    c.parametroCompra = [](const QString& n) {
        return n == QLatin1String("UNIDADE_COMPRA") ? QVariant(QStringLiteral("@")) : QVariant();
    };
    c.linhaProducao = [](const QString&) { return QVariant(0); };
    return c;
}

// The page's focus on the lot: its advances, prices, totals, settlement checks and buttons.
void BM_FocoNoLote(benchmark::State& state) {
    // Called only to have the database in place. The page is given no session or database, so this
    // has to come before its constructor.
    fixture();
    lots_settlement::TLotesOrdemCompra pagina(contexto());
    pagina.AbreLotes();
    // The handler works on the current lot, so the cursor is moved to the lot with the prices
    // first. Opening the lots and finding this one stay outside the measured time.
    pagina.Q_LoteAbate.Locate(QStringLiteral("ID_LOTE_ABATE"), kLoteFocado);
    for (auto _ : state)
        pagina.cxGrid2DBTableView1FocusedRecordChanged();
    // Read after the loop, from the dataset the last focus left open. It should match the counter
    // of the raw benchmark; a different figure means the two did not read the same lot.
    state.counters["precos"] = pagina.Q_LoteAbatePreco.RecordCount();
}
BENCHMARK(BM_FocoNoLote)->Unit(benchmark::kMillisecond);

// The same statements, straight on the session, every row fetched.
void BM_ConsultasDoFoco(benchmark::State& state) {
    namespace sql = lots_settlement::sql;
    fixture();
    db::Session& s = *fixture().session;
    using bench::binds;
    // All binds are built once before the loop, so a pass measures only the statements and the
    // fetching of their rows.
    const db::Binds lote = binds({{"ID_LOTE_ABATE", kLoteFocado}});
    // These values pick out the fixture's rows: lot 50 of order 10, company 1, weight type 'M',
    // which every price row has.
    const db::Binds precos = binds({{"ID_LOTE_ABATE", kLoteFocado},
                                    {"ADIANTAMENTO", 0},
                                    {"ID_ORDEM_COMPRA_GADO", 10},
                                    {"CODIGO_EMPRESA", 1},
                                    {"TIPO_PESO", QStringLiteral("M")}});
    const db::Binds totais = binds({{"ID_LOTE_ABATE", kLoteFocado}, {"TIPO_PESO", QStringLiteral("M")}});
    // The rate of 1.5 and the zero for the bonus programme repeat what contexto tells the page, so
    // both sides compute the totals from the same input.
    const db::Binds totalLa = binds({{"programa_bonus", 0},
                                     {"participa_programa_bonus", 0},
                                     {"propriedade_habilitado_ue", 0},
                                     {"codigo_empresa", 1},
                                     {"id_lote_abate", kLoteFocado},
                                     {"id_ordem_compra_gado", 10},
                                     {"aliquota_funrural", 1.5}});
    size_t linhas = 0;
    for (auto _ : state) {
        db::ResultSet rs;
        s.execute(sql::AdiantamentoAcerto, lote, &rs);
        s.execute(sql::LoteAbatePreco, precos, &rs);
        // Taken right after the price query, because the next statement is given the same
        // ResultSet.
        linhas = rs.rows.size();
        s.execute(sql::TotalLoteAbatePreco, totais, &rs);
        s.execute(sql::TotalLAPreco, totalLa, &rs);
        s.execute(sql::VerificaAcerto, lote, &rs);
        s.execute(sql::PrecosDoLote, lote, &rs);
    }
    state.counters["precos"] = double(linhas);
}
BENCHMARK(BM_ConsultasDoFoco)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
