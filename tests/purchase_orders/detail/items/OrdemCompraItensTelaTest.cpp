// The order item entry dialog on a temporary database: driven as the order detail drives it, through
// NovoRegistro and AlteraRegistro on the detail's item statements.
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

#include "forms/ScreenKit.h"
#include "forms/U_PesquisaGlobal5.h"
#include "module/Library.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbMemo.h"
#include "purchase_orders/detail/OrdemCompraDetalheSql.h"
#include "purchase_orders/detail/items/OrdemCompraItensRegras.h"
#include "purchase_orders/detail/items/U_OrdemCompraItens.h"
#include "support/ErpTestDatabase.h"
#include "support/ModalStep.h"
#include "support/ScriptedDialogs.h"

namespace erp::test {
namespace {

namespace po = purchase_orders;
using ui::MsgDlgType;

// Matches the ID_ORDEM_COMPRA_GADO of the seeded item 900. It also feeds the query parameter and
// OnNewRecord, so changing it alone would leave the alteration tests without a current item.
constexpr double kOrdem = 77;

// Each test gets its own database with one stored item, 900: species 1, quantity 20, average
// weight 17.5 and price 310. The query `itens` stands in for the detail's item list. `roda` opens
// the dialog on it, the test's lambda works inside the open dialog through `campo` and the
// buttons, and `gravado` then reads the table to tell what was really saved.
class ItensTela : public ::testing::Test {
protected:
    ItensTela() {
        // Species 5 is inactive and no species 9 exists; the refusal cases and the search count
        // rely on both.
        for (const char* s : {"INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO) "
                              "VALUES (1, 'Boi', 'M', 1)",
                              "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO) "
                              "VALUES (2, 'Vaca', 'F', 1)",
                              "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO) "
                              "VALUES (5, 'Bezerro', 'M', 0)",
                              "INSERT INTO TORQA_PEC.RACA (CODIGO_RACA, DESCRICAO) VALUES (1, 'Nelore')",
                              "INSERT INTO TORQA_PEC.RACA (CODIGO_RACA, DESCRICAO) VALUES (2, 'Angus')",
                              "INSERT INTO TORQA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO,"
                              " ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO, QUANTIDADE, PESO_MEDIO, VALOR_ARROBA,"
                              " FORMA_PAGAMENTO) VALUES (900, 77, 1, 20, 17.5, 310, 'VI')"})
            banco.exec(QString::fromUtf8(s));
        // The module receives the test session here, before a dialog is built; ModuleUnload in the
        // destructor is the counterpart.
        ModuleLoad();
        DBSync(0, banco.session().handle(), 0);
        forms::setUpQuery(itens, "Q_Item_Ordem_Compra_Gado", po::sql::detalhe::Itens, &fonte);
        // Item changes reach the table through these insert, update and delete statements, so a
        // saving test exercises the detail's own SQL too.
        forms::setUpCachedUpdates(itens, atualiza, po::sql::detalhe::ItemInsere,
                                  po::sql::detalhe::ItemModifica, po::sql::detalhe::ItemExclui);
        // As the order detail declares it.
        itens.DeclareFieldType(QStringLiteral("Quantidade"), db::FieldType::Float);
        // The key and the order number come from this handler and not from the dialog. The first
        // new item gets 901 and the next one 902.
        itens.OnNewRecord = [this](db::DataSet& d) {
            d.FieldByName(QStringLiteral("ID_ITEM_ORDEM_COMPRA_GADO"))->SetAsFloat(proximoItem++);
            d.FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->SetAsFloat(kOrdem);
        };
        // The parameter is set before Open because it selects which order's items are loaded.
        itens.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(kOrdem);
        itens.Open();
    }
    ~ItensTela() override {
        // The query is closed while the module is still loaded; the members themselves are
        // destroyed only after this body.
        itens.Close();
        ModuleUnload();
    }

