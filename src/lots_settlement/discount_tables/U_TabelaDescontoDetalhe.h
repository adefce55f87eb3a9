#pragma once
// "Tabela Desconto Detalhe": the record editor of one discount row linked to an order, over the dataset its
// opener hands over. A linked row changes only its percentage; the keys (species, band, typification,
// quality) open for a new row, with their searches.
#include <QPointer>

#include "forms/C_DetailGrid5.h"
#include "platform/db/DataSet.h"

class QToolButton;

namespace erp::ui {
class DbEdit;
}

class TF_TabelaDescontoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_TabelaDescontoDetalhe(QWidget* parent = nullptr);

    erp::db::DataSource DS_MainTable;
    int vCodigoEmpresa = 0;

    erp::ui::DbEdit* edtEmpresa;
    erp::ui::DbEdit* edtEspecie;
    QToolButton* btnEspecie;
    erp::ui::DbEdit* edtDescEspecie;
    erp::ui::DbEdit* edtClassificacao;
    QToolButton* btnClassificacao;
    erp::ui::DbEdit* edtDescClassificacao;
    erp::ui::DbEdit* edtPesoInicial;
    erp::ui::DbEdit* edtPesoFinal;
    erp::ui::DbEdit* edtTipificacao;
    QToolButton* btnTipificacao;
    erp::ui::DbEdit* edtDescTipificacao;
    erp::ui::DbEdit* edtQualidade;
    QToolButton* btnQualidade;
    erp::ui::DbEdit* edtDescQualidade;
    erp::ui::DbEdit* edtPercentual;

    void B_NovoClick() override;
    void btnEspecieClick();
    void btnClassificacaoClick();
    void btnTipificacaoClick();
    void btnQualidadeClick();
    void edtEspecieExit();
    void edtClassificacaoExit();
    void edtTipificacaoExit();
    void edtQualidadeExit();

protected:
    void FormShow() override;

private:
    void HabilitaChavesTabelaDesconto(bool novo);
    erp::db::Field* campo(const char* nome) const;
    bool novo() const;
};

constinit inline QPointer<TF_TabelaDescontoDetalhe> F_TabelaDescontoDetalhe;
