#pragma once
// PIX keys on the Itaú, Bradesco CNAB 240, Sofisa and Banrisul tabs: the longest key by key type, the
// keystroke filter with the phone's country prefix, the checks on leaving the key, and what a change of
// key type does. QR-code texts pass untouched.
#include <QChar>
#include <QString>

#include "payment_modalities/favoured_account/ConsultasFavorecido.h"

namespace erp::payment_modalities {

// Key types by their item in the radio group: 0 "01" Telefone, 1 "02" E-mail, 2 "03" CPF/CNPJ,
// 3 "04" Chave Aleatória, 4 "05" Dados Bancários (Banrisul only).
int tamanhoMaximoChave(int itemTipo);

// One keystroke in a key field holding `texto` (Backspace is QChar(8)). `aceita` false discards the key;
// `texto`/`cursor` is the field's text and caret before the key lands (the phone prefix).
struct TeclaChave {
    bool aceita = true;
    QString texto;
    int cursor = 0;
};
TeclaChave filtraTeclaChave(int itemTipo, const QString& texto, QChar tecla);

// Leaving the key field: refused with the type's box when the key does not fit it; otherwise the key
// becomes upper case.
Resposta saiChavePix(int itemTipo, QString& chave);

// A new key type on a tab ("341", "237", "637", "41"): the field's new limit and whether the key is emptied.
struct TipoChaveMudou {
    int tamanhoMaximo = 0;
    bool limpaChave = false;
};
TipoChaveMudou tipoChaveMudou(int banco, int itemTipo);

// Banrisul: the favoured account's fields are editable when the key-type group is disabled, has no type,
// or stands on "Dados Bancários".
bool contaBanrisulEditavel(bool grupoHabilitado, int itemTipo);

} // namespace erp::payment_modalities
