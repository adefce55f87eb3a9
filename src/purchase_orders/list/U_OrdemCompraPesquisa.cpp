/*
 * Builds a tabbed filter window for purchase orders and turns its contents into parameters for two
 * queries owned by the list window. The base class creates the widgets and prepares the lookup
 * queries; the derived class connects the handlers and runs the search. A typed entity code is
 * resolved to an internal id when its field is left, and that id waits in a member until the
 * search reads it. The search buttons go through the same path by emitting the field's own signal.
 * FormShow has to open the type query first, because until then the type ids read as 0 in each
 * check.
 */
#include "purchase_orders/list/U_OrdemCompraPesquisa.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/NumEdit.h"
#include "forms/U_PesquisaGlobal5.h"
#include "frame/U_Funcoes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DateEdit.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"
#include "purchase_orders/list/OrdemCompraRegras.h"
#include "purchase_orders/list/OrdemCompraSql.h"
#include "purchase_orders/list/U_OrdemCompra.h"

using namespace erp::purchase_orders;
using erp::ui::connectHandler;

namespace {

// Decimals and the digit separator are off because the field holds a code, not an amount, so 12345
// is shown with no grouping.
TNumEdit* codigo(QWidget* pai, const char* nome) {
    auto* e = new TNumEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->SetDecimals(0);
    e->SetShowSeparator(false);
    e->setMaximumWidth(110);
    return e;
}

QToolButton* botaoPesquisa(QWidget* pai, const char* nome, const QString& dica) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    b->setToolTip(dica);
    return b;
}

QLabel* nomeEntidade(QWidget* pai, const char* nome) {
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(240);
    return l;
}

// The caption is decoded as UTF-8 so accented text survives, while the object name is plain ASCII
// and goes through Latin-1.
QCheckBox* caixa(QWidget* pai, const char* nome, const char* texto, bool marcada) {
    auto* c = new QCheckBox(QString::fromUtf8(texto), pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(marcada);
    return c;
}

} // namespace

