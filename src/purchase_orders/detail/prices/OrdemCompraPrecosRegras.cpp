/*
 * Decides whether order prices pass and which message or situation code results, working from
 * plain values its callers hand in. One part judges a single item and another a list of lot
 * prices, both against the daily quota and an optional price release. Results start from the
 * defaults of their structs, so an early return leaves the fields it did not set with a meaning of
 * their own, such as an empty situation. The checks of typed figures return a message to refuse
 * and an empty string to accept.
 */
#include "purchase_orders/detail/prices/OrdemCompraPrecosRegras.h"

#include <cmath>

#include "platform/core/Format.h"
#include "purchase_orders/list/OrdemCompraRegras.h"

namespace erp::purchase_orders {

namespace {

const QString kMascaraCota = QStringLiteral("###,###0.00");

QString forma(bool aVista) {
    return aVista ? QStringLiteral("à Vista") : QStringLiteral("à Prazo");
}

} // namespace

QString msg::especieForaDaTabela(const QString& especie, const QString& nome, const QString& tabela,
                                 const QString& descricaoTabela) {
    return QStringLiteral("Atenção! Espécie ") + especie + QStringLiteral("-") + nome +
           QStringLiteral(" não localizada na Tabela de Preço Originação ") + tabela + QStringLiteral(" - ") +
           descricaoTabela;
}

QString msg::acimaDaCota(bool aVista, double limite) {
    return QStringLiteral("Valor ultrapassa a Cota! O Valor ") + forma(aVista) +
           QStringLiteral(" permitido é ") + core::FormatFloat(kMascaraCota, limite);
}

QString msg::negociadoAcimaDaCota(double cota) {
    return QStringLiteral("O Valor Negociado Ultrapassa o valor da cota ") +
           core::FormatFloat(kMascaraCota, cota) + QStringLiteral(" !");
}

QString msg::acimaDaLiberacao(bool aVista, double limite) {
    return QStringLiteral("Valor ultrapassa a Liberação de Preço! O Valor ") + forma(aVista) +
           QStringLiteral(" permitido é ") + core::FormatFloat(kMascaraCota, limite);
}

QString msg::semAliquotaComissao(int tipoComissao) {
    return QStringLiteral("Atenção Alíquota de Comissão não cadastrada para a Espécie! Verifique as Espécies "
                          "informadas nos itens no Tipo de Comissão [") +
           QString::number(tipoComissao) + QStringLiteral("]");
}

// An unknown or empty code falls out of the loop and reads the same as "A".
QString descricaoSituacaoItem(const QString& situacao) {
    static const std::pair<const char*, const char*> textos[] = {
        {"O", "Ok"},
        {"L", "Liberado"},
        {"A", "Ag. Liberação"},
        {"PO", "Preço Ok"},
        {"DM", "Preço Dentro da Margem"},
        {"AM", "Preço Acima da Margem"},
    };
    for (const auto& [codigo, texto] : textos)
        if (situacao == QLatin1String(codigo)) return QString::fromUtf8(texto);
    return QStringLiteral("Ag. Liberação");
}

// Both bounds are inclusive. With a table price of 300 and a margin of 10, a price of 300 gives
// "PO", 310 gives "DM" and 310.01 gives "AM".
QString situacaoTabelaPreco(double valorTabela, double margem, double valorArroba) {
    if (valorTabela >= valorArroba) return QStringLiteral("PO");
    if (valorTabela + margem >= valorArroba) return QStringLiteral("DM");
    return QStringLiteral("AM");
}

DecisaoCotaItem classificaCota(const EntradaCotaItem& e) {
    DecisaoCotaItem d;
    const Cota cota = e.cota.value_or(Cota{});
    double limiteAVista = cota.aVista;
    double limiteAPrazo = cota.aPrazo;
    // The release replaces the limit of its own payment kind, even with a lower value; the other
    // kind keeps the quota's limit.
    if (e.liberacao) {
        if (e.liberacao->formaPagamento == QLatin1String("VI"))
            limiteAVista = e.liberacao->valor;
        else
            limiteAPrazo = e.liberacao->valor;
    }
    const bool aVista = e.formaPagamento == QLatin1String("VI");
    const bool aPrazo = e.formaPagamento == QLatin1String("PR");
    const bool acimaDoLimite =
        (aVista && e.valorArroba > limiteAVista) || (aPrazo && e.valorArroba > limiteAPrazo);
    // Compared with the plain quota, not the released limit, to tell "L" from "O". With a cash
    // quota of 310 and a cash release of 320, a cash price of 305 gives "O", 315 gives "L", and
    // 325 is refused under method "G" or marked "A" otherwise.
    const bool acimaDaCota = e.valorArroba > (aVista ? cota.aVista : cota.aPrazo);
    if (e.metodo == QLatin1String("G")) {
        // Tested before the limit because a missing quota was replaced by zeros above, and the
        // message would otherwise quote a limit of 0. A release does not make up for the missing
        // quota.
        if (!e.cota) {
            d.recusa = true;
            d.mensagem = msg::SemCotaData;
            return d;
        }
        if (acimaDoLimite) {
            d.recusa = true;
            d.mensagem = msg::acimaDaCota(aVista, aVista ? limiteAVista : limiteAPrazo);
            return d;
        }
        d.situacao = acimaDaCota ? QStringLiteral("L") : QStringLiteral("O");
        return d;
    }
    if (!e.cota || acimaDoLimite)
        d.situacao = QStringLiteral("A");
    else
        d.situacao = acimaDaCota ? QStringLiteral("L") : QStringLiteral("O");
    return d;
}

DecisaoValidaCota validaValorCota(const EntradaValidaCota& e) {
    DecisaoValidaCota d;
    d.executa = e.utilizaLiberacaoPreco == 1 || e.utilizaContratoMp > 0 ||
                (e.validarCotaOc == 1 && e.metodo == QLatin1String("F"));
    if (!d.executa) return d;
    // situacaoItens stays empty here, so the items are left untouched, unlike the refusals below,
    // which set "A".
    if (e.formasAVista == 0 && e.formasAPrazo == 0) {
        d.mensagem = msg::SemFormaPagamentoCota;
        return d;
    }
    // An order with both cash and term forms counts as cash.
    d.aVista = e.formasAVista == 1;
    auto recusa = [&d](const QString& m) {
        d.mensagem = m;
        d.situacaoItens = QStringLiteral("A");
        return d;
    };
    // The first price that fails ends the check, so the order of the list decides which message is
    // given. An empty list ends in "L".
    for (const PrecoLote& p : e.precos) {
        double cotaAVista = 0, cotaAPrazo = 0;
        if (e.validarCotaOc == 1) {
            if (!p.cota) return recusa(msg::SemCotaCadastrada);
            cotaAVista = p.cota->aVista;
            cotaAPrazo = p.cota->aPrazo;
            const double cota = d.aVista ? cotaAVista : cotaAPrazo;
            if (p.valorOriginal > cota) return recusa(msg::negociadoAcimaDaCota(cota));
        }
        const double q = d.aVista ? cotaAVista : cotaAPrazo;
        double r = p.liberacao.value_or(0);
        const bool ajustadoAcima = p.unitarioCalculado < p.valorUnitario;
        // Only a price adjusted above the calculated one needs a release. With a quota of 310 and
        // a calculated price of 305, an adjusted 312 is refused without a release, passes with one
        // of 320, and 325 is refused even then.
        if (p.valorUnitario > q && ajustadoAcima && !p.liberacao) return recusa(msg::LiberacaoNecessaria);
        // Without a release r is still 0 and would refuse every positive adjusted price below; the
        // quota stands in, so 308 passes against 310.
        if (!p.liberacao && ajustadoAcima) r = q;
        if (p.valorUnitario > r && ajustadoAcima) return recusa(msg::acimaDaLiberacao(d.aVista, r));
    }
    d.situacaoItens = QStringLiteral("L");
    return d;
}

QString recusaPercentualDesconto(const QVariant& percentual) {
    const auto n = numero(percentual);
    return n && *n >= 0 && *n <= 100 ? QString() : msg::PercentualDescontoInvalido;
}

QString recusaAliquotaComissao(const QVariant& aliquota) {
    // Blank is accepted here and so must be tested before the conversion, where the other two
    // checks refuse what gives no number.
    if (!aliquota.isValid() || aliquota.isNull() || aliquota.toString().trimmed().isEmpty()) return {};
    const auto n = numero(aliquota);
    return n && *n >= 0 && *n <= 100 ? QString() : msg::AliquotaComissaoInvalida;
}

QString recusaValorNegociado(const QVariant& valor) {
    const auto n = numero(valor);
    return n && *n >= 0 && *n <= 9999999999999.99 ? QString() : msg::ValorNegociadoInvalido;
}

DecisaoMercadoFuturo mercadoFuturo(bool habilitar, bool editando, const QString& situacao) {
    DecisaoMercadoFuturo d;
    d.mostra = habilitar;
    if (!habilitar) {
        d.limpa = editando;
        return d;
    }
    // A blank situation turns into "P" only while editing; otherwise it stays blank, and both
    // cases keep the struct's default colour.
    d.pendente = editando && situacao.trimmed().isEmpty();
    const QString efetiva = d.pendente ? QStringLiteral("P") : situacao.trimmed();
    if (efetiva == QLatin1String("A")) {
        d.vermelho = 158, d.verde = 189, d.azul = 121;
    } else if (efetiva == QLatin1String("R")) {
        d.vermelho = 189, d.verde = 113, d.azul = 118;
    }
    return d;
}

} // namespace erp::purchase_orders
