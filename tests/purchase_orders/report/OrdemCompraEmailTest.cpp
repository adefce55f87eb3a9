// The order e-mailed to its producer from the list's "Enviar": through a loopback SMTP server started here
// (plain and TLS), to the outbox without a server, the remembered password kept only encrypted, the
// attachment written in the user's own folder, and every refusal and failure saying why.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QSslConfiguration>

#include "forms/U_AutenticaSenha.h"
#include "platform/mail/FakeSmtpServer.h"
#include "platform/mail/MimeReader.h"
#include "platform/mail/PasswordCipher.h"
#include "platform/mail/TestCertificate.h"
#include "purchase_orders/report/OrdemCompraEmailRegras.h"
#include "purchase_orders/report/OrdemCompraRelatorioFixture.h"
#include "purchase_orders/report/U_OrdemCompraRelatorio.h"
#include "support/ModalStep.h"
#include "support/ReportTestUtil.h"
#include "support/ScopedState.h"

namespace erp::test {
namespace {

namespace msg = purchase_orders::msg;
using ui::DialogResult;

// Compared as a whole text, accents included, so rewording the question in the form means changing
// it here too.
const QString kPergunta = QStringLiteral("Deseja enviar a Ordem de Compra 4711 por e-mail ao Fornecedor?");
const QString kAssunto = QStringLiteral("Referente à Ordem de Compra 4711");
// The space before the first line break and the CRLF pairs are part of the expected body, which is
// compared character by character after the MIME part is decoded.
const QString kCorpo =
    QStringLiteral("Prezado Fornecedor \r\n\r\nSegue e-mail com o arquivo ORDEM_COMPRA.PDF anexado "
                   "referente a Ordem de Compra 4711");

// Each test sets the company row, opens the list, sends through envia() and then checks four
// places: what the server received, the outbox, the company row and the dialogs. The prompt fields
// hold what the last password prompt showed.
class OrdemCompraEmail : public OrdemCompraRelatorioFixture {
protected:
    // Members are initialised before this body runs, so TMPDIR already points at temporaria. The
    // check stops a test from quietly writing to the real working folder of whoever runs it.
    OrdemCompraEmail() { EXPECT_TRUE(arquivoOrdem().startsWith(temporaria.path())); }

    // The name is appended without a separator, so the working folder must end in one. It is
    // computed on each call and follows the TMPDIR in force at that moment.
    static QString arquivoOrdem() { return os::workingFolder() + QStringLiteral("ORDEM_COMPRA.PDF"); }

    // Takes the SET list as SQL text: callers supply their own quotes and may change several
    // columns in one call.
    void empresa(const QString& atribuicoes) {
        banco.exec(
            QStringLiteral("UPDATE TORQA_FIS.EMPRESA SET %1 WHERE CODIGO_EMPRESA = 1").arg(atribuicoes));
    }
    // The port comes from the running server, so a test that starts a second server has to call
    // this again. A secure connection uses the host name, because TLS checks the certificate
    // against the name that was dialled; servidor(s, 1, 1) stores 'localhost' with both flags at
    // 1.
    void servidor(const FakeSmtpServer& s, int autentica = 1, int seguro = 0) {
        empresa(QStringLiteral("SMTP = '%1', PORTA = %2, UTILIZA_AUTENTICACAO_SERVIDOR = %3, "
                               "POSSUI_CONEXAO_SEGURA_SSL = %4")
                    .arg(seguro ? QStringLiteral("localhost") : QStringLiteral("127.0.0.1"))
                    .arg(s.port())
                    .arg(autentica)
                    .arg(seguro));
    }
    // Reads the table rather than the form, so the tests see what was really stored. A NULL column
    // becomes 0 through toInt() and an empty text through toString().
    QVariant coluna(const char* nome) {
        return banco.scalar(QStringLiteral("SELECT %1 FROM TORQA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1")
                                .arg(QString::fromLatin1(nome)));
    }
    QStringList caixaDeSaida() const { return QDir(outbox.path()).entryList({"*.eml"}, QDir::Files); }

