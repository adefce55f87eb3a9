/*
 * Finishes the page header and footer that the run-time report base lays out: the constructor
 * looks up their elements by name, sets the title font and the footer text and adds a line to each
 * band. The logo waits until printing starts, when the before-print handler asks for it.
 */
#include "forms/U_Relatorio_Default.h"

using namespace erp::report;

TF_Relatorio_Default::TF_Relatorio_Default() {
    QRBand2 = &Bands().pageHeader();
    QRImage1 = QRBand2->find<ImageBox>(QStringLiteral("logo"));
    QRLabel1 = QRBand2->find<Label>(QStringLiteral("title"));
    QRLabel1->setFont(ReportFont{QStringLiteral("Tahoma"), 14, true});
    QRShape1 = AddHorizontalLine(*QRBand2, 19);

    QRBand4 = &Bands().pageFooter();
    FooterLine = AddHorizontalLine(*QRBand4, 1);
    QRLabel4 = QRBand4->find<Label>(QStringLiteral("footerText"));
    QRLabel4->setText(QStringLiteral("TORQA - Sistemas Corporativos"));
    QRLabel5 = QRBand4->find<Label>(QStringLiteral("issueLabel"));
    QRSysData1 = QRBand4->find<SystemField>(QStringLiteral("issueDateTime"));
    QRLabel6 = QRBand4->find<Label>(QStringLiteral("pageLabel"));
    QRSysData2 = QRBand4->find<SystemField>(QStringLiteral("pageNumber"));

    // The handler holds this, so the report object must not move while it can still print.
    Bands().setBeforePrint([this](BandedReport&) { F_Relatorio_DefaultBeforePrint(); });
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint() {
    CarregaLogotipo();
}

void TF_Relatorio_Default::CarregaLogotipo() {
    LoadCompanyLogo(*QRImage1, m_logoLoaded);
}
