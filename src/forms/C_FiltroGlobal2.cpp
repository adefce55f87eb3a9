#include "forms/C_FiltroGlobal2.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "forms/C_Global_Form5.h"
#include "forms/ControlEvents.h"
#include "forms/FiltroSql.h"
#include "forms/FormParts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbComboBox.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"

using erp::db::FieldType;
using erp::ui::connectHandler;

namespace {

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

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* cabecalho = new QGridLayout(Panel2);
    Label_Titulo = new QLabel(QStringLiteral("Critério de Seleção"), Panel2);
    erp::forms::setBoldNavy(Label_Titulo);
    cabecalho->addWidget(Label_Titulo, 0, 0, 1, 3);
    cabecalho->addWidget(new QLabel(QStringLiteral("Campo"), Panel2), 1, 1);
    cabecalho->addWidget(new QLabel(QStringLiteral("Operador"), Panel2), 1, 2);
    cabecalho->addWidget(new QLabel(QStringLiteral("Valor"), Panel2), 1, 3);
    DBNavigator1 = new QWidget(Panel2);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    auto* nav = new QHBoxLayout(DBNavigator1);
    nav->setContentsMargins(0, 0, 0, 0);
    B_Insere = new QToolButton(DBNavigator1);
    B_Insere->setObjectName(QStringLiteral("B_Insere"));
    B_Insere->setText(QStringLiteral("+"));
    B_Remove = new QToolButton(DBNavigator1);
    B_Remove->setObjectName(QStringLiteral("B_Remove"));
    B_Remove->setText(QStringLiteral("-"));
    nav->addWidget(B_Insere);
    nav->addWidget(B_Remove);
    cabecalho->addWidget(DBNavigator1, 0, 4, 2, 1);

    // The rows of the criteria; the current one is edited in the line of controls under them.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* linhas = new QGridLayout(Panel1);
    DBCtrlGrid1 = new erp::ui::DbGrid(Panel1);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->setReadOnly(true);
    DBCtrlGrid1->setMinimumHeight(8 * 22);
    DBComboBox3 = new erp::ui::DbComboBox(Panel1);
    DBComboBox3->setObjectName(QStringLiteral("DBComboBox3"));
    DBComboBox3->addItems({QStringLiteral("E"), QStringLiteral("OU")});
    DBComboBox1 = new erp::ui::DbComboBox(Panel1);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox2 = new erp::ui::DbComboBox(Panel1);
    DBComboBox2->setObjectName(QStringLiteral("DBComboBox2"));
    QStringList operadores = erp::forms::operadoresCriterio();
    operadores.sort();
    DBComboBox2->addItems(operadores);
    DBEdit1 = new erp::ui::DbEdit(Panel1);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit2 = new erp::ui::DbEdit(Panel1);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    linhas->addWidget(DBCtrlGrid1, 0, 0, 1, 5);
    linhas->addWidget(DBComboBox3, 1, 0);
    linhas->addWidget(DBComboBox1, 1, 1);
    linhas->addWidget(DBComboBox2, 1, 2);
    linhas->addWidget(DBEdit1, 1, 3);
    linhas->addWidget(DBEdit2, 1, 4);
    client->addWidget(Panel2);
    client->addWidget(Panel1, 1);

