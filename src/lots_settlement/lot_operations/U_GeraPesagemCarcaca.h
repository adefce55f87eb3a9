#pragma once
// "Gera Pesagem das Carcaças": the head count, average weight, species and slaughter date typed for the
// simulated weighings of the order detail's current lot; the work is `TGeraPesagemCarcaca`'s.
#include <QPointer>

#include "lots_settlement/lot_operations/GeraPesagemCarcaca.h"
#include "platform/ui/Form.h"

class QDateTimeEdit;
class QLabel;
class QToolButton;
class TNumEdit;

class TF_GeraPesagemCarcaca : public erp::ui::TForm {
    Q_OBJECT
public:
    // The header's order, slaughter date and lot as the detail shows them.
    struct Cabecalho {
        QString ordem, dataAbate, lote;
    };
    TF_GeraPesagemCarcaca(erp::lots_settlement::ContextoGeraPesagem contexto, const Cabecalho& cabecalho,
                          QWidget* parent = nullptr);

    erp::lots_settlement::TGeraPesagemCarcaca gerador;

    QWidget* ToolBar1;
    QToolButton* B_Sair;       // "&Executa"
    QToolButton* SpeedButton2; // "&Desfazer"
    QToolButton* SpeedButton1; // "&Sair"
    TNumEdit* NumEdit1;
    TNumEdit* NumEdit2;
    TNumEdit* NumEdit3;
    QToolButton* SpeedButton12;
    QLabel* LabelEspecie;
    QDateTimeEdit* AdrockDateTimeEdit1;

    void B_SairClick();
    void SpeedButton2Click();
    void SpeedButton1Click();
    void NumEdit1Exit();
    void NumEdit3Exit();
    void SpeedButton12Click();

protected:
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    void tomaValores();
};

constinit inline QPointer<TF_GeraPesagemCarcaca> F_GeraPesagemCarcaca;
