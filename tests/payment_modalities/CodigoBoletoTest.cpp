// Bank slips and collection codes: Febraban's published bar codes and typeable lines through the exit
// checks and conversions, the per-bank checks, collection codes split into blocks, due date and value.
#include <gtest/gtest.h>

#include "payment_modalities/barcode/CodigoBarras.h"
#include "payment_modalities/bills/CodigoArrecadacao.h"

using namespace erp::payment_modalities;

namespace {

// The expected messages hold accented letters, so the literals are decoded as UTF-8.
QString u(const char* t) {
    return QString::fromUtf8(t);
}

// Febraban's bank-slip example (Banco do Brasil) as bar code and as typeable line.
const QString kBarra = u("00193373700000001000500940144816060680935031");
// The 47 digits are three groups that each end in a check digit (0019050095, 40144816069,
// 06809350314), then the bar code's own digit 3, then 37370000000100 with due factor and value.
// The bar code leaves out the digits 5, 9 and 4 and moves the 3 and the last 14 digits up behind
// 0019.
const QString kLinha = u("00190500954014481606906809350314337370000000100");

const QString kBarraErrada =
    u("Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não confere!");
const QString kLinhaErrada = u("Atenção! Linha Digitável Incorreta!\nDac´s da Linha Digitável não conferem!");

// No refusal gives a null QString, which equals an empty one, so a case with {} as its text means
// that the code is accepted.
QString recusaDe(const std::optional<RecusaCodigo>& r) {
    return r ? r->mensagem : QString();
}

} // namespace

// The short input 001905009 has no due factor, value or general digit, so 0019 is followed
// directly by 05009. Missing parts are left out, not padded.
TEST(CodigoBoleto, TypeableLineBecomesItsBarCode) {
    EXPECT_EQ(ConverteLinhaDigitavelCodBarra(kLinha), kBarra);
    // A short line yields what it has, in the same order.
    EXPECT_EQ(ConverteLinhaDigitavelCodBarra(kLinha.left(9)), u("00190500954").left(4) + u("05009"));
}

