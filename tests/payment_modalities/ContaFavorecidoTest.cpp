// The favoured party's bank on the ERP tables: the default statement and its fallbacks, the bank exits that
// fill, clear or refuse, the paying bank by remittance flag and layout, the Citibank branch, the supplier
// write-back of both kinds with its log, and QR-code texts kept byte for byte. Runs on either driver.
#include <gtest/gtest.h>

#include "payment_modalities/favoured_account/AtualizaFornecedor.h"
#include "payment_modalities/favoured_account/ContaFavorecido.h"
#include "support/ErpTestDatabase.h"

using namespace erp::payment_modalities;
using erp::test::ErpTestDatabase;

namespace {

// The literals hold UTF-8 bytes, so "Itaú" has to be decoded as UTF-8; read as Latin-1 the ú would
// become two characters and the comparisons with names and messages would fail.
QString u(const char* t) {
    return QString::fromUtf8(t);
}

// Names go in upper case and without the colon, while the SQL may write them in lower case: {"C",
// 501} fills :c and {"ID", 50} fills :id.
erp::db::Binds b(std::initializer_list<std::pair<const char*, QVariant>> v) {
    erp::db::Binds r;
    for (const auto& [k, x] : v)
        r.set(QString::fromLatin1(k), x);
    return r;
}

// Google Test builds a new fixture for each TEST_F and runs SetUp on it, so a test may change
// supplier 501 without disturbing the next. Inside one test the rows persist from one table case
// to the next, and loops that write must allow for that.
class ContaFavorecido : public ::testing::Test {
protected:
    ErpTestDatabase db;
    // Has to stay below db: members are initialised in the order they are declared, and this one
    // takes the database from db.
    ConsultasBanco consultas{db.database()};

    void SetUp() override {
        // The rows are chosen so that each source of the favoured bank gives a different answer.
        // Title 100 has 237 on its payment row and 341 on its supplier. Supplier 502 has no bank
        // but three accounts, and account 12 goes in before 11, so a lookup that took insertion
        // order instead of the lowest active id would return 237 rather than 1.
        for (const char* sql : {
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, "
                 "LEIAUTE_PAGFOR)"
                 " VALUES (1, 'Banco do Brasil S.A.', 1, 'CNAB 240')",
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, "
                 "LEIAUTE_PAGFOR)"
                 " VALUES (237, 'Banco Bradesco S.A.', 1, 'PAGFOR')",
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, "
                 "LEIAUTE_PAGFOR)"
                 " VALUES (341, 'Itaú Unibanco S.A.', 1, 'CNAB 240')",
                 // Registered, no remittance; remittance without a layout.
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR) VALUES (104, 'Caixa', "
                 "'CNAB 240')",
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO)"
                 " VALUES (422, 'Banco Safra S.A.', 1)",
                 // 501 has a bank of its own; 502 only its entity's accounts; 503 nothing.
                 "INSERT INTO TORQA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CODIGO_BANCO, "
                 "CODIGO_AGENCIA,"
                 " DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE, TIPO_CHAVE, CHAVE_PIX)"
                 " VALUES (501, 1, 341, '0042', '1', '001234', '9', '01', '+5564999100001')",
                 "INSERT INTO TORQA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (502, 2)",
                 "INSERT INTO TORQA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (503, 3)",
                 "INSERT INTO TORQA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE,"
                 " CODIGO_BANCO, ATIVA) VALUES (10, 2, 237, 0)",
                 "INSERT INTO TORQA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE,"
                 " CODIGO_BANCO, ATIVA) VALUES (12, 2, 237, 1)",
                 "INSERT INTO TORQA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE,"
                 " CODIGO_BANCO, ATIVA) VALUES (11, 2, 1, 1)",
                 "INSERT INTO TORQA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR) VALUES "
                 "(100, 501)",
                 "INSERT INTO TORQA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR) VALUES "
                 "(200, 502)",
                 "INSERT INTO TORQA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR) VALUES "
                 "(300, 503)",
                 "INSERT INTO TORQA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, "
                 "SEQUENCIAL_TITULO_PAGAR,"
                 " CODIGO_BANCO_FORNECEDOR, MODALIDADE_PAGAMENTO) VALUES (1, 100, 237, '01')",
             })
            db.exec(u(sql));
    }

