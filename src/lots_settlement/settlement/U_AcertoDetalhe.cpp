/*
 * Edits the instalments of the settlement on the list's current row and shows that settlement's
 * own figures read-only. The figures are bound to the list's DS_MainTable, while the instalments
 * come from Q_FormaPagamento, which is opened by settlement id on show and again after each
 * instalment dialog. Adding, changing and deleting all pass through SpeedButton1Click, which
 * creates a TF_AcertoDetalheItem over this same query. While saving, that dialog calls back
 * ConfereTotalParcelas, and the query's own handlers fill new records and check the account before
 * a post.
 */
#include "lots_settlement/settlement/U_AcertoDetalhe.h"

#include <QGroupBox>
#include <QMenu>
#include <QToolButton>
#include <memory>

#include "forms/LayoutBuilder.h"
#include "forms/ScreenKit.h"
#include "frame/U_Funcoes.h"
#include "lots_settlement/settlement/AcertoRegras.h"
#include "lots_settlement/settlement/AcertoSql.h"
#include "lots_settlement/settlement/U_Acerto.h"
#include "lots_settlement/settlement/U_AcertoDetalheItem.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbMemo.h"

using namespace erp::forms;
using namespace erp::forms::layout;
using erp::ui::connectHandler;
namespace sqla = erp::lots_settlement::sql_acerto;

namespace {

// Shown only: nothing stores the settlement's own columns.
erp::ui::DbEdit* mostra(QWidget* pai, const char* nome, erp::db::DataSource* fonte, const char* campo,
                        int largura) {
    erp::ui::DbEdit* e = fieldEdit(pai, nome, fonte, campo);
    e->SetReadOnly(true);
    // Without focus the field also drops out of the tab order, so the keyboard passes over the
    // settlement's figures.
    e->setFocusPolicy(Qt::NoFocus);
    // Equal minimum and maximum fix the width, whatever room the layout has to share out.
    e->setMinimumWidth(largura);
    e->setMaximumWidth(largura);
    return e;
}

QToolButton* botao(QWidget* pai, const char* nome, const QString& dica, const QString& texto) {
    auto* b = named(new QToolButton(pai), nome);
    b->setText(texto);
    b->setToolTip(dica);
    return b;
}

} // namespace