TEST(CodigoBoleto, ChecksByLayout) {
    struct Caso {
        LeiauteCodigo leiaute;
        QString texto;
        QString recusa;
    };
    QString barraTrocada = kBarra;
    // Changes a 5 to 9 behind the check digit, which stays at 3 and so no longer fits.
    barraTrocada[20] = u'9';
    QString linhaTrocada = kLinha;
    // Changes a 1 to 7 in the second group, whose check digit 9 then fails.
    linhaTrocada[12] = u'7';
    // The length message belongs to the codes with one character too many, 45 for a bar code and
    // 48 for a line. The shorter texts here, such as a single dot, get the check-digit message
    // instead.
    const std::vector<Caso> casos{
        {LeiauteCodigo::CodigoBarra, kBarra, {}},
        {LeiauteCodigo::CodigoBarra, barraTrocada, kBarraErrada},
        {LeiauteCodigo::CodigoBarra, kBarra + u("0"),
         u("Atenção! Quantidade de dígitos do Código de Barra Incorreta!")},
        // A blank or a dot is a wrong code, not a conversion failure.
        {LeiauteCodigo::CodigoBarra, u("0019337370000000100050094014481606068093503 "), kBarraErrada},
        {LeiauteCodigo::CodigoBarra, u("."), kBarraErrada},
        {LeiauteCodigo::LinhaDigitavel, kLinha, {}},
        {LeiauteCodigo::LinhaDigitavel, linhaTrocada, kLinhaErrada},
        {LeiauteCodigo::LinhaDigitavel, kLinha + u("1"),
         u("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!")},
        {LeiauteCodigo::LinhaDigitavel, u("00190.50095"), kLinhaErrada},
        // The bar code judged as a typeable line.
        {LeiauteCodigo::LinhaDigitavel, kBarra, kLinhaErrada},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(recusaDe(VerificaCodigo(c.leiaute, c.texto)), c.recusa) << c.texto.toStdString();
}

TEST(CodigoBoleto, PaymentCodesCheckedPerBank) {
    struct Caso {
        int banco;
        const char* leiaute;
        const char* codigo;
        bool verifica;
    };
    // Codes are compared as text: for bank 745, 081 is checked and 81 is not. The layout matters
    // as well, since bank 237 checks 31 without a layout and 19 under CNAB 240. An empty payment
    // code is not checked for bank 1.
    const std::vector<Caso> casos{
        {1, "", "30", true},    {1, "", "01", false},   {1, "", "", false},
        {33, "", "11", true},   {41, "", "3", true},    {41, "", "30, 31", true},
        {237, "", "31", true},  {237, "", "30", false}, {237, "CNAB 240", "19", true},
        {341, "", "28", true},  {399, "", "30", false}, {422, "", "COB", true},
        {422, "", "B", true},   {637, "", "3", true},   {745, "", "081", true},
        {745, "", "81", false}, {756, "", "31", true},  {756, "", "32", false},
    };
    for (const Caso& c : casos) {
        const auto bloco = BlocoBoletoDoBanco(c.banco, u(c.leiaute));
        // Has to stop the test here, because the next line dereferences the optional.
        ASSERT_TRUE(bloco) << c.banco;
        EXPECT_EQ(VerificaCodigoPagamento(*bloco, u(c.codigo)), c.verifica) << c.banco << " " << c.codigo;
    }
    // A bank without a slip block gives an empty optional, so callers must test the result before
    // using it.
    EXPECT_FALSE(BlocoBoletoDoBanco(104, {}));
    // One bank can have two blocks: the layout text decides which field name comes back.
    EXPECT_EQ(BlocoBoletoDoBanco(237, u("CNAB 240"))->campo, u("edtCodBarBradesco"));
    EXPECT_EQ(BlocoBoletoDoBanco(237, u("PAGFOR"))->campo, u("ed_Codigo_Barra"));
    EXPECT_EQ(LeiauteDaGrade(237), u("rg_Linha_Barra"));
}

TEST(CodigoBoleto, ExitOfTheBarCodeField) {
    const auto bb = *BlocoBoletoDoBanco(1, {});
    // Layout 0 maps nothing on exit; layout 1 maps after its check.
    auto s = SaidaCodigoBarras(bb, u("30"), LeiauteCodigo::CodigoBarra, kBarra, u("1"));
    EXPECT_FALSE(s.recusa);
    EXPECT_FALSE(s.mapeia);
    // A valid bar code judged as a typeable line fails. The refusal names the field that gets the
    // focus back, and nothing is mapped.
    s = SaidaCodigoBarras(bb, u("30"), LeiauteCodigo::LinhaDigitavel, kBarra, u("1"));
    EXPECT_EQ(recusaDe(s.recusa), kLinhaErrada);
    EXPECT_EQ(s.recusa->foco, u("edtCodBarBB"));
    EXPECT_FALSE(s.mapeia);
    // A code outside the checked ones is mapped unchecked.
    s = SaidaCodigoBarras(bb, u("01"), LeiauteCodigo::LinhaDigitavel, u("qualquer"), u("1"));
    // Bank 1 does not check payment code 01, so even a text that is no code at all passes on to
    // the mapping.
    EXPECT_FALSE(s.recusa);
    EXPECT_TRUE(s.mapeia);

    // Santander keeps the bar code, rebuilt from a typeable line.
    const auto santander = *BlocoBoletoDoBanco(33, {});
    // value_or turns a missing code into an empty string, so the comparison fails cleanly instead
    // of reading an empty optional.
    s = SaidaCodigoBarras(santander, u("31"), LeiauteCodigo::LinhaDigitavel, kLinha, u("1"));
    EXPECT_EQ(s.codigoBarraBoleto.value_or(QString()), kBarra);
    s = SaidaCodigoBarras(santander, u("31"), LeiauteCodigo::CodigoBarra, kBarra, u("1"));
    EXPECT_EQ(s.codigoBarraBoleto.value_or(QString()), kBarra);

    // Banrisul wants the supplier's bank first, whatever the payment code.
    const auto banrisul = *BlocoBoletoDoBanco(41, {});
    // Two blanks count as no supplier's bank. This comes before the code itself is judged: 123
    // would be far too short, yet the refusal is about the bank.
    s = SaidaCodigoBarras(banrisul, u("01"), LeiauteCodigo::CodigoBarra, u("123"), u("  "));
    ASSERT_TRUE(s.recusa);
    EXPECT_EQ(s.recusa->caixa, RecusaCodigo::Caixa::Advertencia);
    EXPECT_EQ(s.recusa->titulo, u(".:: Advertência ::."));
    EXPECT_EQ(s.recusa->mensagem, u("Informe o banco do fornecedor/pagamento para continuar!"));
    EXPECT_EQ(s.recusa->foco, u("edtBanrisulBancoFornecedorTT"));
    // With a blank code there is nothing to pay yet, so the missing supplier's bank is not asked
    // for.
    EXPECT_FALSE(SaidaCodigoBarras(banrisul, u("01"), LeiauteCodigo::CodigoBarra, u(" "), u("")).recusa);
}

TEST(CodigoBoleto, EnterMapsUnlessEmptyOrBang) {
    EXPECT_TRUE(EnterMapeia(1, kBarra));
    EXPECT_FALSE(EnterMapeia(1, u("")));
    EXPECT_FALSE(EnterMapeia(1, u("!")));
    // Bank 1 compares the text as it stands, so blanks around the bang make it ordinary content.
    // For bank 745 the blanks do not count: the same text is read as a bang, and three blanks as
    // empty.
    EXPECT_TRUE(EnterMapeia(1, u(" ! ")));
    EXPECT_FALSE(EnterMapeia(745, u(" ! ")));
    EXPECT_FALSE(EnterMapeia(745, u("   ")));
}

TEST(CodigoBoleto, TypeLookupBindsTheBankOrStopsWithoutOne) {
    EXPECT_FALSE(PesquisaTipoCodBar(QVariant()));
    EXPECT_FALSE(PesquisaTipoCodBar(u("")));
    // A text that is not a number gives no query at all. With a valid bank the SQL holds the
    // placeholder and the number travels in the binds, under the name without its colon.
    EXPECT_FALSE(PesquisaTipoCodBar(u("1 OR 1=1")));
    const auto p = PesquisaTipoCodBar(237);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->sql.contains(u(":CODIGO_BANCO")));
    EXPECT_FALSE(p->sql.contains(u("237")));
    ASSERT_TRUE(p->binds.find(u("CODIGO_BANCO")));
    EXPECT_EQ(p->binds.find(u("CODIGO_BANCO"))->toInt(), 237);
}

