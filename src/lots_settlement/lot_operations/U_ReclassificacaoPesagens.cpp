/*
 * Puts widgets around two handler objects: the grid in which a lot's weighings are corrected and
 * the lot is closed, and the small dialog that confirms its dead animals. The grid form owns its
 * handler and gives it callbacks for the waiting message, the dead-animal dialog and its own
 * closing, so the handler drives the screen without knowing any widget. Showing the form loads the
 * data first and builds the columns from it afterwards. The dead-animal dialog only borrows its
 * object, and its outcome travels back in that object's vConfirmado.
 */
#include "lots_settlement/lot_operations/U_ReclassificacaoPesagens.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/FormParts.h"
#include "forms/LayoutBuilder.h"
#include "forms/ScreenKit.h"
#include "frame/U_Funcoes.h"
#include "lots_settlement/lot_operations/ReclassificacaoSql.h"
#include "platform/db/Database.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"

using namespace erp::forms;
using namespace erp::forms::layout;
using erp::lots_settlement::TLoteAbateQuantidadeMortos;
using erp::ui::connectHandler;
using erp::ui::GridColumn;
using erp::ui::LookupItem;

namespace {

// The choices of a lookup column: key and description of every row of `sql`.
std::vector<LookupItem> escolhas(const QString& sql, const QVariant& empresa = {}) {
    // Without the database alias the list is empty and no error is raised; the column then simply
    // has no choices.
    erp::db::Database* d = erp::db::Database::FindByAlias(QStringLiteral("Data_Base"));
    if (!d) return {};
    erp::db::Binds b;
    // The company is bound only when the statement names it, so the lists common to all companies
    // run without binds and their callers may leave out the argument.
    if (sql.contains(QLatin1String(":CODIGO_EMPRESA"))) b.set(QStringLiteral("CODIGO_EMPRESA"), empresa);
    erp::db::ResultSet rs;
    d->Execute(sql, b, &rs);
    std::vector<LookupItem> itens;
    for (const auto& r : rs.rows)
        itens.push_back({r.at(0), r.at(1).toString()});
    // Rows keep the order of the statement's ORDER BY, which is therefore the order of the
    // choices.
    return itens;
}

} // namespace

// ---- dead animals ---------------------------------------------------------------------------------------

TF_LoteAbateQuantidadeMortos::TF_LoteAbateQuantidadeMortos(TLoteAbateQuantidadeMortos& mortos,
                                                           QWidget* parent)
    : erp::ui::TForm(parent), m_mortos(mortos), m_fonte(&mortos.MainTable) {
    // The dialog keeps a reference to mortos and a data source on its MainTable, so the caller's
    // object must outlive it. Its record should be open already, since the display formats below
    // are set on existing fields and a missing field is skipped.
    setObjectName(QStringLiteral("F_LoteAbateQuantidadeMortos"));
    SetCaption(QStringLiteral("Quantidade Animais Mortos Lote"));
    QVBoxLayout* corpo = addPlainBar(this, ToolBar1, kBarButtonSize.height());
    B_Grava = addBarButton(ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                           QStringLiteral("Gravar e fechar a tela"));
    B_Sair = addBarButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                          QStringLiteral("Fechar a janela"));
    auto* p = new QWidget(this);
    corpo->addWidget(p);
    // Formats first: the edits take their text from the already open row when bound.
    for (const char* c : {"PESO_MORTOS_VIAGEM", "PESO_MORTOS_SEQUESTRO", "PESO_TOTAL_MORTOS"})
        if (erp::db::Field* f = mortos.MainTable.FindField(QString::fromLatin1(c)))
            f->DisplayFormat = QStringLiteral("##,###,##0.00");
    // All six edits share one source and so show the same record: the counts, their total and the
    // weights.
    erp::db::DataSource* s = &m_fonte;
    DBEdit1 = fieldEdit(p, "DBEdit1", s, "QTDE_MORTOS_VIAGEM");
    DBEdit9 = fieldEdit(p, "DBEdit9", s, "QTDE_MORTOS_SEQUESTRO");
    DBEditTotal = fieldEdit(p, "DBEditTotal", s, "TOTAL_MORTOS");
    DBEditPesoViagem = fieldEdit(p, "DBEditPesoViagem", s, "PESO_MORTOS_VIAGEM");
    DBEditPesoSequestro = fieldEdit(p, "DBEditPesoSequestro", s, "PESO_MORTOS_SEQUESTRO");
    DBEditPesoTotal = fieldEdit(p, "DBEditPesoTotal", s, "PESO_TOTAL_MORTOS");
    for (erp::ui::DbEdit* e :
         {DBEdit1, DBEditTotal, DBEditPesoViagem, DBEditPesoSequestro, DBEditPesoTotal}) {
        // Read-only edits also refuse the focus, so the keyboard goes straight to DBEdit9, the one
        // value the user may type. The grey background shows the difference.
        e->SetReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setStyleSheet(QStringLiteral("QLineEdit { background: #d4d0c8; }"));
    }
    for (erp::ui::DbEdit* e :
         {DBEdit1, DBEdit9, DBEditTotal, DBEditPesoViagem, DBEditPesoSequestro, DBEditPesoTotal})
        e->setAlignment(Qt::AlignRight);
    Grid{"",
         "Mortos Viagem",
         "Mortos Sequestro",
         "Total Mortos",
         br,
         "Quantidade Animais",
         DBEdit1,
         DBEdit9,
         DBEditTotal,
         br,
         "Peso",
         DBEditPesoViagem,
         DBEditPesoSequestro,
         DBEditPesoTotal}
        .attachTo(p);
    connectHandler(B_Grava, &QToolButton::clicked, this, &TF_LoteAbateQuantidadeMortos::B_GravaClick);
    connectHandler(B_Sair, &QToolButton::clicked, this, &TF_LoteAbateQuantidadeMortos::B_SairClick);
    // Leaving either count refreshes the total.
    for (erp::ui::DbEdit* e : {DBEdit1, DBEdit9})
        connect(e, &QLineEdit::editingFinished, this,
                [this] { erp::ui::runHandler([this] { m_mortos.DBEdit9Exit(); }); });
    resize(460, 150);
}