// Lays out three tabs and sets up the lookup queries without opening them or connecting any of
// this form's handlers. Widgets get a Qt parent, so they are destroyed with the form and need no
// explicit delete.
TCF_OrdemCompraPesquisa::TCF_OrdemCompraPesquisa(QWidget* parent) : TF_Pesquisa5(parent) {
    setObjectName(QStringLiteral("F_OrdemCompraPesquisa"));
    SetCaption(QStringLiteral("Pesquisa Ordem de Compra"));
    auto* raiz = new QVBoxLayout(this);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Localizar"));
    SpeedButton1->setToolTip(QStringLiteral("Localizar informações - Use F9"));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    raiz->addWidget(SpeedButton1, 0, Qt::AlignLeft);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1);

    auto* detalhes = new QWidget(PageControl1);
    auto* g = new QGridLayout(detalhes);
    NumEdit1 = codigo(detalhes, "NumEdit1");
    NumEdit4 = codigo(detalhes, "NumEdit4");
    SB_Assessor = botaoPesquisa(detalhes, "SB_Assessor", QStringLiteral("Pesquisa assessores"));
    L_Assessor = nomeEntidade(detalhes, "L_Assessor");
    NumEdit2 = codigo(detalhes, "NumEdit2");
    SB_Pecuarista = botaoPesquisa(detalhes, "SB_Pecuarista", QStringLiteral("Pesquisa proprietários"));
    L_Pecuarista = nomeEntidade(detalhes, "L_Pecuarista");
    NumEdit3 = codigo(detalhes, "NumEdit3");
    SB_PecuaristaNota =
        botaoPesquisa(detalhes, "SB_PecuaristaNota", QStringLiteral("Pesquisa proprietários"));
    L_PecuaristaNota = nomeEntidade(detalhes, "L_PecuaristaNota");
    DBLookupComboBox1 = new erp::ui::DbLookupCombo(detalhes);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    g->addWidget(new QLabel(QStringLiteral("Número OC"), detalhes), 0, 0);
    g->addWidget(NumEdit1, 0, 1);
    // Each row ties a code field to its search button and name label, so the three entity filters
    // share one layout loop.
    const std::tuple<const char*, TNumEdit*, QToolButton*, QLabel*> linhas[] = {
        {"Assessor", NumEdit4, SB_Assessor, L_Assessor},
        {"Pecuarista OC", NumEdit2, SB_Pecuarista, L_Pecuarista},
        {"Pecuarista Nota", NumEdit3, SB_PecuaristaNota, L_PecuaristaNota}};
    int linha = 1;
    for (const auto& [rotulo, edit, botao, nome] : linhas) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), detalhes), linha, 0);
        g->addWidget(edit, linha, 1);
        g->addWidget(botao, linha, 2);
        g->addWidget(nome, linha, 3);
        ++linha;
    }
    // The loop started at 1 and placed three rows, so linha is now 4: the combo takes row 4 across
    // columns 1 to 3, and the stretch below goes to row 5.
    g->addWidget(new QLabel(QStringLiteral("Espécie"), detalhes), linha, 0);
    g->addWidget(DBLookupComboBox1, linha, 1, 1, 3);
    g->setColumnStretch(3, 1);
    g->setRowStretch(linha + 1, 1);
    PageControl1->addTab(detalhes, QStringLiteral("Detalhes"));

    auto* periodo = new QWidget(PageControl1);
    auto* p = new QGridLayout(periodo);
    CheckBox_Data = caixa(periodo, "CheckBox_Data", "Selecionar Data", false);
    RadioGroup1 = new QGroupBox(periodo);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto* r = new QVBoxLayout(RadioGroup1);
    RB_OrdemCompra = new QRadioButton(QStringLiteral("Ordem de Compra"), RadioGroup1);
    RB_Abate = new QRadioButton(QStringLiteral("Abate"), RadioGroup1);
    RB_Fechamento = new QRadioButton(QStringLiteral("Fechamento"), RadioGroup1);
    RB_Emissao = new QRadioButton(QStringLiteral("Emissão"), RadioGroup1);
    // Radio buttons with the same parent exclude each other, so exactly one date kind stays
    // selected once a default is set.
    for (QRadioButton* b : {RB_OrdemCompra, RB_Abate, RB_Fechamento, RB_Emissao})
        r->addWidget(b);
    // This default agrees with tipoData(), whose fallback result of 1 stands for this button.
    RB_Abate->setChecked(true);
    RadioGroup1->setEnabled(false);
    DataInicial = new erp::ui::DateEdit(periodo);
    DataFinal = new erp::ui::DateEdit(periodo);
    for (QDateEdit* d : {DataInicial, DataFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        // Qt shows this text in place of the date when the value equals the minimum. It is a space
        // because an empty string would switch the feature off and 01/01/1900 would appear.
        d->setSpecialValueText(QStringLiteral(" "));
        d->setMinimumDate(QDate(1900, 1, 1));
        // The dates and the radio group start disabled to match the unticked CheckBox_Data; its
        // click handler enables them together.
        d->setEnabled(false);
    }
    DataInicial->setObjectName(QStringLiteral("DataInicial"));
    DataFinal->setObjectName(QStringLiteral("DataFinal"));
    p->addWidget(CheckBox_Data, 0, 0, 1, 2);
    p->addWidget(RadioGroup1, 1, 0, 3, 1);
    p->addWidget(new QLabel(QStringLiteral("Data Inicial"), periodo), 1, 1);
    p->addWidget(DataInicial, 1, 2);
    p->addWidget(new QLabel(QStringLiteral("Data Final"), periodo), 2, 1);
    p->addWidget(DataFinal, 2, 2);
    p->setColumnStretch(3, 1);
    p->setRowStretch(4, 1);
    PageControl1->addTab(periodo, QStringLiteral("Período"));

    auto* situacao = new QWidget(PageControl1);
    auto* s = new QGridLayout(situacao);
    // The first three situations start ticked, so an untouched form searches for PE, FE and RE
    // only.
    CB_Pendentes = caixa(situacao, "CB_Pendentes", "Pendentes", true);
    CB_Fechadas = caixa(situacao, "CB_Fechadas", "Fechadas", true);
    CB_Recebidas = caixa(situacao, "CB_Recebidas", "Recebidas", true);
    CB_Calculadas = caixa(situacao, "CB_Calculadas", "Calculadas", false);
    CB_Aprovadas = caixa(situacao, "CB_Aprovadas", "Aprovadas", false);
    CB_Canceladas = caixa(situacao, "CB_Canceladas", "Canceladas", false);
    s->addWidget(CB_Pendentes, 0, 0);
    s->addWidget(CB_Fechadas, 1, 0);
    s->addWidget(CB_Recebidas, 2, 0);
    s->addWidget(CB_Calculadas, 0, 1);
    s->addWidget(CB_Aprovadas, 1, 1);
    s->addWidget(CB_Canceladas, 2, 1);
    s->setRowStretch(3, 1);
    PageControl1->addTab(situacao, QStringLiteral("Situação"));

    for (erp::db::Query* q : {&Q_Tipo_Entidade, &Q_Entidade, &Q_EspecieGado})
        q->DatabaseName = QStringLiteral("Data_Base");
    Q_Tipo_Entidade.SetSQL(sql::TipoEntidade);
    // tipoAssessor() and tipoPecuarista() read these two columns by name as floats, so the names
    // here must match the ones used there.
    Q_Tipo_Entidade.DeclareFieldType(QStringLiteral("Assessor"), erp::db::FieldType::Float);
    Q_Tipo_Entidade.DeclareFieldType(QStringLiteral("Pecuarista"), erp::db::FieldType::Float);
    Q_Entidade.SetSQL(sql::Entidade);
    Q_EspecieGado.SetSQL(sql::EspecieGado);
    Q_EspecieGado.DeclareFieldType(QStringLiteral("ID_ESPECIE_GADO"), erp::db::FieldType::Integer);
    Q_EspecieGado.DeclareFieldType(QStringLiteral("DESCRICAO"), erp::db::FieldType::String);
    // The combo reads its rows through this data source: ID_ESPECIE_GADO becomes the key value and
    // DESCRICAO the visible text. The rows arrive when FormShow opens the query.
    DS_EspecieGado.SetDataSet(&Q_EspecieGado);
    DBLookupComboBox1->SetListSource(&DS_EspecieGado);
    DBLookupComboBox1->SetKeyField(QStringLiteral("ID_ESPECIE_GADO"));
    DBLookupComboBox1->SetListField(QStringLiteral("DESCRICAO"));
    resize(560, 300);
}