    Upd_Criterio.ModifySQL.SetText(erp::forms::kUpdCriterioAlterar);
    Upd_Criterio.InsertSQL.SetText(erp::forms::kUpdCriterioInserir);
    Upd_Criterio.DeleteSQL.SetText(erp::forms::kUpdCriterioExcluir);
    Q_Criterio.Name = QStringLiteral("Q_Criterio");
    Q_Criterio.DatabaseName = QStringLiteral("Data_Base");
    Q_Criterio.SetSQL(erp::forms::kSqlLinhasCriterio);
    Q_Criterio.CachedUpdates = true;
    Q_Criterio.UpdateObject = &Upd_Criterio;
    Q_Criterio.AfterInsert = [this](erp::db::DataSet& d) { Q_CriterioAfterInsert(d); };
    DS_Criterio.SetDataSet(&Q_Criterio);
    QryTeste.Name = QStringLiteral("QryTeste");
    QryTeste.DatabaseName = QStringLiteral("Data_Base");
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
    erp::forms::ControlEvents::on(DBEdit2,
                                  {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick, QEvent::FocusIn},
                                  [this] { DBEdit2Click(); });
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() = default;

void TF_FiltroGlobal2::B_OK1Click() {
    SetModalResult(erp::ui::mrOk);
}

void TF_FiltroGlobal2::B_Cancela1Click() {
    SetModalResult(erp::ui::mrCancel);
}

void TF_FiltroGlobal2::Q_CriterioAfterInsert(erp::db::DataSet& DataSet) {
    DataSet.FieldByName(QStringLiteral("CONECTOR"))->SetAsString(QStringLiteral("E"));
    DataSet.FieldByName(QStringLiteral("OPERADOR"))->SetAsString(QStringLiteral("IGUAL"));
    if (DBComboBox1->currentIndex() < 0)
        DataSet.FieldByName(QStringLiteral("CAMPO"))->SetAsString(CampoDefault);
}

void TF_FiltroGlobal2::DBComboBox2Change() {
    if (!Q_Criterio.Active() || Q_Criterio.IsEmpty()) return;
    const QString operador = Q_Criterio.FieldByName(QStringLiteral("OPERADOR"))->AsString().trimmed();
    if (operador == QLatin1String("ENTRE")) return;
    Q_Criterio.Edit();
    if (operador == QLatin1String("NULO")) Q_Criterio.FieldByName(QStringLiteral("VALOR1"))->Clear();
    Q_Criterio.FieldByName(QStringLiteral("VALOR2"))->Clear();
}

namespace {
void editavel(erp::ui::DbEdit* edit, bool sim) {
    edit->SetReadOnly(!sim);
    edit->setCursor(sim ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}
} // namespace

void TF_FiltroGlobal2::DBEdit1Click() {
    const bool nulo =
        Q_Criterio.Active() && !Q_Criterio.IsEmpty() &&
        Q_Criterio.FieldByName(QStringLiteral("OPERADOR"))->AsString().trimmed() == QLatin1String("NULO");
    editavel(DBEdit1, !nulo);
}

void TF_FiltroGlobal2::DBEdit2Click() {
    const bool entre =
        Q_Criterio.Active() && !Q_Criterio.IsEmpty() &&
        Q_Criterio.FieldByName(QStringLiteral("OPERADOR"))->AsString().trimmed() == QLatin1String("ENTRE");
    editavel(DBEdit2, entre);
}

void TF_FiltroGlobal2::Filtro(erp::db::Query& MainQuery) {
    using namespace erp::forms;

    DBComboBox1->clear();
    for (int i = 0; i < MainQuery.FieldCount(); ++i)
        DBComboBox1->addItem(MainQuery.Fields(i)->FieldName());
    CampoDefault = MainQuery.FieldCount() > 0 ? MainQuery.Fields(0)->FieldName() : QString();

    m_parametros.clear();
    for (int i = 0; i < MainQuery.ParamCount(); ++i) {
        const erp::db::Param& p = MainQuery.GetParams()[i];
        m_parametros.push_back({p.Name(), p.Value(), p.DataType});
    }
    struct Limpa {
        std::vector<ParametroGuardado>& p;
        ~Limpa() { p.clear(); }
    } limpa{m_parametros};
    const QStringList trabalho = MainQuery.SQL().lines();

    if (!Q_Criterio.Active()) Q_Criterio.Open();
    Q_Criterio.First();
    OK = false;
    if (ShowModal() != erp::ui::mrOk) return;

    Q_Criterio.CheckBrowseMode();
    std::vector<Criterio> criterios;
    auto texto = [this](int linha, const char* campo) {
        const int coluna = Q_Criterio.FieldByName(QString::fromLatin1(campo))->Index();
        return Q_Criterio.valueAt(linha, coluna).toString();
    };
    for (int i = 0; i < Q_Criterio.RecordCount(); ++i)
        criterios.push_back({texto(i, "CONECTOR"), texto(i, "CAMPO"), texto(i, "OPERADOR"),
                             texto(i, "VALOR1"), texto(i, "VALOR2")});

    const FiltroComposto filtro =
        compoeFiltroCriterios(trabalho, criterios, [&MainQuery](const QString& campo) {
            const erp::db::Field* f = MainQuery.FindField(campo);
            return f ? std::optional<FieldType>(f->DataType()) : std::nullopt;
        });
    if (filtro.erro == ErroCriterio::DataInvalida) {
        erp::ui::dialogs().MessageDlg(kMsgDataInvalidaCriterio, erp::ui::MsgDlgType::Error,
                                      erp::ui::MsgDlgButtons::Ok);
        erp::ui::Abort();
    }

    // Both the test and the list take the statement's own values back, then the criteria's.
    auto defineValores = [this, &filtro](erp::db::Query& q) {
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
            QryTeste.Open();
            QryTeste.Close();
        } catch (...) {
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
    defineValores(MainQuery);
    MainQuery.ReadOnly = true;
    MainQuery.Limits = QryTeste.Limits;
    MainQuery.Open();
    OK = true;
}
