#pragma once
// The slaughter schedule of one day for the company and line of the order open in the order detail: move
// a lot earlier or later, add a lot for the order, delete a lot without pens. An export of the day to
// INAC freezes it; where the company closes schedules, carcass weighings freeze the moves.
#include "purchase_orders/schedule/C_AlteraEscalaAbate.h"
#include "purchase_orders/schedule/EscalaAbateRegras.h"

class TF_OrdemCompra;

class TF_OrdemCompraAlteraEscalaAbate : public TCF_AlteraEscalaAbate {
    Q_OBJECT
public:
    // Reads the order from `lista`'s current row and the current lot's date from `loteAbate` (the order
    // detail's lots; none outside it), which a delete reopens.
    TF_OrdemCompraAlteraEscalaAbate(TF_OrdemCompra& lista, erp::db::Query* loteAbate,
                                    QWidget* parent = nullptr);

    void B_NovoClick();
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    void SpeedButton1Click();
    void SpeedButton3Click();
    void MainTableAfterOpen(erp::db::DataSet& DataSet);
    void MainTableAfterInsert(erp::db::DataSet& DataSet);
    void MainTableAfterPost(erp::db::DataSet& DataSet);
    void MainTableAfterDelete(erp::db::DataSet& DataSet);
    void AtivaBotoes();
    void AtualizaDataEscala();

protected:
    void FormShow() override;

private:
    double empresa() const;
    double linha() const;
    double ordem() const;
    void moveLote(const QString& bloco);
    // The export check of step 3 of the reload; errors leave the buttons as they are.
    void verificaExportacaoInac();
    void aplica(const erp::purchase_orders::BotoesEscala& b);

    TF_OrdemCompra& m_lista;
    erp::db::Query* m_loteAbate;
    bool m_mostrando = false;
    // The move rule of the last reload.
    bool m_mover = false;
};

namespace erp::purchase_orders {
// Whether a new slaughter lot may be entered for the order; explains a refusal in a warning box.
bool LancarLoteAbatePreco(double idOrdemCompra);
} // namespace erp::purchase_orders