void TF_LoteAbateQuantidadeMortos::FormShow() {
    OrganizaBotoesBarra(ToolBar1);
    // Cleared at each showing because the caller reads this flag as the answer: leaving through
    // "Sair" must count as not confirmed, even if an earlier run had set it.
    m_mortos.vConfirmado = false;
    DBEdit9->setFocus();
}

void TF_LoteAbateQuantidadeMortos::B_GravaClick() {
    // The typed count is taken before the save.
    B_Grava->setFocus();
    // Clicking a QToolButton does not move the keyboard focus by itself, hence the explicit move
    // above, which makes the edit finish its input. Events still queued run here, before the total
    // and the save read the record.
    QCoreApplication::processEvents();
    m_mortos.DBEdit9Exit();
    // A refused save sets no modal result, so the dialog stays open for the count to be corrected.
    if (m_mortos.B_GravaClick()) SetModalResult(erp::ui::mrOk);
}

void TF_LoteAbateQuantidadeMortos::B_SairClick() {
    Close();
}

// ---- reclassification -----------------------------------------------------------------------------------

TF_ReclassificacaoPesagens::TF_ReclassificacaoPesagens(std::function<double()> idLoteAbate,
                                                       std::function<QVariant(const QString&)> parametro,
                                                       double empresaAtual, QWidget* parent)
    : erp::ui::TForm(parent), DS_Pesagens(&reclassificacao.Q_Pesagens), m_empresaAtual(empresaAtual) {
    setObjectName(QStringLiteral("F_ReclassificacaoPesagens"));
    SetCaption(QStringLiteral("Reclassificação Pesagens"));
    // Both functions have to be in place before the form is shown, because FormShow hands control
    // to reclassificacao.
    reclassificacao.idLoteAbate = std::move(idLoteAbate);
    reclassificacao.parametro = std::move(parametro);
    QVBoxLayout* corpo = addPlainBar(this, ToolBar1, kBarButtonSize.height());
    B_Confirma = addBarButton(ToolBar1, QStringLiteral("B_Confirma"), QStringLiteral("&Confirmar Alterações"),
                              {}, QSize(150, kBarButtonSize.height()));
    btnEncerrarLote = addBarButton(ToolBar1, QStringLiteral("btnEncerrarLote"),
                                   QStringLiteral("&Encerrar Lote"), {}, QSize(110, kBarButtonSize.height()));
    // The single dialogs' exit: closing asks before posted weighings are dropped.
    B_Sair = addBarButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
    // Escape acts as a click on the button and so passes through the same closing question.
    B_Sair->setShortcut(Qt::Key_Escape);
    CXG_Pesagens = named(new erp::ui::DbGrid(this), "CXG_Pesagens");
    CXG_Pesagens->setDataSource(&DS_Pesagens);
    corpo->addWidget(CXG_Pesagens, 1);
    pnlmensagem =
        named(new QLabel(QStringLiteral("... Aguarde atualizando registros para precificação do lote"), this),
              "pnlmensagem");
    pnlmensagem->setAlignment(Qt::AlignCenter);
    pnlmensagem->setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; border: 1px solid gray; "
                                              "font-weight: bold; padding: 8px; }"));
    pnlmensagem->hide();
    corpo->addWidget(pnlmensagem);

    // The work runs in the interface thread, so the label would not be painted until it had
    // finished; processing the events at once makes the message appear, and disappear, on time.
    reclassificacao.mostraAguarde = [this](bool mostra) {
        pnlmensagem->setVisible(mostra);
        QCoreApplication::processEvents();
    };
    // Runs the dialog modally and returns whether the counts were saved. The unique_ptr destroys
    // it on return instead of leaving it to its parent until this form ends; Qt then removes it
    // from the parent's children, so it is not deleted twice, and the global QPointer becomes null
    // by itself.
    reclassificacao.mostraMortos = [this](TLoteAbateQuantidadeMortos& mortos) {
        const std::unique_ptr<TF_LoteAbateQuantidadeMortos> d(new TF_LoteAbateQuantidadeMortos(mortos, this));
        F_LoteAbateQuantidadeMortos = d.get();
        d->ShowModal();
        return mortos.vConfirmado;
    };
    reclassificacao.fecha = [this] {
        // Set before the modal result, so that the close query triggered by the closing already
        // finds it and does not ask about pending edits.
        m_encerrado = true;
        SetModalResult(erp::ui::mrOk);
    };
    connectHandler(B_Confirma, &QToolButton::clicked, this, &TF_ReclassificacaoPesagens::B_ConfirmaClick);
    connectHandler(btnEncerrarLote, &QToolButton::clicked, this,
                   &TF_ReclassificacaoPesagens::btnEncerrarLoteClick);
    connectHandler(B_Sair, &QToolButton::clicked, this, [this] { Close(); });
    // Every column in sight on the plant's 1366-pixel screens.
    resize(1150, 520);
}

