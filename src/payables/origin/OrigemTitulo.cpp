/*
 * Runs the origin part of the title detail: the origin group with its contract, enrolment and
 * invoice effects, the conversion tab and the sales-order panel. ligaDetalhe must come first,
 * because cria builds on the detail it stores; abre then loads a title and aplicaModo adjusts the
 * controls. Edits go to the list's Q_TituloPagar, reached through titulo(), and the linked
 * invoices live in m_notas. Confirming an unlink only sets m_desvincular; the deletion itself
 * happens in a step of the title's save.
 */
#include "payables/origin/OrigemTitulo.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/EditorSupport.h"
#include "forms/ScreenKit.h"
#include "forms/U_PesquisaGlobal5.h"
#include "frame/U_Funcoes.h"
#include "payables/detail/TituloDetalheRegras.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/list/U_Titulo_Pagar.h"
#include "payables/origin/OrigemRegras.h"
#include "payables/origin/OrigemSql.h"
#include "payables/values/Apoio.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbMemo.h"
#include "platform/ui/controls/DbRadioGroup.h"

namespace erp::payables {

namespace {
// The items of the origin group depend on this setting, so an item index means nothing without it.
bool academico() {
    return LeConfiguracao(QStringLiteral("UTILIZA_ACADEMICO")).toDouble() == 1;
}

// Colours the background to match the state: white when enabled, the button colour when not. It
// changes only the look, so callers set the enabled state first.
void cor(QWidget* w, bool habilitado) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, habilitado ? QColor(Qt::white) : w->palette().color(QPalette::Button));
    w->setPalette(p);
}

// The names listed here must equal the aliases in TORQA_CONVERSAO_COLUNAS; they are also the order
// of the columns on screen. The statement's other columns, such as "Data", are left out of the
// grid and serve the header line.
ui::DbGrid* gradeConversao(QWidget* pai, const char* nome, db::DataSource* ds) {
    auto* g = forms::named(new ui::DbGrid(pai), nome);
    g->setDataSource(ds);
    std::vector<ui::GridColumn> colunas;
    for (const char* c :
         {"Local", "Empresa", "Chave", "Esp", "Número Título", "Emissão", "Vencimento", "Valor"}) {
        ui::GridColumn col;
        col.fieldName = QString::fromUtf8(c);
        col.readOnly = true;
        colunas.push_back(col);
    }
    g->setColumns(std::move(colunas));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}
} // namespace

// The record belongs to the list screen, so the detail edits the very row the list holds. It needs
// both m_detalhe and its list, which is why abre and aplicaModo test them before calling it.
db::Query& OrigemTitulo::titulo() const {
    return m_detalhe->lista()->Q_TituloPagar;
}

void OrigemTitulo::ligaDetalhe(TF_Titulo_Pagar_Detalhe& detalhe) {
    m_detalhe = &detalhe;
    m_notas.ligaDetalhe(detalhe);
    // The unlink of the invoices lands with the title's save, inside its transaction.
    detalhe.PassosAoGravar.push_back([this](db::Query& t) {
        // Without a confirmed unlink the save passes through here untouched.
        if (!m_desvincular) return;
        const QVariant chave = t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
        for (const char* comando : sql::DesvinculaNotas) {
            db::Query q;
            q.DatabaseName = QStringLiteral("Data_Base");
            q.SetSQL(QString::fromLatin1(comando));
            q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetValue(chave);
            q.ExecSQL();
        }
        // Cleared only after both commands have run. If one throws, the flag stays set and a
        // repeated save tries the unlink again.
        m_desvincular = false;
    });
}