// Collection codes: published examples (modulo 10) and a modulo-11 one; blocks, value and due date.
TEST(CodigoArrecadacao, SplitsIntoBlocksWithTheirDigits) {
    // Each 44-digit code is cut into four blocks of 11, and each block gets a digit of its own. In
    // the first case 84670000001 becomes 846700000017. The value is the 11 digits after the
    // fourth, in cents: 00000014359 gives 143.59. The third digit picks the modulo, 10 for the 6
    // and 11 for the 8 in these cases.
    struct Caso {
        const char* codigo;
        const char* linha;
        int modulo;
        double valor;
    };
    const std::vector<Caso> casos{
        {"84670000001435900240200240500024384221010811", "846700000017435900240209024050002435842210108119",
         10, 143.59},
        {"83620000000667800481001809756573100158963608", "836200000005667800481000180975657313001589636081",
         10, 66.78},
        {"85860000001234503282027123100071120231814501", "858600000012234503282020712310007117202318145013",
         11, 123.45},
        {"86630000000999900010001202701150000000000000", "866300000001999900010003120270115005000000000000",
         10, 99.99},
    };
    for (const Caso& c : casos) {
        const auto d = DecompoeCodBarFEBRABAN(u(c.codigo), QDate(2020, 1, 1));
        // The streamed text is evaluated only when the assertion fails, so the message is not read
        // from an empty optional on the good path.
        ASSERT_FALSE(d.recusa) << c.codigo << " " << d.recusa->mensagem.toStdString();
        EXPECT_EQ(ModuloArrecadacao(u(c.codigo)), c.modulo);
        EXPECT_EQ(d.registro.linhaDigitavel, u(c.linha));
        EXPECT_DOUBLE_EQ(d.registro.valor, c.valor);
    }
}