    // Runs `passo` inside the dialog opened for a new item (or to alter the current one).
    bool roda(const ContextoItensOrdemCompra& c, bool novo,
              const std::function<void(TF_OrdemCompraItens&)>& passo) {
        // The step is armed before the dialog opens, because NovoRegistro and AlteraRegistro hold
        // this thread until the dialog closes. `passo` therefore has to finish the dialog, through
        // B_Grava or B_Sair.
        TF_OrdemCompraItens dialogo(&fonte, c);
        ModalStep<TF_OrdemCompraItens> step([&](TF_OrdemCompraItens& f) { passo(f); });
        if (novo)
            dialogo.NovoRegistro(itens);
        else
            dialogo.AlteraRegistro(itens);
        // False means the dialog never came up and none of the checks in `passo` ran, so callers
        // assert this result.
        return step.ran();
    }

    // Reads and writes the current row of the dataset the dialog edits. Setting a field this way
    // does not run the edit's exit handler, so tests call that themselves.
    db::Field* campo(const char* nome) { return itens.FieldByName(QString::fromUtf8(nome)); }
    // Reads the table directly, so a value that is only in the dataset's edit buffer does not show
    // here. The column is put into the text because a bind cannot name a column.
    QVariant gravado(const char* coluna, int item) {
        return banco.scalar(QStringLiteral("SELECT %1 FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO"
                                           " WHERE ID_ITEM_ORDEM_COMPRA_GADO = %2")
                                .arg(QString::fromUtf8(coluna))
                                .arg(item));
    }
    // Runs the species exit as leaving the code does; false when it refused.
    static bool saiEspecie(TF_OrdemCompraItens& f) {
        // Stays false when DBEdit1Exit is left by an exception, since the assignment after it is
        // skipped; runHandler keeps that exception from ending the test.
        bool passou = false;
        ui::runHandler([&] {
            f.DBEdit1Exit();
            passou = true;
        });
        return passou;
    }

