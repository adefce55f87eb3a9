// The order detail's controls of prices: the negotiated prices page with its price table, the discount
// tables' grid and the futures deal's status and refusal. Their datasets are the prices page's.
#include <QBoxLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "forms/LayoutBuilder.h"
#include "forms/ScreenKit.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbMemo.h"
#include "purchase_orders/detail/C_OrdemCompraDetalhe.h"

using namespace erp::ui;
using namespace erp::forms;
using namespace erp::forms::layout;

namespace {} // namespace

void TCF_OrdemCompraDetalhe::montaPrecos(erp::db::DataSource* source) {
    QWidget* p = TabSheetPrecosNegociados;
    lblTabelaPreco = named(label(p, ""), "lblTabelaPreco");
    lblVigencia = named(label(p, ""), "lblVigencia");
    pnlPrecoNegociadoDiasPrazo = named(new QFrame(p), "pnlPrecoNegociadoDiasPrazo");
    DBEdit5 = fieldEdit(pnlPrecoNegociadoDiasPrazo, "DBEdit5", source, "DIAS_PRAZO_NEGOCIADO");
    DBEdit5->setMaximumWidth(60);
    Row{"Prazo Pagamento", DBEdit5, "dias", stretch}.noMargins().attachTo(pnlPrecoNegociadoDiasPrazo);
    pnlPrecoNegociadoDiasPrazo->setVisible(false);
    // The term's panel comes and goes with the price table: its room stays, so that the button below it does
    // not move under the mouse.
    QSizePolicy politica = pnlPrecoNegociadoDiasPrazo->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    pnlPrecoNegociadoDiasPrazo->setSizePolicy(politica);
    cxGridNegociacao = named(new DbGrid(p), "cxGridNegociacao");
    cxGridNegociacao->setColumns(
        {gridColumn("id_especie_gado", "Espécie", 60, true), gridColumn("descricao", "Descrição", 140, true),
         gridColumn("unidade_compra", "Unidade", 60, true), gridColumn("valor_tabela", "Tabela", 80, true),
         gridColumn("valor_margem_negociacao", "Tolerância", 80, true),
         gridColumn("valor_negociado", "Negociado", 90)});
    cxButtonAlteraPrecoNegociado->setToolTip(QStringLiteral("Altera Preço Negociado"));
    Column{Row{"Tabela de Preço", Stretched(1, lblTabelaPreco)}, Row{"Vigência", Stretched(1, lblVigencia)},
           pnlPrecoNegociadoDiasPrazo, Row{cxButtonAlteraPrecoNegociado, stretch},
           Stretched(1, cxGridNegociacao)}
        .attachTo(p);

    tbvTabelaDesconto->setColumns({gridColumn("DESC_ESPECIE_GADO", "Espécie", 70, true),
                                   gridColumn("DESC_CLASSIFICACAO_PESAGEM", "Classificação", 100, true),
                                   gridColumn("PESO_INICIAL", "Peso Inicial", 75, true),
                                   gridColumn("PESO_FINAL", "Peso Final", 75, true),
                                   gridColumn("DESC_TIPIFICACAO_GADO", "Tipificação", 80, true),
                                   gridColumn("DESC_QUALIDADE_CARCACA", "Qualidade", 80, true),
                                   gridColumn("PERCENTUAL_DESCONTO", "% Desconto", 75, true),
                                   gridColumn("DESC_EMPRESA", "Empresa", 200, true)});
    tbvTabelaDesconto->setReadOnly(true);
    btnIncluirTabelaDesconto->setToolTip(QStringLiteral("Incluir Itens Tabela Desconto"));
    btnAlterarTabelaDesconto->setToolTip(QStringLiteral("Altera Itens Tabela Desconto"));

    // The deal's status is the shown text beside the tick; the refusal's reason is read-only beside it.
    txtDescricaoSituacaoMercadoFuturo =
        gbNegociacaoMercadoFuturo->findChild<DbEdit*>(QStringLiteral("DBEditSituacaoFuturo"));
    edtJustificativaMercadoFuturo = fieldMemo(gbNegociacaoMercadoFuturo, "edtJustificativaMercadoFuturo",
                                              source, "JUSTIFICA_RECUSA_NEGOCIACAO");
    edtJustificativaMercadoFuturo->setMaximumHeight(48);
    edtJustificativaMercadoFuturo->SetReadOnly(true);
    if (auto* linha = qobject_cast<QBoxLayout*>(gbNegociacaoMercadoFuturo->layout()))
        linha->addWidget(edtJustificativaMercadoFuturo, 1);
}
