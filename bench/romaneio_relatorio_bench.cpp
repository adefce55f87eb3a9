// Report M of a lot of 2,000 carcasses: its datasets opened as the report opens them against the same
// statements read straight from the session, and the whole report written as a PDF.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include "lots_settlement/romaneio_reports/RomaneioLayoutM.h"
#include "lots_settlement/romaneio_reports/RomaneioLayoutMSql.h"
#include "platform/db/Database.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/ErpDatabase.h"
#include "platform/report/ReportOutput.h"

using namespace erp;

namespace {

// Gives the number of weighings and the last head of the ranges below. The purchase order's 2000
// is a literal and has to follow any change.
constexpr int kCarcacas = 2000;
// Must equal the literal 100 used in the inserts of the lot, the sanitary row, the weighings and
// the prices.
constexpr int kLote = 100;

// The declaration order matters on destruction: the database goes first, then its session, then
// the folder that holds the file.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<db::Database> database;

    // Fills the tables in dependency order: the parent rows, the weighings that refer to them,
    // then the prices summed from the weighings. The database is attached only after the commit.
    Fixture() {
        session = bench::openErpSession(dir.filePath("romaneio_m.db"));
        bench::execute(
            *session,
            {
                "INSERT INTO TORQA.CONFIG_TORQA (ATIVA_LOG_AUDITORIA) VALUES (0)",
                "INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Empresa Um')",
                "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO) VALUES (1, 'Boi')",
                "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO) VALUES (2, 'Vaca')",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL) VALUES (1, 1, 1, 'BOI', 0)",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL) VALUES (2, 1, 2, 'VACA', 0)",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, GRAXARIA) VALUES"
                " (1, 'MACHO', 0)",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, GRAXARIA) VALUES"
                " (2, 'FEMEA', 0)",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, GRAXARIA) VALUES"
                " (3, 'GRAXARIA', 1)",
                "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (1, "
                "'NORMAL')",
                "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (2, "
                "'LESAO')",
                "INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, TIPO_REGISTRO, "
                "CODIGO_EMPRESA,"
                " SITUACAO, PESO_MORTO, CABECA, DATA_ABATE, DATA_COMPRA) VALUES (10, 'C', 1, 'FE', 1, 2000,"
                " 46000, 45990)",
                "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, "
                "SEQUENCIA)"
                " VALUES (100, 10, 1, 1)",
                "INSERT INTO TORQA_PEC.ABATE_SANITARIO (ID_ABATE_SANITARIO, ID_LOTE_ABATE, ID_ESPECIE_GADO,"
                " ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, PESO_MEDIO) VALUES (1, 100, 1, 1, 1, 231.5)",
            });
        // Holds the weighings and the prices in one transaction, which spares SQLite a commit for
        // each of the 2,000 rows.
        session->startTransaction();
        for (int i = 1; i <= kCarcacas; ++i) {
            db::Binds b;
            b.set(QStringLiteral("I"), i);
            // Alternates the species, 1 for even and 2 for odd carcasses, and doubles as the
            // classification id, since classification 1 belongs to species 1 and 2 to species 2.
            b.set(QStringLiteral("E"), 1 + i % 2);
            // Every fiftieth carcass gets typification 3, the one with GRAXARIA set: 40 of the
            // 2,000. Multiples of 50 are even, so all 40 fall in species 1; the other carcasses
            // get the typification numbered as their species.
            b.set(QStringLiteral("T"), i % 50 == 0 ? 3 : 1 + i % 2);
            // The comparison adds 0 or 1, so multiples of 7 get quality 2: carcass 7 does, carcass
            // 8 does not, 285 in all.
            b.set(QStringLiteral("Q"), 1 + (i % 7 == 0));
            // From 110.125 to 149.125 for each half. An eighth is exact in binary, so sums of
            // these weights carry no rounding error.
            b.set(QStringLiteral("P"), 110 + i % 40 + 0.125);
            session->execute(
                QStringLiteral(
                    "INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, PESO1,"
                    " PESO2, ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO,"
                    " ID_QUALIDADE_CARCACA) VALUES (:I, 100, :P, :P, :E, :E, :T, :Q)"),
                b);
        }
        // Makes one price row for each combination of classification, typification and quality
        // among the weighings, so it must run after the loop. The data gives six: three
        // typifications, each with both qualities. The smallest weighing id of a group serves as
        // the key and cannot repeat, because no weighing is in two groups. PESO sums both halves
        // of each carcass.
        session->execute(QStringLiteral(
            "INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, "
            "ID_CLASSIFICACAO_PESAGEM,"
            " ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, TIPO_PESO, QUANTIDADE, PESO, VALOR_UNITARIO)"
            " SELECT MIN(ID_CARCACA_PESAGEM), 100, ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO,"
            " ID_QUALIDADE_CARCACA, 'M', COUNT(*), SUM(PESO1 + PESO2), 300 FROM TORQA_PEC.CARCACA_PESAGEM"
            " GROUP BY ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA"));
        session->commit();
        database = bench::attachDatabase(*session);
    }
};