    // Declared first so that it is destroyed last: the dataset, its source and its update
    // statements go away while the database still exists.
    ErpTestDatabase banco;
    ScopedDialogs dialogos;
    db::Query itens;
    db::DataSource fonte;
    db::UpdateSQL atualiza;
    // Follows the seeded item 900; the tests name 901 and 902 literally, so the start value and
    // the seed change together.
    int proximoItem = 901;
};

// An approved order (AP) shows the justification memo and the taller dialog. The item is filled as
// a user would fill it, and each column is then compared in the table.
TEST_F(ItensTela, IncluiItemDeOrdemAprovadaComJustificativa) {
    ContextoItensOrdemCompra c;
    c.unidadeCompra = QStringLiteral("KG");
    c.situacao = QStringLiteral("AP");
    c.habilitaBotaoInclui = true;
    const bool rodou = roda(c, true, [&](TF_OrdemCompraItens& f) {
        EXPECT_EQ(f.LabelUnidade->text(), QStringLiteral("KG"));
        EXPECT_TRUE(f.DBMemoJustificativa->isVisible());
        EXPECT_EQ(f.height(), po::kAlturaItensComJustificativa);
        EXPECT_FALSE(f.DBEditComissao->isVisible());
        EXPECT_TRUE(f.DBEdit1->isEnabled());
        // Only the code is set; the species name checked below appears because the exit handler
        // looks it up.
        campo("Código")->SetAsFloat(2);
        EXPECT_TRUE(saiEspecie(f));
        EXPECT_EQ(campo("Espécie do Gado")->AsString(), QStringLiteral("Vaca"));
        campo("Quantidade")->SetAsFloat(12);
        campo("Média de Peso")->SetAsFloat(16.25);
        campo("Valor Arroba")->SetAsFloat(295.5);
        campo("FORMA_PAGAMENTO")->SetAsString(QStringLiteral("PR"));
        campo("JUSTIFICATIVA")->SetAsString(QStringLiteral("Lote extra"));
        f.B_Grava->click();
    });
    ASSERT_TRUE(rodou);
    // Saving must raise no message at all; on failure the unexpected texts are printed.
    EXPECT_TRUE(dialogos->texts().isEmpty()) << dialogos->texts().join('|').toStdString();
    EXPECT_EQ(gravado("ID_ESPECIE_GADO", 901).toInt(), 2);
    EXPECT_EQ(gravado("QUANTIDADE", 901).toInt(), 12);
    EXPECT_DOUBLE_EQ(gravado("PESO_MEDIO", 901).toDouble(), 16.25);
    EXPECT_DOUBLE_EQ(gravado("VALOR_ARROBA", 901).toDouble(), 295.5);
    EXPECT_EQ(gravado("FORMA_PAGAMENTO", 901).toString(), QStringLiteral("PR"));
    EXPECT_EQ(gravado("JUSTIFICATIVA", 901).toString(), QStringLiteral("Lote extra"));
}

// B_Novo saves the item in hand and starts another in the same dialog, so one opening handles two
// items: 901 is kept and 902 is abandoned.
TEST_F(ItensTela, NovoGravaOItemEFicaParaOProximo) {
    const bool rodou = roda(ContextoItensOrdemCompra{}, true, [&](TF_OrdemCompraItens& f) {
        campo("Código")->SetAsFloat(1);
        f.DBEdit1Exit();
        campo("Quantidade")->SetAsFloat(5);
        f.B_Novo->click();
        EXPECT_TRUE(dialogos->texts().isEmpty()) << dialogos->texts().join('|').toStdString();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(itens.State(), db::DataSetState::Insert);
        // 902 shows that OnNewRecord ran a second time, so the first item was left behind and not
        // merely edited again.
        EXPECT_EQ(campo("ID_ITEM_ORDEM_COMPRA_GADO")->AsInteger(), 902);
        EXPECT_EQ(f.focusWidget(), f.DBEdit5);
        // A refused figure keeps the next item open and unsaved.
        campo("Código")->SetAsFloat(2);
        f.DBEdit1Exit();
        campo("Quantidade")->SetAsFloat(-1);
        f.B_Novo->click();
        // Exactly one message, so the species exit just before raised none.
        EXPECT_EQ(dialogos->texts(), QStringList{po::msg::QuantidadeInvalida});
        EXPECT_EQ(itens.State(), db::DataSetState::Insert);
        // Leaving without saving it.
        dialogos->answer(ui::DialogResult::No);
        // The answer is queued before this click because the question is asked while the click is
        // still being handled.
        f.B_Sair->click();
    });
    ASSERT_TRUE(rodou);
    EXPECT_EQ(gravado("QUANTIDADE", 901).toInt(), 5);
    // The seeded 900 and the saved 901; a count of 3 would mean the abandoned 902 was written.
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.ITEM_ORDEM_COMPRA_GADO")), 2);
}

// Runs the species exit over item 900 for each outcome: accepted, refused as inactive or unknown,
// and accepted or refused by the negotiated price.
TEST_F(ItensTela, EspecieRecusadaOuComPrecoNegociado) {
    struct Caso {
        const char* nome;
        double especie;
        // Drives both the context given to the dialog and the expected state of the price edit,
        // which is locked when the price comes from the negotiation.
        bool precoPorTabela;
        bool passa;
        QString mensagem;
        // Compared only when `mensagem` is not empty; in the accepted cases it is a filler.
        MsgDlgType tipo;
        // A null QVariant expects a null name field, which is not the same as an empty text. A
        // species without a negotiated price keeps its name, as it was found and active.
        QVariant nome_especie;
        double valor;
    } casos[] = {
        {"ativa", 2, false, true, {}, MsgDlgType::Information, QStringLiteral("Vaca"), 310},
        {"inativa", 5, false, false, po::msg::especieInativa(QStringLiteral("Bezerro")),
         MsgDlgType::Information, QVariant(), 310},
        {"inexistente", 9, false, false, po::msg::especieInativa(QString()), MsgDlgType::Information,
         QVariant(), 310},
        {"com preço negociado", 2, true, true, {}, MsgDlgType::Information, QStringLiteral("Vaca"), 312.5},
        {"sem preço negociado", 1, true, false, po::msg::EspecieNaoNegociada, MsgDlgType::Warning,
         QStringLiteral("Boi"), 310},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The recorded dialogs outlive one pass, so they are cleared to compare only this case's
        // messages.
        dialogos->clear();
        ContextoItensOrdemCompra c;
        c.situacao = QStringLiteral("PE");
        if (k.precoPorTabela) {
            // Both settings together switch the dialog to the negotiated price. In the last two
            // cases species 2 takes 312.5 in place of 310, while species 1 has no price and is
            // refused with 310 left as it was.
            c.validarCotaOc = 2;
            c.informarPrecoTabelaOc = 1;
        }
        // Supplied in every case, also without the price settings. The first case chooses species
        // 2 and still expects 310, which proves that the function alone does not change the price.
        c.valorNegociado = [](double especie) -> std::optional<double> {
            if (especie == 2) return 312.5;
            return std::nullopt;
        };
        const bool rodou = roda(c, false, [&](TF_OrdemCompraItens& f) {
            EXPECT_EQ(f.DBEdit6->isEnabled(), !k.precoPorTabela);
            campo("Código")->SetAsFloat(k.especie);
            EXPECT_EQ(saiEspecie(f), k.passa);
            const QStringList esperadas = k.mensagem.isEmpty() ? QStringList() : QStringList{k.mensagem};
            EXPECT_EQ(dialogos->texts(), esperadas);
            // Without a message the call list is empty, and front() on it would be undefined.
            if (!k.mensagem.isEmpty()) {
                EXPECT_EQ(dialogos->calls().front().type, k.tipo);
            }
            EXPECT_EQ(campo("Espécie do Gado")->Value().toString(), k.nome_especie.toString());
            EXPECT_EQ(campo("Espécie do Gado")->IsNull(), k.nome_especie.isNull());
            EXPECT_DOUBLE_EQ(campo("Valor Arroba")->AsFloat(), k.valor);
            // Drops the edit before leaving, so there is nothing to save and the next case starts
            // again from the stored item.
            itens.Cancel();
            f.B_Sair->click();
        });
        ASSERT_TRUE(rodou);
    }
    // The stored species is still 1 although two cases accepted species 2: the exit handler alone
    // writes nothing to the table.
    EXPECT_EQ(gravado("ID_ESPECIE_GADO", 900).toInt(), 1);
}

// Each case spoils a single field of item 900, so the message can only come from that field.
// B_Grava must refuse, leave the dialog open and write nothing.
TEST_F(ItensTela, ValoresInvalidosNaoGravam) {
    struct Caso {
        const char* campo;
        QVariant valor;
        QString mensagem;
    } casos[] = {
        {"Quantidade", -3, po::msg::QuantidadeInvalida},
        {"Quantidade", 1e8, po::msg::QuantidadeInvalida},
        // Typed in the edit: the text reaches the whole-number field as it is.
        {"Quantidade", QStringLiteral("2,5"), po::msg::QuantidadeInvalida},
        {"Média de Peso", -1, po::msg::MediaPesoInvalida},
        {"Valor Arroba", 1e16, po::msg::ValorUnitarioInvalido},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.campo);
        dialogos->clear();
        const bool rodou = roda(ContextoItensOrdemCompra{}, false, [&](TF_OrdemCompraItens& f) {
            // SetValue takes the variant as it is, so the same table can hold numbers and typed
            // text.
            campo(k.campo)->SetValue(k.valor);
            f.B_Grava->click();
            EXPECT_EQ(dialogos->texts(), QStringList{k.mensagem});
            EXPECT_TRUE(f.isVisible());
            itens.Cancel();
            f.B_Sair->click();
        });
        ASSERT_TRUE(rodou);
        // All three seeded values are read after every case, so a partly saved row would show too.
        EXPECT_EQ(gravado("QUANTIDADE", 900).toInt(), 20);
        EXPECT_DOUBLE_EQ(gravado("PESO_MEDIO", 900).toDouble(), 17.5);
        EXPECT_DOUBLE_EQ(gravado("VALOR_ARROBA", 900).toDouble(), 310);
    }
}

// For a closed order (FE) under modification the breed, the species, their searches and the new
// item buttons are locked, while quantity and price stay open and can be saved.
TEST_F(ItensTela, AlteracaoDeOrdemFechadaEmModificacaoBloqueiaOsCodigos) {
    ContextoItensOrdemCompra c;
    c.situacao = QStringLiteral("FE");
    c.idModificaOc = 4;
    const bool rodou = roda(c, false, [&](TF_OrdemCompraItens& f) {
        // The list type is spelled out because the controls have different classes and would not
        // deduce to one element type.
        for (QWidget* w : std::initializer_list<QWidget*>{f.DBEdit5, f.b_raca, f.DBEdit1, f.SpeedButton1,
                                                          f.DBEdit4, f.B_Novo})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_FALSE(f.Novo1->isEnabled());
        EXPECT_TRUE(f.DBEdit3->isEnabled());
        EXPECT_TRUE(f.DBEdit6->isEnabled());
        EXPECT_FALSE(f.DBMemoJustificativa->isVisible());
        // The shorter height, or what the controls left need with this platform's fonts.
        EXPECT_EQ(f.height(), std::max(po::kAlturaItensSemJustificativa, f.minimumSizeHint().height()));
        // The check above follows the size hint and would accept any height; this one keeps the
        // dialog shorter than with the memo.
        EXPECT_LT(f.height(), po::kAlturaItensComJustificativa);
        campo("Quantidade")->SetAsFloat(18);
        f.B_Grava->click();
    });
    ASSERT_TRUE(rodou);
    EXPECT_EQ(gravado("QUANTIDADE", 900).toInt(), 18);
}

// The breed name follows the code by both ways, search and exit handler. Unlike the species, an
// unknown breed code is accepted.
TEST_F(ItensTela, RacaPesquisadaOuDigitadaMostraSeuNomeEGrava) {
    const bool rodou = roda(ContextoItensOrdemCompra{}, false, [&](TF_OrdemCompraItens& f) {
        EXPECT_EQ(f.focusWidget(), f.DBEdit5);
        // Armed before the click, as the search dialog is modal inside the already modal item
        // dialog.
        ModalStep<TF_PesquisaGlobal5> escolha([&](TF_PesquisaGlobal5& p) {
            EXPECT_EQ(p.Query.RecordCount(), 2);
            p.Query.Locate(QStringLiteral("Código"), 2);
            p.B_OK->click();
        });
        f.b_raca->click();
        EXPECT_TRUE(escolha.ran());
        EXPECT_EQ(campo("DESCRICAO_RACA")->AsString(), QStringLiteral("Angus"));
        // A code without a breed empties the name and is not refused.
        campo("CODIGO_RACA")->SetAsFloat(9);
        // Called directly and not through a helper like `saiEspecie`, since this exit is expected
        // to refuse nothing.
        f.DBEdit5Exit();
        EXPECT_TRUE(campo("DESCRICAO_RACA")->IsNull());
        campo("CODIGO_RACA")->SetAsFloat(1);
        f.DBEdit5Exit();
        EXPECT_EQ(campo("DESCRICAO_RACA")->AsString(), QStringLiteral("Nelore"));
        f.B_Grava->click();
    });
    ASSERT_TRUE(rodou);
    EXPECT_TRUE(dialogos->texts().isEmpty()) << dialogos->texts().join('|').toStdString();
    EXPECT_EQ(gravado("CODIGO_RACA", 900).toInt(), 1);
    // Reopening discards what the dialog put in the row, so the name read next comes from the item
    // query itself.
    itens.Close();
    itens.Open();
    EXPECT_EQ(campo("DESCRICAO_RACA")->AsString(), QStringLiteral("Nelore"));
}

TEST_F(ItensTela, PesquisaListaSoEspeciesAtivas) {
    const bool rodou = roda(ContextoItensOrdemCompra{}, false, [&](TF_OrdemCompraItens& f) {
        ModalStep<TF_PesquisaGlobal5> escolha([&](TF_PesquisaGlobal5& p) {
            // Three species are seeded and two are listed: 5, the inactive one, is left out.
            EXPECT_EQ(p.Query.RecordCount(), 2);
            p.Query.Locate(QStringLiteral("Código"), 2);
            p.B_OK->click();
        });
        f.SpeedButton1->click();
        EXPECT_TRUE(escolha.ran());
        // The search fills code and name by itself; the test does not call the exit handler here.
        EXPECT_EQ(campo("Código")->AsInteger(), 2);
        EXPECT_EQ(campo("Espécie do Gado")->AsString(), QStringLiteral("Vaca"));
        itens.Cancel();
        f.B_Sair->click();
    });
    ASSERT_TRUE(rodou);
}

} // namespace
} // namespace erp::test