// Returns the invoices' content for the caller to place, and adds the conversion tab and the
// sales-order panel straight to the detail's own pages. ligaDetalhe must have run, since m_detalhe
// is used at once.
QWidget* OrigemTitulo::cria(QWidget* pai, db::DataSource& ds) {
    TF_Titulo_Pagar_Detalhe& d = *m_detalhe;
    QWidget* conteudo = m_notas.cria(pai, ds);

    // Conversion tab.
    forms::setUpQuery(Q_ConversaoOrigem, "Q_ConversaoOrigem", QString::fromUtf8(sql::ConversaoOrigem),
                      &DS_ConversaoOrigem);
    forms::setUpQuery(Q_ConversaoDestino, "Q_ConversaoDestino", QString::fromUtf8(sql::ConversaoDestino),
                      &DS_ConversaoDestino);
    // The format is set after each open, when the result's fields are there: two decimals with a
    // thousands separator, and a minus sign in front of negatives.
    for (db::Query* q : {&Q_ConversaoOrigem, &Q_ConversaoDestino})
        q->AfterOpen = [q](db::DataSet&) {
            q->FieldByName(QStringLiteral("Valor"))->DisplayFormat = QStringLiteral(",0.00;-,0.00");
        };
    // Keeps the header line in step with the destination row the user moves to.
    Q_ConversaoDestino.AfterScroll = [this](db::DataSet&) { mostraCabecalhoConversao(); };
    tbs_Conversao = forms::named(new QWidget(d.PageControl1), "tbs_Conversao");
    auto* coluna = new QVBoxLayout(tbs_Conversao);
    lblConversao = forms::named(new QLabel(tbs_Conversao), "lblConversao");
    coluna->addWidget(lblConversao);
    grdConversaoOrigem = gradeConversao(tbs_Conversao, "grdConversaoOrigem", &DS_ConversaoOrigem);
    grdConversaoDestino = gradeConversao(tbs_Conversao, "grdConversaoDestino", &DS_ConversaoDestino);
    coluna->addWidget(forms::label(tbs_Conversao, "Origem"));
    coluna->addWidget(grdConversaoOrigem, 1);
    coluna->addWidget(forms::label(tbs_Conversao, "Destino"));
    coluna->addWidget(grdConversaoDestino, 1);
    // The title being shown in navy; the selected row of the focused grid in white.
    for (ui::DbGrid* g : {grdConversaoOrigem, grdConversaoDestino})
        g->setCellColorHook([this, g](int row, db::Field*, ui::CellColors& cores) {
            // Tested first, so that a selected row stays readable on the highlight even when it is
            // the title being shown.
            if (cores.selected && g->hasFocus()) {
                cores.foreground = Qt::white;
                return;
            }
            // m_chave is read at paint time, so the same hook serves each title that abre loads.
            const bool proprio = g->dataModel()->valueAt(row, QStringLiteral("Chave")).toDouble() == m_chave;
            cores.foreground = proprio ? QColor(Qt::darkBlue) : QColor(Qt::black);
        });
    d.PageControl1->addTab(tbs_Conversao, QStringLiteral("Conversão"));
    // Stays hidden until preparaConversao finds a destination title.
    d.PageControl1->setTabVisible(d.PageControl1->indexOf(tbs_Conversao), false);

    // Sales-order panel of the "Documento" tab.
    pnlOrdemVenda =
        forms::named(new QGroupBox(QStringLiteral("Ordem de Venda"), d.TabSheet1), "pnlOrdemVenda");
    auto* linha = new QHBoxLayout(pnlOrdemVenda);
    edtOrdemExp = forms::fieldEdit(pnlOrdemVenda, "edtOrdemExp", &ds, "ID_ORDEM_VENDA");
    edtOrdemExp->setMaximumWidth(100);
    btnOrdemVenda = forms::searchButton(pnlOrdemVenda, "btnOrdemVenda");
    lblOrdemVenda = forms::named(new QLabel(pnlOrdemVenda), "lblOrdemVenda");
    linha->addWidget(edtOrdemExp);
    linha->addWidget(btnOrdemVenda);
    linha->addWidget(lblOrdemVenda, 1);
    // The row count is read before adding, so the panel lands on a new row below the existing
    // fields, across six columns.
    if (auto* grade = qobject_cast<QGridLayout*>(d.TabSheet1->layout()))
        grade->addWidget(pnlOrdemVenda, grade->rowCount(), 0, 1, 6);
    pnlOrdemVenda->setVisible(false);
    d.SetOnExit(edtOrdemExp, [this](QObject*) { edtOrdemExpExit(); });
    ui::connectHandler(btnOrdemVenda, &QToolButton::clicked, &d, [this] { btnOrdemVendaClick(); });
    forms::searchKey(edtOrdemExp, btnOrdemVenda);

    // The origin group, the contract and the enrolment.
    QObject::connect(d.RG_Origem, &ui::DbRadioGroup::itemIndexChanged, &d, [this](int indice) {
        // Putting the old item back after a refused question fires this signal again. The flag
        // stops that echo from starting the whole click sequence, question included, a second
        // time.
        if (m_restaurando) return;
        ui::runHandler([&] {
            // The order matters: the click may write origin M into the record, and RG_OrigemChange
            // then reads the record to decide what to show.
            RG_OrigemClick(indice);
            RG_OrigemChange();
        });
    });
    // Keyboard and mouse focus land on the radio buttons and not on the group box, so the group
    // and each button are watched.
    d.RG_Origem->installEventFilter(this);
    for (int i = 0; i < d.RG_Origem->Count(); ++i)
        if (QRadioButton* b = d.RG_Origem->ItemButton(i)) b->installEventFilter(this);
    d.SetOnExit(d.DBEdit_Contrato, [this](QObject*) { DBEdit18Exit(); });
    ui::connectHandler(d.b_Contrato, &QToolButton::clicked, &d, [this] { B_ContratoClick(); });
    ui::connectHandler(d.b_Matricula, &QToolButton::clicked, &d, [this] { b_MatriculaClick(); });
    forms::searchKey(d.DBEdit_Contrato, d.b_Contrato);
    forms::searchKey(d.DBEdit_Documento, d.b_Matricula);
    return conteudo;
}