    // Clicks "Enviar" answering Yes; the password prompt, when it comes, gets `senha` (none: cancelled)
    // and the remember box `lembrar`. What the prompt showed is kept.
    void envia(TF_OrdemCompra& lista, const std::optional<QString>& senha, bool lembrar = true) {
        // Both the answer and the modal step must be in place before the click: click() returns
        // only when the whole send is over, with the dialogs opened and closed inside it.
        dialogos->answer(DialogResult::Yes);
        ModalStep<TF_AutenticaSenha> passo([&](TF_AutenticaSenha& f) {
            // Read before anything is typed, since setText() below replaces the password that the
            // prompt offered.
            promptEmail = f.edtEmail->text();
            promptSenha = f.edtSenha->text();
            promptLembrar = f.cbGravaSenha->isChecked();
            // No value means leaving by the exit button; an empty string would instead be typed in
            // and confirmed.
            if (!senha) {
                f.B_Sair->click();
                return;
            }
            f.edtSenha->setText(*senha);
            f.cbGravaSenha->setChecked(lembrar);
            f.B_Confirma->click();
        });
        lista.b_enviar->click();
        // Set anew on every send, while the other prompt fields keep their earlier values when no
        // prompt opens. Check this one first.
        promptMostrado = passo.ran();
    }

    // The PDF the producer receives, read back as text.
    QString textoPdf(const QByteArray& pdf) {
        // Kept in pasta, outside the working folder, so this copy is not mistaken for a file the
        // send wrote.
        const QString arquivo = pasta.filePath(QStringLiteral("anexo.pdf"));
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(pdf);
        f.close();
        // Runs of spaces and line breaks become one space, which lets a whole table row be matched
        // as a single string.
        return report::test::pdfText(arquivo).simplified();
    }

    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    void esperaMensagemDaOrdem(const MimeMail& m, const QString& para) {
        EXPECT_EQ(m.headers.value("from"), QStringLiteral("compras@frigorifico.com.br"));
        EXPECT_EQ(m.headers.value("to"), para);
        EXPECT_EQ(m.headers.value("subject"), kAssunto);
        // Must stop here when a part is missing, because the lines below index both parts
        // directly.
        ASSERT_EQ(m.parts.size(), 2);
        EXPECT_EQ(QString::fromUtf8(m.parts[0].content), kCorpo);
        EXPECT_TRUE(m.parts[0].headers.value("content-type").startsWith("text/plain"));
        EXPECT_EQ(m.parts[1].headers.value("content-disposition"),
                  QStringLiteral("attachment; filename=\"ORDEM_COMPRA.PDF\""));
        const QString pdf = textoPdf(m.parts[1].content);
        EXPECT_TRUE(pdf.contains(QStringLiteral("Ordem de Compra 4711"))) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains(QStringLiteral("JOÃO DA SILVA PECUÁRIO")));
        // The total ties the row together: 24 x 18,50 = 444, and 444 x 312,50 = 138.750,00. The
        // 300,00 is printed but does not enter that product.
        EXPECT_TRUE(pdf.contains(QStringLiteral("Boi 24 18,50 300,00 312,50 138.750,00")));
    }

