// The error form: the database's text for the raw message, the technical copy, and the online
// accounting's inconsistencies, recorded, listed and cleared for this session only.
#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include "forms/U_Erro.h"
#include "forms/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/core/Errors.h"
#include "platform/db/DbError.h"
#include "platform/report/BandedReport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"
#include "support/ErpTestDatabase.h"
#include "support/ModalStep.h"
#include "support/ScriptedDialogs.h"

namespace {

using erp::db::EDatabaseError;
using erp::test::ModalStep;

// Throws errors inside runHandler and inspects the window that results. SetUp creates F_Erro and
// routes the application's exceptions to its Translate, which shows the error form or, for an
// online accounting error, stores what the session recorded, lists it and then clears it. A
// ModalStep has to exist before the throw, since runHandler returns only once the window has
// closed. registra fills one session's pending inconsistencies, and a second session shows that
// foreign rows are left alone.
const QString kTabela = QStringLiteral("TORQA_FIS.INCONSISTENCIA_CONTABILIZACAO");

class ErroTest : public testing::Test {
protected:
    void SetUp() override {
        // The form comes before the hook, because the hook goes through the global F_Erro.
        app.CreateForm<TF_Erro>(F_Erro);
        app.SetOnException([](const std::exception& e) { F_Erro->Translate(e); });
    }

    // What the online accounting keeps in `session` when it refuses a document.
    static void registra(erp::db::Session& session, const char* chave, const char* especie,
                         const char* data) {
        // The record is held in the session; grava_inconsistencia is what brings it into the
        // table. CHAVE is bound once and serves the key, the DOC- text and the message, so K1
        // gives "Conta contábil não encontrada para K1".
        erp::db::Binds b;
        b.set(QStringLiteral("CHAVE"), QString::fromLatin1(chave));
        b.set(QStringLiteral("ESPECIE"), QString::fromLatin1(especie));
        b.set(QStringLiteral("DATA"), QString::fromLatin1(data));
        session.execute(
            QStringLiteral("BEGIN TORQA_FIS.PKG_INCONSISTENCIA_CONTABIL.registra_inconsistencia(1,"
                           " TO_DATE(:DATA, 'DD/MM/YYYY'), :CHAVE, :ESPECIE, 'DOC-' || :CHAVE,"
                           " 'Conta contábil não encontrada para ' || :CHAVE); END;"),
            b);
    }

