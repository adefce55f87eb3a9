#pragma once
// The texts of the order's e-mail to its producer and the remembered mail password.
#include <QString>

namespace erp::purchase_orders {

namespace msg {
inline const QString EmailComprador = QStringLiteral("É necessário configurar o mail do comprador.");
inline const QString ProblemasEnvio = QStringLiteral("Problemas no envio do e-mail...");
inline const QString ProblemasEnvioFornecedor =
    QStringLiteral("Problemas no envio do e-mail do fornecedor ...");
QString ConfirmaEnvioEmail(const QString& numero);
QString EmailFornecedor(const QString& nomePecuarista);
QString EmailCompradorInvalido(const QString& endereco);
QString EmailFornecedorInvalido(const QString& nomePecuarista, const QString& endereco);
} // namespace msg

// The attachment's name as the producer receives it.
inline const QString kArquivoOrdemCompra = QStringLiteral("ORDEM_COMPRA.PDF");

struct MensagemOrdemCompra {
    QString assunto;
    QString corpo;
};
MensagemOrdemCompra mensagemOrdemCompra(const QString& numero);

// What the company row keeps after a send: the flag and the password as the mail layer's Encrypt returns
// it (empty when the password is not to be remembered).
struct SenhaLembrada {
    int gravar = 0;
    QString senha;
};
SenhaLembrada senhaParaGravar(bool lembrar, const QString& senha);

// The remembered password in the clear; empty when none is stored or when the text does not decrypt here
// (stored under another workstation's key, or altered): the user then types it again.
QString senhaLembrada(const QString& guardada);

} // namespace erp::purchase_orders