// The list is both the Qt parent and the target of the search, whose MainTable and
// Q_TotalOrdemCompra are driven from here.
TF_OrdemCompraPesquisa::TF_OrdemCompraPesquisa(TF_OrdemCompra* lista)
    : TCF_OrdemCompraPesquisa(lista), m_lista(lista) {
    // A tool window of its list: it stays on top of it and goes with it.
    setWindowFlag(Qt::Tool, true);
    // clicked fires on user action but not on setChecked(), so changing the box from code would
    // not update the date fields.
    connectHandler(CheckBox_Data, &QCheckBox::clicked, this, &TF_OrdemCompraPesquisa::CheckBox_DataClick);
    // editingFinished comes on Enter as well as on loss of focus, so a code is resolved in both
    // cases.
    connectHandler(NumEdit4, &QLineEdit::editingFinished, this, &TF_OrdemCompraPesquisa::NumEdit4Exit);
    connectHandler(NumEdit2, &QLineEdit::editingFinished, this, &TF_OrdemCompraPesquisa::NumEdit2Exit);
    connectHandler(NumEdit3, &QLineEdit::editingFinished, this, &TF_OrdemCompraPesquisa::NumEdit3Exit);
    connectHandler(SB_Assessor, &QToolButton::clicked, this, &TF_OrdemCompraPesquisa::SB_AssessorClick);
    connectHandler(SB_Pecuarista, &QToolButton::clicked, this, &TF_OrdemCompraPesquisa::SB_PecuaristaClick);
    connectHandler(SB_PecuaristaNota, &QToolButton::clicked, this,
                   &TF_OrdemCompraPesquisa::SB_PecuaristaNotaClick);
    connectHandler(SpeedButton1, &QToolButton::clicked, this, &TF_OrdemCompraPesquisa::SpeedButton1Click);
    connectHandler(Localizar1, &QAction::triggered, this, &TF_OrdemCompraPesquisa::SpeedButton1Click);
}

