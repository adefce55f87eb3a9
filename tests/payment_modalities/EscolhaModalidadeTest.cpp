// Choosing a payment code per bank: what each item writes and clears, insert against edit, the boxes with
// their captions and texts, the PIX items taking the supplier's key; the chamber radios and the defaults
// on leaving a control.
#include <gtest/gtest.h>

#include <map>

#include "payment_modalities/code_choice/EscolhaModalidade.h"

using namespace erp::payment_modalities;

namespace {

QString u(const char* t) {
    return QString::fromUtf8(t);
}

// The database's answers as a table.
struct ConsultasFixas : ConsultasFavorecido {
    // Holds three different answers: nullopt for no row, a null QVariant for a row without a bank,
    // and a value for a bank found. The Santander default test needs all three.
    std::optional<QVariant> padrao;
    std::map<int, QString> bancos{
        {33, u("Banco Santander S.A.")}, {237, u("Banco Bradesco S.A.")}, {341, u("Itaú Unibanco S.A.")}};
    QString chave = u("+5564999100001"), tipo = u("01");
    // Counts the lookups, so a test can show that a choice never asked for the default bank.
    int consultasPadrao = 0;

    std::optional<QVariant> bancoFavorecidoPadrao(const QVariant&, const QVariant&) override {
        ++consultasPadrao;
        return padrao;
    }
    // A null bank converts to 0, which is not in the table, so it gets an empty name just like an
    // unknown code.
    QString nomeBanco(const QVariant& b) override {
        auto it = bancos.find(b.toInt());
        return it == bancos.end() ? QString() : it->second;
    }
    QVariant nomeBancoPagador(const QVariant& b) override { return nomeBanco(b); }
    QString leiautePagador(const QVariant&) override { return u("CNAB 240"); }
    QString chavePixFornecedor(const QVariant&) override { return chave; }
    QString tipoChaveFornecedor(const QVariant&) override { return tipo; }
    std::optional<QString> filialCitibank(const QString&, const QString&) override { return std::nullopt; }
};

// One modality row with the screen, context and database answers around it. Tests preset columns
// with com(), make a choice with escolhe() and then read the row, the screen and the last answer.
// The calls can be chained because both return the same object.
struct Editor {
    Tela tela;
    Linha linha;
    Contexto ctx;
    ConsultasFixas consultas;
    Resposta resposta;

    Editor(int banco, EstadoLinha estado, const char* leiaute = "") {
        ctx.banco = banco;
        ctx.leiaute = u(leiaute);
        ctx.estado = estado;
        ctx.titulo = {{u("CODIGO_FAVORECIDO"), 0}, {u("CODIGO_FORNECEDOR"), 501}};
        // Comes after the layout is set, because the bank's tab is chosen from bank and layout
        // together. The choice itself then works on a screen already showing that tab.
        MostraTabBanco(tela, banco, ctx.leiaute);
        linha.valores = {{u("SEQUENCIAL_TITULO_PAGAR"), 10}, {u("ID_TITULO_PAGAR_MODALIDADE"), 20}};
    }
    Editor& com(const char* coluna, const QVariant& v) {
        // Goes straight into valores and leaves escritas alone, so a preset is never mistaken for
        // something the choice wrote.
        linha.valores[u(coluna)] = v;
        return *this;
    }
    Editor& escolhe(int item, const char* textoCombo = "") {
        // Only the list of writes starts afresh; the values stay. A second choice on the same
        // editor therefore sees what the first one left, while escreveu() answers for the latest
        // choice alone.
        linha.escritas.clear();
        ctx.origem = Origem::Alteracao;
        Pagina p{tela, linha, ctx, {}, {}};
        resposta = escolheModalidade(p, item, consultas, u(textoCombo));
        return *this;
    }
    QVariant v(const char* c) const {
        // A column that was never set and one set to null both come back as a null QVariant, so
        // isNull() cannot tell them apart.
        auto it = linha.valores.find(u(c));
        return it == linha.valores.end() ? QVariant() : it->second;
    }
    QString t(const char* c) const { return linha.texto(u(c)); }
    // Looks at the writes and not at the values, which tells a column left alone from one
    // rewritten with the value it already had.
    bool escreveu(const char* c) const {
        for (const auto& [coluna, valor] : linha.escritas)
            if (coluna == u(c)) return true;
        return false;
    }
};

const char* const kConta[] = {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                              "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"};

// Fills the four columns of kConta, so a later null proves that the choice cleared them. The
// values are text, which keeps leading zeros such as those of "0042".
Editor& comConta(Editor& e) {
    return e.com("CODIGO_AGENCIA_FORNECEDOR", "0042")
        .com("DIGITO_AGENCIA_FORNECEDOR", "1")
        .com("CONTA_CORRENTE_FORNECEDOR", "001234")
        .com("DIGITO_CONTA_FORNECEDOR", "9");
}

} // namespace