// The list is held by reference and is the default parent, so this editor must not outlive it.
TF_AcertoDetalhe::TF_AcertoDetalhe(TF_Acerto& lista, QWidget* parent)
    : TF_DetailGrid5(parent ? parent : &lista), m_lista(lista) {
    setObjectName(QStringLiteral("F_AcertoDetalhe"));
    SetCaption(QStringLiteral("Detalhe Acerto"));
    resize(960, 640);
    B_Novo->setVisible(false);
    Novo1->setVisible(false);

    setUpQuery(Q_FormaPagamento, "Q_FormaPagamento", sqla::FormaPagamento, &DS_FormaPagamento);
    // Unlike the list's query, this one gets real insert, modify and delete statements, since
    // instalments are what the screen writes.
    setUpCachedUpdates(Q_FormaPagamento, Upd_FormaPagamento, sqla::FormaPagamentoInsert,
                       sqla::FormaPagamentoModify, sqla::FormaPagamentoDelete);
    Q_FormaPagamento.AfterOpen = [this](erp::db::DataSet& d) { Q_FormaPagamentoAfterOpen(d); };
    Q_FormaPagamento.OnNewRecord = [this](erp::db::DataSet& d) { Q_FormaPagamentoNewRecord(d); };
    Q_FormaPagamento.BeforePost = [this](erp::db::DataSet& d) { Q_FormaPagamentoBeforePost(d); };
    setUpQuery(Q_ValorTotal, "Q_ValorTotal", sqla::ValorTotal);

    erp::db::DataSource* o = &lista.DS_MainTable;
    QWidget* c = new QWidget(this);
    DBEditData = mostra(c, "DBEditData", o, "DATA", 100);
    auto* codigo = mostra(c, "DBEditPecuarista", o, "CODIGO_ENTIDADE", 90);
    auto* nome = mostra(c, "DBEditProprietario", o, "PROPRIETARIO", 420);
    auto* propriedade = mostra(c, "DBEditPropriedade", o, "ID_PROPRIEDADE_RURAL", 90);
    auto* descricao = mostra(c, "DBEditDescricaoPropriedade", o, "DESCRICAO", 420);

    QGroupBox* faturamento = groupBox(c, "GroupBoxFaturamento", QStringLiteral("Faturamento"));
    auto* nfp = mostra(faturamento, "DBEditNFP", o, "NFP", 300);
    auto* bruto = mostra(faturamento, "DBEditValorBruto", o, "VALOR_BRUTO", 120);
    auto* adiantamento = mostra(faturamento, "DBEditAdiantamento", o, "VALOR_ADIANTAMENTO", 120);
    DBEditAliquotaFunrural = mostra(faturamento, "DBEditAliquotaFunrural", o, "ALIQUOTA_FUNRURAL", 80);
    auto* funrural = mostra(faturamento, "DBEditValorFunrural", o, "VALOR_FUNRURAL", 120);
    auto* irrf = mostra(faturamento, "DBEditIRRF", o, "VALOR_IRRF", 120);
    auto* liquido = mostra(faturamento, "DBEditLiquido", o, "VALOR_LIQUIDO", 120);
    auto* icms = mostra(faturamento, "DBEditICMSOrigem", o, "ICMS_ORIGEM", 120);
    auto* csll = mostra(faturamento, "DBEditCSLL", o, "VALOR_CSLL", 120);
    Grid{"NFP",
         nfp,
         br,
         "Valor Bruto",
         bruto,
         "Adiantamentos",
         adiantamento,
         br,
         "Desconto",
         DBEditAliquotaFunrural,
         "%",
         funrural,
         br,
         "IRRF",
         irrf,
         "CSLL",
         csll,
         br,
         "ICMS Origem",
         icms,
         "Líquido",
         liquido}
        .attachTo(faturamento);

    QGroupBox* demonstrativo = groupBox(c, "GroupBoxICMS", QStringLiteral("Demonstrativo de ICMS"));
    auto* dataIcms = mostra(demonstrativo, "DBEditDataICMS", o, "DATA_ICMS", 100);
    auto* cidade = mostra(demonstrativo, "DBEditCidadeICMS", o, "CIDADE_ICMS", 200);
    auto* especie = mostra(demonstrativo, "DBEditEspecieICMS", o, "ESPECIE_ICMS", 80);
    auto* serie = mostra(demonstrativo, "DBEditSerieICMS", o, "SERIE_ICMS", 60);
    DBMemoDocumentos = fieldMemo(demonstrativo, "DBMemoDocumentos", o, "DOCUMENTO_ICMS");
    DBMemoDocumentos->SetReadOnly(true);
    DBMemoDocumentos->setMaximumHeight(60);
    Column{Row{"Data", dataIcms, "Cidade", cidade, "Espécie", especie, "Série", serie, stretch}, "Documentos",
           DBMemoDocumentos}
        .attachTo(demonstrativo);

    QGroupBox* pagamento = groupBox(c, "GroupBoxPagamento", QStringLiteral("Pagamento"));
    SpeedButton1 =
        botao(pagamento, "SpeedButton1", QStringLiteral("Inclui Forma Pagamento"), QStringLiteral("Incluir"));
    SpeedButton2 =
        botao(pagamento, "SpeedButton2", QStringLiteral("Altera Forma Pagamento"), QStringLiteral("Alterar"));
    SpeedButton3 =
        botao(pagamento, "SpeedButton3", QStringLiteral("Exclui Forma Pagamento"), QStringLiteral("Excluir"));
    DBGrid2 = named(new erp::ui::DbGrid(pagamento), "DBGrid2");
    DBGrid2->setReadOnly(true);
    DBGrid2->setDataSource(&DS_FormaPagamento);
    DBGrid2->setColumns(
        {gridColumn("Forma Pagamento", "Forma", 160, true), gridColumn("Especie Titulo", "Espécie", 80, true),
         gridColumn("PERCENTAGEM", "Porcentagem", 100, true), gridColumn("DATA", "Vencimento", 100, true),
         gridColumn("VALOR", "Valor", 120, true)});
    Column{Row{SpeedButton1, SpeedButton2, SpeedButton3, stretch}, Stretched(1, DBGrid2)}.attachTo(pagamento);

    Column{Row{"Data", DBEditData, stretch}, Row{"Pecuarista", codigo, nome, stretch},
           Row{"Propriedade Rural", propriedade, descricao, stretch}, Row{faturamento, demonstrativo},
           Stretched(1, pagamento)}
        .attachTo(c);
    ClientLayout()->addWidget(c);

    // The button passes itself as sender because the handler tells the actions apart by comparing
    // pointers. It is captured by value, as the loop variable is gone when the click arrives.
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
        connectHandler(b, &QToolButton::clicked, this, [this, b] { SpeedButton1Click(b); });
    connectHandler(DBGrid2, &erp::ui::DbGrid::recordDoubleClicked, this, &TF_AcertoDetalhe::DBGrid2DblClick);
    for (QAction* a : {Adiciona1, Modifica1, Exclui1})
        connectHandler(a, &QAction::triggered, this, [this, a] { SpeedButton1Click(a); });
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the menu position in viewport coordinates, so mapping from the grid
    // itself would shift the menu by the headers.
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu2->popup(DBGrid2->viewport()->mapToGlobal(p)); });
}