// Derives the group's enter and exit from the focus events of its parts. It only observes: the
// events go on to their widgets as usual.
bool OrigemTitulo::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn) {
        // Entering the group remembers the item to go back to.
        auto* w = qobject_cast<QWidget*>(objeto);
        if (w && m_detalhe && (w == m_detalhe->RG_Origem || w->parentWidget() == m_detalhe->RG_Origem)) {
            auto* fe = static_cast<QFocusEvent*>(evento);
            // A plain setFocus() from code carries OtherFocusReason and must not overwrite the
            // remembered item, unless none is remembered yet, as after abre sets it to -1.
            if (fe->reason() != Qt::OtherFocusReason || m_detalhe->oldOrigem < 0) RG_OrigemEnter();
        }
    } else if (evento->type() == QEvent::FocusOut) {
        auto* fe = static_cast<QFocusEvent*>(evento);
        // Qt has already moved the focus when FocusOut is delivered, so this is the widget gaining
        // it. Going from one radio button to another stays inside the group and is not an exit;
        // neither is opening a popup.
        QWidget* proximo = QApplication::focusWidget();
        const bool saiDoGrupo =
            !proximo || (proximo != m_detalhe->RG_Origem && proximo->parentWidget() != m_detalhe->RG_Origem);
        if (saiDoGrupo && fe->reason() != Qt::PopupFocusReason) ui::runHandler([&] { RG_OrigemExit(); });
    }
    return QObject::eventFilter(objeto, evento);
}

void OrigemTitulo::RG_OrigemEnter() {
    m_detalhe->oldOrigem = m_detalhe->RG_Origem->ItemIndex();
}