// The meaning of an item number depends on the bank and, for bank 237, on the layout too: code
// "30" is item 12 under CNAB 240 but item 7 with the layout empty. Reordering a list breaks the
// pairs here.
TEST(EscolhaModalidade, FixedListsWriteTheItemsCodeAndCaption) {
    struct Caso {
        int banco;
        const char* leiaute;
        int item;
        const char* codigo;
        const char* legenda;
    } casos[] = {
        {33, "", 1, "03", "Transferências para outros bancos (DOC, TED CIP e TED STR)"},
        {33, "", 17, "35", "Ordem de Crédito por Teleprocessamento - OCT"},
        {356, "", 18, "43", "TED - Mesma Titularidade"},
        {409, "", 6, "05", "Tributo - DARF Simples"},
        {745, "", 4, "083", "TED (novo)"},
        {341, "", 21, "45", "PIX TRANSFERÊNCIA"},
        {341, "", 5, "07", "DOC \"D\""},
        {237, "CNAB 240", 31, "25", "Tributo - IPVA\t"}, // most of this list ends with a tab
        {237, "CNAB 240", 12, "30", "Liquidação de Títulos do Próprio Banco"},
        {237, "", 7, "30", "Rastreamento de Titulo (DDA)"},
        {399, "", 5, "34", "Arrecadação de Tributos Federais"},
    };
    for (const auto& c : casos) {
        Editor e(c.banco, EstadoLinha::Edicao, c.leiaute);
        e.escolhe(c.item);
        EXPECT_EQ(e.t("MODALIDADE_PAGAMENTO"), u(c.codigo)) << c.banco << " " << c.item;
        EXPECT_EQ(e.t("DESCRICAO_MODALIDADE"), u(c.legenda)) << c.banco << " " << c.item;
    }
}

TEST(EscolhaModalidade, SantanderAccountCreditNeedsASantanderAccount) {
    Editor com33(33, EstadoLinha::Edicao);
    // The supplier's bank is already 33, so the choice passes without a message and the bank
    // stays.
    com33.com("CODIGO_BANCO_FORNECEDOR", 33).escolhe(0);
    EXPECT_TRUE(com33.resposta.mensagens.empty());
    EXPECT_EQ(com33.v("CODIGO_BANCO_FORNECEDOR").toInt(), 33);
    EXPECT_EQ(com33.t("CODIGO_COMPENSACAO"), u("000"));
    EXPECT_EQ(com33.consultas.consultasPadrao, 0) << "the first item never looks the default up";

    // Another bank and no bank at all are treated alike: the user is informed, the choice is not
    // refused, and the supplier's bank is set to 33 anyway.
    for (QVariant outro : {QVariant(341), QVariant()}) {
        Editor e(33, EstadoLinha::Insercao);
        e.com("CODIGO_BANCO_FORNECEDOR", outro).escolhe(0);
        ASSERT_EQ(e.resposta.mensagens.size(), 1u);
        const Mensagem& m = e.resposta.mensagens.front();
        EXPECT_EQ(m.tipo, Mensagem::Tipo::Informacao);
        EXPECT_EQ(m.legenda, u(".:: Somente Transferência Bancária ::."));
        EXPECT_EQ(m.texto,
                  u("Atenção !\n\nÉ necessário que o fornecedor, possua uma conta no Banco Santander "
                    "para efetuar o pagamento!!"));
        EXPECT_FALSE(e.resposta.recusada);
        EXPECT_EQ(e.v("CODIGO_BANCO_FORNECEDOR").toInt(), 33);
        EXPECT_EQ(e.t("FINALIDADE_DOC"), u("20")) << "insert default";
    }
}

