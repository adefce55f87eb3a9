/*
 * Fits out the page header and footer of the run-time report base, taking their elements by name
 * and adding one line to the header and two to the footer. Two handlers reach CarregaLogotipo, one
 * when the report starts and one before each page header; both pass the same m_logoLoaded flag, so
 * the calls share one state.
 */
#include "forms/U_Relatorio_Default5.h"

using namespace erp::report;

TF_Relatorio_Default5::TF_Relatorio_Default5() {
    QRBand2 = &Bands().pageHeader();
    QRImage1 = QRBand2->find<ImageBox>(QStringLiteral("logo"));
    QRLabel1 = QRBand2->find<Label>(QStringLiteral("title"));
    QRLabel1->setFont(ReportFont{QStringLiteral("Arial"), 14, true});
    QRShape2 = AddHorizontalLine(*QRBand2, 19);

    QRBand4 = &Bands().pageFooter();
    FooterLine = AddHorizontalLine(*QRBand4, 1);
    ShapeRodape = AddHorizontalLine(*QRBand4, 7.5);
    QRLabel4 = QRBand4->find<Label>(QStringLiteral("footerText"));
    QRLabel4->setText(QStringLiteral(" TORQA - Sistemas Corporativos"));
    QRLabel5 = QRBand4->find<Label>(QStringLiteral("issueLabel"));
    QRSysData1 = QRBand4->find<SystemField>(QStringLiteral("issueDateTime"));
    QRLabel6 = QRBand4->find<Label>(QStringLiteral("pageLabel"));
    QRSysData2 = QRBand4->find<SystemField>(QStringLiteral("pageNumber"));

    // Both handlers hold this, so the report object must stay where it is while it can print.
    Bands().setBeforePrint([this](BandedReport&) { QuickRepBeforePrint(); });
    QRBand2->setBeforePrint([this](Band&) { QRBand2BeforePrint(); });
}

void TF_Relatorio_Default5::QuickRepBeforePrint() {
    CarregaLogotipo();
}

void TF_Relatorio_Default5::QRBand2BeforePrint() {
    CarregaLogotipo();
}

void TF_Relatorio_Default5::CarregaLogotipo() {
    LoadCompanyLogo(*QRImage1, m_logoLoaded);
}
