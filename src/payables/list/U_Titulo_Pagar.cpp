/*
 * Runs the payable-title list: it filters and opens the title query, colours the grid, applies the
 * rules of a title row and starts the detail, the printed list, the cheque request and the
 * receipt. A search or company choice fills the query's parameters and opens it; the before-open
 * step then switches the criteria blocks of the SQL, rewrites the searched one and binds the
 * values again. The detail dialog edits the same Q_TituloPagar, so defaults, checks and refusals
 * sit in that query's events and hold for the list and the detail alike. Refusals leave those
 * events by throwing EAbort. FormCreate must run before the list is used, since it creates the
 * dialogs and keeps the SQL text that searches start from.
 */
#include "payables/list/U_Titulo_Pagar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

#include "forms/EditorSupport.h"
#include "forms/FormParts.h"
#include "forms/U_Preview.h"
#include "frame/U_Funcoes.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/list/ListagemTitulos.h"
#include "payables/list/TituloPagarSql.h"
#include "payables/receipts/U_Titulo_Pagar_DataPagamento.h"
#include "platform/core/DayNumber.h"
#include "platform/core/Errors.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbRadioGroup.h"

using erp::db::Query;
using erp::ui::MsgDlgButtons;
using erp::ui::MsgDlgType;
namespace sql = erp::payables::sql;

namespace {
// The query comes back already open and belongs to the caller. Text goes in first, because the
// parameters looked up by name come from it.
std::unique_ptr<Query> consulta(const QString& texto,
                                std::initializer_list<std::pair<const char*, QVariant>> params) {
    auto q = std::make_unique<Query>();
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SetSQL(texto);
    for (const auto& [nome, valor] : params)
        q->ParamByName(QString::fromLatin1(nome)).SetValue(valor);
    q->Open();
    return q;
}

// Null means either that no row was found or that the first column of the row is null. The
// permission checks before a post rely on this: they read null as "not allowed".
QVariant primeiroValor(const QString& texto, std::initializer_list<std::pair<const char*, QVariant>> params) {
    auto q = consulta(texto, params);
    return q->IsEmpty() ? QVariant() : q->Fields(0)->Value();
}

// Used where the user name is compared in SQL. Fields that record or show the user take
// RetornaUsuarioBanco() unchanged instead.
QString usuarioBanco() {
    return RetornaUsuarioBanco().trimmed().toUpper();
}

// Blanks are not trimmed, so a field holding only spaces counts as filled.
bool vazio(erp::db::Field* f) {
    return f->IsNull() || f->AsString().isEmpty();
}

// Gives the whole day number that the rule functions compare. Day 0 is 30/12/1899, the base the
// emission-date message adds to when it turns a number back into a date.
int diaDe(const QDateTime& d) {
    return int(std::floor(erp::core::DayNumber(d.date())));
}
} // namespace

TF_Titulo_Pagar::TF_Titulo_Pagar(QWidget* parent) : TF_EntryGrid2(parent) {
    setObjectName(QStringLiteral("F_Titulo_Pagar"));
    SetCaption(QStringLiteral("Título a Pagar"));

    auto* filtros = new QWidget(this);
    auto* linha = new QHBoxLayout(filtros);
    CheckBox1 = new QCheckBox(QStringLiteral("Abertos"), filtros);
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("Liquidados"), filtros);
    CheckBox3 = new QCheckBox(QStringLiteral("Vencidos"), filtros);
    CheckBox4 = new QCheckBox(QStringLiteral("PagFor"), filtros);
    ComboBox1 = new QComboBox(filtros);
    // The position of an entry is the search field's number. It selects the block CRITERIO-00 to
    // CRITERIO-13, the operators offered and the parameter that receives the text, so a new entry
    // or another order must be carried into all of them.
    ComboBox1->addItems({"Numero_Titulo", "Sequencial_Titulo_Pagar", "Codigo_Especie", "Numero_Titulo_Banco",
                         "Favorecido", "Nome_Fantasia_Fornecedor", "Data_Emissao", "Data_Vencimento",
                         "Data_Baixa", "Valor", "Código Fornecedor", "No. Ordem Venda",
                         "No. Referência Frigorifico", "No. Referência Cliente"});
    ComboBox2 = new QComboBox(filtros);
    Word_Search = new QLineEdit(filtros);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), filtros);
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), filtros);
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), filtros);
    for (QWidget* w :
         std::initializer_list<QWidget*>{CheckBox1, CheckBox2, CheckBox3, CheckBox4, ComboBox1, ComboBox2,
                                         Word_Search, RadioMaiuscula, RadioMinuscula, RadioIdentico})
        linha->addWidget(w);
    Combo_Empresa = new QComboBox(filtros);
    Combo_Empresa->setObjectName(QStringLiteral("Combo_Empresa"));
    linha->insertWidget(0, Combo_Empresa);
    B_Pesquisa = new QPushButton(QStringLiteral("Pesquisar"), filtros);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    linha->addWidget(B_Pesquisa);
    ClientLayout()->addWidget(filtros);
    DBGrid1 = new erp::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ClientLayout()->addWidget(DBGrid1, 1);
    B_Recibo = erp::forms::addBarButton(ToolBar1, QStringLiteral("B_Recibo"), QStringLiteral("&Recibo"),
                                        QStringLiteral("Imprime o recibo de pagamento"));
    B_Recibo->setVisible(false);
    b_solicitacao = erp::forms::addBarButton(ToolBar1, QStringLiteral("b_solicitacao"),
                                             QStringLiteral("Solicitação de C&heque"), {}, QSize(130, 26));
    b_solicitacao->setVisible(false);
    // Called by hand because the signal is connected only on the next line; without it the
    // operator box would start empty.
    ComboBox1Change();
    QObject::connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    // `clicked` comes from the user and not from setChecked, so the two handlers can set each
    // other's boxes without triggering one another.
    QObject::connect(CheckBox4, &QCheckBox::clicked, this, [this] { CheckBox4Click(); });
    QObject::connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    QObject::connect(B_Pesquisa, &QPushButton::clicked, this, [this] { B_PesquisaClick(); });
    // `activated` fires only on a user's choice. Refilling the box in preencheEmpresas therefore
    // does not reopen the title query.
    QObject::connect(Combo_Empresa, &QComboBox::activated, this, [this] { Combo_EmpresaCloseUp(); });
    QObject::connect(B_Novo, &QToolButton::clicked, this, [this] { B_NovoClick(); });
    QObject::connect(B_Recibo, &QToolButton::clicked, this, [this] { B_ReciboClick(); });
    QObject::connect(b_solicitacao, &QToolButton::clicked, this, [this] { b_solicitacaoClick(); });

    Q_Empresa.DatabaseName = QStringLiteral("Data_Base");
    Q_Empresa.SetSQL(sql::Empresas);
    DSEmpresa.SetDataSet(&Q_Empresa);
    Q_BloqueiaAlteracaoTitulo.DatabaseName = QStringLiteral("Data_Base");
    Q_BloqueiaAlteracaoTitulo.SetSQL(sql::BloqueiaAlteracaoTitulo);
    Q_Sessao.DatabaseName = QStringLiteral("Data_Base");
    Q_Sessao.SetSQL(sql::Sessao);
    // HOJE is read as a date-time in the before-open step, where it becomes the day the row
    // colours compare with.
    Q_Sessao.DeclareFieldType(QStringLiteral("HOJE"), erp::db::FieldType::DateTime);

    UpdateSQL1.InsertSQL.SetText(sql::Insere);
    UpdateSQL1.ModifySQL.SetText(sql::Altera);
    UpdateSQL1.DeleteSQL.SetText(sql::Exclui);
    Q_TituloPagar.DatabaseName = QStringLiteral("Data_Base");
    Q_TituloPagar.SetSQL(sql::TituloPagar);
    Q_TituloPagar.CachedUpdates = true;
    Q_TituloPagar.UpdateObject = &UpdateSQL1;
    Q_TituloPagar.DeclareFieldType(QStringLiteral("P_HOJE"), erp::db::FieldType::DateTime);
    DS_TituloPagar.SetDataSet(&Q_TituloPagar);
    // These events carry the row rules, so they also run when the detail dialog inserts, edits,
    // posts or deletes through this query.
    Q_TituloPagar.BeforeOpen = [this](erp::db::DataSet&) { Q_TituloPagarBeforeOpen(); };
    Q_TituloPagar.AfterOpen = [this](erp::db::DataSet&) { Q_TituloPagarAfterOpen(); };
    Q_TituloPagar.AfterInsert = [this](erp::db::DataSet&) { Q_TituloPagarAfterInsert(); };
    Q_TituloPagar.BeforePost = [this](erp::db::DataSet&) { Q_TituloPagarBeforePost(); };
    Q_TituloPagar.AfterPost = [this](erp::db::DataSet&) { Q_TituloPagarAfterPost(); };
    Q_TituloPagar.AfterEdit = [this](erp::db::DataSet&) { Q_TituloPagarAfterEdit(); };
    Q_TituloPagar.BeforeDelete = [this](erp::db::DataSet&) { Q_TituloPagarBeforeDelete(); };
    montaGrade();
}

