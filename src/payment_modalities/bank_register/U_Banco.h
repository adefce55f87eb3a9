#pragma once
// The bank register's list: one row per bank of TORQA_FIN.BANCO with its default company account. New,
// Alter (also a double click) and Delete run the bank detail over this list's MainTable, which holds the
// row every dialog of the register edits in place.
#include <QPointer>

#include "forms/C_EntryGrid5.h"

namespace erp::ui {
class DbGrid;
}
class TF_BancoDetalhe;

class TCF_Banco : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_Banco(QWidget* parent = nullptr);

    erp::ui::DbGrid* DBGrid1;
};

class TF_Banco : public TCF_Banco {
    Q_OBJECT
public:
    explicit TF_Banco(QWidget* parent = nullptr);
    ~TF_Banco() override;

    TF_BancoDetalhe* F_BancoDetalhe = nullptr;

    void B_NovoClick();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    void B_PrintClick() override;
    void DBGrid1TitleClick(const QString& FieldName);

    void MainTableAfterInsert(erp::db::DataSet& DataSet);
    void MainTableBeforePost(erp::db::DataSet& DataSet);
};

constinit inline QPointer<TF_Banco> F_Banco;

namespace erp::payment_modalities {
// The modality editor's "Cadastrar Bancos": a register of its own, shown modally and freed; the editor
// refreshes nothing, its next look-up finds what was registered.
void AbreCadastroBancos(QWidget* dono);
} // namespace erp::payment_modalities