    // The column name is pasted into the text because a bind can stand for a value but not for an
    // identifier; pass only literals here. The supplier code is bound. The default, 501, is the
    // supplier the write-back tests change.
    QVariant fornecedor(const char* coluna, int codigo = 501) {
        return db.scalar(QStringLiteral("SELECT %1 FROM TORQA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :c")
                             .arg(QString::fromLatin1(coluna)),
                         b({{"C", codigo}}));
    }
};

// Stands in for the form: the screen, the current row and the context that an exit works on. The
// tests call an exit with pagina() and then read the outcome from tela and linha, so a Tela1 must
// outlive the page made from it.
struct Tela1 {
    Tela tela;
    Linha linha;
    Contexto ctx;
    explicit Tela1(EstadoLinha estado) { ctx.estado = estado; }
    Pagina pagina() { return Pagina{tela, linha, ctx, {}, {}}; }
    QString t(const char* c) const { return linha.texto(u(c)); }
};

} // namespace

// Tells three outcomes apart: no value when the title does not exist, a null value when the title
// exists but no source has a bank, and otherwise the bank. Row 99 belongs to no title, so asking
// for it skips the stored row: title 100 gives 237 with row 1 and 341 with row 99.
TEST_F(ContaFavorecido, DefaultBankIsTheRowsThenTheSuppliersThenTheFirstActiveAccount) {
    struct Caso {
        int titulo;
        int modalidade;
        std::optional<int> banco; // nullopt: no row; 0: a row without a bank
    } casos[] = {
        {100, 1, 237},  // stored on the row
        {100, 99, 341}, // the supplier's
        {200, 99, 1},   // the entity's first active account (lowest id), not the inactive one
        {300, 99, 0},   // nothing anywhere: one row, no bank
        {12345, 99, std::nullopt},
    };
    for (const auto& c : casos) {
        auto r = consultas.bancoFavorecidoPadrao(c.titulo, c.modalidade);
        // Stops the test on a mismatch, because the lines below dereference both optionals on the
        // strength of this equality.
        ASSERT_EQ(r.has_value(), c.banco.has_value()) << c.titulo;
        if (!r) continue;
        // Zero is the table's own mark for "row found, bank null". It is checked with isNull,
        // since toInt would also turn a null into 0 and hide the difference.
        if (*c.banco == 0)
            EXPECT_TRUE(r->isNull()) << c.titulo;
        else
            EXPECT_EQ(r->toInt(), *c.banco) << c.titulo;
    }
    // A text in the key is bound, never read as SQL.
    EXPECT_FALSE(consultas.bancoFavorecidoPadrao(u("100 OR 1=1"), 1).has_value());
    // The text begins with a registered code, so either pasting it into the SQL or cutting it down
    // to its leading digits would bring back a name.
    EXPECT_TRUE(consultas.nomeBanco(u("341 OR 1=1")).isEmpty());
}

