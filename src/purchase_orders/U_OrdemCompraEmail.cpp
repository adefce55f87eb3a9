// The order list's "Enviar": the order report as "ORDEM_COMPRA.PDF" to the producer, from the buyers'
// mailbox of the order's company, through the mail library.
#include <QFile>
#include <memory>

#include "forms/U_AutenticaSenha.h"
#include "platform/db/Query.h"
#include "platform/mail/SendMail.h"
#include "platform/os/Os.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "purchase_orders/OrdemCompraEmailRegras.h"
#include "purchase_orders/OrdemCompraRelatorioSql.h"
#include "purchase_orders/ParametroRegras.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "purchase_orders/U_OrdemCompraRelatorio.h"

using erp::purchase_orders::RelatorioOrdemCompra;
using erp::ui::MsgDlgButtons;
using erp::ui::MsgDlgType;
namespace msg = erp::purchase_orders::msg;

namespace {

// Sends one order's report by e-mail once the user has confirmed. The click handler opens the
// report query for the current order, copies what it needs into locals, asks for the mailbox
// password when the server wants authentication, and closes the query before it checks the
// addresses. Only then is the PDF written to disk and handed to the mail library. The password
// choice is stored last, so a cancelled, refused or failed send leaves the stored one as it was.
void erro(const QString& texto) {
    erp::ui::dialogs().MessageDlg(texto, MsgDlgType::Error, MsgDlgButtons::Ok);
}

// Shows the message and leaves the whole click handler. Callers rely on nothing after it running,
// so the report has to be closed before the call.
[[noreturn]] void recusaEnvio(const QString& texto) {
    erro(texto);
    erp::ui::Abort();
}

// The file the recipient gets under its fixed name, in this user's own working folder: the only copy
// kept, replaced at every send, readable by its owner alone.
void gravaArquivoOrdem(const QByteArray& pdf) {
    QFile arquivo(erp::os::workingFolder() + erp::purchase_orders::kArquivoOrdemCompra);
    // The permissions are narrowed before the first byte is written, so the new order never sits
    // in the file under wider ones. flush() empties Qt's buffer, so that a full disk is noticed
    // here and not lost when the file closes.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        arquivo.write(pdf) != pdf.size() || !arquivo.flush())
        throw erp::report::ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                           .arg(arquivo.fileName(), arquivo.errorString()));
}

} // namespace

void TF_OrdemCompra::b_enviarClick() {
    const double numero = MainTable.FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat();
    const QString textoNumero = MainTable.FieldByName(QStringLiteral("Número Ordem Compra"))->AsString();
    if (erp::ui::dialogs().MessageDlg(msg::ConfirmaEnvioEmail(textoNumero), MsgDlgType::Warning,
                                      MsgDlgButtons::YesNo,
                                      QStringLiteral("Atenção")) != erp::ui::DialogResult::Yes)
        return;

    RelatorioOrdemCompra& r = Relatorios();
    r.AbreRelatorio(numero);
    auto valor = [&r](const char* nome) { return r.Q_Relatorio.FieldByName(QString::fromLatin1(nome)); };
    const erp::purchase_orders::MensagemOrdemCompra mensagem =
        erp::purchase_orders::mensagemOrdemCompra(textoNumero);
    // An order without a report row ends in the same refusal as one without a buyer address.
    const bool semLinha = r.Q_Relatorio.IsEmpty();
    const QString remetente = semLinha ? QString() : valor("E_MAIL_COMPRADOR")->AsString().trimmed();
    if (remetente.isEmpty()) {
        r.FechaRelatorio();
        recusaEnvio(msg::EmailComprador);
    }
    const double empresa = valor("CODIGO_EMPRESA")->AsFloat();
    const QString hostSmtp = valor("HOST_SMTP")->AsString();
    const int portaSmtp = valor("PORTA_SMTP")->AsInteger();
    const QString hostPop3 = valor("HOST_POP3")->AsString();
    const int portaPop3 = valor("PORTA_POP3")->AsInteger();
    const int autentica = valor("UTILIZA_AUTENTICACAO_SERVIDOR")->AsInteger();
    const int seguro = valor("POSSUI_CONEXAO_SEGURA_SSL")->AsInteger();
    const QString destinatario = valor("E_MAIL_PECUARISTA")->AsString().trimmed();
    const QString pecuarista = valor("NOME_PECUARISTA")->AsString();

    bool lembrar = valor("GRAVAR_SENHA_AUTENTICACAO")->AsInteger() == 1;
    QString senha = erp::purchase_orders::senhaLembrada(valor("SENHA_AUTENTICACAO")->AsString());
    if (autentica == 1) {
        const std::unique_ptr<TF_AutenticaSenha> prompt(new TF_AutenticaSenha(nullptr));
        prompt->AfterConstruction();
        prompt->edtEmail->setText(remetente);
        prompt->cbGravaSenha->setChecked(lembrar);
        // The stored password is filled in only when the user had chosen to keep it.
        if (lembrar) prompt->edtSenha->setText(senha);
        // Stays false when the dialog is left without confirming, which ends the send without a
        // message.
        prompt->Autenticou = false;
        prompt->ShowModal();
        if (!prompt->Autenticou) {
            r.FechaRelatorio();
            return;
        }
        lembrar = prompt->cbGravaSenha->isChecked();
        senha = prompt->edtSenha->text();
    } else {
        // No password was asked for, so the update at the end runs with the choice not to remember
        // one.
        lembrar = false;
    }

    // What valor reads must be in a local by now, because the query is closed here.
    r.FechaRelatorio();
    if (destinatario.isEmpty()) recusaEnvio(msg::EmailFornecedor(pecuarista));
    // The sender must be a single address: a semicolon is refused even when the parts around it
    // would pass. The recipient has no such limit below.
    if (const auto invalido = erp::purchase_orders::primeiroEmailInvalido(remetente);
        invalido || remetente.contains(QLatin1Char(';')))
        recusaEnvio(msg::EmailCompradorInvalido(remetente));
    if (const auto invalido = erp::purchase_orders::primeiroEmailInvalido(destinatario))
        recusaEnvio(msg::EmailFornecedorInvalido(pecuarista, invalido->trimmed()));

    gravaArquivoOrdem(r.Pdf(r.ppReport1, numero));

    const int enviado = erp::mail::Enviar(
        hostPop3, portaPop3, remetente, senha, hostSmtp, portaSmtp, remetente, senha, remetente, QString(),
        destinatario, mensagem.assunto, erp::purchase_orders::kArquivoOrdemCompra, mensagem.corpo, autentica,
        seguro, QStringLiteral("text/plain"), 0, 1);
    // Only 1 counts as sent. The library's reason, if it gives one, follows the second message
    // after a blank line.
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
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa);
    q.ExecSQL();
}