TEST(EscolhaModalidade, SantanderOtherItemsTakeTheDefaultFavouredBank) {
    struct Caso {
        std::optional<QVariant> padrao;
        QVariant banco;
        const char* nome;
    } casos[] = {
        {QVariant(237), QVariant(237), "Banco Bradesco S.A."},
        {QVariant(), QVariant(0), ""},          // no bank anywhere: 0 and no name
        {std::nullopt, QVariant(341), "antes"}, // no row: the row keeps what it had
    };
    for (const auto& c : casos) {
        Editor e(33, EstadoLinha::Edicao);
        // Must be set before escolhe(), which is when the default is looked up.
        e.consultas.padrao = c.padrao;
        // Each case starts from bank 341 with the name "antes". A default of 237 replaces both, a
        // null default gives bank 0 and an empty name, and a missing row leaves 341 and "antes"
        // untouched.
        comConta(e).com("CODIGO_BANCO_FORNECEDOR", 341).com("BANCO_CREDITO", "antes").escolhe(1);
        EXPECT_EQ(e.v("CODIGO_BANCO_FORNECEDOR"), c.banco);
        EXPECT_EQ(e.t("BANCO_CREDITO"), u(c.nome));
        EXPECT_EQ(e.t("CODIGO_COMPENSACAO"), u("700"));
        EXPECT_FALSE(e.escreveu("FINALIDADE_DOC")) << "edited rows keep their purpose";
        EXPECT_TRUE(e.resposta.mensagens.empty());
    }
    // Item 3, a payment order: no account.
    Editor op(33, EstadoLinha::Edicao);
    comConta(op).escolhe(3);
    for (const char* c : kConta)
        EXPECT_TRUE(op.v(c).isNull()) << c;
}

TEST(EscolhaModalidade, SantanderWarnsWhenTheCodeCannotBeSentElectronically) {
    const QString aviso =
        u("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada "
          "não permite o envio.\nPor Favor verificar.");
    struct Caso {
        int item;
        const char* observacao;
        bool avisa;
    } casos[] = {{4, "PAGAR VIA PIX", true}, {1, "PAGAR VIA PIX", false}, {4, "", false}, {8, "X", false}};
    for (const auto& c : casos) {
        Editor e(33, EstadoLinha::Edicao);
        e.ctx.titulo[u("OBSERVACAO_PAGFOR")] = u(c.observacao);
        e.com("CODIGO_PARAMETRO_PAG_INSS", 7).escolhe(c.item);
        EXPECT_EQ(e.resposta.mensagens.size(), c.avisa ? 1u : 0u) << c.item;
        if (c.avisa) {
            EXPECT_EQ(e.resposta.mensagens.front().texto, aviso);
            EXPECT_EQ(e.resposta.mensagens.front().tipo, Mensagem::Tipo::Aviso);
        }
        EXPECT_FALSE(e.resposta.recusada) << "the choice stays";
        // Cleared in every case, whether or not the warning appears.
        EXPECT_TRUE(e.v("CODIGO_PARAMETRO_PAG_INSS").isNull());
    }
}

