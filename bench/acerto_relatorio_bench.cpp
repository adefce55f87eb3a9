// Layout A of a settlement of 500 lots (four price lines each, one live settlement holding every lot):
// its dataset as the report dialog opens it against the raw statements it reads, and the whole report
// written as a PDF.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include "lots_settlement/settlement_report/AcertoRelatorioSql.h"
#include "lots_settlement/settlement_report/DadosAcertoRelatorio.h"
#include "lots_settlement/settlement_report/RelatoriosAcerto.h"
#include "platform/db/Database.h"
#include "platform/report/ReportOutput.h"

using namespace erp;

namespace {

// Times three routes over one seeded settlement: the report's dataset opened and walked, the raw
// statements run on the session, and the report printed to a PDF. A fixture built on first use
// creates a temporary company database, fills it and leaves its session as the default one, and
// every benchmark below asks for it before doing anything else. The dataset routes share one set
// of arguments, and the raw route binds the same order number and lot filter, so the gap between
// them is the cost of the layers above the SQL. Nothing here changes the seeded rows after the
// fixture is built, so the benchmarks can run in any order or alone.
constexpr int kLotes = 500;
// Ties the seed to the readers: the order row is inserted with the literal 10 and the lots refer
// to it, so changing this value alone would leave the benchmarks asking for an order that was
// never inserted.
constexpr int kOrdem = 10;

// Owns the database for the whole process. Members are destroyed in reverse order, so the attached
// database goes before the session it points at, and the session closes its file before the
// temporary directory is removed.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<db::Database> database;

    Fixture() {
        session = bench::openErpSession(dir.filePath("acerto.db"));
        // Parents come before children: the company, species, classes and qualities first, then
        // order 10, then settlement 1, which refers to that order. The rows added further down
        // reuse these fixed keys.
        bench::execute(
            *session,
            {
                "INSERT INTO TORQA.CONFIG_TORQA (ATIVA_LOG_AUDITORIA, CODIGO_PAIS_EMPRESA) VALUES (0, 55)",
                "INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CIDADE, UF) "
                "VALUES"
                " (1, 'Empresa Um', 'Empresa', 'Goiânia', 'GO')",
                "INSERT INTO TORQA_VEN.ENTIDADE (ID_ENTIDADE, NOME, E_MAIL) VALUES (1, 'Pecuarista', "
                "'p@x.test')",
                "INSERT INTO TORQA_PEC.PARAMETROS (CODIGO_EMPRESA, LAYOUT_ACERTO, IMPRIME_INSS, "
                "ALIQUOTA_FUNDEPEC,"
                " DESCRICAO_FUNRURAL, DESCRICAO_CAMPO_FUNDEPEC) VALUES (1, 'A', 1, 0.2, 'Funrural', "
                "'Fundepec')",
                "INSERT INTO TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (ID_PARAMETRO_ORDEM_COMPRA_GADO,"
                " CODIGO_EMPRESA, UNIDADE_COMPRA) VALUES (1, 1, 'A')",
                "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO) VALUES (1, 'Boi')",
                "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO) VALUES (2, 'Vaca')",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL) VALUES (1, 1, 1, 'Boi Pesado', 240, "
                "999)",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL) VALUES (2, 1, 2, 'Vaca', 0, 999)",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, SIGLA, GRAXARIA) "
                "VALUES"
                " (1, 'Macho', 'M', 0)",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, SIGLA, GRAXARIA) "
                "VALUES"
                " (2, 'Fêmea', 'F', 0)",
                "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (1, "
                "'Padrão')",
                "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (2, "
                "'Lesão')",
                "INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, SITUACAO,"
                " ID_ENTIDADE_PROPRIETARIO, PESO_MORTO, DATA_ABATE) VALUES (10, 1, 'FE', 1, 1, 46000)",
                "INSERT INTO TORQA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO, VALOR_FUNRURAL,"
                " ALIQUOTA_FUNRURAL, VALOR_ADIANTAMENTO, VALOR_FUNDESA_CABECA) VALUES (1, 10, 0, 150000, 1.5,"
                " 20000, 1.58)",
            });
        // The 3,000 inserts that follow (500 lots, each with a lot row, a settlement link and four
        // prices) share one transaction. Without it each insert would commit by itself and the
        // set-up would be far slower.
        session->startTransaction();
        for (int l = 1; l <= kLotes; ++l) {
            session->execute(
                QStringLiteral("INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO,"
                               " NUMERO_LOTE, SEQUENCIA) VALUES (:L, 10, :L, :L)"),
                bench::binds({{"L", l}}));
            // Links every lot to settlement 1, the only settlement, which was inserted with
            // CANCELADO 0.
            session->execute(
                QStringLiteral("INSERT INTO TORQA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (1, :L)"),
                bench::binds({{"L", l}}));
            for (int p = 0; p < 4; ++p)
                session->execute(
                    QStringLiteral(
                        "INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE,"
                        " ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, TIPO_PESO,"
                        " QUANTIDADE, PESO, PESO_LIQUIDO, VALOR_UNITARIO, ESPECIE_PAUTA) VALUES (:ID, :L,"
                        " :C, :C, :Q, 'M', :QT, :P, :P, :V, :C)"),
                    bench::binds({{"ID", l * 10 + p},
                                  {"L", l},
                                  {"C", 1 + p % 2},
                                  {"Q", 1 + p / 2},
                                  {"QT", 5 + p},
                                  {"P", 1200.5 + l % 17 + p},
                                  {"V", 300 + p % 2 * 10}}));
        }
        // Committed before the database is attached, so the benchmarks read settled data and no
        // transaction stays open on the shared session.
        session->commit();
        // Also makes this session the default one. The dataset objects below are constructed
        // without being handed a session, so the fixture has to exist before they do.
        database = bench::attachDatabase(*session);
    }
};

