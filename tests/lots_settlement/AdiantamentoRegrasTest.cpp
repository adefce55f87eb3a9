// The advances' rules without screens: the payee controls by payment parameter, account and key type;
// what a change of type clears; PIX keys as typed and as left; the checks before an advance is stored in
// their order; the supplier-record copy's checks; the buttons by the order's state; incomplete picked
// accounts.
#include <gtest/gtest.h>

#include "lots_settlement/advances/AdiantamentoRegras.h"

namespace erp::lots_settlement {
namespace {

// When the first argument is 1, every flag is false whatever the account and key types are. When
// it is 0, bank fields open for the non-Pix types and the key fields open for Pix. A key type left
// over on a savings account ("02") changes nothing. Pix with "05" is the mixed case: the key type
// stays selectable because it drives the choice, but bank data is entered instead of a key, so the
// type is not cleared either.
TEST(AdiantamentoRegras, CamposDoFavorecidoPorParametroTipoDeContaEChave) {
    struct Caso {
        int ativa;
        int tipoConta;
        const char* chave;
        bool bancos, tipoChave, limpa, memo, pessoa;
    } casos[] = {
        {1, ContaCorrente, "", false, false, false, false, false},
        {1, Pix, "01", false, false, false, false, false},
        {0, ContaCorrente, "", true, false, true, false, true},
        {0, ContaPoupanca, "02", true, false, true, false, true},
        {0, Boleto, "", true, false, true, false, true},
        {0, Pix, "", false, true, false, true, true},
        {0, Pix, "01", false, true, false, true, true},
        {0, Pix, "04", false, true, false, true, true},
        {0, Pix, "05", true, true, false, false, true},
    };
    for (const Caso& c : casos) {
        const CamposFavorecido r =
            habilitaCamposFavorecido(c.ativa, c.tipoConta, QString::fromLatin1(c.chave));
        // The row's three inputs label each expectation, so a failure reading 1/…/01 can be traced
        // to its table line even though the loop goes on through the remaining rows.
        const auto nome = testing::Message() << c.ativa << "/" << c.tipoConta << "/" << c.chave;
        EXPECT_EQ(r.dadosBancarios, c.bancos) << nome;
        EXPECT_EQ(r.tipoChave, c.tipoChave) << nome;
        EXPECT_EQ(r.limpaTipoChave, c.limpa) << nome;
        EXPECT_EQ(r.chavePix, c.memo) << nome;
        EXPECT_EQ(r.pessoaEContaTipo, c.pessoa) << nome;
    }
}

// What gets cleared is the half that the new choice does not use. Account types drop the Pix key,
// a boleto drops both halves, Pix "01" and "02" drop the bank data, and Pix "05" drops the key but
// keeps the bank data. Pix with no key type yet clears nothing, since it is not known which half
// will be needed. The last two rows repeat the boleto case with the parameter at 1 and then
// outside editing, and neither clears anything.
TEST(AdiantamentoRegras, TrocaDeTipoLimpaOQueNaoPertence) {
    struct Caso {
        int ativa;
        bool editando;
        int tipoConta;
        const char* chave;
        bool limpaChave, limpaBanco;
    } casos[] = {
        {0, true, ContaCorrente, "", true, false}, {0, true, ContaPoupanca, "", true, false},
        {0, true, Boleto, "", true, true},         {0, true, Pix, "", false, false},
        {0, true, Pix, "01", false, true},         {0, true, Pix, "02", false, true},
        {0, true, Pix, "05", true, false},         {1, true, Boleto, "", false, false},
        {0, false, Boleto, "", false, false},
    };
    for (const Caso& c : casos) {
        const LimpezaFavorecido l =
            limpaCamposFavorecido(c.ativa, c.editando, c.tipoConta, QString::fromLatin1(c.chave));
        EXPECT_EQ(l.chavePix, c.limpaChave) << c.tipoConta << c.chave;
        EXPECT_EQ(l.dadosBancarios, c.limpaBanco) << c.tipoConta << c.chave;
    }
}

// Keys are filtered one character at a time here; the shape of the whole key is judged separately
// by recusaChavePix.
TEST(AdiantamentoRegras, ChavePixDigitadaPorTipo) {
    EXPECT_TRUE(aceitaTeclaChavePix(kChaveTelefone, QLatin1Char('7')));
    EXPECT_FALSE(aceitaTeclaChavePix(kChaveTelefone, QLatin1Char('a')));
    EXPECT_FALSE(aceitaTeclaChavePix(kChaveCpfCnpj, QLatin1Char('.')));
    // QChar::isDigit accepts this character because it is a Unicode decimal digit, so a filter
    // built on it would fail here. Only ASCII digits may pass.
    EXPECT_FALSE(aceitaTeclaChavePix(kChaveCpfCnpj, QChar(0x0663))); // an Arabic-Indic three
    EXPECT_TRUE(aceitaTeclaChavePix(kChaveEmail, QLatin1Char('@')));
    EXPECT_TRUE(aceitaTeclaChavePix(kChaveAleatoria, QLatin1Char('f')));

    // A lone "6" becomes "+556", and feeding that result back in leaves it as it is, so repeated
    // calls do not stack prefixes. Key types other than the phone come back untouched.
    EXPECT_EQ(prefixaChaveTelefone(kChaveTelefone, QStringLiteral("6")), QStringLiteral("+556"));
    EXPECT_EQ(prefixaChaveTelefone(kChaveTelefone, QStringLiteral("+556")), QStringLiteral("+556"));
    EXPECT_EQ(prefixaChaveTelefone(kChaveCpfCnpj, QStringLiteral("6")), QStringLiteral("6"));
}

// An empty key is accepted at this stage; a missing key is refused by recusaAdiantamento when the
// advance is stored. For CPF/CNPJ the accepted rows have 11 and 14 digits, while 12 digits or a
// letter among 11 characters are refused. Verification digits are not checked: 12345678901 passes
// although its last two digits do not match the CPF algorithm.
TEST(AdiantamentoRegras, ChavePixAoSairPorTipo) {
    struct Caso {
        QString tipo;
        const char* chave;
        // An empty text means the key is accepted; otherwise this is the exact message expected.
        QString recusa;
    } casos[] = {
        {kChaveEmail, "", {}},
        {kChaveEmail, "produtor@fazenda.com.br", {}},
        {kChaveEmail, "produtor.fazenda.com.br", kChaveEmailIncorreta},
        {kChaveEmail, "produtor @fazenda.com", kChaveEmailIncorreta},
        {kChaveCpfCnpj, "12345678901", {}},
        {kChaveCpfCnpj, "12345678000199", {}},
        {kChaveCpfCnpj, "123456789012", kChaveCpfCnpjIncorreta},
        {kChaveCpfCnpj, "1234567890A", kChaveCpfCnpjIncorreta},
        {kChaveTelefone, "+5564999100001", {}},
        {kChaveTelefone, "+55 64 9991", kChaveTelefoneIncorreta},
        {kChaveTelefone, "+5564999100001999", kChaveTelefoneIncorreta},
        {kChaveAleatoria, "123e4567-e89b-12d3-a456-426614174000", {}},
        {kChaveAleatoria, "chave qualquer", kChaveAleatoriaIncorreta},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(recusaChavePix(c.tipo, QString::fromUtf8(c.chave)), c.recusa)
            << c.tipo.toStdString() << " " << c.chave;
}

// A bank-account advance that passes every check; each case spoils one thing.
AdiantamentoParaGravar contaCompleta() {
    // Fields not set here, such as acertoComAdiantamento and planoContasUnificado, keep the
    // struct's defaults. The "completo" row depends on those defaults not triggering any check.
    AdiantamentoParaGravar a;
    a.tipo = QStringLiteral("COMPRA");
    a.tipoConta = ContaCorrente;
    a.favorecido = QStringLiteral("JOSE DA SILVA");
    // The bank code and its existence are separate inputs. recusaAdiantamento refuses on
    // bancoExiste even with code 1 filled in, while recusaAtualizaFornecedor refuses when banco
    // itself is null.
    a.banco = 1;
    a.bancoExiste = true;
    a.agencia = QStringLiteral("3001");
    a.conta = QStringLiteral("40013");
    a.digitoConta = QStringLiteral("5");
    return a;
}

// Several rows spoil two things at once, and the expected message shows which check answers first.
// For bank accounts the rows fix bank before name, name before branch, branch before account and
// account before digit. Moving a check in recusaAdiantamento therefore changes which message
// appears.
TEST(AdiantamentoRegras, ChecagensAntesDeGravarNaOrdem) {
    struct Caso {
        const char* nome;
        std::function<void(AdiantamentoParaGravar&)> muda;
        QString mensagem;
        // Expected value of the refusal's erro flag. It is compared only for rows that carry a
        // message, because accepted rows leave the loop body earlier.
        bool erro;
    } casos[] = {
        {"completo", [](auto&) {}, {}, false},
        {"acerto",
         [](auto& a) {
             a.acertoComAdiantamento = true;
             a.favorecido.clear();
         },
         kDesfazerAcertos, false},
        {"icms sem agencia",
         [](auto& a) {
             // The same empty branch on an ordinary purchase gives kAgenciaFavorecido; for this
             // type the ICMS message wins and is flagged as an error.
             a.tipo = QStringLiteral("ICMS COMPRA");
             a.agencia.clear();
         },
         kIcmsCompraFavorecido, true},
        {"icms boleto",
         [](auto& a) {
             a.tipo = QStringLiteral("ICMS COMPRA");
             a.tipoConta = Boleto;
             a.favorecido.clear();
         },
         {},
         false},
        {"conta contabil",
         [](auto& a) {
             // With both flags on and empenhoValido left at its default, the advance is refused.
             // The missing bank shows that this check runs before the bank one. The next row
             // differs in setting empenhoValido and passes.
             a.planoContasUnificado = true;
             a.temEmpenho = true;
             a.bancoExiste = false;
         },
         kContaContabilInvalida, true},
        {"conta contabil valida",
         [](auto& a) {
             a.planoContasUnificado = true;
             a.temEmpenho = true;
             a.empenhoValido = true;
         },
         {},
         false},
        {"banco",
         [](auto& a) {
             a.bancoExiste = false;
             a.favorecido.clear();
         },
         kBancoInexistente, false},
        {"nome",
         [](auto& a) {
             // Two spaces count as no name, so the check must ignore surrounding blanks.
             a.favorecido = QStringLiteral("  ");
             a.agencia.clear();
         },
         kNomeFavorecido, false},
        {"agencia",
         [](auto& a) {
             // A missing branch, one with letters (30A1) and one of 11 digits all give this same
             // message.
             a.agencia.clear();
             a.conta.clear();
         },
         kAgenciaFavorecido, false},
        {"agencia com letras", [](auto& a) { a.agencia = QStringLiteral("30A1"); }, kAgenciaFavorecido,
         false},
        {"agencia longa", [](auto& a) { a.agencia = QStringLiteral("12345678901"); }, kAgenciaFavorecido,
         false},
        {"conta",
         [](auto& a) {
             a.conta.clear();
             a.digitoConta.clear();
         },
         kContaFavorecido, false},
        {"conta com brancos", [](auto& a) { a.conta = QStringLiteral("400 13"); }, kContaFavorecido, false},
        {"digito", [](auto& a) { a.digitoConta.clear(); }, kDigitoContaFavorecido, false},
        {"digito x", [](auto& a) { a.digitoConta = QStringLiteral("X"); }, {}, false},
        {"pix sem tipo",
         [](auto& a) {
             // The missing bank goes unreported because a Pix advance is asked for its key type
             // instead.
             a.tipoConta = Pix;
             a.bancoExiste = false;
         },
         kTipoChaveFavorecido, false},
        {"pix sem chave",
         [](auto& a) {
             a.tipoConta = Pix;
             a.tipoChave = kChaveEmail;
         },
         kChaveFavorecido, false},
        {"pix chave ruim",
         [](auto& a) {
             // Three digits are present but fit neither document length, so the format message is
             // returned with erro set, unlike the two rows above where something is merely
             // missing.
             a.tipoConta = Pix;
             a.tipoChave = kChaveCpfCnpj;
             a.chavePix = QStringLiteral("123");
         },
         kChaveCpfCnpjIncorreta, true},
        {"pix dados bancarios como conta",
         [](auto& a) {
             // This key type sends the Pix advance through the bank-account checks: the absent
             // digit is reported, and the empty chavePix is not.
             a.tipoConta = Pix;
             a.tipoChave = kChaveDadosBancarios;
             a.digitoConta.clear();
         },
         kDigitoContaFavorecido, false},
        {"boleto sem nada",
         [](auto& a) {
             a.tipoConta = Boleto;
             a.bancoExiste = false;
             a.favorecido.clear();
         },
         {},
         false},
    };
    for (const Caso& c : casos) {
        // Each row starts from a fresh complete advance, so one row's damage cannot leak into the
        // next.
        AdiantamentoParaGravar a = contaCompleta();
        c.muda(a);
        const auto r = recusaAdiantamento(a);
        if (c.mensagem.isEmpty()) {
            EXPECT_FALSE(r) << c.nome << ": " << (r ? r->mensagem.toStdString() : "");
            continue;
        }
        // The assertion must stop the test here, since the lines below read through r.
        ASSERT_TRUE(r) << c.nome;
        EXPECT_EQ(r->mensagem, c.mensagem) << c.nome;
        EXPECT_EQ(r->erro, c.erro) << c.nome;
    }
}

// Each refusal also names the control that should receive focus. In the "tipo chave" row both the
// key type and the key are empty, and the type is asked for first.
TEST(AdiantamentoRegras, CopiaParaOFornecedorExigeOsDadosDoTipo) {
    using C = ControleFavorecido;
    struct Caso {
        const char* nome;
        std::function<void(AdiantamentoParaGravar&)> muda;
        const char* mensagem;
        C foco;
    } casos[] = {
        {"nome", [](auto& a) { a.favorecido.clear(); }, "Atenção! Nome do Favorecido não informado!",
         C::Nome},
        {"tipo chave", [](auto& a) { a.tipoConta = Pix; },
         "Atenção! Tipo Chave Pix do Favorecido não informada!", C::TipoChave},
        {"chave",
         [](auto& a) {
             a.tipoConta = Pix;
             a.tipoChave = kChaveEmail;
         },
         "Atenção! Chave Pix do Favorecido não informada!", C::ChavePix},
        {"banco", [](auto& a) { a.banco = QVariant(); }, "Atenção! Banco do Favorecido não informado!",
         C::Banco},
        {"agencia", [](auto& a) { a.agencia.clear(); }, "Atenção! Agência do Favorecido não informado!",
         C::Agencia},
        {"conta", [](auto& a) { a.conta.clear(); }, "Atenção! Conta Corrente do Favorecido não informado!",
         C::Conta},
        {"digito", [](auto& a) { a.digitoConta.clear(); },
         "Atenção! Dígito Conta Corrente do Favorecido não informado!", C::DigitoConta},
    };
    for (const Caso& c : casos) {
        AdiantamentoParaGravar a = contaCompleta();
        c.muda(a);
        const auto r = recusaAtualizaFornecedor(a);
        ASSERT_TRUE(r) << c.nome;
        EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(r->foco, c.foco) << c.nome;
    }
    EXPECT_FALSE(recusaAtualizaFornecedor(contaCompleta()));
    // The same null bank is refused for a current account above, but a boleto needs no bank data
    // to be copied.
    AdiantamentoParaGravar boleto = contaCompleta();
    boleto.tipoConta = Boleto;
    boleto.banco = QVariant();
    EXPECT_FALSE(recusaAtualizaFornecedor(boleto));
}

// The same "AP" order blocks the buttons with a first argument of 1 and allows them with 0, while
// "RE" blocks them even with 0.
TEST(AdiantamentoRegras, BotoesPorSituacaoDaOrdem) {
    struct Caso {
        int aprovacao;
        const char* situacao;
        bool habilitados;
    } casos[] = {{1, "PE", true},  {1, "FE", true},  {1, "AP", false}, {0, "AP", true},
                 {0, "RE", false}, {1, "CA", false}, {0, "AC", true}};
    for (const Caso& c : casos)
        EXPECT_EQ(botoesAdiantamento(c.aprovacao, QString::fromLatin1(c.situacao), false).incluiAlteraExclui,
                  c.habilitados)
            << c.aprovacao << c.situacao;
    // The receipt follows the third argument: it is available on a "CA" order whose other buttons
    // are blocked, and unavailable on an open "PE" one.
    EXPECT_TRUE(botoesAdiantamento(1, QStringLiteral("CA"), true).recibo);
    EXPECT_FALSE(botoesAdiantamento(0, QStringLiteral("PE"), false).recibo);
}

TEST(AdiantamentoRegras, ContaEscolhidaSemDados) {
    // The values are positional: the key type is third and the last four are bank, branch, account
    // and digit. Reordering the struct's fields would silently shift these texts.
    ContaEscolhida deposito{
        QStringLiteral("D"),     ContaCorrente,      {}, {}, QStringLiteral("1"), QStringLiteral("3001"),
        QStringLiteral("40013"), QStringLiteral("5")};
    EXPECT_FALSE(dadosBancariosIncompletos(deposito));
    // A single space must count as a missing digit, not as a filled one.
    deposito.digitoConta = QStringLiteral(" ");
    EXPECT_TRUE(dadosBancariosIncompletos(deposito));
    ContaEscolhida boleto{QStringLiteral("B"), Boleto, {}, {}, {}, {}, {}, {}};
    EXPECT_FALSE(dadosBancariosIncompletos(boleto));
    ContaEscolhida pix{QStringLiteral("P"), Pix, kChaveTelefone, {}, {}, {}, {}, {}};
    EXPECT_TRUE(dadosBancariosIncompletos(pix));
    pix.chavePix = QStringLiteral("+5564999100001");
    EXPECT_FALSE(dadosBancariosIncompletos(pix));
    // The phone key is still filled in, but this key type looks at the bank fields, which are
    // empty, so the account becomes incomplete again.
    pix.tipoChave = kChaveDadosBancarios;
    EXPECT_TRUE(dadosBancariosIncompletos(pix));
}

} // namespace
} // namespace erp::lots_settlement
