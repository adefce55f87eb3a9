#pragma once
// The payables side of an advance's "Gera Título": the title list as data holder, the new title filled
// from the advance, the detail shown for completion, and the links made inside the title's save.
#include "lots_settlement/advances/TituloAdiantamento.h"

namespace erp::payables {

class GeradorTituloPagar : public lots_settlement::GeradorTituloAdiantamento {
public:
    std::optional<double> GeraTitulo(const lots_settlement::AdiantamentoParaTitulo& adiantamento,
                                     QWidget* dono,
                                     const std::function<void(double chave)>& vincula) override;
    void AlteraTitulo(double chave, QWidget* dono) override;
};

inline const QString kSemDireitoVencimento =
    QStringLiteral("Usuário não possui direitos para alterar este vencimento !");

} // namespace erp::payables