// A paying bank needs both the remittance flag and a layout. 104 has only the layout, 422 only the
// flag and 999 is not registered, and all three are refused. Zero and null count as no bank
// chosen: they are accepted and leave no bank tab showing.
TEST_F(ContaFavorecido, PayingBankByRemittanceFlagAndLayout) {
    struct Caso {
        QVariant banco;
        bool recusa;
        const char* leiaute;
        const char* aba;
    } casos[] = {
        {341, false, "CNAB 240", "TabItau"},
        {237, false, "PAGFOR", "TabBradesco"},
        {104, true, "", ""},
        {422, true, "", ""},
        {999, true, "", ""},
        {0, false, "", ""},
        {QVariant(), false, "", ""},
    };
    for (const auto& c : casos) {
        Tela1 e(EstadoLinha::Insercao);
        // Title 100 has no row 7, so the favoured bank cannot come from row 1's 237 and falls to
        // supplier 501's own 341, as expected further down.
        e.linha.valores = {{u("CODIGO_BANCO_MODALIDADE"), c.banco},
                           {u("SEQUENCIAL_TITULO_PAGAR"), 100},
                           {u("ID_TITULO_PAGAR_MODALIDADE"), 7}};
        // Every bank tab starts visible, so the check after the exit proves that the other tabs
        // were hidden and not merely never shown.
        for (const auto& [aba, legenda] : tabsBancos())
            e.tela.mostra(aba, true);
        Pagina p = e.pagina();
        // Starts with a text that is no layout, so an exit that failed to set it for an accepted
        // bank would be noticed.
        QString leiaute = u("antes");
        Resposta r = saiBancoPagador(p, consultas, false, leiaute);
        EXPECT_EQ(r.recusada, c.recusa) << c.banco.toInt();
        QStringList visiveis;
        for (const auto& [aba, legenda] : tabsBancos())
            if (e.tela.visivel(aba)) visiveis << aba;
        // An empty aba, seen by its first character being the terminator, means that no tab at all
        // may remain visible.
        EXPECT_EQ(visiveis, c.aba[0] ? QStringList{u(c.aba)} : QStringList()) << c.banco.toInt();
        if (c.recusa) {
            // Asserted rather than expected, because front() on an empty list is undefined.
            ASSERT_EQ(r.mensagens.size(), 1u);
            EXPECT_EQ(r.mensagens.front().texto, u("Banco não Localizado! Por favor, verifique!"));
            EXPECT_EQ(r.foco, u("DBEdit2"));
        } else if (c.banco.toInt() != 0) {
            EXPECT_EQ(leiaute, u(c.leiaute));
            EXPECT_EQ(e.t("CODIGO_BANCO_FORNECEDOR"), u("341")) << "a new row takes the supplier's bank";
            EXPECT_EQ(e.t("BANCO_CREDITO"), u("Itaú Unibanco S.A."));
        }
    }
}

// The paying bank is valid throughout, so only the favoured bank varies. With row 1 storing 237
// and the screen showing 1, editing restores 237, inserting keeps the typed 1, and read-only
// leaves 1 even while editing. An insertion with the field empty takes the default, 237.
TEST_F(ContaFavorecido, PayingBankExitAndTheFavouredBankOnScreen) {
    struct Caso {
        EstadoLinha estado;
        QVariant naTela;
        bool somenteLeitura;
        QVariant depois;
    } casos[] = {
        // An existing row gets its stored bank back, over one changed on screen and not saved.
        {EstadoLinha::Edicao, 1, false, 237},
        {EstadoLinha::Insercao, 1, false, 1},
        {EstadoLinha::Insercao, QVariant(), false, 237},
        {EstadoLinha::Edicao, 1, true, 1},
    };
    for (const auto& c : casos) {
        Tela1 e(c.estado);
        e.linha.valores = {{u("CODIGO_BANCO_MODALIDADE"), 341},
                           {u("SEQUENCIAL_TITULO_PAGAR"), 100},
                           {u("ID_TITULO_PAGAR_MODALIDADE"), 1},
                           {u("CODIGO_BANCO_FORNECEDOR"), c.naTela}};
        Pagina p = e.pagina();
        QString leiaute;
        EXPECT_FALSE(saiBancoPagador(p, consultas, c.somenteLeitura, leiaute).recusada);
        EXPECT_EQ(e.linha.numero(u("CODIGO_BANCO_FORNECEDOR")), c.depois.toDouble());
        // The name must follow whichever bank the row ends with, in the read-only case too, where
        // the code itself is left alone.
        EXPECT_EQ(e.t("BANCO_CREDITO"), consultas.nomeBanco(c.depois));
        EXPECT_EQ(e.t("BANCO_MODALIDADE"), u("Itaú Unibanco S.A."));
    }
}