TEST(EscolhaModalidade, RealPurposeAndFavouredPartyByItem) {
    struct Caso {
        EstadoLinha estado;
        int item;
        QVariant fgts;
        const char* finalidade; // nullptr: not written
    } casos[] = {
        {EstadoLinha::Insercao, 4, 1, "22"},          {EstadoLinha::Insercao, 4, 0, "98"},
        {EstadoLinha::Insercao, 4, QVariant(), "98"}, {EstadoLinha::Edicao, 4, 1, nullptr},
        {EstadoLinha::Edicao, 13, 0, "22"},           {EstadoLinha::Edicao, 15, 0, "98"},
        {EstadoLinha::Insercao, 0, 0, "20"},
    };
    for (const auto& c : casos) {
        Editor e(356, c.estado);
        // "XX" is a marker that no item writes, so finding it afterwards means the purpose was not
        // touched.
        e.com("PAGAMENTO_FGTS", c.fgts).com("FINALIDADE_DOC", "XX").escolhe(c.item);
        EXPECT_EQ(e.t("FINALIDADE_DOC"), c.finalidade ? u(c.finalidade) : u("XX")) << c.item;
    }
    // Items 5 to 14 all drop the favoured party, so a name and person type left from an earlier
    // choice do not stay with the new code.
    for (int item = 5; item <= 14; ++item) {
        Editor e(356, EstadoLinha::Edicao);
        e.com("RAZAO_SOCIAL_FAVORECIDO", "FAZENDA").com("TIPO_PESSOA_FAVORECIDO", "J").escolhe(item);
        EXPECT_TRUE(e.t("RAZAO_SOCIAL_FAVORECIDO").isEmpty()) << item;
        EXPECT_TRUE(e.t("TIPO_PESSOA_FAVORECIDO").isEmpty()) << item;
    }
    Editor dpvat(356, EstadoLinha::Edicao);
    dpvat.escolhe(14);
    EXPECT_EQ(dpvat.t("NUMERO_PARCELA_NOTIFICACAO"), u("5"));
    Editor recibo(356, EstadoLinha::Edicao);
    comConta(recibo).com("TIPO_CONTRIBUINTE", 2).escolhe(3);
    // The paying bank itself becomes the supplier's bank, although none was preset.
    EXPECT_EQ(recibo.v("CODIGO_BANCO_FORNECEDOR").toInt(), 356);
    EXPECT_EQ(recibo.t("CONTA_CORRENTE_FORNECEDOR"), u(""));
    EXPECT_EQ(recibo.t("CODIGO_AGENCIA_FORNECEDOR"), u("0042")) << "only the account is emptied";
    EXPECT_TRUE(recibo.v("TIPO_CONTRIBUINTE").isNull());
}

TEST(EscolhaModalidade, UnibancoAndCitibank) {
    Editor darf(409, EstadoLinha::Insercao);
    // This one item fills the taxpayer type, purpose, revenue code and person type together. The
    // row is new and starts without any of them, so the values come from the choice.
    darf.escolhe(6);
    EXPECT_EQ(darf.t("MODALIDADE_PAGAMENTO"), u("05"));
    EXPECT_EQ(darf.t("TIPO_CONTRIBUINTE"), u("1"));
    EXPECT_EQ(darf.t("FINALIDADE_DOC"), u("6"));
    EXPECT_EQ(darf.t("CODIGO_RECEITA_TRIBUTO"), u("6106"));
    EXPECT_EQ(darf.t("TIPO_PESSOA_FAVORECIDO"), u("F"));

    Editor oct(409, EstadoLinha::Edicao);
    // The purpose starts as "2" and must end empty, even though the row is being edited.
    oct.com("FINALIDADE_DOC", "2").escolhe(2);
    EXPECT_EQ(oct.v("CODIGO_BANCO_FORNECEDOR").toInt(), 409);
    EXPECT_EQ(oct.t("FINALIDADE_DOC"), u(""));

    // The branch survives only the administrative cheque.
    Editor citi(745, EstadoLinha::Edicao);
    // Two choices in a row on one editor. Item 2 keeps branch "003" but clears the compensation
    // code; item 4 then finds that same branch still in the row and clears it.
    citi.com("CODIGO_FILIAL", "003").com("CODIGO_COMPENSACAO", "018").escolhe(2);
    EXPECT_EQ(citi.t("CODIGO_FILIAL"), u("003"));
    EXPECT_TRUE(citi.v("CODIGO_COMPENSACAO").isNull());
    citi.escolhe(4);
    EXPECT_TRUE(citi.v("CODIGO_FILIAL").isNull());
}

