/*
 * Shows the orders of one production line in a day planner and starts the operations on them. The
 * constructor builds the controls, gives the datasets their SQL and connects the handlers, but
 * opens no query. FormShow then opens the lines, sets the base date and clicks B_Localiza, whose
 * handler binds the company, line and period and opens MainTable, which feeds the planner. The
 * current row of Q_Empresa is shared state: the company and line bound to the queries come from
 * it, so it must be positioned before a search. New, Alter and Delete meet in B_NovoClick, which
 * publishes the detail's state for the save checks while the operation runs.
 */
#include "purchase_orders/list/U_OrdemCompra.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <memory>

#include "forms/C_DetailGrid5.h"
#include "forms/FormParts.h"
#include "frame/U_Funcoes.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DateEdit.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/list/OrdemCompraRegras.h"
#include "purchase_orders/list/OrdemCompraSql.h"
#include "purchase_orders/list/U_OrdemCompraPesquisa.h"

using namespace erp::purchase_orders;
using erp::db::FieldType;
using erp::ui::connectHandler;

namespace {

// Function-local static, so it is built on the first call and shared by all lists. Until
// setAberturaDetalhe fills it, the function is empty and tests false, which sends B_NovoClick to
// the real order detail.
TF_OrdemCompra::AberturaDetalhe& aberturaDetalhe() {
    static TF_OrdemCompra::AberturaDetalhe a;
    return a;
}

// The name is read as Latin-1, one character per byte, so it must stay plain ASCII; an accented
// name would come out garbled. Run this before declaring field types on the query, as the
// constructor does.
void setUp(erp::db::Query& q, const char* nome, const QString& sql) {
    q.Name = QString::fromLatin1(nome);
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SetSQL(sql);
}

// Font and palette are copied, changed and set back, because the label hands out its own only for
// reading. The label belongs to pai, which deletes it.
QLabel* legenda(QWidget* pai, const char* nome, const QString& texto, const QColor& cor) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    return l;
}

} // namespace

// Takes effect for lists already open as well, since the function is shared. Passing an empty
// function brings back the default detail.
void TF_OrdemCompra::setAberturaDetalhe(AberturaDetalhe abertura) {
    aberturaDetalhe() = std::move(abertura);
}