// Applies the rule for the clicked item and, if invoices are linked, asks whether to drop them.
// Yes marks them for removal with the save; any other answer puts back the item remembered in
// oldOrigem.
void OrigemTitulo::RG_OrigemClick(int indice) {
    TF_Titulo_Pagar_Detalhe& d = *m_detalhe;
    db::Query& t = titulo();
    const CliqueOrigem c =
        cliqueOrigem(indice, academico(), m_notas.Q_NotaEntrada.Active() && !m_notas.Q_NotaEntrada.IsEmpty());
    d.PageControl1->setTabVisible(d.PageControl1->indexOf(d.TabSheet6), c.notaEntradaVisivel);
    d.DBEdit20->setEnabled(c.empresaHabilitada);
    if (c.defineM && forms::editando(t))
        t.FieldByName(QStringLiteral("ORIGEM"))->SetValue(QStringLiteral("M"));
    // For an existing title the replication setting has the last word on the company field and
    // replaces the value set from the rule above. A title being inserted keeps the rule's value.
    if (t.State() == db::DataSetState::Edit) {
        const bool replicacao = LeConfiguracao(QStringLiteral("UTILIZA_REPLICACAO_DADOS")).toDouble() == 1;
        d.DBEdit20->setEnabled(!replicacao);
        d.DBEdit20->SetReadOnly(replicacao);
        d.b_Empresa->setEnabled(!replicacao);
    }
    // Done after the enabled states are final, because the colour is taken from them.
    cor(d.DBEdit2, d.DBEdit2->isEnabled());
    cor(d.DBEdit20, d.DBEdit20->isEnabled());
    d.DefineLocalCobranca();
    if (!c.perguntaNotas) return;
    const auto resposta = ui::dialogs().MessageDlg(
        QStringLiteral("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?"),
        ui::MsgDlgType::Warning, ui::MsgDlgButtons::YesNo);
    if (resposta == ui::DialogResult::Yes) {
        // Unlinked with the title's save: a cancelled edit keeps the invoices.
        m_desvincular = true;
        if (!forms::editando(t)) t.Edit();
        t.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Clear();
        m_notas.Q_NotaEntrada.Close();
        // Reopened with a key that is meant to match no title, so the invoices vanish from the
        // screen at once while their rows stay in the database until the save. The emptied query
        // also keeps the next click from asking again.
        m_notas.Q_NotaEntrada.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetValue(-1);
        m_notas.Q_NotaEntrada.Open();
        return;
    }
    m_restaurando = true;
    // Resets the flag on every way out of the block, an exception included; if it stayed set,
    // later clicks on the group would be ignored.
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{m_restaurando};
    d.RG_Origem->SetItemIndex(d.oldOrigem);
    d.RG_Origem->repaint();
    d.RG_Origem->setFocus();
    // The signal handler was held back while restoring, so the visibility is refreshed by hand.
    RG_OrigemChange();
}

// Works from the ORIGEM stored in the record and not from the selected item. With mostraNotas
// false the invoice tab and the issue label keep the state someone else gave them.
void OrigemTitulo::RG_OrigemChange(bool mostraNotas) {
    TF_Titulo_Pagar_Detalhe& d = *m_detalhe;
    db::Query& t = titulo();
    if (!t.Active()) return;
    const MudancaOrigem m = mudancaOrigem(t.FieldByName(QStringLiteral("ORIGEM"))->AsString(),
                                          apoio::numero(t.FieldByName(QStringLiteral("CONTRATO_CAMBIO"))));
    if (mostraNotas) {
        d.lblEmissao->setVisible(m.emissaoENotaVisiveis);
        d.PageControl1->setTabVisible(d.PageControl1->indexOf(d.TabSheet6), m.emissaoENotaVisiveis);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{d.DBEdit_Contrato, d.b_Contrato})
        w->setVisible(m.contratoVisivel);
    for (QWidget* w : std::initializer_list<QWidget*>{d.DBEdit_Documento, d.b_Matricula})
        w->setVisible(m.documentoVisivel);
}

// Leads the user on to the contract when origin T has no exchange contract. The focus test matters
// because the contract edit may be hidden or disabled at that moment.
void OrigemTitulo::RG_OrigemExit() {
    db::Query& t = titulo();
    if (!t.Active()) return;
    if (t.FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("T") &&
        apoio::numero(t.FieldByName(QStringLiteral("CONTRATO_CAMBIO"))) == 0 &&
        forms::podeTerFoco(m_detalhe->DBEdit_Contrato))
        m_detalhe->DBEdit_Contrato->setFocus();
}

// Offers the contracts that suit the title's supplier and puts the title into edit only once one
// is chosen, so a cancelled search changes nothing.
void OrigemTitulo::B_ContratoClick() {
    TF_Titulo_Pagar_Detalhe& d = *m_detalhe;
    d.DBEdit_Contrato->setFocus();
    if (!F_PesquisaGlobal5) return;
    db::Query& t = titulo();
    const QVariant escolha = F_PesquisaGlobal5->Open(
        QString::fromUtf8(sql::PesquisaContrato), 2, 1, 2, pgWordSearch,
        {{QStringLiteral("FORNECEDOR"), t.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value()}});
    if (escolha.isNull()) return;
    if (!forms::editando(t)) t.Edit();
    t.FieldByName(QStringLiteral("ID_CONTRATO"))->SetValue(escolha);
}

