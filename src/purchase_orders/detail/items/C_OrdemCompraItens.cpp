// The controls of the order item entry dialog.
#include <QLabel>
#include <QToolButton>

#include "forms/LayoutBuilder.h"
#include "forms/ScreenKit.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbMemo.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "purchase_orders/detail/items/U_OrdemCompraItens.h"

using namespace erp::ui;
using namespace erp::forms;
using namespace erp::forms::layout;

// Builds the item entry dialog in two passes: the controls are created first, bound to fields of
// the given source, and then placed in a grid. Typing goes straight to the source's current row,
// so the dialog keeps no copy of the item. Search buttons and labels are created without a
// binding.
TCF_OrdemCompraItens::TCF_OrdemCompraItens(erp::db::DataSource* source, QWidget* parent)
    : TF_DetailGrid5(parent) {
    setObjectName(QStringLiteral("F_OrdemCompraItens"));
    SetCaption(QStringLiteral("Itens da Compra de Gado"));

    auto* p = new QWidget(this);
    ClientLayout()->addWidget(p);
    // The stretch takes the spare height, which keeps the fields together at the top.
    ClientLayout()->addStretch(1);
    DBEdit5 = fieldEdit(p, "DBEdit5", source, "CODIGO_RACA");
    b_raca = searchButton(p, "b_raca");
    DBEdit_NomeRaca = shownName(p, "DBEdit_NomeRaca", source, "DESCRICAO_RACA");
    DBEdit1 = fieldEdit(p, "DBEdit1", source, "Código");
    SpeedButton1 = searchButton(p, "SpeedButton1");
    SpeedButton1->setToolTip(QStringLiteral("Pesquisa Espécie"));
    DBEdit2 = shownName(p, "DBEdit2", source, "Espécie do Gado");
    DBEdit3 = fieldEdit(p, "DBEdit3", source, "Quantidade");
    DBEdit4 = fieldEdit(p, "DBEdit4", source, "Média de Peso");
    LabelUnidade = named(label(p, "@"), "LabelUnidade");
    DBEdit6 = fieldEdit(p, "DBEdit6", source, "Valor Arroba");
    // Captions and stored values pair up by position: \"A prazo\", the second caption, stores
    // \"PR\". Reordering one list without the other would save the wrong form of payment.
    DBRadioGroup1 = fieldRadioGroup(p, "DBRadioGroup1", "Forma de Pagamento", source, "FORMA_PAGAMENTO",
                                    {QStringLiteral("A vista"), QStringLiteral("A prazo")},
                                    {QStringLiteral("VI"), QStringLiteral("PR")});
    LabelComissao = named(label(p, "Comissáo (%)"), "LabelComissao");
    DBEditComissao = fieldEdit(p, "DBEditComissao", source, "ALIQUOTA_COMISSAO");
    LabelJustificativa = named(label(p, "Justificativa"), "LabelJustificativa");
    DBMemoJustificativa = fieldMemo(p, "DBMemoJustificativa", source, "JUSTIFICATIVA");
    DBMemoJustificativa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The grid has four columns and br starts a new row. A label plus Span(3) fills a row, as do
    // the two label and field pairs of \"Quantidade\" and \"Média de Peso\". Column 3, counted
    // from 0, takes the extra width.
    Grid{"Raça",
         Span(3, searchLine(DBEdit5, b_raca, DBEdit_NomeRaca)),
         br,
         "Espécie",
         Span(3, searchLine(DBEdit1, SpeedButton1, DBEdit2)),
         br,
         "Quantidade",
         DBEdit3,
         "Média de Peso",
         DBEdit4,
         br,
         "Valor Unitário",
         Row{DBEdit6, LabelUnidade},
         LabelComissao,
         DBEditComissao,
         br,
         Span(4, DBRadioGroup1),
         br,
         LabelJustificativa,
         Span(3, DBMemoJustificativa)}
        .columnStretch(3, 1)
        .attachTo(p);

    FirstTabField = DBEdit5;
    // The starting height is the one meant for the dialog without the justification, although its
    // label and memo are already created and placed.
    resize(520, erp::purchase_orders::kAlturaItensSemJustificativa);
}