// The client area gets three bands in the order they are added: Panel1, the planner and Panel2.
// Only the planner is added with a stretch factor, so it takes the height left over. Event
// handlers are assigned here, before FormShow opens anything, so the first opening already runs
// them.
TF_OrdemCompra::TF_OrdemCompra(QWidget* parent) : TF_EntryGrid5(parent) {
    setObjectName(QStringLiteral("F_OrdemCompra"));
    SetCaption(QStringLiteral("Ordens de Compra de Matéria Prima"));
    resize(1180, 700);

    b_enviar = erp::forms::addBarButton(ToolBar1, QStringLiteral("b_enviar"), QStringLiteral("&Enviar"));
    btnReprogramar = erp::forms::addBarButton(
        ToolBar1, QStringLiteral("btnReprogramar"), QStringLiteral("&Reprogramar"),
        QStringLiteral("Reprogramar ordem de compra para outra data de abate"), QSize(100, 26));
    btnFecharPrevisao = erp::forms::addBarButton(
        ToolBar1, QStringLiteral("btnFecharPrevisao"), QStringLiteral("&Fechar Previsão Abate"),
        QStringLiteral("Fechar Previsão Escala Abate"), QSize(170, 26));
    for (QToolButton* b : {b_enviar, btnReprogramar, btnFecharPrevisao})
        erp::forms::setBoldNavy(b);
    // Stays hidden until Q_Parametro_CompraAfterOpen finds a company that uses forecast closing.
    btnFecharPrevisao->setVisible(false);

    // Line and base date.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    auto* rotuloLinha = new QLabel(QStringLiteral("Linha Produção"), Panel1);
    DBLookupComboBox1 = new erp::ui::DbLookupCombo(Panel1);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // The combo lists the rows of Q_Empresa through DS_Linha, which gets its dataset further down.
    // Its key field must be the column DBLookupComboBox1CloseUp locates by, or choosing a line
    // would not move Q_Empresa.
    DBLookupComboBox1->SetListSource(&DS_Linha);
    DBLookupComboBox1->SetKeyField(QStringLiteral("ID_LINHA_PRODUCAO"));
    DBLookupComboBox1->SetListField(QStringLiteral("DESCRICAO"));
    DBLookupComboBox1->setMinimumWidth(260);
    auto* rotuloData = new QLabel(QStringLiteral("Data Base"), Panel1);
    cxDatePeriodo = new erp::ui::DateEdit(Panel1);
    cxDatePeriodo->setObjectName(QStringLiteral("cxDatePeriodo"));
    cxDatePeriodo->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cxDatePeriodo->setCalendarPopup(true);
    topo->addWidget(rotuloLinha);
    topo->addWidget(DBLookupComboBox1);
    topo->addSpacing(16);
    topo->addWidget(rotuloData);
    topo->addWidget(cxDatePeriodo);
    topo->addStretch(1);
    ClientLayout()->addWidget(Panel1);

    // The planner, fed by MainTable.
    DBPlanner2 = new erp::ui::DayPlanner(this);
    DBPlanner2->setObjectName(QStringLiteral("DBPlanner2"));
    DBPlanner2->setPositions(100);
    DBPlanner2->setPositionHeight(90);
    // Kept by items whose state has no colour of its own; see DBPeriodSource1FieldsToItem.
    DBPlanner2->setDefaultItemColor(QColor(0xFF, 0xFF, 0x80));
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPixelSize(11);
    DBPlanner2->setItemFont(fonte);
    DBPeriodSource1 = new erp::ui::PlannerItemSource(this);
    DBPeriodSource1->setObjectName(QStringLiteral("DBPeriodSource1"));
    // These names must match columns of MainTable. Two of them are filled by the save itself:
    // campo_resource by posicionaNoPlanejador, and NUMERO_DESCRICAO_OC as the last write of
    // MainTableBeforePost.
    DBPeriodSource1->StartTimeField = QStringLiteral("Data Abate");
    DBPeriodSource1->KeyField = QStringLiteral("Número Ordem Compra");
    DBPeriodSource1->ResourceField = QStringLiteral("campo_resource");
    DBPeriodSource1->NotesField = QStringLiteral("NUMERO_DESCRICAO_OC");
    DBPeriodSource1->OnFieldsToItem = [this](erp::ui::PlannerItem& item,
                                             const erp::ui::PlannerItemSource::Row& row) {
        DBPeriodSource1FieldsToItem(item, row);
    };
    DBPeriodSource1->setPlanner(DBPlanner2);
    DBPeriodSource1->setDataSource(&DS_MainTable);
    ClientLayout()->addWidget(DBPlanner2, 1);

    // State buttons and the legend.
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* base = new QHBoxLayout(Panel2);
    base->setContentsMargins(6, 4, 6, 4);
    SpeedButton1 =
        erp::forms::addBarButton(Panel2, QStringLiteral("SpeedButton1"), QStringLiteral("&Fechar"));
    SpeedButton2 =
        erp::forms::addBarButton(Panel2, QStringLiteral("SpeedButton2"), QStringLiteral("&Cancelar"));
    SpeedButton3 =
        erp::forms::addBarButton(Panel2, QStringLiteral("SpeedButton3"), QStringLiteral("C&alcular"));
    SpeedButton4 =
        erp::forms::addBarButton(Panel2, QStringLiteral("SpeedButton4"), QStringLiteral("A&provar"));
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}) {
        // Disabled until AtivaBotoes decides by the current order; it runs on each scroll of
        // MainTable and at the end of FormShow.
        b->setEnabled(false);
        base->addWidget(b);
    }
    base->addStretch(1);
    base->addWidget(new QLabel(QStringLiteral("Legenda:"), Panel2));
    // Each caption is paired with a state code, and its colour comes from corSituacao, which also
    // colours the planner items, so legend and items cannot drift apart. "Pendentes", for example,
    // is drawn in the colour of PE. The caption serves as object name too, so it must stay ASCII.
    const std::pair<const char*, const char*> legendas[] = {{"Pendentes", "PE"},  {"Fechadas", "FE"},
                                                            {"Aprovadas", "AP"},  {"Recebidas", "RE"},
                                                            {"Calculadas", "AC"}, {"Canceladas", "CA"}};
    for (const auto& [texto, situacao] : legendas)
        base->addWidget(
            legenda(Panel2, texto, QString::fromUtf8(texto), corSituacao(QString::fromLatin1(situacao))));
    ClientLayout()->addWidget(Panel2);

    // Datasets.
    MainTable.SetSQL(sql::OrdemCompra);
    UPD_MainTable.ModifySQL.SetText(sql::OrdemCompraModifica);
    UPD_MainTable.InsertSQL.SetText(sql::OrdemCompraInsere);
    UPD_MainTable.DeleteSQL.SetText(sql::OrdemCompraExclui);
    // Names go through fromUtf8 because several carry accents. Read as Latin-1, the "ã" of
    // "Emissão" would become two characters and the name would no longer match its column.
    for (const char* texto :
         {"previdencia", "CPF_CNPJ", "Descrição Situação", "Emissão", "SITUACAO_ESCALA_OC",
          "STATUS_MONITORAMENTO", "DESCR_SIT_NEGOCIACAO_M_FUTURO", "NUMERO_DESCRICAO_OC"})
        MainTable.DeclareFieldType(QString::fromUtf8(texto), FieldType::String);
    for (const char* numero : {"Distância Terra", "Distância Asfalto", "Distância Total", "Valor Total",
                               "Total Km", "id_modifica_oc", "media_indicadores", "peso_aplicado_indicadores",
                               "media_hedge", "peso_aplicado_hedge", "valor_fat_base", "valor_fat_prazo",
                               "valor_fat_funrural", "valor_fat_acerto"})
        MainTable.DeclareFieldType(QString::fromUtf8(numero), FieldType::Float);
    for (const char* inteiro : {"campo_resource", "Viagens", "utiliza_validade_oc",
                                "desconsidera_despesa_acessoria", "RASTREADO", "HABILITADO_UE"})
        MainTable.DeclareFieldType(QString::fromUtf8(inteiro), FieldType::Integer);
    // MainTableAfterOpen calls the base class version itself, so assigning the list's handler here
    // does not lose the base behaviour.
    MainTable.AfterOpen = [this](erp::db::DataSet& d) { MainTableAfterOpen(d); };
    MainTable.AfterScroll = [this](erp::db::DataSet& d) { MainTableAfterScroll(d); };
    MainTable.AfterInsert = [this](erp::db::DataSet& d) { MainTableAfterInsert(d); };
    MainTable.BeforePost = [this](erp::db::DataSet& d) { MainTableBeforePost(d); };
    MainTable.BeforeDelete = [this](erp::db::DataSet& d) { MainTableBeforeDelete(d); };

    setUp(Q_Empresa, "Q_Empresa", sql::EmpresaLinha);
    Q_Empresa.DeclareFieldType(QStringLiteral("CAMPO_ORDEM"), FieldType::Integer);
    DS_Linha.Name = QStringLiteral("DS_Linha");
    DS_Linha.SetDataSet(&Q_Empresa);
    setUp(Q_Parametro_Compra, "Q_Parametro_Compra", sql::ParametroCompra);
    Q_Parametro_Compra.DeclareFieldType(QStringLiteral("UNIDADE_COMPRA"), FieldType::String);
    for (const char* n : {"INFORMAR_GUIA_RECOLHIMENTO", "UTILIZA_CONTRATO_MP"})
        Q_Parametro_Compra.DeclareFieldType(QString::fromLatin1(n), FieldType::Integer);
    // Must be assigned before the query first opens, since the visibility of btnFecharPrevisao is
    // set nowhere else after the constructor hides it.
    Q_Parametro_Compra.AfterOpen = [this](erp::db::DataSet& d) { Q_Parametro_CompraAfterOpen(d); };
    setUp(Q_Parametros, "Q_Parametros", sql::Parametros);
    Q_Parametros.DeclareFieldType(QStringLiteral("ATIVA_ALCADA_COMPRA"), FieldType::Integer);
    setUp(Q_Permissao, "Q_Permissao", sql::Permissao);
    Q_Permissao.DeclareFieldType(QStringLiteral("USUARIO"), FieldType::String);
    setUp(Q_TotalOrdemCompra, "Q_TotalOrdemCompra", sql::TotalOrdemCompra);
    for (const char* n : {"QUANTIDADE", "TOTAL BOI", "TOTAL VACA"})
        Q_TotalOrdemCompra.DeclareFieldType(QString::fromLatin1(n), FieldType::Integer);
    Q_TotalOrdemCompra.DeclareFieldType(QStringLiteral("TOTAL REAIS"), FieldType::Float);
    DSTotalOrdemCompra.Name = QStringLiteral("DSTotalOrdemCompra");
    DSTotalOrdemCompra.SetDataSet(&Q_TotalOrdemCompra);
    setUp(Q_ContratoMP, "Q_ContratoMP", sql::ContratoMP);
    setUp(Q_VerificaSituacao, "Q_VerificaSituacao", sql::VerificaSituacao);
    setUp(QPrecoOriginacao, "QPrecoOriginacao", sql::PrecoOriginacao);

    // The button is passed along because B_NovoClick tells the operations apart by comparing that
    // pointer. Alter and Delete reach the same method through B_AlteraClick and B_ExcluiClick.
    connectHandler(B_Novo, &QToolButton::clicked, this, [this] { B_NovoClick(B_Novo); });
    connectHandler(B_Pesquisa_Principal, &QToolButton::clicked, this,
                   &TF_OrdemCompra::B_Pesquisa_PrincipalClick);
    connectHandler(b_enviar, &QToolButton::clicked, this, &TF_OrdemCompra::b_enviarClick);
    // Qt emits activated only for a choice made by the user, so the SetKeyValue in FormShow does
    // not start a search of its own. It is also emitted when the same line is chosen again, which
    // reloads the orders.
    connectHandler(DBLookupComboBox1, &QComboBox::activated, this, [this] { DBLookupComboBox1CloseUp(); });
    connectHandler(DBPlanner2, &erp::ui::DayPlanner::itemDoubleClicked, this,
                   &TF_OrdemCompra::DBPlanner2ItemDblClick);
    ligaReprogramacao();
    ligaEstados();
}

