/*
 * Edits one purchasing-parameter record together with its default payment forms. The record
 * belongs to the list form: the controls bind to F_Parametro's data source, so that form must
 * exist before this one is built. Opening reloads the lookup lists, points the combos at the
 * record's rows, loads the payment rows by parameter id and then sets the dependent controls from
 * the loaded values. A search writes the chosen key into its field and runs the same exit rule as
 * typing, which fills in the name or, for some codes, refuses with a message and Abort. Payment
 * rows need a stored parameter row, so adding or posting one saves the header first; the payment
 * row itself is written right after its own post.
 */
#include "purchase_orders/parameters/U_ParametroDetalhe.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

#include "forms/EditorSupport.h"
#include "forms/U_PesquisaGlobal5.h"
#include "frame/U_Funcoes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbCheckBox.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "platform/ui/controls/DbMemo.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "platform/ui/controls/FieldDataLink.h"
#include "purchase_orders/parameters/ParametroRegras.h"
#include "purchase_orders/parameters/ParametroSql.h"
#include "purchase_orders/parameters/U_Parametro.h"

using erp::forms::recusa;

using namespace erp::purchase_orders;
using erp::db::DataSetState;
using erp::forms::editando;
using erp::ui::connectHandler;

namespace {

// Writable, or read-only with the locked look and out of the Tab order (memos stay reachable).
void aplicaEdicao(QWidget* controle, bool editavel) {
    HabilitaEdicaoCampo(controle, editavel);
}

// Shows the message and returns; it stops nothing by itself. A caller that must refuse the value
// calls Abort afterwards.
void erro(const QString& mensagem) {
    erp::ui::dialogs().MessageDlg(mensagem, erp::ui::MsgDlgType::Error, erp::ui::MsgDlgButtons::Ok);
}

// Runs `handler` when `watched` gets the keyboard focus.
class AoEntrar : public QObject {
public:
    // The watched widget becomes the parent, so it deletes this object if nobody does so earlier.
    AoEntrar(QObject* watched, std::function<void()> handler)
        : QObject(watched), m_handler(std::move(handler)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // An event filter sees the event before the widget does, so the handler runs ahead of the
        // widget's own focus handling. Returning false below lets the event go on; true would
        // swallow it and the widget would not react to the focus.
        if (event->type() == QEvent::FocusIn) erp::ui::runHandler(m_handler);
        return false;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

// With no list form the base gets a null data source and the controls have no record to show.
// F_Parametro is a QPointer, so it also turns null once the list has been destroyed.
TF_ParametroDetalhe::TF_ParametroDetalhe(QWidget* parent)
    : TCF_ParametroDetalhe(F_Parametro ? &F_Parametro->DS_MainTable : nullptr, parent) {
    // These hooks tie the payment rows to the parameter record: new rows get their keys, a post is
    // checked against the stored percentages, and a kept row is sent to the database.
    Q_Pagamento.OnNewRecord = [this](erp::db::DataSet& d) { Q_PagamentoNewRecord(d); };
    Q_Pagamento.BeforePost = [this](erp::db::DataSet& d) { Q_PagamentoBeforePost(d); };
    Q_Pagamento.AfterPost = [this](erp::db::DataSet& d) { Q_PagamentoAfterPost(d); };

    // The combos move their lists to the chosen rows; the save copies those rows.
    connectHandler(DBLookupComboBox_Empresa, &erp::ui::DbLookupCombo::keyValueChanged, this,
                   [this](const QVariant& k) { Q_Empresa.Locate(QStringLiteral("CODIGO_EMPRESA"), k); });
    connectHandler(DBLookupComboBox_EspecieTitulo, &erp::ui::DbLookupCombo::keyValueChanged, this,
                   [this](const QVariant& k) {
                       Q_EspecieTitulo.Locate(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), k);
                   });
    connectHandler(DBLookupComboBox_CategoriaEntrada, &erp::ui::DbLookupCombo::keyValueChanged, this,
                   [this](const QVariant& k) {
                       Q_Categoria_Entrada.Locate(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), k);
                   });

