// The checks of a payment-modality row, in their order, with their exact messages, per paying bank.
#include <gtest/gtest.h>

#include "payables/modalities/ModalidadesRegras.h"

using namespace erp::payables;

namespace {

// Turns "no refusal" into an empty string, so a case can write {} for an accepted row and compare
// it like a message.
QString mensagem(const std::optional<RecusaModalidade>& r) {
    return r ? r->mensagem : QString();
}

// Builds a row of modality 45 with account type and type of service already filled. A case then
// clears just the field it is about, and no other refusal gets in the way.
LinhaModalidade pix(const char* banco, const char* tipoChave, const char* chave) {
    LinhaModalidade l;
    l.bancoModalidade = QString::fromLatin1(banco);
    l.modalidade = QStringLiteral("45");
    l.tipoChave = QString::fromLatin1(tipoChave);
    l.chavePix = QString::fromLatin1(chave);
    l.tipoConta = QStringLiteral("1");
    l.finalidadeDoc = QStringLiteral("01");
    return l;
}

// The flag passed is false throughout, which leaves the check of the favoured party's document out
// of these cases.
TEST(ModalidadesRegras, PixChecksByPayingBankAndKeyType) {
    const QString obrig237 =
        QStringLiteral("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são "
                       "obrigatórios para a modalidade 45.\rFavor Verificar!");
    struct Caso {
        const char* nome;
        LinhaModalidade linha;
        QString esperado;
    };
    // A vector, because the cases that need a changed row are added below. The CNPJ case has 16
    // characters with its blanks and passes as 14, so the key is trimmed before it is measured.
    std::vector<Caso> casos{
        {"CPF key of 11", pix("237", "03", "12345678909"), {}},
        {"CNPJ key of 14, blanks around", pix("237", "03", " 11222333000181 "), {}},
        {"CPF/CNPJ key of 12", pix("237", "03", "123456789012"),
         "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\rFavor verificar."},
        {"e-mail key without @", pix("237", "02", "financeiro.torqa"),
         "O padrão do Tipo Chave E-mail está incorreto\rFavor verificar."},
        {"key type without key", pix("237", "04", ""),
         "O tipo de chave está marcado, necessário informar a chave pix."},
        {"random key", pix("341", "04", "f2a1c3"), {}},
    };
    auto semConta = pix("237", "04", "f2a1c3");
    semConta.tipoConta.clear();
    casos.push_back({"237 requires the account type", semConta, obrig237});
    // The same row as for 237 with only the bank changed: 341 accepts it without the account type,
    // but not without the type of service.
    auto semConta341 = pix("341", "04", "f2a1c3");
    semConta341.tipoConta.clear();
    casos.push_back({"341 does not", semConta341, {}});
    auto semServico341 = pix("341", "04", "f2a1c3");
    semServico341.finalidadeDoc.clear();
    casos.push_back(
        {"341 requires the type of service", semServico341,
         "Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a modalidade "
         "45.\rFavor Verificar!"});
    // Modality 47 needs the QR code in place of key and key type. Both are empty here and the
    // message does not ask for them.
    auto qr = pix("237", "", "");
    qr.modalidade = QStringLiteral("47");
    casos.push_back(
        {"QR code missing on 237", qr,
         "Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade "
         "47.\rFavor Verificar!"});
    // A CPF/CNPJ key of 3 digits would be refused under 237. Under 104 it passes.
    auto outro = pix("104", "03", "123");
    casos.push_back({"another bank checks no PIX", outro, {}});
    // The check may change the row it is given, so the cases are taken by plain reference and not
    // as const.
    for (auto& c : casos)
        EXPECT_EQ(mensagem(verificaPixEDocumento(c.linha, false)), c.esperado) << c.nome;

    // An accepted row comes back normalised: account type "2" is padded to "02" in place.
    auto l = pix("237", "04", "f2a1c3");
    l.tipoConta = QStringLiteral("2");
    EXPECT_FALSE(verificaPixEDocumento(l, false));
    EXPECT_EQ(l.tipoConta, "02");
}

TEST(ModalidadesRegras, FavouredDocumentUnderItsFlagAndBankExceptions) {
    // The name of the favoured party is filled in each row, because with both name and document
    // empty the check does not apply, as the end of the test shows.
    auto linha = [](const char* banco, const char* modalidade, const char* pessoa, const char* documento) {
        LinhaModalidade l;
        l.bancoModalidade = QString::fromLatin1(banco);
        l.modalidade = QString::fromLatin1(modalidade);
        l.tipoPessoaFavorecido = QString::fromLatin1(pessoa);
        l.cnpjCpfFavorecido = QString::fromLatin1(documento);
        l.razaoSocialFavorecido = QStringLiteral("FAVORECIDO");
        return l;
    };
    const QString cnpj = QStringLiteral("CNPJ do Favorecido inválido !");
    const QString cpf = QStringLiteral("CPF do Favorecido inválido !");
    // The CNPJ ending in 82 differs from the valid one ending in 81 only in its last check digit,
    // and the CPFs ending in 00 and 09 form the same kind of pair. One row proves that a CNPJ with
    // letters is accepted. The wrong CNPJ then passes for certain pairs of bank and modality: 341
    // skips it in modality 16 but refuses it in 01.
    const struct {
        LinhaModalidade l;
        bool validar;
        QString esperado;
    } casos[] = {
        {linha("1", "01", "J", "11222333000182"), true, cnpj},
        {linha("1", "01", "J", "11222333000182"), false, {}},
        {linha("1", "01", "J", "12ABC34501DE35"), true, {}},
        {linha("1", "01", "J", ""), true, cnpj},
        {linha("1", "01", "F", "12345678900"), true, cpf},
        {linha("1", "01", "F", "12345678909"), true, {}},
        {linha("1", "11", "J", "11222333000182"), true, {}}, // bank 1 skips modality 11
        {linha("409", "05", "J", "11222333000182"), true, {}},
        {linha("275", "26", "J", "11222333000182"), true, {}},
        {linha("341", "16", "J", "11222333000182"), true, {}},
        {linha("341", "01", "J", "11222333000182"), true, cnpj},
        {linha("104", "01", "J", "11222333000182"), true, {}},
    };
    // Copied for each round, since the table is const and the check needs a row it may change.
    for (auto c : casos)
        EXPECT_EQ(mensagem(verificaPixEDocumento(c.l, c.validar)), c.esperado)
            << c.l.bancoModalidade.toStdString() << " " << c.l.modalidade.toStdString();
    auto vazio = linha("1", "01", "J", "");
    vazio.razaoSocialFavorecido.clear();
    EXPECT_FALSE(verificaPixEDocumento(vazio, true));
}

TEST(ModalidadesRegras, ValueSlipAndBankRulesInOrder) {
    // The amounts are chosen so that a comparison with the wrong one shows: 150 original, 145
    // updated, 140 both net and open.
    ValoresTituloModalidade t;
    t.valorLiquido = 140;
    t.valor = 150;
    t.valorAberto = 140;
    t.valorAtualizado = 145;
    // Gives a fresh row for each rule, with payer and supplier at the same bank, so that changes
    // made by an earlier check do not carry over.
    auto linha = [] {
        LinhaModalidade l;
        l.bancoModalidade = QStringLiteral("1");
        l.modalidade = QStringLiteral("01");
        l.bancoFornecedor = QStringLiteral("1");
        return l;
    };
    const QString maior = QStringLiteral("O valor a pagar não pode ser maior que o valor do título!");
    auto l = linha();
    // A total of 150 equals valor and is still refused, so the limit is the 140 and not the
    // original amount.
    t.totalModalidades = 150;
    auto r = verificaValoresEBancos(l, t, {});
    EXPECT_EQ(mensagem(r), maior);
    EXPECT_EQ(r->foco, FocoRecusa::Valor);
    // The comparison is made in cents: 140.004 rounds to 140.00 and is not above the limit.
    t.totalModalidades = 140.004; // the same cent
    EXPECT_FALSE(verificaValoresEBancos(l, t, {}));

    const QString boleto =
        QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha "
                       "digitável do Boleto. Verifique!");
    t.totalModalidades = 100;
    // The value on the slip may match the original, the open or the updated amount. Zero means
    // there is none to compare.
    for (double documento : {150.0, 140.0, 145.0, 0.0}) {
        l.valorDocumento = documento;
        EXPECT_FALSE(verificaValoresEBancos(l, t, {})) << documento;
    }
    // 120 matches none of the three amounts, so it is refused. With the supplier's bank changed
    // from 1 to 33, the same row passes.
    l.valorDocumento = 120;
    EXPECT_EQ(mensagem(verificaValoresEBancos(l, t, {})), boleto);
    l.bancoFornecedor = QStringLiteral("33");
    EXPECT_FALSE(verificaValoresEBancos(l, t, {}));