// Qt would delete child dialogs only in the base destructor, after this form's query members are
// gone, while the detail's MainTable still points to Q_TituloPagar. Deleting them here keeps the
// query alive for their own destructors. The parent test leaves alone a dialog that belongs to
// another form.
TF_Titulo_Pagar::~TF_Titulo_Pagar() {
    if (F_Titulo_Pagar_DataPagamento && F_Titulo_Pagar_DataPagamento->parent() == this)
        delete F_Titulo_Pagar_DataPagamento.data();
    if (F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->parent() == this)
        delete F_Titulo_Pagar_Detalhe.data();
    FormDestroy();
}

void TF_Titulo_Pagar::FormCreate() {
    TF_EntryGrid2::FormCreate();
    auto* detalhe = new TF_Titulo_Pagar_Detalhe(this);
    // The window flag makes the dialog a separate window although it has a parent; the parent
    // still owns it.
    detalhe->setWindowFlag(Qt::Window);
    F_Titulo_Pagar_Detalhe = detalhe;
    MainTable = &Q_TituloPagar;
    detalhe->LigaLista(this);
    detalhe->AfterConstruction();
    detalhe->MainTable = &Q_TituloPagar;
    auto* prompt = new TF_Titulo_Pagar_DataPagamento(this);
    prompt->setWindowFlag(Qt::Window);
    prompt->AfterConstruction();
    F_Titulo_Pagar_DataPagamento = prompt;
    // "O" means the list has not been shown. FormShow changes it to "T", and from then on the
    // delete rules also refuse titles by origin.
    v_origem = QStringLiteral("O");
    vCapitalGiro = 0;
    // Kept before any open has switched blocks or replaced an operator. Each search starts again
    // from this text.
    sql_titulo_pagar = Q_TituloPagar.SQL().Text();
    Q_BloqueiaAlteracaoTitulo.Close();
    // Loaded for the current company here; B_AlteraClick loads it again for the company of the
    // title being opened.
    Q_BloqueiaAlteracaoTitulo.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(RetornaEmpresaAtual());
    Q_BloqueiaAlteracaoTitulo.Open();
}

// Changing the field always returns the operator to the first one offered, since the one chosen
// before may not exist for the new field. Going from Numero_Titulo to Valor turns "Contendo" into
// "=".
void TF_Titulo_Pagar::ComboBox1Change() {
    ComboBox2->clear();
    ComboBox2->addItems(erp::payables::operadoresDoCampo(ComboBox1->currentIndex()));
    ComboBox2->setCurrentIndex(0);
}

// ---- the query ------------------------------------------------------------------------------------------