    // QCheckBox::clicked comes from the user's click and not from setChecked, so loading a record
    // does not run these handlers. FormShow therefore calls them by hand.
    connectHandler(DBCheckBox_UtilizaNicePlanet, &QCheckBox::clicked, this,
                   &TF_ParametroDetalhe::HabilitaNicePlanet);
    connectHandler(DBRadioGroup_ValidacaoPreco, &erp::ui::DbRadioGroup::itemIndexChanged, this,
                   &TF_ParametroDetalhe::AtualizaValidacaoPreco);
    connectHandler(DBRadioGroup_ContratoMP, &erp::ui::DbRadioGroup::itemIndexChanged, this,
                   &TF_ParametroDetalhe::AtualizaValidacaoPreco);
    connectHandler(DBCheckBox_NotificacaoPropriedade, &QCheckBox::clicked, this,
                   &TF_ParametroDetalhe::HabilitaNotificacaoPropriedadeBloqueada);
    connectHandler(DBCheckBox_AceiteNegociacaoFutura, &QCheckBox::clicked, this,
                   &TF_ParametroDetalhe::HabilitaAceiteFornecedor);
    connectHandler(DBCheckBox_VisualizaNegociacaoPesoVivo, &QCheckBox::clicked, this,
                   &TF_ParametroDetalhe::DBCheckBox_VisualizaNegociacaoPesoVivoClick);

    connectHandler(SB_NaturezaOperacao, &QToolButton::clicked, this,
                   &TF_ParametroDetalhe::SB_NaturezaOperacaoClick);
    connectHandler(SB_Api, &QToolButton::clicked, this, &TF_ParametroDetalhe::SB_ApiClick);
    connectHandler(SB_AutoTextoPropriedade, &QToolButton::clicked, this,
                   &TF_ParametroDetalhe::SB_AutoTextoPropriedadeClick);
    connectHandler(SB_AutoTextoAceite, &QToolButton::clicked, this,
                   &TF_ParametroDetalhe::SB_AutoTextoAceiteClick);
    SetOnExit(DBEdit_NaturezaOperacao, [this](QObject*) { DBEdit_NaturezaOperacaoExit(); });
    SetOnExit(DBEdit_Api, [this](QObject*) { DBEdit_ApiExit(); });
    SetOnExit(DBEdit_AutoTextoPropriedade, [this](QObject*) { DBEdit_AutoTextoPropriedadeExit(); });
    SetOnExit(DBEdit_AutoTextoAceite, [this](QObject*) { DBEdit_AutoTextoAceiteExit(); });

    connectHandler(B_IncluiFormaPagamento, &QToolButton::clicked, this,
                   &TF_ParametroDetalhe::B_IncluiFormaPagamentoClick);
    connectHandler(B_ExcluiFormaPagamento, &QToolButton::clicked, this,
                   &TF_ParametroDetalhe::B_ExcluiFormaPagamentoClick);
    // The menu actions go through the buttons, so locking the payment tab also blocks the menu.
    connectHandler(Adiciona1, &QAction::triggered, this, [this] {
        if (B_IncluiFormaPagamento->isEnabled()) B_IncluiFormaPagamento->click();
    });
    connectHandler(Exclui1, &QAction::triggered, this, [this] {
        if (B_ExcluiFormaPagamento->isEnabled()) B_ExcluiFormaPagamento->click();
    });
    // The pointer is kept so that the destructor can remove the filter before the datasets go
    // away.
    m_entradaNoGrid = new AoEntrar(DBGrid_Pagamento, [this] { DBGrid_PagamentoEnter(); });
    m_colunaDoGrid =
        connect(DBGrid_Pagamento->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& atual, const QModelIndex& anterior) {
                    // An invalid index has column -1, so the first cell chosen in the grid passes
                    // this test, skips the exit part and runs just the enter part.
                    if (atual.column() == anterior.column()) return;
                    // Stays false when the column's exit rule raises, because the assignment after
                    // it is then never reached. That is how the code below tells a refused value
                    // from an accepted one.
                    bool saiu = false;
                    erp::ui::runHandler([&] {
                        if (anterior.isValid())
                            DBGrid_PagamentoColExit(DBGrid_Pagamento->columnFieldName(anterior.column()));
                        saiu = true;
                        if (atual.isValid()) DBGrid_PagamentoColEnter();
                    });
                    // A refused value keeps the user in its column, once Qt is done moving.
                    if (!saiu && atual.isValid() && anterior.isValid() && atual.row() == anterior.row())
                        QMetaObject::invokeMethod(
                            DBGrid_Pagamento,
                            [grade = DBGrid_Pagamento, volta = QPersistentModelIndex(anterior)] {
                                // The index is persistent because the call is queued: if the row
                                // is gone by the time it runs, the index has become invalid and
                                // the move back is dropped.
                                if (volta.isValid()) grade->setCurrentIndex(volta);
                            },
                            Qt::QueuedConnection);
                });
}

