#pragma once
// "Distribuição Financeira": the modal editor of one cost row of a title (the detail's
// Q_Custo_Titulo_Pagar), with its lookups, exit checks and the checks of a row before it is posted.
#include <QPointer>

#include "forms/C_DetailGrid2.h"
#include "platform/db/Query.h"

class QLabel;
class QToolButton;
class QWidget;
namespace erp::ui {
class DbEdit;
class DbMemo;
class DbText;
} // namespace erp::ui
namespace erp::payables {
class PaginaRateio;
}

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Custo(QWidget* parent = nullptr);
    void LigaRateio(erp::payables::PaginaRateio* rateio);

    int plano_contas_unificado = 0;
    erp::db::Query Q_ContaContabil;

    QLabel* DBText13;
    QLabel* DBText12;
    erp::ui::DbEdit* DBEdit1; // value
    QLabel* Label3;
    erp::ui::DbEdit* DBEdit3; // commitment
    QToolButton* b_empenho;
    erp::ui::DbText* DBText2;
    erp::ui::DbEdit* DBEdit2; // cost object
    QToolButton* b_objeto;
    erp::ui::DbText* DBText1;
    QLabel* L_Conta_Contabil;
    erp::ui::DbMemo* DBMemo1;
    QWidget* Panelhistorico;
    erp::ui::DbEdit* DBEdit4; // history code
    QToolButton* btn_historico;
    erp::ui::DbText* DBText4;

    void MostraTotais(const QString& distribuido, const QString& aDistribuir);
    void verifica_conta_contabil(const QVariant& codigo_empenho);
    // The checks of a row before it is posted (its BeforePost); refuses with message and silent abort.
    void ChecaLinha();

    void B_GravaClickCusto();
    void b_empenhoClick();
    void b_objetoClick();
    void btn_historicoClick();
    void DBEdit3Exit();
    void DBEdit2Exit();
    void DBEdit4Exit();

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose(erp::ui::TCloseAction& Action) override;

private:
    erp::db::Query& linha() const;
    erp::db::Query& titulo() const;
    QVariant empresa() const;
    QString contaDoObjeto(bool restritoAoEmpenho);
    void travaObjeto(bool travado);
    int possuiObjetoCusto() const;
    int possuiCentroCusto() const;
    QVariant campoLinha(const char* nome) const;

    erp::payables::PaginaRateio* m_rateio = nullptr;
};