// The same input ends differently by edit. Unknown 999 clears the name silently in the Itau edit,
// clears it with a message but no refusal in the Bradesco one, and is refused in DBEdit156. An
// empty code clears the name in the Itau edit, yet dbeCodBancoForn and DBEdit156 leave it, and two
// spaces count as empty.
TEST_F(ContaFavorecido, FavouredBankExitsFillClearOrRefuse) {
    struct Caso {
        const char* edit;
        QVariant banco;
        const char* texto;
        const char* nome; // nullptr: the exit leaves the name as it was
        bool recusa;
        const char* mensagem;
    } casos[] = {
        {"dbeCodBancoFornItau", 341, "341", "Itaú Unibanco S.A.", false, ""},
        {"dbeCodBancoFornItau", QVariant(), "", "", false, ""},
        {"dbeCodBancoFornItau", 999, "999", "", false, ""},
        {"dbeCodBancoFornBradesco", 999, "999", "", false, "Banco não encontrado. Verifique!"},
        {"dbeCodBancoForn", QVariant(), "", nullptr, false, ""},
        {"DBEdit6", 0, "0", nullptr, false, ""},
        {"DBEdit156", QVariant(), "  ", nullptr, false, ""},
        {"DBEdit156", 999, "999", "", true, "Banco do Fornecedor não Localizado! Por favor, verifique!"},
        {"edtBanrisulBancoFornecedor", 237, "237", "Banco Bradesco S.A.", false, ""},
        {"edtSafraBancoFornecedor", 998, "998", "", true,
         "Banco do Fornecedor não Localizado! Por favor, verifique!"},
    };
    for (const auto& c : casos) {
        Tela1 e(EstadoLinha::Edicao);
        // The name starts as "antes" so that a name left alone can be told from one that was
        // cleared.
        e.linha.valores = {{u("CODIGO_BANCO_FORNECEDOR"), c.banco}, {u("BANCO_CREDITO"), u("antes")}};
        Pagina p = e.pagina();
        Resposta r = saiBancoFavorecido(p, u(c.edit), u(c.texto), consultas);
        EXPECT_EQ(e.t("BANCO_CREDITO"), c.nome ? u(c.nome) : u("antes")) << c.edit << " " << c.texto;
        EXPECT_EQ(r.recusada, c.recusa) << c.edit;
        EXPECT_EQ(r.mensagens.empty() ? QString() : r.mensagens.front().texto, u(c.mensagem)) << c.edit;
        // Focus returns to the edit whenever there is a message, even in the Bradesco case, which
        // is not refused.
        if (c.mensagem[0]) {
            EXPECT_EQ(r.foco, u(c.edit));
        }
    }
    // Banco do Brasil to Banco do Brasil goes without a chamber; another bank keeps it.
    for (int banco : {1, 237}) {
        Tela1 e(EstadoLinha::Edicao);
        e.linha.valores = {{u("CODIGO_BANCO_FORNECEDOR"), banco}, {u("CODIGO_COMPENSACAO"), u("018")}};
        Pagina p = e.pagina();
        saiBancoFavorecido(p, u("dbeCodBancoForn"), QString::number(banco), consultas);
        EXPECT_EQ(e.t("CODIGO_COMPENSACAO"), banco == 1 ? QString() : u("018"));
    }
}

// Branch codes are text with leading zeros. An unknown code, an empty one and one containing a
// quote all give an empty name; the last would upset the statement or match other rows if it were
// pasted into the SQL.
TEST_F(ContaFavorecido, CitibankBranchName) {
    struct Caso {
        const char* filial;
        const char* nome;
    } casos[] = {
        {"003", "RIO DE JANEIRO"}, {"016", "RIBEIRÃO PRETO"}, {"999", ""}, {"", ""}, {"' OR 1=1 --", ""}};
    for (const auto& c : casos) {
        Tela1 e(EstadoLinha::Edicao);
        e.linha.valores = {{u("CODIGO_FILIAL"), u(c.filial)}};
        EXPECT_EQ(nomeFilialCitibank(e.pagina(), consultas), u(c.nome)) << c.filial;
    }
}