TF_ParametroDetalhe::~TF_ParametroDetalhe() {
    // The connection has this object as context, but Qt would cut it only in the QObject
    // destructor, after the dataset members are destroyed. A column change while the widgets are
    // being torn down would then reach dead queries.
    disconnect(m_colunaDoGrid);
    delete m_entradaNoGrid;
}

bool TF_ParametroDetalhe::editandoRegistro() const {
    // Without a MainTable the answer is false, so the dependent groups can be worked out even when
    // no record is attached.
    return MainTable && editando(*MainTable);
}

void TF_ParametroDetalhe::escolhe(erp::db::Query& lista, const QString& chave, const QVariant& valor) {
    // The list is recognised by its address. Whatever is not the company or species list falls to
    // the category combo, so a fourth list would need its own case here.
    erp::ui::DbLookupCombo* combo = &lista == &Q_Empresa         ? DBLookupComboBox_Empresa
                                    : &lista == &Q_EspecieTitulo ? DBLookupComboBox_EspecieTitulo
                                                                 : DBLookupComboBox_CategoriaEntrada;
    combo->SetKeyValue(valor);
    // The list is positioned here as well, so its current row matches the combo without relying on
    // the combo's change signal.
    lista.Locate(chave, valor);
}

// ---- opening ---------------------------------------------------------------------------------------------

void TF_ParametroDetalhe::FormShow() {
    // The order below matters: the lists are open before a key is chosen in them, the general
    // locking comes before its exceptions, and the dependent controls come last because they read
    // the loaded values and the enabled states.
    TF_DetailGrid5::FormShow();
    for (erp::db::Query* q : {&Q_Empresa, &Q_EspecieTitulo, &Q_Categoria_Entrada}) {
        // Closing first makes Open run the query again, so rows added since the last opening
        // appear in the combos.
        q->Close();
        q->Open();
    }

    // The names go through UTF-8 because some fields, such as "Código", carry accents.
    auto campo = [this](const char* nome) { return MainTable->FieldByName(QString::fromUtf8(nome)); };
    const bool novo = MainTable->State() == DataSetState::Insert;
    if (novo) {
        // A new record starts with the user's current company and with species 1.
        escolhe(Q_Empresa, QStringLiteral("CODIGO_EMPRESA"), RetornaEmpresaAtual());
        escolhe(Q_EspecieTitulo, QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), 1);
        // The category stays unchosen: the save takes the first one listed.
        DBLookupComboBox_CategoriaEntrada->SetKeyValue(QVariant());
    } else {
        // The parameter row keeps the company code in "Código", while the company list calls it
        // CODIGO_EMPRESA.
        escolhe(Q_Empresa, QStringLiteral("CODIGO_EMPRESA"), campo("Código")->Value());
        escolhe(Q_EspecieTitulo, QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
                campo("SEQUENCIAL_ESPECIE_TITULO")->Value());
        escolhe(Q_Categoria_Entrada, QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"),
                campo("CATEGORIA_ENTRADA_CT")->Value());
    }

    // The parameter value takes effect on opening, so the query is closed, given this record's id
    // and opened again. Otherwise the grid would keep the payment rows of the record shown before.
    Q_Pagamento.Close();
    Q_Pagamento.ParamByName(QStringLiteral("PARAMETRO_ORDEM_COMPRA_GADO"))
        .SetValue(campo("ID_PARAMETRO_ORDEM_COMPRA_GADO")->Value());
    Q_Pagamento.Open();

    // An existing row keeps its company, header and payment forms; a new one is open to everything.
    const bool alterando = MainTable->State() == DataSetState::Edit;
    // Insert gives novo true and alterando false, so header and company are open. Edit gives the
    // reverse, so both are locked. In another state both flags are false: the header is open but
    // the company combo stays disabled.
    HabilitaControles(Panel_Cabecalho, !alterando);
    HabilitaControles(TabSheet_FormaPagamento, !alterando);
    DBLookupComboBox_Empresa->setEnabled(novo);
    for (erp::ui::DbEdit* nome : {DBEdit_NomeNaturezaOperacao, DBEdit_NomeApi,
                                  DBEdit_NomeAutoTextoPropriedade, DBEdit_NomeAutoTextoAceite})
        HabilitaEdicaoCampo(nome, false);
    // These three boxes are enabled in every state, so this has to stay after the general locking,
    // which would otherwise have the last word.
    for (QWidget* c : {static_cast<QWidget*>(DBCheckBox_UtilizaNicePlanet),
                       static_cast<QWidget*>(DBCheckBox_UtilizaFechamentoPrevisao),
                       static_cast<QWidget*>(DBCheckBox_InformarGuiaRecolhimento)})
        c->setEnabled(true);

    HabilitaNicePlanet();
    AtualizaValidacaoPreco();
    HabilitaNotificacaoPropriedadeBloqueada();
    PageControl1->setCurrentWidget(TabSheet_FormaPagamento);
    // On opening, the result depends on the other box being both ticked and enabled, so it is
    // worked out after the header has been locked or opened. The click handler needs just the
    // tick, since a box that was clicked is enabled.
    DBCheckBox_SegmentarAcertoVivoDestino->setEnabled(
        segmentarAcertoHabilitado(DBCheckBox_VisualizaNegociacaoPesoVivo->isChecked(),
                                  DBCheckBox_VisualizaNegociacaoPesoVivo->isEnabled()));
    HabilitaAceiteFornecedor();
}

