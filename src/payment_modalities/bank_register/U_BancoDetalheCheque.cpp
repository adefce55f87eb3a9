/*
 * Lets the user set where each item is printed on a check, writing straight into the bank row. The
 * main window holds the form's size and a drawn check; a click on an item opens a small dialog
 * bound to the line and column fields of that item. One dialog class does the work, and its six
 * subclasses supply just the field names and the caption. On closing, each window passes
 * unfinished typing to the row through escreve, and none of them posts: storing the row is left to
 * whoever opened the layout.
 */
#include "payment_modalities/bank_register/U_BancoDetalheCheque.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <memory>

#include "forms/EnterKeyRules.h"
#include "forms/FormParts.h"
#include "forms/LayoutBuilder.h"
#include "forms/ScreenKit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/FieldDataLink.h"

using namespace erp::forms;
using namespace erp::forms::layout;
using erp::ui::connectHandler;

namespace {
// A position entered by the keyboard or as its window opens is selected whole, so the number typed
// replaces it instead of running on after its digits (a click still places the cursor).
class SelecionaAoEntrar : public QObject {
public:
    using QObject::QObject;
    // Returning false lets the event take its normal course. On the other path the edit has
    // already handled the event by the direct call, so true is returned to keep it from being
    // handled twice. The selection has to come last, as a refresh of the text would drop it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn ||
            static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            return false;
        // The edit's own focus handling first: it shows the field's value again.
        watched->event(event);
        // The cast is unchecked, so the filter may be installed on line edits only, as posicao
        // does.
        static_cast<QLineEdit*>(watched)->selectAll();
        return true;
    }
};

// Lines and columns of a check form: small whole numbers.
erp::ui::DbEdit* posicao(QWidget* pai, const char* nome, erp::db::DataSource* source, const char* campo) {
    auto* e = fieldEdit(pai, nome, source, campo);
    // Typing is held to whole numbers from 0 to 999: a fourth digit, as in 1000, is refused. A
    // validator acts on typing and does not correct a value that the row already holds.
    e->setValidator(new QIntValidator(0, 999, e));
    e->setMaximumWidth(70);
    // The filter, like the validator, has the edit as its parent and is destroyed with it.
    e->installEventFilter(new SelecionaAoEntrar(e));
    return e;
}
// What is still being typed goes into the row.
void escreve(std::initializer_list<erp::ui::DbEdit*> edits) {
    // Edits that were not touched are skipped, so closing a window without typing leaves the row
    // unchanged.
    for (erp::ui::DbEdit* e : edits)
        if (e->dataLink().isModified()) e->dataLink().updateRecord();
}
} // namespace

// The parameters linha and coluna are the names of two fields in the source's current row. The
// dialog keeps no copy of the values; both edits work on the row directly.
TCF_BancoDetalheChequeValores::TCF_BancoDetalheChequeValores(erp::db::DataSource* source, const char* linha,
                                                             const char* coluna, const QString& caption,
                                                             QWidget* parent)
    : erp::ui::TForm(parent) {
    SetCaption(caption);
    // Lets the form see Enter before the edits do, which FormKeyDown needs.
    SetKeyPreview(true);
    AdrockDBSpinEdit1 = posicao(this, "AdrockDBSpinEdit1", source, linha);
    AdrockDBSpinEdit2 = posicao(this, "AdrockDBSpinEdit2", source, coluna);
    B_Ok = named(new QToolButton(this), "B_Ok");
    B_Ok->setText(QStringLiteral("&Ok"));
    B_Cancel = named(new QToolButton(this), "B_Cancel");
    B_Cancel->setText(QStringLiteral("&Cancela"));
    for (auto* b : {B_Ok, B_Cancel})
        b->setFixedSize(kBarButtonSize);
    Column{Row{B_Ok, B_Cancel, stretch}, Grid{"Linha", AdrockDBSpinEdit1, br, "Coluna", AdrockDBSpinEdit2},
           stretch}
        .attachTo(this);
    resize(320, 130); // room for the caption in the title bar
    connectHandler(B_Ok, &QToolButton::clicked, this, &TCF_BancoDetalheChequeValores::B_OkClick);
    connectHandler(B_Cancel, &QToolButton::clicked, this, &TCF_BancoDetalheChequeValores::B_CancelClick);
}

// A plain setFocus does not count as a mouse click, so the filter selects the whole line number
// and typing replaces it.
void TCF_BancoDetalheChequeValores::FormShow() {
    AdrockDBSpinEdit1->setFocus();
}

