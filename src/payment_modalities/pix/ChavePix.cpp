/*
 * Decides what a PIX key field accepts while it is typed, when it is left and when its key type
 * changes, all by the item number of the type group. The functions keep no state: the caller
 * passes in the field's text and applies the returned text, caret, limit or refusal.
 */
#include "payment_modalities/pix/ChavePix.h"

namespace erp::payment_modalities {

int tamanhoMaximoChave(int itemTipo) {
    switch (itemTipo) {
    case 0:
    case 2:
        return 14;
    case 1:
        return 77;
    default:
        return 40;
    }
}

TeclaChave filtraTeclaChave(int itemTipo, const QString& texto, QChar tecla) {
    TeclaChave r{true, texto, int(texto.size())};
    if (itemTipo != 0 && itemTipo != 2) return r;
    const bool digito = tecla >= QLatin1Char('0') && tecla <= QLatin1Char('9');
    if (!digito && tecla != QChar(8)) {
        r.aceita = false;
        return r;
    }
    // A phone key starts with the country code: the first digit typed is moved after "+55".
    if (itemTipo == 0 && texto.size() == 1 && texto.at(0).isDigit()) {
        // The prefix goes in when the second key arrives: a field holding "5" becomes "+555" with
        // the caret at 4, and a typed 1 then lands as "+5551".
        r.texto = QStringLiteral("+55") + texto;
        r.cursor = int(r.texto.size());
    }
    return r;
}

// An empty key passes under every type. A refusal leaves the key as typed; only an accepted one is
// rewritten.
Resposta saiChavePix(int itemTipo, QString& chave) {
    Resposta r;
    const QString t = chave.trimmed();
    if (itemTipo == 1 && !t.isEmpty() && !t.contains(QLatin1Char('@'))) {
        r.mostra(Mensagem::Tipo::Erro,
                 QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\nFavor verificar."));
        r.recusada = true;
    } else if (itemTipo == 2 && !t.isEmpty() && t.size() != 14 && t.size() != 11) {
        r.mostra(Mensagem::Tipo::Erro,
                 QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar."));
        r.recusada = true;
    } else {
        chave = chave.toUpper();
    }
    return r;
}

TipoChaveMudou tipoChaveMudou(int banco, int itemTipo) {
    return {tamanhoMaximoChave(itemTipo), banco == 341};
}

bool contaBanrisulEditavel(bool grupoHabilitado, int itemTipo) {
    return !grupoHabilitado || itemTipo < 0 || itemTipo == 4;
}

} // namespace erp::payment_modalities