TF_OrdemCompra::~TF_OrdemCompra() {
    // The planner stops reading MainTable before the base closes it.
    DBPeriodSource1->setDataSource(nullptr);
    // Deleted here, while the list's members still exist, rather than later with the other child
    // objects. The QPointer reads as null if the search window is already gone, and deleting null
    // does nothing.
    delete m_pesquisa;
}

// The search window is made once per list. Before this runs F_OrdemCompraPesquisa() returns null,
// which is why B_Pesquisa_PrincipalClick tests the pointer.
void TF_OrdemCompra::FormCreate() {
    TF_EntryGrid5::FormCreate();
    m_pesquisa = new TF_OrdemCompraPesquisa(this);
}

TF_OrdemCompraPesquisa* TF_OrdemCompra::F_OrdemCompraPesquisa() const {
    return m_pesquisa;
}

// Follows the cursor of Q_Empresa: after DBLookupComboBox1CloseUp locates another line, the next
// call gives that line's company.
double TF_OrdemCompra::empresaAtual() const {
    if (!Q_Empresa.Active() || Q_Empresa.IsEmpty()) return 0;
    return Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
}

double TF_OrdemCompra::linhaAtual() const {
    if (!Q_Empresa.Active() || Q_Empresa.IsEmpty()) return 0;
    return Q_Empresa.FieldByName(QStringLiteral("ID_LINHA_PRODUCAO"))->AsFloat();
}

