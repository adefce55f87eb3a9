/*
 * Lays out the dialog for the slaughter sequence of a production line on a day and prepares the
 * queries it works with. The constructor gives each query its SQL and declares the types of its
 * fields, then stacks three rows in the client area: line and date, the lots with the move
 * buttons, and the head counts. The grid reads the inherited MainTable through DS_MainTable, and
 * the line combo reads Q_Empresa through DS_Empresa. No signal is connected here and no count is
 * filled in, so the buttons and the four numbers depend on the code that uses this class.
 */
#include "purchase_orders/schedule/C_AlteraEscalaAbate.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "forms/ScreenKit.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "purchase_orders/list/OrdemCompraSql.h"
#include "purchase_orders/schedule/EscalaAbateSql.h"

using erp::db::FieldType;
using erp::forms::gridColumn;
namespace po = erp::purchase_orders;

namespace {

// The label starts at "0", so a number is shown before any count is set. The minimum width keeps
// the row from shifting as the digits grow, and the parent widget owns the label.
QLabel* numero(QWidget* pai, const char* nome) {
    auto* l = new QLabel(QStringLiteral("0"), pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(70);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TCF_AlteraEscalaAbate::TCF_AlteraEscalaAbate(QWidget* parent) : TF_EntryGrid5(parent) {
    setObjectName(QStringLiteral("F_OrdemCompraAlteraEscalaAbate"));
    SetCaption(QStringLiteral("Altera Escala de Abate"));
    resize(1100, 560);
    // Inherited buttons that this dialog has no use for; the base constructor has already created
    // them, so they are hidden and not left out.
    B_Altera->hide();
    B_Print->hide();

    // Q_Empresa is the one query here that gets a data source, since the line combo lists its
    // rows; the others are not bound to a control.
    erp::forms::setUpQuery(Q_Empresa, "Q_Empresa", po::sql::EmpresaLinha, &DS_Empresa);
    Q_Empresa.DeclareFieldType(QStringLiteral("CAMPO_ORDEM"), FieldType::Integer);
    erp::forms::setUpQuery(Q_Total, "Q_Total", po::sql::TotalEscala);
    erp::forms::setUpQuery(Q_Parametros, "Q_Parametros", po::sql::ParametrosEscala);
    erp::forms::setUpQuery(Q_CarcacaPesagem, "Q_CarcacaPesagem", po::sql::CarcacaPesagemEscala);
    erp::forms::setUpQuery(Q_Sequencia, "Q_Sequencia", po::sql::SequenciaEscala);
    erp::forms::setUpQuery(Q_Usuario, "Q_Usuario", po::sql::UsuarioInac);
    erp::forms::setUpQuery(Q_INAC, "Q_INAC", po::sql::ExportacaoInac);
    // Field types are declared by column name, here and below. A column renamed in the SQL must be
    // renamed in these lists too, or its declaration no longer applies to it.
    for (const char* n : {"BOIS", "VACAS", "TOTAL"})
        Q_Total.DeclareFieldType(QString::fromLatin1(n), FieldType::Integer);
    Q_Parametros.DeclareFieldType(QStringLiteral("FECHAMENTO_ESCALA_ABATE"), FieldType::Integer);
    Q_CarcacaPesagem.DeclareFieldType(QStringLiteral("ABATIDOS"), FieldType::Integer);
    Q_Sequencia.DeclareFieldType(QStringLiteral("SEQUENCIA"), FieldType::Integer);
    Q_Usuario.DeclareFieldType(QStringLiteral("QTD"), FieldType::Integer);

    MainTable.SetSQL(po::sql::EscalaAbate);
    // Only insert and delete statements are given to the update object here; there is none for
    // changing an existing row.
    UPD_MainTable.InsertSQL.SetText(po::sql::EscalaAbateInsere);
    UPD_MainTable.DeleteSQL.SetText(po::sql::EscalaAbateExclui);
    for (const char* texto : {"CURRAL", "PROCEDENCIA", "PECUARISTA", "ESPECIE", "OBSERVACOES",
                              "OBSERVACAO_RECEBIMENTO", "LOTE_RASTREAO", "PROPRIEDADE_RURAL"})
        MainTable.DeclareFieldType(QString::fromLatin1(texto), FieldType::String);
    for (const char* inteiro :
         {"SEQUENCIA", "QUANTIDADE", "QUANTIDADE_PREVISTA", "QUANTIDADE_TOURO", "QUANTIDADE_OVINOS",
          "QUANTIDADE_BOI", "QUANTIDADE_VACA", "QUANTIDADE_TOTAL", "QUANTIDADE_TOTAL_LOTE",
          "QUANTIDADE_TOURO_TOTAL", "QUANTIDADE_OVINOS_TOTAL", "QUANTIDADE_BOI_TOTAL",
          "QUANTIDADE_VACA_TOTAL", "QUANTIDADE_PREVISTA_TOTAL", "RASTREADO"})
        MainTable.DeclareFieldType(QString::fromLatin1(inteiro), FieldType::Integer);
    // Keys and lot numbers are declared as Float, in line with the order id that the report class
    // takes as a double.
    for (const char* n : {"ID_LOTE_ABATE", "ID_ORDEM_COMPRA_GADO", "NUMERO_LOTE"})
        MainTable.DeclareFieldType(QString::fromLatin1(n), FieldType::Float);
    MainTable.DeclareFieldType(QStringLiteral("DATA"), FieldType::Date);

    // Line and day, fixed while the dialog is open.
    auto* topo = new QHBoxLayout;
    auto* rotuloLinha = new QLabel(QStringLiteral("Linha Produção"), this);
    cxLinhaProducao = new erp::ui::DbLookupCombo(this);
    cxLinhaProducao->setObjectName(QStringLiteral("cxLinhaProducao"));
    cxLinhaProducao->SetListSource(&DS_Empresa);
    // The combo's value is the line's id while the user sees its description, so code that sets or
    // reads it must work with ID_LINHA_PRODUCAO.
    cxLinhaProducao->SetKeyField(QStringLiteral("ID_LINHA_PRODUCAO"));
    cxLinhaProducao->SetListField(QStringLiteral("DESCRICAO"));
    cxLinhaProducao->setMinimumWidth(260);
    auto* rotuloData = new QLabel(QStringLiteral("Data Abate"), this);
    cxDataAbate = new erp::ui::DbDateEdit(this);
    cxDataAbate->setObjectName(QStringLiteral("cxDataAbate"));
    cxDataAbate->setFixedWidth(110);
    topo->addWidget(rotuloLinha);
    topo->addWidget(cxLinhaProducao);
    topo->addSpacing(16);
    topo->addWidget(rotuloData);
    topo->addWidget(cxDataAbate);
    topo->addStretch(1);
    ClientLayout()->addLayout(topo);

    // The lots, with the move buttons beside them.
    auto* meio = new QHBoxLayout;
    cxGrid1 = new erp::ui::DbGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // Read-only because the sequence is meant to change through the two move buttons and not by
    // typing into the cells.
    cxGrid1->setReadOnly(true);
    cxGrid1->setDataSource(&DS_MainTable);
    // Shows part of the fields declared above. ID_LOTE_ABATE, for one, is in the table but has no
    // column, so code that needs it must read it from MainTable and not from the grid.
    cxGrid1->setColumns(
        {gridColumn("SEQUENCIA", "Sequência", 70), gridColumn("NUMERO_LOTE", "Lote", 60),
         gridColumn("CURRAL", "Curral", 90), gridColumn("ID_ORDEM_COMPRA_GADO", "O. Compra", 75),
         gridColumn("PECUARISTA", "Pecuarista", 220), gridColumn("OBSERVACAO_RECEBIMENTO", "Observação", 180),
         gridColumn("ESPECIE", "Espécie", 90), gridColumn("QUANTIDADE_PREVISTA", "Qtd. Prevista", 90),
         gridColumn("QUANTIDADE", "Quantidade", 85)});
    // Hands the grid to the inherited member, so that base class code using Grid works on this
    // one; it has to come after the grid is created.
    Grid = cxGrid1;
    auto* botoes = new QVBoxLayout;
    SpeedButton3 = new QToolButton(this);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setArrowType(Qt::UpArrow);
    SpeedButton3->setToolTip(QStringLiteral("Adianta Ordem de Abate do Lote Selecinado"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setArrowType(Qt::DownArrow);
    SpeedButton1->setToolTip(QStringLiteral("Retarda a Sequência de Abate do Lote Selecionado"));
    // The order of this list is the order on screen: the up arrow (earlier) above the down arrow
    // (later).
    for (QToolButton* b : {SpeedButton3, SpeedButton1}) {
        b->setFixedSize(32, 32);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    // The stretch factor gives spare width to the grid, while the buttons keep their 32 pixels;
    // the factor on the row below does the same for spare height.
    meio->addWidget(cxGrid1, 1);
    meio->addLayout(botoes);
    ClientLayout()->addLayout(meio, 1);

    // The day's heads in pens and the forecast.
    auto* base = new QHBoxLayout;
    lblBois = numero(this, "lblBois");
    lblVacas = numero(this, "lblVacas");
    lblTotal = numero(this, "lblTotal");
    lblTotalPrevisto = numero(this, "lblTotalPrevisto");
    // Only the first entry spells out the pair type: the list's element type is deduced from it,
    // and the plain braces after it convert to that type. Removing it from the first entry stops
    // the loop from compiling.
    for (const auto& [rotulo, valor] : {std::pair<const char*, QLabel*>{"Bois", lblBois},
                                        {"Vacas", lblVacas},
                                        {"Total de Gado", lblTotal},
                                        {"Total Previsto", lblTotalPrevisto}}) {
        base->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
        base->addWidget(valor);
        base->addSpacing(12);
    }
    base->addStretch(1);
    ClientLayout()->addLayout(base);
}
