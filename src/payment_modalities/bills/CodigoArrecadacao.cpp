/*
 * Splits and checks collection bar codes, checks the typed blocks of their typeable line, and
 * looks up social-security payment codes. A pasted or read code goes through
 * DecompoeCodBarFEBRABAN, which turns 44 digits into four blocks of 12; typed blocks go the other
 * way through SaidaBlocoLinhaDigitavel, which gives the 44 digits back. Both take the modulus from
 * ModuloArrecadacao and the check digit from CalculaDVModulo, so a line made by one passes the
 * other. Nothing here touches the form: results, refusals and column writes are returned for the
 * caller to apply.
 */
#include "payment_modalities/bills/CodigoArrecadacao.h"

#include <algorithm>

#include "forms/Rotinas.h"
#include "platform/db/Session.h"

namespace erp::payment_modalities {

namespace {

// An empty text passes, so callers that need content test the length themselves.
bool SoDigitos(const QString& texto) {
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Reads a missing position or a character that is no digit as 0. That 0 could match a computed
// check digit, which is why the callers pair this with SoDigitos.
int Digito(const QString& texto, qsizetype indice) {
    if (indice >= texto.size()) return 0;
    const QChar c = texto[indice];
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}

// The date is eight digits, year first, starting at index 19, or at index 23 when the second digit
// is "6". Digits 20240315 give 15 March 2024. A code too short, a character that is no digit, an
// impossible date such as month 13, or a date before a valid emission date all yield an invalid
// QDate, which callers read as "no due date".
QDate Vencimento(const QString& codigo, const QDate& dataEmissao) {
    const qsizetype inicio = codigo.size() > 1 && codigo[1] == u'6' ? 23 : 19;
    if (codigo.size() < inicio + 8) return {};
    int campos[3] = {0, 0, 0};
    const int tamanhos[3] = {4, 2, 2};
    qsizetype pos = inicio;
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < tamanhos[c]; ++k, ++pos) {
            const QChar ch = codigo[pos];
            if (ch < u'0' || ch > u'9') return {};
            campos[c] = campos[c] * 10 + (ch.unicode() - u'0');
        }
    const QDate data(campos[0], campos[1], campos[2]);
    if (!data.isValid()) return {};
    if (dataEmissao.isValid() && data < dataEmissao) return {};
    return data;
}

RecusaCodigo Advertencia(const QString& mensagem, const QString& foco) {
    return RecusaCodigo{RecusaCodigo::Caixa::Advertencia, {}, mensagem, foco};
}

} // namespace

int ModuloArrecadacao(const QString& codigo) {
    return codigo.size() > 2 && (codigo[2] == u'6' || codigo[2] == u'7') ? 10 : 11;
}

// Only a code longer than 44 characters is refused for its length; a shorter one goes on to the
// digit check and is split as far as it reaches. The record is filled after both checks, so a
// refusal comes with an empty record.
DecomposicaoArrecadacao DecompoeCodBarFEBRABAN(const QString& codigo, const QDate& dataEmissao) {
    DecomposicaoArrecadacao d;
    if (codigo.size() > 44) {
        d.recusa =
            RecusaCodigo{RecusaCodigo::Caixa::Erro,
                         {},
                         QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!"),
                         {}};
        return d;
    }
    const int modulo = ModuloArrecadacao(codigo);
    // Positions 1-3 and 5-44, without copying the code.
    QChar semDigito[43];
    const qsizetype n = std::min<qsizetype>(3, codigo.size());
    std::copy_n(codigo.constData(), n, semDigito);
    const qsizetype resto = std::max<qsizetype>(0, codigo.size() - 4);
    std::copy_n(codigo.constData() + std::min<qsizetype>(4, codigo.size()), resto, semDigito + n);
    const int dv = CalculaDVModulo(QStringView(semDigito, n + resto), modulo);
    // The digits test must come with the comparison, since Digito turns a letter at index 3 into
    // 0. It also lets the value loop below subtract u'0' without testing each character.
    if (!SoDigitos(codigo) || dv != Digito(codigo, 3)) {
        d.recusa = RecusaCodigo{
            RecusaCodigo::Caixa::Erro, {}, QStringLiteral("Atenção! Dígito Verificador não confere!"), {}};
        return d;
    }
    CodBarFEBRABAN& r = d.registro;
    r.codigoBarra = codigo;
    // The value is the 11 digits at indexes 4 to 14, in cents, added up as an integer and divided
    // once: 00000012345 gives 12345 cents, then 123.45.
    qint64 centavos = 0;
    for (qsizetype i = 4; i < 15 && i < codigo.size(); ++i)
        centavos = centavos * 10 + (codigo[i].unicode() - u'0');
    r.valor = double(centavos) / 100.0;
    r.dataVencimento = Vencimento(codigo, dataEmissao);
    // Four runs of 11 plus a check digit each make 48, the most a 44-digit code can fill. A
    // shorter code ends in a shorter run: 30 digits give runs of 11, 11 and 8 and a line of 33
    // characters.
    QChar linha[48];
    qsizetype tamanho = 0;
    for (qsizetype inicio = 0; inicio < 44 && inicio < codigo.size(); inicio += 11) {
        const qsizetype n = std::min<qsizetype>(11, codigo.size() - inicio);
        const QStringView run = QStringView(codigo).mid(inicio, n);
        std::copy_n(run.data(), n, linha + tamanho);
        // The check digit takes one character, so this relies on CalculaDVModulo returning 0 to 9.
        linha[tamanho + n] = QChar(u'0' + CalculaDVModulo(run, modulo));
        tamanho += n + 1;
    }
    r.linhaDigitavel = QString(linha, tamanho);
    return d;
}

// Asks for exactly 44 characters, so a code still being keyed does not count as having a due date.
// The check digit is not verified here.
bool CodBarPossuiVencimento(const QString& codigo, const QDate& dataEmissao) {
    return codigo.size() == 44 && Vencimento(codigo, dataEmissao).isValid();
}

// The order of the tests matters: the block's own length, then block 1, then the check digit,
// whose modulus can be known only from block 1. An empty block or another layout leaves quietly,
// so the user can pass through the fields. `indice` indexes the array directly and must be 0 to 3.
SaidaBloco SaidaBlocoLinhaDigitavel(int banco, const std::array<QString, 4>& blocos, int indice,
                                    LeiauteCodigo leiaute) {
    SaidaBloco s;
    const QString& bloco = blocos[indice];
    if (leiaute != LeiauteCodigo::LinhaDigitavel || bloco.isEmpty()) return s;
    const auto tab = TabArrecadacaoDoBanco(banco);
    const QString campoBloco = tab ? tab->blocos[indice] : QString();
    if (bloco.size() != 12) {
        s.recusa = Advertencia(
            QStringLiteral(
                "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique."),
            campoBloco);
        return s;
    }
    // These two banks send the focus elsewhere than the field being left: to the bar-code field
    // when block 1 is missing, to block 1 when the digit is wrong.
    const bool focaPrimeiro = banco == 41 || banco == 637;
    if (blocos[0].size() < 12) {
        s.recusa = Advertencia(QStringLiteral("Atenção! O Bloco 1 deve ser preenchido antes de preencher os "
                                              "demais blocos. Por favor verifique."),
                               focaPrimeiro && tab ? tab->codigo : campoBloco);
        return s;
    }
    // The value identifier is the third digit of the whole code, so it sits in block 1 whichever
    // block is being left.
    const int modulo = ModuloArrecadacao(blocos[0]);
    if (!SoDigitos(bloco) || CalculaDVModulo(bloco.left(11), modulo) != Digito(bloco, 11)) {
        s.recusa = RecusaCodigo{RecusaCodigo::Caixa::Erro,
                                {},
                                QStringLiteral("Atenção! Dígito Verificardo não confere!"),
                                focaPrimeiro && tab ? tab->blocos[0] : campoBloco};
        return s;
    }
    // The twelfth character of each block is its check digit and is dropped, so 4 x 11 gives the
    // 44-digit code. Until the blocks together hold 48 characters no code is returned.
    if ((blocos[0] + blocos[1] + blocos[2] + blocos[3]).size() == 48)
        s.codigoBarra = blocos[0].left(11) + blocos[1].left(11) + blocos[2].left(11) + blocos[3].left(11);
    return s;
}

std::optional<TabArrecadacao> TabArrecadacaoDoBanco(int banco) {
    // Fills what the banks' names have in common; "%1" in the block name becomes 1 to 4. Each case
    // then sets the bar-code field, and those that pass an empty suffix replace the layout name
    // too.
    auto tab = [](const QString& sufixo, const QString& blocoPrefixo, const QString& vencimento,
                  const QString& valor, const QString& limpaCodigo, const QString& limpaBlocos) {
        TabArrecadacao t;
        t.leiaute = QStringLiteral("rgTipoLayout") + sufixo;
        t.vencimento = vencimento;
        t.valor = valor;
        t.limpaCodigo = limpaCodigo;
        t.limpaBlocos = limpaBlocos;
        for (int i = 0; i < 4; ++i)
            t.blocos[i] = blocoPrefixo.arg(i + 1);
        return t;
    };
    const QString cta = QStringLiteral("CtaTriComCodigoBarra");
    switch (banco) {
    case 33: {
        auto t =
            tab(QStringLiteral("Santander") + cta, QStringLiteral("edtLinDig%1Santander") + cta,
                QStringLiteral("edtDataVencimentoSantander") + cta, QStringLiteral("edtValorSantander") + cta,
                QStringLiteral("SpeedButton24"), QStringLiteral("SpeedButton28"));
        t.codigo = QStringLiteral("edtCodBarraSantander") + cta;
        return t;
    }
    case 41: {
        auto t =
            tab({}, QStringLiteral("edtLinDig%1Banrisul") + cta,
                QStringLiteral("edtDataVencimentoBanrisul") + cta, QStringLiteral("edtValorBanrisul") + cta,
                QStringLiteral("SpeedButton39"), QStringLiteral("btnBanrisulCodBrrasLimpaLinhaDigitavel"));
        t.leiaute = QStringLiteral("RdGTipoLayoutTributosBanrisul");
        // On this tab the first block's name starts with a capital "E" and the other three do not,
        // so the pattern cannot produce it.
        t.blocos[0] = QStringLiteral("EdtLinDig1Banrisul") + cta;
        t.codigo = QStringLiteral("EdtCodBarraBanrisul") + cta;
        return t;
    }
    case 237: {
        auto t = tab(QStringLiteral("Bradesco") + cta, QStringLiteral("edtLinDig%1Bradesco") + cta,
                     QStringLiteral("edtDataVencimento") + cta, QStringLiteral("edtValor") + cta,
                     QStringLiteral("SpeedButton27"), QStringLiteral("SpeedButton13"));
        t.codigo = QStringLiteral("edtCodBarraBradesco") + cta;
        return t;
    }
    case 637: {
        auto t = tab({}, QStringLiteral("EdtLinDig%1Sofisa") + cta,
                     QStringLiteral("EdtDataVencimentoSofisa") + cta, QStringLiteral("edtValorSofisa") + cta,
                     QStringLiteral("btnCodBarraSofisa") + cta,
                     QStringLiteral("btnSofisaCodBrrasLimpaLinhaDigitavel"));
        t.leiaute = QStringLiteral("RdGTipoLayoutTributosSofisa");
        t.codigo = QStringLiteral("EdtCodBarraSofisa") + cta;
        return t;
    }
    case 756: {
        auto t = tab({}, QStringLiteral("EdtLinDig%1Sicoob") + cta,
                     QStringLiteral("EdtDataVencimentoSicoob") + cta, QStringLiteral("edtValorSicoob") + cta,
                     QStringLiteral("SpeedButton30"), QStringLiteral("SpeedButton32"));
        t.leiaute = QStringLiteral("RdGTipoLayoutTributosSicoob");
        t.codigo = QStringLiteral("EdtCodBarraSicoob") + cta;
        return t;
    }
    default:
        return std::nullopt;
    }
}

// Exactly one of the two forms is open at a time, and an empty type opens the blocks. A code that
// is not 44 characters long leaves the due date editable.
CamposArrecadacao AjustaCamposCodBarraTributo(const QString& tipo, const QString& codigoBarraBoleto,
                                              const QDate& dataEmissao) {
    CamposArrecadacao c;
    c.codigoEditavel = tipo == QStringLiteral("B");
    c.blocosEditaveis = !c.codigoEditavel;
    c.vencimentoEditavel = !CodBarPossuiVencimento(codigoBarraBoleto, dataEmissao);
    return c;
}

} // namespace erp::payment_modalities

