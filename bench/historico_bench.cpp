// The payment history of a title with 1,000 payments as its tab opens it (the history, the foreign
// currencies, the settled totals, the symbols, the other histories), against the raw statements it runs
// (the same texts and values through the session). ERP_BENCH_SMOKE makes it 100 payments.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/history/HistoricoPagamento.h"
#include "payables/history/HistoricoSql.h"
#include "payables/list/U_Titulo_Pagar.h"
#include "platform/db/Database.h"

using namespace erp;

namespace {

// A static Fixture fills one database with a single payable title and its payments, and both
// benchmarks read it. One goes through the screen: Tela builds the list form, opens its query on
// that title and takes the history tab, whose abre is then timed. The other sends a list of SQL
// texts with their values straight to the fixture's session. Both compare the rows they got with
// this function, which also sizes the inserts, so reading the wrong data shows up as an error.
// Tela is handed no session, so the fixture has to be built before it.
int pagamentos() {
    return qEnvironmentVariableIsEmpty("ERP_BENCH_SMOKE") ? 1000 : 100;
}

struct Fixture {
    // Declared first so that it is destroyed last: database and session go before the folder that
    // holds their file is removed.
    QTemporaryDir dir;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<db::Database> database;

    Fixture() {
        // Index 1 is the national currency and 2 the foreign one. The payments below use these two
        // codes, and the raw summary query binds 2 as its international currency.
        QStringList linhas{
            QStringLiteral(
                "INSERT INTO TORQA__CONFIG_TORQA (MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1) VALUES (1, 2)"),
            QStringLiteral(
                "INSERT INTO TORQA_FIN__INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')"),
            QStringLiteral(
                "INSERT INTO TORQA_FIN__INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')"),
        };
        // Rows that others refer to come earlier in the list: agency 1, account 1 in that agency,
        // then title 1. That title id is the one the payments, the screen and the raw queries all
        // use.
        linhas << bench::payableTitleRows();
        linhas << QStringLiteral("INSERT INTO TORQA_FIN__AGENCIA (ID_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA)"
                                 " VALUES (1, 237, '3381')")
               << QStringLiteral("INSERT INTO TORQA_FIN__CONTA_CORRENTE (ID_CONTA_CORRENTE, ID_AGENCIA,"
                                 " NUMERO_CONTA) VALUES (1, 1, '45871')")
               << QStringLiteral(
                      "INSERT INTO TORQA_FIN__TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
                      " CODIGO_EMPRESA_LOCAL, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO,"
                      " CODIGO_FORNECEDOR, NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, ORIGEM,"
                      " USUARIO_CRIACAO, SITUACAO_APROVACAO) VALUES (1, 1, 1, 1, 2, 10, 'N1', 1000000,"
                      " 45000, 45030, 'D', 'TORQA', 'N')");
        // Payments on their own movements, every tenth in dollars, every fiftieth through a modality.
        linhas
            << QStringLiteral(
                   "WITH RECURSIVE N(R) AS (SELECT 1 UNION ALL SELECT R + 1 FROM N WHERE R < %1)"
                   " INSERT INTO TORQA_FIN__MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO,"
                   " ID_CONTA_CORRENTE, DATA, ESPECIE, DOCUMENTO, SITUACAO, USUARIO_CRIACAO, DATA_CRIACAO)"
                   " SELECT R, 1, 45000 + R, 'TED', 'D' || R, CASE WHEN R % 2 = 0 THEN 'C' END, 'TORQA',"
                   " 45000 + R FROM N")
                   .arg(pagamentos())
            << QStringLiteral(
                   "WITH RECURSIVE N(R) AS (SELECT 1 UNION ALL SELECT R + 1 FROM N WHERE R < %1)"
                   " INSERT INTO TORQA_FIN__PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
                   " DATA, USUARIO, DATA_CRIACAO, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO,"
                   " SEQUENCIAL_MOVIMENTO_BANCARIO, ID_TITULO_PAGAR_MODALIDADE, CODIGO_TIPO_BAIXA)"
                   " SELECT R, 1, 45000 + R, 'TORQA', 45000 + R, 100 + R % 7, 100 + R % 7,"
                   " CASE WHEN R % 10 = 0 THEN 2 ELSE 1 END, R, CASE WHEN R % 50 = 0 THEN R END, 1 FROM N")
                   .arg(pagamentos());
        // Each payment R sits on the movement with the same number. For R = 50 the movement has
        // status 'C' because 50 is even, the amount is 100 + 50 % 7 = 101, the currency is 2
        // because 50 % 10 is 0, and the modality is 50.
        session = bench::filledErpSession(dir.filePath("historico.db"), linhas);
        database = bench::attachDatabase(*session);
    }
};

// The static is built on the first call, whichever benchmark makes it, and reused afterwards. Both
// benchmarks call it ahead of their loop, which keeps the filling out of the measured time.
Fixture& fixture() {
    static Fixture f;
    return f;
}

struct Tela {
    Tela() {
        // Registration comes before the form exists, and the tab content is asked for only at the
        // end of this constructor. The destructor clears the title hooks again.
        payables::registraHistoricoPagamento();
        lista = std::make_unique<TF_Titulo_Pagar>();
        // lista owns the form and the global only borrows it. It is set before AfterConstruction
        // runs, so code reached from there can already find the form through the global.
        F_Titulo_Pagar = lista.get();
        lista->AfterConstruction();
        db::Query& q = lista->Q_TituloPagar;
        // CHAVE is the id of the fixture's title. These values must be in place before Open, since
        // they decide which rows the list gets.
        q.ParamByName(QStringLiteral("CHAVE")).SetValue(1.0);
        q.ParamByName(QStringLiteral("EMPRESA")).SetValue(0.0);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            q.ParamByName(QString::fromLatin1(p)).SetValue("S");
        q.Open();
        // The cast leaves historico null if the tab holds no content or content of another type.
        // The benchmark tests for that before using the pointer.
        historico = dynamic_cast<payables::HistoricoPagamento*>(
            F_Titulo_Pagar_Detalhe->conteudoAba(payables::AbaTitulo::Historico));
    }
    // The body runs before the members are destroyed, so the hooks are cleared while the form
    // still exists.
    ~Tela() { payables::limpaGanchosTitulo(); }
    std::unique_ptr<TF_Titulo_Pagar> lista;
    payables::HistoricoPagamento* historico = nullptr;
};

void BM_HistoricoDoTitulo(benchmark::State& state) {
    fixture();
    Tela tela;
    // An empty list or a missing tab would leave nothing to time, so the benchmark ends here with
    // an error, before the loop starts.
    if (!tela.historico || tela.lista->Q_TituloPagar.IsEmpty()) {
        state.SkipWithError("no history");
        return;
    }
    for (auto _ : state) {
        tela.historico->abre(1);
        if (tela.historico->Q_Baixa.RecordCount() != pagamentos()) state.SkipWithError("rows");
    }
    state.counters["pagamentos"] = pagamentos();
}
BENCHMARK(BM_HistoricoDoTitulo)->Unit(benchmark::kMillisecond);

void BM_ConsultasCruas(benchmark::State& state) {
    Fixture& f = fixture();
    // The same day number as the last payment of a full run, 45000 + 1000, so no payment is dated
    // after it.
    const double hoje = 46000;
    struct Consulta {
        const char* texto;
        std::vector<std::pair<const char*, QVariant>> valores;
    };
    // The title's key has a different parameter name from one text to the next, and the last query
    // takes the company instead. Baixa has to stay first because the row check below relies on it.
    const std::vector<Consulta> consultas{
        {payables::sql::Baixa, {{"sequencial", 1.0}, {"HOJE", hoje}}},
        {payables::sql::ConfigTorqa, {{"sequencial_titulo_pagar", 1.0}}},
        {payables::sql::Resumo,
         {{"sequencial", 1.0}, {"moeda_internacional1", 2.0}, {"moeda_internacional2", 2.0}}},
        {payables::sql::CifrasMoedas, {{"sequencial_titulo_pagar", 1.0}}},
        {payables::sql::HistoricoCancelamentoPagFor, {{"sequencial_titulo_pagar", 1.0}}},
        {payables::sql::HistoricoCancelamento, {{"sequencial_titulo", 1.0}}},
        {payables::sql::HistoricoAprovacao, {{"sequencial_titulo_pagar", 1.0}}},
        {payables::sql::QtdeAprovacaoFinanceira, {{"CODIGO_EMPRESA", 1.0}}},
    };
    for (auto _ : state) {
        int linhas = 0;
        for (const auto& c : consultas) {
            // The binds and the converted text are made anew on every pass, so their cost is part
            // of the measured time.
            db::Binds b;
            for (const auto& [nome, valor] : c.valores)
                b.set(QString::fromLatin1(nome), valor);
            db::ResultSet rs;
            f.session->execute(QString::fromUtf8(c.texto), b, &rs);
            // Keeps the first non-empty count, which is that of Baixa with one row per payment.
            // The counts of the later queries are then ignored.
            if (linhas == 0) linhas = int(rs.rows.size());
        }
        if (linhas != pagamentos()) state.SkipWithError("rows");
    }
}
BENCHMARK(BM_ConsultasCruas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
