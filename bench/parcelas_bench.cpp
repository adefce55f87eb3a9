// 120 instalments of a title with 10 cost rows, as "G&erar Parcelas" creates them (numbers, due dates,
// the duplicate check, the copy of the title and of its cost rows, one transaction), against the raw
// inserts of the same rows in one transaction, each row's key from its sequence as the server takes it.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include "payables/instalments/GeradorParcelas.h"
#include "platform/db/Database.h"
#include "platform/erpdb/ErpDatabase.h"

using namespace erp;

namespace {

// Both benchmarks take their size from this and from kCustos, so they stay comparable: 120 titles
// and 120 * 10 = 1,200 cost rows per iteration.
constexpr int kParcelas = 120;
constexpr int kCustos = 10;

// Members are destroyed in reverse order: the attached database, then the session, then the
// directory with the file. Keep the declarations in this order, so the file is not removed while
// the session still has it open.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<db::Database> database;

    Fixture() {
        session = bench::openErpSession(dir.filePath("parcelas.db"));
        bench::execute(*session,
                       {
                           "INSERT INTO TORQA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE,"
                           " DESCRICAO) VALUES (2, 'TIT', 'Título')",
                           "INSERT INTO TORQA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
                           " CODIGO_EMPRESA_LOCAL, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR,"
                           " NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO,"
                           " ORIGEM, OBSERVACAO) VALUES (1, 1, 1, 2, 10, 'B0-0', 1000, 46000, 46030, 46030,"
                           " 'D', 'Parcelado')",
                       });
        // Ten cost rows of 100 add up to the title's 1000. Row 1 gets commitment 4101 and cost
        // object 1, row 10 gets 4110 and 10.
        for (int j = 1; j <= kCustos; ++j)
            session->execute(
                QStringLiteral("INSERT INTO TORQA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR,"
                               " SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR,"
                               " ORIGEM) VALUES (:J, 1, 4100 + :J, :J, 100, 'A')"),
                bench::binds({{"J", j}}));
        database = bench::attachDatabase(*session);
    }
};

// Built at the first call and kept until the process ends, so the seeding falls outside the timed
// loops and both benchmarks write into the same, growing tables.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_GeraParcelas(benchmark::State& state) {
    Fixture& f = fixture();
    // Static because the library may call this function several times while it looks for an
    // iteration count; a local counter would restart and repeat numbers already used.
    static int rodada = 0;
    for (auto _ : state) {
        // Each run starts from a number of its own, so that none meets an earlier one.
        state.PauseTiming();
        // Renames the source title to B1-0, B2-0 and so on. The raw benchmark's numbers start with
        // R, so the two never share one. The pause keeps this update out of the measured time.
        f.session->execute(QStringLiteral("UPDATE TORQA_FIN.TITULO_PAGAR SET NUMERO_TITULO = :N"
                                          " WHERE SEQUENCIAL_TITULO_PAGAR = 1"),
                           bench::binds({{"N", QStringLiteral("B%1-0").arg(++rodada)}}));
        state.ResumeTiming();
        payables::PedidoParcelas p;
        p.origem = 1;
        p.quantidade = kParcelas;
        p.prazo = payables::Prazo::DiaFixo;
        p.inicio = QDate(2027, 1, 31);
        const auto r = payables::geraParcelas(p);
        // A zero ultima is taken as failure, and duplicado goes into the message. SkipWithError
        // does not leave the loop by itself, hence the break.
        if (r.ultima == 0) {
            state.SkipWithError(qPrintable(QStringLiteral("no instalments: %1").arg(r.duplicado)));
            break;
        }
    }
    state.counters["parcelas"] = kParcelas;
    state.counters["custos"] = kParcelas * kCustos;
}
BENCHMARK(BM_GeraParcelas)->Unit(benchmark::kMillisecond);

void BM_InsercoesCruas(benchmark::State& state) {
    Fixture& f = fixture();
    static qint64 rodada = 0;
    for (auto _ : state) {
        ++rodada;
        f.session->startTransaction();
        for (int i = 1; i <= kParcelas; ++i) {
            db::ResultSet rs;
            // The title's key is read first because the ten cost rows need it too; their own keys
            // are drawn inside the insert. That makes 120 * (1 + 1 + 10) = 1,440 statements per
            // iteration.
            f.session->execute(QStringLiteral("SELECT TORQA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL"), {}, &rs);
            const QVariant chave = rs.rows.front().front();
            // Both due dates take :V, 30 days apart: 46060 for the first title, 49630 for the
            // 120th.
            f.session->execute(
                QStringLiteral(
                    "INSERT INTO TORQA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
                    " CODIGO_EMPRESA_LOCAL, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR, NUMERO_TITULO,"
                    " VALOR, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, ORIGEM, OBSERVACAO,"
                    " USUARIO_CRIACAO) VALUES (:K, 1, 1, 2, 10, :N, 1000, 46000, :V, :V, 'D', 'Parcelado',"
                    " 'TORQA')"),
                bench::binds({{"K", chave},
                              {"N", QStringLiteral("R%1-%2").arg(rodada).arg(i)},
                              {"V", 46030.0 + 30 * i}}));
            for (int j = 1; j <= kCustos; ++j)
                f.session->execute(
                    QStringLiteral(
                        "INSERT INTO TORQA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR,"
                        " SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM)"
                        " VALUES (TORQA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :K, :E, :J, 100, 'A')"),
                    bench::binds({{"K", chave}, {"E", 4100 + j}, {"J", j}}));
        }
        f.session->commit();
    }
}
BENCHMARK(BM_InsercoesCruas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