    // A working folder of this test's own: cases running side by side are one user sending twice at once.
    QTemporaryDir temporaria;
    // Has to be declared after temporaria, whose path it uses: members are built in declaration
    // order and destroyed in reverse, so the folder outlives this setting.
    ScopedEnv tmpdir{"TMPDIR", QFile::encodeName(temporaria.path())};
    QTemporaryDir pasta;
    bool promptMostrado = false;
    QString promptEmail, promptSenha;
    bool promptLembrar = false;
};

// Two sends from the same open list, to two servers that offer different AUTH mechanisms. The
// second reaches its own server only if the form reads the company row again at each send.
TEST_F(OrdemCompraEmail, PeloServidorComSenhaLembradaSoCifrada) {
    FakeSmtpServer s;
    s.capabilities = {"AUTH PLAIN"};
    servidor(s);
    TF_OrdemCompra& lista = listaNaOrdem();
    envia(lista, QStringLiteral("s3nh@-Compras"));

    ASSERT_TRUE(promptMostrado);
    EXPECT_EQ(promptEmail, QStringLiteral("compras@frigorifico.com.br"));
    // Nothing has been remembered yet, so the box starts clear and the password field empty;
    // envia() ticks the box afterwards.
    EXPECT_FALSE(promptLembrar);
    EXPECT_TRUE(promptSenha.isEmpty());
    EXPECT_EQ(dialogos->texts(), QStringList{kPergunta});
    EXPECT_EQ(dialogos->calls().at(0).caption, QStringLiteral("Atenção"));
    EXPECT_EQ(dialogos->calls().at(0).type, ui::MsgDlgType::Warning);
    EXPECT_EQ(s.authUser, QByteArray("compras@frigorifico.com.br"));
    EXPECT_EQ(s.authPassword, QByteArray("s3nh@-Compras"));
    // The envelope recipient is checked apart from the To header, since SMTP delivers by the
    // former and the header is just message text.
    EXPECT_TRUE(s.commands.contains("RCPT TO:<joao@fazenda.com.br>"));
    esperaMensagemDaOrdem(readMime(s.data), QStringLiteral("joao@fazenda.com.br"));
    EXPECT_TRUE(caixaDeSaida().isEmpty());

    // Remembered for the next send, never in the clear.
    EXPECT_EQ(coluna("GRAVAR_SENHA_AUTENTICACAO").toInt(), 1);
    const QString guardada = coluna("SENHA_AUTENTICACAO").toString();
    EXPECT_FALSE(guardada.contains(QStringLiteral("s3nh@")));
    // Decrypting to the typed password shows that the stored text is usable, not merely different
    // from the original.
    EXPECT_EQ(mail::Decrypt(guardada), QStringLiteral("s3nh@-Compras"));

    // The attachment's file: in this user's own folder, owner-only, never in the current folder.
    QFile arquivo(arquivoOrdem());
    ASSERT_TRUE(arquivo.exists());
    // Masking with the group and other bits must leave nothing: 0600 passes, while 0640 would
    // leave ReadGroup.
    EXPECT_EQ(arquivo.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                       QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("ORDEM_COMPRA.PDF"))));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The file left on disk must match the attachment byte for byte. value(1) gives an empty part
    // when there is no attachment, so the comparison fails instead of crashing.
    EXPECT_EQ(arquivo.readAll(), readMime(s.data).parts.value(1).content);
    arquivo.close();

    // The second send offers the remembered password and replaces the file.
    FakeSmtpServer s2;
    s2.capabilities = {"AUTH LOGIN"};
    servidor(s2);
    // Cut to 10 bytes so that a send which kept the old file would be noticed: the size must again
    // equal that of the attachment received.
    QFile::resize(arquivoOrdem(), 10);
    // Drops the dialogs of the first send before the next answer is queued.
    dialogos->clear();
    envia(lista, QStringLiteral("s3nh@-Compras"));
    EXPECT_TRUE(promptLembrar);
    EXPECT_EQ(promptSenha, QStringLiteral("s3nh@-Compras"));
    EXPECT_EQ(s2.authPassword, QByteArray("s3nh@-Compras"));
    EXPECT_EQ(QFileInfo(arquivoOrdem()).size(), readMime(s2.data).parts.value(1).content.size());
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

