/*
 * Edits filter criteria as rows and applies them to a list query. Filtro copies the query's field
 * names and parameters, shows the form over Q_Criterio, turns the rows into statement lines and
 * parameter values, tries them on QryTeste and only then changes and reopens MainQuery. While the
 * form is shown, the handlers of the row's controls keep VALOR1 and VALOR2 in step with the chosen
 * operator. OK tells the caller whether the list was reopened with the new statement.
 */
#include "forms/C_FiltroGlobal2.h"

#include "forms/C_Global_Form5.h"
#include "forms/ControlEvents.h"
#include "forms/DbCtrlGrid.h"
#include "forms/FiltroSql.h"
#include "forms/FormParts.h"
#include "forms/LayoutBuilder.h"
#include "forms/ScreenKit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbComboBox.h"
#include "platform/ui/controls/DbEdit.h"

using erp::db::FieldType;
using erp::ui::connectHandler;

namespace {

// Used for the saved parameters and for those of the criteria, so both kinds get their type and
// value in the same way.
void defineParametro(erp::db::Param& p, const QVariant& valor, FieldType tipo) {
    p.DataType = tipo;
    p.SetValue(valor);
}

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* parent) : erp::ui::TForm(parent) {
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    SetCaption(QStringLiteral("Filtro"));
    SetKeyPreview(true);

    QVBoxLayout* client = erp::forms::buildOkCancelBar(this);

    using namespace erp::forms;
    using namespace erp::forms::layout;

    // The criteria rows; the current one is edited in its own panel, the others show their values.
    Panel1 = named(new QFrame(this), "Panel1");
    DBCtrlGrid1 = named(new DbCtrlGrid(Panel1), "DBCtrlGrid1");
    QWidget* linha = DBCtrlGrid1->panel();
    DBComboBox1 = named(new erp::ui::DbComboBox(linha), "DBComboBox1");
    DBComboBox2 = named(new erp::ui::DbComboBox(linha), "DBComboBox2");
    QStringList operadores = operadoresCriterio();
    // Sorting affects only what the user sees: the handlers compare the operator's text, not its
    // position in the list.
    operadores.sort();
    DBComboBox2->addItems(operadores);
    DBEdit1 = named(new erp::ui::DbEdit(linha), "DBEdit1");
    DBEdit2 = named(new erp::ui::DbEdit(linha), "DBEdit2");
    DBComboBox3 = named(new erp::ui::DbComboBox(linha), "DBComboBox3");
    // These texts are what the CONECTOR field stores, and Q_CriterioAfterInsert writes "E" for a
    // new row, so the two places must agree.
    DBComboBox3->addItems({QStringLiteral("E"), QStringLiteral("OU")});
    Row{Stretched(3, DBComboBox1), Stretched(2, DBComboBox2), Stretched(2, DBEdit1), Stretched(2, DBEdit2),
        DBComboBox3}
        .margins(4, 3, 4, 3)
        .spacing(4)
        .attachTo(linha);
    // Tells the grid which field stands behind each control, so it can show the values of the rows
    // that are not being edited. The names must match the SetDataField calls below.
    const std::pair<QWidget*, const char*> campos[] = {{DBComboBox1, "CAMPO"},
                                                       {DBComboBox2, "OPERADOR"},
                                                       {DBEdit1, "VALOR1"},
                                                       {DBEdit2, "VALOR2"},
                                                       {DBComboBox3, "CONECTOR"}};
    for (const auto& [controle, campo] : campos)
        DBCtrlGrid1->addControl(controle, QString::fromLatin1(campo));
    DBCtrlGrid1->setRowCount(8);
    Column{DBCtrlGrid1}.margins(0, 0, 0, 0).attachTo(Panel1);

    // Title, column labels and the navigator above the rows.
    Panel2 = named(new QFrame(this), "Panel2");
    Label_Titulo = named(new QLabel(QStringLiteral("Critério de Seleção"), Panel2), "Label_Titulo");
    setBoldNavy(Label_Titulo);
    DBNavigator1 = named(new QWidget(Panel2), "DBNavigator1");
    B_Insere = named(new QToolButton(DBNavigator1), "B_Insere");
    B_Insere->setText(QStringLiteral("+"));
    B_Insere->setToolTip(QStringLiteral("Insere"));
    B_Remove = named(new QToolButton(DBNavigator1), "B_Remove");
    B_Remove->setText(QStringLiteral("-"));
    B_Remove->setToolTip(QStringLiteral("Remove"));
    Row{B_Insere, B_Remove}.noMargins().attachTo(DBNavigator1);
    // The labels have no layout: alinhaRotulos puts each over its control.
    m_rotuloCampo = new QLabel(QStringLiteral("Campo"), Panel2);
    m_rotuloOperador = new QLabel(QStringLiteral("Operador"), Panel2);
    m_rotuloValor = new QLabel(QStringLiteral("Valor"), Panel2);
    // Reserves a strip for the labels at the bottom of Panel2. With labels 16 pixels high the
    // margin is 20, and alinhaRotulos puts them from 18 to 2 pixels above the lower edge, inside
    // that strip.
    const int alturaRotulos = m_rotuloCampo->sizeHint().height();
    Row{Aligned(Qt::AlignTop, Label_Titulo), stretch, DBNavigator1}
        .margins(4, 4, 4, alturaRotulos + 4)
        .attachTo(Panel2);
    // The labels have to follow whenever a control or Panel2 moves, changes size or appears. The
    // casts give the braced list one element type, without which the loop would not compile.
    for (QWidget* c : {static_cast<QWidget*>(DBComboBox1), static_cast<QWidget*>(DBComboBox2),
                       static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(Panel2)})
        ControlEvents::on(c, {QEvent::Move, QEvent::Resize, QEvent::Show}, [this] { alinhaRotulos(); });

    client->addWidget(Panel2);
    client->addWidget(Panel1, 1);
    resize(640, sizeHint().height());

    setUpQuery(Q_Criterio, "Q_Criterio", kSqlLinhasCriterio, &DS_Criterio);
    setUpCachedUpdates(Q_Criterio, Upd_Criterio, kUpdCriterioInserir, kUpdCriterioAlterar,
                       kUpdCriterioExcluir);
    // Gives rows inserted by B_Insere their starting values.
    Q_Criterio.AfterInsert = [this](erp::db::DataSet& d) { Q_CriterioAfterInsert(d); };
    setUpQuery(QryTeste, "QryTeste", {});
    // The criteria are the user's SQL: the engine lets them only read, for a limited time.
    QryTeste.ReadOnly = true;
    QryTeste.Limits.timeLimitMs = 30000;

    DBCtrlGrid1->setDataSource(&DS_Criterio);
    DBComboBox3->SetDataSource(&DS_Criterio);
    DBComboBox3->SetDataField(QStringLiteral("CONECTOR"));
    DBComboBox1->SetDataSource(&DS_Criterio);
    DBComboBox1->SetDataField(QStringLiteral("CAMPO"));
    DBComboBox2->SetDataSource(&DS_Criterio);
    DBComboBox2->SetDataField(QStringLiteral("OPERADOR"));
    DBEdit1->SetDataSource(&DS_Criterio);
    DBEdit1->SetDataField(QStringLiteral("VALOR1"));
    DBEdit2->SetDataSource(&DS_Criterio);
    DBEdit2->SetDataField(QStringLiteral("VALOR2"));

    connectHandler(B_OK, &QToolButton::clicked, this, &TF_FiltroGlobal2::B_OK1Click);
    connectHandler(B_Cancela, &QToolButton::clicked, this, &TF_FiltroGlobal2::B_Cancela1Click);
    connectHandler(B_Insere, &QToolButton::clicked, this, [this] { Q_Criterio.Insert(); });
    connectHandler(B_Remove, &QToolButton::clicked, this, [this] { Q_Criterio.Delete(); });
    // After the combo box has written the chosen operator into its field.
    connectHandler(DBComboBox2, &QComboBox::activated, this, [this] { DBComboBox2Change(); });
    erp::forms::ControlEvents::on(DBEdit1, {QEvent::MouseButtonPress}, [this] { DBEdit1Click(); });
    // FocusIn covers reaching the field with the Tab key, which brings no mouse event.
    erp::forms::ControlEvents::on(DBEdit2,
                                  {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick, QEvent::FocusIn},
                                  [this] { DBEdit2Click(); });
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() = default;

void TF_FiltroGlobal2::alinhaRotulos() {
    const int baixo = Panel2->height() - 2;
    const std::pair<QLabel*, QWidget*> pares[] = {
        {m_rotuloCampo, DBComboBox1}, {m_rotuloOperador, DBComboBox2}, {m_rotuloValor, DBEdit1}};
    for (const auto& [rotulo, controle] : pares) {
        // The controls lie in the row panel and the labels in Panel2, so both positions are taken
        // relative to the form and subtracted. A control at 104 with Panel2 at 4 puts its label at
        // 100.
        const QPoint x = controle->mapTo(this, QPoint(0, 0)) - Panel2->mapTo(this, QPoint(0, 0));
        // No layout sizes the labels, so this must come before their height is used in the next
        // line.
        rotulo->adjustSize();
        rotulo->move(x.x(), baixo - rotulo->height());
    }
}

// Only ends the dialog: Filtro reads and tests the rows after ShowModal has returned.
void TF_FiltroGlobal2::B_OK1Click() {
    SetModalResult(erp::ui::mrOk);
}

void TF_FiltroGlobal2::B_Cancela1Click() {
    SetModalResult(erp::ui::mrCancel);
}

void TF_FiltroGlobal2::Q_CriterioAfterInsert(erp::db::DataSet& DataSet) {
    DataSet.FieldByName(QStringLiteral("CONECTOR"))->SetAsString(QStringLiteral("E"));
    DataSet.FieldByName(QStringLiteral("OPERADOR"))->SetAsString(QStringLiteral("IGUAL"));
    // The first field of the list is proposed only when the combo box has no field chosen.
    // CampoDefault is set by Filtro before the form is shown and is empty for a query without
    // fields.
    if (DBComboBox1->currentIndex() < 0)
        DataSet.FieldByName(QStringLiteral("CAMPO"))->SetAsString(CampoDefault);
}

// Runs when the user picks an operator and removes the values it has no use for. ENTRE keeps both,
// NULO clears both and the others clear only VALOR2. Going from ENTRE with 10 and 20 to IGUAL
// therefore leaves 10 in VALOR1 and empties VALOR2.
void TF_FiltroGlobal2::DBComboBox2Change() {
    if (!Q_Criterio.Active() || Q_Criterio.IsEmpty()) return;
    const QString operador = Q_Criterio.FieldByName(QStringLiteral("OPERADOR"))->AsString().trimmed();
    if (operador == QLatin1String("ENTRE")) return;
    Q_Criterio.Edit();
    if (operador == QLatin1String("NULO")) Q_Criterio.FieldByName(QStringLiteral("VALOR1"))->Clear();
    Q_Criterio.FieldByName(QStringLiteral("VALOR2"))->Clear();
}

namespace {
// Changes the cursor together with the read-only state, so the user sees over the field whether it
// takes input.
void editavel(erp::ui::DbEdit* edit, bool sim) {
    edit->SetReadOnly(!sim);
    edit->setCursor(sim ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}
} // namespace

// One edit serves whichever row is current, so its state is worked out when it is clicked. It is
// locked only for NULO, which takes no value; with no row at all it stays editable.
void TF_FiltroGlobal2::DBEdit1Click() {
    const bool nulo =
        Q_Criterio.Active() && !Q_Criterio.IsEmpty() &&
        Q_Criterio.FieldByName(QStringLiteral("OPERADOR"))->AsString().trimmed() == QLatin1String("NULO");
    editavel(DBEdit1, !nulo);
}

// The reverse default of DBEdit1Click: the second value is open only for ENTRE, and is locked for
// the other operators and when there is no row.
void TF_FiltroGlobal2::DBEdit2Click() {
    const bool entre =
        Q_Criterio.Active() && !Q_Criterio.IsEmpty() &&
        Q_Criterio.FieldByName(QStringLiteral("OPERADOR"))->AsString().trimmed() == QLatin1String("ENTRE");
    editavel(DBEdit2, entre);
}

// Leaves MainQuery untouched until the test has passed, so a cancelled form, an invalid date or a
// failing criterion keeps the list's statement and rows. Callers must look at OK afterwards, since
// a cancelled form and a failed test both return normally.
void TF_FiltroGlobal2::Filtro(erp::db::Query& MainQuery) {
    using namespace erp::forms;

    DBComboBox1->clear();
    for (int i = 0; i < MainQuery.FieldCount(); ++i)
        DBComboBox1->addItem(MainQuery.Fields(i)->FieldName());
    CampoDefault = MainQuery.FieldCount() > 0 ? MainQuery.Fields(0)->FieldName() : QString();

    // Saved because MainQuery gets a new statement further down, after which defineValores has to
    // fill its parameters again.
    m_parametros.clear();
    for (int i = 0; i < MainQuery.ParamCount(); ++i) {
        const erp::db::Param& p = MainQuery.GetParams()[i];
        m_parametros.push_back({p.Name(), p.Value(), p.DataType});
    }
    // Its destructor empties the saved parameters on every way out, whether a return, an Abort or
    // an exception. It lives until the end of the method, so defineValores can still use them.
    struct Limpa {
        std::vector<ParametroGuardado>& p;
        ~Limpa() { p.clear(); }
    } limpa{m_parametros};
    const QStringList trabalho = MainQuery.SQL().lines();

    // Opened only when closed, so criteria entered earlier on the same open query are shown again.
    if (!Q_Criterio.Active()) Q_Criterio.Open();
    Q_Criterio.First();
    OK = false;
    if (ShowModal() != erp::ui::mrOk) return;

    // Ends an edit still in progress, so that the value typed last is among the rows read below.
    Q_Criterio.CheckBrowseMode();
    std::vector<Criterio> criterios;
    // Reads a stored row by its number, without moving the current row of the grid.
    auto texto = [this](int linha, const char* campo) {
        const int coluna = Q_Criterio.FieldByName(QString::fromLatin1(campo))->Index();
        return Q_Criterio.valueAt(linha, coluna).toString();
    };
    for (int i = 0; i < Q_Criterio.RecordCount(); ++i)
        criterios.push_back({texto(i, "CONECTOR"), texto(i, "CAMPO"), texto(i, "OPERADOR"),
                             texto(i, "VALOR1"), texto(i, "VALOR2")});

    // The function passed in gives the type of a criterion's field, or nothing when the list has
    // no such field. It needs MainQuery's fields, so this comes before the query is closed.
    const FiltroComposto filtro =
        compoeFiltroCriterios(trabalho, criterios, [&MainQuery](const QString& campo) {
            const erp::db::Field* f = MainQuery.FindField(campo);
            return f ? std::optional<FieldType>(f->DataType()) : std::nullopt;
        });
    // Only an invalid date has a message of its own; the other errors skip the test and end in the
    // general message below.
    if (filtro.erro == ErroCriterio::DataInvalida) {
        erp::ui::dialogs().MessageDlg(kMsgDataInvalidaCriterio, erp::ui::MsgDlgType::Error,
                                      erp::ui::MsgDlgButtons::Ok);
        erp::ui::Abort();
    }

    // Both the test and the list take the statement's own values back, then the criteria's.
    auto defineValores = [this, &filtro](erp::db::Query& q) {
        // Parameters that the statement does not have are passed over. The criteria's values come
        // second, so they would prevail over a saved one of the same name.
        for (const auto& p : m_parametros)
            if (erp::db::Param* alvo = q.GetParams().FindParam(p.nome))
                defineParametro(*alvo, p.valor, p.tipo);
        for (const auto& v : filtro.valores)
            if (erp::db::Param* alvo = q.GetParams().FindParam(v.nome))
                defineParametro(*alvo, v.valor, v.tipo);
    };

    bool testeOk = filtro.erro == ErroCriterio::Nenhum;
    if (testeOk) {
        try {
            QryTeste.Close();
            QryTeste.SetSQL(filtro.linhasTeste().join(QLatin1Char('\n')));
            defineValores(QryTeste);
            erp::forms::abreCriterio(QryTeste);
            QryTeste.Close();
        } catch (...) {
            // Closed after a failure too, so that the next attempt starts from a closed query.
            QryTeste.Close();
            testeOk = false;
        }
    }
    if (!testeOk) {
        erp::ui::dialogs().MessageDlg(kMsgErroCriterio, erp::ui::MsgDlgType::Error,
                                      erp::ui::MsgDlgButtons::Ok);
        return;
    }

    MainQuery.Close();
    MainQuery.SQL().SetText(filtro.linhasFinais().join(QLatin1Char('\n')));
    // Must follow SetText, because the values are set on the parameters of the new statement.
    defineValores(MainQuery);
    // The list now runs the user's criteria itself, so it takes on the same restrictions as the
    // test, with its limit of 30000 ms, or 30 seconds. They stay on MainQuery after the return.
    MainQuery.ReadOnly = true;
    MainQuery.Limits = QryTeste.Limits;
    erp::forms::abreCriterio(MainQuery);
    // Reached only when the list has really opened; an exception in the line before leaves it
    // false.
    OK = true;
}
