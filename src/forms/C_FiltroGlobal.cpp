/*
 * Lets the user write an SQL condition and choose an ordering, and turns both into a new statement
 * for a list query. Filtro loads the list's parameters and field names, then shows the form or
 * runs the OK handler directly. The buttons append text to MemoWhere or move names between the two
 * ordering lists. B_OKClick joins these with SQL_MAINTABLE and CONDICAO_EXTRA, tries the result on
 * Query1 and leaves it in ResultCommand, which Filtro returns. SQL_MAINTABLE and CONDICAO_EXTRA
 * must therefore be set before Filtro is called.
 */
#include "forms/C_FiltroGlobal.h"

#include <QVBoxLayout>
#include <stdexcept>

#include "forms/BrowseEditRules.h"
#include "forms/C_Global_Form5.h"
#include "forms/FiltroSql.h"
#include "forms/FormParts.h"
#include "forms/LayoutBuilder.h"
#include "forms/ScreenKit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"

using erp::ui::connectHandler;
using erp::ui::dialogs;
using erp::ui::MsgDlgButtons;
using erp::ui::MsgDlgType;

namespace {

// The dialog's own result is not looked at. The text starts empty, so a dialog that leaves it
// untouched gives an empty text, on which Expressao and ExpressaoLike add nothing.
QString pergunta(const QString& titulo) {
    QString valor;
    dialogs().InputQuery(titulo, QString(), valor);
    return valor;
}

} // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QWidget* parent) : erp::ui::TForm(parent) {
    setObjectName(QStringLiteral("F_FiltroGlobal"));
    SetCaption(QStringLiteral("Filtro"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // Has to run before the handlers are connected: this constructor uses B_OK and B_Cancela
    // further down and relies on the helper to create them.
    QVBoxLayout* client = erp::forms::buildOkCancelBar(this);

    using namespace erp::forms;
    using namespace erp::forms::layout;
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    client->addWidget(PageControl1, 1);

    // Selection criterion
    TabCriterio = named(new QWidget(PageControl1), "TabCriterio");
    ListFieldWhere = listBox(TabCriterio, "ListFieldWhere", true);
    MemoWhere = named(new QPlainTextEdit(TabCriterio), "MemoWhere");
    B_Limpar = pushButton(TabCriterio, "B_Limpar", QStringLiteral("&Limpar"));
    B_Restaurar = pushButton(TabCriterio, "B_Restaurar", QStringLiteral("&Restaurar"));
    GroupOperadores = groupBox(TabCriterio, "GroupOperadores", QStringLiteral("Operadores"));
    QWidget* g = GroupOperadores;
    B_Igual = pushButton(g, "B_Igual", QStringLiteral("="), QStringLiteral("Igual"));
    B_Diferente = pushButton(g, "B_Diferente", QStringLiteral("<>"), QStringLiteral("Diferente"));
    B_Menor = pushButton(g, "B_Menor", QStringLiteral("<"), QStringLiteral("Menor"));
    B_Maior = pushButton(g, "B_Maior", QStringLiteral(">"), QStringLiteral("Maior"));
    B_MenorIgual = pushButton(g, "B_MenorIgual", QStringLiteral("<="), QStringLiteral("Menor ou Igual"));
    B_MaiorIgual = pushButton(g, "B_MaiorIgual", QStringLiteral(">="), QStringLiteral("Maior ou Igual"));
    B_AbreParenteses =
        pushButton(g, "B_AbreParenteses", QStringLiteral("("), QStringLiteral("Abre Parênteses"));
    B_FechaParenteses =
        pushButton(g, "B_FechaParenteses", QStringLiteral(")"), QStringLiteral("Fecha Parênteses"));
    B_E = pushButton(g, "B_E", QStringLiteral("E"));
    B_OU = pushButton(g, "B_OU", QStringLiteral("OU"));
    B_Iniciado = pushButton(g, "B_Iniciado", QStringLiteral("Iniciado por"));
    B_Contendo = pushButton(g, "B_Contendo", QStringLiteral("Contendo"));
    B_Finalizado = pushButton(g, "B_Finalizado", QStringLiteral("Finalizado por"));
    B_Periodo = pushButton(g, "B_Periodo", QStringLiteral("Período"));

    // Ordering
    TabClassificacao = named(new QWidget(PageControl1), "TabClassificacao");
    ListFieldOrder = listBox(TabClassificacao, "ListFieldOrder", true);
    ListFieldOrderSelect = listBox(TabClassificacao, "ListFieldOrderSelect", false);
    B_adiciona = pushButton(TabClassificacao, "B_adiciona", QStringLiteral("&Adiciona >>"));
    B_Remove = pushButton(TabClassificacao, "B_Remove", QStringLiteral("<< &Remove"));
    ckDesc = named(new QCheckBox(QStringLiteral("Decrescente"), TabClassificacao), "ckDesc");

    Tabs(PageControl1,
         {Tab(TabCriterio, "Critério de Seleção",
              Grid{"Campos disponíveis", "Critério", br, Span(1, 2, ListFieldWhere), MemoWhere,
                   Span(1, 2,
                        Group(GroupOperadores,
                              Grid{B_Igual,      B_Diferente,  br, B_Menor,          B_Maior,           br,
                                   B_MenorIgual, B_MaiorIgual, br, B_AbreParenteses, B_FechaParenteses, br,
                                   B_E,          B_OU,         br, B_Iniciado,       B_Contendo,        br,
                                   B_Finalizado, B_Periodo})),
                   br, Row{B_Limpar, B_Restaurar, stretch}}),
          Tab(TabClassificacao, "Classificação",
              Grid{"Campos disponíveis", stretch, "Classificar por", br, ListFieldOrder,
                   Column{stretch, B_adiciona, B_Remove, ckDesc, stretch}, ListFieldOrderSelect})});

    // The trial runs on a query of the form's own, so the list query keeps its rows and its
    // statement while the criterion is being tested.
    Query1.Name = QStringLiteral("Query1");
    Query1.DatabaseName = QStringLiteral("Data_Base");
    // The criterion is the user's SQL: the engine lets it only read, for a limited time.
    Query1.ReadOnly = true;
    Query1.Limits.timeLimitMs = 30000;

    connectHandler(B_OK, &QToolButton::clicked, this, &TF_FiltroGlobal::B_OKClick);
    connectHandler(B_Cancela, &QToolButton::clicked, this, &TF_FiltroGlobal::B_CancelaClick);
    connectHandler(B_Limpar, &QPushButton::clicked, this, &TF_FiltroGlobal::B_LimparClick);
    connectHandler(B_Restaurar, &QPushButton::clicked, this, &TF_FiltroGlobal::B_RestaurarClick);
    connectHandler(B_adiciona, &QPushButton::clicked, this, &TF_FiltroGlobal::B_adicionaClick);
    connectHandler(B_Remove, &QPushButton::clicked, this, &TF_FiltroGlobal::B_RemoveClick);
    // A double click goes through the button's click(), so both ways share one handler, and a
    // disabled button would also stop the double click.
    connectHandler(ListFieldOrder, &QListWidget::itemDoubleClicked, this, [this] { B_adiciona->click(); });
    connectHandler(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this,
                   [this] { B_Remove->click(); });
    // Each comparison button with the title of its prompt and the SQL operator it inserts. The
    // titles are read as UTF-8, so accented ones may be added.
    const std::pair<QPushButton*, std::pair<const char*, const char*>> comparacoes[] = {
        {B_Igual, {"Valor igual a", "="}},
        {B_Diferente, {"Diferente de", "<>"}},
        {B_Menor, {"Menor que", "<"}},
        {B_Maior, {"Maior que", ">"}},
        {B_MenorIgual, {"Menor ou igual a", "<="}},
        {B_MaiorIgual, {"Maior ou igual a", ">="}}};
    for (const auto& [b, texto] : comparacoes) {
        const QString titulo = QString::fromUtf8(texto.first), operador = QString::fromLatin1(texto.second);
        // The texts are captured by value because the loop's variables are gone by the time the
        // button is clicked.
        connectHandler(b, &QPushButton::clicked, this,
                       [this, titulo, operador] { acrescenta(Expressao(titulo, operador)); });
    }
    // The blanks around each text are needed: acrescenta joins pieces without a separator, and
    // without them AND would run into the value before it and the name after it.
    const std::pair<QPushButton*, const char*> conectores[] = {
        {B_E, " AND "}, {B_OU, " OR "}, {B_AbreParenteses, " ( "}, {B_FechaParenteses, " ) "}};
    for (const auto& [b, texto] : conectores) {
        const QString t = QString::fromLatin1(texto);
        connectHandler(b, &QPushButton::clicked, this, [this, t] { acrescenta(t); });
    }
    connectHandler(B_Iniciado, &QPushButton::clicked, this, [this] { acrescenta(ExpressaoLike(1)); });
    connectHandler(B_Contendo, &QPushButton::clicked, this, [this] { acrescenta(ExpressaoLike(2)); });
    connectHandler(B_Finalizado, &QPushButton::clicked, this, [this] { acrescenta(ExpressaoLike(3)); });
    connectHandler(B_Periodo, &QPushButton::clicked, this, &TF_FiltroGlobal::B_PeriodoClick);
}

TF_FiltroGlobal::~TF_FiltroGlobal() = default;

// Reads the parameters, the fields and the memo's text anew at each call, while the ordering
// chosen in an earlier call stays. With Oculto the OK handler runs without a window, and a refused
// or failing statement leaves through its Abort, so ResultCommand is returned only after a
// successful trial. Lista itself is not changed; applying the returned text is left to the caller.
QString TF_FiltroGlobal::Filtro(erp::db::Query& Lista, bool Oculto) {
    // FormataValor looks up field types through this pointer, so Lista must stay alive for as long
    // as the form's buttons can be used.
    MTable = &Lista;
    // Values, names and types are copied because B_OKClick sets them by name on Query1, which has
    // a parameter list of its own.
    ParametersValues.clear();
    ParametersCount = Lista.ParamCount();
    for (int i = 0; i < Lista.ParamCount(); ++i) {
        const erp::db::Param& p = Lista.GetParams()[i];
        ParametersValues.push_back({p.Value(), p.Name(), p.DataType});
    }
    ListFieldWhere->clear();
    ListFieldOrder->clear();
    // Fields already in the ordering are not offered again, whichever direction they were added
    // with: when "NOME desc" has been chosen, the field NOME is left out of ListFieldOrder.
    QStringList escolhidos;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
        escolhidos << ListFieldOrderSelect->item(i)->text();
    for (int i = 0; i < Lista.FieldCount(); ++i) {
        const QString nome = Lista.Fields(i)->FieldName();
        ListFieldWhere->addItem(nome);
        if (!escolhidos.contains(nome) && !escolhidos.contains(nome + QStringLiteral(" desc")))
            ListFieldOrder->addItem(nome);
    }
    // Taken before the form is shown, so B_Restaurar undoes everything done to the criterion since
    // this call.
    StrWhere = MemoWhere->toPlainText();
    if (Oculto) {
        B_OKClick();
        return ResultCommand;
    }
    return ShowModal() == erp::ui::mrOk ? ResultCommand : Lista.SQL().Text();
}

// The items keep the order of the list and their " desc" suffix, the same texts B_OKClick passes
// to ordemFiltro.
QString TF_FiltroGlobal::OrdemEscolhida() const {
    QStringList itens;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
        itens << ListFieldOrderSelect->item(i)->text();
    return erp::forms::textoVirgulas(itens);
}

// Works in three steps: compose the statements, refuse them unless they only read, then open the
// test one. The modal result is set last, so the form closes with OK only when all three have
// passed.
void TF_FiltroGlobal::B_OKClick() {
    using namespace erp::forms;
    const QString condicao = condicaoFiltro(MemoWhere->toPlainText(), CONDICAO_EXTRA);
    QStringList itens;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
        itens << ListFieldOrderSelect->item(i)->text();
    const QString comando = comandoFiltro(SQL_MAINTABLE, condicao, ordemFiltro(itens));
    // Built from the same base and condition as the final statement but without the ordering. Both
    // are checked below, since this one is run here and the other is handed to the list.
    const QString teste = comandoTesteFiltro(SQL_MAINTABLE, condicao);
    // The criterion is the user's SQL: what it builds may only ever read.
    if (!consultaSomenteLeitura(comando) || !consultaSomenteLeitura(teste)) {
        dialogs().MessageDlg(kMsgFiltroSomenteLeitura, MsgDlgType::Error, MsgDlgButtons::Ok);
        erp::ui::Abort();
    }
    // Set while the trial is still pending. Filtro gives it out only after mrOk or, when hidden,
    // after this handler has reached its end, so a failed trial does not pass it on.
    ResultCommand = comando;
    try {
        Query1.Close();
        Query1.SetSQL(teste);
        // Comes after SetSQL because FindParam searches the parameters of the test statement. A
        // saved parameter that this statement does not have is skipped.
        for (const TParametro& p : ParametersValues)
            if (erp::db::Param* alvo = Query1.GetParams().FindParam(p.Nome)) {
                alvo->DataType = p.Tipo;
                alvo->SetValue(p.Valor);
            }
        erp::forms::abreCriterio(Query1);
        // Opening without an error is all the trial asks for; its rows are not used.
        Query1.Close();
    } catch (const std::exception& e) {
        Query1.Close();
        dialogs().MessageDlg(
            QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r") +
                QString::fromUtf8(e.what()),
            MsgDlgType::Error, MsgDlgButtons::Ok);
        // Leaves before the modal result is set, so a shown form stays open with the criterion
        // still in the memo, ready to be corrected.
        erp::ui::Abort();
    }
    SetModalResult(erp::ui::mrOk);
}

void TF_FiltroGlobal::B_CancelaClick() {
    SetModalResult(erp::ui::mrCancel);
}

void TF_FiltroGlobal::B_LimparClick() {
    MemoWhere->clear();
}

// Puts back the text saved at the start of Filtro, not the state before the last button.
void TF_FiltroGlobal::B_RestaurarClick() {
    MemoWhere->setPlainText(StrWhere);
}

// Moves the current field to the end of the chosen ones; the order in which fields are added is
// the order of the sort. With ckDesc checked, NOME becomes "NOME desc", the form that Filtro and
// B_RemoveClick recognize.
void TF_FiltroGlobal::B_adicionaClick() {
    QListWidgetItem* item = ListFieldOrder->currentItem();
    if (!item) return;
    const QString nome = item->text();
    // takeItem hands the item over to the caller, which must delete it. The name is copied
    // beforehand because the item no longer exists after this line.
    delete ListFieldOrder->takeItem(ListFieldOrder->row(item));
    ListFieldOrderSelect->addItem(ckDesc->isChecked() ? nome + QStringLiteral(" desc") : nome);
}

void TF_FiltroGlobal::B_RemoveClick() {
    QListWidgetItem* item = ListFieldOrderSelect->currentItem();
    if (!item) return;
    QString nome = item->text();
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(item));
    // The suffix is five characters long with its blank, so "NOME desc" goes back to the available
    // fields as "NOME". It must stay the same text that B_adicionaClick appends.
    if (nome.endsWith(QStringLiteral(" desc"))) nome.chop(5);
    ListFieldOrder->addItem(nome);
}

