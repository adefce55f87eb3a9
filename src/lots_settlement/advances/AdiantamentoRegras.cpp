/*
 * Holds the rules for the payee of an advance: which fields are enabled or cleared, which
 * keystrokes and keys are accepted, and why a record is refused. The functions keep no state and
 * touch no screen or database; they get plain values and return flags, a text or an optional
 * refusal, where an empty optional means accepted. Nearly all turn on one split: a Pix account is
 * paid either by its key or, with the key type kChaveDadosBancarios, by bank, branch and account.
 */
#include "lots_settlement/advances/AdiantamentoRegras.h"

#include <QRegularExpression>

namespace erp::lots_settlement {

namespace {

bool vazio(const QString& s) {
    return s.trimmed().isEmpty();
}

bool vazio(const QVariant& v) {
    return v.isNull() || v.toString().trimmed().isEmpty();
}

bool soDigitos(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

// A key type not chosen yet also counts as payment by key, so callers have to test it for blank
// themselves.
bool pixPorChave(int tipoConta, const QString& tipoChave) {
    return tipoConta == Pix && tipoChave != kChaveDadosBancarios;
}

} // namespace

CamposFavorecido habilitaCamposFavorecido(int ativaValidacaoPagamento, int tipoConta,
                                          const QString& tipoChave) {
    CamposFavorecido c;
    if (ativaValidacaoPagamento == 1) return c;
    c.pessoaEContaTipo = true;
    if (tipoConta != Pix) {
        c.dadosBancarios = true;
        c.limpaTipoChave = true;
        return c;
    }
    c.tipoChave = true;
    if (tipoChave == kChaveDadosBancarios)
        c.dadosBancarios = true;
    else
        c.chavePix = true;
    return c;
}

// Marks the group of fields that the chosen payment does not use. Current and savings accounts
// drop the Pix key, a boleto drops key and bank data, and Pix drops whichever group its key type
// excludes. Pix without a key type clears nothing, since it is not yet known which group will be
// needed.
LimpezaFavorecido limpaCamposFavorecido(int ativaValidacaoPagamento, bool editando, int tipoConta,
                                        const QString& tipoChave) {
    LimpezaFavorecido l;
    if (ativaValidacaoPagamento != 0 || !editando) return l;
    if (tipoConta == ContaCorrente || tipoConta == ContaPoupanca || tipoConta == Boleto) {
        l.chavePix = true;
        l.dadosBancarios = tipoConta == Boleto;
    } else if (tipoConta == Pix && !vazio(tipoChave)) {
        l.chavePix = tipoChave == kChaveDadosBancarios;
        l.dadosBancarios = tipoChave != kChaveDadosBancarios;
    }
    return l;
}

bool aceitaTeclaChavePix(const QString& tipoChave, QChar tecla) {
    if (tipoChave != kChaveTelefone && tipoChave != kChaveCpfCnpj) return true;
    // isDigit also accepts digits of other scripts; the limit of 128 leaves just 0 to 9.
    return tecla.isDigit() && tecla.unicode() < 128;
}

QString prefixaChaveTelefone(const QString& tipoChave, const QString& texto) {
    // Acts on the first digit alone: "4" becomes "+554", and from then on the text is longer than
    // one character, so the prefix is not added again.
    if (tipoChave == kChaveTelefone && texto.size() == 1 && texto.at(0).isDigit())
        return QStringLiteral("+55") + texto;
    return texto;
}

QString recusaChavePix(const QString& tipoChave, const QString& chave) {
    const QString k = chave.trimmed();
    // A blank key is not refused here; recusaAdiantamento tests for it first and gives its own
    // message.
    if (k.isEmpty()) return {};
    // Keys are also refused with blanks inside or beyond the longest key the payment system takes (77).
    const bool brancos = k.contains(QRegularExpression(QStringLiteral("\\s")));
    if (tipoChave == kChaveEmail) {
        if (!k.contains(QLatin1Char('@')) || brancos || k.size() > 77) return kChaveEmailIncorreta;
    } else if (tipoChave == kChaveCpfCnpj) {
        if ((k.size() != 11 && k.size() != 14) || !soDigitos(k)) return kChaveCpfCnpjIncorreta;
    } else if (tipoChave == kChaveTelefone) {
        // Ten to thirteen digits with an optional plus: country code 2, area code 2 and a 9-digit
        // number make 13.
        static const QRegularExpression telefone(QStringLiteral("^\\+?\\d{10,13}$"));
        if (!telefone.match(k).hasMatch()) return kChaveTelefoneIncorreta;
    } else if (tipoChave == kChaveAleatoria) {
        // A UUID has 36 characters with its hyphens and 32 without. Just the characters and the
        // length are tested, not where the hyphens stand.
        static const QRegularExpression aleatoria(QStringLiteral("^[0-9A-Fa-f-]{32,36}$"));
        if (!aleatoria.match(k).hasMatch()) return kChaveAleatoriaIncorreta;
    }
    return {};
}

// Accepts digits with hyphens between them: "1234-5" passes, "-5" and "12 3" do not. The hyphens
// count towards maximo.
bool numeroBancarioValido(const QString& texto, int maximo) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() > maximo) return false;
    if (t.startsWith(QLatin1Char('-')) || t.endsWith(QLatin1Char('-'))) return false;
    for (QChar c : t)
        if (!c.isDigit() && c != QLatin1Char('-')) return false;
    return true;
}

