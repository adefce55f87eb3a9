/*
 * Works out how an order's detail form behaves: which controls each state enables, what the
 * opening shows, and the weight, signature-card and Funrural results that go with it. The
 * functions work from the plain values passed to them and return a result, without touching a
 * widget or a dataset. Control decisions are built up in steps on maps keyed by object name, so a
 * later step overrides an earlier one for the same control and the order of the steps is part of
 * the rule. Weight and rate functions return an empty optional where there is nothing to compare
 * or change.
 */
#include "purchase_orders/detail/OrdemCompraDetalheRegras.h"

#include <QStringList>
#include <cmath>

namespace erp::purchase_orders {

namespace {

const QString kFechar = QStringLiteral("ImageFechar");
const QString kCancelar = QStringLiteral("ImageCancelar");
const QString kAprovar = QStringLiteral("ImageAprovar");
const QString kRetorna = QStringLiteral("ImageRetorna");
const QString kFechaOc = QStringLiteral("Fecha Ordem Compra");
const QString kCancelaAprovacao = QStringLiteral("Cancela Aprovação");
const QString kAprovaOc = QStringLiteral("Aprova Ordem Compra");

// Picture and hint are written even for a disabled button, because the same button changes meaning
// with the state and would otherwise keep the previous state's look.
void botao(DecisaoControles& d, const char* nome, bool ligado, const QString& imagem, const QString& dica) {
    const QString n = QString::fromLatin1(nome);
    d.habilitado[n] = ligado;
    d.imagem[n] = imagem;
    d.dica[n] = dica;
}

// Writes one value for the named controls and replaces what an earlier step decided for them.
void liga(DecisaoControles& d, std::initializer_list<const char*> nomes, bool ligado) {
    for (const char* n : nomes)
        d.habilitado[QString::fromLatin1(n)] = ligado;
}

void descontos(DecisaoControles& d, bool ligado) {
    liga(d, {"btnIncluirTabelaDesconto", "btnAlterarTabelaDesconto"}, ligado);
}

// Both are keys of `editavel`, not of `habilitado`: the grid or column stays enabled and only its
// editing is switched.
const QString kGradePagamento = QStringLiteral("grd_FormaPagamento");
const QString kColunaPrecoNegociado = QStringLiteral("valor_negociado");

} // namespace

// A code outside the table, "RE" included, gives an empty string.
QString descricaoSituacao(const QString& situacao) {
    static const QMap<QString, QString> textos{{QStringLiteral("PE"), QStringLiteral("Pendente")},
                                               {QStringLiteral("FE"), QStringLiteral("Fechado")},
                                               {QStringLiteral("CA"), QStringLiteral("Cancelado")},
                                               {QStringLiteral("AC"), QStringLiteral("Calculado")},
                                               {QStringLiteral("AP"), QStringLiteral("Aprovado")}};
    return textos.value(situacao);
}

// The state's own branch comes first, then the approval lock, the released lot and the settlement
// button, each allowed to override the ones before. A state with no branch gets no decision from
// the first two steps.
DecisaoControles ativaBotoes(const EntradaBotoes& e) {
    DecisaoControles d;
    const QString& s = e.situacao;
    // The user's place in the approval list counts only when the company requires approval;
    // otherwise the approve button stays disabled even for a listed user.
    const bool perm = e.aprovacaoOrdemCompra && e.permissaoAprovacao;
    const bool modificacao = e.idModificaOc.has_value() && *e.idModificaOc > 0;
    // The item buttons as one group. States that don't call this leave them unnamed or decide them
    // one by one.
    auto itens = [&](bool ligado) {
        liga(d,
             {"SpeedButton6", "SpeedButton11", "SpeedButton13", "SpeedButton15", "SpeedButton16",
              "cxButtonAlteraPrecoNegociado"},
             ligado);
    };

    if (s == QLatin1String("PE")) {
        botao(d, "SpeedButton25", true, kFechar, kFechaOc);
        botao(d, "SpeedButton28", true, kCancelar, kCancelaAprovacao);
        botao(d, "SpeedButton38", false, kAprovar, kAprovaOc);
        // A pending order opens the discount buttons without looking at `direitoDesconto`; closed,
        // received and approved orders depend on it.
        descontos(d, true);
        liga(d, {"ckbNegociacaoMercadoFuturo"}, true);
        itens(true);
        d.editavel[kColunaPrecoNegociado] = true;
        d.editavel[kGradePagamento] = true;
    } else if (s == QLatin1String("FE") && !modificacao) {
        // The list reads the key as NVL(ID_MODIFICA_OC, 0): 0 is "no modification" as much as empty is.
        botao(d, "SpeedButton25", true, kRetorna, QStringLiteral("Desfazer fechamento"));
        botao(d, "SpeedButton28", e.direitoCancelar, kCancelar, kCancelaAprovacao);
        botao(d, "SpeedButton38", perm, kAprovar, kAprovaOc);
        liga(d, {"btnModificar"}, false);
        descontos(d, e.direitoDesconto);
        liga(d, {"ckbNegociacaoMercadoFuturo"}, false);
    } else if (s == QLatin1String("FE") && modificacao) {
        botao(d, "SpeedButton25", false, kFechar, QStringLiteral("Desfazer fechamento"));
        botao(d, "SpeedButton28", e.direitoCancelar, kCancelar, kCancelaAprovacao);
        botao(d, "SpeedButton38", perm, kAprovar, kAprovaOc);
        liga(d, {"btnModificar"}, false);
        descontos(d, e.direitoDesconto);
        liga(d, {"ckbNegociacaoMercadoFuturo"}, false);
        // Holds as it stands only where the company requires no approval. With approval, the block
        // further down takes "FE" too and decides these six buttons and the price column again.
        itens(true);
        d.editavel[kColunaPrecoNegociado] = true;
    } else if (s == QLatin1String("RE")) {
        botao(d, "SpeedButton25", false, kFechar, kFechaOc);
        botao(d, "SpeedButton28", false, kCancelar, kCancelaAprovacao);
        botao(d, "SpeedButton38", false, kAprovar, kAprovaOc);
        liga(d, {"btnModificar"}, true);
        descontos(d, e.direitoDesconto);
        liga(d, {"ckbNegociacaoMercadoFuturo"}, false);
        liga(d, {"SpeedButton6"}, e.habilitaBotaoInclui);
        liga(d, {"SpeedButton11", "SpeedButton13"}, true);
        liga(d, {"cxButtonAlteraPrecoNegociado"}, false);
        d.editavel[kColunaPrecoNegociado] = false;
    } else if (s == QLatin1String("AP")) {
        botao(d, "SpeedButton25", false, kFechar, kFechaOc);
        botao(d, "SpeedButton28", e.direitoCancelar, kCancelar, kCancelaAprovacao);
        // On an approved order this button takes the approval back, so it needs the same
        // permission as approving.
        botao(d, "SpeedButton38", perm, kRetorna, QStringLiteral("Desfazer aprovação"));
        liga(d, {"btnModificar"}, true);
        descontos(d, e.direitoDesconto);
        liga(d, {"ckbNegociacaoMercadoFuturo"}, false);
    } else if (s == QLatin1String("AC")) {
        botao(d, "SpeedButton25", false, kFechar, kFechaOc);
        botao(d, "SpeedButton28", false, kCancelar, kCancelaAprovacao);
        botao(d, "SpeedButton38", false, kAprovar, kAprovaOc);
        liga(d, {"btnModificar"}, false);
        descontos(d, true);
        liga(d, {"ckbNegociacaoMercadoFuturo"}, false);
    } else if (s == QLatin1String("CA")) {
        botao(d, "SpeedButton25", false, kFechar, kFechaOc);
        botao(d, "SpeedButton28", true, kRetorna, QStringLiteral("Desfazer cancelamento"));
        botao(d, "SpeedButton38", false, kAprovar, kAprovaOc);
        liga(d, {"btnModificar"}, false);
        descontos(d, true);
        liga(d, {"ckbNegociacaoMercadoFuturo"}, false);
    }

    // An order under approval keeps its parties and, unless the company allows it, its negotiation.
    if (e.aprovacaoOrdemCompra &&
        (s == QLatin1String("AP") || s == QLatin1String("RE") || s == QLatin1String("FE"))) {
        // Replaces what the state branch set for the include button, so this block has to stay
        // after the branches.
        liga(d, {"SpeedButton6"}, e.habilitaBotaoInclui);
        d.editavel[kColunaPrecoNegociado] = false;
        liga(d,
             {"cxButtonAlteraPrecoNegociado", "SpeedButton11", "SpeedButton13", "DBEdit1", "DBEdit2",
              "DBEdit3", "SpeedButton12", "SpeedButton9", "SpeedButton10", "DBEDT_ResponsavelAbate",
              "BTN_ResponsavelAbate"},
             false);
        if (s == QLatin1String("RE") || s == QLatin1String("AP")) {
            liga(d, {"SpeedButton15", "SpeedButton16"}, false);
            d.editavel[kGradePagamento] = false;
        }
        liga(d, {"AdrockDBDateTimeEdit1", "AdrockDBDateTimeEdit2"}, false);
        d.editavel[kGradePagamento] = false;
        // The negotiation controls and the two date edits go opposite ways: with
        // `bloqNegociacaoAprovada` false the first group is enabled and the dates are disabled,
        // with true it is the reverse. The payment buttons and the payment grid follow the
        // negotiation.
        const bool negocia = !e.bloqNegociacaoAprovada;
        liga(d,
             {"cxDBRadioGroup1", "DBCheckBox2", "cxDBRadioGroupNegociacao", "DBEdit4", "b_moeda",
              "SpeedButton15", "SpeedButton16"},
             negocia);
        d.editavel[kGradePagamento] = negocia;
        if (!negocia) liga(d, {"AdrockDBDateTimeEdit1", "AdrockDBDateTimeEdit2"}, true);
    }

    // Comes after the state branches so that a released first lot closes the discounts even where
    // the state opened them, as in "PE".
    if (e.primeiroLoteLiberado) descontos(d, false);

    if (e.geraFaturamento) {
        // This test must come first: it rules out an empty `acerto` before the dereference below.
        // With prices and settlement both present, states other than "AC" leave the button as it
        // is.
        if (!e.lotePrecosCompletos || !e.acerto) {
            liga(d, {"btnAcerto"}, false);
        } else if (s == QLatin1String("AC")) {
            const auto [notaInformada, encerrado] = *e.acerto;
            // Equals "no invoice sequence, or settlement closed". The pair (true, false), an
            // invoice with an open settlement, leaves the button unnamed, so it keeps its state.
            if ((notaInformada && encerrado) || !notaInformada) liga(d, {"btnAcerto"}, true);
        }
    }
    return d;
}

// Without required approval, or in a state outside the four tested, the result names just the
// radio group enabled here. Otherwise the lock below disables that group again.
DecisaoControles bloqueioAoMostrar(const EntradaBotoes& e, bool loteComAcerto) {
    DecisaoControles d;
    d.habilitado[QStringLiteral("AdrockDBRadioGroup1")] = true;
    const QString& s = e.situacao;
    if (!e.aprovacaoOrdemCompra || !(s == QLatin1String("AP") || s == QLatin1String("RE") ||
                                     s == QLatin1String("FE") || s == QLatin1String("CA")))
        return d;
    liga(d, {"SpeedButton6"}, e.habilitaBotaoInclui);
    d.editavel[kColunaPrecoNegociado] = false;
    liga(d,
         {"cxButtonAlteraPrecoNegociado", "SpeedButton11", "SpeedButton13", "DBEdit1", "DBEdit2", "DBEdit3",
          "AdrockDBRadioGroup1", "b_transportadora", "SpeedButton12", "SpeedButton9", "SpeedButton10",
          "DBEDT_ResponsavelAbate", "BTN_ResponsavelAbate"},
         false);
    d.editavel[QStringLiteral("DBEdit6")] = false;
    if ((s == QLatin1String("RE") && loteComAcerto) || s == QLatin1String("AP")) {
        liga(d, {"SpeedButton15", "SpeedButton16"}, false);
        d.editavel[kGradePagamento] = false;
    }
    liga(d, {"AdrockDBDateTimeEdit1", "AdrockDBDateTimeEdit2"}, false);
    // Read-only whichever way the negotiation goes, whereas `ativaBotoes` lets the grid follow the
    // negotiation.
    d.editavel[kGradePagamento] = false;
    if (!e.bloqNegociacaoAprovada) {
        // SpeedButton15 and SpeedButton16 are left out on purpose of this list's effect: if
        // disabled above for "AP" or a settled "RE" they stay disabled, and otherwise they keep
        // their state.
        liga(d, {"cxDBRadioGroup1", "DBCheckBox2", "cxDBRadioGroupNegociacao", "DBEdit4", "b_moeda"}, true);
    } else {
        liga(d, {"cxDBRadioGroup1", "DBCheckBox2", "cxDBRadioGroupNegociacao", "DBEdit4", "b_moeda"}, false);
        liga(d, {"AdrockDBDateTimeEdit1", "AdrockDBDateTimeEdit2"}, true);
        liga(d, {"SpeedButton15", "SpeedButton16"}, false);
    }
    return d;
}

namespace {
// Halves round away from zero: 1.125 gives 1.13 and -1.125 gives -1.13.
double arredonda2(double v) {
    return std::round(v * 100) / 100;
}
} // namespace

PesoVivo negociacaoPesoVivo(double pesoOrigem, double rendimentoNegociado, double pesoLiquidoBalancao,
                            double pesoAbate, int cabecas) {
    PesoVivo r;
    // Returns before the per-head divisions, so zero or negative heads give all zeros, the scale
    // weight included.
    if (cabecas <= 0) return r;
    r.rendimentoReal = pesoOrigem == 0 ? 0 : pesoAbate / pesoOrigem * 100;
    r.pesoLiquidoBalancao = pesoLiquidoBalancao;
    // Weight lost on the way, per head: 10000 at origin, 9800 on the scale and 20 heads give 10.
    // It is negative when the scale shows more than the origin.
    r.quebraPesoViagemCb = arredonda2((pesoOrigem - pesoLiquidoBalancao) / cabecas);
    // The yield is rounded as a fraction, which makes it a whole percent: 52.4 becomes 0.52. With
    // origin 10000, slaughter weight 5000 and 20 heads the result is (5200 - 5000) / 20 = 10; a
    // positive figure means the slaughter fell short of the negotiated yield.
    r.quebraSobraCb = arredonda2((pesoOrigem * arredonda2(rendimentoNegociado / 100) - pesoAbate) / cabecas);
    return r;
}

std::optional<double> pesoLiquidoCorreto(const PesoLote& p) {
    if (!p.peso) return std::nullopt;
    const double peso = *p.peso;
    // A carcass row ignores even a stored yield; on other rows a null yield counts as 100, not as
    // 0.
    const double aproveitamento = p.carcaca ? 100 : p.aproveitamento.value_or(100);
    // The percent discount is taken on the full weight, not on what the weight discount leaves:
    // 500 with 10 off, 2 % and a yield of 50 gives (500 - 10 - 10) * 50 / 100 = 240.
    const double liquido =
        (peso - p.descontoPeso.value_or(0) - peso * p.desconto.value_or(0) / 100) * aproveitamento / 100;
    return std::round(liquido * 1000) / 1000;
}

std::vector<PesoLote> pesosDivergentes(const std::vector<PesoLote>& linhas) {
    std::vector<PesoLote> r;
    for (const PesoLote& p : linhas) {
        const std::optional<double> certo = pesoLiquidoCorreto(p);
        // Half of the third decimal absorbs floating-point noise: against 240, a stored 240.0004
        // passes and 240.001 is reported. A row with a weight but no stored net weight is
        // reported, one without a weight is skipped. Rows keep their input order, so a lot's rows
        // stay together only if they arrive that way.
        if (certo && (!p.pesoLiquido || std::abs(*certo - *p.pesoLiquido) >= 0.0005)) r.push_back(p);
    }
    return r;
}

DestinoCartao destinoCartao(const QString& nomeGuardado) {
    QString nome = nomeGuardado.trimmed();
    // Backslashes are turned first so that the cut at the last slash handles Windows paths too:
    // "C:\docs\card.pdf" becomes "card.pdf". With no slash, `lastIndexOf` gives -1 and the whole
    // name is kept.
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nome = nome.mid(nome.lastIndexOf(QLatin1Char('/')) + 1);
    // These names cannot be used for a file. The replacement has no extension, so it is saved but
    // not opened.
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        nome = QStringLiteral("cartao_assinatura");
    static const QStringList abriveis{QStringLiteral("pdf"),  QStringLiteral("doc"),  QStringLiteral("docx"),
                                      QStringLiteral("odt"),  QStringLiteral("rtf"),  QStringLiteral("txt"),
                                      QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
                                      QStringLiteral("gif"),  QStringLiteral("bmp"),  QStringLiteral("tif"),
                                      QStringLiteral("tiff"), QStringLiteral("webp")};
    const int ponto = nome.lastIndexOf(QLatin1Char('.'));
    // Only the last extension counts, in lower case: "card.PDF" may be opened, "card.pdf.exe" may
    // not. A dot in first place starts no extension, so ".pdf" is not opened either.
    const QString extensao = ponto > 0 ? nome.mid(ponto + 1).toLower() : QString();
    return {nome, abriveis.contains(extensao)};
}

SituacaoCartao situacaoCartao(bool exigeConferencia, bool temPecuarista, bool existe,
                              const QString& vigencia) {
    SituacaoCartao r;
    r.painel = exigeConferencia;
    // When the check is required but there is no producer yet, the panel shows with an empty text.
    if (!exigeConferencia || !temPecuarista) return r;
    if (!existe) {
        r.texto = QStringLiteral("Cartão de Assinatura não Anexado no Cadastro de Pecuarista");
    } else if (!vigencia.isEmpty()) {
        // No date is compared here: a non-empty `vigencia` gives this text and leaves `anexado`
        // false.
        r.texto = QStringLiteral("Cartão de Assinatura Expirado em ") + vigencia;
    } else {
        r.anexado = true;
        r.texto = QStringLiteral("Cartão de Assinatura Anexado");
    }
    return r;
}

// With incidence "R", a person type other than "F" takes the legal-entity rate. An incidence other
// than "R" or "F" gives none, so the order's rate is left alone.
std::optional<double> aliquotaFunrural(const FunruralPecuarista& p, double pessoaFisica,
                                       double pessoaJuridica) {
    if (p.destaca != 1) return std::nullopt;
    if (p.incidencia == QLatin1String("R"))
        return p.tipoPessoa == QLatin1String("F") ? pessoaFisica : pessoaJuridica;
    if (p.incidencia == QLatin1String("F")) return p.aliquota;
    return std::nullopt;
}

std::optional<int> funruralLivre(const FunruralPecuarista& p, bool novoOuOutroPecuarista) {
    // Tested before the producer change, so a producer that doesn't have Funrural shown gets 0
    // even when the row is otherwise to keep its value.
    if (p.destaca != 1) return 0;
    if (!novoOuOutroPecuarista) return std::nullopt;
    return p.tipoPessoa == QLatin1String("F") ? 0 : 1;
}

DecisaoAbertura abertura(const EntradaAbertura& e) {
    DecisaoAbertura r;
    bool ok = false;
    const int gera = e.geraFaturamento.toInt(&ok);
    // Null, empty or non-numeric configuration refuses the opening; 0 is a valid answer. The
    // return leaves `controles` empty, so `recusa` must be checked before the rest is used.
    if (e.geraFaturamento.isNull() || !ok) {
        r.recusa = msg::ConfiguracaoAusente.arg(QStringLiteral("GERA_FATURAMENTO_ORDEM_COMPRA"));
        return r;
    }
    r.geraFaturamento = gera;
    auto& v = r.controles.visivel;
    auto& t = r.controles.texto;

    v[QStringLiteral("lblValidadeOc")] = e.utilizaValidadeOc == 1;
    v[QStringLiteral("DBTextValidade")] = e.utilizaValidadeOc == 1;
    // Unlike the setting above, a missing value here does not refuse the opening: it converts to 0
    // and hides the panel.
    v[QStringLiteral("pnlOrdemRecebimento")] = e.utilizaOrdemRecebimento.toInt() == 1;
    // At most one of the two live-weight tabs shows: `negociacaoPesoVivoLote` 0 picks this one, 1
    // the next, and another value neither.
    v[QStringLiteral("TabPesoVivo")] = e.visualizaNegociacaoPesoVivo == 1 && e.negociacaoPesoVivoLote == 0;
    v[QStringLiteral("TabPesoVivoLote")] =
        e.visualizaNegociacaoPesoVivo == 1 && e.negociacaoPesoVivoLote == 1;
    v[QStringLiteral("DBCheckBox1")] = e.visualizaCompraTransferencia == 1;
    // An employee without a permission row leaves the tab unnamed, so it keeps its state; a row
    // with a value other than 1 hides it.
    if (e.permissaoLotes) v[QStringLiteral("TabSheet12")] = *e.permissaoLotes == 1;
    t[QStringLiteral("DBCheckBox4")] =
        e.utilizaAliquotaDesconto != 1 ? QStringLiteral("Desconto Livre") : QStringLiteral("Funrural Livre");
    // Shown for any non-zero value, while most flags here must be exactly 1.
    v[QStringLiteral("DBCheckDesconsideraDespesaAcessoria")] = e.imprimeDespesasAcessorias != 0;
    const bool bonus = e.programaBonus == 1;
    v[QStringLiteral("DBCheckBox5")] = bonus;
    t[QStringLiteral("Label75")] = bonus ? QStringLiteral("Valor Bruto") : QStringLiteral("Valor Total");
    v[QStringLiteral("Panel5")] = e.informarCompradorOc == 1;
    v[QStringLiteral("tabTabelaDesconto")] = e.controleDesconto == 1;
    v[QStringLiteral("tabContaBancaria")] = e.contaBancariaFavorecido == 1;
    v[QStringLiteral("gbNegociacaoMercadoFuturo")] = e.aceiteNegociacaoFutura == 1;
    v[QStringLiteral("TabSheetPesoVivo")] = e.pesoMorto == 0;
    v[QStringLiteral("TbS_GuiaRecolhimentoICMS")] = e.informarGuiaRecolhimento == 1;
    v[QStringLiteral("TabSheetPrecosNegociados")] = e.informarPrecoTabelaOc == 1;
    v[QStringLiteral("TabSheet1")] = e.utilizaContratoMp == 1 || e.utilizaContratoMp == 2;
    r.descricaoSituacao = descricaoSituacao(e.situacao);
    return r;
}

} // namespace erp::purchase_orders