// A list can have a current item that is not selected, so both are checked. An empty result means
// no field, and the methods that build expressions test for it.
QString TF_FiltroGlobal::campoSelecionado() const {
    const QListWidgetItem* item = ListFieldWhere->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// Adds at the end of the memo, wherever the cursor is; an empty piece, as from an unanswered
// prompt, changes nothing. setPlainText also resets the memo's undo history, which leaves
// B_Restaurar as the way back.
void TF_FiltroGlobal::acrescenta(const QString& trecho) {
    if (trecho.isEmpty()) return;
    MemoWhere->setPlainText(MemoWhere->toPlainText() + trecho);
}

// The type of the selected field decides how the value is written; without a list query or a
// matching field it is treated as text. An invalid date ends in Abort, so the caller never gets to
// append a half-built expression.
QString TF_FiltroGlobal::FormataValor(const QString& Valor) {
    const erp::db::Field* campo = MTable ? MTable->FindField(campoSelecionado()) : nullptr;
    bool dataInvalida = false;
    const QString sql = erp::forms::formataValorFiltro(
        Valor, campo ? campo->DataType() : erp::db::FieldType::String, dataInvalida);
    if (dataInvalida) {
        dialogs().MessageDlg(erp::forms::kMsgDataInvalidaFiltro, MsgDlgType::Error, MsgDlgButtons::Ok);
        erp::ui::Abort();
    }
    return sql;
}

QString TF_FiltroGlobal::Expressao(const QString& Titulo, const QString& Operador) {
    const QString valor = pergunta(Titulo);
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) {
        dialogs().MessageDlg(erp::forms::kMsgSelecioneCampo, MsgDlgType::Error, MsgDlgButtons::Ok);
        return {};
    }
    if (valor.isEmpty()) return {};
    // For the field CODIGO and the operator >= this gives a blank, the quoted name, " >= " and the
    // formatted value. The leading blank keeps it apart from the text already in the memo.
    return QLatin1Char(' ') + erp::forms::nomeEntreAspas(campo) + QLatin1Char(' ') + Operador +
           QLatin1Char(' ') + FormataValor(valor);
}

