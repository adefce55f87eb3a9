// The payment receipts of 1,000 selected titles of 100 payees (layout B): the receipt's datasets against
// the raw statements they run (the same texts and values through the session, in one transaction), and the
// whole print to a PDF. ERP_BENCH_SMOKE makes it 100 titles of 10 payees.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include "payables/list/U_Titulo_Pagar.h"
#include "payables/receipts/ReciboSql.h"
#include "payables/receipts/U_Titulo_Pagar_DataPagamento.h"
#include "platform/db/Database.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/ErpDatabase.h"

using namespace erp;

namespace {

// Any non-empty value selects the small run, even "0"; unset and empty both mean 1,000. Both sizes
// divide by 10, which the fixture and the checks rely on for the number of payees.
int titulos() {
    return qEnvironmentVariableIsEmpty("ERP_BENCH_SMOKE") ? 1000 : 100;
}

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<db::Database> database;
    PedidoRecibo pedido;

    Fixture() {
        // The connection stays in c while the native statements run and is moved into the session
        // at the end. Native statements name the tables with a double underscore, as in
        // TORQA_FIN__INDICE, where the session's statements use a dot.
        auto c = erpdb::createErpDatabase(dir.filePath("recibos.db"), "torqa");
        // The closing BEGIN opens the transaction that the COMMIT further down ends, so the three
        // bulk inserts share one commit. The texts hold accented letters, hence fromUtf8.
        for (const char* sql : {
                 "INSERT INTO TORQA__CONFIG_TORQA (MOEDA_NACIONAL, IMPRIME_RECIBO_PAGAR) VALUES (1, "
                 "'LAYOUT_B')",
                 "INSERT INTO TORQA_FIN__INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')",
                 "INSERT INTO TORQA_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE, CIDADE, UF, "
                 "CGC,"
                 " TIPO_PESSOA) VALUES (1, 'Empresa', 1, 'Campo Grande', 'MS', '11222333000181', 'J')",
                 "INSERT INTO TORQA_FIN__TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR)"
                 " VALUES (29, 'Transferência', 'B', 1)",
                 "BEGIN",
             })
            c->executeNative(QString::fromUtf8(sql));
        const int n = titulos();
        c->executeNative(
            QStringLiteral("WITH RECURSIVE N(R) AS (SELECT 1 UNION ALL SELECT R + 1 FROM N WHERE R < %1)"
                           " INSERT INTO TORQA_MAT__FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE,"
                           " RAZAO_SOCIAL, CGC, TIPO_PESSOA, SITUACAO, ENDERECO, CIDADE, UF)"
                           " SELECT R, R, 'Fornecedor ' || R, '12345678909', 'F', 'A', 'Rua ' || R,"
                           " 'Dourados', 'MS' FROM N")
                .arg(n / 10));
        // Deals the titles out to the payees in turn: with 1,000 titles, rows 1, 101 and 201 go to
        // payee 1 and row 100 to payee 100, ten titles each. The lone percent sign is SQL's
        // remainder; only %1 and %2 are filled by arg.
        c->executeNative(
            QStringLiteral("WITH RECURSIVE N(R) AS (SELECT 1 UNION ALL SELECT R + 1 FROM N WHERE R < %1)"
                           " INSERT INTO TORQA_FIN__TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
                           " CODIGO_EMPRESA_LOCAL, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO,"
                           " CODIGO_FORNECEDOR, NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO,"
                           " DATA_BAIXA, ORIGEM, USUARIO_CRIACAO, SITUACAO_APROVACAO, OBSERVACAO)"
                           " SELECT R, 1, 1, 1, 1, 1 + (R - 1) % %2, 'N' || R, 100 + R, 46000,"
                           " 46030, 46020, 'D', 'TORQA', 'N', 'Obs ' || R FROM N")
                .arg(n)
                .arg(n / 10));
        // One payment per title, under the title's own number and for its full value: title 1 has
        // 101 in both tables. Type 29 is the one inserted above.
        c->executeNative(
            QStringLiteral("WITH RECURSIVE N(R) AS (SELECT 1 UNION ALL SELECT R + 1 FROM N WHERE R < %1)"
                           " INSERT INTO TORQA_FIN__PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO,"
                           " SEQUENCIAL_TITULO_PAGAR, DATA_PAGAMENTO, VALOR, DATA, CODIGO_TIPO_BAIXA,"
                           " VALOR_BRUTO, VALOR_LIQUIDO) SELECT R, R, 46020, 100 + R, 46020, 29,"
                           " 100 + R, 100 + R FROM N")
                .arg(n));
        c->executeNative(QStringLiteral("COMMIT"));
        // Gathers SQLite's planner statistics, so it has to come after the bulk load.
        c->executeNative(QStringLiteral("ANALYZE main"));
        session = erpdb::trustedSession(std::move(c), "TORQA", 1);
        database = bench::attachDatabase(*session);
        // Selects all the titles. The keys are doubles, and the current title is the first one,
        // whose number the insert above built as N1.
        for (int i = 1; i <= n; ++i)
            pedido.chaves << QVariant(double(i));
        pedido.chaveAtual = 1.0;
        pedido.empresa = 1.0;
        pedido.numeroAtual = QStringLiteral("N1");
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ReciboDatasets(benchmark::State& state) {
    Fixture& f = fixture();
    // Created and prepared once, outside the loop, so that only the collecting is timed.
    TF_Titulo_Pagar_DataPagamento prompt;
    prompt.AfterConstruction();
    for (auto _ : state) {
        prompt.coletaRecibos(f.pedido, payables::Leiaute::B, QVariant());
        // Ten titles share a payee, so 1,000 titles are expected to give 100 receipts.
        if (int(prompt.ultimosRecibos.size()) != titulos() / 10) state.SkipWithError("payees");
    }
    state.counters["titulos"] = titulos();
}
BENCHMARK(BM_ReciboDatasets)->Unit(benchmark::kMillisecond);

void BM_ConsultasCruas(benchmark::State& state) {
    Fixture& f = fixture();
    namespace sql = payables::sql_recibo;
    for (auto _ : state) {
        f.session->startTransaction();
        // Clears key set 0 before the selected titles are written into it. The receipt statement
        // gets no title numbers as binds; the selection reaches it through this table.
        f.session->execute(QStringLiteral("DELETE TORQA.CLAUSULA_IN WHERE CHAVE = 0"));
        for (const QVariant& k : f.pedido.chaves) {
            db::Binds b;
            b.set(QStringLiteral("N"), k);
            f.session->execute(QStringLiteral("INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :N)"),
                               b);
        }
        {
            // The block keeps these binds and this result apart from the ones of the same names
            // below.
            db::Binds b;
            b.set(QStringLiteral("CODIGO_EMPRESA"), 1.0);
            db::ResultSet rs;
            f.session->execute(sql::EmpresaReport, b, &rs);
        }
        db::Binds b;
        b.set(QStringLiteral("DATA"), QVariant());
        b.set(QStringLiteral("SO_DO_DIA"), 0);
        db::ResultSet recibos;
        f.session->execute(sql::Recibo, b, &recibos);
        // The first column of a receipt row is bound as the payee, so this depends on the column
        // order of the receipt statement. With 1,000 titles an iteration runs 1 + 1,000 + 1 + 1 +
        // 100 = 1,103 statements.
        for (const auto& linha : recibos.rows) {
            db::Binds p;
            p.set(QStringLiteral("CODIGO_FORNECEDOR"), linha.front());
            db::ResultSet rs;
            f.session->execute(sql::Pagamento, p, &rs);
        }
        // Takes the selection rows out again, so that an iteration leaves nothing behind. The
        // receipts are already in memory and can still be counted.
        f.session->rollback();
        if (int(recibos.rows.size()) != titulos() / 10) state.SkipWithError("payees");
    }
}
BENCHMARK(BM_ConsultasCruas)->Unit(benchmark::kMillisecond);

void BM_ReciboPdf(benchmark::State& state) {
    Fixture& f = fixture();
    TF_Titulo_Pagar_DataPagamento prompt;
    prompt.AfterConstruction();
    // Inside the temporary directory, so the file goes away with the fixture. The iterations all
    // use the same path.
    prompt.arquivoPdf = f.dir.filePath(QStringLiteral("recibo.pdf"));
    for (auto _ : state) {
        // Covers the whole print. Unlike coletaRecibos, it is given neither a layout nor a date.
        prompt.ImprimeRecibo(f.pedido);
        if (prompt.ultimoPdf.isEmpty()) state.SkipWithError("no pdf");
    }
}
BENCHMARK(BM_ReciboPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
