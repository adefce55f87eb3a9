/*
 * Runs the advances of a purchase order inside the order's detail form: the grid with its totals,
 * the buttons, the receipt and the payable title. A click, a double click or a menu key goes to
 * SpeedButton18Click, which passes Q_Adiantamento to the editor; the dataset's own events then
 * fill a new row, check it before it is stored, register the payee's account afterwards and guard
 * deletion. Ativa_Adiantamento reloads the rows and sets the buttons, and has to run whenever the
 * order or its advances change. Data comes from two places, the detail's MainTable and the current
 * row of the order list, so the list must be open and on the same order.
 */
#include "lots_settlement/advances/PaginaAdiantamentos.h"

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QToolButton>

#include "forms/EditorSupport.h"
#include "forms/ScreenKit.h"
#include "forms/U_Preview.h"
#include "frame/U_Funcoes.h"
#include "lots_settlement/advances/AdiantamentoRegras.h"
#include "lots_settlement/advances/AdiantamentoSql.h"
#include "lots_settlement/advances/RelatoriosAdiantamento.h"
#include "lots_settlement/advances/TituloAdiantamento.h"
#include "lots_settlement/advances/U_OrdemCompraAdiantamento.h"
#include "platform/core/Format.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"
#include "purchase_orders/list/U_OrdemCompra.h"