TEST(CodigoArrecadacao, RefusesWrongDigitsLengthAndCharacters) {
    const QString bom = u("84670000001435900240200240500024384221010811");
    QString trocado = bom;
    // Turns the fourth digit, the code's own check digit, from 7 into 8 and leaves the rest
    // intact.
    trocado[3] = u'8';
    QString ponto = bom;
    ponto[20] = u'.';
    const QString dv = u("Atenção! Dígito Verificador não confere!");
    EXPECT_EQ(recusaDe(DecompoeCodBarFEBRABAN(trocado, {}).recusa), dv);
    // The dot keeps the length at 44, so the code is refused by its check digit and not by its
    // length.
    EXPECT_EQ(recusaDe(DecompoeCodBarFEBRABAN(ponto, {}).recusa), dv);
    EXPECT_EQ(recusaDe(DecompoeCodBarFEBRABAN(bom + u("1"), {}).recusa),
              u("Atenção! Quantidade de dígitos do Código de Barra Incorreta!"));
}

TEST(CodigoArrecadacao, DueDateTakenOnlyWhenRealAndNotBeforeTheEmission) {
    // The positions in these notes count from 1, while indexes in the code count from 0: the date
    // at 20-27 starts at index 19.
    const QString comData = u("85860000001234503282027123100071120231814501");   // 2027-12-31 at 20-27
    const QString segmento6 = u("86630000000999900010001202701150000000000000"); // 2027-01-15 at 24-31
    const QString mes13 = u("82660000000500000012026130100000000000000000");     // 2026-13-01
    struct Caso {
        QString codigo;
        QDate emissao;
        QDate vencimento;
    };
    // An emission on the due date itself still accepts the date, and one day later drops it.
    // Without an emission date there is no lower limit. Month 13 is not a real date, so the digits
    // are ignored.
    const std::vector<Caso> casos{
        {comData, QDate(2027, 12, 31), QDate(2027, 12, 31)},
        {comData, QDate(2028, 1, 1), QDate()},
        {comData, QDate(), QDate(2027, 12, 31)},
        {segmento6, QDate(2026, 6, 1), QDate(2027, 1, 15)},
        {mes13, QDate(2020, 1, 1), QDate()},
    };
    for (const Caso& c : casos) {
        const auto d = DecompoeCodBarFEBRABAN(c.codigo, c.emissao);
        // A date that is not taken is no reason to refuse the code; the due date is simply left
        // invalid.
        ASSERT_FALSE(d.recusa);
        EXPECT_EQ(d.registro.dataVencimento, c.vencimento) << c.codigo.toStdString();
        EXPECT_EQ(CodBarPossuiVencimento(c.codigo, c.emissao), c.vencimento.isValid());
    }
    // One digit short of 44, the code reports no due date even though the date digits are still in
    // place.
    EXPECT_FALSE(CodBarPossuiVencimento(comData.left(43), QDate()));
    // The due date locks its field; the blocks and the code take turns.
    auto campos = AjustaCamposCodBarraTributo(u("B"), comData, QDate(2020, 1, 1));
    // With B the code is typed and the blocks are closed, and with L it is the reverse. The due
    // date stays editable in the second call because month 13 yields no date to lock.
    EXPECT_TRUE(campos.codigoEditavel);
    EXPECT_FALSE(campos.blocosEditaveis);
    EXPECT_FALSE(campos.vencimentoEditavel);
    campos = AjustaCamposCodBarraTributo(u("L"), mes13, QDate(2020, 1, 1));
    EXPECT_FALSE(campos.codigoEditavel);
    EXPECT_TRUE(campos.blocosEditaveis);
    EXPECT_TRUE(campos.vencimentoEditavel);
}

