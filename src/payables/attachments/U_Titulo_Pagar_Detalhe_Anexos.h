#pragma once
// "Título Pagar Detalhe Anexos": the editor of one attachment of a title: the file chosen and its
// description. The file's bytes are written with the row, in the editor's save.
#include "forms/C_DetailGrid5.h"

class QToolButton;
namespace erp::ui {
class DbEdit;
class DbMemo;
} // namespace erp::ui
namespace erp::payables {
class PaginaAnexos;
}

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos(QWidget* parent = nullptr);
    void LigaAnexos(erp::payables::PaginaAnexos* anexos);

    // The full path of the file chosen in this edit; empty when none was.
    QString arquivoAnexado;
    erp::ui::DbEdit* edtArquivo;
    QToolButton* B_Anexo;
    erp::ui::DbMemo* edtDescricao;

    void B_AnexoClick();
    void B_NovoClick() override;

protected:
    void FormShow() override;

private:
    erp::payables::PaginaAnexos* m_anexos = nullptr;
};
