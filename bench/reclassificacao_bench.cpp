// Reclassifying a lot of 2,000 weighings through the dialog's confirmation (band lookup, weighing and
// slaughter-record update per row, the lot's procedures, one transaction) against the raw updates of the
// same rows with the same values in one transaction; the confirmation's last step, reopening the weighings,
// alone.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include "lots_settlement/lot_operations/ReclassificacaoPesagens.h"
#include "platform/db/Database.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/ErpDatabase.h"
#include "platform/ui/Dialogs.h"

using namespace erp;

namespace {

// Also the number of slaughter records. The head count of 2000 in the order's insert is a literal
// and does not follow this constant.
constexpr int kPesagens = 2000;

// Answers every message at once: the benchmark times the work, not a window.
class SemDialogos : public ui::Dialogs {
public:
    void ShowMessage(const QString&) override {}
    // Answers Ok whatever buttons are offered, so a question in the confirmation counts as
    // accepted.
    ui::DialogResult MessageDlg(const QString&, ui::MsgDlgType, ui::MsgDlgButtons, const QString&) override {
        return ui::DialogResult::Ok;
    }
    // This and the three below return false, as if the user had cancelled, and leave the output
    // argument untouched.
    bool InputQuery(const QString&, const QString&, QString&, bool) override { return false; }
    bool OpenFile(const QString&, const QString&, QString&) override { return false; }
    bool SaveFile(const QString&, const QString&, QString&) override { return false; }
    bool ShellOpen(const QString&) override { return false; }
};

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<db::Database> database;

    Fixture() {
        session = bench::openErpSession(dir.filePath("reclass.db"));
        // The two weight bands meet at 250, which both include as a limit. The seeded weights hit
        // that value exactly, so which band takes it matters for the comparison with the raw
        // updates.
        bench::execute(
            *session,
            {
                "INSERT INTO TORQA_PEC.PARAMETROS (CODIGO_EMPRESA, UTILIZA_DESCLASSIFICACAO_BANDA) VALUES "
                "(1, 1)",
                "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO) VALUES (1, "
                "'Boi',"
                " 'M', 1)",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL, ATIVO) VALUES (1, 1, 1, 'Leve', 0, "
                "250, 1)",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL, ATIVO) VALUES (2, 1, 1, 'Pesado', "
                "250,"
                " 900, 1)",
                "INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, TIPO_REGISTRO, "
                "CODIGO_EMPRESA,"
                " SITUACAO, CODIGO_INDICE, PESO_MORTO, CABECA, DATA_ABATE, DATA_COMPRA) VALUES (10, 'C', 1,"
                " 'FE', 1, 1, 2000, 46000, 45990)",
                "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, "
                "SEQUENCIA,"
                " DATA_ENCERRAMENTO, USUARIO_ENCERRAMENTO) VALUES (100, 10, 1, 1, 46000, 'TORQA')",
            });
        session->startTransaction();
        for (int i = 1; i <= kPesagens; ++i) {
            db::Binds b;
            b.set(QStringLiteral("I"), i);
            // Both halves get the same weight, 100 to 159, so a carcass totals 200 to 318 and the
            // lot spreads over both bands. All rows start in class 1.
            b.set(QStringLiteral("PESO"), 100 + i % 60);
            session->execute(
                QStringLiteral(
                    "INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, PESO1,"
                    " PESO2, ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO,"
                    " ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO_B, ID_QUALIDADE_CARCACA_B) VALUES (:I,"
                    " 100, :PESO, :PESO, 1, 1, 1, 1, 1, 1)"),
                b);
            // One record per weighing, under the same number, so an update by ID_CARCACA_PESAGEM
            // touches a single row.
            session->execute(
                QStringLiteral("INSERT INTO TORQA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE,"
                               " ID_CARCACA_PESAGEM, SEQUENCIA_ABATE) VALUES (:I, 100, :I, :I)"),
                b);
        }
        session->commit();
        database = bench::attachDatabase(*session);
        // Replaces the dialogs for the whole process, and so has to happen before the first
        // confirmation.
        ui::setDialogs(std::make_unique<SemDialogos>());
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_Reclassificacao(benchmark::State& state) {
    // Called for its effect: the first call seeds the data, attaches the database and installs the
    // silent dialogs. The dialog object below is given none of these, so this line must stay ahead
    // of it.
    fixture();
    lots_settlement::TReclassificacaoPesagens r;
    // Supplies the lot, 100 as seeded, and is set before FormShow so that it is in place when the
    // dialog opens its data.
    r.idLoteAbate = [] { return 100.0; };
    r.FormShow(1);
    // The same lot is confirmed again and again. From the second iteration on, the rows already
    // carry the classes that the first one gave them.
    for (auto _ : state)
        r.B_ConfirmaClick();
    // Taken from the dataset that the last confirmation reopened, so it shows how many weighings
    // were in play.
    state.counters["pesagens"] = r.Q_Pesagens.RecordCount();
}
BENCHMARK(BM_Reclassificacao)->Unit(benchmark::kMillisecond);

// Reopening the weighings alone, as the confirmation does last.
void BM_AbrePesagens(benchmark::State& state) {
    fixture();
    lots_settlement::TReclassificacaoPesagens r;
    r.idLoteAbate = [] { return 100.0; };
    r.FormShow(1);
    for (auto _ : state) {
        r.AbrePesagens();
        // Moves to the last row, so that all the weighings have been fetched; a dataset that reads
        // on demand could otherwise be timed for its first rows only.
        r.Q_Pesagens.Last();
    }
}
BENCHMARK(BM_AbrePesagens)->Unit(benchmark::kMillisecond);

// The same rows' updates with the values the confirmation writes, straight on the session.
void BM_UpdatesCrus(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.session->startTransaction();
        for (int i = 1; i <= kPesagens; ++i) {
            db::Binds b;
            b.set(QStringLiteral("I"), i);
            // Recomputes the band from the seeding formula instead of looking it up. For i = 25
            // the total is 125 * 2 = 250 and the class is 1; for i = 26 it is 252 and the class is
            // 2. Over the 2,000 rows, 878 get class 1 and 1,122 class 2. Change it together with
            // the seeded weights or bands.
            b.set(QStringLiteral("C"), (100 + i % 60) * 2 <= 250 ? 1 : 2);
            f.session->execute(
                QStringLiteral("UPDATE TORQA_PEC.CARCACA_PESAGEM SET ID_CLASSIFICACAO_PESAGEM = :C,"
                               " ID_QUALIDADE_CARCACA = 1, ID_TIPIFICACAO_GADO = 1, ID_ESPECIE_GADO = 1,"
                               " ID_TIPIFICACAO_GADO_B = 1, ID_QUALIDADE_CARCACA_B = 1, MODIFICADO = 1"
                               " WHERE ID_CARCACA_PESAGEM = :I"),
                b);
            f.session->execute(
                QStringLiteral("UPDATE TORQA_PEC.REGISTRO_ABATE SET ID_ESPECIE = 1, ID_QUALIDADE = 1,"
                               " ID_QUALIDADE_B = 1, ID_TIPIFICACAO = 1, ID_TIPIFICACAO_B = 1 WHERE"
                               " ID_CARCACA_PESAGEM = :I"),
                b);
        }
        // Closes 2 * 2,000 = 4,000 updates. Later iterations write the same values over again, so
        // the tables do not grow.
        f.session->commit();
    }
}
BENCHMARK(BM_UpdatesCrus)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
