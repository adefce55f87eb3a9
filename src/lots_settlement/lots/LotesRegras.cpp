/*
 * Turns plain facts about a lot, a price row or a negotiation into decisions and figures, with no
 * access to a dataset or a widget. Button and cell results use empty optionals for things the
 * caller should leave as they are. In the edit-mode functions a later write to a column replaces
 * an earlier one, so the order of the calls is part of the rule. Two roundings are in play, and
 * swapping them can change the last decimal.
 */
#include "lots_settlement/lots/LotesRegras.h"

#include "platform/core/Format.h"

namespace erp::lots_settlement {

double Redonda(int casas, double valor) {
    return core::RoundHalfEven(valor, casas);
}

double RedondaBanco(double valor, int casas) {
    return core::RoundHalfAway(valor, casas);
}

// ---- focus on a lot -----------------------------------------------------------------------------------

BotoesFocoLote botoesFocoLote(const EntradaFocoLote& e) {
    BotoesFocoLote b;
    if (!e.temLote) {
        b.classificacao = false;
    } else if (e.existeAcerto) {
        b.classificacao = false;
        b.romaneio = true;
        b.imprimeAcerto = true;
    } else {
        // A live-weight lot qualifies straight away, a carcass-weight one once it is closed.
        const bool qualifica = e.encerrado || !e.pesoMorto;
        if (qualifica && !e.liberado) {
            b.alteraPrecos = true;
            b.liberaFaturamento = true;
            b.figura = FiguraLiberacao::Avanca;
            b.dica = msg::DicaLibera;
            b.liberadoFaturamento = true;
            b.liberaDadosNegociacao = true;
            b.comissao = true;
        } else if (qualifica) {
            // A released lot can be taken back while no uncancelled settlement row exists;
            // otherwise the button stays disabled.
            if (!e.acertoNaoCancelado) {
                b.liberaFaturamento = true;
                b.figura = FiguraLiberacao::Retorna;
                b.dica = msg::DicaDesfaz;
                b.liberadoFaturamento = false;
                b.liberaDadosNegociacao = false;
            }
        }
        b.geraPesagem = true;
        b.romaneio = true;
        b.imprimeAcerto = true;
    }
    b.ueSomenteLeitura = e.temLote && !e.propriedadeHabilitadaUe;
    if (e.ativaAlcadaCompra == 1) {
        // Both buttons share one condition, while the status picks which is visible, so at most
        // one shows.
        const bool habilita = e.temLote && e.quantidade == 0 && !e.temPrecos;
        b.cancelaHabilitado = b.retornaHabilitado = habilita;
        b.cancelaVisivel = e.temLote && e.situacao == QLatin1String("A");
        b.retornaVisivel = e.temLote && e.situacao == QLatin1String("C");
    }
    return b;
}

// ---- lot-price edit mode ------------------------------------------------------------------------------

namespace {

constexpr Celula kOn{true, true};
constexpr Celula kOff{false, false};

void poe(EdicaoPrecos& d, std::initializer_list<ColunaPreco> colunas, bool on) {
    for (ColunaPreco c : colunas)
        d[size_t(c)] = on ? kOn : kOff;
}

bool cd0(const EntradaEdicaoPrecos& e) {
    return e.controleDesconto == 0;
}
bool lockQuota(const EntradaEdicaoPrecos& e) {
    return e.validarCotaOc == 1 && e.utilizaLiberacaoPreco == 0 && e.utilizaContratoMp == 0;
}

} // namespace

bool permiteAlterarPrecosNaEntrada(const EntradaEdicaoPrecos& e) {
    return e.funcionarioPermite && cd0(e);
}

EdicaoPrecos edicaoEntrada(const EntradaEdicaoPrecos& e) {
    using C = ColunaPreco;
    EdicaoPrecos d;
    poe(d, {C::Especie, C::DescontoPadrao, C::PesoLiquido, C::Total}, false);
    poe(d, {C::EspeciePauta, C::EspecieNota, C::QtdeNota, C::VlrFunrural}, true);
    const bool vivo = !e.pesoMorto && e.linhaVivo;
    const bool condenacaoVivo = vivo && e.condenacao;
    poe(d, {C::DescontoEfetuado}, cd0(e) && !condenacaoVivo);
    poe(d, {C::Clas, C::Tipif, C::Qualid, C::Qtde}, vivo && !e.condenacao);
    poe(d, {C::PesoBruto}, vivo && e.pesagemItemRecebimento == 0);
    // Has to follow the general opening of QtdeNota above, or a condemned row would stay editable.
    if (condenacaoVivo) poe(d, {C::QtdeNota}, false);
    bool unitario;
    // A carcass order needs the employee's permission and no quota lock; a live one needs that
    // permission when validarCotaOc is 2.
    if (e.pesoMorto)
        unitario = e.funcionarioPermite && cd0(e) && !lockQuota(e);
    else if (lockQuota(e))
        unitario = false;
    else if (e.validarCotaOc == 2)
        unitario = e.funcionarioPermite && cd0(e);
    else
        unitario = cd0(e);
    poe(d, {C::UnitAjustado}, unitario);
    return d;
}

EdicaoPrecos edicaoLinha(const EntradaEdicaoPrecos& e) {
    using C = ColunaPreco;
    EdicaoPrecos d;
    poe(d, {C::Especie, C::DescontoPadrao, C::PesoLiquido}, false);
    poe(d, {C::EspeciePauta, C::EspecieNota}, !e.loteLiberado);
    poe(d, {C::DescontoEfetuado}, cd0(e));
    poe(d, {C::QtdeNota, C::VlrFunrural}, true);
    poe(d, {C::UnitAjustado, C::PesoBruto, C::Clas, C::Tipif, C::Qualid, C::Qtde}, false);
    // Unlike edicaoEntrada, a quota lock on a live order defers to the screen's flag here instead
    // of closing the cell.
    const bool unitarioVivo = lockQuota(e) || e.validarCotaOc == 2 ? e.permiteAlterarPrecosLote : cd0(e);
    if (e.pesoMorto) {
        poe(d, {C::UnitAjustado}, e.permiteAlterarPrecosLote);
    } else if (e.linhaVivo) {
        poe(d, {C::UnitAjustado}, unitarioVivo);
        poe(d, {C::Clas, C::Tipif, C::Qualid, C::Qtde, C::EspecieNota, C::EspeciePauta}, true);
        // Overrides the Qtde just opened: both cells close when pesagemItemRecebimento is not 0.
        poe(d, {C::PesoBruto, C::Qtde}, e.pesagemItemRecebimento == 0);
        if (e.condenacao)
            poe(d, {C::Clas, C::Tipif, C::Qualid, C::Qtde, C::DescontoEfetuado, C::QtdeNota}, false);
    } else {
        poe(d, {C::UnitAjustado}, unitarioVivo);
        poe(d, {C::EspecieNota}, true);
    }
    poe(d, {C::Total}, false);
    // Runs last so that its locks outlive the openings above.
    aplicaSegmentacao(e, d);
    return d;
}

void aplicaSegmentacao(const EntradaEdicaoPrecos& e, EdicaoPrecos& d) {
    if (e.pesoMorto || e.segmentarAcertoVivoDestino != 1) return;
    for (ColunaPreco c : {ColunaPreco::Tipif, ColunaPreco::Qtde, ColunaPreco::PesoBruto}) {
        // An open cell becomes focusable but not editable; an undecided one ends up closed.
        Celula cel = d[size_t(c)].value_or(Celula{});
        cel.editavel = false;
        d[size_t(c)] = cel;
    }
}

// ---- arithmetic of a price row --------------------------------------------------------------------------

double pesoLiquido(const EntradaPesoLiquido& e) {
    if (!e.pesoMorto) {
        // An applied discount of zero falls back to the default: 1000 kg with a default of 5% and
        // 10 kg off gives 940.
        const double p = e.descontoEfetuado > 0 ? e.descontoEfetuado : e.desconto > 0 ? e.desconto : 0;
        return e.peso - e.peso * p / 100 - e.descontoPeso;
    }
    // Outside editing the row keeps its stored net weight (its kilograms were taken off when it was saved).
    if (!e.emEdicao) return e.pesoLiquidoAtual;
    const double w = e.pesoPesagens;
    const double liquido = e.descontoEfetuado == 0 ? w : w - w * e.descontoEfetuado / 100;
    return liquido - e.descontoPeso;
}

double totalLinha(double pesoLiquido, double valorUnitario, bool arroba) {
    const double bruto = pesoLiquido * valorUnitario;
    return Redonda(2, arroba ? bruto / 15 : bruto);
}

double valorFunrural(double aliquota, int digitaFunrural, bool funruralLivre, double total, double atual) {
    // Without a positive rate 2.3% applies, so a total of 1000 gives 23. The result is not
    // rounded.
    const double taxa = aliquota > 0 ? aliquota / 100 : 0.023;
    if (digitaFunrural == 1 && !funruralLivre) return total * taxa;
    return atual;
}

double pesoLiquidoVivo(double peso, double descontoEfetuado, double aproveitamento, double descontoPeso) {
    // The kilograms come off after the yield: 1000 kg less 2%, at 50%, less 5 kg gives 485.
    return (peso - peso * descontoEfetuado / 100) * aproveitamento / 100 - descontoPeso;
}

double unitarioCalculado(double negociado, double desconto, const QString& tipoBonus, double valorBonus) {
    // Discount and bonus are rounded separately before they are combined. 200 with 5% off and a
    // bonus of 2 gives 192 for type V, otherwise 194.
    const double bonus =
        tipoBonus == QLatin1String("V") ? valorBonus : RedondaBanco(negociado * valorBonus / 100);
    return negociado - RedondaBanco(negociado * desconto / 100) + bonus;
}

int mudancaEspecie(double notaNova, double notaAntiga, double pautaNova, double pautaAntiga) {
    // Compares whole ids with fractions cut off; when both species change, the invoice one wins.
    if (qint64(notaNova) != qint64(notaAntiga)) return 1;
    if (qint64(pautaNova) != qint64(pautaAntiga)) return 2;
    return 0;
}

bool marcaItensAguardando(int validarCotaOc, int utilizaLiberacaoPreco, const QString& metodo,
                          int utilizaContratoMp, double unitarioCalculado, double valorUnitario,
                          bool temLiberacao) {
    const bool valida =
        (validarCotaOc == 1 && (utilizaLiberacaoPreco == 1 || metodo == QLatin1String("F"))) ||
        utilizaContratoMp > 0;
    // Rounding to six decimals keeps tiny binary differences from counting as a price above the
    // calculated one; equal prices pass.
    return valida && RedondaBanco(unitarioCalculado, 6) < RedondaBanco(valorUnitario, 6) && !temLiberacao;
}

bool quantidadePermitida(double acertoBanco, double anterior, double acertoLinha, double inicial) {
    // Takes out the row's earlier count before adding the new one: 50 settled, 10 before and 12
    // now gives 52, allowed up to a ceiling of 52.
    return RedondaBanco(acertoBanco - anterior + acertoLinha, 4) <= RedondaBanco(inicial, 4);
}

bool exigeJustificativa(double idContratoMp, bool pesoMorto, int utilizaMotivoReclassificacao,
                        bool valorUnitarioMudou) {
    return valorUnitarioMudou && (idContratoMp > 0 || (pesoMorto && utilizaMotivoReclassificacao == 1));
}

// ---- live-weight negotiation of a lot -------------------------------------------------------------------

DecisaoNegociacao regraNegociacao(const EntradaNegociacao& e) {
    DecisaoNegociacao d;
    // A changed yield alone is a change too: only a row where neither figure moved is dropped.
    if (e.emEdicao && e.pesoFazenda == e.pesoFazendaArmazenado &&
        e.rendimentoNegociado == e.rendimentoArmazenado) {
        d.descarta = true;
        return d;
    }
    // Comes after the unchanged test, so leaving an untouched row of a released lot raises no
    // warning.
    if (e.loteLiberado) {
        d.recusa = msg::NegociacaoLiberada;
        return d;
    }
    // 500 kg at the farm less 20 leaves 480; 250 kg at slaughter then yields 52.08%.
    d.pesoFazendaLiquido = e.pesoFazenda <= 0 ? 0 : e.pesoFazenda - e.descontoQuilos;
    // No net farm weight (or none left after the slaughter's discount): no yield, and no division by zero.
    if (e.pesoFazenda > 0 && e.pesoAbate > 0 && d.pesoFazendaLiquido > 0)
        d.rendimento = Redonda(2, e.pesoAbate / d.pesoFazendaLiquido * 100);
    return d;
}

} // namespace erp::lots_settlement
