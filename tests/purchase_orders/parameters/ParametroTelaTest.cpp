// The purchasing-parameter screen driven as the host opens it: module loaded, session handed over,
// Ex_F_Parametro, then the list's and the editor's own buttons.
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "forms/U_PesquisaGlobal5.h"
#include "module/Library.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbCheckBox.h"
#include "platform/ui/controls/DbComboBox.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "platform/ui/controls/DbMemo.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "platform/ui/controls/EditMode.h"
#include "purchase_orders/parameters/ParametroFixture.h"
#include "purchase_orders/parameters/ParametroRegras.h"
#include "purchase_orders/parameters/U_Parametro.h"
#include "purchase_orders/parameters/U_ParametroDetalhe.h"
#include "support/ModalStep.h"

namespace erp::test {
namespace {

namespace msg = purchase_orders::msg;
using ui::DialogResult;
using ui::MsgDlgType;
using Editor = TF_ParametroDetalhe;

// Written out here because the tests compare the question shown on leaving an unsaved row by its
// full text.
const QString kDadosAlterados = QStringLiteral("Dados alterados. Deseja gravar o registro?");
const QString kTabela = QStringLiteral("TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO");

class ParametroTela : public ParametroFixture {
protected:
    // The fixture's database exists by now, as base classes are built first. The module is loaded
    // before DBSync hands it the session, and the destructor unloads it while that database is
    // still alive.
    ParametroTela() {
        ModuleLoad();
        DBSync(0, banco.session().handle(), 0);
    }
    ~ParametroTela() override { ModuleUnload(); }

    // The form belongs to the module's global F_Parametro; callers get a reference to it and do
    // not own it.
    TF_Parametro& abreLista() {
        Ex_F_Parametro(0, 0);
        EXPECT_TRUE(F_Parametro);
        return *F_Parametro;
    }

