/*
 * Collects the figures for a lot's generated weighings and passes them to the member gerador,
 * which does the work. Handlers that need the typed values first copy all the edits into it
 * through tomaValores and then call its method of the same name or read the species description.
 * In the other direction, gerador supplies the initial head count and the state of the undo
 * button, and can send the focus back to the head count through a callback.
 */
#include "lots_settlement/lot_operations/U_GeraPesagemCarcaca.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/FormParts.h"
#include "forms/LayoutBuilder.h"
#include "forms/NumEdit.h"
#include "forms/ScreenKit.h"
#include "forms/U_PesquisaGlobal5.h"
#include "frame/U_Funcoes.h"
#include "platform/core/Format.h"
#include "platform/ui/Handlers.h"

using namespace erp::forms;
using namespace erp::forms::layout;
using erp::ui::connectHandler;

namespace {

TNumEdit* numero(QWidget* pai, const char* nome, int casas, bool separador) {
    auto* e = named(new TNumEdit(pai), nome);
    e->SetDecimals(casas);
    e->SetShowSeparator(separador);
    e->setMaximumWidth(110);
    return e;
}

QLabel* valor(QWidget* pai, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    setBoldNavy(l);
    return l;
}

} // namespace

TF_GeraPesagemCarcaca::TF_GeraPesagemCarcaca(erp::lots_settlement::ContextoGeraPesagem contexto,
                                             const Cabecalho& cabecalho, QWidget* parent)
    : erp::ui::TForm(parent), gerador(std::move(contexto)) {
    setObjectName(QStringLiteral("F_GeraPesagemCarcaca"));
    SetCaption(QStringLiteral("Gera Pesagem das Carcaças"));
    SetKeyPreview(true);
    QVBoxLayout* corpo = addPlainBar(this, ToolBar1, kBarButtonSize.height());
    B_Sair = addBarButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Executa"));
    SpeedButton2 = addBarButton(ToolBar1, QStringLiteral("SpeedButton2"), QStringLiteral("&Desfazer"));
    addBarDivider(ToolBar1);
    SpeedButton1 = addBarButton(ToolBar1, QStringLiteral("SpeedButton1"), QStringLiteral("&Sair"));
    auto* p = new QWidget(this);
    corpo->addWidget(p);
    NumEdit1 = numero(p, "NumEdit1", 0, false);
    NumEdit2 = numero(p, "NumEdit2", 2, true);
    NumEdit3 = numero(p, "NumEdit3", 0, false);
    SpeedButton12 = searchButton(p, "SpeedButton12");
    SpeedButton12->setToolTip(QStringLiteral("Pesquisa Espécie Gado"));
    LabelEspecie = named(new QLabel(p), "LabelEspecie");
    // To the minute, as shown: no hidden seconds go to the lot's start date.
    QDateTime agora = QDateTime::currentDateTime();
    // The QTime built from hour and minute alone has zero seconds and milliseconds: 14:35:48
    // becomes 14:35:00.
    agora.setTime(QTime(agora.time().hour(), agora.time().minute()));
    AdrockDateTimeEdit1 = named(new QDateTimeEdit(agora, p), "AdrockDateTimeEdit1");
    AdrockDateTimeEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    AdrockDateTimeEdit1->setCalendarPopup(true);
    Grid{"Ordem de Compra",
         valor(p, cabecalho.ordem),
         "Data Abate",
         valor(p, cabecalho.dataAbate),
         "Lote",
         valor(p, cabecalho.lote),
         br,
         "Quantidade Cabeças",
         NumEdit1,
         br,
         "Média",
         Row{NumEdit2, "Kg", stretch},
         br,
         "Espécie",
         Span(5, Row{NumEdit3, SpeedButton12, Stretched(1, LabelEspecie)}),
         br,
         "Data Abate",
         Span(2, AdrockDateTimeEdit1)}
        .columnStretch(5, 1)
        .attachTo(p);
    // The generator knows no widgets, so it asks for the focus through this function. Capturing
    // this is sound because gerador is a member and ends with the form.
    gerador.focaCabecas = [this] { NumEdit1->setFocus(); };
    connectHandler(B_Sair, &QToolButton::clicked, this, &TF_GeraPesagemCarcaca::B_SairClick);
    connectHandler(SpeedButton2, &QToolButton::clicked, this, &TF_GeraPesagemCarcaca::SpeedButton2Click);
    connectHandler(SpeedButton1, &QToolButton::clicked, this, &TF_GeraPesagemCarcaca::SpeedButton1Click);
    connectHandler(SpeedButton12, &QToolButton::clicked, this, &TF_GeraPesagemCarcaca::SpeedButton12Click);
    connectHandler(NumEdit1, &QLineEdit::editingFinished, this, &TF_GeraPesagemCarcaca::NumEdit1Exit);
    connectHandler(NumEdit3, &QLineEdit::editingFinished, this, &TF_GeraPesagemCarcaca::NumEdit3Exit);
    resize(560, 210);
}

