// The pages of the order detail after the negotiation: advances, receivings, slaughter lots and settlement,
// payee accounts, integration, notes, monitoring and the ICMS collection guide. Their datasets and actions
// belong to the lots and settlement code, which fills them in.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "forms/BotaoSemAlteracao.h"
#include "forms/LayoutBuilder.h"
#include "forms/ScreenKit.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbMemo.h"
#include "purchase_orders/detail/C_OrdemCompraDetalhe.h"

using namespace erp::ui;
using namespace erp::forms;
using namespace erp::forms::layout;

namespace {

// The parent is passed at construction, so Qt deletes the button together with `pai`. No signal is
// connected here, which means the code that owns the action has to connect it through the member
// the result is stored in. `dica` may be left out when the caption is enough.
QToolButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {}) {
    auto* b = named(new QToolButton(pai), nome);
    b->setText(texto);
    b->setToolTip(dica);
    return b;
}

// Gives a grid for display only, with editing switched off. It has neither data source nor columns
// yet, and among the grids made below just `cxGrid2` receives them in this file; the others stay
// unbound until other code sets them up.
DbGrid* grade(QWidget* pai, const char* nome) {
    auto* g = named(new DbGrid(pai), nome);
    g->setReadOnly(true);
    return g;
}

} // namespace

