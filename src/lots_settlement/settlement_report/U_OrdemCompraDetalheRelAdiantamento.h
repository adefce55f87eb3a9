#pragma once
// The settlement report dialog of the order detail: the typed advance, rendering typifications, the
// producer's accounts in layout A's header and the romaneio attachment; preview, print and the e-mail
// queue (one notification with the settlement PDF and, when asked, the slaughter romaneio).
#include <QCheckBox>
#include <QStringList>
#include <memory>

#include "forms/C_Print_Form5.h"
#include "lots_settlement/settlement_report/DadosAcertoRelatorio.h"
#include "lots_settlement/settlement_report/RelatoriosAcerto.h"

class TNumEdit;

namespace erp::lots_settlement {

class TF_OrdemCompraDetalheRelAdiantamento : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheRelAdiantamento(QWidget* parent = nullptr);
    ~TF_OrdemCompraDetalheRelAdiantamento() override;

    // Inputs, set by the opener.
    double vORDEM_COMPRA = 0;
    double vFILTRA_LOTE_ABATE = 1;
    bool vPOSSUI_CONTRATO = false;
    double vIMPRIME_RECIBO_UNICO = 0;
    double vALIQUOTA_FUNRURAL = 0; // the order's Funrural rate, a number
    bool vAGRUPAR_POR_IDADE = false;
    // Working fields.
    double vINFORMA_ADTO = 1;
    double vVALOR_ADIANTAMENTO = 0;
    double vIMPRIME_GRAXARIA = 0;

    QCheckBox* ckbInformaValorAdiantamento;
    TNumEdit* edtValorAdiantamento;
    QCheckBox* ckbImprimirGraxaria;
    QCheckBox* ckbImprimirContasBancarias;
    QCheckBox* chkRomaneioDoAbate;

    DadosAcertoRelatorio& dados() { return *m_dados; }
    RelatoriosAcerto& relatorios() { return *m_relatorios; }

    void ckbInformaValorAdiantamentoClick();
    void edtValorAdiantamentoChange();
    void B_VisualizaClick() override;
    void B_ImprimeClick() override;
    void B_EnviaClick();
    LayoutAcerto AbreDadosRelatorio();
    // The whole queueing; the files go to the user's working folder.
    void EnviarEmail();
    // The romaneio attachments of the listed lots, written in `pasta`: one PDF for "LAYOUT_H", else one
    // text file per lot. Sets nomeArquivoRomaneio or nomeArquivoRomaneioLotes.
    void GeraArquivosRomaneio(const QString& pasta);
    QString nomeArquivoRomaneio;
    QString nomeArquivoRomaneioLotes;

protected:
    void FormShow() override;

private:
    void imprime(bool impressora);
    QStringList lotesListados() const;

    std::unique_ptr<DadosAcertoRelatorio> m_dados;
    std::unique_ptr<RelatoriosAcerto> m_relatorios;
};

} // namespace erp::lots_settlement