void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen() {
    // Rewriting the text drops the parameters of blocks switched off: keep every value by name.
    QHash<QString, QVariant> valores;
    // Names are stored in upper case and looked up the same way at the end, so the spelling in the
    // SQL text does not matter.
    for (int i = 0; i < Q_TituloPagar.ParamCount(); ++i) {
        const auto& p = Q_TituloPagar.GetParams()[i];
        valores.insert(p.Name().toUpper(), p.Value());
    }
    // Read again on each open, so a list left on screen past midnight gets the new day, and a
    // changed viewing right takes effect, at the next open.
    Q_Sessao.Close();
    Q_Sessao.Open();
    const QVariant hoje = Q_Sessao.FieldByName(QStringLiteral("HOJE"))->Value();
    const QVariant usuario = Q_Sessao.FieldByName(QStringLiteral("USUARIO"))->Value();
    const QVariant ve = Q_Sessao.FieldByName(QStringLiteral("VISUALIZA"))->Value();

    erp::payables::PedidoTitulos pedido;
    pedido.aberto = valores.value(QStringLiteral("ABERTO")).toString();
    pedido.liquidado = valores.value(QStringLiteral("LIQUIDADO")).toString();
    pedido.vencido = valores.value(QStringLiteral("VENCIDO")).toString();
    pedido.chave = valores.value(QStringLiteral("CHAVE")).toDouble();
    pedido.empresa = valores.value(QStringLiteral("EMPRESA")).toDouble();
    pedido.retornoPagfor = valores.value(QStringLiteral("RETORNO_PAGFOR")).toInt();
    // A null right counts as no right: the block CRITERIO-U is then switched on and limits the
    // titles by user.
    pedido.veTodosUsuarios = !ve.isNull() && ve.toDouble() != 0;
    // The search box is read here, not in the button's handler. Text left in it therefore also
    // filters an open started by the company box.
    const QString texto = Word_Search->text();
    if (!texto.isEmpty()) {
        pedido.campoPesquisa = ComboBox1->currentIndex();
        pedido.textoPesquisa = texto;
    }
    // The text is rewritten only when the blocks change (a search rewrites its block's operator, so it
    // always starts over).
    m_hoje = hoje.isNull() ? 0 : diaDe(hoje.toDateTime());
    const QStringList ligados = erp::payables::blocosLigados(pedido);
    // A search always starts from the designed statement: an operator written by an earlier open is
    // never rewritten again (a company choice reopens without the search button).
    if (pedido.campoPesquisa >= 0 && !sql_titulo_pagar.isEmpty() &&
        Q_TituloPagar.SQL().Text() != sql_titulo_pagar)
        Q_TituloPagar.SQL().SetText(sql_titulo_pagar);
    // After a search an empty list is remembered. No real list is empty, as CRITERIO-U2 is always
    // on, so the next open without a search finds a difference and sets the blocks afresh. All
    // blocks go off before the chosen ones go on; otherwise those of the previous open would stay.
    if (ligados != m_blocosLigados || pedido.campoPesquisa >= 0) {
        AtivaBlocosSQL(Q_TituloPagar, erp::payables::todosBlocosTitulo(), false);
        AtivaBlocosSQL(Q_TituloPagar, ligados, true);
        m_blocosLigados = pedido.campoPesquisa >= 0 ? QStringList() : ligados;
    }

    if (pedido.campoPesquisa >= 0) {
        const QString marca =
            QStringLiteral("CRITERIO-%1").arg(pedido.campoPesquisa, 2, 10, QLatin1Char('0'));
        const QString operador = ComboBox2->currentText();
        // Each "=" on a line carrying the block's mark is replaced, so such a line may hold no
        // other "=". This also shows why a search needs the kept text: with "<=" a second pass
        // over the same line would turn "<=" into "<<=".
        QStringList linhas = Q_TituloPagar.SQL().Text().split(QLatin1Char('\n'));
        for (QString& l : linhas)
            if (l.contains(marca)) l.replace(QLatin1Char('='), erp::payables::operadorSql(operador));
        Q_TituloPagar.SQL().SetText(linhas.join(QLatin1Char('\n')));
        const auto caso = RadioMaiuscula->isChecked()   ? erp::payables::CasoPesquisa::Maiusculas
                          : RadioMinuscula->isChecked() ? erp::payables::CasoPesquisa::Minusculas
                                                        : erp::payables::CasoPesquisa::Identico;
        // The position is the field number of ComboBox1: entry 4 of the box, "Favorecido", binds
        // FAVORECIDO.
        static const char* const parametros[] = {
            "NUMERO_TITULO", "CHAVE",         "CODIGO_ESPECIE",   "NUMERO_TITULO_BANCO",
            "FAVORECIDO",    "NOME_FANTASIA", "DATA_EMISSAO",     "DATA_VENCIMENTO",
            "DATA_BAIXA",    "VALOR",         "CODIGO_FORNECEDOR"};
        if (pedido.campoPesquisa < int(std::size(parametros))) {
            const QString nome = QString::fromLatin1(parametros[pedido.campoPesquisa]);
            const int c = pedido.campoPesquisa;
            QVariant valor;
            // Key and amount are read in Brazilian notation, "1.234,56" as 1234.56. The key is
            // bound after the blocks were chosen, so if CHAVE was 0 on entry the situation filters
            // still apply to a search by key. Text that is no number throws before the new value
            // is bound.
            if (c == 1 || c == 9) {
                bool ok = false;
                const double n = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto.trimmed(), &ok);
                if (!ok)
                    throw erp::core::EConvertError(
                        QStringLiteral("'%1' is not a valid floating point value").arg(texto));
                valor = n;
            } else if (c >= 6 && c <= 8) {
                const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
                if (!d.isValid())
                    throw erp::core::EConvertError(QStringLiteral("'%1' is not a valid date").arg(texto));
                // The typed day is bound as midnight. The case setting and the "%" wrapping play
                // no part for dates and numbers.
                valor = QDateTime(d, QTime(0, 0));
            } else {
                valor = erp::payables::textoPesquisa(texto, caso, operador);
            }
            valores.insert(nome, valor);
        }
    }
    // Set last so that the session's day and user replace whatever the caller had bound under
    // these names.
    valores.insert(QStringLiteral("HOJE"), hoje);
    valores.insert(QStringLiteral("USUARIO"), usuario);
    // The parameters are fetched anew because the rewriting above may have changed the set. One
    // whose name was not among the kept values is left as it is.
    for (int i = 0; i < Q_TituloPagar.ParamCount(); ++i) {
        auto& p = Q_TituloPagar.GetParams()[i];
        const auto it = valores.constFind(p.Name().toUpper());
        if (it != valores.constEnd()) p.SetValue(*it);
    }
}

