/*
 * Decides, with no widget or dataset at hand, what the discount-table forms do when a key edit is
 * left; the row lookup comes in as a callback and the form applies the returned struct itself.
 */
#include "lots_settlement/discount_tables/TabelaDescontoRegras.h"

namespace erp::lots_settlement {

QString perguntaGeracao(int registros) {
    return QStringLiteral("Existem %1 registro(s) a ser(em) gerados. Deseja continuar?").arg(registros);
}

SaidaFiltro saidaFiltro(double valor, const DescricaoDe& descricaoDe) {
    if (valor <= 0) return {msg_desconto::TodasSaida, false};
    const std::optional<QString> descricao = descricaoDe(QVariant(valor));
    if (!descricao) return {QString(), true};
    return {*descricao, false};
}

SaidaChave saidaChave(const QString& texto, const DescricaoDe& descricaoDe) {
    SaidaChave s;
    if (texto.trimmed().isEmpty()) return s;
    s.muda = true;
    // The lookup gets the trimmed text, not a number: " 7 " arrives as "7".
    if (const std::optional<QString> descricao = descricaoDe(QVariant(texto.trimmed()))) {
        s.descricao = *descricao;
    } else {
        s.limpaCodigo = true;
        s.voltaFoco = true;
    }
    return s;
}

SaidaChave saidaQualidade(const QString& texto, bool novo, const DescricaoDe& descricaoDe) {
    // The match is on the text, so "00", or "0" on a row that is not new, takes the ordinary
    // lookup.
    if (novo && texto.trimmed() == QLatin1String("0")) {
        SaidaChave s;
        s.muda = true;
        s.descricao = msg_desconto::Todas;
        return s;
    }
    return saidaChave(texto, descricaoDe);
}

ChavesTabelaDesconto chavesTabelaDesconto(bool novo) {
    return {novo, novo};
}

} // namespace erp::lots_settlement