TEST(EscolhaModalidade, PixItemsOfItauAndBradescoTakeTheSuppliersKey) {
    struct Caso {
        int banco;
        const char* leiaute;
        int item;
        const char* chaveLinha;
        const char* chave; // after
        const char* tipo;  // after
        const char* pagina;
        const char* controle;
    } casos[] = {
        {341, "", 21, "", "+5564999100001", "01", "tbPIX", "pgFormaLancItau"},
        {341, "", 21, "TYPED@KEY.COM", "TYPED@KEY.COM", "02", "tbPIX", "pgFormaLancItau"},
        {341, "", 22, "TYPED@KEY.COM", "", "", "tbPIX", "pgFormaLancItau"},
        {237, "CNAB 240", 18, "", "+5564999100001", "01", "TabPix", "pgFormaLancBradesco"},
        {237, "CNAB 240", 17, "X", "", "", "TabPix", "pgFormaLancBradesco"},
    };
    for (const auto& c : casos) {
        Editor e(c.banco, EstadoLinha::Edicao, c.leiaute);
        comConta(e)
            .com("CODIGO_BANCO_FORNECEDOR", 341)
            .com("BANCO_CREDITO", "Itaú")
            .com("CHAVE_PIX", u(c.chaveLinha))
            .com("TIPO_CHAVE", c.chaveLinha[0] ? "02" : "")
            .com("PIX_QRCODE", "000201...")
            .escolhe(c.item);
        // Code "45" separates the PIX transfer from the other PIX item. The transfer gives up the
        // QR code and the other item keeps it, the opposite of what happens to the key.
        const bool transferencia = e.t("MODALIDADE_PAGAMENTO") == u("45");
        EXPECT_EQ(e.t("CHAVE_PIX"), u(c.chave)) << c.banco << " " << c.item;
        EXPECT_EQ(e.t("TIPO_CHAVE"), u(c.tipo)) << c.banco << " " << c.item;
        EXPECT_EQ(e.v("PIX_QRCODE").isNull(), transferencia);
        // Both kinds of PIX item drop the supplier's bank, its name and the account columns, all
        // of them filled above.
        EXPECT_TRUE(e.v("CODIGO_BANCO_FORNECEDOR").isNull());
        EXPECT_TRUE(e.t("BANCO_CREDITO").isEmpty());
        for (const char* col : kConta)
            EXPECT_TRUE(e.v(col).isNull()) << col;
        EXPECT_EQ(e.tela.ativa[u(c.controle)], u(c.pagina));
        if (c.banco == 341) {
            // Checked for Itaú alone: its account tab disappears with the PIX items, and the
            // purpose becomes "20" even though the row is being edited.
            EXPECT_FALSE(e.tela.visivel(u("TabCreditoCCItau")));
            EXPECT_EQ(e.t("FINALIDADE_DOC"), u("20"));
        }
    }
    // Contrast with the PIX items: the cheque clears the account number too, but the account tab
    // stays visible.
    Editor cheque(341, EstadoLinha::Edicao);
    comConta(cheque).escolhe(1);
    EXPECT_TRUE(cheque.v("CONTA_CORRENTE_FORNECEDOR").isNull());
    EXPECT_TRUE(cheque.tela.visivel(u("TabCreditoCCItau")));
}

TEST(EscolhaModalidade, PagforDdaPanelAndHsbcIssuingBank) {
    struct Pagfor {
        QVariant banco;
        bool painel;
    } pagfor[] = {{237, false}, {341, true}, {QVariant(), false}};
    for (const auto& c : pagfor) {
        Editor e(237, EstadoLinha::Edicao, "PAGFOR");
        e.com("CODIGO_BANCO_FORNECEDOR", c.banco).escolhe(7);
        EXPECT_EQ(e.tela.visivel(u("Panel14")), c.painel) << c.banco.toString().toStdString();
        EXPECT_EQ(e.tela.ativa[u("PageControl2")], u("TabDDA"));
    }

    struct Hsbc {
        int item;
        QVariant antes;
        QVariant depois;
    } hsbc[] = {
        {7, 399, QVariant()}, {7, 341, 341}, {6, QVariant(), 399}, {0, QVariant(), 399}, {2, 341, 341}};
    for (const auto& c : hsbc) {
        Editor e(399, EstadoLinha::Edicao);
        e.com("CODIGO_BANCO_FORNECEDOR", c.antes).escolhe(c.item);
        EXPECT_EQ(e.v("CODIGO_BANCO_FORNECEDOR"), c.depois) << c.item;
    }
    // The blank item changes nothing.
    Editor branco(399, EstadoLinha::Edicao);
    branco.com("MODALIDADE_PAGAMENTO", "01").escolhe(8);
    // Checking the writes as well as the value also rules out "01" being written over itself.
    EXPECT_TRUE(branco.linha.escritas.empty());
    EXPECT_EQ(branco.t("MODALIDADE_PAGAMENTO"), u("01"));
}

