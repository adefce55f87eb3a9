#pragma once
// The settlements of one order ("Acerto"): a browse list of the computed settlements; "&Altera" or a
// double click opens the settlement editor over the list's row. Nothing is inserted or deleted here.
#include <QPointer>
#include <memory>

#include "forms/C_EntryGrid5.h"

namespace erp::ui {
class DbGrid;
}

class TF_AcertoDetalhe;

class TF_Acerto : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Acerto(QWidget* parent = nullptr);
    ~TF_Acerto() override;

    double FIdOrdemCompraGado = 0;
    erp::ui::DbGrid* DBGrid1;
    erp::db::Query Q_Parametros;
    // The settlement editor, for as long as the list lives.
    std::unique_ptr<TF_AcertoDetalhe> detalhe;

    void MainTableBeforeOpen(erp::db::DataSet& DataSet);
    void MainTableAfterOpen(erp::db::DataSet& DataSet);
    void B_AlteraClick() override;
    void DBGrid1DblClick();

    // Creates the list for the order, shows it modally over `dono` and releases it.
    static void Abre(QWidget* dono, double idOrdemCompraGado);

protected:
    void FormShow() override;
};

constinit inline QPointer<TF_Acerto> F_Acerto;
