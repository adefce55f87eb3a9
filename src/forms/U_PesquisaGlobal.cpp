/*
 * Runs a caller's statement in a search window and hands back values of the row picked. Open shows
 * the form, FormShow runs the query for the first time, and Search runs it again for each new
 * word. The word travels as a parameter value, so it must be bound before the query opens; only a
 * click on a column title changes the statement's text.
 */
#include "forms/U_PesquisaGlobal.h"

#include <QHBoxLayout>
#include <vector>

#include "forms/FormParts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"

using namespace erp::forms;

namespace {
const QString kWordSearch = QStringLiteral("WordSearch");
}

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : SearchForm(parent, {QStringLiteral("F_PesquisaGlobal"), QStringLiteral("DBGrid1"),
                          QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), QString()}) {
    DBGrid1 = grid();
    B_Pesquisa = searchButton();

    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioButton1 = new QRadioButton(QStringLiteral("Conteúdo"), Panel1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setToolTip(QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Iniciado por"), Panel1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setToolTip(QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = new QRadioButton(QStringLiteral("Finalizado por"), Panel1);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton3->setToolTip(QStringLiteral("Considera o final do campo para executar a pesquisa"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(Label1);
    linha->addWidget(Word_Search, 1);
    linha->addWidget(RadioButton1);
    linha->addWidget(RadioButton2);
    linha->addWidget(RadioButton3);
    panelLayout()->addLayout(linha);

    erp::ui::connectHandler(DBGrid1, &erp::ui::DbGrid::titleClicked, this,
                            &TF_PesquisaGlobal::DBGrid1TitleClick);
}

// A ResultField of 2 reads Fields(1); one outside 1 to the field count returns Null, though the
// row is still stored in Results. Cancelling returns Null and leaves Results from the previous
// choice. The values are read before the query closes.
QVariant TF_PesquisaGlobal::Open() {
    QVariant result;
    if (ShowModal() == erp::ui::mrOk) {
        if (ResultField >= 1 && ResultField <= Query.FieldCount())
            result = Query.Fields(ResultField - 1)->Value();
        Results.clear();
        for (int i = 0; i < Query.FieldCount(); ++i)
            Results.append(Query.Fields(i)->Value());
    }
    Query.Close();
    return result;
}

// An index outside the stored row, 0 included, gives an invalid QVariant instead of failing.
QVariant TF_PesquisaGlobal::GetResults(int index) const {
    return Results.value(index - 1);
}

void TF_PesquisaGlobal::FormShow() {
    // Without a word search the panel is hidden and its command disabled, and the statement runs
    // with the parameters as the caller left them.
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        // Binds the box just cleared, so that a word from an earlier showing does not filter the
        // new list. The search mode is not reset and stays as last chosen.
        bindWordSearch();
    }
    Query.Close();
    Query.Open();
}

// Conteúdo is the fallback when neither of the other two buttons is checked. The mode shapes the
// value sent, not the SQL.
void TF_PesquisaGlobal::bindWordSearch() {
    const WordSearchMode mode = RadioButton2->isChecked()   ? WordSearchMode::IniciadoPor
                                : RadioButton3->isChecked() ? WordSearchMode::FinalizadoPor
                                                            : WordSearchMode::Conteudo;
    if (erp::db::Param* param = Query.GetParams().FindParam(kWordSearch))
        param->SetAsString(wordSearchValue(mode, Word_Search->text()));
}

void TF_PesquisaGlobal::B_PesquisaClick() {
    Search();
}

void TF_PesquisaGlobal::Search() {
    WaitCursor hourglass;
    Query.Close();
    bindWordSearch();
    Query.Open();
}

// Reorders the list by the clicked column. If the new statement fails, the user gets a message and
// the former list is loaded again.
void TF_PesquisaGlobal::DBGrid1TitleClick(const QString& FieldName) {
    const QString anterior = Query.SQL().Text();
    struct Valor {
        QString name;
        erp::db::FieldType type;
        QVariant value;
    };
    // Types and values are saved by parameter name and put back after each change of the SQL text,
    // so that the query runs with the same values in the new order.
    std::vector<Valor> valores;
    for (int i = 0; i < Query.ParamCount(); ++i) {
        const erp::db::Param& p = Query.GetParams()[i];
        valores.push_back({p.Name(), p.DataType, p.Value()});
    }
    auto restaura = [&] {
        for (const Valor& v : valores)
            if (erp::db::Param* p = Query.GetParams().FindParam(v.name)) {
                // The type goes first, so that the value is set on a parameter that already has
                // its former type.
                p->DataType = v.type;
                p->SetValue(v.value);
            }
    };

    Query.SQL().SetText(toggledOrderSql(anterior, FieldName));
    restaura();
    try {
        Query.Close();
        Query.Open();
    } catch (const std::exception&) {
        erp::ui::dialogs().MessageDlg(QStringLiteral("Erro no filtro!"), erp::ui::MsgDlgType::Error,
                                      erp::ui::MsgDlgButtons::Ok);
        // The former statement had been running, so it is restored with its values. This reopening
        // stands outside the try block: if it fails as well, the exception leaves the handler.
        Query.SQL().SetText(anterior);
        restaura();
        Query.Close();
        Query.Open();
    }
}