// Read from the list's current row at each call, never cached. A double holds whole-number ids
// exactly up to 9,007,199,254,740,992.
double TF_AcertoDetalhe::idAcerto() const {
    return m_lista.MainTable.FieldByName(QStringLiteral("ID_ACERTO"))->AsFloat();
}

void TF_AcertoDetalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    // The same editor object serves one settlement after another, so the query is closed and bound
    // again on each show; otherwise the instalments of the previous settlement would remain.
    Q_FormaPagamento.Close();
    Q_FormaPagamento.ParamByName(QStringLiteral("ID_ACERTO")).SetAsFloat(idAcerto());
    Q_FormaPagamento.Open();
}

void TF_AcertoDetalhe::SpeedButton1Click(QObject* Sender) {
    // The read-only mode disables the buttons: nothing then.
    if (!SpeedButton1->isEnabled()) return;
    {
        // A fresh dialog serves each action, and the block destroys it before the query is closed
        // and reopened below, so no field of the dialog is still bound to the rows at that point.
        const std::unique_ptr<TF_AcertoDetalheItem> item(new TF_AcertoDetalheItem(*this));
        item->AfterConstruction();
        if (Sender == SpeedButton1 || Sender == Adiciona1)
            item->NovoRegistro(Q_FormaPagamento);
        else if (Sender == SpeedButton3 || Sender == Exclui1)
            item->ExcluiRegistro(Q_FormaPagamento, true, 0);
        else if (!Q_FormaPagamento.IsEmpty())
            item->AlteraRegistro(Q_FormaPagamento);
    }
    // The rows are read again whether the dialog was saved or cancelled, so the grid shows what
    // the database holds.
    Q_FormaPagamento.Close();
    Q_FormaPagamento.ParamByName(QStringLiteral("ID_ACERTO")).SetAsFloat(idAcerto());
    Q_FormaPagamento.Open();
    // The master record is put back into editing if it has fallen to Browse. The state test keeps
    // Edit from being called on a record already being edited or inserted.
    if (MainTable && MainTable->State() == erp::db::DataSetState::Browse && !MainTable->IsEmpty())
        MainTable->Edit();
}

void TF_AcertoDetalhe::DBGrid2DblClick() {
    // The grid matches no add or delete sender, so a double click means change. It also obeys the
    // enabled test made on SpeedButton1.
    SpeedButton1Click(DBGrid2);
}

void TF_AcertoDetalhe::Q_FormaPagamentoAfterOpen(erp::db::DataSet& d) {
    // FieldByName is used here without a null test, so the instalment query must keep these
    // columns.
    for (const char* c : {"PERCENTAGEM", "VALOR"})
        d.FieldByName(QString::fromLatin1(c))->DisplayFormat = QStringLiteral("##,###,##0.00");
    d.FieldByName(QStringLiteral("DATA"))->DisplayFormat = QStringLiteral("dd/mm/yyyy");
}

