#pragma once
// The favoured party's bank on every tab: the exits of the bank edits (name shown, cleared or refused),
// the paying bank's exit with its remittance check and tab, and the Citibank branch's name.
#include <QString>
#include <QVariant>

#include "payment_modalities/PaginasModalidade.h"
#include "payment_modalities/favoured_account/ConsultasFavorecido.h"

namespace erp::payment_modalities {

// The exit of a favoured-bank edit, by the edit's name ("dbeCodBancoForn", "DBEdit156",
// "edtBanrisulBancoFornecedor"...); `textoEdit` is what the edit shows. The row's bank is
// CODIGO_BANCO_FORNECEDOR; BANCO_CREDITO is refreshed. Unknown names change nothing.
Resposta saiBancoFavorecido(Pagina& p, const QString& edit, const QString& textoEdit, ConsultasFavorecido& c);

// DBEdit2Exit: the paying bank CODIGO_BANCO_MODALIDADE. Fills the favoured bank from the default
// statement (`bancoSomenteLeitura`: its field is read-only), the paying bank's name and `leiaute`; a bank
// that is not registered, not enabled for electronic remittance or without a layout is refused with every
// bank tab hidden; otherwise the paying bank's tab is shown.
Resposta saiBancoPagador(Pagina& p, ConsultasFavorecido& c, bool bancoSomenteLeitura, QString& leiaute);

// dbeFilialCitiBankExit: the text the branch label shows for the row's CODIGO_FILIAL.
QString nomeFilialCitibank(const Pagina& p, ConsultasFavorecido& c);

// A bank chosen in a lookup: written as a number into `coluna` (CODIGO_BANCO_FORNECEDOR or, for the paying
// bank, CODIGO_BANCO_MODALIDADE); false for a cancelled search or a value that is no bank code.
bool bancoPesquisado(Pagina& p, const QVariant& resultado, const QString& coluna);

} // namespace erp::payment_modalities