// Resets the entity, species and date filters on each showing and reloads the lookup data. The
// order number, the date checkbox and the situation boxes are not touched here.
void TF_OrdemCompraPesquisa::FormShow() {
    Q_Tipo_Entidade.Close();
    // Codes 6 and 5 go in as parameters; the ids used for the type checks come back in the
    // Assessor and Pecuarista columns.
    Q_Tipo_Entidade.ParamByName(QStringLiteral("CODIGO_TIPO_ASSESSOR")).SetAsInteger(6);
    Q_Tipo_Entidade.ParamByName(QStringLiteral("CODIGO_TIPO_PECUARISTA")).SetAsInteger(5);
    Q_Tipo_Entidade.Open();
    Q_EspecieGado.Close();
    Q_EspecieGado.Open();
    const QDate hoje = QDate::currentDate();
    DataInicial->setDate(hoje);
    DataFinal->setDate(hoje);
    DBLookupComboBox1->SetKeyValue(0);
    for (TNumEdit* e : {NumEdit4, NumEdit2, NumEdit3})
        e->SetValue(0);
    for (QLabel* l : {L_Assessor, L_Pecuarista, L_PecuaristaNota})
        l->clear();
}

// Yields 0 when the type query is closed or returned no row, which spares callers from reading a
// field that has no record.
double TF_OrdemCompraPesquisa::tipoAssessor() const {
    return Q_Tipo_Entidade.Active() && !Q_Tipo_Entidade.IsEmpty()
               ? Q_Tipo_Entidade.FieldByName(QStringLiteral("Assessor"))->AsFloat()
               : 0;
}

double TF_OrdemCompraPesquisa::tipoPecuarista() const {
    return Q_Tipo_Entidade.Active() && !Q_Tipo_Entidade.IsEmpty()
               ? Q_Tipo_Entidade.FieldByName(QStringLiteral("Pecuarista"))->AsFloat()
               : 0;
}

// The result is an index into the tipos array in SpeedButton1Click: 0 order, 1 slaughter, 2
// closing, 3 issue. Changing either order means changing both.
int TF_OrdemCompraPesquisa::tipoData() const {
    if (RB_OrdemCompra->isChecked()) return 0;
    if (RB_Fechamento->isChecked()) return 2;
    if (RB_Emissao->isChecked()) return 3;
    return 1;
}

void TF_OrdemCompraPesquisa::CheckBox_DataClick() {
    const bool marcado = CheckBox_Data->isChecked();
    RadioGroup1->setEnabled(marcado);
    DataInicial->setEnabled(marcado);
    DataFinal->setEnabled(marcado);
    // An empty date is the edit's minimum, shown blank.
    const QDate data = marcado ? QDate::currentDate() : DataInicial->minimumDate();
    // Ticking puts today in both fields; unticking puts 1900-01-01 in both, which the search
    // recognises as no date given.
    DataInicial->setDate(data);
    DataFinal->setDate(data);
}