// The key, the settlement and the situation the list shows, whatever the user types.
void TF_AcertoDetalhe::Q_FormaPagamentoNewRecord(erp::db::DataSet& d) {
    // The key is drawn when the record starts, not when it is saved, so a cancelled insert leaves
    // a gap in the numbering.
    d.FieldByName(QStringLiteral("ID_ACERTO_FORMA_PAGAMENTO"))
        ->SetAsFloat(ProximoValorSequencia(sqla::SequenciaFormaPagamento));
    d.FieldByName(QStringLiteral("ID_ACERTO"))->SetAsFloat(idAcerto());
    d.FieldByName(QStringLiteral("SITUACAO_PAGAMENTO"))->SetAsString(QStringLiteral("C"));
}

void TF_AcertoDetalhe::Q_FormaPagamentoBeforePost(erp::db::DataSet& d) {
    // The check applies when the setting is 1. A missing or non-numeric setting converts to 0 and
    // skips it.
    if (LeConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt() != 1) return;
    erp::db::Field* empenho = d.FieldByName(QStringLiteral("CODIGO_EMPENHO"));
    // An instalment without an account is accepted; there is nothing to look up.
    if (empenho->IsNull()) return;
    erp::db::Query q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SetSQL(sqla::EmpenhoContaContabil);
    q.ParamByName(QStringLiteral("CODIGO_EMPENHO")).SetValue(empenho->Value());
    // The account is tested against the company of the settlement's row, so the same code can pass
    // for one company and be refused for another.
    q.ParamByName(QStringLiteral("EMPRESA"))
        .SetValue(m_lista.MainTable.FieldByName(QStringLiteral("Empresa"))->Value());
    q.Open();
    // QTDE is a count: 1 or more lets the post go on, 0 leads to the message and the abort.
    if (q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) return;
    erp::ui::dialogs().MessageDlg(
        QStringLiteral(
            "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
            "É necessário configurá-la no cadastro de Plano de Contas! "),
        erp::ui::MsgDlgType::Error, erp::ui::MsgDlgButtons::Ok);
    // Returning normally would let the record be posted; the abort is what stops it.
    erp::ui::Abort();
}

void TF_AcertoDetalhe::ConfereTotalParcelas() {
    const double acerto = idAcerto();
    // Builds a query on the settlement's id and hands over ownership, so the caller's variable
    // keeps it alive while its fields are read. Each text passed in must have an ID_ACERTO
    // parameter.
    auto executa = [acerto](const QString& texto) {
        auto q = std::make_unique<erp::db::Query>();
        q->DatabaseName = QStringLiteral("Data_Base");
        q->SetSQL(texto);
        q->ParamByName(QStringLiteral("ID_ACERTO")).SetAsFloat(acerto);
        return q;
    };
    // This runs before either figure is read, and the order matters. With a net value of 1000 and
    // 600 stored, two users each adding 400 could otherwise both read a total of 1000 and both
    // pass, leaving 1400.
    executa(sqla::TravaAcerto)->ExecSQL();
    auto total = executa(sqla::ValorTotal);
    total->Open();
    // The net value is queried anew because the list's row was read when the list opened and may
    // be out of date by now.
    auto liquido = executa(sqla::ValorLiquido);
    liquido->Open();
    // A settlement without a row counts as a net value of 0, so the comparison still takes place.
    const double valorLiquido =
        liquido->IsEmpty() ? 0 : liquido->FieldByName(QStringLiteral("VALOR_LIQUIDO"))->AsFloat();
    // An empty result means the total is accepted. Otherwise its text is shown and the abort stops
    // the save that called this method.
    if (const auto recusa = erp::lots_settlement::recusaTotalParcelas(
            total->FieldByName(QStringLiteral("VALOR"))->AsFloat(), valorLiquido)) {
        erp::ui::dialogs().MessageDlg(*recusa, erp::ui::MsgDlgType::Error, erp::ui::MsgDlgButtons::Ok);
        erp::ui::Abort();
    }
}