void TF_ParametroDetalhe::FormClose(erp::ui::TCloseAction& Action) {
    // The base goes first because it may change Action, and the test below depends on the outcome.
    TF_DetailGrid5::FormClose(Action);
    // Staying open (the unsaved-changes question was cancelled) keeps the list as it is.
    if (Action != erp::ui::TCloseAction::caNone && F_Parametro) F_Parametro->B_Localiza->click();
}

void TF_ParametroDetalhe::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    if (key == Qt::Key_F3) {
        QWidget* foco = focusWidget();
        const std::pair<QWidget*, QToolButton*> pesquisas[] = {
            {DBEdit_NaturezaOperacao, SB_NaturezaOperacao},
            {DBEdit_Api, SB_Api},
            {DBEdit_AutoTextoPropriedade, SB_AutoTextoPropriedade},
            {DBEdit_AutoTextoAceite, SB_AutoTextoAceite}};
        for (const auto& [edit, botao] : pesquisas)
            if (foco == edit) {
                // The key is cleared even when the button is disabled, so F3 on a locked edit does
                // nothing and does not reach the base form's handling.
                key = 0;
                if (botao->isEnabled()) botao->click();
                return;
            }
        // While a cell is being edited the focus is on the editor widget inside the grid, not on
        // the grid itself, hence the ancestor test.
        if (foco && (foco == DBGrid_Pagamento || DBGrid_Pagamento->isAncestorOf(foco))) {
            key = 0;
            erp::ui::runHandler([this] { DBGrid_PagamentoPesquisa(); });
            return;
        }
    }
    TF_DetailGrid5::FormKeyDown(key, shift);
}

// ---- dependent controls
// ------------------------------------------------------------------------------------

void TF_ParametroDetalhe::HabilitaNicePlanet() {
    // Unticking the box closes the API controls but leaves their fields as they are, unlike the
    // notification and acceptance groups, which may clear theirs.
    const bool marcado = DBCheckBox_UtilizaNicePlanet->isChecked();
    HabilitaEdicaoCampo(DBEdit_Api, marcado);
    DBEdit_Api->setEnabled(marcado);
    SB_Api->setEnabled(marcado);
    DBEdit_NomeApi->setEnabled(marcado);
}

void TF_ParametroDetalhe::AtualizaValidacaoPreco() {
    const auto e = estadoValidacaoPreco(DBRadioGroup_ValidacaoPreco->ItemIndex());
    // No state for the chosen index means there is nothing to apply, and the controls keep their
    // present look.
    if (!e) return;
    DBRadioGroup_DataValidacao->setEnabled(e->dataValidacaoHabilitada);
    DBRadioGroup_Metodo->setEnabled(e->metodoHabilitado);
    DBRadioGroup_Metodo->setVisible(e->metodoVisivel);
    Label_FechamentoOrdemCompra->setVisible(e->rotuloFechamentoVisivel);
    DBCheckBox_PrecificacaoOrdemCompra->setVisible(e->precificacaoOrdemCompraVisivel);
    DBCheckBox_AprovacaoAutomatica->setVisible(e->aprovacaoAutomaticaVisivel);
    if (e->aprovacaoAutomaticaDesmarcada) {
        // Only the box: the stored flag counts only together with the price table.
        const QSignalBlocker quieto(DBCheckBox_AprovacaoAutomatica);
        DBCheckBox_AprovacaoAutomatica->setChecked(false);
    } else {
        DBCheckBox_AprovacaoAutomatica->dataLink().reset();
    }
}

