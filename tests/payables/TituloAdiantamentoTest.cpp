// The advance's "Gera Título" through the seam the module wires: a new title with its locks, saved with
// both links in one transaction, refused before anything is created, and an existing title reopened in
// edit or view-only mode.
#include <QDate>
#include <gtest/gtest.h>

#include "TituloFixture.h"
#include "lots_settlement/advances/TituloAdiantamento.h"
#include "payables/advance/GeradorTituloPagar.h"
#include "platform/core/Errors.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "support/ModalStep.h"

using namespace erp;
using erp::lots_settlement::GeraTituloAdiantamento;
using erp::test::ModalStep;

namespace {

// GeraTituloAdiantamento is called through lots_settlement, which reaches the payables code only
// by the generator set here. The advances 100 to 103 and the title form come from the base fixture
// and the code under test.
class TituloAdiantamentoTest : public erp::test::TituloFixture {
protected:
    // The pointer refers to a member of this object. Members are already built when the
    // constructor body runs, so the generator is complete before it is handed over.
    TituloAdiantamentoTest() { lots_settlement::setGeradorTituloAdiantamento(&gerador); }
    // The destructor body runs before gerador is destroyed, so the pointer is reset while its
    // target still exists and the next test does not inherit it.
    ~TituloAdiantamentoTest() override { lots_settlement::setGeradorTituloAdiantamento(nullptr); }
    // Reads the link from the database rather than from the form, so it shows what was really
    // stored. It is null while the advance has no title.
    QVariant tituloDoAdiantamento(int id) {
        return banco.scalar(
            QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR FROM TORQA_PEC.ADIANTAMENTO_COMPRA_GADO"
                           " WHERE ID_ADIANTAMENTO_COMPRA_GADO = %1")
                .arg(id));
    }
    payables::GeradorTituloPagar gerador;
};

// The step is set up before the call because it acts on the detail window that the call opens, and
// the call only returns once that window has closed.
TEST_F(TituloAdiantamentoTest, ATitleSavedAgainWhileItsDetailIsOpenStaysLinkedOnce) {
    // The allocation, occurrence and attachment tabs save the title before their own rows.
    ModalStep<TF_Titulo_Pagar_Detalhe> passo([&](TF_Titulo_Pagar_Detalhe& d) {
        // Three saves happen in one visit. The first creates the title and links it; the later
        // ones must neither insert a second title nor take their own link for someone else's.
        d.Grava();
        d.Grava();
        d.B_Grava->click();
    });
    const auto chave = GeraTituloAdiantamento(100, nullptr);
    EXPECT_TRUE(passo.ran());
    ASSERT_TRUE(chave.has_value());
    EXPECT_EQ(tituloDoAdiantamento(100).toInt(), int(*chave));
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR"), 1);
    // An empty list also proves that no save was answered with a message, such as the one for an
    // advance that is already linked.
    EXPECT_EQ(dialogos->texts(), QStringList());
}