namespace erp::lots_settlement {

using db::DataSetState;
using purchase_orders::consulta;

namespace {

// The names are literals with accents, such as "Situação" or "Agência", held as UTF-8; reading
// them as Latin-1 would give names that match no column.
db::Field* campo(const db::DataSet& d, const char* nome) {
    return d.FieldByName(QString::fromUtf8(nome));
}

// Shows the message and then calls ui::Abort. The hooks before post and before delete depend on
// that call to stop the operation, since the message alone would let it go on.
void recusa(const QString& texto, ui::MsgDlgType tipo = ui::MsgDlgType::Warning, const QString& titulo = {}) {
    ui::dialogs().MessageDlg(texto, tipo, ui::MsgDlgButtons::Ok, titulo);
    ui::Abort();
}

// Blank covers null and text made only of spaces, so a field holding "   " counts as not filled
// in.
bool vazio(const db::Field* f) {
    return f->IsNull() || f->AsString().trimmed().isEmpty();
}

// Owner, situation and company are read from the order list, a separate form reached by a global
// pointer. Without that form the methods stop here with a database error instead of following a
// null pointer.
db::Query& listaMainTable() {
    if (!F_OrdemCompra)
        throw db::EDatabaseError(QStringLiteral("Lista de ordens de compra não está aberta."));
    return F_OrdemCompra->MainTable;
}

} // namespace

// True when no inactive account of the entity matches the payee, which includes the case where the
// account is not registered. A Boleto has no account to look for and passes without a query.
// `tipoChave` is compared as it comes, so callers should pass it trimmed.
bool ValidaContaFavorecido(double codEntidade, const QVariant& banco, const QString& agencia,
                           const QString& conta, int tipoConta, const QString& tipoChave,
                           const QString& chavePix) {
    if (tipoConta == Boleto) return true;
    // Type 3 with key type "01" is searched by the key itself; type 3 with "05", like types 1 and
    // 2, is searched by bank, branch and account. The two statements take different parameters,
    // hence the split below.
    const bool porChave = tipoConta == Pix && tipoChave != kChaveDadosBancarios;
    auto q =
        consulta(porChave ? sql_adiantamento::ContaInativaPorChave : sql_adiantamento::ContaInativaPorBanco);
    q->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(codEntidade);
    if (porChave) {
        q->ParamByName(QStringLiteral("CHAVE_PIX")).SetAsString(chavePix);
    } else {
        q->ParamByName(QStringLiteral("CODIGO_BANCO")).SetValue(banco);
        q->ParamByName(QStringLiteral("AGENCIA")).SetAsString(agencia);
        q->ParamByName(QStringLiteral("CONTA")).SetAsString(conta);
    }
    q->Open();
    return q->IsEmpty();
}

// Sets up queries, events, grid, buttons and menu, and creates the editor last. No rows are loaded
// here; that is left to Ativa_Adiantamento.
PaginaAdiantamentos::PaginaAdiantamentos(TF_OrdemCompraDetalhe& detalhe) : m_detalhe(detalhe) {
    forms::setUpQuery(Q_Adiantamento, "Q_Adiantamento", sql_adiantamento::Adiantamento, &DS_Adiantamento);
    forms::setUpCachedUpdates(Q_Adiantamento, UpdAdiantamento, sql_adiantamento::AdiantamentoInsere,
                              sql_adiantamento::AdiantamentoModifica, sql_adiantamento::AdiantamentoExclui);
    forms::setUpQuery(Q_Total_Adiantamento, "Q_Total_Adiantamento", sql_adiantamento::TotalAdiantamento,
                      &DS_Total_Adiantamento);
    forms::setUpQuery(Q_ParametrosPagamento, "Q_ParametrosPagamento", sql_adiantamento::Parametros);
    // The format is set at each opening because Ativa_Adiantamento closes and reopens the query
    // every time.
    Q_Adiantamento.AfterOpen = [this](db::DataSet&) {
        campo(Q_Adiantamento, "Valor")->DisplayFormat = QStringLiteral("##,###,##0.00");
    };
    // From here on the rules hang on the dataset and not on the buttons, so they hold for any
    // insert, post or delete made through Q_Adiantamento, including those the editor makes.
    Q_Adiantamento.AfterInsert = [this](db::DataSet& d) { Q_AdiantamentoAfterInsert(d); };
    Q_Adiantamento.BeforePost = [this](db::DataSet& d) { Q_AdiantamentoBeforePost(d); };
    Q_Adiantamento.AfterPost = [this](db::DataSet& d) { Q_AdiantamentoAfterPost(d); };
    Q_Adiantamento.BeforeDelete = [this](db::DataSet& d) { Q_AdiantamentoBeforeDelete(d); };

    ui::DbGrid* grade = detalhe.DBGridAdiantamento;
    grade->setDataSource(&DS_Adiantamento);
    grade->setColumns(
        {forms::gridColumn("Data Pagamento", "Data", 80, true), forms::gridColumn("Tipo", "Tipo", 90, true),
         forms::gridColumn("Favorecido", "Favorecido", 200, true),
         forms::gridColumn("Banco", "Banco", 50, true), forms::gridColumn("Agência", "Agência", 60, true),
         forms::gridColumn("Conta Corrente", "Conta Corrente", 100, true),
         forms::gridColumn("Valor", "Valor", 90, true), forms::gridColumn("Deduzir", "Deduzir", 55, true),
         forms::gridColumn("SEQUENCIAL_TITULO_PAGAR", "Chave", 70, true)});
    // A selected cell keeps its selection colour; only unselected "Valor" cells turn light yellow.
    // The field may be null, so it is tested before its name is read.
    grade->setCellColorHook([grade](int, db::Field* f, ui::CellColors& cores) {
        if (!cores.selected && f && f->FieldName().compare(QStringLiteral("Valor"), Qt::CaseInsensitive) == 0)
            cores.background = QColor(255, 255, 200);
    });
    // The totals under the grid.
    lblValorTotal = forms::named(new QLabel(detalhe.TabSheet5), "lblValorTotal");
    // Both labels exist whatever the sheet's layout is, because Ativa_Adiantamento writes to them
    // without a check. The line that shows them is added only to a box layout, the kind that
    // accepts a nested layout through addLayout.
    lblTotalDeduzir = forms::named(new QLabel(detalhe.TabSheet5), "lblTotalDeduzir");
    if (auto* layout = detalhe.TabSheet5->layout()) {
        auto* linha = new QHBoxLayout;
        linha->addWidget(new QLabel(QStringLiteral("Total do Valor Adiantado:"), detalhe.TabSheet5));
        linha->addWidget(lblValorTotal);
        linha->addSpacing(24);
        linha->addWidget(new QLabel(QStringLiteral("Total a Deduzir do Acerto Final:"), detalhe.TabSheet5));
        linha->addWidget(lblTotalDeduzir);
        linha->addStretch(1);
        if (auto* caixa = qobject_cast<QBoxLayout*>(layout)) caixa->addLayout(linha);
    }
    detalhe.SpeedButton18->setToolTip(QStringLiteral("Inclui Adiantamento na Ordem de Compra"));
    detalhe.SpeedButton19->setToolTip(QStringLiteral("Altera Adiantamento da Ordem de Compra"));
    detalhe.SpeedButton20->setToolTip(QStringLiteral("Exclui Adiantamento da Ordem de Compra"));
    // The number is the action: 0 inserts, 1 changes, 2 deletes. The double click and the menu
    // below use the same codes.
    ui::connectHandler(detalhe.SpeedButton18, &QToolButton::clicked, this, [this] { SpeedButton18Click(0); });
    ui::connectHandler(detalhe.SpeedButton19, &QToolButton::clicked, this, [this] { SpeedButton18Click(1); });
    ui::connectHandler(detalhe.SpeedButton20, &QToolButton::clicked, this, [this] { SpeedButton18Click(2); });
    ui::connectHandler(detalhe.SpeedButton8, &QToolButton::clicked, this,
                       &PaginaAdiantamentos::SpeedButton8Click);
    ui::connectHandler(detalhe.SpeedButton7, &QToolButton::clicked, this,
                       &PaginaAdiantamentos::SpeedButton7Click);
    ui::connectHandler(grade, &ui::DbGrid::recordDoubleClicked, this, [this] { SpeedButton18Click(1); });
    // The grid's pop-up menu.
    struct Item {
        const char* texto;
        QKeySequence tecla;
        int acao;
    };
    for (const Item& i : {Item{"&Adiciona", QKeySequence(Qt::Key_Insert), 0},
                          Item{"&Modifica", QKeySequence(Qt::Key_Return), 1},
                          Item{"&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), 2}}) {
        auto* a = new QAction(QString::fromUtf8(i.texto), grade);
        a->setShortcut(i.tecla);
        // The shortcut works only while the grid itself has the focus. With a wider context,
        // Return or Insert pressed in another field of the detail form would open the advance
        // editor.
        a->setShortcutContext(Qt::WidgetShortcut);
        grade->addAction(a);
        // The lambda outlives the loop, so it needs its own copy; `i` refers to an element of a
        // temporary list that is gone after the last turn.
        const int acao = i.acao;
        ui::connectHandler(a, &QAction::triggered, this, [this, acao] { SpeedButton18Click(acao); });
    }
    grade->setContextMenuPolicy(Qt::ActionsContextMenu);

    // Created once with the detail, released with it.
    m_editor = new TF_OrdemCompraAdiantamento(*this, &detalhe);
    // C++ does not call this by itself, so it is called by hand once the object is complete.
    m_editor->AfterConstruction();
}

// The editor goes first, as it was built on this object and works on its query. The grid belongs
// to the detail form and can outlive this object, so it must let go of DS_Adiantamento, a member
// that is about to disappear.
PaginaAdiantamentos::~PaginaAdiantamentos() {
    delete m_editor.data();
    m_detalhe.DBGridAdiantamento->setDataSource(nullptr);
}

double PaginaAdiantamentos::ordem() const {
    return campo(*m_detalhe.MainTable, "Número Ordem Compra")->AsFloat();
}

double PaginaAdiantamentos::empresa() const {
    return campo(*m_detalhe.MainTable, "Empresa")->AsFloat();
}

// Taken from the list's current row and not from the detail, so it is the right owner only while
// the list stands on the order being edited.
double PaginaAdiantamentos::proprietario() const {
    return campo(listaMainTable(), "ID_ENTIDADE_PROPRIETARIO")->AsFloat();
}

// Reads the parameters afresh at every call and leaves the query open, which Ativa_Adiantamento
// uses to read a second column. With 1, a new advance is filled from the supplier record; with 0,
// a posted advance may update or create an account in the register.
int PaginaAdiantamentos::ativaValidacaoPagamento() {
    Q_ParametrosPagamento.Close();
    Q_ParametrosPagamento.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa());
    Q_ParametrosPagamento.Open();
    return purchase_orders::inteiroDe(Q_ParametrosPagamento, "ATIVA_VALIDACAO_PAGAMENTO_OC");
}

// Reloads the advances and totals of the current order, then sets the buttons from what was
// loaded. Reopening Q_Adiantamento loses its current record, so a caller that needs the same row
// must find it again.
void PaginaAdiantamentos::Ativa_Adiantamento() {
    // Both statements name their parameter alike, so one loop serves them. Each is closed first so
    // that it runs again with the new order number.
    for (db::Query* q : {&Q_Adiantamento, &Q_Total_Adiantamento}) {
        q->Close();
        q->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(ordem());
        q->Open();
    }
    const QString mascara = QStringLiteral("##,###,##0.00");
    lblValorTotal->setText(core::FormatFloat(mascara, campo(Q_Total_Adiantamento, "Valor Total")->AsFloat()));
    lblTotalDeduzir->setText(core::FormatFloat(mascara, campo(Q_Total_Adiantamento, "TOTAL SIM")->AsFloat()));
    // Called for its side effect: it opens Q_ParametrosPagamento for the current company, which
    // the next statement reads. The returned value is not needed.
    ativaValidacaoPagamento();
    const BotoesAdiantamento b =
        botoesAdiantamento(purchase_orders::inteiroDe(Q_ParametrosPagamento, "APROVACAO_ORDEM_COMPRA"),
                           campo(listaMainTable(), "Situação")->AsString(), !Q_Adiantamento.IsEmpty());
    for (QToolButton* botao : {m_detalhe.SpeedButton18, m_detalhe.SpeedButton19, m_detalhe.SpeedButton20})
        botao->setEnabled(b.incluiAlteraExclui);
    m_detalhe.SpeedButton8->setEnabled(b.recibo);
    // Depends only on there being an advance to make a title for, not on the order's approval or
    // situation as the buttons above do.
    m_detalhe.SpeedButton7->setEnabled(!Q_Adiantamento.IsEmpty());
}

void PaginaAdiantamentos::SpeedButton7Click() {
    if (!listaMainTable().Active() || !F_OrdemCompra->VerificaSituacao(false)) return;
    if (Q_Adiantamento.IsEmpty()) return;
    // Reloads the page on every way out, including a failure or abort while the title is being
    // made. Exceptions are swallowed because one that leaves a destructor ends the program.
    struct Fim {
        PaginaAdiantamentos& p;
        ~Fim() {
            try {
                p.Ativa_Adiantamento();
            } catch (...) {
            }
        }
    } fim{*this};
    const double id = campo(Q_Adiantamento, "ID_ADIANTAMENTO_COMPRA_GADO")->AsFloat();
    GeraTituloAdiantamento(id, &m_detalhe);
    // Back on the advance the title was made for.
    Ativa_Adiantamento();
    Q_Adiantamento.Locate(QStringLiteral("ID_ADIANTAMENTO_COMPRA_GADO"), id);
}

// Common entry for the buttons, the double click and the menu. It leaves without a message when
// the list is closed, VerificaSituacao refuses or the buttons are disabled; otherwise the editor
// does the work and `Fim` reloads the page however it ends, even when a hook aborts the post.
void PaginaAdiantamentos::SpeedButton18Click(int acao) {
    if (!listaMainTable().Active() || !F_OrdemCompra->VerificaSituacao(false)) return;
    // The menu keys and the double click do not pass through the buttons, so the disabled state
    // has to be tested here. Testing one is enough, since Ativa_Adiantamento sets all three from
    // the same flag.
    if (!m_detalhe.SpeedButton18->isEnabled()) return;
    struct Fim {
        PaginaAdiantamentos& p;
        ~Fim() {
            try {
                p.Ativa_Adiantamento();
            } catch (...) {
            }
        }
    } fim{*this};
    // The advance carries the order's number: a new order is saved first.
    if (m_detalhe.MainTable->State() == DataSetState::Insert) {
        m_detalhe.ExecutaOnExit();
        m_detalhe.gravaTudo();
        m_detalhe.Altera();
        // The query was last run before the order was saved; it is run again with the saved
        // order's number before the editor receives it.
        Ativa_Adiantamento();
    }
    if (acao == 0) {
        m_editor->NovoRegistro(Q_Adiantamento);
    } else if (!Q_Adiantamento.IsEmpty()) {
        if (acao == 1)
            m_editor->AlteraRegistro(Q_Adiantamento);
        else
            m_editor->ExcluiRegistro(Q_Adiantamento, true, 0);
    }
}

// Fills a new advance in stages: key, order, date and company; then the payee, taken from the
// order's "Pecuarista" with document and person type from the entity register; and, only when
// payment validation is 1, the bank data of the active supplier record. An early return leaves
// what was set so far as the user's starting point.
void PaginaAdiantamentos::Q_AdiantamentoAfterInsert(db::DataSet& d) {
    campo(d, "ID_ADIANTAMENTO_COMPRA_GADO")
        ->SetAsFloat(ProximoValorSequencia(QStringLiteral("TORQA_PEC.SQ_ADIANTAMENTO_COMPRA_GADO")));
    campo(d, "ID_ORDEM_COMPRA_GADO")->SetAsFloat(ordem());
    campo(d, "Data Pagamento")->SetAsDateTime(QDate::currentDate().startOfDay());
    campo(d, "DEDUZ_ACERTO_FINAL")->SetAsInteger(1);
    const QVariant empresaOrdem = campo(listaMainTable(), "Empresa")->Value();
    campo(d, "CODIGO_EMPRESA_LOCAL")->SetValue(empresaOrdem);
    {
        auto q = consulta(sql_adiantamento::RazaoSocialEmpresa);
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(empresaOrdem);
        q->Open();
        if (!q->IsEmpty()) campo(d, "RAZAO_SOCIAL_EMPRESA")->SetValue(campo(*q, "RAZAO_SOCIAL")->Value());
    }
    const QVariant codigoPecuarista = campo(*m_detalhe.MainTable, "Código Pecuarista")->Value();
    campo(d, "FAVORECIDO")->SetValue(campo(*m_detalhe.MainTable, "Pecuarista")->Value());
    {
        auto q = consulta(sql_adiantamento::EntidadePecuarista);
        q->ParamByName(QStringLiteral("CODIGO_ENTIDADE")).SetValue(codigoPecuarista);
        q->Open();
        if (!q->IsEmpty()) {
            campo(d, "CNPJ_CPF_FAVORECIDO")->SetValue(campo(*q, "CPF_CNPJ")->Value());
            campo(d, "TIPO_PESSOA_FAVORECIDO")->SetValue(campo(*q, "TIPO_ENTIDADE")->Value());
        }
    }
    // The default that remains when validation is off or no active supplier record is found; the
    // code below replaces it when there is one.
    campo(d, "TIPO_CONTA")->SetAsInteger(ContaCorrente);
    if (ativaValidacaoPagamento() != 1) return;
    auto f = consulta(sql_adiantamento::FornecedorAtivo);
    f->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetValue(codigoPecuarista);
    f->Open();
    if (f->IsEmpty()) return;
    const QString forma = campo(*f, "FORMA_LANCAMENTO")->AsString();
    // A supplier paid by "B" needs no bank data, so the type becomes Boleto and the bank, branch,
    // account and key stay blank.
    if (forma == QLatin1String("B")) {
        campo(d, "TIPO_CONTA")->SetAsInteger(Boleto);
        return;
    }
    const QVariant banco = campo(*f, "CODIGO_BANCO")->Value();
    campo(d, "Banco")->SetValue(banco);
    campo(d, "Agência")->SetValue(campo(*f, "CODIGO_AGENCIA")->Value());
    campo(d, "DIGITO_AGENCIA")->SetValue(campo(*f, "DIGITO_AGENCIA")->Value());
    campo(d, "Conta Corrente")->SetValue(campo(*f, "CONTA_CORRENTE_FORNECEDOR")->Value());
    campo(d, "DIGITO_CONTA_CORRENTE")->SetValue(campo(*f, "DIGITO_CONTA_CORRENTE")->Value());
    campo(d, "TIPO_CHAVE")->SetValue(campo(*f, "TIPO_CHAVE")->Value());
    campo(d, "CHAVE_PIX")->SetValue(campo(*f, "CHAVE_PIX")->Value());
    // A null bank converts to 0, so a missing code and a zero code both skip the lookup and leave
    // the name blank.
    if (banco.toDouble() > 0) {
        auto b = consulta(sql_adiantamento::NomeBanco);
        b->ParamByName(QStringLiteral("CODIGO_BANCO")).SetValue(banco);
        b->Open();
        if (!b->IsEmpty()) campo(d, "Nome Banco")->SetValue(campo(*b, "NOME")->Value());
    }
    // "P" gives Pix and every other form gives ContaCorrente. A savings account is not deduced
    // here; the user has to pick it.
    campo(d, "TIPO_CONTA")->SetAsInteger(forma == QLatin1String("P") ? Pix : ContaCorrente);
}

// Completes the row and then gathers in one struct what recusaAdiantamento needs, running the
// lookups here so that the rules themselves need no database. A refusal ends in recusa, whose
// abort keeps the row from being posted. The row's values are read as they stand at this moment,
// so whatever the editor changes must be in the dataset before the post.
void PaginaAdiantamentos::Q_AdiantamentoBeforePost(db::DataSet& d) {
    // This hook is attached before the editor is created, hence the pointer test. When the list of
    // kinds is closed or empty, the kind already in the row is kept.
    if (m_editor && m_editor->Q_Especie_Titulo.Active() && !m_editor->Q_Especie_Titulo.IsEmpty())
        campo(d, "SEQUENCIAL_ESPECIE_TITULO")
            ->SetValue(campo(m_editor->Q_Especie_Titulo, "SEQUENCIAL_ESPECIE_TITULO")->Value());

    AdiantamentoParaGravar a;
    {
        auto q = consulta(sql_adiantamento::AcertoComAdiantamento);
        q->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(ordem());
        q->Open();
        a.acertoComAdiantamento = !q->IsEmpty();
    }
    a.tipo = campo(d, "Tipo")->AsString();
    a.tipoConta = int(campo(d, "TIPO_CONTA")->AsInteger());
    // Trimmed because the code is compared whole: "05 " with a trailing space would not equal "05"
    // and would be taken for a real key.
    a.tipoChave = campo(d, "TIPO_CHAVE")->AsString().trimmed();
    a.chavePix = campo(d, "CHAVE_PIX")->AsString();
    a.favorecido = campo(d, "Favorecido")->AsString();
    a.banco = campo(d, "Banco")->Value();
    // `bancoExiste` stays false for a blank bank as well as for an unknown code, so one flag
    // covers both cases.
    if (!vazio(campo(d, "Banco"))) {
        auto q = consulta(sql_adiantamento::NomeBanco);
        q->ParamByName(QStringLiteral("CODIGO_BANCO")).SetValue(a.banco);
        q->Open();
        a.bancoExiste = !q->IsEmpty();
    }
    a.agencia = campo(d, "Agência")->AsString();
    a.conta = campo(d, "Conta Corrente")->AsString();
    a.digitoConta = campo(d, "DIGITO_CONTA_CORRENTE")->AsString();
    a.planoContasUnificado = m_editor && m_editor->plano_contas_unificado == 1;
    a.temEmpenho = !vazio(campo(d, "CODIGO_EMPENHO"));
    // The account is looked up only under a unified chart of accounts and with a code filled in.
    // In the other cases `empenhoValido` stays false without meaning that the code is wrong, so it
    // may be read only together with the two flags.
    if (a.planoContasUnificado && a.temEmpenho) {
        auto q = consulta(sql_adiantamento::ContaContabilValida);
        q->ParamByName(QStringLiteral("CODIGO_EMPENHO")).SetValue(campo(d, "CODIGO_EMPENHO")->Value());
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa());
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA_FILIAL")).SetAsFloat(empresa());
        q->Open();
        a.empenhoValido = !q->IsEmpty();
    }
    if (const auto r = recusaAdiantamento(a))
        recusa(r->mensagem, r->erro ? ui::MsgDlgType::Error : ui::MsgDlgType::Warning);
}

// Looks in the owner's accounts for the one the current advance pays to, and returns its id, or a
// null value when there is none. It chooses between key and bank data as ValidaContaFavorecido
// does, but has no exception for Boleto, which is searched by bank data; Q_AdiantamentoAfterPost
// deals with that type itself.
QVariant PaginaAdiantamentos::contaDoFavorecido() {
    const db::DataSet& d = Q_Adiantamento;
    const bool porChave = campo(d, "TIPO_CONTA")->AsInteger() == Pix &&
                          campo(d, "TIPO_CHAVE")->AsString().trimmed() != kChaveDadosBancarios;
    auto q = consulta(porChave ? sql_adiantamento::ContaPorChave : sql_adiantamento::ContaPorBanco);
    q->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(proprietario());
    if (porChave) {
        q->ParamByName(QStringLiteral("CHAVE_PIX")).SetAsString(campo(d, "CHAVE_PIX")->AsString());
    } else {
        q->ParamByName(QStringLiteral("CODIGO_BANCO")).SetValue(campo(d, "Banco")->Value());
        q->ParamByName(QStringLiteral("CONTA")).SetAsString(campo(d, "Conta Corrente")->AsString());
        q->ParamByName(QStringLiteral("AGENCIA")).SetAsString(campo(d, "Agência")->AsString());
    }
    q->Open();
    return q->IsEmpty() ? QVariant() : campo(*q, "ID_CONTA_CORRENTE_ENTIDADE")->Value();
}

// Keeps the owner's account register in step with the posted advance, only when the validation
// parameter is 0. A matching account gets the payee's document; if none matches, the user is asked
// whether to add one.
void PaginaAdiantamentos::Q_AdiantamentoAfterPost(db::DataSet& d) {
    if (ativaValidacaoPagamento() != 0) return;
    const QVariant conta = contaDoFavorecido();
    if (!conta.isNull()) {
        // A blank document must not overwrite the one already registered.
        if (vazio(campo(d, "CNPJ_CPF_FAVORECIDO"))) return;
        auto u = consulta(sql_adiantamento::AtualizaCnpjConta);
        u->ParamByName(QStringLiteral("CNPJ_CPF_FAVORECIDO"))
            .SetAsString(campo(d, "CNPJ_CPF_FAVORECIDO")->AsString());
        u->ParamByName(QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE")).SetValue(conta);
        u->ExecSQL();
        return;
    }
    const int tipoConta = int(campo(d, "TIPO_CONTA")->AsInteger());
    // Tested only after the search, so a Boleto never creates an account, though one whose bank
    // data match an existing account still updates its document above.
    if (tipoConta == Boleto) return;
    // The advance is already posted at this point: answering no only skips the new account and
    // undoes nothing.
    if (ui::dialogs().MessageDlg(QStringLiteral("Deseja incluir no cadastro de contas correntes?"),
                                 ui::MsgDlgType::Confirmation,
                                 ui::MsgDlgButtons::YesNo) != ui::DialogResult::Yes)
        return;
    const QString tipoChave = campo(d, "TIPO_CHAVE")->AsString().trimmed();
    auto i = consulta(sql_adiantamento::InsereConta);
    i->ParamByName(QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE"))
        .SetAsFloat(ProximoValorSequencia(QStringLiteral("TORQA_FIN.SQ_CONTA_CORRENTE_ENTIDADE")));
    const QVariant banco = campo(d, "Banco")->Value();
    // A missing or zero bank is stored as null and not as bank 0: 0 becomes null, 12 stays 12.
    i->ParamByName(QStringLiteral("CODIGO_BANCO")).SetValue(banco.toDouble() > 0 ? banco : QVariant());
    i->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(proprietario());
    i->ParamByName(QStringLiteral("CONTA")).SetValue(campo(d, "Conta Corrente")->Value());
    i->ParamByName(QStringLiteral("AGENCIA")).SetValue(campo(d, "Agência")->Value());
    i->ParamByName(QStringLiteral("NOME")).SetValue(campo(d, "Favorecido")->Value());
    i->ParamByName(QStringLiteral("TIPO")).SetValue(campo(d, "Tipo")->Value());
    i->ParamByName(QStringLiteral("CNPJ_CPF_FAVORECIDO")).SetValue(campo(d, "CNPJ_CPF_FAVORECIDO")->Value());
    i->ParamByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO"))
        .SetValue(campo(d, "TIPO_PESSOA_FAVORECIDO")->Value());
    i->ParamByName(QStringLiteral("DIGITO_AGENCIA")).SetValue(campo(d, "DIGITO_AGENCIA")->Value());
    i->ParamByName(QStringLiteral("DIGITO_CONTA")).SetValue(campo(d, "DIGITO_CONTA_CORRENTE")->Value());
    i->ParamByName(QStringLiteral("TIPO_CONTA")).SetAsInteger(tipoConta);
    i->ParamByName(QStringLiteral("TIPO_CHAVE")).SetValue(campo(d, "TIPO_CHAVE")->Value());
    // With key type "05" the bank data stand in for the key, so any text left in the key field is
    // not carried into the register.
    i->ParamByName(QStringLiteral("CHAVE_PIX"))
        .SetValue(tipoChave == kChaveDadosBancarios ? QVariant() : campo(d, "CHAVE_PIX")->Value());
    i->ExecSQL();
}

// Deletion is refused only when the advance has a payable title and that title has a settlement
// date. No title, a title that is not found, or one still without DATA_BAIXA lets the delete go
// on.
void PaginaAdiantamentos::Q_AdiantamentoBeforeDelete(db::DataSet& d) {
    const db::Field* titulo = campo(d, "SEQUENCIAL_TITULO_PAGAR");
    if (titulo->IsNull()) return;
    auto q = consulta(sql_adiantamento::TituloBaixado);
    q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetValue(titulo->Value());
    q->Open();
    if (q->IsEmpty() || campo(*q, "DATA_BAIXA")->IsNull()) return;
    recusa(QStringLiteral("Este adiantamento não pode ser excluído, pois está vinculado a um Título a Pagar "
                          "Baixado(Liquidado).\rTitulo a Pagar Chave: ") +
               titulo->AsString(),
           ui::MsgDlgType::Warning, QStringLiteral("Atenção"));
}

// Gathers the receipt from three sources: the amount from the current advance, the company's data
// from its own query and the rancher's data from the order list. Company data that are not found
// leave their fields blank, and the receipt is still shown.
void PaginaAdiantamentos::SpeedButton8Click() {
    if (Q_Adiantamento.IsEmpty()) return;
    const db::Query& lista = listaMainTable();
    ReciboAdiantamento r;
    r.valor = campo(Q_Adiantamento, "Valor")->AsFloat();
    {
        // DECODE avoids a dangling comma: street "RUA A" with number 10 gives "RUA A, 10", while a
        // null number adds nothing and gives "RUA A".
        auto q = consulta(QStringLiteral(
            "SELECT /*PRG# 3362*/ RAZAO_SOCIAL, NOME_FANTASIA \"Filial\", ENDERECO || DECODE(NUMERO, NULL, "
            "NULL, "
            "', ' || NUMERO) \"Endereço\", INSCRICAO_ESTADUAL, FAX, CGC, CIDADE FROM TORQA_FIS.EMPRESA"
            " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa());
        q->Open();
        if (!q->IsEmpty()) {
            r.razaoSocial = campo(*q, "RAZAO_SOCIAL")->AsString();
            r.filial = campo(*q, "Filial")->AsString();
            r.endereco = campo(*q, "Endereço")->AsString();
            r.inscricaoEstadual = campo(*q, "INSCRICAO_ESTADUAL")->AsString();
            r.fax = campo(*q, "FAX")->AsString();
            r.cgc = campo(*q, "CGC")->AsString();
            r.cidade = campo(*q, "CIDADE")->AsString();
        }
    }
    // FindField lets a column that the list does not have come out as blank text, so the receipt
    // does not depend on every one of these columns being in the list's query.
    auto texto = [&lista](const char* nome) {
        const db::Field* f = lista.FindField(QString::fromUtf8(nome));
        return f ? f->AsString() : QString();
    };
    r.pecuarista = texto("Pecuarista");
    r.inscricao = texto("RG_INSCRICAO");
    r.uf = texto("UF");
    r.propriedade = texto("Propriedade Rural");
    r.cidadePecuarista = texto("Cidade");
    r.cpfCnpj = texto("CPF_CNPJ");
    r.emissao = texto("Emissão");
    r.logotipo = RetornaLogotipoEmpresa();
    // The report is owned here and destroyed when the method returns; the preview only receives a
    // reference to it.
    const std::unique_ptr<report::BandedReport> recibo = relatorioRecibo(r);
    forms::ShowInOwnPreview(&m_detalhe, *recibo);
}

} // namespace erp::lots_settlement