namespace {
// A valid account write-back for supplier 501. Against the seeded supplier it changes the bank,
// the account digit and, with the values used below, the agency and the account, while the agency
// digit stays "1". Tests copy it and spoil one field at a time.
DadosAtualizacao conta(const char* agencia, const char* contaCorrente) {
    DadosAtualizacao d;
    d.fornecedor = 501;
    // Zero means no separate favoured party; the refusal test puts 77 here and the supplier is
    // then left alone.
    d.favorecido = 0;
    d.bancoPagador = 341;
    d.modalidade = u("01");
    d.idModalidade = 1;
    d.banco = 237;
    d.agencia = u(agencia);
    d.digitoAgencia = u("1");
    d.conta = u(contaCorrente);
    d.digitoConta = u("X");
    return d;
}
} // namespace

TEST_F(ContaFavorecido, WriteBackOfTheAccountKeepsLeadingZerosAndLogsTheChange) {
    EXPECT_EQ(perguntaAtualizaFornecedor(),
              u("Confirma a atualização dos dados referente \r a banco, agência e "
                "conta-corrente no cadastro do fornecedor?"));
    Resposta r = atualizaFornecedor(db.database(), conta("0007", "000123"));
    EXPECT_FALSE(r.recusada);
    ASSERT_EQ(r.mensagens.size(), 1u);
    EXPECT_EQ(r.mensagens.front().texto, u("Dados atualizados!"));
    EXPECT_EQ(fornecedor("CODIGO_BANCO").toInt(), 237);
    // Compared as text, since toInt would accept "7" as well as "0007" and miss a lost zero.
    EXPECT_EQ(fornecedor("CODIGO_AGENCIA").toString(), u("0007"));
    EXPECT_EQ(fornecedor("CONTA_CORRENTE_FORNECEDOR").toString(), u("000123"));
    EXPECT_EQ(fornecedor("DIGITO_CONTA_CORRENTE").toString(), u("X"));
    EXPECT_EQ(fornecedor("CHAVE_PIX").toString(), u("+5564999100001")) << "the key is not touched";

    // One log row per changed column (the agency digit stayed "1").
    EXPECT_EQ(db.count(u("TORQA_MAT.FORNECEDOR_CONTA_LOG")), 4);
    // Reads one field of the log row for a column. A single value is enough because the database
    // is new and this write-back logs each changed column once.
    auto log = [&](const char* coluna, const char* campo) {
        return db.scalar(QStringLiteral("SELECT %1 FROM TORQA_MAT.FORNECEDOR_CONTA_LOG WHERE COLUNA = :c")
                             .arg(QString::fromLatin1(campo)),
                         b({{"C", u(coluna)}}));
    };
    EXPECT_EQ(log("CODIGO_BANCO", "VALOR_ANTERIOR").toString(), u("341"));
    EXPECT_EQ(log("CODIGO_BANCO", "VALOR_NOVO").toString(), u("237"));
    EXPECT_EQ(log("CODIGO_AGENCIA", "VALOR_ANTERIOR").toString(), u("0042"));
    EXPECT_EQ(log("CODIGO_AGENCIA", "VALOR_NOVO").toString(), u("0007"));
    EXPECT_EQ(log("CODIGO_AGENCIA", "USUARIO").toString(), u("TESTE"));
    EXPECT_EQ(log("CODIGO_AGENCIA", "ID_TITULO_PAGAR_MODALIDADE").toInt(), 1);
    EXPECT_FALSE(log("CODIGO_AGENCIA", "DATA_ALTERACAO").isNull());
}

