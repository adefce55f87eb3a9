// The payable-title list's query for one title on 100,000 titles, as the advance's title opens it (the
// criteria blocks switched, the key block on, the dataset opened and the detail's bound controls filled),
// against the raw statement it runs (the same text and values through the session) and the same statement
// as a plain dataset. The key block must reach the title by its index, so every figure stays flat however
// many titles there are (compare with ERP_BENCH_SMOKE, which makes the table 2,000 titles).
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include "payables/list/U_Titulo_Pagar.h"
#include "platform/db/Database.h"

using namespace erp;

namespace {

int titulos() {
    return qEnvironmentVariableIsEmpty("ERP_BENCH_SMOKE") ? 100000 : 2000;
}

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<db::Database> database;

    Fixture() {
        QStringList linhas{
            QStringLiteral("INSERT INTO TORQA__CONFIG_TORQA (MOEDA_NACIONAL) VALUES (1)"),
            QStringLiteral("INSERT INTO TORQA_FIN__INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real')"),
        };
        linhas << bench::payableTitleRows();
        linhas << QStringLiteral(
                      "WITH RECURSIVE N(R) AS (SELECT 1 UNION ALL SELECT R + 1 FROM N WHERE R < %1)"
                      " INSERT INTO TORQA_FIN__TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
                      " CODIGO_EMPRESA_LOCAL, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR,"
                      " NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, ORIGEM, USUARIO_CRIACAO,"
                      " SITUACAO_APROVACAO)"
                      " SELECT R, 1, 1, 1, 2, 10, 'N' || R, R %% 1000 + 0.5, 45000 + R %% 900,"
                      " 45030 + R %% 900, 'D', 'TORQA', 'N' FROM N")
                      .arg(titulos())
                      .replace(QLatin1String("%%"), QLatin1String("%"));
        session = bench::filledErpSession(dir.filePath("titulos.db"), linhas);
        database = bench::attachDatabase(*session);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

double chave(int i) {
    return 1 + (i * 7919) % titulos();
}

void abre(TF_Titulo_Pagar& lista, double k) {
    db::Query& q = lista.Q_TituloPagar;
    q.Close();
    q.ParamByName(QStringLiteral("CHAVE")).SetValue(k);
    q.ParamByName(QStringLiteral("EMPRESA")).SetValue(0.0);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.ParamByName(QString::fromLatin1(p)).SetValue("N");
    q.Open();
}

void BM_ListaUmTitulo(benchmark::State& state) {
    fixture();
    TF_Titulo_Pagar lista;
    lista.AfterConstruction();
    int i = 0;
    for (auto _ : state) {
        abre(lista, chave(i++));
        if (lista.Q_TituloPagar.RecordCount() != 1) state.SkipWithError("no title");
    }
    state.counters["titulos"] = titulos();
}
BENCHMARK(BM_ListaUmTitulo)->Unit(benchmark::kMicrosecond);

void BM_ConsultaCrua(benchmark::State& state) {
    Fixture& f = fixture();
    // The text the list runs, with its blocks switched for a key.
    QString texto;
    db::Binds valores;
    {
        TF_Titulo_Pagar lista;
        lista.AfterConstruction();
        abre(lista, 1);
        texto = lista.Q_TituloPagar.SQL().Text();
        for (int p = 0; p < lista.Q_TituloPagar.ParamCount(); ++p) {
            const auto& param = lista.Q_TituloPagar.GetParams()[p];
            valores.set(param.Name(), param.Value());
        }
    }
    int i = 0;
    for (auto _ : state) {
        valores.set(QStringLiteral("CHAVE"), chave(i++));
        db::ResultSet rs;
        f.session->execute(texto, valores, &rs);
        if (rs.rows.size() != 1) state.SkipWithError("no title");
    }
}
BENCHMARK(BM_ConsultaCrua)->Unit(benchmark::kMicrosecond);

// The title's own row by key, for scale.
void BM_TituloPorChave(benchmark::State& state) {
    Fixture& f = fixture();
    int i = 0;
    for (auto _ : state) {
        db::Binds b;
        b.set(QStringLiteral("CHAVE"), chave(i++));
        db::ResultSet rs;
        f.session->execute(
            QStringLiteral(
                "SELECT T.* FROM TORQA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
            b, &rs);
    }
}
BENCHMARK(BM_TituloPorChave)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {
// The same statement opened as a plain dataset: the dataset's own share, without the list and its detail's
// bound controls.
void BM_DatasetDoTitulo(benchmark::State& state) {
    fixture();
    QString texto;
    {
        TF_Titulo_Pagar lista;
        lista.AfterConstruction();
        abre(lista, 1);
        texto = lista.Q_TituloPagar.SQL().Text();
    }
    db::Query q;
    q.DatabaseName = "Data_Base";
    q.SetSQL(texto);
    int i = 0;
    for (auto _ : state) {
        q.Close();
        q.ParamByName("CHAVE").SetValue(chave(i++));
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            q.ParamByName(QString::fromLatin1(p)).SetValue("N");
        q.ParamByName("EMPRESA").SetValue(0.0);
        q.ParamByName("USUARIO").SetValue("TORQA");
        q.ParamByName("HOJE").SetValue(46000.0);
        q.Open();
    }
}
BENCHMARK(BM_DatasetDoTitulo)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