// The typed password is sent but not remembered here, so besides the encrypted path this covers
// the unticked box.
TEST_F(OrdemCompraEmail, ConexaoSeguraComCertificadoVerificado) {
    if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS backend";
    const auto tls = TestCertificate::make();
    FakeSmtpServer s;
    s.capabilities = {"STARTTLS", "AUTH PLAIN"};
    s.certificate = tls.certificate;
    s.key = tls.key;
    servidor(s, 1, 1);
    const QSslConfiguration antes = QSslConfiguration::defaultConfiguration();
    // The default configuration is shared by the whole process. The guard puts it back even when a
    // check ends the test early, so later tests do not trust this certificate.
    const auto volta = qScopeGuard([&antes] { QSslConfiguration::setDefaultConfiguration(antes); });
    QSslConfiguration confia = antes;
    // The certificate is made for this test and no system authority vouches for it; without this
    // line verification would fail and the send would be refused.
    confia.addCaCertificate(tls.certificate);
    QSslConfiguration::setDefaultConfiguration(confia);

    TF_OrdemCompra& lista = listaNaOrdem();
    envia(lista, QStringLiteral("tls-senha"), false);

    EXPECT_TRUE(s.encrypted);
    // Index 0 is the greeting, so STARTTLS comes straight after it and the password travels only
    // once the connection is encrypted.
    EXPECT_EQ(s.commands.value(1), QByteArray("STARTTLS"));
    EXPECT_EQ(s.authPassword, QByteArray("tls-senha"));
    esperaMensagemDaOrdem(readMime(s.data), QStringLiteral("joao@fazenda.com.br"));
    EXPECT_EQ(coluna("GRAVAR_SENHA_AUTENTICACAO").toInt(), 0);
    // With the box unticked the flag is 0 and no encrypted text is left behind either.
    EXPECT_TRUE(coluna("SENHA_AUTENTICACAO").toString().isEmpty());
}