// Each case differs from a valid write-back in one respect, so the refusal can only come from
// that. All of them share one database, which works because none may write: a case that did would
// also break the agency and log checks of those after it.
TEST_F(ContaFavorecido, WriteBackRefusalsWriteNothing) {
    const QString falha = u("Não foi possível atualizar os dados no cad. do forncedor!");
    struct Caso {
        const char* nome;
        DadosAtualizacao d;
    };
    DadosAtualizacao letras = conta("12A4", "000123"), letrasConta = conta("0007", "12-3"),
                     favorecido = conta("0007", "1"), leitura = conta("0007", "1"),
                     travado = conta("0007", "1"), semFornecedor = conta("0007", "1"),
                     bancoTexto = conta("0007", "1");
    favorecido.favorecido = 77;
    leitura.somenteLeitura = true;
    travado.travado = true;
    semFornecedor.fornecedor = 9999;
    // Starts with digits on purpose: a lenient conversion to 34 would let it through.
    bancoTexto.banco = u("34x");
    const Caso casos[] = {
        {"agency letters", letras}, {"account dash", letrasConta}, {"favoured party", favorecido},
        {"read-only", leitura},     {"locked", travado},           {"no such supplier", semFornecedor},
        {"bank text", bancoTexto}};
    for (const auto& c : casos) {
        Resposta r = atualizaFornecedor(db.database(), c.d);
        EXPECT_TRUE(r.recusada) << c.nome;
        ASSERT_EQ(r.mensagens.size(), 1u) << c.nome;
        EXPECT_EQ(r.mensagens.front().texto, falha) << c.nome;
        EXPECT_EQ(fornecedor("CODIGO_AGENCIA").toString(), u("0042")) << c.nome;
        EXPECT_EQ(db.count(u("TORQA_MAT.FORNECEDOR_CONTA_LOG")), 0) << c.nome;
    }
    // The permission check can be asked on its own, before any write, and agrees with the refusal
    // above.
    EXPECT_FALSE(atualizaFornecedorPermitido(favorecido));
    EXPECT_TRUE(atualizaFornecedorPermitido(conta("1", "1")));
}

// Paying bank and payment code together decide what is written. 341 with "45" writes the PIX key,
// but 341 with "03" or 33 with "45" writes the account, even though a key was supplied each time.
TEST_F(ContaFavorecido, WriteBackOfAPixKeyByBankAndCode) {
    struct Caso {
        int banco;
        const char* codigo;
        int item;
        const char* chave;
        bool pix;
    } casos[] = {
        {341, "45", 1, "joao@fazenda.com.br", true},
        {237, "47", 3, "123e4567-e12b-12d1-a456-426655440000", true},
        {41, "45", 2, "11222333000181", true},
        {637, "45", 0, "+5564988887777", true},
        {33, "45", 1, "x@y", false}, // not a PIX bank here: the account goes
        {341, "03", 1, "x@y", false},
    };
    for (const auto& c : casos) {
        // Puts back the key and the agency before each case. Without it the account cases, which
        // expect the old key, would find the one written by the case before.
        db.exec(u("UPDATE TORQA_MAT.FORNECEDOR SET TIPO_CHAVE = '01', CHAVE_PIX = '+5564999100001',"
                  " CODIGO_AGENCIA = '0042' WHERE CODIGO_FORNECEDOR = 501"));
        DadosAtualizacao d = conta("0777", "1");
        d.bancoPagador = c.banco;
        d.modalidade = u(c.codigo);
        d.itemTipoChave = c.item;
        // The list item counts from zero and the stored type from one: item 3 becomes "04".
        d.tipoChave = QStringLiteral("0%1").arg(c.item + 1);
        d.chavePix = u(c.chave);
        Resposta r = atualizaFornecedor(db.database(), d);
        EXPECT_FALSE(r.recusada) << c.banco << c.codigo;
        EXPECT_EQ(r.mensagens.empty(), c.pix) << "a key is written without a box";
        if (c.pix) {
            // The key is stored in upper case, so 123e4567-e12b-... comes back as
            // 123E4567-E12B-....
            EXPECT_EQ(fornecedor("CHAVE_PIX").toString(), u(c.chave).toUpper());
            EXPECT_EQ(fornecedor("TIPO_CHAVE").toString(), d.tipoChave);
            // The agency passed was 0777; finding 0042 shows that a PIX write-back leaves the
            // account columns alone.
            EXPECT_EQ(fornecedor("CODIGO_AGENCIA").toString(), u("0042"));
        } else {
            EXPECT_EQ(fornecedor("CHAVE_PIX").toString(), u("+5564999100001"));
            EXPECT_EQ(fornecedor("CODIGO_AGENCIA").toString(), u("0777"));
        }
    }
    // A key that does not fit its type: the check's box, then the failure; nothing written.
    DadosAtualizacao ruim = conta("1", "1");
    // conta() already sets the paying bank to 341, so changing the code to "45" is enough to take
    // the PIX path, where the key is checked against its type.
    ruim.modalidade = u("45");
    ruim.itemTipoChave = 1;
    ruim.tipoChave = u("02");
    ruim.chavePix = u("sem-arroba");
    // Counted beforehand because the loop above has already logged changes; only an unchanged
    // total shows that this attempt added nothing.
    const int logs = db.count(u("TORQA_MAT.FORNECEDOR_CONTA_LOG"));
    Resposta r = atualizaFornecedor(db.database(), ruim);
    EXPECT_TRUE(r.recusada);
    ASSERT_EQ(r.mensagens.size(), 2u);
    EXPECT_EQ(r.mensagens[0].texto, u("O padrão do Tipo Chave E-mail está incorreto\nFavor verificar."));
    EXPECT_EQ(r.mensagens[1].texto, u("Não foi possível atualizar os dados no cad. do forncedor!"));
    EXPECT_EQ(db.count(u("TORQA_MAT.FORNECEDOR_CONTA_LOG")), logs);
}