    db::Field* campo(const char* nome) { return F_Parametro->MainTable.FieldByName(QString::fromUtf8(nome)); }
    // Asks the database directly instead of the screen's dataset, so a value still waiting in an
    // unsaved row is not mistaken for a stored one. Without a condition it looks at company 1.
    QVariant gravado(const char* coluna, const QString& where = QStringLiteral("CODIGO_EMPRESA = 1")) {
        return banco.scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(QString::fromUtf8(coluna), kTabela, where));
    }
    // The messages shown, with their kind.
    std::vector<std::pair<QString, MsgDlgType>> mensagens() const {
        std::vector<std::pair<QString, MsgDlgType>> r;
        for (const auto& c : dialogos->calls())
            r.emplace_back(c.text, c.type);
        return r;
    }
};

// ---- insert defaults ---------------------------------------------------------------------------------

TEST_F(ParametroTela, NovoRegistroGravaOsPadroes) {
    TF_Parametro& lista = abreLista();
    EXPECT_EQ(lista.Caption(), QStringLiteral("Parâmetros para Ordem de Compra"));
    EXPECT_EQ(lista.MainTable.RecordCount(), 0);

    // The step is created before B_Novo is clicked, since the click blocks while the editor is
    // open and the callback runs inside that time. Checks that need the closed editor follow the
    // click, starting with ran(), as a callback that was never called would check nothing.
    ModalStep<Editor> passo([&](Editor& e) {
        EXPECT_EQ(e.Caption(), QStringLiteral("Detalhe dos Parâmetros para Ordem de Compra"));
        // The session's company and species 1 are proposed; the category is left to the save.
        EXPECT_EQ(e.DBLookupComboBox_Empresa->currentText(), QStringLiteral("( 01) Empresa Um Ltda"));
        EXPECT_TRUE(e.DBLookupComboBox_Empresa->isEnabled());
        EXPECT_EQ(e.DBLookupComboBox_EspecieTitulo->currentText(), QStringLiteral("DP"));
        // The user sees "@" where the column receives "A"; the stored value is compared further
        // down.
        EXPECT_EQ(e.DBComboBox_UnidadeCompra->currentText(), QStringLiteral("@"));
        EXPECT_EQ(e.PageControl1->currentWidget(), e.TabSheet_FormaPagamento);
        e.B_Grava->click();
    });
    lista.B_Novo->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_FALSE(passo.leftOpen());
    EXPECT_TRUE(dialogos->calls().empty());

    ASSERT_EQ(banco.count(kTabela), 1);
    EXPECT_EQ(gravado("ID_PARAMETRO_ORDEM_COMPRA_GADO").toInt(), 1); // the sequence's first value
    EXPECT_EQ(gravado("SEQUENCIAL_ESPECIE_TITULO").toInt(), 1);
    EXPECT_EQ(gravado("CATEGORIA_ENTRADA_CT").toInt(), 1); // the first active category
    EXPECT_EQ(gravado("UNIDADE_COMPRA").toString(), QStringLiteral("A"));
    EXPECT_EQ(gravado("VALIDAR_COTA_METODO").toString(), QStringLiteral("G"));
    EXPECT_EQ(gravado("EXIBICAO_ASSESSOR_RECEBIMENTO").toString(), QStringLiteral("R"));
    // Walks the same list of initial values that the rules supply, so a new zero default is
    // covered without touching this test. Defaults other than 0 are passed over here; the unit,
    // the method and the adviser display are compared by name above.
    for (const auto& [campo, valor] : purchase_orders::valoresIniciaisParametro()) {
        // The dataset names this one field apart from its column.
        const QString coluna = campo == QStringLiteral("Visualiza Compra/Transferência")
                                   ? QStringLiteral("VISUALIZA_COMPRA_TRANSFERENCIA")
                                   : campo;
        // A column left null would fail this comparison, so it proves that the zero was really
        // written.
        if (valor == QVariant(0)) {
            EXPECT_EQ(gravado(coluna.toUtf8().constData()), QVariant(qlonglong(0))) << coluna.toStdString();
        }
    }
    // These must stay null in the table: storing 0 or an empty text would turn "not informed" into
    // a value.
    for (const char* vazia :
         {"SEGMENTAR_ACERTO_VIVO_DESTINO", "NEGOCIACAO_PESO_VIVO_LOTE", "NATUREZA_OPERACAO_CT",
          "ID_AUTO_TEXTO_PROPRIEDADE", "URL_CRIPTOGRAFIA_ACEITE_OC", "NICEPLANET_ID_API"})
        EXPECT_TRUE(gravado(vazia).isNull()) << vazia;

    // Closing the editor reopened the list.
    EXPECT_EQ(lista.MainTable.RecordCount(), 1);
    EXPECT_EQ(lista.MainTable.FieldByName(QStringLiteral("Empresa"))->AsString(),
              QStringLiteral("Empresa Um Ltda"));
}

TEST_F(ParametroTela, EmpresaEscolhidaNoComboEGravada) {
    TF_Parametro& lista = abreLista();
    ModalStep<Editor> passo([&](Editor& e) {
        // Changing the index from code does not emit activated, which Qt reserves for a choice by
        // the user. It is emitted by hand so that the combo reacts as it would to a real
        // selection.
        e.DBLookupComboBox_Empresa->setCurrentIndex(1);
        emit e.DBLookupComboBox_Empresa->activated(1);
        e.DBLookupComboBox_CategoriaEntrada->setCurrentIndex(1);
        emit e.DBLookupComboBox_CategoriaEntrada->activated(1);
        e.B_Grava->click();
    });
    lista.B_Novo->click();
    ASSERT_TRUE(passo.ran());
    // Looks under company 2: had the chosen company not reached the row, it would be stored under
    // the proposed company 1 and nothing would be found here.
    EXPECT_EQ(gravado("CATEGORIA_ENTRADA_CT", QStringLiteral("CODIGO_EMPRESA = 2")).toInt(), 2);
}

// ---- save rules -----------------------------------------------------------------------------------------

struct CasoRecusa {
    const char* nome;
    // Receives the fixture besides the editor, because one case has to change the database and not
    // the form.
    std::function<void(ParametroTela&, Editor&)> prepara;
    QString mensagem;
    MsgDlgType tipo = MsgDlgType::Error;
};

class ParametroRecusa : public ParametroTela {
protected:
    // Runs one refusal from an empty table to an empty table: open a new row, spoil it, try to
    // save, then leave without saving. As nothing is ever stored, the same database serves the
    // whole list of cases.
    void recusa(const CasoRecusa& c) {
        // The fixture is shared by all cases of the loop, and the checks below address the calls
        // by position, so the earlier ones must be gone.
        dialogos->clear();
        TF_Parametro& lista = abreLista();
        dialogos->answer(DialogResult::No); // the unsaved-changes question when leaving
        ModalStep<Editor> passo([&](Editor& e) {
            c.prepara(*this, e);
            e.B_Grava->click();
            // Refused: still in the editor, with the typed values.
            EXPECT_EQ(F_Parametro->MainTable.State(), db::DataSetState::Insert) << c.nome;
            EXPECT_EQ(banco.count(kTabela), 0) << c.nome;
            e.B_Sair->click();
        });
        lista.B_Novo->click();
        ASSERT_TRUE(passo.ran()) << c.nome;
        EXPECT_FALSE(passo.leftOpen()) << c.nome;
        // Stops the case here when the count is wrong, because the next lines index both calls:
        // the refusal first, then the question on leaving.
        ASSERT_EQ(dialogos->calls().size(), 2u) << c.nome;
        EXPECT_EQ(dialogos->calls()[0].text, c.mensagem) << c.nome;
        EXPECT_EQ(dialogos->calls()[0].type, c.tipo) << c.nome;
        EXPECT_EQ(dialogos->calls()[1].text, kDadosAlterados) << c.nome;
        EXPECT_EQ(banco.count(kTabela), 0) << c.nome;
    }
};

// Clicks the box instead of setting its field, so the dependent controls open as they do for a
// user. The signature matches prepara, which lets the table name the function directly.
void marcaNotificacao(ParametroTela&, Editor& e) {
    e.DBCheckBox_NotificacaoPropriedade->click();
}
void marcaAceite(ParametroTela&, Editor& e) {
    e.DBCheckBox_AceiteNegociacaoFutura->click();
}
// Writes to the dataset and moves no focus, so the exit check of the control does not run. A bad
// code can thus reach B_Grava, and the refusal seen comes from the save rules.
void poe(Editor& e, const char* campo, const QVariant& valor) {
    e.MainTable->FieldByName(QString::fromUtf8(campo))->SetValue(valor);
}

TEST_F(ParametroRecusa, CadaRegraRecusaComSuaMensagemENadaGrava) {
    // The cases of each group build on one another: one fills what the previous case was refused
    // for and leaves the next requirement open, which also fixes the order of the messages.
    const CasoRecusa casos[] = {
        {"notificação sem auto texto", marcaNotificacao, msg::InformeAutoTextoPropriedade},
        {"auto texto de outro processo",
         [](ParametroTela& t, Editor& e) {
             marcaNotificacao(t, e);
             // Auto-text 20 exists but belongs to process 2, not to the notice's process 8. This
             // refusal is shown as Confirmation, unlike the same text for the acceptance below.
             poe(e, "ID_AUTO_TEXTO_PROPRIEDADE", 20);
         },
         msg::AutoTextoNaoLocalizado, MsgDlgType::Confirmation},
        {"notificação sem destinatários",
         [](ParametroTela& t, Editor& e) {
             marcaNotificacao(t, e);
             poe(e, "ID_AUTO_TEXTO_PROPRIEDADE", 10);
         },
         msg::InformeDestinatarios},
        {"segundo destinatário inválido",
         [](ParametroTela& t, Editor& e) {
             marcaNotificacao(t, e);
             poe(e, "ID_AUTO_TEXTO_PROPRIEDADE", 10);
             // The memo has the focus when B_Grava is clicked, and click() does not take it away.
             // The save must therefore fetch the typed text itself, or the bad recipient would go
             // unnoticed.
             e.DBMemo_Destinatarios->setFocus();
             e.DBMemo_Destinatarios->setPlainText(QStringLiteral("compras@frigo.com.br;x"));
         },
         msg::EmailIncorreto(QStringLiteral("x"))},
        {"aceite sem URL criptografia", marcaAceite, msg::InformeUrlCriptografia},
        {"aceite sem URL aplicação",
         [](ParametroTela& t, Editor& e) {
             marcaAceite(t, e);
             poe(e, "URL_CRIPTOGRAFIA_ACEITE_OC", QStringLiteral("https://cripto"));
         },
         msg::InformeUrlAplicacaoWeb},
        {"aceite sem auto texto",
         [](ParametroTela& t, Editor& e) {
             marcaAceite(t, e);
             poe(e, "URL_CRIPTOGRAFIA_ACEITE_OC", QStringLiteral("https://cripto"));
             poe(e, "URL_PROCESSO_WEB_ACEITE_OC", QStringLiteral("https://web"));
         },
         msg::InformeAutoTextoAceite},
        {"aceite com auto texto de outro processo",
         [](ParametroTela& t, Editor& e) {
             marcaAceite(t, e);
             poe(e, "URL_CRIPTOGRAFIA_ACEITE_OC", QStringLiteral("https://cripto"));
             poe(e, "URL_PROCESSO_WEB_ACEITE_OC", QStringLiteral("https://web"));
             // The mirror of the notice case: 10 is a valid auto-text, but of process 8, while the
             // acceptance needs one of process 2.
             poe(e, "ID_AUTO_TEXTO_ACEITE_OC", 10);
         },
         msg::AutoTextoNaoLocalizado},
        {"sem categoria ativa",
         [](ParametroTela& t, Editor&) {
             // Switches off every category for the rest of the test. The category is checked
             // before the notice and the acceptance, so this case has to stay last or the others
             // would get its message.
             t.banco.exec(QStringLiteral("UPDATE TORQA_MAT.CATEGORIA_NOTA_ENTRADA SET ATIVA = 0"));
         },
         msg::CategoriaInativa},
    };
    for (const auto& c : casos)
        recusa(c);
}

TEST_F(ParametroTela, DestinatariosValidosSaoGravadosComoDigitados) {
    TF_Parametro& lista = abreLista();
    // Has a space after the first separator and an empty piece at the end. Both pass the check,
    // and the text must be stored unchanged, not in the trimmed form used for checking.
    const QString lista_ = QStringLiteral("compras@frigo.com.br; qualidade@frigo.com ;");
    ModalStep<Editor> passo([&](Editor& e) {
        e.DBCheckBox_NotificacaoPropriedade->click();
        poe(e, "ID_AUTO_TEXTO_PROPRIEDADE", 10);
        e.DBMemo_Destinatarios->setFocus();
        e.DBMemo_Destinatarios->setPlainText(lista_);
        e.B_Grava->click();
    });
    lista.B_Novo->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_TRUE(dialogos->calls().empty());
    EXPECT_EQ(gravado("EMAIL_DEST_BLOQ_PROPRIEDADE").toString(), lista_);
    EXPECT_EQ(gravado("ID_AUTO_TEXTO_PROPRIEDADE").toInt(), 10);
    // Read back, the notice shows as used.
    EXPECT_EQ(lista.MainTable.FieldByName(QStringLiteral("UTILIZA_NOTIFICACAO_PROP_BLOQ"))->AsInteger(), 1);
}

// ---- dependent controls
// ------------------------------------------------------------------------------------

TEST_F(ParametroTela, ValidacaoPrecoTrocaOsControles) {
    TF_Parametro& lista = abreLista();
    ModalStep<Editor> passo([&](Editor& e) {
        // Both flags start at 1, so the test can tell a control that is merely hidden or shown
        // unticked from a field that was really changed.
        poe(e, "APROVACAO_PRECO_ACIMA_WF", 1);
        poe(e, "INFORMAR_PRECO_TABELA_OC", 1);
        struct Caso {
            int item;
            bool data, metodo, metodoVisivel, rotulo, aprovacao, precificacao;
        };
        // Starts with the price table so that the next choice has controls to hide again, and ends
        // with item 1, whose effect on the stored row is checked after the save.
        const Caso casos[] = {
            {2, true, false, false, true, true, true},
            {0, false, false, true, false, false, false},
            {1, true, true, true, false, false, false},
        };
        for (const auto& c : casos) {
            e.DBRadioGroup_ValidacaoPreco->ItemButton(c.item)->click();
            EXPECT_EQ(e.DBRadioGroup_DataValidacao->isEnabled(), c.data) << c.item;
            EXPECT_EQ(e.DBRadioGroup_Metodo->isEnabled(), c.metodo) << c.item;
            // isHidden asks for the control's own setting. isVisible would also be false for a
            // control on a tab that is not in front.
            EXPECT_EQ(!e.DBRadioGroup_Metodo->isHidden(), c.metodoVisivel) << c.item;
            EXPECT_EQ(!e.Label_FechamentoOrdemCompra->isHidden(), c.rotulo) << c.item;
            EXPECT_EQ(!e.DBCheckBox_AprovacaoAutomatica->isHidden(), c.aprovacao) << c.item;
            EXPECT_EQ(!e.DBCheckBox_PrecificacaoOrdemCompra->isHidden(), c.precificacao) << c.item;
            // Without the price table the auto-approval shows unticked, but its flag stays.
            EXPECT_EQ(e.DBCheckBox_AprovacaoAutomatica->isChecked(), c.item == 2) << c.item;
            EXPECT_EQ(e.MainTable->FieldByName(QStringLiteral("APROVACAO_PRECO_ACIMA_WF"))->AsInteger(), 1)
                << c.item;
        }
        // The label takes the method's place.
        EXPECT_EQ(e.Label_FechamentoOrdemCompra->parentWidget(), e.DBRadioGroup_Metodo->parentWidget());
        e.B_Grava->click();
    });
    lista.B_Novo->click();
    ASSERT_TRUE(passo.ran());
    // "Cota Compra Gado" was the last choice: the per-order pricing is stored off.
    EXPECT_EQ(gravado("VALIDAR_COTA_OC").toInt(), 1);
    // It was set to 1 at the start and no one unticked it: the save turned it off because the last
    // choice was not the price table. The approval flag, which only looked unticked, keeps its 1.
    EXPECT_EQ(gravado("INFORMAR_PRECO_TABELA_OC").toInt(), 0);
    EXPECT_EQ(gravado("APROVACAO_PRECO_ACIMA_WF").toInt(), 1);
}

TEST_F(ParametroTela, GruposDependentesDasCaixas) {
    TF_Parametro& lista = abreLista();
    dialogos->answer(DialogResult::No);
    ModalStep<Editor> passo([&](Editor& e) {
        // The locked fields of these groups are read-only and not necessarily disabled, so their
        // binding is asked instead of isEnabled. Pass field-bound controls only, as the result of
        // the cast is used directly.
        auto editavel = [](QWidget* w) { return !dynamic_cast<ui::FieldBinding*>(w)->ReadOnly(); };
        // Notice: locked at first, open when ticked, cleared when unticked while editing.
        EXPECT_FALSE(editavel(e.DBEdit_AutoTextoPropriedade));
        EXPECT_FALSE(editavel(e.DBMemo_Destinatarios));
        EXPECT_FALSE(e.SB_AutoTextoPropriedade->isEnabled());
        e.DBCheckBox_NotificacaoPropriedade->click();
        EXPECT_TRUE(editavel(e.DBEdit_AutoTextoPropriedade));
        EXPECT_TRUE(editavel(e.DBMemo_Destinatarios));
        EXPECT_TRUE(e.SB_AutoTextoPropriedade->isEnabled());
        EXPECT_EQ(e.DBMemo_Destinatarios->palette().color(QPalette::Base), ui::editableColor());
        EXPECT_TRUE(e.DBEdit_AutoTextoPropriedade->focusPolicy() & Qt::TabFocus);
        // All three fields get a value first, including the description that comes from the join;
        // otherwise finding them null after the second click would prove nothing.
        poe(e, "ID_AUTO_TEXTO_PROPRIEDADE", 10);
        poe(e, "DESCRICAO_AUTO_TEXTO_PROP", QStringLiteral("Propriedade bloqueada"));
        poe(e, "EMAIL_DEST_BLOQ_PROPRIEDADE", QStringLiteral("a@frigo.com"));
        e.DBCheckBox_NotificacaoPropriedade->click();
        EXPECT_FALSE(editavel(e.DBEdit_AutoTextoPropriedade));
        EXPECT_EQ(e.DBMemo_Destinatarios->palette().color(QPalette::Base), ui::lockedColor());
        EXPECT_EQ(e.DBEdit_AutoTextoPropriedade->palette().color(QPalette::Base), ui::lockedColor());
        EXPECT_FALSE(e.DBEdit_AutoTextoPropriedade->focusPolicy() & Qt::TabFocus);
        for (const QString& c : purchase_orders::camposNotificacaoPropriedade())
            EXPECT_TRUE(e.MainTable->FieldByName(c)->IsNull()) << c.toStdString();

        // Futures acceptance: the same, over five fields.
        e.DBCheckBox_AceiteNegociacaoFutura->click();
        EXPECT_TRUE(editavel(e.DBEdit_UrlCriptografia));
        EXPECT_TRUE(editavel(e.DBMemo_TermoAceite));
        EXPECT_TRUE(e.SB_AutoTextoAceite->isEnabled());
        // Gives each field a value that is not null: its own name as text, except for the
        // auto-text id, which needs a number.
        for (const QString& c : purchase_orders::camposAceiteFornecedor())
            e.MainTable->FieldByName(c)->SetValue(
                c == QStringLiteral("ID_AUTO_TEXTO_ACEITE_OC") ? QVariant(20) : QVariant(c));
        e.DBCheckBox_AceiteNegociacaoFutura->click();
        EXPECT_FALSE(editavel(e.DBEdit_UrlAplicacaoWeb));
        EXPECT_FALSE(e.SB_AutoTextoAceite->isEnabled());
        for (const QString& c : purchase_orders::camposAceiteFornecedor())
            EXPECT_TRUE(e.MainTable->FieldByName(c)->IsNull()) << c.toStdString();

        // Monitoring API: follows its box; unticking keeps the chosen API.
        EXPECT_FALSE(e.DBEdit_Api->isEnabled());
        // A ticked box has to open three things together: the edit is enabled, it stops being
        // read-only and its search button works.
        e.DBCheckBox_UtilizaNicePlanet->click();
        EXPECT_TRUE(e.DBEdit_Api->isEnabled() && !e.DBEdit_Api->ReadOnly() && e.SB_Api->isEnabled());
        poe(e, "NICEPLANET_ID_API", 5);
        // The value was set on the dataset, so no focus change calls the exit handler. It is
        // called by hand to look up the name for code 5.
        e.DBEdit_ApiExit();
        EXPECT_EQ(e.DBEdit_NomeApi->text(), QStringLiteral("NicePlanet"));
        e.DBCheckBox_UtilizaNicePlanet->click();
        EXPECT_FALSE(e.SB_Api->isEnabled());
        EXPECT_TRUE(e.DBEdit_Api->ReadOnly());
        // Here the groups differ: the notice and the acceptance lose their values when unticked,
        // while the API code survives and is there again when the box is ticked.
        EXPECT_EQ(e.MainTable->FieldByName(QStringLiteral("NICEPLANET_ID_API"))->AsInteger(), 5);

        // Live weight: the destination split follows it.
        EXPECT_FALSE(e.DBCheckBox_SegmentarAcertoVivoDestino->isEnabled());
        // The first click opens the destination split and the second closes it again, so both
        // directions are covered.
        e.DBCheckBox_VisualizaNegociacaoPesoVivo->click();
        EXPECT_TRUE(e.DBCheckBox_SegmentarAcertoVivoDestino->isEnabled());
        e.DBCheckBox_VisualizaNegociacaoPesoVivo->click();
        EXPECT_FALSE(e.DBCheckBox_SegmentarAcertoVivoDestino->isEnabled());
        e.B_Sair->click();
    });
    lista.B_Novo->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_EQ(banco.count(kTabela), 0);
}

TEST_F(ParametroTela, AlterarTravaOCabecalhoEAsFormasDePagamento) {
    // The stored row has the whole acceptance group filled, which gives the save something to
    // clear, and the live-weight flag on, so its locked boxes cannot be explained by an unticked
    // flag.
    const qint64 id =
        insereParametro(1,
                        QStringLiteral("INFORMAR_PRECO_TABELA_OC, ACEITE_NEGOCIACAO_FUTURA,"
                                       " URL_CRIPTOGRAFIA_ACEITE_OC, URL_PROCESSO_WEB_ACEITE_OC,"
                                       " ID_AUTO_TEXTO_ACEITE_OC, TERMO_DE_ACEITE,"
                                       " VISUALIZA_NEGOCIACAO_PESO_VIVO"),
                        QStringLiteral("1, 1, 'https://c', 'https://w', 20, 'Termo', 1"));
    // The price table, choice 2, is what lets INFORMAR_PRECO_TABELA_OC keep its 1 on saving; with
    // another choice the save would store 0.
    banco.exec(QStringLiteral("UPDATE %1 SET VALIDAR_COTA_OC = 2 WHERE ID_PARAMETRO_ORDEM_COMPRA_GADO = %2")
                   .arg(kTabela)
                   .arg(id));
    inserePagamento(id, 1, 100);
    TF_Parametro& lista = abreLista();
    ASSERT_EQ(lista.MainTable.RecordCount(), 1);

    ModalStep<Editor> passo([&](Editor& e) {
        // On a stored row the header and the payment forms are closed to changes. The list type is
        // spelled out because the controls are pointers to different classes and a common one
        // cannot be deduced.
        for (QWidget* travado : std::initializer_list<QWidget*>{
                 e.DBLookupComboBox_Empresa, e.DBLookupComboBox_EspecieTitulo,
                 e.DBLookupComboBox_CategoriaEntrada, e.SB_NaturezaOperacao, e.DBCheckBox_ProgramaBonus,
                 e.DBCheckBox_VisualizaNegociacaoPesoVivo, e.DBCheckBox_SegmentarAcertoVivoDestino,
                 e.DBGrid_Pagamento, e.B_IncluiFormaPagamento, e.B_ExcluiFormaPagamento})
            EXPECT_FALSE(travado->isEnabled()) << travado->objectName().toStdString();
        // Locked edits look locked and are passed over by Tab; the names are never typed in.
        for (ui::DbEdit* travada :
             {e.DBEdit_NaturezaOperacao, e.DBEdit_NomeNaturezaOperacao, e.DBEdit_NomeApi}) {
            EXPECT_TRUE(travada->ReadOnly()) << travada->objectName().toStdString();
            EXPECT_EQ(travada->palette().color(QPalette::Base), ui::lockedColor())
                << travada->objectName().toStdString();
            EXPECT_FALSE(travada->focusPolicy() & Qt::TabFocus) << travada->objectName().toStdString();
        }
        for (QWidget* livre : std::initializer_list<QWidget*>{
                 e.DBComboBox_UnidadeCompra, e.DBCheckBox_UtilizaFechamentoPrevisao,
                 e.DBCheckBox_InformarGuiaRecolhimento, e.DBCheckBox_UtilizaNicePlanet,
                 e.DBRadioGroup_ValidacaoPreco, e.DBRadioGroup_AssessorPecuario,
                 e.DBCheckBox_AceiteNegociacaoFutura})
            EXPECT_TRUE(livre->isEnabled()) << livre->objectName().toStdString();
        EXPECT_EQ(e.DBLookupComboBox_Empresa->currentText(), QStringLiteral("( 01) Empresa Um Ltda"));
        EXPECT_EQ(e.Q_Pagamento.RecordCount(), 1);
        // Reads the text the grid paints: the stored 100 appears with a decimal comma, two places
        // and the percent sign.
        EXPECT_EQ(e.DBGrid_Pagamento->dataModel()->displayText(0, 4), QStringLiteral("100,00%"));
        // The acceptance shows as used: its fields are writable.
        EXPECT_FALSE(e.DBEdit_UrlCriptografia->ReadOnly());

        e.DBComboBox_UnidadeCompra->setCurrentIndex(1);
        // Index 1 of this combo is KG. The signal is emitted by hand because setCurrentIndex alone
        // does not count as a choice by the user.
        emit e.DBComboBox_UnidadeCompra->activated(1);
        e.DBCheckBox_AceiteNegociacaoFutura->click();
        e.B_Grava->click();
    });
    lista.B_Altera->click();
    ASSERT_TRUE(passo.ran());
    // Unticking the acceptance and saving asks nothing, although it discards the values of four
    // stored columns.
    EXPECT_TRUE(dialogos->calls().empty());
    EXPECT_EQ(gravado("UNIDADE_COMPRA").toString(), QStringLiteral("KG"));
    EXPECT_EQ(gravado("INFORMAR_PRECO_TABELA_OC").toInt(), 1); // kept with the price table
    EXPECT_EQ(gravado("ACEITE_NEGOCIACAO_FUTURA").toInt(), 0);
    for (const char* c : {"URL_CRIPTOGRAFIA_ACEITE_OC", "URL_PROCESSO_WEB_ACEITE_OC",
                          "ID_AUTO_TEXTO_ACEITE_OC", "TERMO_DE_ACEITE"})
        EXPECT_TRUE(gravado(c).isNull()) << c;
    // The payment form must survive a save of its header.
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.PARAMETRO_FORMA_PAGAMENTO")), 1);
}

// Tabbing past an empty or unknown nature on a new row shows the message and saves nothing: the row is still
// being inserted, so Esc asks about it.
TEST_F(ParametroTela, NaturezaInvalidaNaoGravaOCabecalho) {
    TF_Parametro& lista = abreLista();
    dialogos->answer(DialogResult::No);
    ModalStep<Editor> passo([&](Editor& e) {
        // Key presses and hasFocus depend on the window being active, so the test stops here if
        // the system does not activate it.
        e.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
        e.DBEdit_NaturezaOperacao->setFocus();
        ASSERT_TRUE(e.DBEdit_NaturezaOperacao->hasFocus());
        // A real Tab moves the focus and thereby runs the exit check. value(0) returns an empty
        // text when no message came, so a missing one fails the comparison without reading past
        // the list.
        QTest::keyClick(e.DBEdit_NaturezaOperacao, Qt::Key_Tab);
        EXPECT_EQ(dialogos->texts().value(0), msg::NaturezaNaoExiste);
        e.DBEdit_NaturezaOperacao->setFocus();
        QTest::keyClicks(e.DBEdit_NaturezaOperacao, QStringLiteral("9999"));
        QTest::keyClick(e.DBEdit_NaturezaOperacao, Qt::Key_Tab);
        EXPECT_EQ(dialogos->texts().value(1), msg::NaturezaNaoExiste);
        // An unknown code must not leave a name beside it that belongs to another nature.
        EXPECT_TRUE(e.DBEdit_NomeNaturezaOperacao->text().isEmpty());
        EXPECT_EQ(banco.count(kTabela), 0);
        // The row is still in Insert, so the refused exit neither posted nor cancelled it and the
        // code can be corrected.
        EXPECT_EQ(e.MainTable->State(), db::DataSetState::Insert);
        // Nor with Grava.
        e.B_Grava->click();
        EXPECT_EQ(dialogos->texts().value(2), msg::NaturezaNaoExiste);
        EXPECT_EQ(banco.count(kTabela), 0);
        // Sent to whichever control holds the focus after the refusal, since Esc has to work from
        // there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    lista.B_Novo->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_FALSE(passo.leftOpen());
    EXPECT_EQ(dialogos->texts().value(3), kDadosAlterados);
    // Three refusals and the question on leaving: two from Tab, one from B_Grava, then
    // kDadosAlterados, answered with No.
    EXPECT_EQ(dialogos->texts().size(), 4);
    EXPECT_EQ(banco.count(kTabela), 0);
}

TEST_F(ParametroTela, SegundaLinhaDaEmpresaRecusada) {
    insereParametro(1);
    TF_Parametro& lista = abreLista();
    dialogos->answer(DialogResult::No);
    ModalStep<Editor> passo([&](Editor& e) {
        // Nothing needs to be changed to provoke the conflict: the editor proposes company 1,
        // which already has its row.
        EXPECT_EQ(e.DBLookupComboBox_Empresa->currentText(), QStringLiteral("( 01) Empresa Um Ltda"));
        e.B_Grava->click();
        EXPECT_EQ(e.MainTable->State(), db::DataSetState::Insert);
        // The first payment row, which saves the header, is refused the same way.
        e.B_IncluiFormaPagamento->click();
        // Browse means that no payment row was opened, as it would have no stored header to belong
        // to.
        EXPECT_EQ(e.Q_Pagamento.State(), db::DataSetState::Browse);
        e.B_Sair->click();
    });
    lista.B_Novo->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_EQ(dialogos->texts(),
              (QStringList{msg::EmpresaJaPossuiParametro, msg::EmpresaJaPossuiParametro, kDadosAlterados}));
    EXPECT_EQ(banco.count(kTabela), 1);
}

// ---- default payment forms
// -----------------------------------------------------------------------------------

class ParametroPagamento : public ParametroTela {
protected:
    // Fills the current row without posting it, so the payment dataset must already be in Insert
    // or Edit. No column is left either, which means that the grid's own checks stay out of the
    // way.
    static void linha(Editor& e, int forma, const QVariant& porcentagem) {
        e.Q_Pagamento.FieldByName(QStringLiteral("Código"))->SetValue(forma);
        e.Q_Pagamento.FieldByName(QStringLiteral("Porcentagem"))->SetValue(porcentagem);
    }
    // Enters the percentage column of `row` as the user does: the row's percentage is remembered.
    static void entraPorcentagem(Editor& e, int row) {
        // The column is found by name, so a change in the grid's order does not matter. Going to
        // column 0 first makes the second step a real entry into the cell, even if it was already
        // current.
        const int coluna = e.DBGrid_Pagamento->columnIndex(QStringLiteral("Porcentagem"));
        e.DBGrid_Pagamento->setCurrentIndex(e.DBGrid_Pagamento->model()->index(row, 0));
        e.DBGrid_Pagamento->setCurrentIndex(e.DBGrid_Pagamento->model()->index(row, coluna));
    }
    // Reads the table in order of id, so the list follows the order in which the forms were added
    // and shows only what was really written.
    QList<double> porcentagensGravadas() {
        db::ResultSet rs;
        banco.session().execute(QStringLiteral("SELECT PORCENTAGEM FROM TORQA_PEC.PARAMETRO_FORMA_PAGAMENTO"
                                               " ORDER BY ID_PARAMETRO_FORMA_PAGAMENTO"),
                                {}, &rs);
        QList<double> r;
        for (const auto& row : rs.rows)
            r << row[0].toDouble();
        return r;
    }
};

TEST_F(ParametroPagamento, SomaAte100EPorcentagemNecessaria) {
    TF_Parametro& lista = abreLista();
    ModalStep<Editor> passo([&](Editor& e) {
        // The first payment row saves the new parameter row; the combo shows the category it took.
        EXPECT_TRUE(e.DBLookupComboBox_CategoriaEntrada->currentText().isEmpty());
        e.B_IncluiFormaPagamento->click();
        EXPECT_EQ(banco.count(kTabela), 1);
        // The header has been inserted and is open for editing again, so later changes to it are
        // saved as an update and not as a second row.
        EXPECT_EQ(e.MainTable->State(), db::DataSetState::Edit);
        EXPECT_EQ(e.DBLookupComboBox_CategoriaEntrada->currentText(), QStringLiteral("Frete sobre compras"));
        ASSERT_EQ(e.Q_Pagamento.State(), db::DataSetState::Insert);
        linha(e, 1, 60.0);
        // The column handler is called directly, since linha moves no cell; it fills the
        // description from the code.
        e.DBGrid_PagamentoColExit(QStringLiteral("Código"));
        EXPECT_EQ(e.Q_Pagamento.FieldByName(QStringLiteral("Descrição"))->AsString(),
                  QStringLiteral("À vista"));
        e.B_IncluiFormaPagamento->click(); // posts the 60
        linha(e, 2, 40.0);
        e.B_IncluiFormaPagamento->click(); // posts the 40
        linha(e, 3, 0.01);
        e.B_IncluiFormaPagamento->click(); // refused: the sum passes 100
        // The refused row stays open with its values. With 60 and 40 stored, 0.01 more would make
        // 100.01.
        EXPECT_EQ(e.Q_Pagamento.State(), db::DataSetState::Insert);
        EXPECT_EQ(porcentagensGravadas(), (QList<double>{60, 40}));

        // 150 breaks both rules, being above 100 itself and passing the sum, and the check of the
        // percentage comes first.
        linha(e, 3, 150.0);
        ui::runHandler([&] { e.Q_Pagamento.Post(); }); // refused with the percentage message, not the sum's
        // Drops the third row, which was never stored, so the dataset is free to go to another
        // row.
        e.Q_Pagamento.Cancel();

        // The stored 40 changed to 41 passes 100; back to 40 it is accepted.
        entraPorcentagem(e, 1);
        // Entering the cell remembered the 40. The stored sum of 100 still contains it, so 41
        // gives 100 - 40 + 41 = 101 and is refused, while 40 gives 100 again.
        e.Q_Pagamento.Edit();
        e.Q_Pagamento.FieldByName(QStringLiteral("Porcentagem"))->SetValue(41.0);
        // Wrapped like a call from a control, so the abort of a refused Post ends there and the
        // test can go on. The Post of the corrected value below is not wrapped: an exception there
        // should fail the test.
        ui::runHandler([&] { e.Q_Pagamento.Post(); });
        EXPECT_EQ(e.Q_Pagamento.State(), db::DataSetState::Edit);
        e.Q_Pagamento.FieldByName(QStringLiteral("Porcentagem"))->SetValue(40.0);
        e.Q_Pagamento.Post();
        EXPECT_EQ(porcentagensGravadas(), (QList<double>{60, 40}));
        e.B_Grava->click();
    });
    lista.B_Novo->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_FALSE(passo.leftOpen());
    // Compares the kind along with the text: a bad percentage comes as Confirmation, a sum that is
    // too high as Error.
    EXPECT_EQ(mensagens(), (std::vector<std::pair<QString, MsgDlgType>>{
                               {msg::SomaPorcentagem, MsgDlgType::Error},
                               {msg::PorcentagemNecessaria, MsgDlgType::Confirmation},
                               {msg::SomaPorcentagem, MsgDlgType::Error}}));
    EXPECT_EQ(porcentagensGravadas(), (QList<double>{60, 40}));
    EXPECT_EQ(banco.count(kTabela), 1);
}

TEST_F(ParametroPagamento, ExcluirFormaMantemOParametroComoRegistroDoEditor) {
    TF_Parametro& lista = abreLista();
    dialogos->answer(DialogResult::Yes);
    ModalStep<Editor> passo([&](Editor& e) {
        e.B_IncluiFormaPagamento->click();
        linha(e, 1, 100.0);
        e.Q_Pagamento.Post();
        ASSERT_EQ(porcentagensGravadas(), QList<double>{100});
        e.B_ExcluiFormaPagamento->click();
        EXPECT_TRUE(porcentagensGravadas().isEmpty());
        // Deleting a payment form must not leave the editor working on the payment dataset; its
        // record is still the list's parameter row.
        EXPECT_EQ(e.MainTable, &F_Parametro->MainTable);
        // The header is still this editor's to save.
        e.DBCheckBox_ProgramaBonus->click();
        // The box was ticked after the deletion, so finding its 1 in the table shows that the
        // header could still be edited and stored.
        e.B_Grava->click();
    });
    lista.B_Novo->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_EQ(dialogos->texts(), QStringList{QStringLiteral("Deseja excluir registro?")});
    EXPECT_EQ(gravado("PROGRAMA_BONUS").toInt(), 1);
}

// A code outside TORQA_MAT.FORMA_PAGAMENTO is refused when its column is left and when the row is posted.
TEST_F(ParametroPagamento, FormaInexistenteRecusadaNaEntrada) {
    TF_Parametro& lista = abreLista();
    ModalStep<Editor> passo([&](Editor& e) {
        e.B_IncluiFormaPagamento->click();
        const int codigo = e.DBGrid_Pagamento->columnIndex(QStringLiteral("Código"));
        e.DBGrid_Pagamento->setCurrentIndex(e.DBGrid_Pagamento->model()->index(0, codigo));
        e.Q_Pagamento.FieldByName(QStringLiteral("Código"))->SetValue(9);
        // Moving to the next column is what leaves the code column and triggers its check.
        e.DBGrid_Pagamento->setCurrentIndex(e.DBGrid_Pagamento->model()->index(0, codigo + 1));
        EXPECT_EQ(dialogos->texts().value(0), msg::FormaPagamentoNaoExiste);
        // Pending events are delivered before the cell is read, so a return to the column that
        // goes through the event loop is seen too.
        QCoreApplication::processEvents();
        EXPECT_EQ(e.DBGrid_Pagamento->currentIndex().column(), codigo); // back in its column

        // The percentage of 50 is valid, so the unknown form is the sole reason for the refusal.
        // This is the second barrier, for a row posted without leaving its column.
        linha(e, 9, 50.0);
        ui::runHandler([&] { e.Q_Pagamento.Post(); });
        EXPECT_EQ(e.Q_Pagamento.State(), db::DataSetState::Insert);
        EXPECT_TRUE(porcentagensGravadas().isEmpty());
        // The same open row is corrected and accepted; a refusal does not force the user to start
        // over.
        linha(e, 2, 50.0);
        e.Q_Pagamento.Post();
        e.B_Grava->click();
    });
    lista.B_Novo->click();
    ASSERT_TRUE(passo.ran());
    // Two equal messages are expected, one from leaving the column and one from posting the row.
    EXPECT_EQ(dialogos->texts(), QStringList(2, msg::FormaPagamentoNaoExiste));
    EXPECT_EQ(porcentagensGravadas(), QList<double>{50});
}

// Tab walks the payment row and leaves the grid from its last column.
TEST_F(ParametroPagamento, TabSaiDaGradeNaUltimaColuna) {
    TF_Parametro& lista = abreLista();
    ModalStep<Editor> passo([&](Editor& e) {
        e.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
        e.B_IncluiFormaPagamento->click();
        ASSERT_TRUE(e.DBGrid_Pagamento->hasFocus());
        e.DBGrid_Pagamento->setCurrentIndex(e.DBGrid_Pagamento->model()->index(0, 0));
        const int colunas = e.DBGrid_Pagamento->model()->columnCount();
        // At most one Tab per column, starting from the first. Should the grid hold on to the
        // focus at its end, the loop still stops and the check below fails instead of running
        // forever.
        for (int i = 0; i < colunas && e.DBGrid_Pagamento->hasFocus(); ++i)
            QTest::keyClick(e.DBGrid_Pagamento, Qt::Key_Tab);
        QWidget* foco = QApplication::focusWidget();
        // The focus must be outside the grid altogether: a cell editor is a child of the grid and
        // does not count as having left it.
        EXPECT_TRUE(foco && foco != e.DBGrid_Pagamento && !e.DBGrid_Pagamento->isAncestorOf(foco));
        // The payment row was never filled in. The header was already saved when the row was
        // opened, so B_Grava has just that to deal with.
        e.Q_Pagamento.Cancel();
        e.B_Grava->click();
    });
    lista.B_Novo->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_FALSE(passo.leftOpen());
}

// A row without payment form nor percentage is dropped, not written.
TEST_F(ParametroPagamento, LinhaVaziaEDescartada) {
    TF_Parametro& lista = abreLista();
    ModalStep<Editor> passo([&](Editor& e) {
        e.B_IncluiFormaPagamento->click();
        // Called without a wrapper because this Post has to succeed: with both values empty the
        // row is dropped without a message, where a form lacking its percentage would be refused.
        e.Q_Pagamento.Post();
        EXPECT_EQ(e.Q_Pagamento.RecordCount(), 0);
        e.B_Grava->click();
    });
    lista.B_Novo->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.PARAMETRO_FORMA_PAGAMENTO")), 0);
}

// ---- searches and exit rules
// ---------------------------------------------------------------------------------

TEST_F(ParametroTela, PesquisaDaNaturezaPreencheONomeESegueParaAsFormas) {
    TF_Parametro& lista = abreLista();
    ModalStep<Editor> passo([&](Editor& e) {
        // A second step inside the first, because the search window opens on top of the editor. It
        // too must exist before the click that blocks.
        ModalStep<TF_PesquisaGlobal5> pesquisa([](TF_PesquisaGlobal5& p) {
            EXPECT_FALSE(p.Panel1->isHidden()); // word search
            EXPECT_EQ(p.ComboBox2->currentText(), QStringLiteral("Contendo"));
            // B_OK takes the current record, so the cursor is put on nature 2352 first.
            p.Query.Locate(QStringLiteral("Código"), 2352);
            p.B_OK->click();
        });
        e.SB_NaturezaOperacao->click();
        EXPECT_TRUE(pesquisa.ran());
        EXPECT_EQ(e.DBEdit_NomeNaturezaOperacao->text(), QStringLiteral("Transporte interestadual"));
        // A new row went on to its payment forms, saving the header.
        EXPECT_EQ(banco.count(kTabela), 1);
        // Choosing a nature acts like pressing the button for a new payment form: the header is
        // stored and an empty payment row is open. It is cancelled below, so only the header
        // remains.
        EXPECT_EQ(e.Q_Pagamento.State(), db::DataSetState::Insert);
        e.Q_Pagamento.Cancel();
        e.B_Grava->click();
    });
    lista.B_Novo->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_EQ(gravado("NATUREZA_OPERACAO_CT").toInt(), 2352);
}

TEST_F(ParametroTela, SaidasDosCodigos) {
    TF_Parametro& lista = abreLista();
    dialogos->answer(DialogResult::No);
    ModalStep<Editor> passo([&](Editor& e) {
        // A nature 0 is refused; the value stays and nothing is saved.
        poe(e, "NATUREZA_OPERACAO_CT", 0);
        // Called outside a control's event there is nothing to absorb the abort, so it reaches the
        // test as an exception. Zero is judged as a code that does not exist, not as an empty
        // field.
        EXPECT_ANY_THROW(e.DBEdit_NaturezaOperacaoExit());
        EXPECT_EQ(dialogos->texts().value(0), msg::NaturezaNaoExiste);
        EXPECT_EQ(e.MainTable->FieldByName(QStringLiteral("NATUREZA_OPERACAO_CT"))->AsInteger(), 0);
        EXPECT_EQ(banco.count(kTabela), 0);

        // Auto-texts only of their own process.
        e.DBCheckBox_NotificacaoPropriedade->click();
        poe(e, "ID_AUTO_TEXTO_PROPRIEDADE", 20);
        EXPECT_ANY_THROW(e.DBEdit_AutoTextoPropriedadeExit());
        EXPECT_EQ(dialogos->texts().value(1), msg::AutoTextoNaoLocalizado);
        poe(e, "ID_AUTO_TEXTO_PROPRIEDADE", 10);
        e.DBEdit_AutoTextoPropriedadeExit();
        EXPECT_EQ(e.DBEdit_NomeAutoTextoPropriedade->text(), QStringLiteral("Propriedade bloqueada"));
        // An emptied auto-text is no error on leaving the field: no message appears and the old
        // name is removed. Whether it is required is left to the save.
        poe(e, "ID_AUTO_TEXTO_PROPRIEDADE", QVariant());
        e.DBEdit_AutoTextoPropriedadeExit();
        EXPECT_TRUE(e.DBEdit_NomeAutoTextoPropriedade->text().isEmpty());
        e.B_Sair->click();
    });
    lista.B_Novo->click();
    ASSERT_TRUE(passo.ran());
}

TEST_F(ParametroTela, ExcluiPelaLista) {
    const qint64 um = insereParametro(1);
    const qint64 dois = insereParametro(2);
    inserePagamento(um, 1, 60);
    inserePagamento(um, 2, 40);
    // The form of company 2 is the counter-check: a deletion that reached beyond its own parameter
    // row would take it too.
    inserePagamento(dois, 1, 100);
    TF_Parametro& lista = abreLista();
    ASSERT_EQ(lista.MainTable.RecordCount(), 2);
    // The answers are used in order: the first click is declined and changes nothing, the second
    // goes through. The list is sorted by company code and stands on its first row, company 1.
    dialogos->answer(DialogResult::No).answer(DialogResult::Yes);
    lista.B_Exclui->click();
    EXPECT_EQ(banco.count(kTabela), 2);
    lista.B_Exclui->click();
    EXPECT_EQ(banco.count(kTabela), 1);
    // The payment forms went with their row; the other company's stay.
    const QString formas = QStringLiteral("TORQA_PEC.PARAMETRO_FORMA_PAGAMENTO");
    EXPECT_EQ(banco.count(formas, QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO = %1").arg(um)), 0);
    // Of three payment forms one is left, the one of company 2.
    EXPECT_EQ(banco.count(formas), 1);
    EXPECT_EQ(dialogos->texts(), (QStringList{QStringLiteral("Deseja excluir registro?"),
                                              QStringLiteral("Deseja excluir registro?")}));
    EXPECT_FALSE(F_ParametroDetalhe); // released after each use
}

// Answers the delete question with Yes and makes the editor's commit hook refuse, as a failing commit does.
class ExclusaoQueFalha : public ScriptedDialogs {
public:
    ui::DialogResult MessageDlg(const QString& text, ui::MsgDlgType type, ui::MsgDlgButtons buttons,
                                const QString& caption) override {
        // Queued just before the base class answers, so the question gets a Yes and is still
        // recorded like the others.
        answer(DialogResult::Yes);
        const ui::DialogResult r = ScriptedDialogs::MessageDlg(text, type, buttons, caption);
        // The editor form lives only while the deletion runs, so this question is the moment at
        // which the hook can be set. By aborting, the hook stops the deletion at its commit, after
        // the user has agreed.
        if (F_ParametroDetalhe) F_ParametroDetalhe->OnCommit = [](int) { ui::Abort(); };
        return r;
    }
};

// The payment forms go in the row's own delete transaction: a delete that fails keeps them.
TEST_F(ParametroTela, ExclusaoQueFalhaMantemAsFormas) {
    const qint64 id = insereParametro(1);
    inserePagamento(id, 1, 100);
    TF_Parametro& lista = abreLista();
    // The fixture's own dialogs are kept in anterior and put back after the click, so they stay
    // alive and are in place again when the fixture ends.
    std::unique_ptr<ui::Dialogs> anterior = ui::setDialogs(std::make_unique<ExclusaoQueFalha>());
    lista.B_Exclui->click();
    ui::setDialogs(std::move(anterior));
    // Both counts matter: a parameter row that survived without its payment forms would mean that
    // the two were deleted in separate transactions.
    EXPECT_EQ(banco.count(kTabela), 1);
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.PARAMETRO_FORMA_PAGAMENTO")), 1);
}

} // namespace
} // namespace erp::test