// Runs after each open. A name the result does not contain is skipped, so the list of amounts may
// be longer than the query's columns.
void TF_Titulo_Pagar::Q_TituloPagarAfterOpen() {
    // Formats are set here, before any control shows the row: a format changed later is not redrawn.
    for (const char* c : {"VALOR",
                          "VALOR_TITULO",
                          "VALOR_PAGO",
                          "VALOR_LIQUIDO",
                          "DESPESAS",
                          "ABATIMENTO",
                          "DESCONTO",
                          "MULTA",
                          "MORA_DIARIA",
                          "JUROS_MULTA",
                          "JUROS_MORA",
                          "DESCONTO_DIARIO",
                          "VALOR_JUROS",
                          "VALOR_CARTEIRA",
                          "TAXA_BOLETO",
                          "VALOR_ATUALIZADO",
                          "VALOR_ATUALIZADO_DOLAR",
                          "VALOR_TOTAL",
                          "VALOR_LIQUIDO_DOLAR",
                          "VALOR_ABERTO"})
        if (auto* f = Q_TituloPagar.FindField(QString::fromLatin1(c)))
            f->DisplayFormat = QStringLiteral(",0.00");
    // Exchange rates show four decimals, amounts two.
    for (const char* c : {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
        if (auto* f = Q_TituloPagar.FindField(QString::fromLatin1(c)))
            f->DisplayFormat = QStringLiteral(",0.0000");
}

// ---- row rules ------------------------------------------------------------------------------------------

void TF_Titulo_Pagar::Q_TituloPagarAfterInsert() {
    auto f = [this](const char* nome) { return Q_TituloPagar.FieldByName(QString::fromLatin1(nome)); };
    // The key is fixed at insert, not at save, so the checks that run before the post can already
    // look the title up by it.
    f("SEQUENCIAL_TITULO_PAGAR")->SetValue(primeiroValor(sql::ProximaChave, {}));
    QVariant empresa;
    // Company 0 is the list's entry for no particular company and cannot own a title. In that
    // case, or when the company query is closed or empty, the current company is used.
    if (Q_Empresa.Active() && !Q_Empresa.IsEmpty() &&
        Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat() != 0)
        empresa = Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    else
        empresa = RetornaEmpresaAtual();
    f("CODIGO_EMPRESA")->SetValue(empresa);
    f("RAZAO_SOCIAL_EMPRESA")
        ->SetValue(BuscaValorCampo(QStringLiteral("TORQA_FIS.EMPRESA"), QStringLiteral("Razao_social"),
                                   QStringLiteral("CODIGO_EMPRESA"), QString(), empresa));
    const QVariant atual = RetornaEmpresaAtual();
    // The place of collection comes from the parameters of the current company, not of the title's
    // company; without an entry it is the current company itself.
    QVariant local = BuscaValorCampo(QStringLiteral("TORQA_FIN.PARAMETROS"),
                                     QStringLiteral("CODIGO_EMPRESA_LOCAL_TIT_PAGAR"),
                                     QStringLiteral("CODIGO_EMPRESA"), QString(), atual);
    if (local.isNull() || local.toString().isEmpty()) local = atual;
    f("CODIGO_EMPRESA_LOCAL")->SetValue(local);
    f("RAZAO_SOCIAL_LOCAL")
        ->SetValue(BuscaValorCampo(QStringLiteral("TORQA_FIS.EMPRESA"), QStringLiteral("Razao_social"),
                                   QStringLiteral("CODIGO_EMPRESA"), QString(), local));
    f("CODIGO_USUARIO")->SetValue(qlonglong(RetornaCodigoUsuarioBanco()));
    // Origin D is what makes a new title subject to the emission-date window.
    f("ORIGEM")->SetValue(QStringLiteral("D"));
    f("USUARIO_CRIACAO")->SetValue(RetornaUsuarioBanco());
    f("MODALIDADE_PAGAMENTO")->SetValue(QStringLiteral("00"));
    for (const char* c : {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO",
                          "MULTA", "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO",
                          "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
        f(c)->SetValue(0.0);
    // Code and text of the discount type must agree: "P" belongs to "%". Before each post the code
    // is derived again from the text, so changing only the code here would not last.
    f("TIPO_DESCONTO")->SetValue(QStringLiteral("P"));
    f("DESC_TIPO_DESCONTO")->SetValue(QStringLiteral("%"));
    auto especie = consulta(sql::EspeciePadrao, {{"USUARIO", usuarioBanco()}});
    // A user without a default type gets sequence 0 and no code. The post looks the sequence up
    // again from the code, so the user has to choose a type that the permission check accepts.
    if (especie->IsEmpty()) {
        f("SEQUENCIAL_ESPECIE_TITULO")->SetValue(qlonglong(0));
        f("CODIGO_ESPECIE")->Clear();
        f("DESCRICAO_ESPECIE_TITULO")->Clear();
    } else {
        f("SEQUENCIAL_ESPECIE_TITULO")
            ->SetValue(especie->FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))->Value());
        const QVariant codigo = especie->FieldByName(QStringLiteral("CODIGO_ESPECIE"))->Value();
        f("CODIGO_ESPECIE")->SetValue(codigo);
        f("DESCRICAO_ESPECIE_TITULO")
            ->SetValue(BuscaValorCampo(QStringLiteral("TORQA_FIN.ESPECIE_TITULO"),
                                       QStringLiteral("descricao"), QStringLiteral("CODIGO_ESPECIE"),
                                       QString(), codigo));
    }
    // The index follows the company chosen above; with no row both index fields stay as the insert
    // left them.
    auto indice = consulta(sql::IndiceEmpresa, {{"CODIGO_EMPRESA", empresa}});
    if (!indice->IsEmpty()) {
        f("CODIGO_INDICE")->SetValue(indice->Fields(0)->Value());
        f("DESCRICAO_INDICE")->SetValue(indice->Fields(1)->Value());
    }
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
        f(c)->DisplayFormat = f("VALOR")->DisplayFormat;
    // Today is the upper end of the emission window, so the default passes the check. It comes
    // from this computer's clock, whereas the row colours use the database session's day.
    f("DATA_EMISSAO")->SetAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

// Never returns: after the message it throws EAbort, so the lines after a call need no return or
// else. Thrown from a before-post or before-delete event, it stops that operation. The focus moves
// first, and only to a control that can take it.
void TF_Titulo_Pagar::recusa(const QString& mensagem, MsgDlgType tipo, QWidget* foco) {
    erp::ui::dialogs().MessageDlg(mensagem, tipo, MsgDlgButtons::Ok);
    if (foco && erp::forms::podeTerFoco(foco)) foco->setFocus();
    throw erp::core::EAbort();
}

// Null gives 0, which switches the emission window off. A fraction is cut, so 5.9 counts as 5
// days.
int TF_Titulo_Pagar::diasJanelaEmissao() {
    const QVariant n = primeiroValor(sql::JanelaEmissao, {});
    return n.isNull() ? 0 : int(n.toDouble());
}

// Tells whether the current row falls under the emission window: a row being inserted, with origin
// D and a number of days above 0. A closed list gives false.
bool TF_Titulo_Pagar::habilitarDataEmissao() {
    if (!Q_TituloPagar.Active()) return false;
    const auto janela =
        erp::payables::janelaEmissao(Q_TituloPagar.State() == erp::db::DataSetState::Insert,
                                     Q_TituloPagar.FieldByName(QStringLiteral("ORIGEM"))->AsString(),
                                     diasJanelaEmissao(), diaDe(QDateTime::currentDateTime()));
    return janela.aplica;
}

// Fills in derived fields and checks the row, in an order that matters, as some checks use values
// set just before. Each refusal throws, so the first one found is the only one shown and the row
// is not posted. Fields changed before a refusal keep their new value in the row being edited.
void TF_Titulo_Pagar::Q_TituloPagarBeforePost() {
    auto f = [this](const char* nome) { return Q_TituloPagar.FieldByName(QString::fromLatin1(nome)); };
    TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe;
    const bool inserindo = Q_TituloPagar.State() == erp::db::DataSetState::Insert;

    if (vazio(f("MODALIDADE_PAGAMENTO"))) f("MODALIDADE_PAGAMENTO")->SetValue(QStringLiteral("00"));
    if (vazio(f("RAZAO_SOCIAL_FORNECEDOR")))
        recusa(QStringLiteral("Fornecedor inexistente ou inativo!"), MsgDlgType::Error);
    // The sequence is always derived from the type code, whatever the row held. The permission
    // check further down uses this sequence and so must stay after this step.
    f("SEQUENCIAL_ESPECIE_TITULO")
        ->SetValue(BuscaValorCampo(
            QStringLiteral("TORQA_FIN.ESPECIE_TITULO"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
            QStringLiteral("CODIGO_ESPECIE"), QString(), f("CODIGO_ESPECIE")->Value()));
    f("FAVORECIDO")
        ->SetValue(primeiroValor(sql::Favorecido,
                                 {{"SEQUENCIAL_TITULO_PAGAR", f("SEQUENCIAL_TITULO_PAGAR")->Value()}}));
    // Both ways out of this branch stop the post: "AB1" ends in the conversion error, "123" in the
    // refusal.
    if (f("ORIGEM")->AsString() == QLatin1String("C")) {
        bool ok = false;
        const qlonglong matricula = f("DOCUMENTO")->AsString().trimmed().toLongLong(&ok);
        if (!ok)
            throw erp::core::EConvertError(
                QStringLiteral("'%1' is not a valid integer value").arg(f("DOCUMENTO")->AsString()));
        (void)matricula;
        // The academic tables are not part of this installation: no enrolment belongs to the company.
        recusa(QStringLiteral("A matrícula informada não pertence a mesma empresa do título!"),
               MsgDlgType::Error);
    }
    // Checked only while the detail has cost rows loaded. The first column is the limit in days,
    // the second the title's own value: with a limit of 90, 91 is refused and 90 passes. A limit
    // of 0 or less means no limit.
    if (d && d->Q_Custo_Titulo_Pagar.Active() && !d->Q_Custo_Titulo_Pagar.IsEmpty()) {
        auto q = consulta(sql::DiasVencimentoFuturo,
                          {{"DATA_VENCIMENTO", f("DATA_VENCIMENTO")->Value()},
                           {"DATA_EMISSAO", f("DATA_EMISSAO")->Value()},
                           {"CODIGO_EMPRESA_LOCAL", f("CODIGO_EMPRESA_LOCAL")->Value()}});
        if (!q->IsEmpty()) {
            const double limite = q->Fields(0)->AsFloat();
            if (limite > 0 && q->Fields(1)->AsFloat() > limite)
                recusa(
                    QStringLiteral("Data vencimento maior que %1 dias!").arg(VarToStr(q->Fields(0)->Value())),
                    MsgDlgType::Information);
        }
    }
    {
        // No row lets the title pass. The supplier's own status is tested first, then, if the
        // supplier is linked to an entity, that entity's.
        auto q = consulta(sql::SituacaoFornecedor, {{"CODIGO_FORNECEDOR", f("CODIGO_FORNECEDOR")->Value()}});
        if (!q->IsEmpty()) {
            if (q->Fields(0)->AsString() == QLatin1String("I"))
                recusa(QStringLiteral("ATENÇÃO: Este fornecedor está inativo !"), MsgDlgType::Error);
            if (!q->Fields(1)->IsNull() && EntidadeAtiva(q->Fields(1)->AsFloat()) == 0)
                recusa(QStringLiteral(
                           "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro "
                           "de Entidades! "),
                       MsgDlgType::Error);
        }
    }
    // Origin T needs a contract unless one of the two exchange-contract fields is filled. The
    // contract must exist; one without a supplier fits any title, otherwise its supplier must be
    // the title's.
    if (f("ORIGEM")->AsString() == QLatin1String("T") && f("CONTRATO_CAMBIO")->AsFloat() == 0 &&
        f("ID_CONTRATO_CAMBIO")->AsFloat() == 0) {
        if (f("ID_CONTRATO")->AsFloat() == 0)
            recusa(QStringLiteral("É necessário informar o contrato !"), MsgDlgType::Warning);
        auto q = consulta(sql::ContratoFornecedor, {{"ID_CONTRATO", f("ID_CONTRATO")->Value()}});
        if (q->IsEmpty() ||
            (!q->Fields(0)->IsNull() && q->Fields(0)->AsFloat() != f("CODIGO_FORNECEDOR")->AsFloat()))
            recusa(QStringLiteral("Este contrato não pertence a este fornecedor !"), MsgDlgType::Warning);
    }
    {
        // The rebate is the sum of the stored occurrences, so a value typed into the field is
        // overwritten. No occurrences count as 0. The field is set only when it differs or is
        // null, which avoids marking an unchanged value as modified.
        const QVariant soma = primeiroValor(
            sql::Ocorrencias, {{"SEQUENCIAL_TITULO_PAGAR", f("SEQUENCIAL_TITULO_PAGAR")->Value()}});
        const double abatimento = soma.isNull() ? 0 : soma.toDouble();
        if (f("ABATIMENTO")->IsNull() || f("ABATIMENTO")->AsFloat() != abatimento)
            f("ABATIMENTO")->SetValue(abatimento);
    }
    // The title's company and its place of collection are tested separately with the same
    // statement, so a user needs permission for both.
    if (primeiroValor(sql::ValidaEmpresa, {{"CODIGO_EMPRESA", f("CODIGO_EMPRESA")->Value()}}).isNull())
        recusa(QStringLiteral("Empresa não permitida para este usuário! "), MsgDlgType::Error);
    if (primeiroValor(sql::ValidaEmpresa, {{"CODIGO_EMPRESA", f("CODIGO_EMPRESA_LOCAL")->Value()}}).isNull())
        recusa(QStringLiteral("Local de Cobrança não permitido para este usuário! "), MsgDlgType::Error);
    if (f("DESCONTO")->AsFloat() != 0 && f("DATA_DESCONTO")->IsNull())
        recusa(QStringLiteral(
                   "Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. "
                   "Por favor, verifique!"),
               MsgDlgType::Error, d ? d->DBDateEdit4 : nullptr);
    if (primeiroValor(sql::EspecieUsuario,
                      {{"ID_ESPECIE", f("SEQUENCIAL_ESPECIE_TITULO")->Value()}, {"USUARIO", usuarioBanco()}})
            .isNull())
        recusa(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"),
               MsgDlgType::Error, d ? d->DBEdit15 : nullptr);
    f("TIPO_DESCONTO")->SetValue(erp::payables::tipoDescontoDe(f("DESC_TIPO_DESCONTO")->AsString()));
    {
        // Evaluated again at the post because the date may have been changed since the insert.
        // With today as day 45000 and 5 days, the message names 10/03/2023 and 15/03/2023. A date
        // inside the window also locks the date box.
        const auto janela = erp::payables::janelaEmissao(
            inserindo, f("ORIGEM")->AsString(), diasJanelaEmissao(), diaDe(QDateTime::currentDateTime()));
        if (janela.aplica) {
            if (erp::payables::dentroDaJanela(janela, diaDe(f("DATA_EMISSAO")->AsDateTime()))) {
                if (d) HabilitaEdicaoCampo(d->DBDateEdit1, false);
            } else {
                const QString de =
                    QDate(1899, 12, 30).addDays(janela.de).toString(QStringLiteral("dd/MM/yyyy"));
                const QString ate =
                    QDate(1899, 12, 30).addDays(janela.ate).toString(QStringLiteral("dd/MM/yyyy"));
                // The dialog is called directly, not through recusa, because it carries a caption
                // of its own; the throw below does the rest.
                erp::ui::dialogs().MessageDlg(
                    QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre ") + de +
                        QStringLiteral(" e ") + ate,
                    MsgDlgType::Warning, MsgDlgButtons::Ok, QStringLiteral("Atenção"));
                throw erp::core::EAbort();
            }
        }
    }
    // The bank account depends on supplier and payee together. Without a payee it is cleared, so
    // the account of an earlier choice cannot remain on the title.
    if (f("CODIGO_FAVORECIDO")->AsFloat() == 0) {
        f("ID_CONTA_CORRENTE_ENTIDADE")->Clear();
    } else {
        f("ID_CONTA_CORRENTE_ENTIDADE")
            ->SetValue(primeiroValor(sql::ContaFavorecido,
                                     {{"CODIGO_FORNECEDOR", f("CODIGO_FORNECEDOR")->Value()},
                                      {"CODIGO_FAVORECIDO", f("CODIGO_FAVORECIDO")->Value()}}));
        // The stored payee is read again and compared with the row. A change is refused only if
        // payment approval is in use, the second column is "A" and the third is 1; a title with no
        // stored row passes. A new title has nothing to compare with.
        if (!inserindo) {
            auto q = consulta(sql::FavorecidoAprovado,
                              {{"SEQUENCIAL_TITULO_PAGAR", f("SEQUENCIAL_TITULO_PAGAR")->Value()}});
            const bool mudou = q->IsEmpty() || q->Fields(0)->AsFloat() != f("CODIGO_FAVORECIDO")->AsFloat();
            if (mudou && !q->IsEmpty() &&
                LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toDouble() == 1 &&
                q->Fields(1)->AsString() == QLatin1String("A") && q->Fields(2)->AsFloat() == 1)
                recusa(
                    QStringLiteral(
                        "Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário "
                        "desfaça o processo de aprovação!"),
                    MsgDlgType::Error);
        }
    }
}

// Only ever disables choices, it enables none again. A normal title loses C, O and A without the
// academic setting, and O, L and A with it. Origin O locks the whole group instead of the one
// entry.
void TF_Titulo_Pagar::HabilitaOrigens() {
    TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe;
    if (!d || !Q_TituloPagar.Active()) return;
    const bool academico = LeConfiguracao(QStringLiteral("UTILIZA_ACADEMICO")).toDouble() == 1;
    const QString origem = Q_TituloPagar.FieldByName(QStringLiteral("ORIGEM"))->AsString();
    // An origin the group does not offer gives a negative index and is skipped.
    auto item = [&](const char* o, bool on) {
        const int i = erp::payables::indiceOrigem(QString::fromLatin1(o), academico);
        if (i >= 0) d->RG_Origem->SetItemEnabled(i, on);
    };
    if (origem == QLatin1String("O")) {
        d->RG_Origem->setEnabled(false);
    } else {
        item(academico ? "O" : "C", false);
    }
    item(academico ? "L" : "O", false);
    item("A", false);
    d->desabilita_origem_avulso();
}

void TF_Titulo_Pagar::Q_TituloPagarAfterPost() {
    if (TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe) {
        // The cost rows follow the title's post, when its final values are known.
        d->GeraCustoTituloPagar();
        // With data replication in use, the company can no longer be changed once the title has
        // been posted with one.
        if (LeConfiguracao(QStringLiteral("UTILIZA_REPLICACAO_DADOS")).toDouble() == 1 &&
            !Q_TituloPagar.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->IsNull()) {
            d->DBEdit20->SetReadOnly(true);
            d->b_Empresa->setEnabled(false);
        }
    }
    HabilitaOrigens();
}

void TF_Titulo_Pagar::Q_TituloPagarAfterEdit() {
    Q_TituloPagar.FieldByName(QStringLiteral("VALOR_LIQUIDO"))->DisplayFormat =
        QStringLiteral("##,###,##0.00");
    HabilitaOrigens();
    // The row in the list may be older than the database, so status and due date are read again
    // when editing starts. Without this the detail would show, and could write back, outdated
    // values. If the title is no longer stored the row is left as it is.
    auto q = consulta(sql::SituacaoGravada,
                      {{"SEQUENCIAL_TITULO_PAGAR",
                        Q_TituloPagar.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value()}});
    if (q->IsEmpty()) return;
    Q_TituloPagar.FieldByName(QStringLiteral("SITUACAO_APROVACAO"))->SetValue(q->Fields(0)->Value());
    Q_TituloPagar.FieldByName(QStringLiteral("SITUACAO"))->SetValue(q->Fields(1)->Value());
    auto* venc = Q_TituloPagar.FieldByName(QStringLiteral("DATA_VENCIMENTO"));
    // Written only when different, so an unchanged due date is not marked as modified.
    if (venc->Value() != q->Fields(2)->Value()) venc->SetValue(q->Fields(2)->Value());
}

// ---- actions --------------------------------------------------------------------------------------------

void TF_Titulo_Pagar::B_AlteraClick() {
    TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe;
    if (!d || !Q_TituloPagar.Active() || Q_TituloPagar.IsEmpty()) return;
    // A title with neither approval nor check mark can be edited. These two counts come from the
    // grid's row, as loaded by the last open.
    bool editavel = Q_TituloPagar.FieldByName(QStringLiteral("EXISTE_APROVACAO"))->AsFloat() <= 0 &&
                    Q_TituloPagar.FieldByName(QStringLiteral("EXISTE_VISTO"))->AsFloat() <= 0;
    // An approved or checked title may still be edited if the setting of its own company allows
    // it. No row for the company, or 0, means no.
    if (!editavel) {
        Q_BloqueiaAlteracaoTitulo.Close();
        Q_BloqueiaAlteracaoTitulo.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            .SetValue(Q_TituloPagar.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        Q_BloqueiaAlteracaoTitulo.Open();
        editavel =
            !Q_BloqueiaAlteracaoTitulo.IsEmpty() && Q_BloqueiaAlteracaoTitulo.Fields(0)->AsFloat() != 0;
    }
    if (editavel) {
        // The flag tells the detail whether it opens for editing, 1, or for viewing only, 0.
        // Instalments are offered for new titles only, hence the disabled button.
        d->AtivaOuDesativa = 1;
        d->b_parcela->setEnabled(false);
        d->AlteraRegistro(Q_TituloPagar);
    } else {
        d->AtivaOuDesativa = 0;
        // Showing the dialog directly passes no query, unlike AlteraRegistro, so the table is
        // assigned here.
        d->MainTable = &Q_TituloPagar;
        d->ShowModal();
    }
}

// ---- the list as a screen -------------------------------------------------------------------------------

void TF_Titulo_Pagar::montaGrade() {
    using erp::ui::GridColumn;
    std::vector<GridColumn> colunas;
    const std::pair<const char*, const char*> campos[] = {
        {"CODIGO_EMPRESA", "Empresa"},
        {"SEQUENCIAL_TITULO_PAGAR", "Chave"},
        {"CODIGO_ESPECIE", "Espécie"},
        {"NUMERO_TITULO", "Número"},
        {"CODIGO_FORNECEDOR", "Fornecedor"},
        {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido"},
        {"DATA_VENCIMENTO", "Vencimento"},
        {"CIFRA", "Moeda"},
        {"VALOR", "Valor"},
        {"SITUACAO", "Situação"},
        {"RETORNO", "PagFor"},
        {"VALOR_ATUALIZADO", "Valor Atualizado"},
        {"VALOR_PAGO", "Valor Pago"},
        {"NUMERO_TITULO_BANCO", "Nº Título Banco"},
        {"DATA_VENCIMENTO_ORIGINAL", "Vencto Original"},
        {"DATA_BAIXA", "Liquidação"},
        {"CODIGO_TIPO_BAIXA", "Tipo Baixa"},
        {"DESCRICAO_MODALIDADE_PAGAMENTO", "Modalidade Pagamento"},
        {"Codigo_Banco_Pagamento", "Banco Pagamento"},
        {"Codigo_Agencia_Pagamento", "Agência Pagamento"},
        {"Numero_Conta_Pagamento", "Conta Corrente Pagamento"},
        {"Documento_Pagamento", "Documento Pagamento"},
        {"NUMERO_ORDEM_VENDA", "No. Ordem Venda"},
        {"NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico"},
        {"NUMERO_REFERENCIA_CLIENTE", "No. Frigorífico Cliente"},
    };
    for (const auto& [campo, titulo] : campos) {
        GridColumn c;
        c.fieldName = QString::fromLatin1(campo);
        c.caption = QString::fromUtf8(titulo);
        c.readOnly = true;
        colunas.push_back(c);
    }
    // Index 10 is the "PagFor" column, counted from 0 in the table above. Inserting a column
    // before it means changing this number.
    colunas[10].width = 40;
    colunas[10].alignment = Qt::AlignCenter;
    DBGrid1->setDataSource(&DS_TituloPagar);
    DBGrid1->setColumns(std::move(colunas));
    DBGrid1->setReadOnly(true);
    DBGrid1->setMultiSelect(true);
    // The hook reads the painted row from the grid's model, not from the query's current record,
    // which may be another row. A selected row turns white only while the grid has the focus.
    DBGrid1->setCellColorHook([this](int row, erp::db::Field*, erp::ui::CellColors& cores) {
        if (cores.selected && DBGrid1->hasFocus()) {
            cores.foreground = Qt::white;
            return;
        }
        const auto* m = DBGrid1->dataModel();
        const QVariant baixa = m->valueAt(row, QStringLiteral("DATA_BAIXA"));
        QVariant vencimento = m->valueAt(row, QStringLiteral("DATA_VENCIMENTO"));
        // The rule expects a day number. A date-time converts to the number 0, which would make
        // each open title with a due date look overdue.
        if (vencimento.typeId() == QMetaType::QDateTime) vencimento = double(diaDe(vencimento.toDateTime()));
        switch (erp::payables::corDoTitulo(!baixa.isNull() && baixa.isValid(), vencimento, m_hoje)) {
        case erp::payables::CorTitulo::Vermelho:
            cores.foreground = Qt::red;
            break;
        case erp::payables::CorTitulo::Azul:
            cores.foreground = Qt::blue;
            break;
        case erp::payables::CorTitulo::Padrao:
            break;
        }
    });
    QObject::connect(DBGrid1, &erp::ui::DbGrid::recordDoubleClicked, this, [this] { B_AlteraClick(); });
}

// The code is kept as the item's data and the name as its text. The entry with code 0, all
// companies, is preselected; without one the first entry is taken. With no companies at all
// nothing is selected, which the search treats as 0.
void TF_Titulo_Pagar::preencheEmpresas() {
    Q_Empresa.Close();
    Q_Empresa.Open();
    Combo_Empresa->clear();
    for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next())
        Combo_Empresa->addItem(Q_Empresa.Fields(1)->AsString(), Q_Empresa.Fields(0)->Value());
    const int todas = Combo_Empresa->findData(0);
    Combo_Empresa->setCurrentIndex(todas < 0 ? 0 : todas);
}

void TF_Titulo_Pagar::FormShow() {
    // The companies are loaded before the search, because the search reads its company from this
    // box.
    preencheEmpresas();
    ComboBox1->setCurrentIndex(0);
    ComboBox1Change();
    B_PesquisaClick();
    B_Recibo->setVisible(LeConfiguracao(QStringLiteral("Recibo_Titulo_Pagar")).toDouble() == 1);
    titulo = 0;
    utiliza_devolucao = 0;
    v_CadastroContrato = 0;
    // From here on the delete rules know that the list is on screen and protect titles created by
    // other screens.
    v_origem = QStringLiteral("T");
    TF_EntryGrid2::FormShow();
    // The base list starts without printing; this one prints its own list.
    B_Print->setEnabled(true);
    Imprime1->setEnabled(true);
}

void TF_Titulo_Pagar::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    // F9 searches like the button and is not passed on to the base form.
    if (key == Qt::Key_F9) {
        B_PesquisaClick();
        return;
    }
    TF_EntryGrid2::FormKeyDown(key, shift);
}

// The company box, the user and the situation boxes into the query's parameters.
void TF_Titulo_Pagar::ligaParametrosDaLista() {
    auto& q = Q_TituloPagar;
    // 0 stands for all companies: the company block is switched on only for another value.
    const QVariant empresa = Combo_Empresa->currentIndex() < 0 ? QVariant(0) : Combo_Empresa->currentData();
    q.ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa.isNull() ? QVariant(0) : empresa);
    q.ParamByName(QStringLiteral("USUARIO")).SetValue(usuarioBanco());
    // Clears a key bound by an earlier search. Left in place, it would make the next open select
    // by that key and drop the situation filters.
    q.ParamByName(QStringLiteral("CHAVE")).SetValue(0);
    auto sn = [](QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };
    // The three letters together choose the situation blocks: with the boxes as they start, S, N
    // and N give blocks A and B.
    q.ParamByName(QStringLiteral("ABERTO")).SetValue(sn(CheckBox1));
    q.ParamByName(QStringLiteral("LIQUIDADO")).SetValue(sn(CheckBox2));
    q.ParamByName(QStringLiteral("VENCIDO")).SetValue(sn(CheckBox3));
}

void TF_Titulo_Pagar::B_PesquisaClick() {
    erp::forms::WaitCursor espera;
    Q_TituloPagar.Close();
    // The text is restored before the parameters are set, as a rewritten text may lack some of
    // them.
    Q_TituloPagar.SQL().SetText(sql_titulo_pagar.isEmpty() ? sql::TituloPagar : sql_titulo_pagar);
    // The restored text has none of the remembered switching. Unless the memory is cleared, an
    // equal list of blocks would make the before-open step skip switching them.
    m_blocosLigados.clear();
    ligaParametrosDaLista();
    // Bound here only. Choosing a company reads the three situation boxes again but not PagFor,
    // whose change waits for the next search.
    Q_TituloPagar.ParamByName(QStringLiteral("RETORNO_PAGFOR")).SetValue(CheckBox4->isChecked() ? 1 : 0);
    Q_TituloPagar.Open();
}

// Reopens without restoring the text; the before-open step does that itself if the search box
// holds text.
void TF_Titulo_Pagar::Combo_EmpresaCloseUp() {
    Q_TituloPagar.Close();
    ligaParametrosDaLista();
    Q_TituloPagar.Open();
}

// Unchecking changes nothing else. Checking gives open S, settled N and overdue S, so the next
// search runs with the blocks R and A. The values in braces must follow the field order of
// Situacao.
void TF_Titulo_Pagar::CheckBox4Click() {
    if (!CheckBox4->isChecked()) return;
    const auto s = erp::payables::marcaPagfor(
        {CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked(), CheckBox4->isChecked()});
    CheckBox1->setChecked(s.abertos);
    CheckBox2->setChecked(s.liquidados);
    CheckBox3->setChecked(s.vencidos);
}

// Runs for checking and unchecking alike: either click takes the mark off PagFor.
void TF_Titulo_Pagar::CheckBox2Click() {
    const auto s = erp::payables::clicaLiquidados(
        {CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked(), CheckBox4->isChecked()});
    CheckBox4->setChecked(s.pagfor);
}

void TF_Titulo_Pagar::B_NovoClick() {
    TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe;
    if (!d) return;
    d->AtivaOuDesativa = 1;
    // Enabled again here because B_AlteraClick disables it on the same dialog.
    d->b_parcela->setEnabled(true);
    d->NovoRegistro(Q_TituloPagar);
}

void TF_Titulo_Pagar::B_ExcluiClick() {
    TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe;
    if (!d || !Q_TituloPagar.Active() || Q_TituloPagar.IsEmpty()) return;
    d->AtivaOuDesativa = 1;
    // The refusal rules are not tested here: they run in the query's before-delete event, which
    // also covers deletes started elsewhere.
    d->ExcluiRegistro(Q_TituloPagar);
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeDelete() {
    // Read at the operation: the grid's row may be older than another workstation's approval.
    const QVariant chave = Q_TituloPagar.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    erp::payables::ExclusaoTitulo t;
    t.listaMostrada = v_origem != QLatin1String("O");
    const QVariant origem = primeiroValor(sql::OrigemGravada, {{"SEQUENCIAL_TITULO_PAGAR", chave}});
    // If no origin is stored, the one in the row decides.
    t.origem =
        origem.isNull() ? Q_TituloPagar.FieldByName(QStringLiteral("ORIGEM"))->AsString() : origem.toString();
    t.aprovacaoPagamento = LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toDouble() == 1;
    // The counts are read only when approval is in use and otherwise stay 0. The columns must come
    // in the order approved, checked, refused.
    if (t.aprovacaoPagamento) {
        auto q = consulta(sql::AprovacoesTitulo, {{"SEQUENCIAL_TITULO_PAGAR", chave}});
        t.aprovados = q->Fields(0)->AsInteger();
        t.vistados = q->Fields(1)->AsInteger();
        t.reprovados = q->Fields(2)->AsInteger();
    }
    const QString recusa = erp::payables::recusaExclusao(t);
    if (recusa.isEmpty()) return;
    erp::ui::dialogs().MessageDlg(recusa, MsgDlgType::Information, MsgDlgButtons::Ok);
    throw erp::core::EAbort();
}

namespace {
// Takes the state of the boxes at the moment of printing, not that of the last search. The company
// is the text shown in the box, empty when nothing is selected.
erp::payables::CabecalhoListagem cabecalhoDe(TF_Titulo_Pagar& l) {
    erp::payables::CabecalhoListagem c;
    c.abertos = l.CheckBox1->isChecked();
    c.liquidados = l.CheckBox2->isChecked();
    c.vencidos = l.CheckBox3->isChecked();
    c.pagfor = l.CheckBox4->isChecked();
    const int i = l.Combo_Empresa->currentIndex();
    c.empresa = i < 0 ? QString() : l.Combo_Empresa->itemText(i);
    c.usuario = QStringLiteral("Usuário: ") + RetornaUsuarioBanco();
    c.logotipo = RetornaLogotipoEmpresa();
    return c;
}
} // namespace

void TF_Titulo_Pagar::B_PrintClick() {
    if (!Q_TituloPagar.Active()) return;
    // Prints the rows of the open query as they stand, with no new search. The report must live
    // until the preview returns, which the local variable ensures.
    erp::payables::ListagemTitulos listagem(&Q_TituloPagar, cabecalhoDe(*this));
    setEnabled(false);
    // Enables the form again on the way out, even if the preview throws; otherwise the list would
    // stay locked.
    struct Reabilita {
        TF_Titulo_Pagar* l;
        ~Reabilita() { l->setEnabled(true); }
    } reabilita{this};
    erp::forms::ShowInPreview(listagem.relatorio());
}

// Prints the same report to a file without the preview. Unlike B_PrintClick it does not test that
// the query is open, so the caller has to see to that.
QString TF_Titulo_Pagar::GravaListagemPdf(const QString& arquivo) {
    erp::payables::ListagemTitulos listagem(&Q_TituloPagar, cabecalhoDe(*this));
    return erp::report::print(listagem.relatorio(), erp::report::Device::PDFFile, arquivo);
}

// Reads the keys from the grid's model, so the query's current record does not move. No selection
// gives an empty list.
QList<QVariant> TF_Titulo_Pagar::chavesSelecionadas() {
    QList<QVariant> chaves;
    const auto* m = DBGrid1->dataModel();
    for (int linha : DBGrid1->selectedRows())
        chaves << m->valueAt(linha, QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    return chaves;
}

void TF_Titulo_Pagar::b_solicitacaoClick() {
    if (!Q_TituloPagar.Active() || Q_TituloPagar.IsEmpty()) return;
    const QList<QVariant> chaves = chavesSelecionadas();
    // Nothing selected: nothing printed, nothing marked.
    if (chaves.isEmpty()) return;
    // Three selected titles give ":K0, :K1, :K2". The list fills the placeholder in both
    // statements, and the keys are bound as values rather than written into the text.
    QStringList marcas;
    for (int i = 0; i < chaves.size(); ++i)
        marcas << QStringLiteral(":K%1").arg(i);
    // Used for the report and for the marking alike, so exactly the titles asked for in the print
    // are the ones marked.
    auto liga = [&](Query& q) {
        for (int i = 0; i < chaves.size(); ++i)
            q.ParamByName(QStringLiteral("K%1").arg(i)).SetValue(chaves[i]);
    };
    Query cheques;
    cheques.DatabaseName = QStringLiteral("Data_Base");
    cheques.SetSQL(sql::SolicitacaoCheque.arg(marcas.join(QStringLiteral(", "))));
    liga(cheques);
    cheques.Open();
    erp::payables::SolicitacaoCheque relatorio(&cheques);
    // Printed first: a request that did not reach the printer marks nothing.
    if (imprimeSolicitacao)
        imprimeSolicitacao(relatorio.relatorio());
    else
        erp::report::print(relatorio.relatorio(), erp::report::Device::Printer);
    // Reached only if printing returned normally; an exception above leaves the titles unmarked.
    Query marca;
    marca.DatabaseName = QStringLiteral("Data_Base");
    marca.SetSQL(sql::MarcaPedidoCheque.arg(marcas.join(QStringLiteral(", "))));
    liga(marca);
    marca.ExecSQL();
}

void TF_Titulo_Pagar::B_ReciboClick() {
    if (!Q_TituloPagar.Active() || Q_TituloPagar.IsEmpty() || !F_Titulo_Pagar_DataPagamento) return;
    const QVariant atual = Q_TituloPagar.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    const QList<QVariant> chaves = chavesSelecionadas();
    bool atualSelecionado = false;
    // Keys are compared as numbers because the grid and the field may hold them in different
    // types. The current row has to be among the selected ones: it supplies the receipt's company
    // and title number.
    for (const QVariant& c : chaves)
        if (c.toDouble() == atual.toDouble()) atualSelecionado = true;
    if (!atualSelecionado) {
        erp::ui::dialogs().MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Título(s) !"),
                                      MsgDlgType::Information, MsgDlgButtons::Ok);
        DBGrid1->setFocus();
        return;
    }
    // All selected keys go into one request, while company and number come from the current row
    // alone.
    PedidoRecibo pedido;
    pedido.chaves = chaves;
    pedido.chaveAtual = atual;
    pedido.empresa = Q_TituloPagar.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    pedido.numeroAtual = Q_TituloPagar.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
    F_Titulo_Pagar_DataPagamento->ImprimeRecibo(pedido);
}
