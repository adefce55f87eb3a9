#pragma once
// "&Atualizar Fornecedor": writes the modality row's bank account, or for a PIX key code its key, back
// into the supplier's record. Runs on its own, outside the row's save: the old values are read under a
// row lock, the supplier is updated and one log row per changed column is written, all or nothing.
#include <QString>
#include <QVariant>

#include "payment_modalities/favoured_account/ConsultasFavorecido.h"

namespace erp::db {
class Database;
}

namespace erp::payment_modalities {

// The question asked first; anything but Yes ends the action.
QString perguntaAtualizaFornecedor();

struct DadosAtualizacao {
    QVariant fornecedor;         // the title's supplier (CODIGO_FORNECEDOR)
    QVariant favorecido;         // the title's CODIGO_FAVORECIDO: a value other than 0 freezes the account
    bool somenteLeitura = false; // the editor opened without the update right
    bool travado = false;        // the title's entry invoice is closed
    int bancoPagador = 0;        // CODIGO_BANCO_MODALIDADE
    QString modalidade;          // MODALIDADE_PAGAMENTO
    QVariant idModalidade;       // ID_TITULO_PAGAR_MODALIDADE, for the log
    // The row's favoured account.
    QVariant banco;
    QString agencia, digitoAgencia, conta, digitoConta;
    // The row's PIX key and its type's item (0 phone .. 3 random; -1 none).
    QString chavePix, tipoChave;
    int itemTipoChave = -1;
};

// Whether the button is offered: not read-only, not locked, no separate favoured party.
bool atualizaFornecedorPermitido(const DadosAtualizacao& d);

// Runs the update after the user answered Yes. On success the PIX path shows nothing and the account path
// "Dados atualizados!"; any refusal or error shows "Não foi possível atualizar os dados no cad. do
// forncedor!" (after the key check's own box, when that refused) and nothing is written.
Resposta atualizaFornecedor(db::Database& db, const DadosAtualizacao& d);

} // namespace erp::payment_modalities
