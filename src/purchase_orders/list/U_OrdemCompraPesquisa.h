#pragma once
// The order list's filter dialog: order number, assessor, producer of the order or of its invoice, species,
// a date range of one of four order dates and the states. "Localizar" writes the parameters of its own
// list's order and totals queries and reopens them; the dialog stays open.
#include <QPointer>

#include "forms/C_Pesquisa5.h"
#include "platform/db/Query.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TF_OrdemCompra;
class TNumEdit;

namespace erp::ui {
class DbLookupCombo;
}

class TCF_OrdemCompraPesquisa : public TF_Pesquisa5 {
    Q_OBJECT
public:
    explicit TCF_OrdemCompraPesquisa(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    TNumEdit* NumEdit1; // "Número OC"
    TNumEdit* NumEdit4; // "Assessor"
    QToolButton* SB_Assessor;
    QLabel* L_Assessor;
    TNumEdit* NumEdit2; // "Pecuarista OC"
    QToolButton* SB_Pecuarista;
    QLabel* L_Pecuarista;
    TNumEdit* NumEdit3; // "Pecuarista Nota"
    QToolButton* SB_PecuaristaNota;
    QLabel* L_PecuaristaNota;
    erp::ui::DbLookupCombo* DBLookupComboBox1; // "Espécie"
    QCheckBox* CheckBox_Data;                  // "Selecionar Data"
    QGroupBox* RadioGroup1;
    QRadioButton* RB_OrdemCompra;
    QRadioButton* RB_Abate;
    QRadioButton* RB_Fechamento;
    QRadioButton* RB_Emissao;
    QDateEdit* DataInicial;
    QDateEdit* DataFinal;
    QCheckBox* CB_Pendentes;
    QCheckBox* CB_Fechadas;
    QCheckBox* CB_Recebidas;
    QCheckBox* CB_Calculadas;
    QCheckBox* CB_Aprovadas;
    QCheckBox* CB_Canceladas;
    QToolButton* SpeedButton1; // "Localizar"

    erp::db::Query Q_Tipo_Entidade;
    erp::db::Query Q_Entidade;
    erp::db::Query Q_EspecieGado;
    erp::db::DataSource DS_EspecieGado;
};

class TF_OrdemCompraPesquisa : public TCF_OrdemCompraPesquisa {
    Q_OBJECT
public:
    // `lista` owns the dialog and is the one list it filters.
    explicit TF_OrdemCompraPesquisa(TF_OrdemCompra* lista);

    void CheckBox_DataClick();
    void NumEdit4Exit();
    void NumEdit2Exit();
    void NumEdit3Exit();
    void SB_AssessorClick();
    void SB_PecuaristaClick();
    void SB_PecuaristaNotaClick();
    void SpeedButton1Click();

    // Which date kind is chosen: 0 purchase, 1 slaughter, 2 closing, 3 issue.
    int tipoData() const;

protected:
    void FormShow() override;

private:
    // The exit rule of a producer edit, which also governs the other producer edit.
    void saidaPecuarista(TNumEdit* edit, QLabel* nome, TNumEdit* outro, QToolButton* outroBotao);
    // Reads the entity of `codigo`; its name in `nome`, its id (0 when none) returned; false when it lacks
    // the role `tipo`.
    bool entidadeComTipo(double codigo, QLabel* nome, double& id, double tipo);
    void pesquisa(TNumEdit* edit, double tipo);
    double tipoAssessor() const;
    double tipoPecuarista() const;

    QPointer<TF_OrdemCompra> m_lista;
    double assessor = 0;
    double proprietario = 0;
};