// Builds the pages one after another, each by the same steps: create the page, create its
// controls, lay them out, append it to `PageControl2`. That tab widget must exist before the call.
// The order of the `addTab` calls fixes the tab order: if one page is already there at index 0,
// "Adiantamentos" becomes 1 and the ICMS guide 8. The control members hold no usable pointer until
// their page is built, so code using them has to run afterwards. `source` supplies the order's own
// fields.
void TCF_OrdemCompraDetalhe::montaPaginasLotes(erp::db::DataSource* source) {
    // The page is created without a parent; `addTab` below reparents it, and from then on the tab
    // widget owns it and its controls.
    TabSheet5 = named(new QWidget, "TabSheet5");
    // The ampersand makes the next letter a keyboard mnemonic: A, M and E for these three buttons.
    SpeedButton18 = botao(TabSheet5, "SpeedButton18", QStringLiteral("&Adiciona"));
    SpeedButton19 = botao(TabSheet5, "SpeedButton19", QStringLiteral("&Modifica"));
    SpeedButton20 = botao(TabSheet5, "SpeedButton20", QStringLiteral("&Exclui"));
    SpeedButton8 =
        botao(TabSheet5, "SpeedButton8", QStringLiteral("Recibo"), QStringLiteral("Imprimir Recibo"));
    SpeedButton7 = botao(TabSheet5, "SpeedButton7", QStringLiteral("Título"), QStringLiteral("Gera Título"));
    DBGridAdiantamento = grade(TabSheet5, "DBGridAdiantamento");
    Column{Row{SpeedButton18, SpeedButton19, SpeedButton20, SpeedButton8, SpeedButton7, stretch},
           Stretched(1, DBGridAdiantamento)}
        .attachTo(TabSheet5);
    PageControl2->addTab(TabSheet5, QStringLiteral("Adiantamentos"));

    TabSheet9 = named(new QWidget, "TabSheet9");
    DBGrid16 = grade(TabSheet9, "DBGrid16");
    DBGrid17 = grade(TabSheet9, "DBGrid17");
    pnlOrdemRecebimento = named(new QFrame(TabSheet9), "pnlOrdemRecebimento");
    // The edit holds the id of the linked receiving order, a field of the order's current row,
    // while the origin beside it is read from a second field of the same row.
    DBEditOrdemRecebimento =
        fieldEdit(pnlOrdemRecebimento, "DBEditOrdemRecebimento", source, "id_ordem_recebimento");
    DBEditOrdemRecebimento->setMaximumWidth(100);
    bPesquisaOrdemRecebimento = searchButton(pnlOrdemRecebimento, "bPesquisaOrdemRecebimento");
    // Kept in a local variable, unlike its neighbours, so the class has no member through which to
    // reach it later.
    auto* procedenciaRecebimento = shownName(pnlOrdemRecebimento, "DBEditProcedenciaOrdemRecebimento", source,
                                             "PROCEDENCIA_ORDEM_RECEBIMENTO");
    procedenciaRecebimento->setMinimumWidth(260);
    b_vincularOrdemRecebimento =
        pushButton(pnlOrdemRecebimento, "b_vincularOrdemRecebimento", QStringLiteral("Vincular Recebimento"));
    Row{"Ordem de Recebimento", DBEditOrdemRecebimento,     bPesquisaOrdemRecebimento,
        procedenciaRecebimento, b_vincularOrdemRecebimento, stretch}
        .noMargins()
        .attachTo(pnlOrdemRecebimento);
    // The weights share the spare height two to one: of 300 spare pixels, the receivings get about
    // 200 and the received cattle about 100.
    Column{pnlOrdemRecebimento, "Recebimentos", Stretched(2, DBGrid16), "Gado Recebido",
           Stretched(1, DBGrid17)}
        .attachTo(TabSheet9);
    PageControl2->addTab(TabSheet9, QStringLiteral("Recebimento"));

    TabSheet12 = named(new QWidget, "TabSheet12");
    pgContratos = named(new QTabWidget(TabSheet12), "pgContratos");
    TabSheet1 = named(new QWidget, "TabSheet1");
    // The contract page's controls are the lots-and-settlement code's, built into it.
    TabSheet4 = named(new QWidget, "TabSheet4");
    {
        QWidget* t = TabSheet4;
        SpeedButton39 = botao(t, "SpeedButton39", QStringLiteral("Detalhes"));
        SpeedButton1 = botao(t, "SpeedButton1", QStringLiteral("Altera Preços do Lote "));
        SpeedButton2 =
            botao(t, "SpeedButton2", QStringLiteral("Pesagem"), QStringLiteral("Gera Pesagem das Carcaças"));
        // Hidden but still created and laid out, so the member stays a valid pointer. A hidden
        // widget takes no room in a Qt layout, hence no gap in the button row.
        SpeedButton2->setVisible(false);
        // Printing changes nothing: a user who may only view the order prints it too.
        SpeedButton3 = named(new erp::forms::BotaoSemAlteracao(t), "SpeedButton3");
        // `botao` creates a plain `QToolButton`, so this button of another class gets its caption
        // and tooltip by hand.
        SpeedButton3->setText(QStringLiteral("Romaneio"));
        SpeedButton3->setToolTip(QStringLiteral("Imprime Romaneio"));
        SpeedButton4 = botao(t, "SpeedButton4", QStringLiteral("Alterar Classificação"));
        btnAcerto = pushButton(t, "btnAcerto", QStringLiteral("Acerto"));
        b_LiberaFaturamento = pushButton(t, "b_LiberaFaturamento", QStringLiteral("Libera Faturamento"));
        btnLiberarAcerto = pushButton(t, "btnLiberarAcerto", QStringLiteral("Liberar Acerto"));
        cxGrid2 = grade(t, "cxGrid2");
        // Rows come from the form's own lot data source, not from `source`, which is the order
        // list's.
        cxGrid2->setDataSource(&DS_LoteAbate);
        GridColumn lote, liberacao, acerto;
        lote.fieldName = QStringLiteral("ID_LOTE_ABATE");
        lote.caption = QStringLiteral("Lote");
        lote.width = 90;
        liberacao.fieldName = QStringLiteral("DATA_LIBERACAO_FAT");
        liberacao.caption = QStringLiteral("Liberação Faturamento");
        liberacao.width = 160;
        acerto.fieldName = QStringLiteral("EXISTE_ACERTO");
        acerto.caption = QStringLiteral("Acerto");
        acerto.width = 70;
        // Shows the field as a check box instead of its raw value.
        acerto.checkBox = true;
        // The columns appear in the order of this list: lot, billing release, settlement.
        cxGrid2->setColumns({lote, liberacao, acerto});
        PageControlPrecosLote = named(new QTabWidget(t), "PageControlPrecosLote");
        TabSheetPesoMorto = named(new QWidget, "TabSheetPesoMorto");
        TabSheetPesoVivo = named(new QWidget, "TabSheetPesoVivo");
        cxGrid1 = grade(TabSheetPesoMorto, "cxGrid1");
        Column{Stretched(1, cxGrid1)}.noMargins().attachTo(TabSheetPesoMorto);
        // This page gets just a stretch here and no control, while the carcass page beside it gets
        // a grid.
        Column{stretch}.attachTo(TabSheetPesoVivo);
        PageControlPrecosLote->addTab(TabSheetPesoMorto, QStringLiteral("Carcaças Abatidas"));
        PageControlPrecosLote->addTab(TabSheetPesoVivo, QStringLiteral("Peso Vivo"));
        // Bound to `source`, unlike the lot grid on the same page: the commission belongs to the
        // order's row and does not change with the selected lot.
        DBE_Comissao = fieldEdit(t, "DBE_Comissao", source, "VALOR_COMISSAO");
        DBE_Comissao->setMaximumWidth(100);
        // Here the lower tabs get the larger share: of 300 spare pixels, about 100 go to the lot
        // grid and 200 to the price pages.
        Column{Row{SpeedButton39, SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, stretch, "Comissão",
                   DBE_Comissao},
               Stretched(1, cxGrid2), Stretched(2, PageControlPrecosLote),
               Row{btnAcerto, b_LiberaFaturamento, btnLiberarAcerto, stretch}}
            .attachTo(t);
    }
    // Qt makes the first tab added the current one, so the contract price page shows first and the
    // settlement page sits at index 1.
    pgContratos->addTab(TabSheet1, QStringLiteral("Preço Contratual"));
    pgContratos->addTab(TabSheet4, QStringLiteral("Acerto"));
    Column{Stretched(1, pgContratos)}.attachTo(TabSheet12);
    PageControl2->addTab(TabSheet12, QStringLiteral("Lotes Abate"));

    tabContaBancaria = named(new QWidget, "tabContaBancaria");
    btn_NovoContaBancaria = botao(tabContaBancaria, "btn_NovoContaBancaria", QStringLiteral("Incluir"),
                                  QStringLiteral("Inclui Conta Bancária na Ordem de Compra"));
    btn_ExcluiContaBancaria = botao(tabContaBancaria, "btn_ExcluiContaBancaria", QStringLiteral("Excluir"));
    DBGridContaBancaria = grade(tabContaBancaria, "DBGridContaBancaria");
    Column{Row{btn_NovoContaBancaria, btn_ExcluiContaBancaria, stretch}, Stretched(1, DBGridContaBancaria)}
        .attachTo(tabContaBancaria);
    PageControl2->addTab(tabContaBancaria, QStringLiteral("Contas Bancárias"));

    tabApiIntegracao = named(new QWidget, "tabApiIntegracao");
    edtIdOrdemCompraIntegracao =
        fieldEdit(tabApiIntegracao, "edtIdOrdemCompraIntegracao", source, "ID_ORDEM_COMPRA_INTEGRACAO");
    edtIdOrdemCompraIntegracao->setMaximumWidth(160);
    // The last stretch takes up the remaining height and keeps the single row at the top of the
    // page.
    Column{Row{"Id Ordem Compra Integração", edtIdOrdemCompraIntegracao, stretch}, stretch}.attachTo(
        tabApiIntegracao);
    PageControl2->addTab(tabApiIntegracao, QStringLiteral("API Integração"));

    TabSheet3 = named(new QWidget, "TabSheet3");
    // The last argument names the field, accents and space included, and happens to equal the
    // caption laid out below. Rewording a caption must leave this string alone, since it has to
    // match the dataset's field.
    DBMemoObservacaoRecebimento =
        fieldMemo(TabSheet3, "DBMemoObservacaoRecebimento", source, "Observação Recebimento");
    DBMemoObservacao = fieldMemo(TabSheet3, "DBMemoObservacao", source, "Observação");
    DBMemoObservacaoTransporte =
        fieldMemo(TabSheet3, "DBMemoObservacaoTransporte", source, "OBSERVACAO_TRANSPORTE");
    Column{"Observação Recebimento", DBMemoObservacaoRecebimento, "Observação",
           DBMemoObservacao,         "Observação Transporte",     DBMemoObservacaoTransporte}
        .attachTo(TabSheet3);
    PageControl2->addTab(TabSheet3, QStringLiteral("Observação"));

    tabMonitoramento = named(new QWidget, "tabMonitoramento");
    DBGridMonitoramento = grade(tabMonitoramento, "DBGridMonitoramento");
    Column{Stretched(1, DBGridMonitoramento)}.attachTo(tabMonitoramento);
    PageControl2->addTab(tabMonitoramento, QStringLiteral("Monitoramento"));

    TbS_GuiaRecolhimentoICMS = named(new QWidget, "TbS_GuiaRecolhimentoICMS");
    DBGridGuia = grade(TbS_GuiaRecolhimentoICMS, "DBGridGuia");
    Column{Stretched(1, DBGridGuia)}.attachTo(TbS_GuiaRecolhimentoICMS);
    PageControl2->addTab(TbS_GuiaRecolhimentoICMS, QStringLiteral("Guia Recolhimento ICMS"));
}
