/*
 * Decides what the item dialog may show, lock, look up and refuse, without touching a control or
 * the database. Callers pass plain inputs and get back a decision struct whose defaults already
 * form a valid answer, so a function can return early. The bounds check of the typed figures works
 * the same way, with an empty string meaning accepted.
 */
#include "purchase_orders/detail/items/OrdemCompraItensRegras.h"

#include <cmath>

#include "purchase_orders/list/OrdemCompraRegras.h"

namespace erp::purchase_orders {

namespace {

// A number from 0 to `maximo`; further decimals are the column's to round.
bool cabe(const QVariant& v, double maximo, bool inteiro = false) {
    if (emBranco(v)) return true;
    const auto n = numero(v);
    // Text that is no number leaves n empty and fails here. With inteiro, 12 passes and 12.5
    // fails, since its floor is 12.
    return n && *n >= 0 && *n <= maximo && (!inteiro || *n == std::floor(*n));
}

} // namespace

QString msg::especieInativa(const QString& descricao) {
    return QStringLiteral("Atenção! Esta espécie ") + descricao +
           QStringLiteral(" está inativado no sistema!");
}

DecisaoMostraItem mostraItem(const EntradaMostraItem& e) {
    DecisaoMostraItem d;
    const bool emModificacao =
        e.situacao == QLatin1String("FE") && e.idModificaOc.has_value() && *e.idModificaOc > 0;
    // A new item is not locked, whatever the order's state.
    d.bloqueado =
        e.alterando && (emModificacao || (e.habilitaBotaoInclui && e.validarEspecieNegociadaOc == 0));
    d.comissaoVisivel = e.comissaoPorEspecie;
    if (d.bloqueado) {
        d.codigosHabilitados = false;
        d.comissaoHabilitada = false;
    } else {
        d.codigosHabilitados = true;
        d.quantidadeHabilitada = true;
        d.comissaoHabilitada = e.comissaoPorEspecie && e.permiteAlterarAliquota;
    }
    d.justificativaVisivel = e.habilitaBotaoInclui && (!e.alterando || !e.justificativa.trimmed().isEmpty());
    d.altura = d.justificativaVisivel ? kAlturaItensComJustificativa : kAlturaItensSemJustificativa;
    d.valorUnitarioHabilitado = !(e.validarCotaOc == 2 && e.informarPrecoTabelaOc == 1);
    return d;
}

DecisaoSaidaEspecie saidaEspecie(const EntradaSaidaEspecie& e) {
    DecisaoSaidaEspecie d;
    // A blank or zero code is accepted with the default decision, whose null name clears the shown
    // one. Text that is no number counts as 1, so it goes on to the register check instead of
    // passing as zero.
    if (emBranco(e.especie) || numero(e.especie).value_or(1) == 0) return d;
    if (!e.cadastro || !e.cadastro->ativo) {
        d.recusa = true;
        d.mensagem = msg::especieInativa(e.cadastro ? e.cadastro->descricao : QString());
        return d;
    }
    d.nomeEspecie = e.cadastro->descricao;
    // Only a blank or zero rate is looked up, so a rate already set is kept.
    d.buscaAliquota =
        e.comissaoPorEspecie && (emBranco(e.aliquotaComissao) || numero(e.aliquotaComissao) == 0.0);
    if (e.validarCotaOc == 2 && e.informarPrecoTabelaOc == 1) {
        if (!e.valorNegociado) {
            d.recusa = true;
            d.aviso = true;
            d.mensagem = msg::EspecieNaoNegociada;
            return d;
        }
        d.valorArroba = e.valorNegociado;
    }
    return d;
}

QString recusaValoresItem(const QVariant& quantidade, const QVariant& mediaPeso,
                          const QVariant& valorUnitario) {
    // The item row's columns: QUANTIDADE NUMBER(7), PESO_MEDIO NUMBER(9,3), VALOR_ARROBA NUMBER(15,2).
    if (!cabe(quantidade, 9999999, true)) return msg::QuantidadeInvalida;
    if (!cabe(mediaPeso, 999999.999)) return msg::MediaPesoInvalida;
    if (!cabe(valorUnitario, 9999999999999.99)) return msg::ValorUnitarioInvalido;
    return {};
}

} // namespace erp::purchase_orders
