#pragma once
// The newer base design of the list printouts: as the older one, with one more footer line and the
// logo also looked at before each page header.
#include "forms/RunTimeReport.h"

class TF_Relatorio_Default5 : public erp::forms::RunTimeReport {
public:
    TF_Relatorio_Default5();

    erp::report::Band* QRBand2; // page header
    erp::report::ImageBox* QRImage1;
    erp::report::Label* QRLabel1;
    erp::report::Box* QRShape2;
    erp::report::Band* QRBand4; // page footer
    erp::report::Box* FooterLine;
    erp::report::Box* ShapeRodape;
    erp::report::Label* QRLabel4;
    erp::report::Label* QRLabel5;
    erp::report::SystemField* QRSysData1;
    erp::report::Label* QRLabel6;
    erp::report::SystemField* QRSysData2;

    void QuickRepBeforePrint();
    void QRBand2BeforePrint();
    // Loads the current company's logo once per report object; a hidden logo is not loaded, and a
    // company without logo (or any failure) prints the header without it.
    void CarregaLogotipo();

private:
    bool m_logoLoaded = false; // the image's tag
};
