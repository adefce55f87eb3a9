// The text romaneio of a lot of 2,000 carcasses written to a file, as the settlement e-mail writes it,
// against the raw reads of its rows (the lot's header and weighings, the totals and tables of each species).
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include "lots_settlement/romaneio/RomaneioSql.h"
#include "lots_settlement/romaneio/U_Romaneio.h"
#include "platform/db/Database.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/ErpDatabase.h"
#include "platform/report/MatrixPrinter.h"

using namespace erp;

namespace {

// Sets the number of weighings inserted and the last head asked for in the raw reads. The purchase
// order below carries 2000 as a literal, so both must change together.
constexpr int kCarcacas = 2000;
// The id is also written as a literal 100 in the lot's insert and in the weighings' insert; a
// different value here would find no rows.
constexpr int kLote = 100;

// Members are destroyed in reverse order, so the database goes before the session it is attached
// to, and the temporary folder goes last, after the session on the file inside it.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<db::Database> database;

    // Inserts the parent rows first (company, species, classifications, order, lot), then the
    // weighings that refer to them, and attaches the database once all is committed.
    Fixture() {
        session = bench::openErpSession(dir.filePath("romaneio.db"));
        bench::execute(
            *session,
            {
                "INSERT INTO TORQA.CONFIG_TORQA (ATIVA_LOG_AUDITORIA) VALUES (0)",
                "INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Empresa Um')",
                "INSERT INTO TORQA_PEC.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
                "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, PESAGEM_UNICA) VALUES (1, "
                "'Boi', 'D')",
                "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, PESAGEM_UNICA) VALUES (2, "
                "'Vaca', 'D')",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO) VALUES (1, 1, 1, 'BOI')",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO) VALUES (2, 1, 2, 'VACA')",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, SIGLA) VALUES (1, "
                "'MACHO', 'M')",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, SIGLA) VALUES (2, "
                "'FEMEA', 'F')",
                "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (1, "
                "'NORMAL')",
                "INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, TIPO_REGISTRO, "
                "CODIGO_EMPRESA,"
                " SITUACAO, PESO_MORTO, CABECA, DATA_ABATE, DATA_COMPRA) VALUES (10, 'C', 1, 'FE', 1, 2000, "
                "46000,"
                " 45990)",
                "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, "
                "SEQUENCIA)"
                " VALUES (100, 10, 1, 1)",
            });
        // One transaction around the 2,000 inserts; SQLite would otherwise commit each one on its
        // own, which makes the set-up much slower.
        session->startTransaction();
        for (int i = 1; i <= kCarcacas; ++i) {
            db::Binds b;
            b.set(QStringLiteral("I"), i);
            // Odd carcasses get 2 and even ones 1, so each species has 1,000. The same number
            // serves as species, classification and typification, whose ids 1 and 2 were inserted
            // as matching pairs.
            b.set(QStringLiteral("E"), 1 + i % 2);
            // Ranges from 110 to 149 and is bound to both PESO1 and PESO2: carcass 41 gets 111
            // twice, 222 in all.
            b.set(QStringLiteral("P"), 110 + i % 40);
            session->execute(
                QStringLiteral("INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE,"
                               " CARCACA1, CARCACA2, PESO1, PESO2, ID_ESPECIE_GADO,"
                               " ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA)"
                               " VALUES (:I, 100, :I, :I, :P, :P, :E, :E, :E, 1)"),
                b);
        }
        session->commit();
        database = bench::attachDatabase(*session);
    }
};

// Built on the first call and shared by both benchmarks. Each calls it before its loop, so the
// filling is not timed.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_RomaneioEmArquivo(benchmark::State& state) {
    Fixture& f = fixture();
    const QString arquivo = f.dir.filePath("romaneio.txt");
    // One printer serves all the passes, each given the same path; the counter reads its page
    // count after the last one.
    report::MatrixPrinter rd;
    for (auto _ : state)
        lots_settlement::TRomaneio::ImprimeRomaneioEmailPadrao(
            rd, false, arquivo, lots_settlement::CodigoEmpresa{1}, lots_settlement::IdLoteAbate{kLote});
    state.counters["paginas"] = rd.pageCount();
}
BENCHMARK(BM_RomaneioEmArquivo)->Unit(benchmark::kMillisecond);

// The same rows read straight from the session.
void BM_LeituraDasLinhas(benchmark::State& state) {
    namespace sql = lots_settlement::sql;
    db::Session& s = *fixture().session;
    size_t linhas = 0;
    for (auto _ : state) {
        db::ResultSet rs;
        db::Binds lote;
        lote.set(QStringLiteral("ID_LOTE_ABATE"), kLote);
        s.execute(sql::PesagemCarcaca, lote, &rs);
        s.execute(sql::Principal, lote, &rs);
        // Taken right after Principal because the statements below are given the same rs. It
        // therefore counts neither the weighings read before nor the totals read after.
        linhas = rs.rows.size();
        // No species has id 0; that pass runs Totalizacao alone and skips the three tables. With
        // the two reads above, one iteration makes 2 + 1 + 4 + 4 = 11 statements.
        for (int especie : {0, 1, 2}) {
            db::Binds b;
            b.set(QStringLiteral("ID_LOTE_ABATE"), kLote);
            // The lot is bound under two names so that one set of values serves the four
            // statements below. Heads 1 to 2,000 cover the whole lot.
            b.set(QStringLiteral("LOTE_ABATE"), kLote);
            b.set(QStringLiteral("ID_ESPECIE_GADO"), especie);
            b.set(QStringLiteral("PRIMEIRA_CABECA"), 1);
            b.set(QStringLiteral("ULTIMA_CABECA"), kCarcacas);
            s.execute(sql::Totalizacao, b, &rs);
            if (especie == 0) continue;
            s.execute(sql::CalcTotalClassif, b, &rs);
            s.execute(sql::TipificacaoCarcacas, b, &rs);
            s.execute(sql::QualidadeCarcacas, b, &rs);
        }
    }
    state.counters["linhas"] = double(linhas);
}
BENCHMARK(BM_LeituraDasLinhas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