void TF_GeraPesagemCarcaca::FormShow() {
    OrganizaBotoesBarra(ToolBar1);
    // The count is shown before any handler can call tomaValores, which would otherwise overwrite
    // the generator's value with that of an unfilled edit.
    NumEdit1->SetValue(gerador.cabecas);
    SpeedButton2->setEnabled(gerador.desfazerHabilitado);
    NumEdit1->setFocus();
}

// F3 opens the species search, but only while the species edit has the focus; elsewhere the key
// passes on unchanged. Key preview, switched on in the constructor, lets the form see the key
// first, and setting it to 0 marks it as used.
void TF_GeraPesagemCarcaca::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_F3 && focusWidget() == NumEdit3) {
        key = 0;
        SpeedButton12->click();
    }
}

// Copies all four inputs at once, whichever one changed, so the generator never works with a mix
// of old and new values. A new input has to be added here to reach it.
void TF_GeraPesagemCarcaca::tomaValores() {
    gerador.cabecas = NumEdit1->Value();
    gerador.media = NumEdit2->Value();
    gerador.especie = NumEdit3->Value();
    gerador.dataAbate = erp::core::DateTimeToDays(AdrockDateTimeEdit1->dateTime());
}

// Runs the generation in spite of its name: the button reads "Executa". The local struct refreshes
// the undo button in its destructor, so this also happens when the generator throws.
void TF_GeraPesagemCarcaca::B_SairClick() {
    struct Botao {
        TF_GeraPesagemCarcaca& f;
        ~Botao() { f.SpeedButton2->setEnabled(f.gerador.desfazerHabilitado); }
    } botao{*this};
    tomaValores();
    gerador.B_SairClick();
}

// Undoing changes whether another undo is possible, so the button is refreshed on leaving here
// too, after success or an exception.
void TF_GeraPesagemCarcaca::SpeedButton2Click() {
    struct Botao {
        TF_GeraPesagemCarcaca& f;
        ~Botao() { f.SpeedButton2->setEnabled(f.gerador.desfazerHabilitado); }
    } botao{*this};
    tomaValores();
    gerador.SpeedButton2Click();
}

void TF_GeraPesagemCarcaca::SpeedButton1Click() {
    Close();
}

void TF_GeraPesagemCarcaca::NumEdit1Exit() {
    tomaValores();
    gerador.NumEdit1Exit();
}

void TF_GeraPesagemCarcaca::NumEdit3Exit() {
    tomaValores();
    LabelEspecie->setText(gerador.descricaoEspecie());
}

void TF_GeraPesagemCarcaca::SpeedButton12Click() {
    // The species edit takes the focus first, so the user is back in it once the search closes.
    NumEdit3->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QStringLiteral("select id_especie_gado \"Código\", Descricao \"Descrição\", Sexo \"Sexo\" from "
                       "torqa_pec.especie_gado"),
        1, 2, 3, pgWordSearch);
    // Null means nothing was chosen; the species typed before and its description stay.
    if (escolhido.isNull()) return;
    NumEdit3->SetValue(escolhido.toDouble());
    // Setting the value from code does not emit editingFinished, so the exit handler is called
    // directly to update the generator and the description.
    NumEdit3Exit();
}