namespace erp::payment_modalities {

// Returns the writes instead of making them, and both columns go together in every outcome.
SaidaInss SaidaCodigoPagamentoInss(db::Session& session, int banco, const QVariant& codigo) {
    SaidaInss s;
    const QString id = QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS");
    const QString descricao = QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS");
    auto limpa = [&] { s.escritas = {{id, QVariant()}, {descricao, QVariant()}}; };
    const QString texto = codigo.toString().trimmed();
    bool numero = false;
    // The code is compared as a number, so "0123" is searched as "123" and "000" counts as empty.
    // A text that is no number skips the query and falls into the not-found branch below with no
    // rows.
    const qlonglong valor = texto.toLongLong(&numero);
    if (texto.isEmpty() || (numero && valor == 0)) {
        limpa();
        return s;
    }
    db::ResultSet rs;
    if (numero) {
        db::Binds b;
        b.set(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"), QString::number(valor));
        try {
            session.execute(QStringLiteral("SELECT /*PRG #6018 */ ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO"
                                           "   FROM TORQA_RH.PARAMETRO_PAGAMENTO_INSS "
                                           " WHERE CODIGO = :CODIGO_PARAMETRO_PAG_INSS"),
                            b, &rs);
        } catch (const std::exception&) {
            rs.rows.clear(); // read as not found: nothing stale stays
        }
    }
    if (rs.rows.empty()) {
        limpa();
        if (banco != 399)
            s.mensagem = RecusaCodigo{RecusaCodigo::Caixa::Erro,
                                      {},
                                      QStringLiteral("Atenção! \nCódigo de Pagamento não localizado!"),
                                      {}};
        return s;
    }
    // The indexes follow the SELECT's column order: key, then description. The description is cut
    // to 250 characters, the same cut the search below makes.
    s.escritas = {{id, rs.rows.front()[0]}, {descricao, rs.rows.front()[1].toString().left(250)}};
    return s;
}

// No value is bound here: :WordSearch is filled by whoever runs the search, and any wildcard has
// to come inside that value.
QString PesquisaCodigoPagamentoInss() {
    return QStringLiteral("SELECT /*PRG #6018 */ codigo \"Código\", substr(descricao,1,250) \"Descrição\"  \n"
                          "FROM TORQA_RH.PARAMETRO_PAGAMENTO_INSS WHERE \n"
                          "descricao Like :WordSearch");
}

// A null box converts to 0 and so counts as not ticked.
bool FgtsDefineContribuinte(bool inserindo, const QVariant& pagamentoFgts) {
    return inserindo && pagamentoFgts.toInt() == 1;
}

} // namespace erp::payment_modalities
