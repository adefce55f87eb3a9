#pragma once
// Choosing a payment code on a bank tab: what the change handler of the tab's list writes into the modality
// row (the code, its chamber and defaults, the fields the code does not use cleared), the boxes it shows,
// and the page refit. Also the small handlers beside the lists: the chamber radios of Banrisul and Safra
// and the defaults written when leaving some controls of the PAGFOR and HSBC tabs.
#include <QString>

#include "payment_modalities/PaginasModalidade.h"
#include "payment_modalities/favoured_account/ConsultasFavorecido.h"

namespace erp::payment_modalities {

// The change handler of the paying bank's payment-code control (`p.ctx.banco`, `p.ctx.leiaute`). For the
// fixed lists `item` is the chosen item (0 first) and its caption is written as the control's binding
// would; for the database lists (Banrisul, Safra, Sofisa, Sicoob) the row already holds the chosen code and
// `textoCombo` is the description the combo shows. The tabs that refit themselves (Bradesco PAGFOR, HSBC)
// do so here; the others end with AjustaTelaModalidade.
Resposta escolheModalidade(Pagina& p, int item, ConsultasFavorecido& consultas,
                           const QString& textoCombo = {});

// rgpBanrisulCamaraCompensacaoClick, for the Banrisul radio (`safra` false; `itemBanrisul` the item it
// stands on, 2 = PIX, `banrisulHabilitado` its enabled state) or the Safra radio (`safra` true).
Resposta camaraCompensacaoClicada(Pagina& p, bool safra, bool banrisulHabilitado, int itemBanrisul);

// The defaults written when leaving a control of the PAGFOR or HSBC tab ("AdrockRadioGroup2",
// "AdrockRadioGroup3", "AdrockDBDateTimeEdit4", "cxDBRadioGroup10", "DBEdit32", "DBEdit4", "DBEdit5",
// "AdrockDBRadioGroup6", and the favoured-name edits of Sofisa, Banrisul and Safra); `Resposta::foco`
// names the control the focus moves to, if any.
Resposta saiControleModalidade(Pagina& p, const QString& controle);

} // namespace erp::payment_modalities
