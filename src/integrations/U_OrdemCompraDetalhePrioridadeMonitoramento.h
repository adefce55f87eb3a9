#pragma once
// The buyer confirms a new monitoring request: its priority, an observation and, when the order involves
// more than one rural property, which one. The caller presets the priority, shows the dialog modally and
// reads what was chosen; the dialog calls no service.
#include <QPointer>

#include "forms/C_Form5.h"
#include "platform/db/Query.h"

class QFrame;
class QGroupBox;
class QPlainTextEdit;

namespace erp::ui {
class DbLookupCombo;
class DbRadioGroup;
} // namespace erp::ui

class TF_OrdemCompraDetalhePrioridadeMonitoramento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalhePrioridadeMonitoramento(QWidget* parent = nullptr);

    // True only when the dialog was closed with "Solicitar".
    bool vConfirmaSolicitacao = false;
    bool vNovaSolicitacao = false;

    QToolButton* btnSolicitar;
    QFrame* pnlPropriedade;
    erp::ui::DbLookupCombo* cmbPropriedade;
    erp::ui::DbRadioGroup* rdgPrioridade;
    QGroupBox* grpObservacao;
    QPlainTextEdit* edtObservacao;
    // The properties whose ids stand under key 26 of the value-list table.
    erp::db::Query Q_Propriedade;
    erp::db::DataSource DS_Propriedade;

    void btnSolicitarClick();
    void cmbPropriedadeChange();

protected:
    void FormCreate() override;
    void FormShow() override;
};

constinit inline QPointer<TF_OrdemCompraDetalhePrioridadeMonitoramento>
    F_OrdemCompraDetalhePrioridadeMonitoramento;
