#pragma once
// The order detail's lot operations on its "Lotes Abate" page: the release for invoicing and its undo
// (`b_LiberaFaturamento`), "Alterar Classificação" and the simulated weighings behind "Visualizar Tudo".
// Bound to the detail's own controls when the detail is created.
#include <QObject>
#include <QString>
#include <functional>

class TF_OrdemCompraDetalhe;

namespace erp::db {
class DataSet;
}

namespace erp::lots_settlement {

class OperacoesLote : public QObject {
    Q_OBJECT
public:
    explicit OperacoesLote(TF_OrdemCompraDetalhe& detalhe);

    // The button's pending action for the focused lot (release while it is not released).
    bool liberado_faturamento = true;
    void mostraAcaoLote();

    void b_LiberaFaturamentoClick();
    void SpeedButton4Click(); // "Alterar Classificação"
    void SpeedButton2Click(); // "Gera Pesagem das Carcaças"

    // The lots page's price grid and its own routines, when it is on the detail.
    std::function<db::DataSet*()> precosGrade;
    std::function<void()> BloqueiaGradePrecoLote;
    std::function<void()> reabrePrecos;

private:
    double loteFocado() const;
    void gravaLotes();
    void reabreLotes();

    TF_OrdemCompraDetalhe& m_d;
};

} // namespace erp::lots_settlement