// A missing field is raised as an exception here, before the prompt, while Expressao shows a
// message and returns an empty text.
QString TF_FiltroGlobal::ExpressaoLike(int Tipo) {
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) throw std::runtime_error(erp::forms::kMsgNenhumCampo.toStdString());
    static const char* const titulos[] = {"Iniciado por", "Contendo", "Finalizado por"};
    // Tipo counts from 1 and the array from 0, so 2 picks index 1, "Contendo". The clamp keeps a
    // number outside 1 to 3 from reading beyond the three titles.
    const QString valor = pergunta(QString::fromLatin1(titulos[std::clamp(Tipo, 1, 3) - 1]));
    if (valor.isEmpty()) return {};
    return QLatin1Char(' ') + erp::forms::nomeEntreAspas(campo) + QStringLiteral(" like ") +
           erp::forms::padraoLikeFiltro(Tipo, valor);
}

void TF_FiltroGlobal::B_PeriodoClick() {
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) {
        dialogs().MessageDlg(erp::forms::kMsgSelecioneCampo, MsgDlgType::Error, MsgDlgButtons::Ok);
        return;
    }
    // Both values are asked for and formatted before anything is appended, so an invalid date in
    // either of them leaves the memo as it was.
    const QString inicial = FormataValor(pergunta(QStringLiteral("Valor Inicial")));
    const QString final_ = FormataValor(pergunta(QStringLiteral("Valor Final")));
    acrescenta(QLatin1Char(' ') + erp::forms::nomeEntreAspas(campo) + QStringLiteral(" BETWEEN ") + inicial +
               QStringLiteral(" AND ") + final_);
}