void TF_ParametroDetalhe::HabilitaNotificacaoPropriedadeBloqueada() {
    // The outcome depends on the tick and on whether the record is being edited. When the group is
    // to be cleared, fields that are already null are skipped, so they get no needless write.
    // FormShow calls this too, so clearing can happen on opening without a click.
    const auto e = estadoGrupoDependente(DBCheckBox_NotificacaoPropriedade->isChecked(), editandoRegistro());
    aplicaEdicao(DBEdit_AutoTextoPropriedade, e.editavel);
    aplicaEdicao(DBMemo_Destinatarios, e.editavel);
    SB_AutoTextoPropriedade->setEnabled(e.botaoHabilitado);
    if (e.limpaCampos)
        for (const QString& nome : camposNotificacaoPropriedade())
            if (!MainTable->FieldByName(nome)->IsNull()) MainTable->FieldByName(nome)->Clear();
}

void TF_ParametroDetalhe::HabilitaAceiteFornecedor() {
    // Follows the same pattern as the blocked-property group, with its own controls and field
    // list. The name edit beside the auto-text is left out because FormShow keeps it read-only.
    const auto e = estadoGrupoDependente(DBCheckBox_AceiteNegociacaoFutura->isChecked(), editandoRegistro());
    for (QWidget* c :
         {static_cast<QWidget*>(DBEdit_UrlCriptografia), static_cast<QWidget*>(DBEdit_UrlAplicacaoWeb),
          static_cast<QWidget*>(DBEdit_AutoTextoAceite), static_cast<QWidget*>(DBMemo_TermoAceite)})
        aplicaEdicao(c, e.editavel);
    SB_AutoTextoAceite->setEnabled(e.botaoHabilitado);
    if (e.limpaCampos)
        for (const QString& nome : camposAceiteFornecedor())
            if (!MainTable->FieldByName(nome)->IsNull()) MainTable->FieldByName(nome)->Clear();
}

void TF_ParametroDetalhe::DBCheckBox_VisualizaNegociacaoPesoVivoClick() {
    DBCheckBox_SegmentarAcertoVivoDestino->setEnabled(DBCheckBox_VisualizaNegociacaoPesoVivo->isChecked());
}

// ---- searches and exit rules
// -------------------------------------------------------------------------------

void TF_ParametroDetalhe::SB_NaturezaOperacaoClick() {
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql::PesquisaNatureza, 1, 2, 3, pgWordSearch);
    // A null result means nothing was chosen; the field and its name stay as they were.
    if (escolhido.isNull()) return;
    MainTable->FieldByName(QStringLiteral("NATUREZA_OPERACAO_CT"))->SetValue(escolhido);
    // Running the exit rule fills in the name just as typing the code would. On a new record it
    // also goes on to save the header and append a payment row.
    DBEdit_NaturezaOperacaoExit();
}

void TF_ParametroDetalhe::DBEdit_NaturezaOperacaoExit() {
    const QVariant natureza = MainTable->FieldByName(QStringLiteral("NATUREZA_OPERACAO_CT"))->Value();
    // A value that cannot be read as a number also converts to 0, so it is refused here along with
    // empty and zero.
    if (vazio(natureza) || natureza.toDouble() == 0) {
        // The value stays for the user to mend; nothing is saved meanwhile.
        erro(msg::NaturezaNaoExiste);
        erp::ui::Abort();
    }
    const QVariant nome =
        BuscaValorCampo(QStringLiteral("TORQA_MAT.NATUREZA_OPERACAO"), QStringLiteral("NOME"),
                        QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QString(), natureza);
    // The name is written before it is tested, so an unknown code blanks the previous name instead
    // of leaving it beside the wrong code.
    MainTable->FieldByName(QStringLiteral("Natureza Operacao"))->SetValue(nome);
    if (nome.isNull()) {
        erro(msg::NaturezaNaoExiste);
        erp::ui::Abort();
    }
    // A new row goes on to its payment forms, which saves it first.
    if (MainTable->State() == DataSetState::Insert) B_IncluiFormaPagamentoClick();
}