// Built once, on the first call, and shared by the three benchmarks, which all call it before
// their timed loop.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// What the report opens: the lot's datasets, then per species its bands, typifications and qualities.
void BM_DadosLayoutM(benchmark::State& state) {
    // Called for its effect alone: the base has to be filled and the database attached before the
    // report object is created and opens its data.
    fixture();
    lots_settlement::RomaneioLayoutM m;
    for (auto _ : state) {
        m.AbreDados(kLote);
        // Drives the detail datasets: the species id of the current row becomes their parameter,
        // so the three queries are opened again for each row of the totals.
        for (m.Q_TotalGeral.First(); !m.Q_TotalGeral.Eof(); m.Q_TotalGeral.Next()) {
            for (db::Query* q : {&m.Q_Classificacao, &m.Q_Tipificacao, &m.Q_Qualidade}) {
                // Closed before its parameters change, so that the Open below runs the statement
                // for the current species.
                q->Close();
                q->ParamByName(QStringLiteral("ID_LOTE_ABATE")).SetAsFloat(kLote);
                q->ParamByName(QStringLiteral("ID_ESPECIE_GADO"))
                    .SetValue(m.Q_TotalGeral.FieldByName(QStringLiteral("ID_ESPECIE_GADO"))->Value());
                // The classification query is given no head range; the raw benchmark likewise runs
                // it before binding one.
                if (q != &m.Q_Classificacao) {
                    q->ParamByName(QStringLiteral("PRIMEIRA_CABECA")).SetAsFloat(1);
                    q->ParamByName(QStringLiteral("ULTIMA_CABECA")).SetAsFloat(kCarcacas);
                }
                q->Open();
                // The empty body is intended: stepping to the end puts the cost of reaching every
                // row into the figure, not just that of opening.
                for (q->First(); !q->Eof(); q->Next()) {
                }
            }
        }
        // The main rows are walked to the end as well, after the details, so the count reported
        // below comes from a dataset that has been read through.
        for (m.Q_LayoutM.First(); !m.Q_LayoutM.Eof(); m.Q_LayoutM.Next()) {
        }
    }
    state.counters["linhas"] = m.Q_LayoutM.RecordCount();
}
BENCHMARK(BM_DadosLayoutM)->Unit(benchmark::kMillisecond);

// The same statements read straight from the session.
void BM_ConsultasCruas(benchmark::State& state) {
    namespace sql = lots_settlement::sql_layout_m;
    db::Session& s = *fixture().session;
    size_t linhas = 0;
    for (auto _ : state) {
        db::ResultSet rs;
        db::Binds lote;
        lote.set(QStringLiteral("ID_LOTE_ABATE"), kLote);
        s.execute(sql::LayoutM, lote, &rs);
        // Read before rs is handed to the next statement; the figure is the row count of LayoutM
        // alone, comparable with the one BM_DadosLayoutM reports.
        linhas = rs.rows.size();
        // These three need only the lot. The list holds pointers, so the statement texts are not
        // copied on each pass.
        for (const QString* q : {&sql::TotalGeralClassi, &sql::AnimaisDetalhe, &sql::Condenados})
            s.execute(*q, lote, &rs);
        // TotalGeral takes the lot under the name LOTE_ABATE and a head range too, hence a set of
        // values of its own.
        db::Binds total;
        total.set(QStringLiteral("LOTE_ABATE"), kLote);
        total.set(QStringLiteral("PRIMEIRA_CABECA"), 1);
        total.set(QStringLiteral("ULTIMA_CABECA"), kCarcacas);
        s.execute(sql::TotalGeral, total, &rs);
        // The ids are fixed to the two species the fixture inserts, whereas BM_DadosLayoutM takes
        // them from the totals. One iteration makes 1 + 3 + 1 + 2 x 3 = 11 statements.
        for (int especie : {1, 2}) {
            db::Binds b;
            b.set(QStringLiteral("ID_LOTE_ABATE"), kLote);
            b.set(QStringLiteral("ID_ESPECIE_GADO"), especie);
            s.execute(sql::Classificacao, b, &rs);
            // Added only after Classificacao has run; the same values then serve the two
            // statements that take a head range.
            b.set(QStringLiteral("PRIMEIRA_CABECA"), 1);
            b.set(QStringLiteral("ULTIMA_CABECA"), kCarcacas);
            s.execute(sql::Tipificacao, b, &rs);
            s.execute(sql::Qualidade, b, &rs);
        }
    }
    state.counters["linhas"] = double(linhas);
}
BENCHMARK(BM_ConsultasCruas)->Unit(benchmark::kMillisecond);

// The whole report: data opened and every page written to the PDF.
void BM_PdfLayoutM(benchmark::State& state) {
    Fixture& f = fixture();
    lots_settlement::RomaneioLayoutM m;
    const QString arquivo = f.dir.filePath(QStringLiteral("ROMANEIO_M.PDF"));
    for (auto _ : state) {
        // Called on every pass, so the time covers reading the data as well as rendering. The
        // report object and the target path stay the same from pass to pass.
        m.AbreDados(kLote);
        report::print(m.ppLayout_M(), report::Device::PDFFile, arquivo);
    }
}
BENCHMARK(BM_PdfLayoutM)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
