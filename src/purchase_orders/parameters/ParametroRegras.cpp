/*
 * Turns screen choices and row values into plain results that the forms carry out, so nothing here
 * touches a control or a dataset. The save rules take a snapshot of the row plus lookup callbacks
 * and return at most one refusal, together with the columns to clear. The first failed check ends
 * the run, so later checks and lookups are not made. Column lists and default values are static
 * tables, built on first use and handed out by reference.
 */
#include "purchase_orders/parameters/ParametroRegras.h"

#include <cmath>

#include "frame/U_Funcoes.h"
#include "platform/core/Format.h"

namespace erp::purchase_orders {

QString msg::EmailIncorreto(const QString& trecho) {
    return QStringLiteral("O E-mail (") + trecho +
           QStringLiteral(") está com formato incorreto. Por favor verifique");
}

// The names must match the dataset's fields exactly, because the insert handler looks up each one
// by name. Order carries no meaning here: every pair sets a different column.
const std::vector<std::pair<QString, QVariant>>& valoresIniciaisParametro() {
    static const std::vector<std::pair<QString, QVariant>> valores = [] {
        std::vector<std::pair<QString, QVariant>> v = {
            {QStringLiteral("EXIBICAO_ASSESSOR_RECEBIMENTO"), QStringLiteral("R")},
            {QStringLiteral("Unidade Compra"), QStringLiteral("@")},
            {QStringLiteral("VALIDAR_COTA_METODO"), QStringLiteral("G")},
        };
        // These flags start as the number 0 rather than Null. The names go through fromUtf8
        // because one of them has an accented letter.
        for (const char* flag : {"Visualiza Compra/Transferência",
                                 "UTILIZA_LIBERACAO_PRECO",
                                 "PROGRAMA_BONUS",
                                 "VALIDA_CADAST_AMBIENTAL_RURAL",
                                 "INFORMAR_COMPRADOR_OC",
                                 "CONTROLE_DESCONTO",
                                 "CONTA_BANCARIA_FAVORECIDO",
                                 "UTILIZA_FECHAMENTO_PREVISAO",
                                 "UTILIZA_INTEGRACAO_NICEPLANET",
                                 "VISUALIZA_NEGOCIACAO_PESO_VIVO",
                                 "ACERTO_POR_IDADE_ANIMAL",
                                 "VALIDAR_COTA_OC",
                                 "COTA_ABATE_DATA_DIGITACAO",
                                 "APROVACAO_PRECO_ACIMA_WF",
                                 "WORKFLOW_TABELA_PRECO",
                                 "ACEITE_NEGOCIACAO_FUTURA",
                                 "INFORMAR_GUIA_RECOLHIMENTO",
                                 "OBRIGAT_NUMERO_MONITORAMENTO",
                                 "INFORMAR_PRECO_TABELA_OC",
                                 "UTILIZA_CONTRATO_MP"})
            v.emplace_back(QString::fromUtf8(flag), 0);
        return v;
    }();
    return valores;
}

// Each case starts from the struct's defaults and sets only what differs. Index 1 enables both the
// date and the method; index 2 keeps the date but hides the method and shows the closing label. An
// index outside 0 to 2, such as -1 for an empty choice, gives nullopt.
std::optional<EstadoValidacaoPreco> estadoValidacaoPreco(int itemIndex) {
    EstadoValidacaoPreco e;
    switch (itemIndex) {
    case 0: // Desativada
        e.aprovacaoAutomaticaDesmarcada = true;
        return e;
    case 1: // Cota Compra Gado
        e.dataValidacaoHabilitada = true;
        e.metodoHabilitado = true;
        e.aprovacaoAutomaticaDesmarcada = true;
        return e;
    case 2: // Tabela de Preços: the price table is checked when the order is closed
        e.dataValidacaoHabilitada = true;
        e.metodoVisivel = false;
        e.rotuloFechamentoVisivel = true;
        e.aprovacaoAutomaticaVisivel = true;
        e.precificacaoOrdemCompraVisivel = true;
        return e;
    default:
        return std::nullopt;
    }
}

// Clearing depends on the edit state so that merely showing an unticked row does not write to it:
// (false, false) gives no clearing, (false, true) does.
EstadoGrupoDependente estadoGrupoDependente(bool marcado, bool editandoRegistro) {
    if (marcado) return {true, true, false};
    return {false, false, editandoRegistro};
}

const QStringList& camposNotificacaoPropriedade() {
    static const QStringList campos = {QStringLiteral("ID_AUTO_TEXTO_PROPRIEDADE"),
                                       QStringLiteral("DESCRICAO_AUTO_TEXTO_PROP"),
                                       QStringLiteral("EMAIL_DEST_BLOQ_PROPRIEDADE")};
    return campos;
}

const QStringList& camposAceiteFornecedor() {
    static const QStringList campos = {
        QStringLiteral("URL_CRIPTOGRAFIA_ACEITE_OC"), QStringLiteral("URL_PROCESSO_WEB_ACEITE_OC"),
        QStringLiteral("ID_AUTO_TEXTO_ACEITE_OC"), QStringLiteral("NOME_AUTO_TEXTO_ACEITE_OC"),
        QStringLiteral("TERMO_DE_ACEITE")};
    return campos;
}

// Goes through text so that a number 1, "1" and "1.0" all count as ticked. Text that is not a
// number, including "", fails the conversion and counts as unticked.
bool marcado(const QVariant& v) {
    if (v.isNull()) return false;
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    return ok && d == 1;
}

std::optional<QString> primeiroEmailInvalido(const QString& destinatarios) {
    for (const QString& trecho : destinatarios.split(QLatin1Char(';')))
        if (!ValidaEmail(trecho.trimmed())) return trecho;
    return std::nullopt;
}

ResultadoGravacao regrasGravacaoParametro(const ValoresParametro& v, const ConsultasParametro& consultas) {
    ResultadoGravacao r;
    // Returns the shared result, so clearing flags set before the failed check travel with the
    // refusal.
    auto recusa = [&r](const QString& mensagem, bool confirmacao = false) {
        r.recusa = Recusa{mensagem, confirmacao};
        return r;
    };

    // The lookup runs just for an inserted row; an edited row is not checked for a second one of
    // the same company.
    if (v.novo && consultas.outroParametroDaEmpresa(v.empresa, v.id))
        return recusa(msg::EmpresaJaPossuiParametro);
    if (!vazio(v.natureza) && !consultas.naturezaExiste(v.natureza)) return recusa(msg::NaturezaNaoExiste);

    // Null means the category has no row, and it is refused with the same message as an inactive
    // one.
    const QVariant ativa = consultas.ativaCategoria(v.categoriaEntrada);
    if (ativa.isNull() || ativa.toDouble() == 0) return recusa(msg::CategoriaInativa);

    // Unticked, the notice needs no data, so its checks are skipped and its columns are marked for
    // clearing.
    if (!marcado(v.utilizaNotificacaoPropriedade)) {
        r.limpaNotificacaoPropriedade = true;
    } else {
        if (vazio(v.autoTextoPropriedade)) return recusa(msg::InformeAutoTextoPropriedade);
        if (!consultas.autoTextoExiste(v.autoTextoPropriedade, kProcessoPropriedadeBloqueada))
            return recusa(msg::AutoTextoNaoLocalizado, true);
        if (vazio(v.destinatarios)) return recusa(msg::InformeDestinatarios);
        if (const auto invalido = primeiroEmailInvalido(v.destinatarios.toString()))
            return recusa(msg::EmailIncorreto(*invalido));
    }

    // Evaluated after the notice group, so a refusal there leaves limpaAceiteFornecedor false even
    // when this box is unticked.
    if (!marcado(v.aceiteNegociacaoFutura)) {
        r.limpaAceiteFornecedor = true;
    } else {
        if (vazio(v.urlCriptografia)) return recusa(msg::InformeUrlCriptografia);
        if (vazio(v.urlAplicacaoWeb)) return recusa(msg::InformeUrlAplicacaoWeb);
        if (vazio(v.autoTextoAceite)) return recusa(msg::InformeAutoTextoAceite);
        if (!consultas.autoTextoExiste(v.autoTextoAceite, kProcessoAceiteOrdemCompra))
            return recusa(msg::AutoTextoNaoLocalizado);
    }

    // Reached only when no check refused. A value of 2 keeps the order pricing flag; Null, 0 or 1
    // resets it.
    if (v.validarCotaOc.isNull() || v.validarCotaOc.toDouble() != 2) r.zeraPrecificacaoOrdemCompra = true;
    return r;
}

// An edited row's old percentage is already in the stored total, so it is taken out before the new
// one is added. With 100 stored and 40 remembered, changing to 30 gives 90 and passes, while 50
// gives 110 and is refused. A new row is simply added.
std::optional<Recusa> regrasFormaPagamento(const QVariant& codigoForma, bool formaExiste,
                                           const QVariant& porcentagem, double totalGravado, bool linhaNova,
                                           double porcentagemLembrada) {
    if (vazio(codigoForma)) return std::nullopt;
    // A code outside the table would be hidden by the list's join while counting towards the total.
    if (!formaExiste) return Recusa{msg::FormaPagamentoNaoExiste};
    const double p = porcentagem.toDouble();
    if (vazio(porcentagem) || p <= 0 || p > 100) return Recusa{msg::PorcentagemNecessaria, true};
    // Compared at the stored precision, so that 60 + 40 is exactly 100.
    const double soma = linhaNova ? totalGravado + p : totalGravado - porcentagemLembrada + p;
    // Rounding to four decimals absorbs floating-point noise: 100.00004 becomes 100 and passes,
    // 100.0001 stays above the limit.
    if (core::RoundHalfAway(soma, 4) > 100) return Recusa{msg::SomaPorcentagem};
    return std::nullopt;
}

} // namespace erp::purchase_orders
