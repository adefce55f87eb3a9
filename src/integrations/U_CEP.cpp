/*
 * Looks up postal codes in a service and registers what is found in the local database. Pesquisa
 * shows the form; B_LocalizaClick fills the grid from an address search, and the row accepted with
 * OK goes to Consulta, which asks the service again for that one code. Consulta fills Dados, from
 * which SincronizaTabelas adds the missing city and postal code rows. Both service calls carry a
 * token and a session description read from the database just before, so Data_Base must be
 * reachable first.
 */
#include "integrations/U_CEP.h"

#include <QGridLayout>
#include <QKeySequence>
#include <QScreen>

#include "forms/FormParts.h"
#include "forms/NumEdit.h"
#include "frame/U_Funcoes.h"
#include "integrations/WS_CEP.h"
#include "platform/core/Errors.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/net/Encoding.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"

using erp::ui::connectHandler;

namespace {

// The service checks the token against the same pieces. They are a shared secret with the service, so
// they are settings (TORQA_CEP_TOKEN_PREFIX, TORQA_CEP_TOKEN_SUFFIX); the defaults are the ones the
// service was set up with.
QString tokenPiece(const char* setting, const char* fallback) {
    // A variable that is set takes the place of the fallback even when it holds no text.
    return qEnvironmentVariableIsSet(setting) ? qEnvironmentVariable(setting) : QString::fromLatin1(fallback);
}

QVariant umValor(const QString& sql, const erp::db::Binds& binds = {}) {
    erp::db::Query q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : binds.items())
        q.ParamByName(nome).SetValue(valor);
    q.Open();
    // Gives the first column of the first row. No row gives an invalid QVariant, whose isNull() is
    // true; SincronizaTabelas relies on that to tell that a record is missing.
    return q.Eof() ? QVariant() : q.Fields(0)->Value();
}

void maiusculas(QLineEdit* edit) {
    // textEdited fires for the user's typing but not for setText, so the handler doesn't call
    // itself. setText moves the cursor to the end, hence the saved position; without it, typing in
    // the middle of a word would jump.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& texto) {
        const int cursor = edit->cursorPosition();
        edit->setText(texto.toUpper());
        edit->setCursorPosition(cursor);
    });
}

} // namespace

// Expects the digits without a hyphen: "12345678" gives "12345-678", while "12345-678" would get a
// second hyphen. Fewer than five characters get it at the end, so "123" gives "123-".
QString CepComHifen(QString cep) {
    if (cep.size() >= 5)
        cep.insert(5, QLatin1Char('-'));
    else
        cep.append(QLatin1Char('-'));
    return cep;
}

QString CalculaTokenCep(const QString& chave) {
    // The order of the pieces and the UTF-8 bytes are part of what is hashed; changing either
    // gives another token.
    return erp::net::md5Hex((tokenPiece("TORQA_CEP_TOKEN_PREFIX", "TqZQV-Cep#") + chave +
                             tokenPiece("TORQA_CEP_TOKEN_SUFFIX", "@2k"))
                                .toUtf8());
}

QString ChaveEmpresaBanco() {
    erp::db::Query q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL().Add(QStringLiteral("SELECT UPPER(SUBSTR(SYS_CONTEXT('USERENV', 'DB_NAME'),1,100)) DB_NAME, "
                               "SUBSTR(TORQA.SO_NUMERO(CGC),1,100) CNPJ"));
    q.SQL().Add(QStringLiteral("FROM TORQA_FIS.EMPRESA WHERE CODIGO_EMPRESA = TORQA.PKG_TORQA.Get_Empresa"));
    q.Open();
    // No row for the current company gives an empty key.
    if (q.Eof()) return {};
    return q.FieldByName(QStringLiteral("DB_NAME"))->AsString() +
           q.FieldByName(QStringLiteral("CNPJ"))->AsString();
}

// One line of labelled session facts, sent to the service with each query: server host, client
// host, database, system user and database user.
QString InfoSessaoBanco() {
    return umValor(QStringLiteral(
                       "SELECT 'SR:'||SYS_CONTEXT('USERENV', 'SERVER_HOST')||' CL:'||SYS_CONTEXT('USERENV', "
                       "'HOST')||"
                       "' DB:'||SYS_CONTEXT('USERENV', 'DB_NAME')||' U:'||SYS_CONTEXT('USERENV', 'OS_USER')||"
                       "' UC:'||SYS_CONTEXT('USERENV', 'SESSION_USER') INFO FROM DUAL"))
        .toString();
}