// Checks a typed contract against the title's supplier, for origin T only; an empty contract is
// accepted.
void OrigemTitulo::DBEdit18Exit() {
    db::Query& t = titulo();
    if (t.FieldByName(QStringLiteral("ORIGEM"))->AsString() != QLatin1String("T") ||
        apoio::vazio(t.FieldByName(QStringLiteral("ID_CONTRATO"))))
        return;
    auto q = apoio::consulta(QString::fromUtf8(sql::ContratoDoFornecedor),
                             {{"p_id_contrato", t.FieldByName(QStringLiteral("ID_CONTRATO"))->Value()},
                              {"p_fornecedor", t.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value()}});
    if (!q->IsEmpty()) return;
    ui::dialogs().MessageDlg(QStringLiteral("Este contrato não pertence a este fornecedor !"),
                             ui::MsgDlgType::Warning, ui::MsgDlgButtons::Ok);
    m_detalhe->DBEdit_Contrato->setFocus();
    // The user has already been told, so the abort serves to stop whatever action made the field
    // lose focus, after the cursor has gone back to it.
    throw core::EAbort();
}

void OrigemTitulo::b_MatriculaClick() {
    TF_Titulo_Pagar_Detalhe& d = *m_detalhe;
    if (!d.b_Matricula->isEnabled()) return;
    d.DBEdit_Documento->setFocus();
    if (!F_PesquisaGlobal5) return;
    db::Query& t = titulo();
    // The list is limited to the company of the title. The 1 goes with the enrolment id, the first
    // column, which is stored as text in DOCUMENTO.
    const QVariant escolha = F_PesquisaGlobal5->Open(
        QString::fromUtf8(sql::PesquisaMatricula), 1, 1, 2, pgWordSearch,
        {{QStringLiteral("CODIGO_EMPRESA"), t.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()}});
    if (escolha.isNull()) return;
    if (!forms::editando(t)) t.Edit();
    t.FieldByName(QStringLiteral("DOCUMENTO"))->SetValue(escolha.toString());
}

// Unlocks the fields of a forecast under edit whose approval is N or V. It runs only in the Edit
// state, so a title being inserted is left alone.
void OrigemTitulo::habilita_origem_previsao() {
    TF_Titulo_Pagar_Detalhe& d = *m_detalhe;
    db::Query& t = titulo();
    if (!reabrePrevisao(t.State() == db::DataSetState::Edit,
                        t.FieldByName(QStringLiteral("ORIGEM"))->AsString(),
                        t.FieldByName(QStringLiteral("SITUACAO_APROVACAO"))->AsString()))
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{d.DBDateEdit2, d.DBDateEdit3, d.DBEdit7, d.DBEdit1,
                                                      d.DBEdit15, d.B_Especie, d.DBMemo_Observacao,
                                                      d.DBMemo_ObservacaoPagfor, d.BtnCustoAdiciona,
                                                      d.BtnCustoModifica, d.BtnCustoExclui, d.RG_Origem}) {
        w->setEnabled(true);
        // The list mixes bound fields with plain buttons; the cast picks out those that have a
        // read-only state to lift.
        if (auto* b = dynamic_cast<ui::FieldBinding*>(w)) b->SetReadOnly(false);
        cor(w, true);
    }
    d.RG_Origem->SetReadOnly(false);
    // A forecast can only become a title of origin D; with the academic items the last one stays as it was.
    const int itens = academico() ? 7 : d.RG_Origem->Count();
    for (int i = 0; i < itens; ++i)
        d.RG_Origem->SetItemEnabled(i, i == 3);
}

// Finds the conversion the title belongs to, on either side, and loads both grids from it. The tab
// appears only when there is a destination title.
void OrigemTitulo::preparaConversao(const QVariant& chave) {
    const QVariant conversao =
        apoio::primeiroValor(QString::fromUtf8(sql::ConversaoDoTitulo), {{"SEQUENCIAL_TITULO", chave}});
    for (db::Query* q : {&Q_ConversaoOrigem, &Q_ConversaoDestino}) {
        q->Close();
        // A title outside any conversion gives a null here. Zero is used instead, so that the
        // queries still open, empty, and replace the rows of the previous title.
        q->ParamByName(QStringLiteral("SEQUENCIAL_CONVERSAO"))
            .SetValue(conversao.isNull() ? 0.0 : conversao.toDouble());
        q->Open();
    }
    QTabWidget* abas = m_detalhe->PageControl1;
    abas->setTabVisible(abas->indexOf(tbs_Conversao), !Q_ConversaoDestino.IsEmpty());
    mostraCabecalhoConversao();
}