QDate TF_OrdemCompra::dataBase() const {
    return cxDatePeriodo->date();
}

void TF_OrdemCompra::setDataBase(const QDate& data) {
    cxDatePeriodo->setDate(data);
}

// The query is closed first so that opening it reads again for the company just bound. Its SQL
// must have a CODIGO_EMPRESA parameter.
void TF_OrdemCompra::abrePorEmpresa(erp::db::Query& q) {
    q.Close();
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresaAtual());
    q.Open();
}

// The order matters. The lines are opened first because empresaAtual and linhaAtual read their
// current row, and the base date is set before the click on B_Localiza because the search derives
// its period from it.
void TF_OrdemCompra::FormShow() {
    TF_EntryGrid5::FormShow();
    reposicionar_calendario = true;
    Q_Empresa.Close();
    Q_Empresa.Open();
    Q_Empresa.First();
    // The combo gets the key of the row the cursor stands on, so what it shows and what
    // empresaAtual returns agree. Without lines it gets a null key and shows no choice.
    DBLookupComboBox1->SetKeyValue(Q_Empresa.IsEmpty()
                                       ? QVariant()
                                       : Q_Empresa.FieldByName(QStringLiteral("ID_LINHA_PRODUCAO"))->Value());
    // The day comes from the server, so a wrong clock on the workstation does not shift the
    // planner.
    setDataBase(RetornaDataHoraServidor().date());
    // Read once: a line of another company chosen later keeps this permission.
    Q_Permissao.Close();
    Q_Permissao.ParamByName(QStringLiteral("USUARIO")).SetAsString(RetornaUsuarioBanco());
    Q_Permissao.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(empresaAtual());
    Q_Permissao.Open();
    B_Localiza->click();
    form = QStringLiteral("O");
    abrePorEmpresa(Q_Parametro_Compra);
    AtivaBotoes();
}