// A stored password this workstation cannot decrypt (another key, altered text) is asked for again.
TEST_F(OrdemCompraEmail, SenhaGuardadaQueNaoSeDecifraEPedidaDeNovo) {
    QString outraChave;
    {
        // The other key is confined to this block. The send below runs with the usual key again,
        // which is what makes this text undecipherable.
        ScopedEnv chaveDeOutro{
            "TORQA_MAIL_KEY", QByteArray("ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100")};
        outraChave = mail::Encrypt(QStringLiteral("de-outra-estacao"));
    }
    FakeSmtpServer s;
    s.capabilities = {"AUTH PLAIN"};
    servidor(s);
    TF_OrdemCompra& lista = listaNaOrdem();
    // The first text is well formed but made with another key; the second was never encrypted at
    // all. Both must lead to an empty prompt and not to an error.
    for (const QString& guardada : {outraChave, QStringLiteral("texto-qualquer")}) {
        // Written again in each round, because the previous send replaced the stored text with the
        // newly typed password.
        empresa(QStringLiteral("GRAVAR_SENHA_AUTENTICACAO = 1, SENHA_AUTENTICACAO = '%1'").arg(guardada));
        dialogos->clear();
        envia(lista, QStringLiteral("digitada"));
        // The wish to remember survives even though the password could not be read: the box stays
        // ticked and the field is blank.
        EXPECT_TRUE(promptLembrar);
        EXPECT_TRUE(promptSenha.isEmpty());
        EXPECT_EQ(s.authPassword, QByteArray("digitada"));
        EXPECT_EQ(mail::Decrypt(coluna("SENHA_AUTENTICACAO").toString()), QStringLiteral("digitada"));
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

// No server configured: the message goes to the outbox; no authentication, no prompt, nothing remembered.
// The mail password reaches the mail server alone: no log row, message, standard-error line, outbox message,
// temporary file or PDF holds it, and every file and folder the sends wrote is its owner's only.
TEST_F(OrdemCompraEmail, ASenhaSoChegaAoServidorEOQueSeGravaESoDoDono) {
    const QString senha = QStringLiteral("s3nh@-Compras");
    // Starts before the first send and is restored after the last, so the text covers all three
    // outcomes: accepted, refused and outbox.
    CapturedStderr saida;
    {
        FakeSmtpServer s;
        s.capabilities = {"AUTH PLAIN"};
        servidor(s);
        TF_OrdemCompra& lista = listaNaOrdem();
        envia(lista, senha);
        // The searches below prove something only if the password was really used, so the test
        // stops here if it never reached the server.
        ASSERT_EQ(s.authPassword, senha.toUtf8());
    }
    {
        // Refused by the server: its message is shown, the password is not.
        FakeSmtpServer s;
        s.capabilities = {"AUTH PLAIN"};
        s.acceptPassword = false;
        servidor(s);
        // The local reference ended with the block above; the form is reached through its global
        // pointer.
        envia(*F_OrdemCompra, senha);
    }
    // Without a server the remembered password stays out of the outbox's message.
    empresa(QStringLiteral("SMTP = NULL"));
    // The password passed here is typed only if a prompt opens. The one at stake is what the first
    // send stored.
    envia(*F_OrdemCompra, senha);
    // Exactly one message: neither the accepted send nor the refused one may have left a copy in
    // the outbox.
    ASSERT_EQ(caixaDeSaida().size(), 1);
    saida.restore();

    EXPECT_FALSE(saida.text().contains(senha.toUtf8())) << saida.text().constData();
    // The dialogs were not cleared between the sends, so the texts of all three are searched
    // together.
    for (const QString& t : dialogos->texts() + erros)
        EXPECT_FALSE(t.contains(senha)) << t.toStdString();
    for (const char* tabela : {"TORQA.LOG_TORQA", "TORQA_MAT.INTEGRACAO_LOG"}) {
        db::ResultSet rs;
        // Selecting all columns keeps the search complete when a log table gains a new one.
        banco.session().execute(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(tabela)), {}, &rs);
        for (const auto& linha : rs.rows)
            for (const QVariant& v : linha)
                EXPECT_FALSE(v.toString().contains(senha)) << tabela;
    }
    // The execute bits matter for folders, where they allow entry: 0700 passes and 0710 does not.
    const QFileDevice::Permissions alheias = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                             QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                             QFileDevice::WriteOther | QFileDevice::ExeOther;
    int arquivos = 0;
    for (const QString& raiz : {temporaria.path(), outbox.path()}) {
        // Hidden entries and subfolders are included. The two root folders themselves are not
        // visited, just what lies inside them.
        QDirIterator it(raiz, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            EXPECT_EQ(QFile::permissions(caminho) & alheias, QFileDevice::Permissions())
                << caminho.toStdString();
            if (!it.fileInfo().isFile()) continue;
            ++arquivos;
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_FALSE(f.readAll().contains(senha.toUtf8())) << caminho.toStdString();
            // Text in a PDF is usually compressed or encoded, so the search of raw bytes above
            // could miss it; the extracted text is searched as well.
            if (caminho.endsWith(QLatin1String(".PDF"), Qt::CaseInsensitive)) {
                EXPECT_FALSE(report::test::pdfText(caminho).contains(senha)) << caminho.toStdString();
            }
        }
    }
    // Keeps the loop from passing because it found nothing to look at.
    EXPECT_GE(arquivos, 2) << "the order's PDF and the outbox message";
}

// Starts with a password already remembered, to show that a send without a server also erases it.
TEST_F(OrdemCompraEmail, SemServidorVaiParaACaixaDeSaida) {
    empresa(QStringLiteral("GRAVAR_SENHA_AUTENTICACAO = 1, SENHA_AUTENTICACAO = '%1'")
                .arg(mail::Encrypt(QStringLiteral("antiga"))));
    TF_OrdemCompra& lista = listaNaOrdem();
    // Would be typed only if the prompt opened, which the next check rules out.
    envia(lista, QStringLiteral("nunca"));

    EXPECT_FALSE(promptMostrado);
    EXPECT_EQ(dialogos->texts(), QStringList{kPergunta});
    const QStringList eml = caixaDeSaida();
    ASSERT_EQ(eml.size(), 1);
    QFile f(QDir(outbox.path()).filePath(eml.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_FALSE(conteudo.contains("antiga"));
    esperaMensagemDaOrdem(readMime(conteudo), QStringLiteral("joao@fazenda.com.br"));
    EXPECT_EQ(coluna("GRAVAR_SENHA_AUTENTICACAO").toInt(), 0);
    EXPECT_TRUE(coluna("SENHA_AUTENTICACAO").toString().isEmpty());
}

// Refused before anything is written or sent; the remembered password stays as it was.
TEST_F(OrdemCompraEmail, RecusasNaoEnviamNemGravam) {
    // Encrypted once and compared later as stored text, so a rewrite of the column with a
    // different text would show even if it decrypted to the same password.
    const QString antiga = mail::Encrypt(QStringLiteral("antiga"));
    // The address goes in as a bound value, so line breaks arrive intact and a null QString
    // becomes SQL NULL, which is how the case without an address is built.
    auto emailProdutor = [this](const QString& endereco) {
        db::Binds b;
        b.set(QStringLiteral("E"), endereco.isNull() ? QVariant() : QVariant(endereco));
        banco.exec(QStringLiteral("UPDATE TORQA_VEN.ENTIDADE SET E_MAIL = :E WHERE ID_ENTIDADE = 1"), b);
    };
    const QString produtor = QStringLiteral("JOÃO DA SILVA PECUÁRIO");
    struct Caso {
        const char* porque;
        std::function<void()> preparo;
        QStringList mensagens;
        DialogResult resposta = DialogResult::Yes;
    };
    // Each list holds the full sequence of dialogs. The question comes first in all of them, so
    // the refusals appear after the Yes; answering No ends with the question alone.
    const Caso casos[] = {
        {"answered No", [] {}, {kPergunta}, DialogResult::No},
        {"no buyer mailbox",
         [this] { empresa(QStringLiteral("E_MAIL_COMPRADOR = NULL")); },
         {kPergunta, msg::EmailComprador}},
        {"no item: no report row",
         [this] { banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO")); },
         {kPergunta, msg::EmailComprador}},
        {"producer without address",
         [&] { emailProdutor(QString()); },
         {kPergunta, QStringLiteral("É necessário configurar o mail do fornecedor JOÃO DA SILVA PECUÁRIO.")}},
        {"producer's address unusable",
         [&] { emailProdutor(QStringLiteral("joao@fazenda")); },
         {kPergunta, msg::EmailFornecedorInvalido(produtor, QStringLiteral("joao@fazenda"))}},
        {"producer's address that would add a header",
         [&] { emailProdutor(QStringLiteral("joao@fazenda.com.br\r\nBcc: x@y.com")); },
         {kPergunta,
          msg::EmailFornecedorInvalido(produtor, QStringLiteral("joao@fazenda.com.br\r\nBcc: x@y.com"))}},
        {"one good address, one bad",
         [&] { emailProdutor(QStringLiteral("joao@fazenda.com.br; maria fazenda.com.br")); },
         {kPergunta, msg::EmailFornecedorInvalido(produtor, QStringLiteral("maria fazenda.com.br"))}},
        {"two buyers' addresses",
         [this] { empresa(QStringLiteral("E_MAIL_COMPRADOR = 'compras@frigorifico.com.br;outro@x.com'")); },
         {kPergunta, msg::EmailCompradorInvalido(QStringLiteral("compras@frigorifico.com.br;outro@x.com"))}},
    };
    TF_OrdemCompra& lista = listaNaOrdem();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        // Every case starts from the same valid state, and preparo() then breaks one thing.
        // Without the reset, the cases that clear the mailbox or the items would spoil those after
        // them.
        empresa(
            QStringLiteral("E_MAIL_COMPRADOR = 'compras@frigorifico.com.br', GRAVAR_SENHA_AUTENTICACAO = 1, "
                           "SENHA_AUTENTICACAO = '%1'")
                .arg(antiga));
        emailProdutor(QStringLiteral("joao@fazenda.com.br"));
        // Deleted before the insert so that there is always exactly one item, whether or not the
        // previous case had removed it.
        banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO"));
        insereItem(kOrdem, 1, 1, 24, 18.5, 300, 312.5);
        c.preparo();
        dialogos->clear();
        dialogos->answer(c.resposta);
        // Clicked directly and not through envia(), since no password prompt is expected. No
        // server is configured either, so an order that slipped past a refusal would show up in
        // the outbox.
        lista.b_enviar->click();
        EXPECT_EQ(dialogos->texts(), c.mensagens);
        EXPECT_TRUE(caixaDeSaida().isEmpty());
        // The refusal must come before the PDF is written, not just before the message is sent.
        EXPECT_FALSE(QFile::exists(arquivoOrdem()));
        EXPECT_EQ(coluna("SENHA_AUTENTICACAO").toString(), antiga);
        // The report query must not stay open after a refusal, as the same list goes on to the
        // next case.
        EXPECT_FALSE(lista.Relatorios().Q_Relatorio.Active());
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

// A refused send says why, stores nothing and never logs the password; a cancelled prompt ends quietly.
TEST_F(OrdemCompraEmail, EnvioQueFalhaDizPorqueENaoGuardaASenha) {
    const QString antiga = mail::Encrypt(QStringLiteral("antiga"));
    empresa(QStringLiteral("GRAVAR_SENHA_AUTENTICACAO = 1, SENHA_AUTENTICACAO = '%1'").arg(antiga));
    FakeSmtpServer s;
    s.capabilities = {"AUTH PLAIN"};
    // The login succeeds and the refusal comes at RCPT, so a correct password alone is not enough
    // for it to be remembered.
    s.refusedRecipients = {"joao@fazenda.com.br"};
    servidor(s);
    // Static because a message handler is a plain function pointer: the lambda cannot capture, but
    // it can use a static. For the same reason the list is cleared before use, in case the test
    // runs more than once in one process.
    static QStringList registrado;
    registrado.clear();
    const auto anterior = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& texto) { registrado << texto; });
    const auto volta = qScopeGuard([anterior] { qInstallMessageHandler(anterior); });

    TF_OrdemCompra& lista = listaNaOrdem();
    envia(lista, QStringLiteral("nova-senha"));

    EXPECT_EQ(promptSenha, QStringLiteral("antiga"));
    const QStringList textos = dialogos->texts();
    ASSERT_EQ(textos.size(), 3);
    EXPECT_EQ(textos[1], msg::ProblemasEnvio);
    // The fixed text comes first, then a blank line, then the server's own reply, recognised by
    // its 550 code.
    EXPECT_TRUE(textos[2].startsWith(msg::ProblemasEnvioFornecedor + QStringLiteral("\r\n\r\n")));
    EXPECT_TRUE(textos[2].contains(QStringLiteral("550"))) << textos[2].toStdString();
    EXPECT_EQ(dialogos->calls().at(2).type, ui::MsgDlgType::Error);
    // The only recipient was refused, so the message body was never transmitted.
    EXPECT_TRUE(s.data.isEmpty());
    EXPECT_EQ(coluna("SENHA_AUTENTICACAO").toString(), antiga);
    // An empty log would make the loop below pass without checking anything.
    EXPECT_FALSE(registrado.isEmpty());
    for (const QString& linha : registrado) {
        EXPECT_FALSE(linha.contains(QStringLiteral("nova-senha"))) << linha.toStdString();
        EXPECT_FALSE(linha.contains(QStringLiteral("antiga"))) << linha.toStdString();
    }

    // Counted before the cancelled send: an unchanged total means that cancelling sent the server
    // no command at all.
    const qsizetype comandos = s.commands.size();
    dialogos->clear();
    envia(lista, std::nullopt);
    EXPECT_TRUE(promptMostrado);
    EXPECT_EQ(dialogos->texts(), QStringList{kPergunta});
    EXPECT_EQ(s.commands.size(), comandos);
    EXPECT_EQ(coluna("SENHA_AUTENTICACAO").toString(), antiga);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

} // namespace
} // namespace erp::test