void OrigemTitulo::mostraCabecalhoConversao() {
    // cria hooks AfterScroll before it makes the label, so the label may not exist yet.
    if (!lblConversao) return;
    if (!Q_ConversaoDestino.Active() || Q_ConversaoDestino.IsEmpty()) {
        lblConversao->clear();
        return;
    }
    // A null date is shown as blank; formatting it would print a day that is not in the record.
    auto* data = Q_ConversaoDestino.FieldByName(QStringLiteral("Data"));
    lblConversao->setText(
        QStringLiteral("Conversão: %1   Data: %2   Valor: %3")
            .arg(Q_ConversaoDestino.FieldByName(QStringLiteral("Conversão"))->AsString(),
                 data->IsNull() ? QString()
                                : core::FormatDateTime(QStringLiteral("dd/mm/yyyy"), data->AsDateTime()),
                 core::FormatFloat(QStringLiteral(",0.00;-,0.00"),
                                   apoio::numero(Q_ConversaoDestino.FieldByName(QStringLiteral("Valor"))))));
}

// The panel appears only for titles that took part in at least one clearing. It counts by m_chave,
// so abre must have set that already.
void OrigemTitulo::MostraOrdemVenda() {
    const double qtde = apoio::primeiroValor(QString::fromUtf8(sql::TitulosCompensados),
                                             {{"sequencial_titulo_pagar", m_chave}})
                            .toDouble();
    pnlOrdemVenda->setVisible(qtde > 0);
    if (qtde > 0) edtOrdemExpExit();
}

void OrigemTitulo::btnOrdemVendaClick() {
    edtOrdemExp->setFocus();
    if (!F_PesquisaGlobal5) return;
    const QVariant escolha =
        F_PesquisaGlobal5->Open(QString::fromUtf8(sql::PesquisaOrdemVenda), 2, 1, 2, pgWordSearch);
    if (escolha.isNull()) return;
    db::Query& t = titulo();
    if (!forms::editando(t)) t.Edit();
    t.FieldByName(QStringLiteral("ID_ORDEM_VENDA"))->SetValue(escolha);
    // Writing the field does not fire the edit's exit handler, so the description is refreshed
    // directly.
    edtOrdemExpExit();
}

// Reads the edit's text, and with nothing typed it clears the label without a query.
void OrigemTitulo::edtOrdemExpExit() {
    const QString texto = edtOrdemExp->text().trimmed();
    lblOrdemVenda->setText(texto.isEmpty()
                               ? QString()
                               : BuscaValorCampo(QStringLiteral("torqa_ven.ordem_venda"),
                                                 QStringLiteral("Descricao"),
                                                 QStringLiteral("id_ordem_Venda"), QString(), texto)
                                     .toString());
}

// Loads everything that depends on the title. m_chave is set before the loads because the row
// colours and the clearing count use it. Dropping m_desvincular matters as well: an unlink
// confirmed for a title whose edit was then cancelled must not be carried out when this one is
// saved.
void OrigemTitulo::abre(double chaveTitulo) {
    if (!m_detalhe || !m_detalhe->lista() || !titulo().Active()) return;
    m_chave = chaveTitulo;
    m_desvincular = false;
    m_detalhe->oldOrigem = -1;
    m_notas.abre(chaveTitulo);
    preparaConversao(chaveTitulo);
    MostraOrdemVenda();
}

// The mode number is ignored; what gets shown and unlocked follows from the record and its state.
void OrigemTitulo::aplicaModo(int) {
    if (!m_detalhe || !m_detalhe->lista() || !titulo().Active()) return;
    // At the show the detail's own sequence decides on the invoices' tab (it weighs the approval too).
    RG_OrigemChange(false);
    habilita_origem_previsao();
}

// Registers a factory, so each call to it makes a separate object with its own queries and flags.
void registraOrigemTitulo() {
    registraAbaTitulo(AbaTitulo::Origem, [] { return std::make_unique<OrigemTitulo>(); });
}

} // namespace erp::payables