void TF_ParametroDetalhe::SB_ApiClick() {
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql::PesquisaApi, 1, 2, 3, pgWordSearch);
    if (escolhido.isNull()) return;
    MainTable->FieldByName(QStringLiteral("NICEPLANET_ID_API"))->SetValue(escolhido);
    DBEdit_ApiExit();
}

void TF_ParametroDetalhe::DBEdit_ApiExit() {
    const QVariant api = MainTable->FieldByName(QStringLiteral("NICEPLANET_ID_API"))->Value();
    // An empty API code is accepted without a message, whereas an empty operation nature is
    // refused.
    if (vazio(api)) return;
    const QVariant nome = BuscaValorCampo(QStringLiteral("torqa_mat.integracao_api"), QStringLiteral("nome"),
                                          QStringLiteral("id_integracao_api"), QString(), api);
    if (!nome.isNull()) MainTable->FieldByName(QStringLiteral("NICEPLANET_NOME_API"))->SetValue(nome);
}

void TF_ParametroDetalhe::pesquisaAutoTexto(erp::ui::DbEdit* edit, int processo) {
    // The process number becomes part of the search text. The exit rule called afterwards looks
    // the id up with the same process.
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(sql::PesquisaAutoTexto.arg(processo), 1, 2, 3, pgWordSearch);
    if (escolhido.isNull()) return;
    edit->field()->SetValue(escolhido);
    if (edit == DBEdit_AutoTextoPropriedade)
        DBEdit_AutoTextoPropriedadeExit();
    else
        DBEdit_AutoTextoAceiteExit();
}

void TF_ParametroDetalhe::saidaAutoTexto(erp::ui::DbEdit* edit, const QString& campoNome, int processo) {
    erp::db::Field* nome = MainTable->FieldByName(campoNome);
    const QVariant id = edit->field()->Value();
    // An empty id is allowed and takes its name with it, so no description is left without a code.
    if (vazio(id)) {
        nome->Clear();
        return;
    }
    // The lookup matches the process as well as the id: with processo 7 the extra condition is
    // "id_processo_notificacao = 7". An auto-text that exists under another process is thus
    // refused as not found.
    const QVariant encontrado = BuscaValorCampo(
        QStringLiteral("torqa.auto_texto"), QStringLiteral("nome"), QStringLiteral("id_auto_texto"),
        QStringLiteral("id_processo_notificacao = %1").arg(processo), id);
    if (encontrado.isNull()) {
        erro(msg::AutoTextoNaoLocalizado);
        // The focus returns to the edit just when it is on screen, since this rule can also run
        // while its tab is hidden.
        if (edit->isVisible()) edit->setFocus();
        erp::ui::Abort();
    }
    nome->SetValue(encontrado);
}

void TF_ParametroDetalhe::SB_AutoTextoPropriedadeClick() {
    if (SB_AutoTextoPropriedade->isEnabled())
        pesquisaAutoTexto(DBEdit_AutoTextoPropriedade, kProcessoPropriedadeBloqueada);
}

void TF_ParametroDetalhe::DBEdit_AutoTextoPropriedadeExit() {
    saidaAutoTexto(DBEdit_AutoTextoPropriedade, QStringLiteral("DESCRICAO_AUTO_TEXTO_PROP"),
                   kProcessoPropriedadeBloqueada);
}

void TF_ParametroDetalhe::SB_AutoTextoAceiteClick() {
    if (SB_AutoTextoAceite->isEnabled())
        pesquisaAutoTexto(DBEdit_AutoTextoAceite, kProcessoAceiteOrdemCompra);
}

void TF_ParametroDetalhe::DBEdit_AutoTextoAceiteExit() {
    saidaAutoTexto(DBEdit_AutoTextoAceite, QStringLiteral("NOME_AUTO_TEXTO_ACEITE_OC"),
                   kProcessoAceiteOrdemCompra);
}

// ---- default payment forms
// ---------------------------------------------------------------------------------

void TF_ParametroDetalhe::B_IncluiFormaPagamentoClick() {
    // The payment rows need their parameter row stored.
    if (MainTable->State() == DataSetState::Insert) gravaCabecalho();
    // Append fires Q_PagamentoNewRecord, which copies the parameter id into the new row. That is
    // why the header has to be stored before this point.
    Q_Pagamento.Append();
    if (DBGrid_Pagamento->isVisible()) DBGrid_Pagamento->setFocus();
}