    // Favoured bank 237, modality 31: no punctuation in the account, digits computed.
    l = linha();
    l.bancoFornecedor = QStringLiteral("237");
    l.modalidade = QStringLiteral("31");
    l.contaFornecedor = QStringLiteral("1234-5");
    EXPECT_EQ(
        mensagem(verificaValoresEBancos(l, t, {})),
        "Atenção! A Conta Corrente informada(1234-5) possui caracteres especiais. Verifique o cadastro de "
        "Entidades!");
    l.contaFornecedor = QStringLiteral("12345");
    // Account and agency now hold digits only, and the check writes the computed check digits into
    // the row: agency 1 gets "9".
    l.agenciaFornecedor = QStringLiteral("1");
    EXPECT_FALSE(verificaValoresEBancos(l, t, {}));
    EXPECT_EQ(l.digitoAgenciaFornecedor, "9");
    EXPECT_FALSE(l.digitoContaFornecedor.isEmpty());

    l = linha();
    l.bancoModalidade.clear();
    EXPECT_EQ(mensagem(verificaValoresEBancos(l, t, {})), "É necessário informar o Banco! ");

    l = linha();
    // Under bank 399 modality 01 demands the same bank on both sides and modality 03 demands
    // different ones, so each is tried with the pair it must refuse.
    l.bancoModalidade = QStringLiteral("399");
    l.bancoFornecedor = QStringLiteral("1");
    EXPECT_EQ(mensagem(verificaValoresEBancos(l, t, {})),
              "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco");
    l.modalidade = QStringLiteral("03");
    l.bancoFornecedor = QStringLiteral("399");
    EXPECT_EQ(mensagem(verificaValoresEBancos(l, t, {})),
              "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes");
    l = linha();
    l.bancoModalidade = QStringLiteral("409");
    l.modalidade = QStringLiteral("02");
    EXPECT_EQ(mensagem(verificaValoresEBancos(l, t, {})),
              "Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!.");

