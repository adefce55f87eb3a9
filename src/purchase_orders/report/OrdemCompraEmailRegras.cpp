/*
 * Builds the texts shown and mailed when an order is sent, and converts the mail password to and
 * from its stored form. The functions only turn arguments into results and keep nothing between
 * calls. senhaParaGravar and senhaLembrada are a pair: what the first encrypts is what the second
 * expects to decrypt at the next send.
 */
#include "purchase_orders/report/OrdemCompraEmailRegras.h"

#include "platform/mail/MailError.h"
#include "platform/mail/PasswordCipher.h"

namespace erp::purchase_orders {

namespace {
// The mail library takes at most this much of a text.
constexpr int kLimiteTexto = 255;
} // namespace

QString msg::ConfirmaEnvioEmail(const QString& numero) {
    return QStringLiteral("Deseja enviar a Ordem de Compra ") + numero +
           QStringLiteral(" por e-mail ao Fornecedor?");
}

QString msg::EmailFornecedor(const QString& nomePecuarista) {
    return QStringLiteral("É necessário configurar o mail do fornecedor ") + nomePecuarista +
           QStringLiteral(".");
}

QString msg::EmailCompradorInvalido(const QString& endereco) {
    return QStringLiteral("O e-mail do comprador \"%1\" não é um endereço válido.").arg(endereco);
}

QString msg::EmailFornecedorInvalido(const QString& nomePecuarista, const QString& endereco) {
    // Both values are filled in by one arg call, in a single pass. With two chained calls, a "%2"
    // inside the producer's name would be taken for a place to fill.
    return QStringLiteral("O e-mail do fornecedor %1 não é um endereço válido: \"%2\".")
        .arg(nomePecuarista, endereco);
}

MensagemOrdemCompra mensagemOrdemCompra(const QString& numero) {
    return {QStringLiteral("Referente à Ordem de Compra ") + numero,
            QStringLiteral(
                "Prezado Fornecedor \r\n\r\nSegue e-mail com o arquivo ORDEM_COMPRA.PDF anexado referente a "
                "Ordem de Compra ") +
                numero};
}

SenhaLembrada senhaParaGravar(bool lembrar, const QString& senha) {
    if (!lembrar) return {0, QString()};
    // The password is cut before it is encrypted, so one of 300 characters is remembered as its
    // first 255.
    return {1, erp::mail::Encrypt(senha.left(kLimiteTexto))};
}

QString senhaLembrada(const QString& guardada) {
    try {
        return erp::mail::Decrypt(guardada);
    } catch (const erp::mail::EMailError&) {
        // Only a mail error counts as "nothing remembered"; any other exception goes on to the
        // caller.
        return {};
    }
}

} // namespace erp::purchase_orders