bool digitoValido(const QString& texto) {
    static const QRegularExpression digito(QStringLiteral("^([0-9]{1,2}|[Xx])$"));
    return digito.match(texto.trimmed()).hasMatch();
}

// The checks run in a fixed order and the first one that fails decides the message, so moving one
// changes what the user is told.
std::optional<Recusa> recusaAdiantamento(const AdiantamentoParaGravar& a) {
    if (a.acertoComAdiantamento) return Recusa{kDesfazerAcertos, false};
    if (a.tipoConta != Boleto && a.tipo == QLatin1String("ICMS COMPRA")) {
        const bool completo =
            pixPorChave(a.tipoConta, a.tipoChave)
                ? !vazio(a.favorecido) && !vazio(a.chavePix)
                : !vazio(a.favorecido) && !vazio(a.banco) && !vazio(a.agencia) && !vazio(a.conta);
        if (!completo) return Recusa{kIcmsCompraFavorecido, true};
    }
    if (a.planoContasUnificado && a.temEmpenho && !a.empenhoValido)
        return Recusa{kContaContabilInvalida, true};
    // Pix by bank data goes through the same checks as an ordinary account. Pix by key skips them
    // and is tested below.
    if ((a.tipoConta != Pix && a.tipoConta != Boleto) || a.tipoChave == kChaveDadosBancarios) {
        // Letters, blanks or absurd lengths count as not given: no bank pays into them.
        if (!a.bancoExiste) return Recusa{kBancoInexistente, false};
        if (vazio(a.favorecido)) return Recusa{kNomeFavorecido, false};
        if (!numeroBancarioValido(a.agencia, 10)) return Recusa{kAgenciaFavorecido, false};
        if (!numeroBancarioValido(a.conta, 20)) return Recusa{kContaFavorecido, false};
        if (!digitoValido(a.digitoConta)) return Recusa{kDigitoContaFavorecido, false};
    }
    if (pixPorChave(a.tipoConta, a.tipoChave)) {
        if (vazio(a.tipoChave)) return Recusa{kTipoChaveFavorecido, false};
        if (vazio(a.chavePix)) return Recusa{kChaveFavorecido, false};
        const QString chave = recusaChavePix(a.tipoChave, a.chavePix);
        if (!chave.isEmpty()) return Recusa{chave, true};
    }
    return std::nullopt;
}

// Looser than recusaAdiantamento: fields must be filled in, but their format is not tested. Each
// refusal also names the control it concerns.
std::optional<RecusaFornecedor> recusaAtualizaFornecedor(const AdiantamentoParaGravar& a) {
    using C = ControleFavorecido;
    if (vazio(a.favorecido))
        return RecusaFornecedor{QStringLiteral("Atenção! Nome do Favorecido não informado!"), C::Nome};
    if (pixPorChave(a.tipoConta, a.tipoChave)) {
        if (vazio(a.tipoChave))
            return RecusaFornecedor{QStringLiteral("Atenção! Tipo Chave Pix do Favorecido não informada!"),
                                    C::TipoChave};
        if (vazio(a.chavePix))
            return RecusaFornecedor{QStringLiteral("Atenção! Chave Pix do Favorecido não informada!"),
                                    C::ChavePix};
        return std::nullopt;
    }
    if (a.tipoConta == Boleto && a.tipoChave != kChaveDadosBancarios) return std::nullopt;
    // Text that is not a number converts to 0, so it is refused like a missing bank.
    if (vazio(a.banco) || a.banco.toDouble() <= 0)
        return RecusaFornecedor{QStringLiteral("Atenção! Banco do Favorecido não informado!"), C::Banco};
    if (vazio(a.agencia))
        return RecusaFornecedor{QStringLiteral("Atenção! Agência do Favorecido não informado!"), C::Agencia};
    if (vazio(a.conta))
        return RecusaFornecedor{QStringLiteral("Atenção! Conta Corrente do Favorecido não informado!"),
                                C::Conta};
    if (vazio(a.digitoConta))
        return RecusaFornecedor{QStringLiteral("Atenção! Dígito Conta Corrente do Favorecido não informado!"),
                                C::DigitoConta};
    return std::nullopt;
}

BotoesAdiantamento botoesAdiantamento(int aprovacaoOrdemCompra, const QString& situacao,
                                      bool temAdiantamentos) {
    BotoesAdiantamento b;
    // "AP" locks the advances only while aprovacaoOrdemCompra is 1; "RE" and "CA" lock them
    // whatever its value. The receipt depends solely on there being advances.
    const bool travada = (aprovacaoOrdemCompra == 1 && situacao == QLatin1String("AP")) ||
                         situacao == QLatin1String("RE") || situacao == QLatin1String("CA");
    b.incluiAlteraExclui = !travada;
    b.recibo = temAdiantamentos;
    return b;
}

bool dadosBancariosIncompletos(const ContaEscolhida& c) {
    if (c.forma == QLatin1String("B")) return false;
    // Relies on the numeric order of the account types: from Pix upwards no bank data is asked for
    // unless the key type says so, and of these only Pix itself needs a key.
    if (c.tipoConta >= Pix && c.tipoChave != kChaveDadosBancarios)
        return c.tipoConta == Pix && vazio(c.chavePix);
    return vazio(c.banco) || vazio(c.agencia) || vazio(c.conta) || vazio(c.digitoConta);
}

} // namespace erp::lots_settlement
