#pragma once
// The tab "Distribuição Financeira" of the title detail: the title's cost rows with their totals, the
// three row actions through the row editor, the generation from the entry invoice, the allocation table
// and the total check. The rows are the detail's Q_Custo_Titulo_Pagar.
#include <QPointer>
#include <functional>

#include "payables/allocation/RateioRegras.h"
#include "payables/detail/TituloDetalheGanchos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class QLabel;
class QLineEdit;
class QToolButton;
class TF_Titulo_Pagar_Detalhe;
class TF_Titulo_Pagar_Detalhe_Custo;
namespace erp::ui {
class DbGrid;
class DbText;
} // namespace erp::ui

namespace erp::payables {

class PaginaRateio : public ConteudoAbaTitulo, public RateioDoTitulo {
public:
    PaginaRateio();
    ~PaginaRateio() override;

    QWidget* cria(QWidget* pai, db::DataSource& titulo) override;
    void abre(double chaveTitulo) override;
    void aplicaModo(int ativaOuDesativa) override;
    void GeraCustoTituloPagar() override;
    void Verifica_Rateio() override;
    void TituloAplicado() override;

    // Refuses the action with its message unless the user may change the allocation.
    void VerificaPermissaoDistribuicao(AcaoRateio acao);
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void ReabreTotal();
    // Called when the total check refuses (the instalments forget their last title).
    static std::function<void()>& AoRecusarRateio();

    db::Query& Q_Custo_Titulo_Pagar() const;
    db::Query Q_Total_Custo;
    db::DataSource DS_Custo_Titulo_Pagar;
    db::DataSource DS_Total_Custo;
    db::UpdateSQL Upd_Custo_Titulo_Pagar;
    ui::DbGrid* DBGrid2 = nullptr;
    ui::DbText* DBTextValor = nullptr;
    QLabel* DBText13 = nullptr; // Distribuído
    QLabel* DBText12 = nullptr; // A Distribuir
    QLineEdit* Edit2 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QLabel* Label44 = nullptr;
    QPointer<TF_Titulo_Pagar_Detalhe_Custo> Editor;
    // "A Distribuir" as the row editor shows it too.
    QString aDistribuirTexto() const;
    bool TravadoPelaNota();
    db::Query& Titulo() const { return titulo(); }

private:
    db::Query& titulo() const;
    bool valorMudou() const;
    void mostraTotais();
    void AfterInsert();
    void BeforeDelete();
    void AfterPost();

    TF_Titulo_Pagar_Detalhe* m_detalhe = nullptr;
    void gera();
    bool m_gerando = false;
    // Asked for while the title's row was posted but not yet written: runs once it is.
    bool m_adiado = false;
};

} // namespace erp::payables
