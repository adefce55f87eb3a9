#pragma once
// The record editor of one advance of an order over the order detail's Q_Adiantamento: payment date,
// amount, kind, title species, commitment or ledger account, paying company, and the payee with its
// bank account, savings account, PIX key or bank slip. TCF_OrdemCompraAdiantamento builds the controls;
// TF_OrdemCompraAdiantamento holds the handlers.
#include <QPointer>

#include "forms/C_DetailGrid5.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;

namespace erp::ui {
class DbCheckBox;
class DbComboBox;
class DbDateEdit;
class DbEdit;
class DbMemo;
class DbRadioGroup;
} // namespace erp::ui

namespace erp::lots_settlement {
class PaginaAdiantamentos;
}

class TCF_OrdemCompraAdiantamento : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // The controls bind to `source`, the order detail's advances.
    explicit TCF_OrdemCompraAdiantamento(erp::db::DataSource* source, QWidget* parent = nullptr);

    QToolButton* B_Imprimir;
    erp::ui::DbDateEdit* DBDateEdit1;
    erp::ui::DbEdit* DBEdit1; // amount
    erp::ui::DbComboBox* DBComboBox1;
    erp::ui::DbCheckBox* DBCheckBox1;
    QComboBox* DBLookupComboBox1; // title species, not data-bound
    QLabel* lblEmpenho;
    erp::ui::DbEdit* DBEdit6;
    QToolButton* SpeedButton1;
    erp::ui::DbEdit* DBEditDescricaoEmpenho;
    erp::ui::DbEdit* DBEdit7;
    QToolButton* SpeedButton2;
    erp::ui::DbEdit* DBEditRazaoSocial;
    QGroupBox* GroupBoxFavorecido;
    erp::ui::DbEdit* DBEdit2; // payee name
    QToolButton* SpeedButton3;
    erp::ui::DbRadioGroup* rdgTipoFavorecido;
    QLabel* lblCnpjCpf;
    erp::ui::DbEdit* edtCnpjCpf;
    erp::ui::DbRadioGroup* DBRadioGroup1; // account type
    erp::ui::DbEdit* DBEdit3;             // bank
    QToolButton* SpeedButton12;
    erp::ui::DbEdit* DBEditNomeBanco;
    erp::ui::DbEdit* DBEdit4; // branch
    erp::ui::DbEdit* DBEdit8; // branch digit
    erp::ui::DbEdit* DBEdit5; // account
    erp::ui::DbEdit* DBEdit9; // account digit
    erp::ui::DbRadioGroup* rdgTipoChavePix;
    erp::ui::DbMemo* MemoChavePix;
    QCheckBox* chkAtualizaFornecedor;

    erp::db::Query Q_Especie_Titulo;
    erp::db::Query Q_AdiantamentoICMS;
    erp::db::Query Q_Fornecedor;
    erp::db::UpdateSQL UPD_Fornecedor;
    erp::db::Query Q_Aux;
};

class TF_OrdemCompraAdiantamento : public TCF_OrdemCompraAdiantamento {
    Q_OBJECT
public:
    TF_OrdemCompraAdiantamento(erp::lots_settlement::PaginaAdiantamentos& pagina, QWidget* parent = nullptr);

    // 1: the unified chart of accounts; read at every show.
    int plano_contas_unificado = 0;

    void B_GravaClick() override;
    void B_ImprimirClick();
    void DBComboBox1Exit();
    void DBEdit3Exit();
    void SpeedButton12Click();
    void DBEdit6Exit();
    void SpeedButton1Click();
    void DBEdit7Exit();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void DBRadioGroup1Change();
    void rdgTipoChavePixClick();
    void rdgTipoFavorecidoClick();
    void MemoChavePixExit();
    void HabilitaCamposFavorecido();
    void LimpaCamposFavorecido();
    void AtualizaMascaraCpfCnpj();
    QString RetornaMascaraCpfCnpj(double id, double valor);

protected:
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int ativaValidacao() const;
    QString tipoChave() const;
    int tipoConta() const;
    // Copies the payee's account into the owner's supplier record ("Atualizar Conta no Cadastro...").
    void atualizaFornecedor();

    erp::lots_settlement::PaginaAdiantamentos& m_pagina;
    bool m_ajustandoChave = false;
};