    l = linha();
    // Not a refusal but a correction: the row passes, and its bar code "123" is emptied on the
    // way.
    l.bancoModalidade = QStringLiteral("33");
    l.codigoBarraBoleto = QStringLiteral("123");
    EXPECT_FALSE(verificaValoresEBancos(l, t, {}));
    EXPECT_TRUE(l.codigoBarraBoleto.isEmpty());

    // 237 in CNAB 240 and 756: the slip's three fields for modality 11, in order.
    for (const char* banco : {"237", "756"}) {
        // Starts again with all three slip fields empty. Filling them one by one brings up the
        // next refusal, which fixes the order as bar code, due date, payment date.
        l = linha();
        l.bancoModalidade = QString::fromLatin1(banco);
        l.modalidade = QStringLiteral("11");
        const QString leiaute = QStringLiteral("CNAB 240");
        EXPECT_EQ(mensagem(verificaValoresEBancos(l, t, leiaute)),
                  "Atenção! É obrigatório o preenchimento do código de barras. Por favor verique.");
        // The bank code is written to the row even though the check has just refused it.
        EXPECT_EQ(l.codigoBanco, QString::fromLatin1(banco));
        // Four digits are enough for either bank here, so this rule asks only that the bar code is
        // present.
        l.codigoBarraBoleto = QStringLiteral("2379");
        EXPECT_EQ(mensagem(verificaValoresEBancos(l, t, leiaute)),
                  "Atenção! É obrigatório o preenchimento da data vencimento Por favor verique.");
        l.dataVencimentoBoleto = true;
        EXPECT_EQ(mensagem(verificaValoresEBancos(l, t, leiaute)),
                  "Atenção! É obrigatório o preenchimento da data pagamento Por favor verique.");
        l.dataPagamentoBoleto = true;
        EXPECT_FALSE(verificaValoresEBancos(l, t, leiaute));
    }
    l = linha();
    l.bancoModalidade = QStringLiteral("237");
    l.modalidade = QStringLiteral("11");
    // The same empty slip fields pass under another layout, so for 237 the rule depends on CNAB
    // 240.
    EXPECT_FALSE(verificaValoresEBancos(l, t, QStringLiteral("CNAB 400")));
    l = linha();
    l.bancoModalidade = QStringLiteral("756");
    // Outside modality 11 bank 756 passes with no slip fields, and the row is marked through
    // limpaTributo for the caller to act on.
    EXPECT_FALSE(verificaValoresEBancos(l, t, {}));
    EXPECT_TRUE(l.limpaTributo);
}

} // namespace
