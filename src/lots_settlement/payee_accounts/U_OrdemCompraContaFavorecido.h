#pragma once
// "Contas Bancárias do Favorecido": the dialog in which the buyer picks the account of the settlement's
// new payee row (the order detail's Q_AcertoContasBancarias) among the owner's registered accounts, or types
// one. Saving posts the row, which registers the account and updates the owner's supplier record.
#include <QPointer>

#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Form.h"

class QLabel;
class QToolButton;

namespace erp::ui {
class DbEdit;
class DbRadioGroup;
} // namespace erp::ui

namespace erp::lots_settlement {
class PaginaContasBancarias;
}

class TF_OrdemCompraContaFavorecido : public erp::ui::TForm {
    Q_OBJECT
public:
    TF_OrdemCompraContaFavorecido(erp::lots_settlement::PaginaContasBancarias& pagina,
                                  QWidget* parent = nullptr);

    QWidget* ToolBar1;
    QToolButton* B_Grava;
    QToolButton* B_Sair;
    erp::ui::DbEdit* DBEdit2;
    erp::ui::DbEdit* DBEdit3;
    QToolButton* SpeedButton12;
    erp::ui::DbEdit* DBEditDescricao;
    erp::ui::DbEdit* DBEdit4;
    erp::ui::DbEdit* DBEdit8;
    erp::ui::DbEdit* DBEdit5;
    erp::ui::DbEdit* DBEdit9;
    erp::ui::DbRadioGroup* DBRadioGroup1;
    erp::ui::DbRadioGroup* rdgTipoFavorecido;
    QLabel* lblCnpjCpf;
    erp::ui::DbEdit* edtCnpjCpf;
    QToolButton* SpeedButton3;

    erp::db::Query Q_Fornecedor;
    erp::db::UpdateSQL UPD_Fornecedor;
    erp::db::Query Q_Aux;

    void B_GravaClick();
    void B_SairClick();
    void SpeedButton3Click();
    void SpeedButton12Click();
    void DBEdit3Exit();
    void rdgTipoFavorecidoClick();
    void AtualizaMascaraCpfCnpj();
    QString RetornaMascaraCpfCnpj(double id, double valor);

protected:
    void FormShow() override;
    void FormClose(erp::ui::TCloseAction& Action) override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    erp::db::Query& linha() const;
    void cancelaLinha();

    erp::lots_settlement::PaginaContasBancarias& m_pagina;
    QWidget* m_primeiro = nullptr;
};