// Moves Q_Empresa to the chosen line and searches again. With no key in the combo the cursor stays
// put and the search repeats for the line already current.
void TF_OrdemCompra::DBLookupComboBox1CloseUp() {
    const QVariant linha = DBLookupComboBox1->KeyValue();
    if (linha.isValid() && !linha.isNull()) Q_Empresa.Locate(QStringLiteral("ID_LINHA_PRODUCAO"), linha);
    B_Localiza->click();
}

// Q_Parametro_Compra is opened before MainTable because the planner items read it while they are
// coloured. The calendar is positioned before the dates are bound, because ReposicionarCalendario
// sets the period that DATA_INICIO and DATA_FIM are taken from.
void TF_OrdemCompra::B_LocalizaClick() {
    TF_EntryGrid5::B_LocalizaClick();
    abrePorEmpresa(Q_Parametros);
    abrePorEmpresa(Q_Parametro_Compra);

    MainTable.Close();
    auto p = [this](const char* nome) -> erp::db::Param& {
        return MainTable.ParamByName(QString::fromLatin1(nome));
    };
    p("EMPRESA").SetAsFloat(empresaAtual());
    p("ID_LINHA_PRODUCAO").SetAsFloat(linhaAtual());
    p("ABATE").SetAsInteger(1);
    // Set on each search, so nothing bound to these parameters earlier carries over.
    for (const char* zero : {"ASSESSOR", "PROPRIETARIO_NOTA", "PROPRIETARIO", "ID_ESPECIE_GADO",
                             "ID_ORDEM_COMPRA_GADO", "ORDEM_COMPRA", "FECHAMENTO", "EMISSAO"})
        p(zero).SetAsInteger(0);
    // Binds SITUACAO1 to SITUACAO6 by position: i = 0 gives SITUACAO1 = PE and i = 5 gives
    // SITUACAO6 = CA. These are the six states of the legend. A new state needs another entry
    // here, a higher loop limit and another parameter in the SQL.
    const char* situacoes[] = {"PE", "FE", "RE", "AC", "AP", "CA"};
    for (int i = 0; i < 6; ++i)
        p(QStringLiteral("SITUACAO%1").arg(i + 1).toLatin1().constData())
            .SetAsString(QString::fromLatin1(situacoes[i]));

    ReposicionarCalendario();
    p("DATA_INICIO").SetAsDate(DBPeriodSource1->startDate());
    p("DATA_FIM").SetAsDate(DBPeriodSource1->endDate());
    MainTable.Open();
    // The planner is positioned a second time once the rows have arrived. The flag is raised by
    // FormShow and at the end of each B_NovoClick.
    if (reposicionar_calendario) ReposicionarCalendario();
}

