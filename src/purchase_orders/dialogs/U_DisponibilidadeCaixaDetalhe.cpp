/*
 * Shows one company's daily cash figures from a chosen base date in a read-only grid with summed
 * footers. The constructor links query, data source and grid, and stores the company code and the
 * server's date for the later handlers. Rows are loaded in B_LocalizaClick, which binds both
 * values and reopens the query; the grid gets them through the data source. Changing the date does
 * not search: it only runs the date through a rule that can refuse it and put another one back.
 */
#include "purchase_orders/dialogs/U_DisponibilidadeCaixaDetalhe.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

#include "forms/ScreenKit.h"
#include "frame/U_Funcoes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"
#include "purchase_orders/dialogs/DisponibilidadeCaixaRegras.h"
#include "purchase_orders/dialogs/DisponibilidadeCaixaSql.h"

using erp::ui::connectHandler;
using erp::ui::FooterKind;
using erp::ui::GridColumn;
namespace po = erp::purchase_orders;

namespace {
// Shared by the rows and the footers, so a column's sum is written in the same form as its values.
const QString kMascara = QStringLiteral("##,###,##0.00");
// Drives both the type declarations and the AfterOpen formatting. A name listed here must be a
// column of the query, because AfterOpen dereferences what FieldByName returns.
const char* const kValores[] = {"CAIXA_PREVISTO", "VALOR_COMPRADO", "VALOR_FATURADO",
                                "VALOR_TOTAL",    "REALIZADO",      "CAIXA_DISPONIVEL"};
} // namespace

TF_DisponibilidadeCaixaDetalhe::TF_DisponibilidadeCaixaDetalhe(QWidget* parent) : TF_Consult_Form5(parent) {
    setObjectName(QStringLiteral("F_DisponibilidadeCaixaDetalhe"));
    SetCaption(QStringLiteral("Detalhes Disponibilidade Caixa para os próximos 7 dias úteis"));
    b_detalhe->hide();
    b_imprime->hide();

    erp::forms::setUpQuery(Q_AlcadaCompraDiaria, "Q_AlcadaCompraDiaria", po::sql::AlcadaCompraDiaria,
                           &DS_AlcadaCompraDiaria);
    Q_AlcadaCompraDiaria.DeclareFieldType(QStringLiteral("DATA"), erp::db::FieldType::Date);
    for (const char* c : kValores)
        Q_AlcadaCompraDiaria.DeclareFieldType(QString::fromLatin1(c), erp::db::FieldType::Float);
    // The formats are set after opening, when the fields can be looked up, and set again on every
    // reopen, since B_LocalizaClick closes and opens the query for each search.
    Q_AlcadaCompraDiaria.AfterOpen = [](erp::db::DataSet& d) {
        for (const char* c : kValores)
            d.FieldByName(QString::fromLatin1(c))->DisplayFormat = kMascara;
    };

    vCodigoEmpresa = RetornaEmpresaAtual().toDouble();
    // The server's date, not the workstation's. It is read once, so a dialog left open past
    // midnight still compares against the day it was created.
    m_hoje = RetornaDataHoraServidor().date();

    Label1 = new QLabel(QStringLiteral("Data Base"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cxDatalInicioVigencia = new QDateEdit(m_hoje, this);
    cxDatalInicioVigencia->setObjectName(QStringLiteral("cxDatalInicioVigencia"));
    cxDatalInicioVigencia->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cxDatalInicioVigencia->setCalendarPopup(true);
    auto* linha = new QHBoxLayout;
    linha->addWidget(Label1);
    linha->addWidget(cxDatalInicioVigencia);
    linha->addStretch(1);
    ClientLayout()->addLayout(linha);

    cxGrid1 = new erp::ui::DbGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setDataSource(&DS_AlcadaCompraDiaria);
    // Builds an amount column with a summed footer. DATA is filled in by hand below because a date
    // has no sum.
    auto valor = [](const char* field, const char* caption, int band = -1) {
        GridColumn c;
        c.fieldName = QString::fromLatin1(field);
        c.caption = QString::fromUtf8(caption);
        c.width = 110;
        c.footer = FooterKind::Sum;
        c.footerMask = kMascara;
        c.band = band;
        return c;
    };
    // The day and what was foreseen, then what is to pay, then what was realised and remains.
    cxGrid1->addBand(QString());
    // Bands are numbered in the order they are added: this one is 1, between the two untitled
    // bands 0 and 2. Adding or moving a band means changing the band numbers passed to the columns
    // below.
    cxGrid1->addBand(QStringLiteral("Valor a Pagar"));
    cxGrid1->addBand(QString());
    GridColumn data;
    data.fieldName = QStringLiteral("DATA");
    data.caption = QStringLiteral("Data");
    data.width = 85;
    data.band = 0;
    cxGrid1->setColumns(
        {data, valor("CAIXA_PREVISTO", "Caixa Previsto", 0), valor("VALOR_COMPRADO", "Valor Comprado", 1),
         valor("VALOR_FATURADO", "Valor Faturado", 1), valor("VALOR_TOTAL", "Total a Pagar", 1),
         valor("REALIZADO", "Realizado ", 2), valor("CAIXA_DISPONIVEL", "Caixa Disponível", 2)});
    cxGrid1->setReadOnly(true);
    ClientLayout()->addWidget(cxGrid1, 1);
    resize(800, 330);

    // Drops the click connections the base made to this form. B_LocalizaClick calls the base's
    // version itself, so keeping them could run the base search step twice per click.
    QObject::disconnect(B_Localiza, &QToolButton::clicked, this, nullptr);
    connectHandler(B_Localiza, &QToolButton::clicked, this, &TF_DisponibilidadeCaixaDetalhe::B_LocalizaClick);
    // Connected last, so giving the date editor its initial value does not run the check.
    connectHandler(cxDatalInicioVigencia, &QDateEdit::dateChanged, this,
                   &TF_DisponibilidadeCaixaDetalhe::cxDatalInicioVigenciaPropertiesEditValueChanged);
}

void TF_DisponibilidadeCaixaDetalhe::B_LocalizaClick() {
    TF_Consult_Form5::B_LocalizaClick();
    // Closed first so that the Open below runs the query again with the new parameters instead of
    // keeping the rows of the previous search.
    Q_AlcadaCompraDiaria.Close();
    Q_AlcadaCompraDiaria.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(vCodigoEmpresa);
    // Midnight of the chosen day: the parameter takes a date and time, but only the day is meant
    // to count.
    Q_AlcadaCompraDiaria.ParamByName(QStringLiteral("data_base"))
        .SetAsDateTime(cxDatalInicioVigencia->date().startOfDay());
    Q_AlcadaCompraDiaria.Open();
}

void TF_DisponibilidadeCaixaDetalhe::cxDatalInicioVigenciaPropertiesEditValueChanged() {
    // An accepted date changes nothing else here; the grid keeps the rows of the last search until
    // the button is pressed.
    const auto regra = po::dataBaseDisponibilidade(cxDatalInicioVigencia->date(), m_hoje);
    if (!regra.recusada) return;
    erp::ui::dialogs().MessageDlg(po::msg::DataBaseMenorHoje, erp::ui::MsgDlgType::Warning,
                                  erp::ui::MsgDlgButtons::Ok);
    // Setting a different date emits dateChanged again, so this handler runs a second time with
    // regra.data. The user sees one message as long as the rule accepts the date it has just
    // returned.
    cxDatalInicioVigencia->setDate(regra.data);
}
