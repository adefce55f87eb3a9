// The order list's "Enviar": the order report as "ORDEM_COMPRA.PDF" to the producer, from the buyers'
// mailbox of the order's company, through the mail library.
#include <QFile>
#include <memory>

#include "forms/Recusa.h"
#include "forms/U_AutenticaSenha.h"
#include "platform/db/Query.h"
#include "platform/mail/SendMail.h"
#include "platform/os/Os.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "purchase_orders/list/U_OrdemCompra.h"
#include "purchase_orders/parameters/ParametroRegras.h"
#include "purchase_orders/report/OrdemCompraEmailRegras.h"
#include "purchase_orders/report/OrdemCompraRelatorioSql.h"
#include "purchase_orders/report/U_OrdemCompraRelatorio.h"

using erp::forms::recusa;

using erp::purchase_orders::RelatorioOrdemCompra;
using erp::ui::MsgDlgButtons;
using erp::ui::MsgDlgType;
namespace msg = erp::purchase_orders::msg;

namespace {

// Unlike recusa, this returns to the caller, which goes on and must leave by itself.
void erro(const QString& texto) {
    erp::ui::dialogs().MessageDlg(texto, MsgDlgType::Error, MsgDlgButtons::Ok);
}

// The file the recipient gets under its fixed name, in this user's own working folder: the only copy
// kept, replaced at every send, readable by its owner alone.
void gravaArquivoOrdem(const QByteArray& pdf) {
    QFile arquivo(erp::os::workingFolder() + erp::purchase_orders::kArquivoOrdemCompra);
    // The steps stop at the first failure. The permissions are narrowed before any byte is
    // written, so the content never lies in a file that others may read. QFile buffers its writes,
    // so a full disk may show only at flush, which is why that is checked as well as the size.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        arquivo.write(pdf) != pdf.size() || !arquivo.flush())
        throw erp::report::ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                           .arg(arquivo.fileName(), arquivo.errorString()));
}

// What the send reads of the report query, taken at once: the query is closed again before any dialog.
struct DadosEnvio {
    QString remetente; // empty also when the order has no report row
    double empresa = 0;
    QString hostSmtp;
    int portaSmtp = 0;
    QString hostPop3;
    int portaPop3 = 0;
    // A value of 1 makes the click ask for the password; the number is also passed to the mail
    // library as it is.
    int autentica = 0;
    int seguro = 0;
    bool gravarSenha = false;
    // Still in its encrypted form; senhaLembrada turns it into clear text.
    QString senhaGuardada;
    QString destinatario;
    QString pecuarista;
};

DadosEnvio leDadosEnvio(RelatorioOrdemCompra& r, double numero) {
    // Declared before AbreRelatorio so that the queries are closed on every way out, including the
    // early return for an empty order and an exception while opening.
    struct Fecha {
        RelatorioOrdemCompra& r;
        ~Fecha() { r.FechaRelatorio(); }
    } fecha{r};
    r.AbreRelatorio(numero);
    DadosEnvio d;
    // The defaults go back, with an empty sender, so the click ends with the message about the
    // buyer's e-mail.
    if (r.Q_Relatorio.IsEmpty()) return d;
    auto valor = [&r](const char* nome) { return r.Q_Relatorio.FieldByName(QString::fromLatin1(nome)); };
    d.remetente = valor("E_MAIL_COMPRADOR")->AsString().trimmed();
    d.empresa = valor("CODIGO_EMPRESA")->AsFloat();
    d.hostSmtp = valor("HOST_SMTP")->AsString();
    d.portaSmtp = valor("PORTA_SMTP")->AsInteger();
    d.hostPop3 = valor("HOST_POP3")->AsString();
    d.portaPop3 = valor("PORTA_POP3")->AsInteger();
    d.autentica = valor("UTILIZA_AUTENTICACAO_SERVIDOR")->AsInteger();
    d.seguro = valor("POSSUI_CONEXAO_SEGURA_SSL")->AsInteger();
    d.gravarSenha = valor("GRAVAR_SENHA_AUTENTICACAO")->AsInteger() == 1;
    d.senhaGuardada = valor("SENHA_AUTENTICACAO")->AsString();
    d.destinatario = valor("E_MAIL_PECUARISTA")->AsString().trimmed();
    d.pecuarista = valor("NOME_PECUARISTA")->AsString();
    return d;
}

} // namespace