TEST(EscolhaModalidade, LookupCombosCopyTheShownDescriptionWhileEditing) {
    for (int banco : {41, 422, 637, 756}) {
        Editor e(banco, EstadoLinha::Edicao);
        // These banks pass item -1 and the text shown in the combo, so the description comes from
        // that text and not from a position in a fixed list.
        e.com("MODALIDADE_PAGAMENTO", "03").escolhe(-1, "DOC/TED");
        EXPECT_EQ(e.t("DESCRICAO_MODALIDADE"), u("DOC/TED")) << banco;
        // A row that is only being viewed must not change, so the old description survives the
        // same call.
        Editor consulta(banco, EstadoLinha::Consulta);
        consulta.com("DESCRICAO_MODALIDADE", "antes").escolhe(-1, "DOC/TED");
        EXPECT_EQ(consulta.t("DESCRICAO_MODALIDADE"), u("antes")) << banco;
    }
}

TEST(EscolhaModalidade, BanrisulChamberOffersPixOnlyForThePixTransfer) {
    struct Caso {
        bool safra;
        int item;
        const char* codigo;
        bool recusa;
        bool limpaChave;
    } casos[] = {
        {false, 2, "41", true, true},
        {false, 2, "45", false, false},
        {false, 1, "41", false, true},
        {true, 2, "41", false, true}, // Safra's third item is "CC", not PIX
    };
    for (const auto& c : casos) {
        Editor e(c.safra ? 422 : 41, EstadoLinha::Edicao);
        e.com("MODALIDADE_PAGAMENTO", u(c.codigo)).com("CHAVE_PIX", "K").com("TIPO_CHAVE", "04");
        // Built by hand because the chamber click does not go through escolhe(). It works on the
        // editor's own row and screen, which are read again below.
        Pagina p{e.tela, e.linha, e.ctx, {}, {}};
        Resposta r = camaraCompensacaoClicada(p, c.safra, true, c.item);
        EXPECT_EQ(r.recusada, c.recusa) << c.codigo;
        EXPECT_EQ(e.v("CHAVE_PIX").isNull(), c.limpaChave) << c.codigo;
        if (c.recusa) {
            ASSERT_EQ(r.mensagens.size(), 1u);
            EXPECT_EQ(r.mensagens.front().legenda, u(".:: Opção Não Disponível ::."));
            EXPECT_EQ(
                r.mensagens.front().texto,
                u("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""));
        }
        if (!c.safra) {
            // The key type box follows the chosen item, not the outcome: it is enabled for item 2
            // even when that choice has just been refused.
            EXPECT_EQ(e.tela.habilitado(u("ckb_Banrisul_tipo_chave_pix")), c.item == 2);
        }
    }
}

TEST(EscolhaModalidade, DefaultsOnLeavingPagforAndHsbcControls) {
    struct Caso {
        const char* controle;
        const char* coluna;
        QVariant antes;
        QVariant depois;
        const char* foco;
    } casos[] = {
        {"AdrockDBDateTimeEdit4", "CAMPO_LIVRE", u("D"), u("D"), "AdrockRadioGroup2"},
        {"AdrockDBDateTimeEdit4", "CAMPO_LIVRE", u("X"), u("C"), "AdrockRadioGroup2"},
        {"AdrockDBDateTimeEdit4", "CAMPO_LIVRE", QVariant(), u("C"), "AdrockRadioGroup2"},
        {"AdrockRadioGroup3", "TIPO_CONTA", u("2"), u("01"), "AdrockDBRadioGroup1"},
        {"AdrockRadioGroup3", "TIPO_CONTA", u("12"), u("12"), ""},
        {"AdrockRadioGroup2", "FINALIDADE_DOC", QVariant(), 1, "AdrockRadioGroup3"},
        {"DBEdit5", "FINALIDADE_DOC", QVariant(), 20, ""},
        {"AdrockDBRadioGroup6", "FINALIDADE_DOC", u("10"), u("10"), ""},
    };
    for (const auto& c : casos) {
        Editor e(237, EstadoLinha::Edicao, "PAGFOR");
        e.com(c.coluna, c.antes);
        Pagina p{e.tela, e.linha, e.ctx, {}, {}};
        Resposta r = saiControleModalidade(p, u(c.controle));
        EXPECT_EQ(e.v(c.coluna), c.depois) << c.controle;
        EXPECT_EQ(r.foco, u(c.foco)) << c.controle;
    }
}