TEST_F(TituloAdiantamentoTest, ANewTitleIsFilledLockedSavedAndLinkedTogether) {
    // The supplier-advance row the database keeps for the first title's key.
    banco.exec(
        "INSERT INTO TORQA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR)"
        " VALUES (77, 1000)");
    // Expectations inside the step count for nothing if the window never opens, so the flag is
    // checked after the call.
    bool viu = false;
    ModalStep<TF_Titulo_Pagar_Detalhe> passo([&](TF_Titulo_Pagar_Detalhe& d) {
        viu = true;
        auto& t = F_Titulo_Pagar->Q_TituloPagar;
        EXPECT_EQ(t.State(), db::DataSetState::Insert);
        EXPECT_EQ(t.FieldByName("ORIGEM")->AsString(), "A");
        EXPECT_EQ(t.FieldByName("NUMERO_TITULO")->AsString(), "10");
        EXPECT_EQ(t.FieldByName("CODIGO_FORNECEDOR")->AsInteger(), 10);
        EXPECT_EQ(t.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString(), "PRODUTOR ATIVO");
        EXPECT_EQ(t.FieldByName("CODIGO_ESPECIE")->AsString(), "ADT");
        EXPECT_EQ(t.FieldByName("COMPRA_GADO_APROVADA")->AsInteger(), 0);
        EXPECT_EQ(t.FieldByName("VALOR")->AsFloat(), 1500.0);
        // The title takes its data from the advance, so the controls that would make the two
        // disagree are closed. DBEdit7 is made read-only instead of disabled, and DBEdit20 stays
        // open.
        EXPECT_FALSE(d.RG_Origem->isEnabled());
        EXPECT_FALSE(d.DBEdit2->isEnabled());
        EXPECT_FALSE(d.b_Fornecedor->isEnabled());
        EXPECT_FALSE(d.b_parcela->isEnabled());
        EXPECT_TRUE(d.DBEdit7->ReadOnly());
        EXPECT_TRUE(d.DBEdit20->isEnabled());
        // Both links wait for the save.
        EXPECT_TRUE(tituloDoAdiantamento(100).isNull());
        d.B_Grava->click();
    });
    const auto chave = GeraTituloAdiantamento(100, nullptr);
    EXPECT_TRUE(viu);
    ASSERT_TRUE(chave.has_value());
    // 1000 is the first key the sequence gives. The supplier-advance row above was inserted for
    // that same key, which is how its 77 can be found and linked.
    EXPECT_EQ(*chave, 1000);
    EXPECT_EQ(tituloDoAdiantamento(100).toInt(), 1000);
    // The query has no WHERE because this is the only title in the table.
    EXPECT_EQ(banco.scalar("SELECT ID_ADIANTAMENTO_FORNECEDOR FROM TORQA_FIN.TITULO_PAGAR").toInt(), 77);
    // All values are checked in one condition on the stored row, so a title saved with just one of
    // them wrong gives 0 instead of 1.
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR",
                          "ORIGEM = 'A' AND VALOR = 1500 AND DATA_VENCIMENTO = 46010"
                          " AND CODIGO_EMPENHO = '7' AND SEQUENCIAL_ESPECIE_TITULO = 3"),
              1);
    EXPECT_EQ(dialogos->texts(), QStringList());

    // A second click reopens the same title for alteration.
    bool reaberto = false;
    ModalStep<TF_Titulo_Pagar_Detalhe> altera([&](TF_Titulo_Pagar_Detalhe& d) {
        reaberto = true;
        EXPECT_EQ(d.AtivaOuDesativa, 1);
        EXPECT_EQ(F_Titulo_Pagar->Q_TituloPagar.State(), db::DataSetState::Edit);
        EXPECT_EQ(F_Titulo_Pagar->Q_TituloPagar.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), 1000);
        d.B_Sair->click();
    });
    // No key comes back, since a key is returned only for a newly created title; the advance keeps
    // its link to 1000.
    EXPECT_FALSE(GeraTituloAdiantamento(100, nullptr).has_value());
    EXPECT_TRUE(reaberto);
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR"), 1);
}

TEST_F(TituloAdiantamentoTest, AnApprovedTitleOpensViewOnlyUnlessTheCompanyAllowsChanges) {
    titulo(500);
    // The base fixture's title is turned into one of an advance by hand: the origin here, and the
    // link from the advance in the next statement.
    banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET ORIGEM = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 500");
    banco.exec("UPDATE TORQA_PEC.ADIANTAMENTO_COMPRA_GADO SET SEQUENCIAL_TITULO_PAGAR = 500"
               " WHERE ID_ADIANTAMENTO_COMPRA_GADO = 100");
    banco.exec("INSERT INTO TORQA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, "
               "SEQUENCIAL_TITULO_PAGAR, TIPO,"
               " USUARIO) VALUES (1, 500, 'V', 'SUPERVISOR')");
    // Both rounds use the same title and differ only in the company parameter. The window is left
    // through B_Sair each time, so the first round changes nothing for the second.
    for (int altera : {0, 1}) {
        banco.exec(QStringLiteral("UPDATE TORQA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = %1").arg(altera));
        ModalStep<TF_Titulo_Pagar_Detalhe> passo([&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_EQ(d.AtivaOuDesativa, altera);
            const bool edita = F_Titulo_Pagar->Q_TituloPagar.State() == db::DataSetState::Edit;
            // AtivaOuDesativa and the dataset's state must tell the same story: with 0 the title
            // is shown without being put into edit.
            EXPECT_EQ(edita, altera == 1);
            // View only: nothing that changes where or how the title is paid.
            EXPECT_EQ(d.SpeedButton1->isEnabled(), altera == 1);
            EXPECT_EQ(d.btnFavorecido->isEnabled(), altera == 1);
            // Splitting into instalments stays closed even when the company allows changes, unlike
            // the two buttons above.
            EXPECT_FALSE(d.b_parcela->isEnabled());
            d.B_Sair->click();
        });
        GeraTituloAdiantamento(100, nullptr);
        EXPECT_TRUE(passo.ran()) << altera;
    }
    // A title the user may not see is refused with its message.
    banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET USUARIO_CRIACAO = 'OUTRO'");
    // The earlier messages are dropped so that the list below holds the refusal alone. No step is
    // set up, because the refusal comes before the detail window.
    dialogos->clear();
    GeraTituloAdiantamento(100, nullptr);
    EXPECT_EQ(dialogos->texts(), QStringList{"Usuário não possui direitos para alterar este vencimento !"});
}