// The static is built on the first call and kept. The library may call a benchmark function
// several times while it settles on an iteration count, and the seeding must be neither repeated
// nor timed.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// The arguments mirror the seed and the raw statements: 1.5 is the rate stored in the settlement
// row, and the lot filter 0 is the value the raw route binds to FILTRA_LOTE_ABATE.
lots_settlement::ArgumentosAcerto argumentos() {
    lots_settlement::ArgumentosAcerto a;
    a.ordem = kOrdem;
    a.filtraLote = 0;
    a.aliquotaFunrural = 1.5;
    return a;
}

// The dataset as the dialog opens it: parameters, the order's facts, the arithmetic and the rows.
void BM_DadosRelatorioA(benchmark::State& state) {
    // Called for its effect only: it seeds the data and sets the default session before the
    // dataset object is constructed.
    fixture();
    lots_settlement::DadosAcertoRelatorio d;
    for (auto _ : state) {
        d.AbreDadosRelatorio(argumentos());
        // The empty body is deliberate: stepping to the end makes the time include moving through
        // every row, not just opening the dataset.
        for (d.Q_RelatorioA.First(); !d.Q_RelatorioA.Eof(); d.Q_RelatorioA.Next()) {
        }
    }
    // Read after the timed loop, from the rows the last iteration left open.
    state.counters["linhas"] = d.Q_RelatorioA.RecordCount();
}
BENCHMARK(BM_DadosRelatorioA)->Unit(benchmark::kMillisecond);

// The same statements read straight from the session.
void BM_ConsultasCruas(benchmark::State& state) {
    namespace sql = lots_settlement::sql_acerto_relatorio;
    db::Session& s = *fixture().session;
    size_t linhas = 0;
    for (auto _ : state) {
        // One result set is handed to every statement in turn, so a result has to be read before
        // the next call reuses it.
        db::ResultSet rs;
        const db::Binds ordem = bench::binds({{"ID_ORDEM_COMPRA_GADO", kOrdem}});
        const db::Binds ordemUf = bench::binds({{"ID_ORDEM_COMPRA_GADO", kOrdem}, {"UF", QString()}});
        for (const QString* q : {&sql::Parametros, &sql::Ordem, &sql::DescontoTfsa, &sql::Bonus,
                                 &sql::Acertos, &sql::AcertoLotes})
            s.execute(*q, ordem, &rs);
        s.execute(sql::ParametroCompra, bench::binds({{"CODIGO_EMPRESA", 1}}), &rs);
        s.execute(sql::EmailsPecuarista, bench::binds({{"ID_ENTIDADE", 1}}), &rs);
        s.execute(sql::Lotes, bench::binds({{"ID_ORDEM_COMPRA_GADO", kOrdem}, {"FILTRA_LOTE_ABATE", 0}}),
                  &rs);
        // Runs for lot 1 alone, a lot the seed is certain to hold, so this route pays for a single
        // lookup by lot.
        s.execute(sql::PropriedadeLote, bench::binds({{"ID_LOTE_ABATE", 1}}), &rs);
        for (const QString* q : {&sql::ItensAcertoFisica, &sql::ItensAcertoJuridica})
            s.execute(*q, ordemUf, &rs);
        s.execute(sql::Precos, ordemUf, &rs);
        // Taken right after the price statement, because the next execute reuses the result set.
        linhas = rs.rows.size();
        s.execute(sql::AcertoFormaPagamento,
                  bench::binds({{"ID_ORDEM_COMPRA_GADO", kOrdem}, {"FILTRA_LOTE_ABATE", 0}}), &rs);
    }
    state.counters["linhas_preco"] = double(linhas);
}
BENCHMARK(BM_ConsultasCruas)->Unit(benchmark::kMillisecond);

// The whole report: data opened and every page written to the PDF.
void BM_PdfRelatorioA(benchmark::State& state) {
    Fixture& f = fixture();
    lots_settlement::DadosAcertoRelatorio d;
    // Constructed over the data object and declared after it, so it is destroyed first and never
    // outlives the data it was given.
    lots_settlement::RelatoriosAcerto r(d);
    // Each iteration writes to the same name inside the fixture's directory, so files do not pile
    // up and the directory's removal takes the last one with it.
    const QString arquivo = f.dir.filePath(QStringLiteral("ACERTO_OC10.PDF"));
    // The data is reopened in every iteration, as the argument that selects the report, so the
    // figure covers the queries as well as layout and writing.
    for (auto _ : state)
        report::print(*r.relatorio(d.AbreDadosRelatorio(argumentos())), report::Device::PDFFile, arquivo);
}
BENCHMARK(BM_PdfRelatorioA)->Unit(benchmark::kMillisecond);

} // namespace

// The shared start creates the QApplication before any benchmark runs, and so before the fixture
// and the report exist. The registrations above ran during static initialisation and only recorded
// the functions.
int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