void TF_ParametroDetalhe::gravaCabecalho() {
    Grava();
    // Must follow Grava: it reopens the saved record for editing, so the user can carry on with
    // the header after adding payment forms.
    Altera();
    // The save took the first category when none was chosen: the combo shows what was stored.
    escolhe(Q_Categoria_Entrada, QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"),
            MainTable->FieldByName(QStringLiteral("CATEGORIA_ENTRADA_CT"))->Value());
}

void TF_ParametroDetalhe::B_ExcluiFormaPagamentoClick() {
    // The delete protocol works on the payment rows; the parameter row stays the editor's record.
    erp::db::Query* parametro = MainTable;
    // The destructor puts MainTable back on every way out, including an exception from
    // ExcluiRegistro. If the pointer stayed on the payment rows, the other handlers would look for
    // parameter fields in the wrong dataset.
    struct Restaura {
        TF_ParametroDetalhe* f;
        erp::db::Query* q;
        ~Restaura() { f->MainTable = q; }
    } restaura{this, parametro};
    ExcluiRegistro(Q_Pagamento, true, 0);
}

void TF_ParametroDetalhe::DBGrid_PagamentoEnter() {
    // The column exit rule and the F3 search both return at once unless Q_Pagamento is being
    // edited, so entering the grid opens the row for editing. A closed query is left alone.
    if (Q_Pagamento.Active()) Q_Pagamento.Edit();
}

void TF_ParametroDetalhe::DBGrid_PagamentoColEnter() {
    // Holds the percentage found on entering a column, before the user changes it.
    // Q_PagamentoBeforePost hands it to the rules beside the stored total. With a closed or empty
    // query it is 0.
    m_porcentagemLembrada = Q_Pagamento.Active() && Q_Pagamento.RecordCount() > 0
                                ? Q_Pagamento.FieldByName(QStringLiteral("Porcentagem"))->AsFloat()
                                : 0;
}

void TF_ParametroDetalhe::DBGrid_PagamentoColExit(const QString& FieldName) {
    if (!editando(Q_Pagamento)) return;
    auto campo = [this](const char* nome) { return Q_Pagamento.FieldByName(QString::fromUtf8(nome)); };
    if (FieldName == QStringLiteral("Código")) {
        const QVariant forma = campo("Código")->Value();
        const QString tabela = QStringLiteral("TORQA_MAT.FORMA_PAGAMENTO");
        const QString chave = QStringLiteral("CODIGO_FORMA_PAGAMENTO");
        // Description and days are filled before the code is checked, so an unknown code blanks
        // both. The Abort further down then makes the grid go back to this column. An empty code
        // blanks them too, but passes without an error.
        campo("Descrição")
            ->SetValue(BuscaValorCampo(tabela, QStringLiteral("DESCRICAO"), chave, QString(), forma));
        campo("Quantidade Dias")
            ->SetValue(BuscaValorCampo(tabela, QStringLiteral("DIAS"), chave, QString(), forma));
        if (!vazio(forma) && !formaPagamentoExiste(forma)) {
            erro(msg::FormaPagamentoNaoExiste);
            erp::ui::Abort();
        }
    } else if (FieldName == QStringLiteral("ESPECIE_TITULO")) {
        // The displayed code is derived from the stored species id, so text typed into this column
        // is replaced by the code belonging to that id.
        campo("ESPECIE_TITULO")
            ->SetValue(BuscaValorCampo(QStringLiteral("TORQA_FIN.ESPECIE_TITULO"),
                                       QStringLiteral("CODIGO_ESPECIE"),
                                       QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), QString(),
                                       campo("SEQUENCIAL_ESPECIE_TITULO")->Value()));
        // Leaving the species column leads to the percentage, whichever cell was aimed at. After
        // an F3 search the current cell is still the species one, so the jump itself triggers this
        // exit rule a second time; that pass finds the percentage already current and stops.
        const int porcentagem = DBGrid_Pagamento->columnIndex(QStringLiteral("Porcentagem"));
        const QModelIndex atual = DBGrid_Pagamento->currentIndex();
        if (porcentagem >= 0 && atual.isValid() && atual.column() != porcentagem)
            DBGrid_Pagamento->setCurrentIndex(atual.siblingAtColumn(porcentagem));
    }
}

