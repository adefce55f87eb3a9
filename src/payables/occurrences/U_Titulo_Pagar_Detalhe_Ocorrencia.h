#pragma once
// "Detalhes Ocorrências": the editor of one occurrence of a title: its type with the type's complement
// rule, the complement and the remark; and "Observação", the viewer of an occurrence's remark.
#include "forms/C_DetailGrid2.h"
#include "forms/C_Form.h"

class QLineEdit;
class QPlainTextEdit;
class QToolButton;
namespace erp::ui {
class DbDateEdit;
class DbEdit;
class DbMemo;
class DbText;
} // namespace erp::ui
namespace erp::payables {
class PaginaOcorrencias;
}

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Ocorrencia(QWidget* parent = nullptr);
    void LigaOcorrencias(erp::payables::PaginaOcorrencias* ocorrencias);

    erp::ui::DbDateEdit* AdrockDBDateTimeEdit1;
    erp::ui::DbEdit* DBEdit1;
    QToolButton* b_ocorrencia;
    erp::ui::DbText* DBText3;
    QLineEdit* AdrockMaskEdit1;
    erp::ui::DbMemo* DBMemo1;

    void b_ocorrenciaClick();
    void DBEdit1Exit();
    void AdrockMaskEdit1Change();
    void B_NovoClickOcorrencia();
    // The refusal of a type the user may not use.
    static QString semPermissao(const QString& descricao);

protected:
    void FormShow() override;
    void FormCreate() override;

private:
    erp::payables::PaginaOcorrencias* m_ocorrencias = nullptr;
    // The type whose rule the complement edit follows: leaving the field again keeps what was typed.
    QVariant m_tipoAplicado;
};

class TF_Titulo_Pagar_Ocorrencia : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Ocorrencia(QWidget* parent = nullptr);
    QPlainTextEdit* mObservacao;
};