TF_CEP::TF_CEP(QWidget* parent) : TF_Global_Form5(parent) {
    setObjectName(QStringLiteral("F_CEP"));
    SetCaption(QStringLiteral("Pesquisa CEP"));
    setStyleSheet(QStringLiteral("TF_CEP { background: white; }"));
    resize(640, 420);

    B_OK = erp::forms::addBarButton(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = erp::forms::addBarButton(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_Localiza =
        erp::forms::addBarButton(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"));

    auto* topo = new QGridLayout;
    // The label and edit are taken by reference to pointer, so the call sets the form's own
    // members. The label goes in coluna and the edit in coluna + 1, which puts the edits in
    // columns 1 and 3, the two stretched below.
    const auto campo = [this, topo](QLabel*& rotulo, QLineEdit*& edit, const char* nome, const QString& texto,
                                    int linha, int coluna) {
        rotulo = new QLabel(texto, this);
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(nome));
        maiusculas(edit);
        topo->addWidget(rotulo, linha, coluna);
        topo->addWidget(edit, linha, coluna + 1);
    };
    campo(LMunicipio, edMunicipio, "edMunicipio", QStringLiteral("Município"), 0, 0);
    campo(LUF, edUF, "edUF", QStringLiteral("UF"), 0, 2);
    campo(LEndereco, edEndereco, "edEndereco", QStringLiteral("Endereço"), 1, 0);
    campo(LBairro, edBairro, "edBairro", QStringLiteral("Bairro"), 1, 2);
    edUF->setMaxLength(2);
    LLimite = new QLabel(QStringLiteral("Limitar ao máximo"), this);
    edLimite = new TNumEdit(this);
    edLimite->setObjectName(QStringLiteral("edLimite"));
    edLimite->SetDecimals(0);
    edLimite->SetValue(30);
    edLimite->setMaximumWidth(90);
    topo->addWidget(LLimite, 2, 0);
    topo->addWidget(edLimite, 2, 1);
    topo->setColumnStretch(1, 3);
    topo->setColumnStretch(3, 1);
    ClientLayout()->addLayout(topo);
    LResultados = new QLabel(QStringLiteral("Resultados"), this);
    erp::forms::setBoldNavy(LResultados);
    ClientLayout()->addWidget(LResultados);

    CDS_Resultado.Name = QStringLiteral("CDS_Resultado");
    CDS_Resultado.AddFieldDef(QStringLiteral("Cep"), erp::db::FieldType::String, 20);
    CDS_Resultado.AddFieldDef(QStringLiteral("Endereco"), erp::db::FieldType::String, 100);
    CDS_Resultado.AddFieldDef(QStringLiteral("Bairro"), erp::db::FieldType::String, 100);
    CDS_Resultado.AddFieldDef(QStringLiteral("Municipio"), erp::db::FieldType::String, 100);
    CDS_Resultado.AddFieldDef(QStringLiteral("Uf"), erp::db::FieldType::String, 20);
    // The field definitions have to be complete before this call creates the dataset from them.
    // Their names are used again by the grid columns and by B_LocalizaClick, so rename them
    // together.
    CDS_Resultado.CreateDataSet();
    DS_Resultado.SetDataSet(&CDS_Resultado);

    cxGrid1DBTableView1 = new erp::ui::DbGrid(this);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->setReadOnly(true);
    cxGrid1DBTableView1->setDataSource(&DS_Resultado);
    std::vector<erp::ui::GridColumn> colunas;
    for (const auto& [campoGrade, titulo, largura] :
         {std::tuple{"Cep", "CEP", 80}, std::tuple{"Endereco", "Endereco", 220},
          std::tuple{"Bairro", "Bairro", 120}, std::tuple{"Municipio", "Municipio", 120},
          std::tuple{"Uf", "UF", 40}}) {
        erp::ui::GridColumn c;
        c.fieldName = QString::fromLatin1(campoGrade);
        c.caption = QString::fromLatin1(titulo);
        c.width = largura;
        c.readOnly = true;
        colunas.push_back(c);
    }
    cxGrid1DBTableView1->setColumns(std::move(colunas));
    ClientLayout()->addWidget(cxGrid1DBTableView1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = erp::forms::addMenuItem(PopupMenu1, QStringLiteral("Pesquisar1"),
                                         QStringLiteral("&Localizar"), QStringLiteral("F3"));
    OK1 = erp::forms::addMenuItem(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"),
                                  QStringLiteral("Enter"));
    Cancela1 = erp::forms::addMenuItem(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                                       QStringLiteral("Esc"));
    erp::forms::attachPopup(this, cxGrid1DBTableView1, PopupMenu1);
    // F3 and Esc act anywhere in the form; Enter only on the grid, the entry fields keep theirs.
    Pesquisar1->setShortcut(QKeySequence(Qt::Key_F3));
    Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    auto* enter = new QAction(cxGrid1DBTableView1);
    // Return is the main key and Enter the one on the keypad; Qt treats them as two keys.
    enter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    enter->setShortcutContext(Qt::WidgetShortcut);
    cxGrid1DBTableView1->addAction(enter);

    connectHandler(B_OK, &QToolButton::clicked, this, &TF_CEP::B_OKClick);
    connectHandler(B_Cancela, &QToolButton::clicked, this, &TF_CEP::B_CancelaClick);
    connectHandler(B_Localiza, &QToolButton::clicked, this, &TF_CEP::B_LocalizaClick);
    connectHandler(cxGrid1DBTableView1, &QAbstractItemView::doubleClicked, this,
                   &TF_CEP::cxGrid1DBTableView1DblClick);
    connectHandler(Pesquisar1, &QAction::triggered, this, &TF_CEP::Pesquisar1Click);
    connectHandler(OK1, &QAction::triggered, this, &TF_CEP::OK1Click);
    connectHandler(enter, &QAction::triggered, this, &TF_CEP::OK1Click);
    connectHandler(Cancela1, &QAction::triggered, this, &TF_CEP::Cancela1Click);
}

TF_CEP::~TF_CEP() {
    // The grid is a child widget, deleted by the QWidget base only after this form's own members
    // are gone, so it must let go of DS_Resultado here.
    cxGrid1DBTableView1->setDataSource(nullptr);
}

void TF_CEP::FormShow() {
    TF_Global_Form5::FormShow();
    // Subtracts half the form from the middle of the free screen area: with 1920 x 1040 free and a
    // 640 x 420 form, (959, 519) less (319, 209) puts the corner at (640, 310).
    if (QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
}

void TF_CEP::Inicializa() {
    Dados = TDadosCEP{};
}

// Returns 0 when found and registered, -1 for a badly shaped code or no match, and 9 when an
// exception was caught. Use Dados only after 0: a bad shape leaves the previous values there, and
// a failure in SincronizaTabelas leaves the new ones.
int TF_CEP::Consulta(const QString& pCEP) {
    // The first hyphen must be at index 5 of 9 characters, as in "12345-678". Only the shape is
    // tested, not that the rest are digits.
    if (pCEP.indexOf(QLatin1Char('-')) != 5 || pCEP.size() != 9) return -1;
    Inicializa();
    try {
        QString cep = pCEP;
        cep.remove(5, 1);
        const std::shared_ptr<IZQVCep> servico = GetIZQVCep(false, QString());
        const QString pInfo = InfoSessaoBanco();
        const QString pHashAut = CalculaTokenCep(ChaveEmpresaBanco());
        const std::vector<CepStruct> lista = servico->ConsultaCep(pHashAut, cep, pInfo);
        if (lista.empty()) return -1;
        const CepStruct& primeiro = lista.front();
        Dados.CodigoMunicipio = primeiro.cod_munic();
        // The hyphen is put back because this is the form in which SincronizaTabelas searches for
        // and stores the code.
        Dados.CEP = CepComHifen(primeiro.cep());
        Dados.Endereco = primeiro.endereco();
        Dados.UF = primeiro.uf();
        Dados.Municipio = primeiro.nome_munic();
        Dados.Bairro = primeiro.bairro();
        SincronizaTabelas();
        return 0;
    } catch (const std::exception&) {
        return 9;
    }
}

// The city comes first, because the postal code row needs its IDCidade, whether found or newly
// created.
void TF_CEP::SincronizaTabelas() {
    erp::db::Binds cidade;
    cidade.set(QStringLiteral("UF"), Dados.UF);
    cidade.set(QStringLiteral("DESCRICAO"), Dados.Municipio);
    const QVariant id = umValor(
        QStringLiteral("select id_cidade from torqa_fin.cidade where uf = :UF and descricao = :DESCRICAO"),
        cidade);
    if (!id.isNull()) {
        Dados.IDCidade = id.toDouble();
    } else {
        bool numero = false;
        const qlonglong ibge = Dados.CodigoMunicipio.trimmed().toLongLong(&numero);
        // Checked before a sequence number is taken and before the insert, so a city code that
        // isn't a whole number adds no city.
        if (!numero) throw erp::core::EConvertError::InvalidInteger(Dados.CodigoMunicipio);
        Dados.IDCidade = ProximoValorSequencia(QStringLiteral("TORQA_FIN.SQ_CIDADE"));
        erp::db::Query q;
        q.DatabaseName = QStringLiteral("Data_Base");
        q.SQL().SetText(QStringLiteral("insert into torqa_fin.cidade (id_cidade, codigo, descricao, uf, "
                                       "codigo_municipio_ibge) values (:ID, :ID, :DESCRICAO, :UF, :IBGE)"));
        // :ID stands twice in the statement, so id_cidade and codigo get the same number.
        q.ParamByName(QStringLiteral("ID")).SetValue(Dados.IDCidade);
        q.ParamByName(QStringLiteral("DESCRICAO")).SetValue(Dados.Municipio);
        q.ParamByName(QStringLiteral("UF")).SetValue(Dados.UF);
        q.ParamByName(QStringLiteral("IBGE")).SetValue(ibge);
        q.ExecSQL();
    }
    erp::db::Binds cep;
    cep.set(QStringLiteral("CEP"), Dados.CEP);
    // Only a missing code is inserted; an existing row keeps its street, district and city even if
    // the service now answers differently.
    if (umValor(QStringLiteral("select cep from torqa_fin.cep where cep = :CEP"), cep).isNull()) {
        erp::db::Query q;
        q.DatabaseName = QStringLiteral("Data_Base");
        q.SQL().SetText(QStringLiteral("insert into torqa_fin.cep (cep, logradouro, codigo_cidade, bairro) "
                                       "values (:CEP, :LOGRADOURO, :CIDADE, :BAIRRO)"));
        q.ParamByName(QStringLiteral("CEP")).SetValue(Dados.CEP);
        q.ParamByName(QStringLiteral("LOGRADOURO")).SetValue(Dados.Endereco);
        q.ParamByName(QStringLiteral("CIDADE")).SetValue(Dados.IDCidade);
        q.ParamByName(QStringLiteral("BAIRRO")).SetValue(Dados.Bairro);
        q.ExecSQL();
    }
}

int TF_CEP::Pesquisa() {
    if (ShowModal() != erp::ui::mrOk) return -2;
    // With an empty grid the text is empty, which fails the shape test in Consulta and gives -1;
    // closing without OK gives -2 above.
    return Consulta(CDS_Resultado.IsEmpty() ? QString()
                                            : CDS_Resultado.FieldByName(QStringLiteral("Cep"))->AsString());
}

void TF_CEP::B_LocalizaClick() {
    const std::shared_ptr<IZQVCep> servico = GetIZQVCep(false, QString());
    const QString pInfo = InfoSessaoBanco();
    const QString pHashAut = CalculaTokenCep(ChaveEmpresaBanco());
    // The service is asked before the grid is emptied, so an exception here leaves the earlier
    // results in place. Unlike in Consulta, it isn't caught in this method.
    const std::vector<CepStruct> lista =
        servico->ConsultaEndereco(pHashAut, edEndereco->text(), edBairro->text(), edMunicipio->text(),
                                  edUF->text(), int(edLimite->Value()), pInfo);
    CDS_Resultado.EmptyDataSet();
    for (const CepStruct& c : lista) {
        CDS_Resultado.Append();
        // Stored with the hyphen, since Pesquisa passes this field to Consulta, which refuses a
        // code without one.
        CDS_Resultado.FieldByName(QStringLiteral("Cep"))->SetAsString(CepComHifen(c.cep()));
        CDS_Resultado.FieldByName(QStringLiteral("Endereco"))->SetAsString(c.endereco());
        CDS_Resultado.FieldByName(QStringLiteral("Bairro"))->SetAsString(c.bairro());
        CDS_Resultado.FieldByName(QStringLiteral("Municipio"))->SetAsString(c.nome_munic());
        CDS_Resultado.FieldByName(QStringLiteral("Uf"))->SetAsString(c.uf());
        CDS_Resultado.Post();
    }
    // Appending leaves the last row current; going back makes the first result the one OK takes.
    // Focus then moves to the grid, where Enter accepts.
    CDS_Resultado.First();
    cxGrid1DBTableView1->setFocus();
}

void TF_CEP::B_OKClick() {
    // Ends the ShowModal in Pesquisa, which then reads the current grid row; the double click, the
    // menu item and Enter come through here too.
    SetModalResult(erp::ui::mrOk);
}

void TF_CEP::B_CancelaClick() {
    // Any result other than mrOk makes Pesquisa return -2 without calling Consulta.
    SetModalResult(erp::ui::mrCancel);
}

void TF_CEP::cxGrid1DBTableView1DblClick() {
    B_OKClick();
}

void TF_CEP::Pesquisar1Click() {
    B_LocalizaClick();
}

void TF_CEP::OK1Click() {
    B_OKClick();
}

void TF_CEP::Cancela1Click() {
    B_CancelaClick();
}