namespace {
// CRC-16/CCITT-FALSE over the text up to and including "6304", as the BR Code carries it.
QString crcBrCode(const QByteArray& dados) {
    quint16 crc = 0xFFFF;
    for (char ch : dados) {
        // The byte enters at the high end because the loop below takes bits from the top, testing
        // bit 15 before each shift pushes it out.
        crc ^= quint16(quint8(ch)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    // Padded to four digits, so 0x00A3 gives "00A3"; crcValido takes exactly the last four bytes
    // and a shorter text would never match.
    return QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}
// Recomputes the checksum over everything but the last four bytes. For a code ending in "63041D3D"
// the sum covers the text through "6304" and is compared with "1D3D". The size test comes first so
// that a text with nothing before the checksum fails.
bool crcValido(const QString& codigo) {
    const QByteArray b = codigo.toUtf8();
    return b.size() > 4 && crcBrCode(b.left(b.size() - 4)) == QString::fromLatin1(b.right(4));
}
} // namespace

TEST_F(ContaFavorecido, QrCodeTextsAreStoredByteForByte) {
    // The central bank's static example, and a dynamic one with a location URL, a txid and a line break
    // a reader may leave in it.
    QString dinamico = u("00020101021226830014br.gov.bcb.pix2561qrpix.bcb.gov.br/pix/v2/cobv/"
                         "9d36b84fc70b478fb95c12729b90ca25520400005303986540510.005802BR5913Fulano de Tal"
                         "6008BRASILIA62290525mpqrinter16360457\r\n  xY  6304");
    // Appended last, as the sum has to cover the line break and the runs of spaces too. If storage
    // trimmed or altered any of them, the checksum read back would no longer match.
    dinamico += crcBrCode(dinamico.toUtf8());
    const QString codigos[] = {
        u("00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR"
          "5913Fulano de Tal6008BRASILIA62070503***63041D3D"),
        dinamico,
    };
    // Begins well above row 1, which SetUp inserted, and goes up by one for each code so the ids
    // stay distinct.
    int id = 50;
    for (const QString& qr : codigos) {
        // Checked before storing, so that a failure after the read points to the storage and not
        // to the sample.
        ASSERT_TRUE(crcValido(qr));
        // The code goes in as a bind, which keeps its line break and spaces out of the SQL text.
        db.exec(u("INSERT INTO TORQA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE,"
                  " SEQUENCIAL_TITULO_PAGAR, MODALIDADE_PAGAMENTO, PIX_QRCODE) VALUES (:id, 100, '47', :qr)"),
                b({{"ID", id}, {"QR", qr}}));
        const QString lido = db.scalar(u("SELECT PIX_QRCODE FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE"
                                         " WHERE ID_TITULO_PAGAR_MODALIDADE = :id"),
                                       b({{"ID", id}}))
                                 .toString();
        // Compares bytes rather than a tidied text: a "\r\n" returned as "\n", or two spaces
        // returned as one, counts as a failure.
        EXPECT_EQ(lido.toUtf8(), qr.toUtf8());
        EXPECT_TRUE(crcValido(lido));
        ++id;
    }
}