// This dialog derives from TForm directly, so it asks for the Enter rules of the single forms
// explicitly. The key is passed by reference and the helper can alter it.
void TCF_BancoDetalheChequeValores::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    handleEnterKey(this, EnterBase::SingleForm5, key);
}

// Neither button undoes what was typed.
void TCF_BancoDetalheChequeValores::B_OkClick() {
    // A click on a QToolButton does not take the focus, so an edit may still hold typing that has
    // not reached the row. It is written before the modal result ends the dialog.
    escreve({AdrockDBSpinEdit1, AdrockDBSpinEdit2});
    SetModalResult(erp::ui::mrOk);
}

// Differs from Ok in the modal result alone, and abre does not look at that result.
void TCF_BancoDetalheChequeValores::B_CancelClick() {
    escreve({AdrockDBSpinEdit1, AdrockDBSpinEdit2});
    SetModalResult(erp::ui::mrCancel);
}

// The subclasses add no behaviour. Each gives the line field first and the column field second, in
// the order of the two edits; swapped names would store the line as the column.
TF_BancoDetalheChequeValores::TF_BancoDetalheChequeValores(erp::db::DataSource* s, QWidget* p)
    : TCF_BancoDetalheChequeValores(s, "LINHA_VALOR", "COLUNA_VALOR", QStringLiteral("Informe os valores..."),
                                    p) {}
// The amount in words runs over two lines of the check, so each part has its own pair of
// positions.
TF_BancoDetalheChequeExtenso1::TF_BancoDetalheChequeExtenso1(erp::db::DataSource* s, QWidget* p)
    : TCF_BancoDetalheChequeValores(s, "LINHA_EXTENSO1", "COLUNA_EXTENSO1",
                                    QStringLiteral("Informe os Valores..."), p) {}
TF_BancoDetalheChequeExtenso2::TF_BancoDetalheChequeExtenso2(erp::db::DataSource* s, QWidget* p)
    : TCF_BancoDetalheChequeValores(s, "LINHA_EXTENSO2", "COLUNA_EXTENSO2",
                                    QStringLiteral("Informe os Valores..."), p) {}
TF_BancoDetalheChequeNominal::TF_BancoDetalheChequeNominal(erp::db::DataSource* s, QWidget* p)
    : TCF_BancoDetalheChequeValores(s, "LINHA_NOMINAL", "COLUNA_NOMINAL",
                                    QStringLiteral("Informe o Valor..."), p) {}
TF_BancoDetalheChequeData::TF_BancoDetalheChequeData(erp::db::DataSource* s, QWidget* p)
    : TCF_BancoDetalheChequeValores(s, "LINHA_DATA", "COLUNA_DATA", QStringLiteral("Informe os Valores..."),
                                    p) {}
// The year is placed apart from the rest of the date, which is why the drawing has a separate
// button for it.
TF_BancoDetalheChequeAno::TF_BancoDetalheChequeAno(erp::db::DataSource* s, QWidget* p)
    : TCF_BancoDetalheChequeValores(s, "LINHA_ANO", "COLUNA_ANO", QStringLiteral("Informe os Valores..."),
                                    p) {}

