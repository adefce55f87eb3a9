#pragma once
// The older base design of the list printouts: the company logo and a title in the page header, a
// fixed text, the issue time and the page number in the page footer.
#include "forms/RunTimeReport.h"

class TF_Relatorio_Default : public erp::forms::RunTimeReport {
public:
    TF_Relatorio_Default();

    erp::report::Band* QRBand2; // page header
    erp::report::ImageBox* QRImage1;
    erp::report::Label* QRLabel1;
    erp::report::Box* QRShape1;
    erp::report::Band* QRBand4; // page footer
    erp::report::Box* FooterLine;
    erp::report::Label* QRLabel4;
    erp::report::Label* QRLabel5;
    erp::report::SystemField* QRSysData1;
    erp::report::Label* QRLabel6;
    erp::report::SystemField* QRSysData2;

    void F_Relatorio_DefaultBeforePrint();
    // Loads the current company's logo once per report object; a hidden logo is not loaded, and a
    // company without logo (or any failure) prints the header without it.
    void CarregaLogotipo();

private:
    bool m_logoLoaded = false; // the image's tag
};