void TF_ParametroDetalhe::DBGrid_PagamentoPesquisa() {
    if (!editando(Q_Pagamento)) return;
    const QModelIndex atual = DBGrid_Pagamento->currentIndex();
    const QString coluna = atual.isValid() ? DBGrid_Pagamento->columnFieldName(atual.column()) : QString();
    if (coluna == QStringLiteral("Código")) {
        const QVariant forma = F_PesquisaGlobal5->Open(sql::PesquisaFormaPagamento, 1, 0, 0, pgSingle);
        if (forma.isNull()) return;
        Q_Pagamento.FieldByName(QStringLiteral("Código"))->SetValue(forma);
        // The exit rule is run by hand because the cursor has not left the column, and it is what
        // fills in description and days.
        DBGrid_PagamentoColExit(coluna);
    } else if (coluna == QStringLiteral("ESPECIE_TITULO")) {
        const QVariant especie = F_PesquisaGlobal5->Open(sql::PesquisaEspecieTitulo, 1, 0, 0, pgSingle);
        if (especie.isNull()) return;
        // The search result goes into the id field and not into the column's own field; the exit
        // rule then derives the visible code from it.
        Q_Pagamento.FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))->SetValue(especie);
        DBGrid_PagamentoColExit(coluna);
    }
}

bool TF_ParametroDetalhe::formaPagamentoExiste(const QVariant& forma) {
    // Looks the key up by itself: the result is null exactly when no row carries that code.
    return !BuscaValorCampo(QStringLiteral("TORQA_MAT.FORMA_PAGAMENTO"),
                            QStringLiteral("CODIGO_FORMA_PAGAMENTO"),
                            QStringLiteral("CODIGO_FORMA_PAGAMENTO"), QString(), forma)
                .isNull();
}

void TF_ParametroDetalhe::Q_PagamentoNewRecord(erp::db::DataSet& DataSet) {
    // The row gets its own key from the sequence and the link to its parameter record as soon as
    // it is created, before the user types anything.
    DataSet.FieldByName(QStringLiteral("ID_PARAMETRO_FORMA_PAGAMENTO"))
        ->SetAsFloat(ProximoValorSequencia(sql::SequenciaFormaPagamento));
    DataSet.FieldByName(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO"))
        ->SetValue(MainTable->FieldByName(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO"))->Value());
}

void TF_ParametroDetalhe::Q_PagamentoBeforePost(erp::db::DataSet& DataSet) {
    // A record still being edited is saved here too, not just a new one, so posting a payment row
    // also stores pending header changes.
    if (editandoRegistro()) gravaCabecalho();
    const QVariant forma = DataSet.FieldByName(QStringLiteral("Código"))->Value();
    // A row without a code skips the rules and is allowed to post; Q_PagamentoAfterPost then
    // decides whether to discard it.
    if (vazio(forma)) return;
    // Reopened for each post so that the total includes the payment rows written since the last
    // check.
    Q_Porcentagem.Close();
    Q_Porcentagem.ParamByName(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO"))
        .SetValue(MainTable->FieldByName(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO"))->Value());
    Q_Porcentagem.Open();
    const double total = Q_Porcentagem.FieldByName(QStringLiteral("PORCENTAGEM"))->AsFloat();
    const auto recusada = regrasFormaPagamento(
        forma, formaPagamentoExiste(forma), DataSet.FieldByName(QStringLiteral("Porcentagem"))->Value(),
        total, DataSet.State() == DataSetState::Insert, m_porcentagemLembrada);
    // No refusal lets the post go on. Otherwise the confirmacao flag changes just the kind of
    // dialog shown with the message.
    if (!recusada) return;
    recusa(recusada->mensagem,
           recusada->confirmacao ? erp::ui::MsgDlgType::Confirmation : erp::ui::MsgDlgType::Error);
}

void TF_ParametroDetalhe::Q_PagamentoAfterPost(erp::db::DataSet& DataSet) {
    if (descartaFormaPagamento(DataSet.FieldByName(QStringLiteral("Código"))->Value(),
                               DataSet.FieldByName(QStringLiteral("Porcentagem"))->Value())) {
        // Drops the posted row from the pending updates, and the return keeps it from being sent
        // to the database.
        DataSet.CancelUpdates();
        return;
    }
    // Written at once, outside the editor's save.
    DataSet.ApplyUpdates();
    // Marks the applied changes as done, so the next ApplyUpdates does not send them again.
    DataSet.CommitUpdates();
}