TCF_BancoDetalheCheque::TCF_BancoDetalheCheque(erp::db::DataSource* source, QWidget* parent)
    : TF_Single_Form5(parent), m_source(source) {
    setObjectName(QStringLiteral("F_BancoDetalheCheque"));
    SetCaption(QStringLiteral("Cheque"));
    DBEdit1 = posicao(this, "DBEdit1", source, "QUANTIDADE_LINHAS");
    DBEdit2 = posicao(this, "DBEdit2", source, "LARGURA");

    GroupBox1 = groupBox(this, "GroupBox1");
    QWidget* g = GroupBox1;
    // The items are flat so that they look like text printed on the check. Auto-default is off
    // because a dialog would otherwise let Enter in an edit press one of them.
    auto item = [g](const char* nome, const QString& texto) {
        auto* b = named(new QPushButton(texto, g), nome);
        b->setFlat(true);
        b->setAutoDefault(false);
        return b;
    };
    SpeedButton1 = item("SpeedButton1", QStringLiteral("&R$ 1.234,78"));
    SpeedButton2 =
        item("SpeedButton2", QStringLiteral("(&Hum mil, Duzentos e trinta e quatro reais e Setenta e "));
    SpeedButton3 = item("SpeedButton3", QStringLiteral("&Oito Centavos)") + QString(40, QLatin1Char('*')));
    SpeedButton4 = item("SpeedButton4", QStringLiteral("Nome da Empresa"));
    SpeedButton5 = item("SpeedButton5", QStringLiteral("Cidade, Dia de Mês "));
    Button1 = item("Button1", QStringLiteral("Ano"));
    Button1->setFlat(false);
    // The drawing has three columns and the cells of each row add up to three: 2 + 1 in the first,
    // 3 for each line of words, 1 + 2 for the payee. The middle column takes the spare width,
    // which keeps the amount and the year at the right.
    Grid{Span(2, QStringLiteral("Pague por este cheque")),
         Aligned(Qt::AlignRight, SpeedButton1),
         br,
         Span(3, Aligned(Qt::AlignLeft, SpeedButton2)),
         br,
         Span(3, Aligned(Qt::AlignLeft, SpeedButton3)),
         br,
         QStringLiteral("Nominal a"),
         Span(2, Aligned(Qt::AlignLeft, SpeedButton4)),
         br,
         space(10),
         Aligned(Qt::AlignRight, SpeedButton5),
         Aligned(Qt::AlignLeft, Button1),
         br,
         space(10),
         Span(2, Aligned(Qt::AlignRight, QStringLiteral("______________________________"))),
         br,
         space(10),
         Span(2, Aligned(Qt::AlignRight, QStringLiteral("Assinatura")))}
        .columnStretch(1, 1)
        .attachTo(GroupBox1);

    ClientLayout()->addLayout(
        Row{"Quantidade Linhas", DBEdit1, space(20), "Largura", DBEdit2, stretch}.build());
    ClientLayout()->addWidget(GroupBox1, 1);
    resize(640, 330);
}

TF_BancoDetalheCheque::TF_BancoDetalheCheque(erp::db::DataSource* source, QWidget* parent)
    : TCF_BancoDetalheCheque(source, parent) {
    connectHandler(SpeedButton1, &QPushButton::clicked, this, &TF_BancoDetalheCheque::SpeedButton1Click);
    connectHandler(SpeedButton2, &QPushButton::clicked, this, &TF_BancoDetalheCheque::SpeedButton2Click);
    connectHandler(SpeedButton3, &QPushButton::clicked, this, &TF_BancoDetalheCheque::SpeedButton3Click);
    connectHandler(SpeedButton4, &QPushButton::clicked, this, &TF_BancoDetalheCheque::SpeedButton4Click);
    connectHandler(SpeedButton5, &QPushButton::clicked, this, &TF_BancoDetalheCheque::SpeedButton5Click);
    connectHandler(Button1, &QPushButton::clicked, this, &TF_BancoDetalheCheque::Button1Click);
}

// D needs a constructor taking the data source and a parent. The dialog edits the same row as this
// window, so there is no result to copy back, and it is destroyed on return.
template <class D> void TF_BancoDetalheCheque::abre() {
    const std::unique_ptr<D> dialogo(new D(m_source, this));
    dialogo->AfterConstruction();
    dialogo->ShowModal();
}

void TF_BancoDetalheCheque::SpeedButton1Click() {
    abre<TF_BancoDetalheChequeValores>();
}
void TF_BancoDetalheCheque::SpeedButton2Click() {
    abre<TF_BancoDetalheChequeExtenso1>();
}
void TF_BancoDetalheCheque::SpeedButton3Click() {
    abre<TF_BancoDetalheChequeExtenso2>();
}
void TF_BancoDetalheCheque::SpeedButton4Click() {
    abre<TF_BancoDetalheChequeNominal>();
}
void TF_BancoDetalheCheque::SpeedButton5Click() {
    abre<TF_BancoDetalheChequeData>();
}
void TF_BancoDetalheCheque::Button1Click() {
    abre<TF_BancoDetalheChequeAno>();
}

// The focus is set after the base class has run, so that this choice is the one that stands.
void TF_BancoDetalheCheque::FormShow() {
    TF_Single_Form5::FormShow();
    DBEdit1->setFocus();
}

// Typing in the size fields may still be pending when the window closes. It has to reach the row
// here, because the bank detail tests right afterwards whether the row is in edit and needs
// saving.
void TF_BancoDetalheCheque::FormClose(erp::ui::TCloseAction& Action) {
    TF_Single_Form5::FormClose(Action);
    escreve({DBEdit2, DBEdit1});
}
