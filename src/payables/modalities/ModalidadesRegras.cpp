/*
 * Decides whether a payment-modality row may be posted, stopping at the first rule that refuses
 * and returning its message, while an empty optional means the row passes. The work is split in
 * two entry points: verificaPixEDocumento runs first, for the PIX data and the favoured party's
 * document, and verificaValoresEBancos later, once the slip fields are filled. Both take the row
 * by reference and may correct it, so the caller has to copy the changed members back to the
 * dataset. Rules are chosen by the paying bank's number, except the amount comparisons and the
 * supplier-account rule, which come before that choice.
 */
#include "payables/modalities/ModalidadesRegras.h"

#include <QStringList>

#include "forms/Rotinas.h"
#include "payables/values/ValoresRegras.h"
#include "platform/core/TaxId.h"

namespace erp::payables {

namespace {
const QString kQuebra = QStringLiteral("\r");

// Text that is not a whole number, empty included, gives -1, which matches none of the bank or
// modality codes tested here. Leading zeros vanish, so "033" and "33" are both 33.
int numero(const QString& s) {
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok ? n : -1;
}

bool preenchido(const QString& s) {
    return !s.trimmed().isEmpty();
}

RecusaModalidade aviso(const QString& m, FocoRecusa foco = FocoRecusa::Nenhum) {
    return {m, false, foco};
}
RecusaModalidade erro(const QString& m) {
    return {m, true, FocoRecusa::Nenhum};
}

// Only "1" and "2" are padded, to "01" and "02"; an empty type or one already padded is left
// alone, so calling it again changes nothing.
void contaComZero(LinhaModalidade& l) {
    if (l.tipoConta == QLatin1String("1") || l.tipoConta == QLatin1String("2"))
        l.tipoConta = QLatin1Char('0') + l.tipoConta;
}

// Looks only at modalities 45 (by key) and 47 (by QR code); others return without a check. The
// format checks apply to whichever bank is passed, while the lists of mandatory fields depend on
// it.
std::optional<RecusaModalidade> pix(LinhaModalidade& l, int banco) {
    const int m = numero(l.modalidade);
    if (m == 45) {
        // Comes before the bank lists so that a key type without its key gets this precise message
        // instead of the general one.
        if (preenchido(l.tipoChave) && !preenchido(l.chavePix))
            return aviso(QStringLiteral("O tipo de chave está marcado, necessário informar a chave pix."));
        contaComZero(l);
        if (l.tipoChave == QLatin1String("02") && !l.chavePix.contains(QLatin1Char('@')))
            return erro(QStringLiteral("O padrão do Tipo Chave E-mail está incorreto") + kQuebra +
                        QStringLiteral("Favor verificar."));
        // The length is taken after trimming: 11 characters for a CPF, 14 for a CNPJ. The check
        // digits are not examined here.
        if (l.tipoChave == QLatin1String("03")) {
            const int n = int(l.chavePix.trimmed().size());
            if (n != 11 && n != 14)
                return erro(QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!") +
                            kQuebra + QStringLiteral("Favor verificar."));
        }
        if (banco == 237 && (!preenchido(l.tipoChave) || !preenchido(l.chavePix) ||
                             !preenchido(l.tipoConta) || !preenchido(l.finalidadeDoc)))
            return aviso(
                QStringLiteral("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são "
                               "obrigatórios para a modalidade 45.") +
                kQuebra + QStringLiteral("Favor Verificar!"));
        // Bank 341 does not demand the account type for modality 45, unlike 237 above.
        if (banco == 341 &&
            (!preenchido(l.tipoChave) || !preenchido(l.chavePix) || !preenchido(l.finalidadeDoc)))
            return aviso(
                QStringLiteral("Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios "
                               "para a modalidade 45.") +
                kQuebra + QStringLiteral("Favor Verificar!"));
    } else if (m == 47) {
        contaComZero(l);
        if (banco == 237 &&
            (!preenchido(l.pixQrcode) || !preenchido(l.tipoConta) || !preenchido(l.finalidadeDoc)))
            return aviso(
                QStringLiteral("Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios "
                               "para a modalidade 47.") +
                kQuebra + QStringLiteral("Favor Verificar!"));
        if (banco == 341 && (!preenchido(l.pixQrcode) || !preenchido(l.finalidadeDoc)))
            return aviso(QStringLiteral("Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a "
                                        "modalidade 47.") +
                         kQuebra + QStringLiteral("Favor Verificar!"));
    }
    return std::nullopt;
}

// A row with neither name nor document passes, since it names no favoured party; either one alone
// is enough to start the check. Any person type other than "J", an empty one included, is checked
// as a CPF.
std::optional<RecusaModalidade> documentoFavorecido(const LinhaModalidade& l, bool validar) {
    if (!validar) return std::nullopt;
    if (!preenchido(l.razaoSocialFavorecido) && !preenchido(l.cnpjCpfFavorecido)) return std::nullopt;
    if (l.tipoPessoaFavorecido == QLatin1String("J")) {
        if (!preenchido(l.cnpjCpfFavorecido) || !core::IsValidCnpj(l.cnpjCpfFavorecido))
            return erro(QStringLiteral("CNPJ do Favorecido inválido !"));
    } else if (!core::IsValidCpf(l.cnpjCpfFavorecido)) {
        return erro(QStringLiteral("CPF do Favorecido inválido !"));
    }
    return std::nullopt;
}

bool entre(int m, std::initializer_list<int> lista) {
    for (int x : lista)
        if (x == m) return true;
    return false;
}

// Applies to modality "11" alone and reports one absent item at a time: bar code, then due date,
// then payment date.
std::optional<RecusaModalidade> boletoObrigatorio(const LinhaModalidade& l) {
    if (l.modalidade != QLatin1String("11")) return std::nullopt;
    if (!preenchido(l.codigoBarraBoleto))
        return erro(
            QStringLiteral("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."));
    if (!l.dataVencimentoBoleto)
        return erro(
            QStringLiteral("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique."));
    if (!l.dataPagamentoBoleto)
        return erro(
            QStringLiteral("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique."));
    return std::nullopt;
}
} // namespace

// The exempt modalities differ by bank, so each case carries its own list. A bank without a case
// passes here; 756 is one of these and has its document checked in verificaValoresEBancos.
std::optional<RecusaModalidade> verificaPixEDocumento(LinhaModalidade& l, bool validarCnpjCpf) {
    const int banco = numero(l.bancoModalidade);
    const int m = numero(l.modalidade);
    switch (banco) {
    case 237:
        if (auto r = pix(l, 237)) return r;
        return documentoFavorecido(l, validarCnpjCpf);
    case 399:
        // An empty purpose reads as -1, which differs from 22, so the document is still checked.
        if (numero(l.finalidadeDoc) != 22) return documentoFavorecido(l, validarCnpjCpf);
        return std::nullopt;
    case 1:
        if (!entre(m, {11, 16, 17, 18, 21, 22, 23, 24})) return documentoFavorecido(l, validarCnpjCpf);
        return std::nullopt;
    case 275:
        if (!entre(m, {16, 17, 18, 22, 23, 24, 25, 26, 27})) return documentoFavorecido(l, validarCnpjCpf);
        return std::nullopt;
    case 409:
        if (!entre(m, {5, 6, 7})) return documentoFavorecido(l, validarCnpjCpf);
        return std::nullopt;
    case 341:
        // The list exempts a modality from the document check only; the PIX rules run afterwards
        // in either case. For modality 45 a bad document is therefore reported before a bad key.
        if (!entre(m, {16, 17, 18, 19, 22, 25, 27, 28}))
            if (auto r = documentoFavorecido(l, validarCnpjCpf)) return r;
        return pix(l, 341);
    default:
        return std::nullopt;
    }
}

std::optional<RecusaModalidade> verificaValoresEBancos(LinhaModalidade& l, const ValoresTituloModalidade& t,
                                                       const QString& leiautePagfor) {
    // Money compared in cents, a tie going to the even cent.
    if (arredondaValor(t.valorLiquido) < arredondaValor(t.totalModalidades))
        return aviso(QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"),
                     FocoRecusa::Valor);
    // A slip value of zero means there is nothing to compare. Otherwise matching one of the three
    // title amounts is enough: a slip of 100.00 passes for a title of 120.00 whose open value is
    // 100.00. Supplier bank 33 is exempt.
    if (numero(l.bancoFornecedor) != 33) {
        const double documento = arredondaValor(l.valorDocumento);
        if (documento > 0 && documento != arredondaValor(t.valor) &&
            documento != arredondaValor(t.valorAberto) && documento != arredondaValor(t.valorAtualizado))
            return aviso(
                QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha "
                               "digitável do Boleto. Verifique!"),
                FocoRecusa::Modalidade);
    }
    // The punctuation test must precede the calculation, because both check digits are derived
    // from the raw number text and replace what the row held.
    if (numero(l.bancoFornecedor) == 237 && l.modalidade == QLatin1String("31")) {
        if (l.contaFornecedor.contains(QLatin1Char('.')) || l.contaFornecedor.contains(QLatin1Char('-')))
            return aviso(QStringLiteral("Atenção! A Conta Corrente informada(") + l.contaFornecedor +
                         QStringLiteral(") possui caracteres especiais. Verifique o cadastro de Entidades!"));
        l.digitoAgenciaFornecedor = CalculaDVConta7(l.agenciaFornecedor);
        l.digitoContaFornecedor = CalculaDVConta7(l.contaFornecedor);
    }
    // The bank rules below need the paying bank, yet the amount refusals above take precedence
    // when both apply.
    if (!preenchido(l.bancoModalidade)) return erro(QStringLiteral("É necessário informar o Banco! "));
    const int banco = numero(l.bancoModalidade);
    if (banco == 399) {
        // For bank 399, "01" towards a supplier account at 237 is refused, and "03" or "31"
        // towards one at 399 is refused. An empty supplier bank counts as a different bank.
        const QStringList mesmo{"01", "02", "05", "07", "34", "30"};
        if (mesmo.contains(l.modalidade) && numero(l.bancoFornecedor) != banco)
            return aviso(QStringLiteral(
                "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"));
        if ((l.modalidade == QLatin1String("03") || l.modalidade == QLatin1String("31")) &&
            numero(l.bancoFornecedor) == banco)
            return aviso(QStringLiteral(
                "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"));
    } else if (banco == 409) {
        const QStringList so409{"02", "03", "04"};
        if (so409.contains(l.modalidade) && numero(l.bancoFornecedor) != 409)
            return aviso(QStringLiteral(
                "Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!."));
    }
    // For bank 33 the bar code survives only with modalities "11", "30" and "31"; the caller must
    // write the emptied value back.
    if (banco == 33 && !QStringList{"11", "30", "31"}.contains(l.modalidade)) l.codigoBarraBoleto.clear();
    // The slip demands for 237 hold only under this exact layout text; an empty layout skips them.
    if (banco == 237 && leiautePagfor == QLatin1String("CNAB 240")) {
        if (!preenchido(l.codigoBanco)) l.codigoBanco = l.bancoModalidade;
        if (auto r = boletoObrigatorio(l)) return r;
    }
    // The document check comes first, so no bank code is filled in for a row with an invalid
    // favoured party. Only modality "16" keeps its tribute data; for others the flag asks the
    // caller to clear it.
    if (banco == 756) {
        if (auto r = documentoFavorecido(l, t.validarCnpjCpf)) return r;
        if (!preenchido(l.codigoBanco)) l.codigoBanco = l.bancoModalidade;
        if (auto r = boletoObrigatorio(l)) return r;
        if (l.modalidade != QLatin1String("16")) l.limpaTributo = true;
    }
    return std::nullopt;
}

} // namespace erp::payables