// The month and year shown come from a query on the base date, the period and left column from
// periodoPlanner. Since setPeriod changes the dates that B_LocalizaClick binds, the method must
// run before MainTable is opened for a new base date.
void TF_OrdemCompra::ReposicionarCalendario() {
    auto q = std::make_unique<erp::db::Query>();
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SetSQL(sql::MesAnoBase);
    q->ParamByName(QStringLiteral("DATA_BASE")).SetAsDate(dataBase());
    q->Open();
    DBPlanner2->setMonthYear(q->FieldByName(QStringLiteral("mes_inicial"))->AsInteger(),
                             q->FieldByName(QStringLiteral("ano_inicial"))->AsInteger());
    const PeriodoPlanner periodo = periodoPlanner(dataBase());
    DBPeriodSource1->setPeriod(periodo.inicio, periodo.fim);
    DBPlanner2->setLeftColumn(periodo.colunaEsquerda);
}

void TF_OrdemCompra::B_Pesquisa_PrincipalClick() {
    if (m_pesquisa) m_pesquisa->show();
}

// The base class goes first; if it leaves by an exception, the detail is not opened. B_Altera is
// passed as sender to choose the branch in B_NovoClick.
void TF_OrdemCompra::B_AlteraClick() {
    TF_EntryGrid5::B_AlteraClick();
    B_NovoClick(B_Altera);
}

void TF_OrdemCompra::B_ExcluiClick() {
    TF_EntryGrid5::B_ExcluiClick();
    B_NovoClick(B_Exclui);
}

void TF_OrdemCompra::B_NovoClick(QObject* Sender) {
    // The detail of this operation exists while it runs; whatever happens, the planner goes back to the
    // base date and the detail goes away.
    EstadoDetalheOrdemCompra detalhe;
    F_OrdemCompraDetalhe = &detalhe;
    // Declared after detalhe and therefore destroyed before it, so F_OrdemCompraDetalhe is null
    // again by the time the object it pointed to goes away. That holds for a normal end and for an
    // exception alike.
    struct Fim {
        TF_OrdemCompra* lista;
        ~Fim() {
            lista->reposicionar_calendario = true;
            lista->F_OrdemCompraDetalhe = nullptr;
        }
    } fim{this};
    if (Sender == B_Novo || Sender == B_Altera) {
        if (aberturaDetalhe())
            aberturaDetalhe()(*this, Sender);
        else
            TF_OrdemCompraDetalhe::Abre(*this, Sender);
    } else if (Sender == B_Exclui) {
        // The record-editor protocol asks, re-reads the delete right and deletes in one transaction.
        const std::unique_ptr<TF_DetailGrid5> editor(new TF_DetailGrid5(this));
        editor->AfterConstruction();
        // Deleting through MainTable brings in MainTableBeforeDelete, which removes the dependent
        // rows first. If the delete leaves by an exception, the refresh below is skipped and the
        // planner keeps its items.
        editor->ExcluiRegistro(MainTable, true, 0);
        DBPeriodSource1->refresh();
    }
}

// Goes through the Alter button, so a double click does nothing when altering is disabled and
// otherwise takes the same path as the button.
void TF_OrdemCompra::DBPlanner2ItemDblClick() {
    if (B_Altera->isEnabled()) B_Altera->click();
}

// Two independent marks: the item colour tells the order's state, the background a closed
// slaughter forecast. A state for which corSituacao has no valid colour leaves the planner's
// default. The background needs both the company parameter at 1 and "F" in the row, so with the
// parameter at 0 an "F" row looks like the others.
void TF_OrdemCompra::DBPeriodSource1FieldsToItem(erp::ui::PlannerItem& Item,
                                                 const erp::ui::PlannerItemSource::Row& Row) {
    const QColor cor = corSituacao(Row.text(QStringLiteral("Situação")));
    if (cor.isValid()) Item.color = cor;
    if (Q_Parametro_Compra.Active() && !Q_Parametro_Compra.IsEmpty() &&
        Q_Parametro_Compra.FieldByName(QStringLiteral("UTILIZA_FECHAMENTO_PREVISAO"))->AsInteger() == 1 &&
        Row.text(QStringLiteral("SITUACAO_ESCALA_OC")) == QLatin1String("F"))
        Item.background = corPrevisaoFechada();
}