// Builds the columns from the loaded state, so it has to run after reclassificacao.FormShow: the
// company comes from the rows and the visibility of band B from the handler. Field names must
// match the aliases of the weighings query.
void TF_ReclassificacaoPesagens::montaColunas() {
    auto coluna = [](const char* campo, const char* titulo, int largura, bool somenteLeitura) {
        return gridColumn(campo, titulo, largura, somenteLeitura);
    };
    // The classifications offered are those of the lot's own company, read from the current row.
    // With rows of company 3 and a session in company 1, the list is that of 3; only an empty or
    // closed dataset falls back to the session's company.
    const QVariant empresa =
        reclassificacao.Q_Pesagens.Active() && !reclassificacao.Q_Pesagens.IsEmpty()
            ? reclassificacao.Q_Pesagens.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()
            : QVariant(m_empresaAtual);
    namespace sql = erp::lots_settlement::sql;
    const auto especies = escolhas(sql::EspecieAtiva);
    const auto tipificacoes = escolhas(sql::TipificacaoAtiva);
    const auto qualidades = escolhas(sql::Qualidade);
    const auto classificacoes = escolhas(sql::ClassificacaoAtiva, empresa);
    std::vector<GridColumn> c{
        coluna("SEQ", "Seq.", 50, true),
        coluna("ESPECIE_A", "Espécie", 130, false),
        coluna("TIPIFICACAO_A", "Tipificação", 130, false),
        coluna("QUALIDADE_A", "Qualidade", 110, false),
        coluna("PESO_A", "Peso Banda A", 95, true),
        coluna("TIPIFICACAO_B", "Tipificação", 130, false),
        coluna("QUALIDADE_B", "Qualidade", 110, false),
        coluna("PESO_B", "Peso Banda B", 95, true),
        coluna("PESO_TOTAL", "Peso Total", 90, true),
        coluna("CLASSIFICACAO", "Classificação Pesagem", 150, true),
    };
    // The indexes are positions in the list above, counted from 0, so inserting or moving a column
    // means adjusting them. Both bands share the typification and quality lists.
    c[1].lookup = especies;
    c[2].lookup = c[5].lookup = tipificacoes;
    c[3].lookup = c[6].lookup = qualidades;
    // This column is read-only, yet it needs the lookup to show the description instead of the
    // key.
    c[9].lookup = classificacoes;
    // Hides only the typification and quality of band B; its weight stays in view.
    c[5].visible = c[6].visible = reclassificacao.bandaBVisivel;
    // Asking for the refusal of a null value gives the text to show when an editable cell is left
    // empty. Keeping the rule in validaCelula avoids a second copy of the messages here.
    for (GridColumn& g : c)
        if (!g.readOnly) g.requiredMessage = reclassificacao.validaCelula(g.fieldName, QVariant());
    CXG_Pesagens->setColumns(std::move(c));
}

void TF_ReclassificacaoPesagens::mostraEstado() {
    btnEncerrarLote->setEnabled(reclassificacao.encerrarHabilitado);
}

void TF_ReclassificacaoPesagens::FormShow() {
    OrganizaBotoesBarra(ToolBar1);
    // Loading comes first: both the columns and the button state below are taken from what it
    // leaves behind.
    reclassificacao.FormShow(m_empresaAtual);
    montaColunas();
    mostraEstado();
    CXG_Pesagens->setFocus();
}

void TF_ReclassificacaoPesagens::FormCloseQuery(bool& canClose) {
    // The flag is tested first, so after the lot has been closed the handler is not consulted and
    // its question does not appear.
    canClose = m_encerrado || reclassificacao.FormCloseQuery();
}

// The confirmation can change whether the lot may be closed, so the button is refreshed by a
// destructor, which runs on a normal return and on an exception alike.
void TF_ReclassificacaoPesagens::B_ConfirmaClick() {
    struct Estado {
        TF_ReclassificacaoPesagens& f;
        ~Estado() { f.mostraEstado(); }
    } estado{*this};
    reclassificacao.B_ConfirmaClick();
}

void TF_ReclassificacaoPesagens::btnEncerrarLoteClick() {
    // The handler reaches back into this form through the callbacks set in the constructor; once
    // the lot is closed, fecha ends the dialog from inside this call.
    reclassificacao.btnEncerrarLoteClick();
}