TEST(CodigoArrecadacao, TypedBlocks) {
    // The blocks of the first published example. Dropping the last digit of each and joining the
    // rest gives back its 44-digit code.
    const std::array<QString, 4> linha{u("846700000017"), u("435900240209"), u("024050002435"),
                                       u("842210108119")};
    // The fourth right block gives the bar code.
    auto s = SaidaBlocoLinhaDigitavel(33, linha, 3, LeiauteCodigo::LinhaDigitavel);
    EXPECT_FALSE(s.recusa);
    EXPECT_EQ(s.codigoBarra.value_or(QString()), u("84670000001435900240200240500024384221010811"));
    // Nothing with the bar-code layout, or for an empty block.
    EXPECT_FALSE(SaidaBlocoLinhaDigitavel(33, linha, 3, LeiauteCodigo::CodigoBarra).codigoBarra);
    // Leaving an empty block is accepted even while block 1 is empty too, so the user can pass
    // through the fields without a message.
    EXPECT_FALSE(
        SaidaBlocoLinhaDigitavel(33, {u(""), u(""), u(""), u("")}, 1, LeiauteCodigo::LinhaDigitavel).recusa);

    struct Caso {
        int banco;
        std::array<QString, 4> blocos;
        int indice;
        QString mensagem;
        QString foco;
    };
    const QString doze =
        u("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.");
    const QString primeiro =
        u("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.");
    const QString digito = u("Atenção! Dígito Verificardo não confere!");
    // The checks in turn: 10 characters fail the length of 12, a filled second block needs block
    // 1, and a last digit of 8 in place of 9 or a dot among the digits fails the check digit. The
    // index counts from 0, so 1 is the second block. The focus names follow no common pattern
    // between banks (bank 637 expects Dig1 where 33, 237 and 756 expect Dig2), so they are written
    // out and not built from the index.
    const std::vector<Caso> casos{
        {33, {linha[0], u("4359002402"), {}, {}}, 1, doze, u("edtLinDig2SantanderCtaTriComCodigoBarra")},
        {33, {u(""), linha[1], {}, {}}, 1, primeiro, u("edtLinDig2SantanderCtaTriComCodigoBarra")},
        {41, {u(""), linha[1], {}, {}}, 1, primeiro, u("EdtCodBarraBanrisulCtaTriComCodigoBarra")},
        {237, {linha[0], u("435900240208"), {}, {}}, 1, digito, u("edtLinDig2BradescoCtaTriComCodigoBarra")},
        {637, {linha[0], u("435900240208"), {}, {}}, 1, digito, u("EdtLinDig1SofisaCtaTriComCodigoBarra")},
        {756, {linha[0], u("43590024020."), {}, {}}, 1, digito, u("EdtLinDig2SicoobCtaTriComCodigoBarra")},
    };
    for (const Caso& c : casos) {
        s = SaidaBlocoLinhaDigitavel(c.banco, c.blocos, c.indice, LeiauteCodigo::LinhaDigitavel);
        // Ends the test at the first bank without a refusal, since the lines below dereference it.
        ASSERT_TRUE(s.recusa) << c.banco;
        EXPECT_EQ(s.recusa->mensagem, c.mensagem);
        EXPECT_EQ(s.recusa->foco, c.foco) << c.banco;
    }
}