// Looks an entity up by its public code, shows its name, stores its internal id in the reference
// argument and reports whether it is related to the given type. The label and id are overwritten
// even when the answer is false, so callers must clean up after a failure.
bool TF_OrdemCompraPesquisa::entidadeComTipo(double codigo, QLabel* nome, double& id, double tipo) {
    nome->setText(BuscaValorCampo(QStringLiteral("TORQA_VEN.ENTIDADE"), QStringLiteral("NOME"),
                                  QStringLiteral("CODIGO_ENTIDADE"), QString(), codigo)
                      .toString());
    const QVariant achado =
        BuscaValorCampo(QStringLiteral("TORQA_VEN.ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                        QStringLiteral("CODIGO_ENTIDADE"), QString(), codigo);
    // An unknown code gives a null result and so id 0, which then goes into the relationship query
    // like any other id.
    id = achado.isNull() ? 0 : achado.toDouble();
    auto q = consulta(sql::RelacionamentoEntidade);
    q->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(id);
    q->ParamByName(QStringLiteral("ID_TIPO_ENTIDADE")).SetAsFloat(tipo);
    q->Open();
    // The first column is read as a number, and anything above zero counts as a match.
    return q->Fields(0)->AsInteger() > 0;
}

void TF_OrdemCompraPesquisa::NumEdit4Exit() {
    // Zero means no filter. The assessor member keeps its old id, which does no harm because the
    // search ignores it while this field is 0.
    if (NumEdit4->Value() == 0) {
        L_Assessor->setText(QStringLiteral("<Todos>"));
        return;
    }
    if (entidadeComTipo(NumEdit4->Value(), L_Assessor, assessor, tipoAssessor())) return;
    erp::ui::dialogs().MessageDlg(msg::AssessorInvalido, erp::ui::MsgDlgType::Information,
                                  erp::ui::MsgDlgButtons::Ok);
    // Zeroing the field also retires the id just stored by the failed lookup, since the search
    // tests the field before using the id.
    NumEdit4->SetValue(0);
    L_Assessor->clear();
    NumEdit4->setFocus(Qt::OtherFocusReason);
}

// Shared exit logic for the two Pecuarista fields. Both write their id to the single proprietario
// member, so they must not be filled together: a valid code in one disables the other and its
// button, and zero or an invalid code enables them again.
void TF_OrdemCompraPesquisa::saidaPecuarista(TNumEdit* edit, QLabel* nome, TNumEdit* outro,
                                             QToolButton* outroBotao) {
    // Besides enabling or disabling, this repaints the other field's background, using the form's
    // Window colour when blocked and its normal Base colour when usable. Only Base is changed in
    // the copied palette, so the remaining colours stay as they were.
    auto habilitaOutro = [&](bool sim) {
        outro->setEnabled(sim);
        outroBotao->setEnabled(sim);
        QPalette p = outro->palette();
        p.setColor(QPalette::Base, palette().color(sim ? QPalette::Base : QPalette::Window));
        outro->setPalette(p);
    };
    if (edit->Value() == 0) {
        nome->setText(QStringLiteral("<Todos>"));
        habilitaOutro(true);
        return;
    }
    if (entidadeComTipo(edit->Value(), nome, proprietario, tipoPecuarista())) {
        habilitaOutro(false);
        return;
    }
    erp::ui::dialogs().MessageDlg(msg::PecuaristaInvalido, erp::ui::MsgDlgType::Information,
                                  erp::ui::MsgDlgButtons::Ok);
    edit->SetValue(0);
    nome->clear();
    habilitaOutro(true);
    edit->setFocus(Qt::OtherFocusReason);
}

void TF_OrdemCompraPesquisa::NumEdit2Exit() {
    saidaPecuarista(NumEdit2, L_Pecuarista, NumEdit3, SB_PecuaristaNota);
}

void TF_OrdemCompraPesquisa::NumEdit3Exit() {
    saidaPecuarista(NumEdit3, L_PecuaristaNota, NumEdit2, SB_Pecuarista);
}

// Opens the global search limited to one entity type and places the chosen code in the given
// field. If the search form does not exist or nothing was chosen, only the focus has moved and the
// value stays.
void TF_OrdemCompraPesquisa::pesquisa(TNumEdit* edit, double tipo) {
    edit->setFocus(Qt::OtherFocusReason);
    if (!F_PesquisaGlobal5) return;
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(sql::PesquisaEntidadeTipo.arg(numeroCurto(tipo)), 1, 2, 3, pgWordSearch);
    if (escolhido.isNull()) return;
    edit->SetValue(escolhido.toDouble());
    // Setting a value from code is not the user finishing an edit, so the signal is raised by
    // hand. It runs the exit handler, which fills the name label and the stored id the search
    // depends on.
    emit edit->editingFinished();
}

void TF_OrdemCompraPesquisa::SB_AssessorClick() {
    pesquisa(NumEdit4, tipoAssessor());
}

void TF_OrdemCompraPesquisa::SB_PecuaristaClick() {
    pesquisa(NumEdit2, tipoPecuarista());
}

void TF_OrdemCompraPesquisa::SB_PecuaristaNotaClick() {
    pesquisa(NumEdit3, tipoPecuarista());
}

// Closes both list queries, gives them identical filters and reopens them, so the totals cover the
// same selection as the rows.
void TF_OrdemCompraPesquisa::SpeedButton1Click() {
    TF_OrdemCompra* lista = m_lista;
    if (!lista) return;
    lista->MainTable.Close();
    lista->Q_TotalOrdemCompra.Close();

    // The fallback date is taken from the server, so it does not depend on the workstation clock.
    const QDate hojeServidor = RetornaDataHoraServidor().date();
    const bool datas =
        DataInicial->date() != DataInicial->minimumDate() && DataFinal->date() != DataFinal->minimumDate();
    // With the box unticked, -1 matches no index below, so all four date-kind flags are sent as 0.
    const int tipo = CheckBox_Data->isChecked() ? tipoData() : -1;
    // Position decides the parameter number: the first pair feeds SITUACAO1 and the sixth
    // SITUACAO6, so reordering this table changes which parameter carries which code.
    const std::pair<QCheckBox*, const char*> situacoes[] = {{CB_Pendentes, "PE"}, {CB_Fechadas, "FE"},
                                                            {CB_Recebidas, "RE"}, {CB_Calculadas, "AC"},
                                                            {CB_Aprovadas, "AP"}, {CB_Canceladas, "CA"}};
    // An empty combo text counts as no species, whatever key the control still holds, and is sent
    // as 0 below.
    const QVariant especie =
        DBLookupComboBox1->currentText().isEmpty() ? QVariant() : DBLookupComboBox1->KeyValue();
    for (erp::db::Query* q : {&lista->MainTable, &lista->Q_TotalOrdemCompra}) {
        auto p = [q](const char* nome) -> erp::db::Param& {
            return q->ParamByName(QString::fromLatin1(nome));
        };
        p("EMPRESA").SetAsFloat(lista->empresaAtual());
        p("ID_LINHA_PRODUCAO").SetAsFloat(lista->linhaAtual());
        // The field decides whether the filter applies and the member supplies the id, because the
        // typed code is not the key the query expects.
        p("ASSESSOR").SetAsFloat(NumEdit4->Value() != 0 ? assessor : 0);
        // Both are reset first so that a value from an earlier search cannot linger. A code in
        // NumEdit2 then sends the id with flag 0, and a code in NumEdit3 sends the same member
        // with flag 1.
        p("PROPRIETARIO").SetAsFloat(0);
        p("PROPRIETARIO_NOTA").SetAsInteger(0);
        if (NumEdit2->Value() != 0) {
            p("PROPRIETARIO").SetAsFloat(proprietario);
            p("PROPRIETARIO_NOTA").SetAsInteger(0);
        }
        if (NumEdit3->Value() != 0) {
            p("PROPRIETARIO").SetAsFloat(proprietario);
            p("PROPRIETARIO_NOTA").SetAsInteger(1);
        }
        p("ID_ESPECIE_GADO").SetAsFloat(especie.isValid() && !especie.isNull() ? especie.toDouble() : 0);
        p("ID_ORDEM_COMPRA_GADO").SetAsFloat(NumEdit1->Value() != 0 ? NumEdit1->Value() : 0);
        // Both dates must be filled for either to be used. If one is at 1900-01-01, start and end
        // both become the server's today.
        p("DATA_INICIO").SetAsDate(datas ? DataInicial->date() : hojeServidor);
        p("DATA_FIM").SetAsDate(datas ? DataFinal->date() : hojeServidor);
        const char* tipos[] = {"ORDEM_COMPRA", "ABATE", "FECHAMENTO", "EMISSAO"};
        // For example, tipo 2 sets FECHAMENTO to 1 and ORDEM_COMPRA, ABATE and EMISSAO to 0.
        for (int i = 0; i < 4; ++i)
            p(tipos[i]).SetAsInteger(tipo == i ? 1 : 0);
        // Index 0 builds SITUACAO1, which receives PE if ticked and an empty string if not. The
        // temporary Latin-1 buffer lives until the end of the statement, long enough for the
        // helper to copy the name.
        for (int i = 0; i < 6; ++i)
            p(QStringLiteral("SITUACAO%1").arg(i + 1).toLatin1().constData())
                .SetAsString(situacoes[i].first->isChecked() ? QString::fromLatin1(situacoes[i].second)
                                                             : QString());
    }
    // Opening comes last, once both queries have their complete parameter set.
    lista->MainTable.Open();
    lista->Q_TotalOrdemCompra.Open();
}
