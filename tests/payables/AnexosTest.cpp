// The attachments of a title through their handlers on a temporary database: a file attached with its
// bytes in the editor's save, the refusals without file or description, a description changed leaving the
// bytes as they were, a failed file read rolling the save back, and opening: a private copy under a safe
// name handed to the replaceable desktop opener, unknown kinds only after asking.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>

#include "payables/SatelitesFixture.h"
#include "payables/attachments/PaginaAnexos.h"
#include "payables/attachments/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "platform/core/Errors.h"
#include "platform/os/Os.h"
#include "support/ModalStep.h"

namespace erp::test {
namespace {

using payables::PaginaAnexos;

// Runs each test with a PaginaAnexos registered as the content of the Anexos tab and with the
// desktop opener replaced by one that only records paths, so no outside program is started.
class AnexosTest : public SatelitesFixture {
protected:
    AnexosTest() {
        payables::registraAbaTitulo(payables::AbaTitulo::Anexos,
                                    [] { return std::make_unique<PaginaAnexos>(); });
        // The lambda captures this, so it must not stay installed longer than the fixture lives.
        // Returning true reports the opening as done.
        os::setDesktopOpener([this](const QString& caminho) {
            abertos << caminho;
            return true;
        });
    }
    // Takes out the opener that points at this fixture before abertos is destroyed.
    ~AnexosTest() override { os::setDesktopOpener(nullptr); }
    // Opens the title first and then sets on the detail form the mode and the main dataset, before
    // the page itself opens with the same key. The page comes from the detail form of l, so use
    // the reference only while l lives.
    PaginaAnexos& abre(Lista& l, int chave) {
        l.abre(chave);
        l.detalhe().AtivaOuDesativa = 1;
        l.detalhe().MainTable = &l.q();
        auto* p = l.detalhe().conteudo<PaginaAnexos>();
        p->abre(chave);
        // The tests click no tab, so the handler for showing it is called by hand.
        p->tabAnexosShow();
        return *p;
    }
    // Writes a real file into the temporary folder and returns its full path. The QFile closes
    // when it goes out of scope, so the bytes are on disk before a caller uses the path.
    QString arquivo(const QString& nome, const QByteArray& bytes) {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    // The editor of a new attachment: the file chosen (when given), the description typed, saved.
    QStringList adiciona(PaginaAnexos& p, const QString& caminho, const QString& descricao) {
        QStringList mensagens;
        // The step has to exist before the click further down, because its body runs while the
        // editor is open and is what ends it.
        ModalStep<TF_Titulo_Pagar_Detalhe_Anexos> passo([&](TF_Titulo_Pagar_Detalhe_Anexos& e) {
            dialogos->clear();
            // An empty path leaves the chooser unopened, which is how a test saves without a file.
            if (!caminho.isEmpty()) {
                // The answer is queued before the click, since the chooser asks for it during the
                // click.
                dialogos->answerText(caminho);
                e.B_Anexo->click();
            }
            // The description goes straight into the field of the page's dataset, the row the
            // editor is working on.
            p.Q_TituloPagarAnexos.FieldByName("DESCRICAO")->SetValue(descricao);
            e.B_Grava->click();
            mensagens = dialogos->texts();
            // The list was cleared at the start of the step, so the chooser's text is its first
            // entry. Without it, what remains are the messages of the save, and an empty list
            // means the save was accepted.
            if (!caminho.isEmpty()) mensagens.removeFirst(); // the file chooser
            // A message means the save was refused and the editor is still open. The No is queued
            // before close() so that a question on closing finds its answer.
            if (!mensagens.isEmpty()) {
                dialogos->answer(ui::DialogResult::No);
                e.close();
            }
        });
        p.B_AdicionaAnexosClick();
        EXPECT_TRUE(passo.ran());
        return mensagens;
    }
    // The condition is pasted into the SQL as it stands, so pass literals from the tests only. It
    // should match one row, as a single value is read.
    QByteArray guardado(const QString& onde) {
        return banco.scalar("SELECT ARQUIVO FROM TORQA_FIN.TITULO_PAGAR_ANEXOS WHERE " + onde).toByteArray();
    }

    QTemporaryDir pasta;
    // The paths handed to the opener, in the order of the calls.
    QStringList abertos;
};

TEST_F(AnexosTest, AFileIsAttachedWithItsBytesUnderItsBaseName) {
    titulo(9);
    Lista l;
    PaginaAnexos& p = abre(l, 9);
    // The title must be in edit, as in browse state the add button opens no editor.
    l.q().Edit();
    // The content is 9 + 300000 + 1 = 300010 bytes and ends in a zero byte, so a short buffer or
    // handling it as zero-terminated text would show in the comparison.
    QByteArray bytes("%PDF-1.4\n");
    bytes.append(QByteArray(300000, '\x7f'));
    bytes.append('\0');
    // The accent, the blank and the two dots must all survive in NOME_ARQUIVO, while the folder
    // must not be stored.
    const QString caminho = arquivo(QStringLiteral("relatório final.rev.pdf"), bytes);
    EXPECT_EQ(adiciona(p, caminho, QStringLiteral("Nota do frete")), QStringList{});
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR_ANEXOS",
                          "SEQUENCIAL_TITULO_PAGAR = 9 AND DESCRICAO = 'Nota do frete'"
                          " AND NOME_ARQUIVO = 'relatório final.rev.pdf'"),
              1);
    EXPECT_EQ(guardado("SEQUENCIAL_TITULO_PAGAR = 9"), bytes);
    EXPECT_TRUE(p.B_ModificaAnexos->isEnabled());
    l.q().Cancel();
}

TEST_F(AnexosTest, WithoutFileOrDescriptionNothingIsSaved) {
    titulo(9);
    Lista l;
    PaginaAnexos& p = abre(l, 9);
    l.q().Edit();
    // The two refusals are provoked one at a time: here a description without a file, next a file
    // without a description.
    EXPECT_EQ(
        adiciona(p, QString(), QStringLiteral("sem arquivo")).first(),
        QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."));
    EXPECT_EQ(
        adiciona(p, arquivo("a.txt", "a"), QString()).first(),
        QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor "
                       "verifique."));
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR_ANEXOS"), 0);
    // With the title in browse state "&Adiciona" opens nothing: it puts the title in edit.
    l.q().Cancel();
    bool abriu = false;
    // This step is expected not to run. Should the editor open after all, it notes the fact and
    // closes it, so the test fails instead of waiting.
    ModalStep<TF_Titulo_Pagar_Detalhe_Anexos> nunca([&](TF_Titulo_Pagar_Detalhe_Anexos& e) {
        abriu = true;
        e.close();
    });
    p.B_AdicionaAnexosClick();
    EXPECT_FALSE(abriu);
    EXPECT_EQ(l.q().State(), db::DataSetState::Edit);
    l.q().Cancel();
}

TEST_F(AnexosTest, ADescriptionChangeKeepsTheBytesAndAFailedReadKeepsNothing) {
    titulo(9);
    Lista l;
    PaginaAnexos& p = abre(l, 9);
    l.q().Edit();
    const QByteArray bytes = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
    EXPECT_EQ(adiciona(p, arquivo("lote.png", bytes), QStringLiteral("Foto")), QStringList{});
    // Only the description changes and no file is chosen, so the save must neither ask for a file
    // again nor overwrite ARQUIVO.
    ModalStep<TF_Titulo_Pagar_Detalhe_Anexos> muda([&](TF_Titulo_Pagar_Detalhe_Anexos& e) {
        p.Q_TituloPagarAnexos.FieldByName("DESCRICAO")->SetValue(QStringLiteral("Foto do lote"));
        e.B_Grava->click();
    });
    p.B_ModificaAnexosClick();
    EXPECT_TRUE(muda.ran());
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR_ANEXOS", "DESCRICAO = 'Foto do lote'"), 1);
    EXPECT_EQ(guardado("DESCRICAO = 'Foto do lote'"), bytes);
    // A file gone before the save: the row and its bytes stay out, the chosen path is kept for a retry.
    const QString some = arquivo("some.pdf", "x");
    QString mantido;
    QStringList mensagens;
    ModalStep<TF_Titulo_Pagar_Detalhe_Anexos> falha([&](TF_Titulo_Pagar_Detalhe_Anexos& e) {
        dialogos->clear();
        dialogos->answerText(some);
        e.B_Anexo->click();
        p.Q_TituloPagarAnexos.FieldByName("DESCRICAO")->SetValue(QStringLiteral("Sumiu"));
        // Removed after the choice and before the save, so that reading it is what fails, not
        // choosing it.
        QFile::remove(some);
        // Grava is called directly instead of through the button, which keeps an exception inside
        // this try. The test accepts the save with or without one and checks the state left
        // behind.
        try {
            e.Grava();
        } catch (const std::exception&) {
        }
        // Copied while the editor is still open, for the comparison after it has closed.
        mantido = e.arquivoAnexado;
        dialogos->answer(ui::DialogResult::No);
        e.close();
    });
    p.B_AdicionaAnexosClick();
    EXPECT_TRUE(falha.ran());
    EXPECT_EQ(mantido, some);
    // The one row is "Foto do lote" from the first half, so "Sumiu" left nothing.
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR_ANEXOS"), 1);
    l.q().Cancel();
}

TEST_F(AnexosTest, OpeningWritesAPrivateCopyUnderASafeNameAndAsksForUnknownKinds) {
    titulo(9);
    db::Binds b;
    b.set("A", QByteArray("conteudo"));
    banco.exec("INSERT INTO TORQA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR,"
               " DESCRICAO, NOME_ARQUIVO, ARQUIVO) VALUES (1, 9, 'Recibo', 'recibo final.pdf', :A)",
               b);
    // The stored name climbs out of the folder with "../../". Only its last part, instalar.sh, may
    // be used for the copy.
    banco.exec("INSERT INTO TORQA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR,"
               " DESCRICAO, NOME_ARQUIVO, ARQUIVO) VALUES (2, 9, 'Script', '../../instalar.sh', :A)",
               b);
    Lista l;
    PaginaAnexos& p = abre(l, 9);
    // AbreArquivo works on the current row, so the row is located first.
    p.Q_TituloPagarAnexos.Locate("ID_TITULO_PAGAR_ANEXOS", 1);
    const QString copia = p.AbreArquivo();
    EXPECT_EQ(abertos, QStringList{copia});
    // The blank of "recibo final.pdf" becomes an underscore.
    EXPECT_EQ(QFileInfo(copia).fileName(), QStringLiteral("recibo_final.pdf"));
    EXPECT_EQ(QFileInfo(copia).absolutePath() + '/', os::privateFolder(QStringLiteral("VALTORIN")));
    QFile f(copia);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("conteudo"));
    // Qt may report the same right under both User and Owner, so both pairs are masked out. A bit
    // that remains would be an execute right or access for group or others.
    EXPECT_EQ(f.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadOwner |
                                  QFileDevice::WriteOwner),
              QFileDevice::Permissions());
    EXPECT_EQ(QFileInfo(QFileInfo(copia).absolutePath()).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                   QFileDevice::WriteOther),
              QFileDevice::Permissions());
    // Opened again: the copy is replaced.
    banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR_ANEXOS SET ARQUIVO = NULL WHERE ID_TITULO_PAGAR_ANEXOS = 1");
    // The content is now NULL: the path stays the same and the size drops from 8 bytes to 0, so
    // nothing of the old copy is left over.
    EXPECT_EQ(p.AbreArquivo(), copia);
    EXPECT_EQ(QFileInfo(copia).size(), 0);
    // A kind of file not known as a document: written inside the folder, opened only when the user says so.
    p.Q_TituloPagarAnexos.Locate("ID_TITULO_PAGAR_ANEXOS", 2);
    abertos.clear();
    dialogos->clear();
    dialogos->answer(ui::DialogResult::No);
    // After a No the returned path is empty and the opener is not called, yet the copy is already
    // in the folder, as the last check shows.
    EXPECT_EQ(p.AbreArquivo(), QString());
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_EQ(dialogos->texts(),
              QStringList{QStringLiteral("O arquivo \"instalar.sh\" não é de um tipo de documento "
                                         "conhecido. Deseja abri-lo mesmo assim?")});
    EXPECT_TRUE(
        QFileInfo::exists(os::privateFolder(QStringLiteral("VALTORIN")) + QStringLiteral("instalar.sh")));
}

} // namespace
} // namespace erp::test