    // Built first and destroyed last, so the database is still there while the two members after
    // it go.
    erp::test::ErpTestDatabase db;
    erp::test::ScopedDialogs dialogs;
    erp::ui::TApplication app;
};

TEST_F(ErroTest, ShowsTheDatabaseTextAndCopiesTheTechnicalMessage) {
    QString memo;
    QString copia;
    ModalStep<> acao([&](QWidget& janela) {
        EXPECT_EQ(&janela, F_Erro.data());
        memo = F_Erro->Memo1->toPlainText();
        F_Erro->Copiarinformaestcnicas1->trigger();
        copia = QGuiApplication::clipboard()->text();
        F_Erro->SpeedButton1->click();
    });
    erp::ui::runHandler(
        [] { throw EDatabaseError(QStringLiteral("ORA-20001: Ordem de compra já aprovada.")); });
    ASSERT_TRUE(acao.ran());
    EXPECT_FALSE(acao.leftOpen());
    // The code before the text is dropped for the user and kept in the technical part of the copy.
    EXPECT_EQ(memo, QStringLiteral("Ordem de compra já aprovada."));
    EXPECT_EQ(copia, QStringLiteral("****** Mensagem Exibida ******\n"
                                    "Ordem de compra já aprovada.\n"
                                    "\n"
                                    "****** Mensagem Técnica ******\n"
                                    "ORA-20001: Ordem de compra já aprovada.\n"));
    EXPECT_EQ(F_Erro->Caption(), QStringLiteral("Mensagem"));
    EXPECT_EQ(F_Erro->size(), QSize(479, 208));
    EXPECT_TRUE(dialogs->calls().empty());

    // Enter closes it through "Fechar"; the next error overwrites memo and technical message.
    ModalStep<> enter([&](QWidget&) {
        memo = F_Erro->Memo1->toPlainText();
        QTest::keyClick(F_Erro->Memo1, Qt::Key_Return);
    });
    erp::ui::runHandler([] { throw std::runtime_error("Field 'X' not found"); });
    EXPECT_FALSE(enter.leftOpen());
    // There is no database code to strip, so memo and technical message are the same.
    EXPECT_EQ(memo, QStringLiteral("Field 'X' not found"));
    EXPECT_EQ(F_Erro->MensagemTecnica(), QStringLiteral("Field 'X' not found"));
}

TEST_F(ErroTest, SilentAbortShowsNothing) {
    ModalStep<> acao([](QWidget&) {});
    // Two ways in: an abort thrown inside a handler, and an EAbort handed straight to the
    // application.
    erp::ui::runHandler([] { erp::ui::Abort(); });
    app.HandleException(std::make_exception_ptr(erp::core::EAbort()));
    // Runs whatever is still queued, so that ran() is not false merely because the step was
    // waiting.
    QCoreApplication::processEvents();
    EXPECT_FALSE(acao.ran());
}

// The report lists this session's inconsistencies in date and species order; the clean-up leaves
// another session's rows alone.
TEST_F(ErroTest, AccountingErrorListsAndClearsOnlyThisSessionsInconsistencies) {
    // Another session with its own row, stored before the error occurs; it has to be the one row
    // left at the end.
    auto outra = db.openSession(QStringLiteral("OUTRO"), 102);
    registra(*outra, "OUTRA", "NF", "01/03/2024");
    outra->execute(QStringLiteral("BEGIN TORQA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;"));
    ASSERT_EQ(db.count(kTabela), 1);

    // Recorded in reverse of the expected order. By date K0 comes first, and of the two on
    // 02/03/2024 species CT comes before NF, which gives K0, K1, K2.
    registra(db.session(), "K2", "NF", "02/03/2024");
    registra(db.session(), "K1", "CT", "02/03/2024");
    registra(db.session(), "K0", "NF", "01/03/2024");

    QStringList chaves;
    QString rodape;
    QStringList textos;
    ModalStep<> acao([&](QWidget& janela) {
        auto* form = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(&janela);
        // Ends only the step, not the test. The cast gives null when another window, such as
        // F_Erro, has opened instead.
        ASSERT_TRUE(form);
        EXPECT_EQ(form->Caption(), QStringLiteral("Inconsistências Contábeis"));
        for (form->Q_Inconsistencia.First(); !form->Q_Inconsistencia.Eof(); form->Q_Inconsistencia.Next())
            chaves << form->Q_Inconsistencia.FieldByName(QStringLiteral("CHAVE"))->AsString();
        rodape = form->DBGrid1->footerText(0);
        EXPECT_EQ(form->DBGrid1->model()->headerData(3, Qt::Horizontal).toString(),
                  QStringLiteral("Espécie"));
        // Generated without a preview, so the texts of its pages can be searched directly.
        const erp::report::Document doc = form->Relatorio->generate();
        for (const auto& page : doc.pages())
            textos << page.texts();
        // One foreign row plus this session's three, which were still pending when the error was
        // thrown.
        EXPECT_EQ(db.count(kTabela), 4) << "recorded before the list is shown";
        form->B_Sair->click();
    });
    erp::ui::runHandler(
        [] { throw EDatabaseError(QStringLiteral("ORA-20100: CTB_ONLINE: lançamento sem conta.")); });
    ASSERT_TRUE(acao.ran());
    EXPECT_FALSE(acao.leftOpen());
    EXPECT_EQ(chaves, (QStringList{"K0", "K1", "K2"}));
    EXPECT_EQ(rodape, QStringLiteral("Total: 3"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Relação Inconsistências Contabilização")));
    EXPECT_TRUE(textos.contains(QStringLiteral("EMPRESA UM LTDA")));
    // The back-reference demands the same date on both sides of the "a", without fixing which day
    // it is.
    EXPECT_FALSE(
        textos.filter(QRegularExpression(QStringLiteral("^(\\d\\d/\\d\\d/\\d{4}) a \\1$"))).isEmpty())
        << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Conta contábil não encontrada para K1")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Torqa - Sistemas Corporativos - RB")));

    EXPECT_TRUE(F_ProcessarContabilizacaoInconsistencia.isNull()) << "released after the list";
    // Of the four rows counted while the window was open, this session's three are gone.
    EXPECT_EQ(db.count(kTabela), 1);
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT CHAVE FROM TORQA_FIS.INCONSISTENCIA_CONTABILIZACAO")).toString(),
        QStringLiteral("OUTRA"));
    EXPECT_TRUE(F_Erro->MensagemTecnica().isEmpty()) << "the error form was not used";
}

// Nothing recorded for this error: the user still sees what failed, and the clean-up still runs.
TEST_F(ErroTest, AccountingErrorWithNothingRecordedStillShowsTheError) {
    auto outra = db.openSession(QStringLiteral("OUTRO"), 102);
    registra(*outra, "OUTRA", "NF", "01/03/2024");
    outra->execute(QStringLiteral("BEGIN TORQA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;"));

    QString memo;
    ModalStep<> acao([&](QWidget& janela) {
        // This session recorded nothing, so there is no list to show and the error form has to
        // appear in its place.
        EXPECT_EQ(&janela, F_Erro.data());
        memo = F_Erro->Memo1->toPlainText();
        F_Erro->SpeedButton1->click();
    });
    erp::ui::runHandler(
        [] { throw EDatabaseError(QStringLiteral("ORA-20100: CTB_ONLINE: período contábil fechado.")); });
    ASSERT_TRUE(acao.ran());
    // Only the ORA-20100 prefix is cut; CTB_ONLINE stays in the text the user reads.
    EXPECT_EQ(memo, QStringLiteral("CTB_ONLINE: período contábil fechado."));
    EXPECT_EQ(F_Erro->MensagemTecnica(), QStringLiteral("ORA-20100: CTB_ONLINE: período contábil fechado."));
    EXPECT_EQ(db.count(kTabela), 1) << "another session's rows stay";
}

} // namespace