// Each advance lacks one precondition: 101 its payment date or value, 102 a title kind the user
// may use.
TEST_F(TituloAdiantamentoTest, RefusalsBeforeAnythingIsCreated) {
    struct Caso {
        int adiantamento;
        const char* mensagem;
    } casos[] = {
        {101, "Informe a data de pagamento e o valor do adiantamento antes de gerar o título!"},
        {102, "Espécie de Título não permitida para o usuário! Por favor, verifique!"},
    };
    for (const auto& c : casos) {
        dialogos->clear();
        // The refusal shows its message and then throws EAbort, so the caller is stopped as well
        // and cannot take it for a closed window.
        EXPECT_THROW(GeraTituloAdiantamento(c.adiantamento, nullptr), core::EAbort);
        EXPECT_EQ(dialogos->texts(), QStringList{QString::fromUtf8(c.mensagem)});
        // The title form must not stay behind after the refusal, or a later call would find it.
        EXPECT_EQ(F_Titulo_Pagar.data(), nullptr);
    }
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR"), 0);
    // No key was even taken.
    EXPECT_EQ(banco.scalar("SELECT TORQA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL").toInt(), 1000);
}

// The link is checked again inside the save, not only when the window opens. If it fails, the
// title inserted in the same transaction must go with it.
TEST_F(TituloAdiantamentoTest, ALinkRefusedAtTheSaveLeavesNoOrphanTitle) {
    ModalStep<TF_Titulo_Pagar_Detalhe> passo([&](TF_Titulo_Pagar_Detalhe& d) {
        // Another workstation gave the advance a title meanwhile.
        banco.exec("UPDATE TORQA_PEC.ADIANTAMENTO_COMPRA_GADO SET SEQUENCIAL_TITULO_PAGAR = 900"
                   " WHERE ID_ADIANTAMENTO_COMPRA_GADO = 100");
        d.B_Grava->click();
        // A refused save keeps the window open with the typed data, here the number 10, so the
        // user loses nothing.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(F_Titulo_Pagar->Q_TituloPagar.FieldByName("NUMERO_TITULO")->AsString(), "10");
        d.B_Sair->click();
    });
    // The answer is queued before the call, because the dialogs appear while the call is still
    // running. Without it, leaving the unsaved title would have no reply to use.
    dialogos->answer(ui::DialogResult::No);
    EXPECT_FALSE(GeraTituloAdiantamento(100, nullptr).has_value());
    EXPECT_TRUE(passo.ran());
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR"), 0);
    // The other workstation's link, 900, must survive; the refused save may not overwrite it.
    EXPECT_EQ(tituloDoAdiantamento(100).toInt(), 900);
    // The assertion stops the test here when the list is empty, since first() needs at least one
    // element.
    ASSERT_GE(dialogos->texts().size(), 1);
    EXPECT_EQ(dialogos->texts().first(), lots_settlement::kAdiantamentoJaVinculado);
}

// The right is withdrawn only after the window is open, so a check made at opening time would let
// this save through. Neither a title nor a link may result.
TEST_F(TituloAdiantamentoTest, TheInsertRightIsReadAtTheSave) {
    ModalStep<TF_Titulo_Pagar_Detalhe> passo([&](TF_Titulo_Pagar_Detalhe& d) {
        // The right is taken away while the title is on screen.
        banco.exec("INSERT INTO TORQA.DIREITO_USUARIO_PROGRAMA (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE)"
                   " VALUES ('TESTE', 1, 0, 0)");
        d.B_Grava->click();
        EXPECT_TRUE(d.isVisible());
        d.B_Sair->click();
    });
    dialogos->answer(ui::DialogResult::No);
    EXPECT_FALSE(GeraTituloAdiantamento(100, nullptr).has_value());
    ASSERT_GE(dialogos->texts().size(), 1);
    EXPECT_EQ(dialogos->texts().first(), "Usuário sem permissão para incluir registros.");
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR"), 0);
    EXPECT_TRUE(tituloDoAdiantamento(100).isNull());
}

// The window opens even though the owner of advance 103 has no supplier, with the field null, and
// the check is left to the save. After the refusal the user can stay in the window or leave
// without a title.
TEST_F(TituloAdiantamentoTest, AnOwnerWithoutSupplierIsRefusedAtTheSaveUntilOneIsGiven) {
    ModalStep<TF_Titulo_Pagar_Detalhe> passo([&](TF_Titulo_Pagar_Detalhe& d) {
        auto& t = F_Titulo_Pagar->Q_TituloPagar;
        EXPECT_TRUE(t.FieldByName("CODIGO_FORNECEDOR")->IsNull());
        d.B_Grava->click();
        EXPECT_TRUE(d.isVisible());
        d.B_Sair->click();
    });
    dialogos->answer(ui::DialogResult::No);
    EXPECT_FALSE(GeraTituloAdiantamento(103, nullptr).has_value());
    EXPECT_EQ(dialogos->texts().first(), "Fornecedor inexistente ou inativo!");
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR"), 0);
    EXPECT_TRUE(tituloDoAdiantamento(103).isNull());
}

} // namespace