// Sets the masks again on each opening: three decimals for weights, one for the Funrural surcharge
// percentage and two for the remaining columns listed. FindField gives null for an absent column,
// which is skipped, so a name misspelt here goes unnoticed.
void TF_OrdemCompra::MainTableAfterOpen(erp::db::DataSet& DataSet) {
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    auto formato = [&DataSet](const char* campo, const char* mascara) {
        if (erp::db::Field* f = DataSet.FindField(QString::fromUtf8(campo)))
            f->DisplayFormat = QString::fromLatin1(mascara);
    };
    for (const char* c : {"PESO_ORIGEM", "PESO_LIQUIDO_BALANCAO", "QUEBRA_PESO_VIAGEM_CB", "QUEBRA_SOBRA_CB"})
        formato(c, "##,###,##0.000");
    formato("PERCENTUAL_ACRESCIMO_FUNRURAL", "##,###,##0.0");
    for (const char* c : {"Distância Terra",
                          "Distância Asfalto",
                          "Distância Total",
                          "Valor Total",
                          "ALIQUOTA_ICMS",
                          "REDUCAO_ICMS",
                          "VALOR_ICMS",
                          "VALOR_FUNRURAL",
                          "ALIQUOTA_FUNRURAL",
                          "KM_FRETE",
                          "VALOR_TOTAL_FRETE",
                          "TOTAL_PAUTA",
                          "CABECA",
                          "VALOR_COMISSAO",
                          "RENDIMENTO_NEGOCIADO",
                          "RENDIMENTO_REAL",
                          "PREJUIZO_LUCRO_LOTE",
                          "AUMENTO_DIMINUICAO_CUSTO",
                          "media_indicadores",
                          "peso_aplicado_indicadores",
                          "media_hedge",
                          "peso_aplicado_hedge",
                          "valor_fat_base",
                          "valor_fat_prazo",
                          "valor_fat_funrural",
                          "valor_fat_acerto",
                          "VALOR_BASE_MACHO",
                          "AJUSTE_MACHO_PRAZO",
                          "PESO_APLICADO_CONTRATO"})
        formato(c, "##,###,##0.00");
}

// Both depend on the current order, so they have to follow each move of the cursor.
void TF_OrdemCompra::MainTableAfterScroll(erp::db::DataSet&) {
    AtivaBotoes();
    AtualizaBotaoPrevisao();
}

// The emptiness test comes first, so the field is read only when there is a row. A company without
// parameters gets no forecast button.
void TF_OrdemCompra::Q_Parametro_CompraAfterOpen(erp::db::DataSet& DataSet) {
    btnFecharPrevisao->setVisible(
        !DataSet.IsEmpty() &&
        DataSet.FieldByName(QStringLiteral("UTILIZA_FECHAMENTO_PREVISAO"))->AsInteger() == 1);
}

// Runs before the order row goes, inside the delete's transaction, and takes the number while the
// row can still be read. Each statement gets a query of its own and the same key. An exception
// from one of them stops the rest.
void TF_OrdemCompra::MainTableBeforeDelete(erp::db::DataSet& DataSet) {
    const double numero = DataSet.FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat();
    auto executa = [numero](const QString& sql) {
        erp::db::Query q;
        q.DatabaseName = QStringLiteral("Data_Base");
        q.SetSQL(sql);
        q.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(numero);
        q.ExecSQL();
    };
    executa(sql::ExcluiModificaItem);
    executa(sql::ExcluiModificaPrazo);
    executa(sql::ExcluiModifica);
    // The approval lots are removed only for a cancelled order ("CA") of a company with approval
    // levels switched on; for other states they are left alone.
    if (Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
        Q_Parametros.FieldByName(QStringLiteral("ATIVA_ALCADA_COMPRA"))->AsInteger() == 1 &&
        DataSet.FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("CA"))
        executa(sql::ExcluiLotesAlcada);
}
