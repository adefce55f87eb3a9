#pragma once
// "Imprimir Acerto" of the order detail: the lots to report go under key 1 of TORQA.CLAUSULA_IN (each
// lot with the other lots of its settlements), then the report dialog is shown.
#include <QWidget>
#include <vector>

namespace erp::lots_settlement {

struct EntradaImprimirAcerto {
    double ordem = 0;
    double idContratoMp = 0;
    bool reciboUnico = false;         // "Imprimir recibo único"
    double loteAtual = 0;             // the lot dataset's current lot
    std::vector<double> lotesOrdem;   // the lot dataset's lots, in its order
    std::vector<double> selecionados; // the lot grid's selected lots, in grid order
    double aliquotaFunrural = 0;
    bool agruparPorIdade = false;
};

// The lot ids to list, in order, each once.
std::vector<double> LotesDoAcerto(const EntradaImprimirAcerto& e);
// Lists the lots and shows the dialog modally over `dono`.
void ImprimirAcerto(QWidget* dono, const EntradaImprimirAcerto& e);

} // namespace erp::lots_settlement