// Runs in a fixed order: confirm, read the order, check the sender, ask for the password, check
// the recipient, write the PDF, send, and last store the password choice. The addresses are
// checked before the report is made, so a refusal leaves the file of the previous send as it was.
void TF_OrdemCompra::b_enviarClick() {
    // The number is read twice: as a number to find the order, and as text for the messages the
    // user and the producer see.
    const double numero = MainTable.FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat();
    const QString textoNumero = MainTable.FieldByName(QStringLiteral("Número Ordem Compra"))->AsString();
    if (erp::ui::dialogs().MessageDlg(msg::ConfirmaEnvioEmail(textoNumero), MsgDlgType::Warning,
                                      MsgDlgButtons::YesNo,
                                      QStringLiteral("Atenção")) != erp::ui::DialogResult::Yes)
        return;

    RelatorioOrdemCompra& r = Relatorios();
    const erp::purchase_orders::MensagemOrdemCompra mensagem =
        erp::purchase_orders::mensagemOrdemCompra(textoNumero);
    // Holds copies of the values, so it stays good after the queries close and when Pdf opens them
    // again.
    const DadosEnvio d = leDadosEnvio(r, numero);
    if (d.remetente.isEmpty()) recusa(msg::EmailComprador, erp::ui::MsgDlgType::Error);
    // The added test for ";" keeps the sender to a single address. The recipient below has no such
    // test.
    if (const auto invalido = erp::purchase_orders::primeiroEmailInvalido(d.remetente);
        invalido || d.remetente.contains(QLatin1Char(';')))
        recusa(msg::EmailCompradorInvalido(d.remetente), erp::ui::MsgDlgType::Error);

    bool lembrar = d.gravarSenha;
    QString senha = erp::purchase_orders::senhaLembrada(d.senhaGuardada);
    if (d.autentica == 1) {
        const std::unique_ptr<TF_AutenticaSenha> prompt(new TF_AutenticaSenha(nullptr));
        prompt->AfterConstruction();
        prompt->edtEmail->setText(d.remetente);
        prompt->cbGravaSenha->setChecked(lembrar);
        // A stored password is offered only while its flag is on; otherwise the field is left as
        // the dialog made it.
        if (lembrar) prompt->edtSenha->setText(senha);
        // Cleared before the dialog opens, so that closing it in any way that does not set the
        // flag counts as giving up, and nothing is sent or stored.
        prompt->Autenticou = false;
        prompt->ShowModal();
        if (!prompt->Autenticou) return;
        lembrar = prompt->cbGravaSenha->isChecked();
        senha = prompt->edtSenha->text();
    } else {
        // With no authentication there is no choice to remember, so after a successful send the
        // company's row gets 0 and an empty password, clearing one kept earlier.
        lembrar = false;
    }

    if (d.destinatario.isEmpty()) recusa(msg::EmailFornecedor(d.pecuarista), erp::ui::MsgDlgType::Error);
    if (const auto invalido = erp::purchase_orders::primeiroEmailInvalido(d.destinatario))
        recusa(msg::EmailFornecedorInvalido(d.pecuarista, invalido->trimmed()), erp::ui::MsgDlgType::Error);

    // Has to come before Enviar, which receives just the file's name and not its content.
    gravaArquivoOrdem(r.Pdf(r.ppReport1, numero));

    // The arguments go by position and many are plain strings, so a swap would still compile. The
    // POP3 host and port are followed by the address and password, then the SMTP host and port by
    // the same pair, and then the address once more as sender.
    const int enviado = erp::mail::Enviar(
        d.hostPop3, d.portaPop3, d.remetente, senha, d.hostSmtp, d.portaSmtp, d.remetente, senha, d.remetente,
        QString(), d.destinatario, mensagem.assunto, erp::purchase_orders::kArquivoOrdemCompra,
        mensagem.corpo, d.autentica, d.seguro, QStringLiteral("text/plain"), 0, 1);
    // Anything but 1 is a failure. Leaving here skips the update below, so a password that did not
    // work is not remembered.
    if (enviado != 1) {
        erro(msg::ProblemasEnvio);
        const QString motivo = erp::mail::lastSendError();
        erro(motivo.isEmpty() ? msg::ProblemasEnvioFornecedor
                              : msg::ProblemasEnvioFornecedor + QStringLiteral("\r\n\r\n") + motivo);
        return;
    }

    const erp::purchase_orders::SenhaLembrada guardar = erp::purchase_orders::senhaParaGravar(lembrar, senha);
    erp::db::Query q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SetSQL(erp::purchase_orders::sql::GravaSenhaEmail);
    q.ParamByName(QStringLiteral("GRAVAR_SENHA_AUTENTICACAO")).SetAsInteger(guardar.gravar);
    q.ParamByName(QStringLiteral("SENHA_AUTENTICACAO")).SetAsString(guardar.senha);
    // The company is the one on the order's report row, so the password is kept with the mailbox
    // that was used.
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(d.empresa);
    q.ExecSQL();
}
